package org.zelmgame.android;

// A web-view object without any of the methods the core calls.
public class ZelmWebView {
    public static Object getZelmWebView() { return new Object(); }
}
