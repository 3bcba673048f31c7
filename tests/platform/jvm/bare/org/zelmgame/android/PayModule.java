package org.zelmgame.android;

public class PayModule {
    public static native void onPayCallBack(int result);
    public static native void onRLogon(int result);
}
