package com.pavor.hostplayer.listen;

/** Receives the result of one rewarded video. */
public interface RewardListener {
    void CallBack(String parameter);
}
