package org.voxa.player;

import org.voxa.bridgetest.TestActivity;

/** The engine's player class as the tests' host provides it. */
public final class VoxaPlayer {
    // Declared as the host's own type on purpose: the bridge reads the field whatever its type.
    public static TestActivity currentActivity = new TestActivity();

    private VoxaPlayer() {}
}
