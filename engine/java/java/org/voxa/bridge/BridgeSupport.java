package org.voxa.bridge;

import java.lang.reflect.Field;
import java.lang.reflect.Modifier;

/** The reflection and diagnostics that the native bridge leaves to Java. */
public final class BridgeSupport {
    private static final int MAX_CAUSES = 4;

    private BridgeSupport() {}

    /**
     * Loads a class through the loader of the bridge's own classes: the app's loader, which a
     * thread attached from native code would not otherwise see.
     */
    public static Class<?> findClass(String name) throws ClassNotFoundException {
        return Class.forName(name, false, BridgeSupport.class.getClassLoader());
    }

    /** The value of a static field, public or not, declared by the class or a superclass. */
    public static Object staticField(Class<?> type, String name)
            throws NoSuchFieldException, IllegalAccessException {
        Field field = findField(type, name);
        if (!Modifier.isStatic(field.getModifiers())) {
            throw new NoSuchFieldException(type.getName() + "." + name + " is not static");
        }
        field.setAccessible(true);
        return field.get(null);
    }

    private static Field findField(Class<?> type, String name) throws NoSuchFieldException {
        try {
            return type.getField(name);
        } catch (NoSuchFieldException e) {
            for (Class<?> c = type; c != null; c = c.getSuperclass()) {
                try {
                    return c.getDeclaredField(name);
                } catch (NoSuchFieldException ignored) {
                    // look further up
                }
            }
            throw e;
        }
    }

    /** One line for the log: the exception, its causes, and where it was thrown. */
    public static String describe(Throwable thrown) {
        StringBuilder text = new StringBuilder(String.valueOf(thrown));
        StackTraceElement[] trace = thrown.getStackTrace();
        if (trace.length > 0) text.append(" at ").append(trace[0]);
        // A chain of causes may loop; a few links say enough.
        Throwable cause = thrown.getCause();
        for (int links = 0; cause != null && links < MAX_CAUSES; ++links) {
            text.append("; caused by ").append(cause);
            cause = cause.getCause();
        }
        return text.toString();
    }

    static Object boxForNative(Object value) {
        if (value == null || value instanceof Integer || value instanceof Boolean
                || value instanceof String) {
            return value;
        }
        if (value instanceof Short || value instanceof Byte) return ((Number) value).intValue();
        return String.valueOf(value);
    }

    /** The native answer as the method's result: a primitive result never sees null. */
    static Object answerAs(Object answer, Class<?> type) {
        if (type == void.class) return null;
        if (!type.isPrimitive()) return type.isInstance(answer) ? answer : null;
        if (type == boolean.class) return answer instanceof Boolean ? answer : Boolean.FALSE;
        Number number = answer instanceof Number ? (Number) answer : 0;
        if (type == int.class) return number.intValue();
        if (type == long.class) return number.longValue();
        if (type == short.class) return number.shortValue();
        if (type == byte.class) return number.byteValue();
        if (type == float.class) return number.floatValue();
        if (type == double.class) return number.doubleValue();
        return (char) number.intValue();
    }
}
