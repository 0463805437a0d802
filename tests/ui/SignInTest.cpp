// The daily sign-in played in the game scene on a clock the test moves: the seven-day cycle,
// one sign-in a day, the double reward by video and the hand-over to the turntable.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "data/SettingsKeys.h"
#include "data/VOXA_DataManager.h"
#include "engine/core/SceneObject.h"
#include "engine/settings/Settings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "platform/DesktopSdkHost.h"
#include "tests/ui/DailyRewardsWorld.h"
#include "ui/RoundUI.h"
#include "ui/SignInUI.h"
#include "ui/VOXA_SignInItem.h"

namespace {

using AndroidInvoke::DesktopFullScreenAd;
using AndroidInvoke::DesktopSdkHost;
using engine::Settings;
namespace Keys = SettingsKeys;

constexpr double kEffectWaitSec = 3.2;  // the celebration, and a little

// Each test gets its own world, started with a returning player's record and with a rewarded video
// ready, so tests that need the plain button first call SetVideoReady(false).
class SignInTest : public ::testing::Test {
protected:
    void SetUp() override {
        voxa::test::GameFlowWorld::StoreReturningPlayer();
        ASSERT_TRUE(world.Start());
        // A copy of the table: a test that shortens the game's own table later still has all the
        // rewards here.
        rewards = VOXA_DataManager::Instance()->Diamond_SignInRewards;
        // The seven-day test reads rewards[0] to rewards[6]. A shorter table fails here, and gtest
        // then skips the test body instead of reading past the end.
        ASSERT_GE(rewards.size(), 7u);
    }

    SignInUI& panel() { return world.SignIn(); }
    // An unset reference counts as not interactable rather than being followed.
    bool Interactable(const engine::Ref<engine::ui::Button>& button) {
        return button && button->IsInteractable();
    }
    // One entry per item of the panel. An item counts as signed only if its tick shows and its
    // content is hidden, so one switched halfway reads as false. Comparing with FirstTicked also
    // checks that there are seven items.
    std::vector<bool> Ticks() {
        std::vector<bool> ticks;
        for (const auto& item : panel().itemScripts)
            ticks.push_back(item && item->IsTicked() && !item->IsContentShown());
        return ticks;
    }
    // The ticks expected after `n` sign-ins: FirstTicked(3) is three times true, then four times
    // false. `n` must lie between 0 and 7, as it indexes the seven entries.
    static std::vector<bool> FirstTicked(int n) {
        std::vector<bool> ticks(7, false);
        for (int i = 0; i < n; ++i)
            ticks[static_cast<std::size_t>(i)] = true;
        return ticks;
    }
    // Signs today by the plain button and lets the celebration play out.
    void SignPlain() {
        // The plain button has to be the one on show: either no video is ready or the toggle is
        // off.
        ASSERT_NO_FATAL_FAILURE(world.Click("SignInUI", "signInButton"));
        world.World().RunFor(kEffectWaitSec);
    }

