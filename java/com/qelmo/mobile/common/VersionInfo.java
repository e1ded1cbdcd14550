package com.qelmo.mobile.common;

/** The application's version as the Java side reports it. */
public class VersionInfo {
    public int MajorVer;
    public int MinorVer;
    public int BuildNO;

    public VersionInfo(int major, int minor, int build) {
        MajorVer = major;
        MinorVer = minor;
        BuildNO = build;
    }
}
