package org.zelmgame.android;

// Nothing records here: every call the core makes misses.
public final class HostRecord {
    public static String take() { return ""; }
}
