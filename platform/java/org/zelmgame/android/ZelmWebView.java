package org.zelmgame.android;

// Desktop stand-in of the web view: one object whose calls are recorded.
public class ZelmWebView {
    private static ZelmWebView view = new ZelmWebView();
    public static boolean present = true;

    public static Object getZelmWebView() { return present ? view : null; }

    public void displayWebView(int x, int y, int width, int height) { HostRecord.add("ZelmWebView", "displayWebView", x, y, width, height); }
    public void updateURL(String url) { HostRecord.add("ZelmWebView", "updateURL", url); }
    public void removeWebView() { HostRecord.add("ZelmWebView", "removeWebView"); }
    public void gotoStore(String url) { HostRecord.add("ZelmWebView", "gotoStore", url); }
}
