package org.zelmgame.android;

// A host whose SDK class has none of the methods the core calls: only its natives.
public class ZelmGameSDK {
    public static native void onPayCallBack(int result);
    public static native void ReturnTradeNo(String tradeNo);
    public static native String ReturnUrl();
}
