package com.qelmo.mobile.common;

/** Stand-in of the push service bridge. */
public final class XgUtils {
    private XgUtils() {}

    public static void registerPush() { StandIn.record("registerPush"); }
    public static void registerPush(String account) { StandIn.record("registerPush", account); }
    public static void unregisterPush() { StandIn.record("unregisterPush"); }
    public static void setTag(String tag) { StandIn.record("setTag", tag); }
    public static void deleteTag(String tag) { StandIn.record("deleteTag", tag); }
    public static void enableDebug(boolean on) { StandIn.record("enableDebug", on); }
}
