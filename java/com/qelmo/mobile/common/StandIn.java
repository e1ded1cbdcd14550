package com.qelmo.mobile.common;

import java.io.File;
import java.net.MalformedURLException;
import java.net.URL;
import java.net.URLClassLoader;
import java.util.ArrayList;
import java.util.HashMap;
import java.util.HashSet;
import java.util.List;
import java.util.Map;
import java.util.Set;
import java.util.TreeMap;

/**
 * What the stand-ins of the application's Java part answer, and what they were asked.
 *
 * <p>Every stand-in method records its call as "name(arg,arg)" and returns the answer a test set
 * for its name, or its own fallback; a name set to throw throws an IllegalStateException instead.
 * Maps are recorded in key order.
 */
public final class StandIn {
    private static final Map<String, Object> answers = new HashMap<>();
    private static final Set<String> throwing = new HashSet<>();
    private static final List<String> calls = new ArrayList<>();

    private StandIn() {}

    public static synchronized void reset() {
        answers.clear();
        throwing.clear();
        calls.clear();
    }

    public static synchronized void setInt(String method, int value) {
        answers.put(method, value);
    }

    public static synchronized void setBoolean(String method, boolean value) {
        answers.put(method, value);
    }

    public static synchronized void setFloat(String method, float value) {
        answers.put(method, value);
    }

    /** A null text makes the method answer null. */
    public static synchronized void setString(String method, String value) {
        answers.put(method, value);
    }

    public static synchronized void setObject(String method, Object value) {
        answers.put(method, value);
    }

    public static synchronized void throwFrom(String method) {
        throwing.add(method);
    }

    public static synchronized int callCount(String method) {
        int count = 0;
        for (String call : calls) {
            if (call.startsWith(method + "(")) count++;
        }
        return count;
    }

    /** A class loader over one jar that sees only its classes and the system's. */
    public static ClassLoader jarLoader(String path) throws MalformedURLException {
        return new URLClassLoader(new URL[] {new File(path).toURI().toURL()}, null);
    }

    /** The last recorded call of the method, or "" when it was not called. */
    public static synchronized String lastCall(String method) {
        for (int i = calls.size() - 1; i >= 0; i--) {
            if (calls.get(i).startsWith(method + "(")) return calls.get(i);
        }
        return "";
    }

    public static synchronized Object answer(String method, Object fallback, Object... args) {
        calls.add(method + "(" + describe(args) + ")");
        if (throwing.contains(method)) throw new IllegalStateException(method + " was set to throw");
        return answers.containsKey(method) ? answers.get(method) : fallback;
    }

    public static int answerInt(String method, Object... args) {
        return (Integer) answer(method, 0, args);
    }

    public static boolean answerBoolean(String method, Object... args) {
        return (Boolean) answer(method, false, args);
    }

    public static float answerFloat(String method, Object... args) {
        return (Float) answer(method, 0f, args);
    }

    public static String answerString(String method, Object... args) {
        return (String) answer(method, "", args);
    }

    public static void record(String method, Object... args) {
        answer(method, null, args);
    }

    private static String describe(Object[] args) {
        StringBuilder text = new StringBuilder();
        for (Object arg : args) {
            if (text.length() > 0) text.append(',');
            text.append(arg instanceof Map ? new TreeMap<>((Map<?, ?>) arg) : arg);
        }
        return text.toString();
    }
}
