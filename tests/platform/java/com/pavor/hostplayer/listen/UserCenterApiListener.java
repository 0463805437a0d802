package com.pavor.hostplayer.listen;

/** Receives the answer of one account request. */
public interface UserCenterApiListener {
    void onSuccess(int action, String json);

    void onFailed(int action, String json, int code);
}
