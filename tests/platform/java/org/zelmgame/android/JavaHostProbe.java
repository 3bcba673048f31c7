package org.zelmgame.android;

import java.nio.charset.StandardCharsets;

// The Java side the native host's tests talk to: one method for each kind of call the
// native code makes, plus natives the tests register to check callbacks.
public class JavaHostProbe {
    private static int calls;
    private static String remembered = "";

    public static String echo(String s) { calls++; return s; }
    public static int units(String s) { return s.length(); }
    public static boolean isNull(String s) { return s == null; }
    public static int add(int a, int b) { calls++; return a + b; }
    public static boolean not(boolean b) { return !b; }
    public static long twice(long v) { return v * 2; }
    public static float half(float f) { return f / 2; }
    public static double third(double d) { return d / 3; }
    public static int length(byte[] b) { return b == null ? -1 : b.length; }
    public static byte[] reverse(byte[] b) {
        byte[] out = new byte[b.length];
        for (int i = 0; i < b.length; i++) out[i] = b[b.length - 1 - i];
        return out;
    }
    public static String decode(byte[] b) { return new String(b, StandardCharsets.UTF_8); }
    public static byte[] encode(String s) { return s.getBytes(StandardCharsets.UTF_8); }
    public static String nothing() { return null; }
    public static byte[] noBytes() { return null; }
    public static void remember(String s) { remembered = s; }
    public static String remembered() { return remembered; }
    public static int calls() { return calls; }

    // Shaped like the store purchase: texts as UTF-8 byte arrays and a float price.
    public static void pay(byte[] account, byte[] product, float price, byte[] key) {
        remembered = decode(account) + "|" + decode(product) + "|" + price + "|" + decode(key);
    }

    public static void fail(String message) { calls++; throw new IllegalStateException(message); }
    public static int failOnZero(int v) { return 10 / v; }

    // Instance side.
    private final String name;
    private int total;

    public JavaHostProbe(String name) { this.name = name; }
    public static Object create(String name) { return new JavaHostProbe(name); }
    public String name() { return name; }
    public int accumulate(int v) { total += v; return total; }
    public void rename(String ignored) { throw new UnsupportedOperationException("fixed name " + name); }
    public static String nameOf(Object o) { return ((JavaHostProbe) o).name; }

    // Callbacks into native code.
    static native String onText(String text);
    static native int onBytes(byte[] data);
    public static String callBack(String text) { return onText(text); }
    public static int callBackBytes(byte[] data) { return onBytes(data); }
}
