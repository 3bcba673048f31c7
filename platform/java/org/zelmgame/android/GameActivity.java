package org.zelmgame.android;

// Desktop stand-in of the activity: loads the core, hands it a frame and drives frames on
// the real clock at the core's animation interval, as the device's render thread does.
// It also plays the social log-on the host activity offers: a desktop has no social
// network, so a log-on is cancelled at once.
public class GameActivity {
    public static String fbId = "";
    public static boolean fbCanceled = false;

    public static String getFBID() { HostRecord.add("GameActivity", "getFBID"); return fbId; }
    public static boolean isFBCanceled() { HostRecord.add("GameActivity", "isFBCanceled"); return fbCanceled; }
    public static void loginFB() { HostRecord.add("GameActivity", "loginFB"); fbCanceled = fbId.isEmpty(); }
    public static void logoutFB() { HostRecord.add("GameActivity", "logoutFB"); }

    // Loads the core from this class, so its load entry sees the app's classes.
    public static void loadCore(String path) { System.load(path); }

    static native boolean nativeStart(String[] args);
    static native boolean nativeStep(long micros);
    static native long nativeFrameMicros();
    static native void nativeStop();

    // args[0]: the core's path; the rest go to the core's host session.
    public static int main(String[] args) throws InterruptedException {
        loadCore(args[0]);
        String[] rest = new String[args.length - 1];
        System.arraycopy(args, 1, rest, 0, rest.length);
        if (!nativeStart(rest)) return 2;
        long last = System.nanoTime();
        boolean going = true;
        while (going) {
            long interval = Math.max(1000L, nativeFrameMicros()) * 1000L;
            long next = last + interval;
            long wait = next - System.nanoTime();
            if (wait > 0) Thread.sleep(wait / 1_000_000L, (int) (wait % 1_000_000L));
            long now = System.nanoTime();
            going = nativeStep((now - last) / 1000L);
            last = now;
        }
        nativeStop();
        return 0;
    }
}
