package org.voxa.bridgetest;

/** A host activity for the bridge's tests: methods of every argument and result kind. */
public final class TestActivity {
    private volatile String lastCall = "";
    private volatile Listener kept;
    private static final long JOIN_MILLIS = 10_000;

    public void record(int number, String text, boolean flag, Listener listener) {
        lastCall = "record(" + number + ", " + text + ", " + flag + ", "
                + (listener == null ? "null" : "listener") + ")";
    }

    public void recordFlags(boolean first, boolean second) {
        lastCall = "recordFlags(" + first + ", " + second + ")";
    }

    public String lastCall() {
        return lastCall;
    }

    public boolean isEven(int number) {
        return number % 2 == 0;
    }

    public String echo(String text) {
        return text;
    }

    /** The UTF-16 code units of the text, so that the tests see what Java received. */
    public String codeUnits(String text) {
        StringBuilder units = new StringBuilder();
        for (int i = 0; i < text.length(); ++i) {
            if (i > 0) units.append(' ');
            units.append(Integer.toHexString(text.charAt(i)));
        }
        return units.toString();
    }

    public String nothing() {
        return null;
    }

    public boolean sameLength(String text, int length) {
        return text.length() == length;
    }

    public void fail(String message) {
        throw new IllegalStateException(message);
    }

    /** Calls every method of the listener on this thread and reports what it answered. */
    public String askNow(Listener listener, String question) {
        listener.onEvent(question, 42, true);
        return listener.ask(question) + "|" + listener.check(7) + "|" + listener.count();
    }

    /** Calls the listener from a thread of the host's own, as an SDK answers. */
    public void eventFromThread(Listener listener, String text, int number) {
        Thread thread = new Thread(() -> listener.onEvent(text, number, false), "host-answer");
        thread.start();
    }

    /** Object's methods as the SDK would use them on a proxy. */
    public String objectMethods(Listener listener, Listener other) {
        return (listener.hashCode() == System.identityHashCode(listener)) + " "
                + listener.equals(listener) + " " + listener.equals(other) + " "
                + listener.equals(null) + " " + listener.toString();
    }

    public void keep(Listener listener) {
        kept = listener;
    }

    /** Asks the kept listener from a thread of the host's own and waits for its answer. */
    public String askKeptFromThread(String question) throws InterruptedException {
        String[] answer = new String[1];
        Thread thread = new Thread(() -> answer[0] = String.valueOf(kept.ask(question)), "host-ask");
        thread.start();
        thread.join(JOIN_MILLIS);
        return answer[0];
    }
}
