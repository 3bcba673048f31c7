// Placeholder until the engine services land.
