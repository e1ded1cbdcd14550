package com.qelmo.mobile.common;

/**
 * A main activity from an older application that lacks every method but one: the bridge must
 * answer its defaults. getSysVersion shows that the lookup went to this class.
 */
public final class CommonActivity {
    private CommonActivity() {}

    public static int getSysVersion() {
        return 7;
    }

    /** A version record without the fields the bridge reads. */
    public static Object getVersionInfo() {
        return new Object();
    }
}