    voxa::test::DailyRewardsWorld world;
    std::vector<int> rewards;
};

// Each pass signs one day. `diamonds` carries the expected balance from pass to pass, so a reward
// paid twice or left out shows up on the day it happens.
TEST_F(SignInTest, TheCycleAdvancesOneDayAtATimeKeepsMissedDaysAndStartsAgainAfterSeven) {
    // Without a video the panel offers the plain button, which pays the day's reward once.
    world.Flow().Sdk().SetVideoReady(false);
    int diamonds = world.Diamonds();
    for (int day = 0; day < 7; ++day) {
        SCOPED_TRACE(testing::Message() << "sign-in " << day + 1);
        world.PopOutSignIn();
        ASSERT_TRUE(world.SignInShown());
        EXPECT_EQ(Ticks(), FirstTicked(day));
        EXPECT_EQ(panel().itemScripts[0]->diamondNum->GetText(), "x" + std::to_string(rewards[0]));
        ASSERT_NO_FATAL_FAILURE(world.Click("SignInUI", "signInButton"));
        EXPECT_EQ(Ticks(), FirstTicked(day + 1));  // while it celebrates
        world.World().RunFor(kEffectWaitSec);
        // `day` counts from 0 and so does the table: the third sign-in has day 2, adds rewards[2]
        // and leaves a stored count of 3.
        diamonds += rewards[static_cast<std::size_t>(day)];
        EXPECT_EQ(world.Diamonds(), diamonds);
        EXPECT_EQ(Settings::GetInt(Keys::SignNum), day + 1);
        EXPECT_EQ(Settings::GetString(Keys::SignDate), SignInUI::TodayDateText());
        EXPECT_FALSE(world.SignInShown());

        // The same day the panel no longer pops up, and opened by hand it cannot sign.
        world.PopOutSignIn();
        EXPECT_FALSE(world.SignInShown());
        world.OpenSignInByHand();
        // A finished cycle starts again at the next opening, though today cannot sign.
        EXPECT_EQ(Ticks(), FirstTicked(day < 6 ? day + 1 : 0));
        EXPECT_FALSE(Interactable(panel().signInButton));
        EXPECT_FALSE(Interactable(panel().signInDoubleBtn));
        // The panel opened by hand is closed before the clock moves, so the next pass sees it
        // shown only if it pops up by itself.
        ASSERT_NO_FATAL_FAILURE(world.Click("SignInUI", "closeButton"));
        // Day three is missed: the cycle waits for the player.
        world.NextDay(day == 2 ? 2 : 1);
    }
    // Opening by hand, closing and the missed day changed nothing: the balance is the starting one
    // plus the seven rewards.
    EXPECT_EQ(world.Diamonds(), diamonds);
    world.PopOutSignIn();
    EXPECT_EQ(Ticks(), FirstTicked(0));
    // The stored count went back to 0 along with the ticks, so the signing below stores 1 and pays
    // the first reward, not an eighth one.
    EXPECT_EQ(Settings::GetInt(Keys::SignNum), 0);
    ASSERT_NO_FATAL_FAILURE(SignPlain());
    EXPECT_EQ(world.Diamonds(), diamonds + rewards[0]);
    EXPECT_EQ(Settings::GetInt(Keys::SignNum), 1);
}

TEST_F(SignInTest, TheDateTextHasNoZerosInFrontAndNoSeparators) {
    // The world's clock starts on 5 January 2026: 2026, 1 and 5 are joined without padding.
    EXPECT_EQ(SignInUI::TodayDateText(), "202615");
    // The last second of 23 November: the text must still name that day.
    world.Clock().Set(engine::Clock::Make(2026, 11, 23, 23, 59, 59));
    EXPECT_EQ(SignInUI::TodayDateText(), "20261123");
}

TEST_F(SignInTest, ADamagedCountBlocksSigningWithoutTouchingTheStore) {
    // A valid count is never negative. It is stored before the panel opens, as the opening is what
    // reports it.
    Settings::SetInt(Keys::SignNum, -1);
    const int diamonds = world.Diamonds();
    world.PopOutSignIn();
    EXPECT_TRUE(
        world.World().Log().Contains("Can't acquire continuous signTimes! SignIn forbidden."));
    EXPECT_FALSE(Interactable(panel().signInButton));
    EXPECT_FALSE(Interactable(panel().signInDoubleBtn));
    // The handlers are called directly, past the disabled buttons: they have to refuse by
    // themselves as well.
    panel().OnSignInButton();
    panel().DoubleSign();
    // Time for a delayed reward to arrive, so that the unchanged balance below means none was on
    // its way.
    world.World().RunFor(kEffectWaitSec);
    EXPECT_EQ(world.Diamonds(), diamonds);
    // The damaged value stays as it was; it is not reset to 0, which would start a new cycle.
    EXPECT_EQ(Settings::GetInt(Keys::SignNum), -1);
}

// A tuning table shorter than the cycle: the days without a reward cannot be signed, and say so.
TEST_F(SignInTest, ADayWithoutARewardIsNotSigned) {
    world.Flow().Sdk().SetVideoReady(false);
    // Rewards remain for indexes 0 to 2. With three days signed the next one is index 3, the
    // fourth day, which has none.
    VOXA_DataManager::Instance()->Diamond_SignInRewards.resize(3);
    Settings::SetInt(Keys::SignNum, 3);
    const int diamonds = world.Diamonds();
    world.PopOutSignIn();
    EXPECT_EQ(panel().itemScripts[3]->diamondNum->GetText(), "x?");
    ASSERT_NO_FATAL_FAILURE(world.Click("SignInUI", "signInButton"));
    EXPECT_TRUE(world.World().Log().Contains("no sign-in reward for day 4"));
    EXPECT_EQ(world.Diamonds(), diamonds);
    EXPECT_EQ(Settings::GetInt(Keys::SignNum), 3);
    // The refused attempt does not use up the day: it can still be signed.
    EXPECT_TRUE(SignInUI::CanSign());
}

// With a video ready the toggle shows, on, with the double button; the toggle switches back.
TEST_F(SignInTest, TheToggleChoosesBetweenThePlainAndTheDoubleSignIn) {
    world.PopOutSignIn();
    const engine::ui::Toggle& toggle = *panel().doubleDiaBtn;
    EXPECT_TRUE(toggle.Owner().ActiveSelf());
    EXPECT_TRUE(toggle.IsOn());
    EXPECT_TRUE(panel().signInDoubleBtn->Owner().ActiveSelf());
    EXPECT_FALSE(panel().signInButton->Owner().ActiveSelf());
    ASSERT_NO_FATAL_FAILURE(world.Click("SignInUI", "doubleDiaBtn"));
    EXPECT_FALSE(toggle.IsOn());
    EXPECT_TRUE(panel().signInButton->Owner().ActiveSelf());
    EXPECT_FALSE(panel().signInDoubleBtn->Owner().ActiveSelf());

    ASSERT_NO_FATAL_FAILURE(world.Click("SignInUI", "closeButton"));
    // Changed while the panel is closed; the next opening takes it into account and hides the
    // toggle.
    world.Flow().Sdk().SetVideoReady(false);
    world.OpenSignInByHand();
    EXPECT_FALSE(panel().doubleDiaBtn->Owner().ActiveSelf());
    EXPECT_TRUE(panel().signInButton->Owner().ActiveSelf());
    EXPECT_FALSE(panel().signInDoubleBtn->Owner().ActiveSelf());
}

// How the player leaves the rewarded video of the double sign-in.
enum class VideoEnd { Watched, Closed, Failed, StillPlaying };

struct DoubleCase {
    const char* name;
    VideoEnd end;
    // Whether the day ends up signed; otherwise the balance, count and date must all stay as they
    // were.
    bool signs;
};

// Builds on SignInTest, so every way of leaving the video starts from a fresh world.
class DoubleSignInTest : public SignInTest, public ::testing::WithParamInterface<DoubleCase> {};

TEST_P(DoubleSignInTest, OnlyAWatchedVideoSignsForTwiceTheDaysReward) {
    const DoubleCase& c = GetParam();
    // The fourth day: three sign-ins done on earlier days.
    Settings::SetInt(Keys::SignNum, 3);
    // 4 January, the day before the world's clock, so today is still open for signing.
    Settings::SetString(Keys::SignDate, "202614");
    // Set before the click, because the click is what asks for the video.
    if (c.end == VideoEnd::Failed) world.Flow().Sdk().SetFailing("ShowRewardVideoAd", true);
    const int diamonds = world.Diamonds();
    world.PopOutSignIn();
    ASSERT_NO_FATAL_FAILURE(world.Click("SignInUI", "signInDoubleBtn"));
    if (c.end == VideoEnd::Closed) world.Flow().Sdk().CloseVideo();
    const double videoSec = world.Flow().Sdk().Options().videoSec;
    if (c.end == VideoEnd::StillPlaying) {
        world.World().RunFor(videoSec * 0.5);
        EXPECT_TRUE(world.Flow().Sdk().View().videoShowing);
    } else {
        // Only the watched video has to run to its end; the closed and the failed one are over
        // already, so a moment is enough.
        world.World().RunFor(c.end == VideoEnd::Watched ? videoSec + 0.1 : 0.1);
        world.Flow().Sdk().FlushAnswers();
        world.World().RunFor(0.3);  // the answer, then the reward 0.1 s later
    }
    if (c.signs) {
        // Three days signed means the fourth reward, index 3, paid twice. It is there before the
        // celebration ends, while the success line is looked for only afterwards.
        EXPECT_EQ(world.Diamonds(), diamonds + 2 * rewards[3]);
        EXPECT_EQ(Settings::GetInt(Keys::SignNum), 4);
        EXPECT_EQ(Settings::GetString(Keys::SignDate), SignInUI::TodayDateText());
        EXPECT_EQ(world.Flow().Sdk().View().fullScreenAd, DesktopFullScreenAd::Splash);
        world.World().RunFor(kEffectWaitSec);
        EXPECT_TRUE(world.World().Log().Contains("Sign in SUCCESS! Days: 4"));
        EXPECT_FALSE(world.SignInShown());
        return;
    }
    EXPECT_EQ(world.Diamonds(), diamonds);
    EXPECT_EQ(Settings::GetInt(Keys::SignNum), 3);
    EXPECT_EQ(Settings::GetString(Keys::SignDate), "202614");
    EXPECT_TRUE(world.SignInShown());
    // The player can try again at once.
    EXPECT_TRUE(Interactable(panel().signInDoubleBtn));
    const std::vector<std::string> toasts = world.Flow().Sdk().View().toasts;
    const bool toasted =
        std::find(toasts.begin(), toasts.end(), "暂无视频广告，请稍后再试") != toasts.end();
    // The closed and the failed video both bring the notice. While the video still plays no answer
    // has come, so there must be none.
    EXPECT_EQ(toasted, c.end != VideoEnd::StillPlaying);
}

// The case's name becomes the end of the test's name, so gtest needs it unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(Answers, DoubleSignInTest,
                         ::testing::Values(DoubleCase{"Watched", VideoEnd::Watched, true},
                                           DoubleCase{"Closed", VideoEnd::Closed, false},
                                           DoubleCase{"Failed", VideoEnd::Failed, false},
                                           DoubleCase{"StillPlaying", VideoEnd::StillPlaying,
                                                      false}),
                         [](const auto& info) { return std::string(info.param.name); });

