package org.zelmgame.android;

import java.util.ArrayList;
import java.util.List;

// What the native side asked of the stand-in host classes, one line per call:
// "Class.method(arg,arg)". Byte arrays are shown as hex so tests see the exact bytes.
public final class HostRecord {
    private static final List<String> lines = new ArrayList<>();

    private HostRecord() {}

    static synchronized void add(String cls, String method, Object... args) {
        StringBuilder b = new StringBuilder(cls).append('.').append(method).append('(');
        for (int i = 0; i < args.length; i++) {
            if (i > 0) b.append(',');
            b.append(show(args[i]));
        }
        lines.add(b.append(')').toString());
    }

    static String show(Object o) {
        if (o == null) return "null";
        if (o instanceof byte[]) {
            StringBuilder h = new StringBuilder("hex:");
            for (byte x : (byte[]) o) h.append(String.format("%02X", x & 0xFF));
            return h.toString();
        }
        return String.valueOf(o);
    }

    // Every line since the last take, joined by newlines.
    public static synchronized String take() {
        String all = String.join("\n", lines);
        lines.clear();
        return all;
    }
}
