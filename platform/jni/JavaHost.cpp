// Placeholder until the Java host layer lands.
