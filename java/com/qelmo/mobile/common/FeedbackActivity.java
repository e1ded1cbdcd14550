package com.qelmo.mobile.common;

/**
 * Stand-in of the feedback and web pages' activity: what it tells the native library when the
 * feedback page is done and when the user goes back from a page.
 */
public final class FeedbackActivity {
    private FeedbackActivity() {}

    public static native void nativeFeedBackNotify();

    public static native void nativeGoBack();

    public static void feedbackDone() {
        nativeFeedBackNotify();
    }

    public static void back() {
        nativeGoBack();
    }
}
