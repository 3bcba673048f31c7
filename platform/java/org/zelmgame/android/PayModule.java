package org.zelmgame.android;

// Desktop stand-in of the payment module; only its natives matter to the core.
public class PayModule {
    public static native void onPayCallBack(int result);
    public static native void onRLogon(int result);
}
