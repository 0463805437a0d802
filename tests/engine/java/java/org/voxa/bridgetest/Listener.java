package org.voxa.bridgetest;

/** What the tests' host calls back on. */
public interface Listener {
    void onEvent(String text, int number, boolean flag);

    String ask(String question);

    boolean check(int value);

    int count();
}
