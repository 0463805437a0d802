package org.voxa.platformtest;

import com.pavor.hostplayer.listen.RewardListener;
import com.pavor.hostplayer.listen.UserCenterApiListener;
import java.util.ArrayList;
import java.util.List;
import org.voxa.player.VoxaPlayer;

/**
 * The host activity of the tests: every method of the SDK contract, each call written to a
 * record that the test reads with takeCalls(), and answers sent from threads of its own as a
 * phone's SDK does. What it answers is set with configure(key, value).
 */
public final class TestHostActivity {
    private final List<String> calls = new ArrayList<>();
    private boolean ready = false;
    private String platform = "oppoAd";
    private String[] rewardAnswers = {"success"};
    private boolean loginSucceeds = true;
    private String tokenJson = "{\"token\":\"t\",\"ssoid\":\"s\",\"channel\":1,\"adId\":\"a\"}";
    private String userInfoJson = "{\"ssoid\":\"s\",\"userName\":\"u\",\"email\":\"e\",\"mobile\":\"m\"}";
    private boolean exitSucceeds = true;
    private RewardListener lastRewardListener;

    /** Sets how the host answers: ready, platform, reward (comma separated), login, token, userInfo, exit, activity. */
    public synchronized void configure(String key, String value) {
        switch (key) {
            case "ready" -> ready = Boolean.parseBoolean(value);
            case "platform" -> platform = value.equals("<null>") ? null : value;
            case "reward" -> rewardAnswers = value.isEmpty() ? new String[0] : value.split(",", -1);
            case "login" -> loginSucceeds = value.equals("success");
            case "token" -> tokenJson = value;
            case "userInfo" -> userInfoJson = value;
            case "exit" -> exitSucceeds = value.equals("success");
            case "activity" -> VoxaPlayer.currentActivity = value.equals("absent") ? null : this;
            default -> throw new IllegalArgumentException("unknown setting " + key);
        }
    }

    /** The calls since the last take, one a line. */
    public synchronized String takeCalls() {
        String text = String.join("\n", calls);
        calls.clear();
        return text;
    }

    private synchronized void record(String call) {
        calls.add(call);
    }

    private static void answerLater(String name, Runnable answer) {
        Thread thread = new Thread(answer, name);
        thread.setDaemon(true);
        thread.start();
    }

    private void answerAccount(String method, UserCenterApiListener listener, int action,
                               boolean succeeds, String json) {
        record(method + "(listener)");
        answerLater("sdk-" + method, () -> {
            if (succeeds) {
                listener.onSuccess(action, json);
            } else {
                listener.onFailed(action, "{}", -1);
            }
        });
    }

    public void ShowRewardVideoAd(RewardListener listener) {
        record("ShowRewardVideoAd(listener)");
        String[] answers;
        synchronized (this) {
            answers = rewardAnswers.clone();
            lastRewardListener = listener;
        }
        answerLater("sdk-reward", () -> {
            for (String answer : answers) {
                listener.CallBack(answer.equals("<null>") ? null : answer);
            }
        });
    }

    /** Answers the last rewarded video once more, from a thread of its own; returns once it has. */
    public void answerLastRewardAgain(String answer) throws InterruptedException {
        RewardListener listener;
        synchronized (this) {
            listener = lastRewardListener;
        }
        if (listener == null) throw new IllegalStateException("no rewarded video was asked for");
        Thread thread = new Thread(() -> listener.CallBack(answer), "sdk-reward-again");
        thread.start();
        thread.join();
    }

    public void ShowBannerAd() { record("ShowBannerAd()"); }

    public void ShowNativeBannerAd(int percentHeight) { record("ShowNativeBannerAd(" + percentHeight + ")"); }

    public void closeBannerAd() { record("closeBannerAd()"); }

    public void ShowInterstitialAd() { record("ShowInterstitialAd()"); }

    public void ShowNativeInterstitialAd() { record("ShowNativeInterstitialAd()"); }

    public void ShowSplashAd() { record("ShowSplashAd()"); }

    public void ShowNativeAd(int top, int left, int width, int height) {
        record("ShowNativeAd(" + top + "," + left + "," + width + "," + height + ")");
    }

    public void ShowNativeAdV2(int top, int left, int width, int height) {
        record("ShowNativeAdV2(" + top + "," + left + "," + width + "," + height + ")");
    }

    public void closeNativeAd() { record("closeNativeAd()"); }

    public void showToast(String msg) { record("showToast(" + msg + ")"); }

    public void shock(int size, int time) { record("shock(" + size + "," + time + ")"); }

    public synchronized boolean isReady() {
        calls.add("isReady()");
        return ready;
    }

    public synchronized String queryPlatform() {
        calls.add("queryPlatform()");
        return platform;
    }

    public void doLogin(UserCenterApiListener listener) {
        boolean succeeds;
        synchronized (this) {
            succeeds = loginSucceeds;
        }
        answerAccount("doLogin", listener, 1, succeeds, "{\"data\":\"ok\",\"code\":0}");
    }

    public synchronized void doGetTokenAndSsoid(UserCenterApiListener listener) {
        answerAccount("doGetTokenAndSsoid", listener, 2, true, tokenJson);
    }

    public synchronized void doGetUserInfo(UserCenterApiListener listener) {
        answerAccount("doGetUserInfo", listener, 3, true, userInfoJson);
    }

    public synchronized void doExit(UserCenterApiListener listener) {
        answerAccount("doExit", listener, 4, exitSucceeds, "{}");
    }

    public void jumpLeisureSubject() { record("jumpLeisureSubject()"); }

    public void showPrivacyPolicy() { record("showPrivacyPolicy()"); }

    public void showUserAgreement() { record("showUserAgreement()"); }
}
