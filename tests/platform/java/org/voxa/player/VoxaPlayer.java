package org.voxa.player;

/** The engine's player class as the host application provides it: it holds the host activity. */
public final class VoxaPlayer {
    public static Object currentActivity = new org.voxa.platformtest.TestHostActivity();

    private VoxaPlayer() {}
}
