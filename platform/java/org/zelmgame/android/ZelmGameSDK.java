package org.zelmgame.android;

import java.nio.charset.StandardCharsets;

// Desktop stand-in of the SDK class the native side calls: it records each call and
// answers with what the host (or a test) set.
public class ZelmGameSDK {
    public static String versionName = "1.0.0";
    public static String deviceId = "desktop-host";
    public static String phoneNumber = "";
    public static String apkSign = "";
    public static byte[] infoParam = new byte[0];
    public static boolean answer = true;
    public static String cacheFolder = null;

    private static void record(String method, Object... args) { HostRecord.add("ZelmGameSDK", method, args); }

    public static void myCardPay(byte[] account, byte[] product, float price, byte[] key) { record("myCardPay", account, product, price, key); }
    public static void daGeDaPay(byte[] account, byte[] product, float price) { record("daGeDaPay", account, product, price); }
    public static void friDayPay(byte[] account, byte[] product, float price) { record("friDayPay", account, product, price); }
    public static void googlePay(byte[] account, byte[] product, float price, byte[] key) { record("googlePay", account, product, price, key); }
    public static void googlePayQuery() { record("googlePayQuery"); }
    public static void ggPayTest() { record("ggPayTest"); }
    public static boolean clipboard(byte[] text) { record("clipboard", text); return answer; }
    public static boolean StartApp(byte[] pkg, byte[] data, int length) { record("StartApp", pkg, data, length); return answer; }
    public static boolean isExistApk(byte[] path) { record("isExistApk", path); return answer; }
    public static boolean installApk(byte[] path) { record("installApk", path); return answer; }
    public static void onUpdateApk(byte[] address, byte[] folder) { record("onUpdateApk", address, folder); }
    public static String getVersionName() { record("getVersionName"); return versionName; }
    public static String getDeviceID() { record("getDeviceID"); return deviceId; }
    public static String getPhoneNumber() { record("getPhoneNumber"); return phoneNumber; }
    public static void callPhone(byte[] number) { record("callPhone", number); }
    public static byte[] getInfoParam(boolean copied) { record("getInfoParam", copied); return infoParam; }
    public static String saveFileFromAssetsToCache(String name) {
        record("saveFileFromAssetsToCache", name);
        return cacheFolder == null ? null : cacheFolder + name;
    }
    public static String getAPKSign() { record("getAPKSign"); return apkSign; }

    // Natives of the core.
    public static native void onPayCallBack(int result);
    public static native void ReturnTradeNo(String tradeNo);
    public static native String ReturnUrl();

    static String text(byte[] b) { return new String(b, StandardCharsets.UTF_8); }
}