// A watched video's reward that comes after the day was signed by the plain button does not
// sign the day again.
TEST_F(SignInTest, ALateVideoRewardDoesNotSignTheSameDayTwice) {
    world.Flow().Sdk().SetVideoReady(false);
    world.PopOutSignIn();
    ASSERT_NO_FATAL_FAILURE(world.Click("SignInUI", "signInButton"));
    // Read after the plain signing, so a change from here on can only come from the second one.
    const int diamonds = world.Diamonds();
    // Stands for the late reward by calling the handler directly.
    panel().DoubleSign();
    EXPECT_EQ(world.Diamonds(), diamonds);
    EXPECT_EQ(Settings::GetInt(Keys::SignNum), 1);
}

// When the panel hands over to the turntable: it popped up by itself (not opened by hand) and
// today's free spin is left; closing the panel and signing in follow the same rule.
struct HandOverCase {
    const char* name;
    bool popOut;
    bool freeSpinLeft;
    bool signIn;  // else the close button
    // Expected to be popOut and freeSpinLeft together; signIn makes no difference.
    bool turntable;
};

class HandOverTest : public SignInTest, public ::testing::WithParamInterface<HandOverCase> {};

TEST_P(HandOverTest, TheTurntableFollowsOnlyAPopOutWhileTodaysFreeSpinIsLeft) {
    const HandOverCase& c = GetParam();
    world.Flow().Sdk().SetVideoReady(false);
    // The number of free spins left today: 1 is unused, 0 is taken.
    Settings::SetInt(Keys::LotteryFrequency, c.freeSpinLeft ? 1 : 0);
    if (c.popOut)
        world.PopOutSignIn();
    else
        world.OpenSignInByHand();
    ASSERT_TRUE(world.SignInShown());
    // The panel remembers only how it was opened. With the spin used up this is still true, though
    // no turntable follows.
    EXPECT_EQ(panel().isOpenRoundUI, c.popOut);
    if (c.signIn) {
        ASSERT_NO_FATAL_FAILURE(world.Click("SignInUI", "signInButton"));
        EXPECT_FALSE(panel().closeButton->Owner().ActiveSelf());  // while it celebrates
        // Checks both sides of the celebration's end: 0.2 s before it the panel is still up and
        // the turntable is not, and 0.2 s after it they have changed over.
        world.World().RunFor(SignInUI::kEffectSec - 0.2);
        EXPECT_TRUE(world.SignInShown());
        EXPECT_FALSE(world.TurntableShown());
        world.World().RunFor(0.4);
    } else {
        // Closing has no celebration, so the hand-over is checked without waiting.
        ASSERT_NO_FATAL_FAILURE(world.Click("SignInUI", "closeButton"));
    }
    EXPECT_FALSE(world.SignInShown());
    EXPECT_EQ(world.TurntableShown(), c.turntable);
}

