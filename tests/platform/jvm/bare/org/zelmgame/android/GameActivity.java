package org.zelmgame.android;

// An activity without the social log-on methods.
public class GameActivity {
    public static void loadCore(String path) { System.load(path); }
}
