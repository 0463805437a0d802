package org.voxa.bridge;

import java.lang.reflect.InvocationHandler;
import java.lang.reflect.Method;
import java.lang.reflect.Proxy;

/**
 * Sends the calls made on an interface proxy to its C++ handler, named by a number that the
 * native side never reuses. Object's own methods are answered here, so that collections, logs and
 * the SDK can use the proxy without reaching C++.
 */
public final class NativeInvocationHandler implements InvocationHandler {
    private static final Object[] NO_ARGS = new Object[0];

    private final long target;
    private final String interfaceName;

    private NativeInvocationHandler(long target, String interfaceName) {
        this.target = target;
        this.interfaceName = interfaceName;
    }

    /** A new object of {@code type} whose calls go to the native handler {@code target}. */
    public static Object newProxy(Class<?> type, long target) {
        return Proxy.newProxyInstance(type.getClassLoader(), new Class<?>[] {type},
                new NativeInvocationHandler(target, type.getName()));
    }

    @Override
    public Object invoke(Object proxy, Method method, Object[] args) {
        if (method.getDeclaringClass() == Object.class) {
            switch (method.getName()) {
                case "hashCode":
                    return System.identityHashCode(proxy);
                case "equals":
                    return proxy == args[0];
                case "toString":
                    return interfaceName + "@" + Integer.toHexString(System.identityHashCode(proxy))
                            + " (native handler " + target + ")";
                default:
                    break;
            }
        }
        Object answer = invokeNative(target, interfaceName, method.getName(), box(args));
        return BridgeSupport.answerAs(answer, method.getReturnType());
    }

    /** Only nulls, Integers, Booleans and Strings cross to C++. */
    private static Object[] box(Object[] args) {
        if (args == null) return NO_ARGS;
        Object[] boxed = new Object[args.length];
        for (int i = 0; i < args.length; ++i) boxed[i] = BridgeSupport.boxForNative(args[i]);
        return boxed;
    }

    private static native Object invokeNative(
            long target, String interfaceName, String method, Object[] args);
}