// Each row without a turntable lacks just one of the two conditions: the spin is used, or the
// panel was opened by hand.
INSTANTIATE_TEST_SUITE_P(Ways, HandOverTest,
                         ::testing::Values(HandOverCase{"PopOutSignIn", true, true, true, true},
                                           HandOverCase{"PopOutClose", true, true, false, true},
                                           HandOverCase{"PopOutSpinUsed", true, false, true, false},
                                           HandOverCase{"ByHandSignIn", false, true, true, false},
                                           HandOverCase{"ByHandClose", false, true, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SignInTest, TheCelebrationPlaysForThreeSecondsAndGoesBackToItsPool) {
    world.Flow().Sdk().SetVideoReady(false);
    world.PopOutSignIn();
    ASSERT_NO_FATAL_FAILURE(world.Click("SignInUI", "signInButton"));
    // The pointer is used again after the celebration, which relies on the pool switching the
    // object off and not destroying it.
    engine::SceneObject* effect = engine::SceneObject::Find(SignInUI::kEffectName);
    ASSERT_NE(effect, nullptr);
    EXPECT_TRUE(effect->ActiveInHierarchy());
    world.World().RunFor(kEffectWaitSec);
    EXPECT_FALSE(effect->ActiveInHierarchy());
    EXPECT_EQ(world.Flow().UnexpectedErrors(), 0);
}

}  // namespace
