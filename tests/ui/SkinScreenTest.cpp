// The skin screen in the started game scene: the grid's states, choosing a skin, the tips panel
// and the one-hour loan for a rewarded video through the desktop SDK, on a clock the tests move.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "data/SettingsKeys.h"
#include "data/VOXA_DataManager.h"
#include "data/VOXA_SkinData.h"
#include "devtools/UiObjectLookup.h"
#include "engine/core/Clock.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "engine/resources/Resources.h"
#include "engine/settings/Settings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/GameStateReport.h"
#include "game/VOXA_GameController.h"
#include "game/VOXA_ResourcesManager.h"
#include "platform/DesktopSdkHost.h"
#include "tests/game/GameFlowWorld.h"
#include "tests/support/UiClick.h"
#include "ui/SkinTipsUI.h"
#include "ui/SkinUI.h"
#include "ui/VOXA_SkinItem.h"

using engine::Clock;
using engine::Settings;
using ItemShowType = VOXA_SkinData::ItemShowType;
namespace Keys = SettingsKeys;

namespace {

// These number VOXA_SkinData's skin tables. The tests below pair 11 with the key of "Minions" and
// 13 with that of "Ninja", so a new order in skinName breaks them.
constexpr int kTennis = 1;
constexpr int kSailor = 5;
constexpr int kMinions = 11;
constexpr int kNinja = 13;
// The first index past the real skins: slots from here up to itemNum - 1 have no skin behind them,
// and skinName must not be read for them.
constexpr int kFirstEmptySlot = VOXA_SkinData::kSkinCount;
constexpr double kVideoSec = 5.0;  // the desktop SDK's count-down in these worlds

bool Shown(const engine::Ref<engine::SceneObject>& part) {
    // A null part counts as hidden, so EXPECT_FALSE also passes for a part that was never bound,
    // while EXPECT_TRUE catches it.
    return part && part->ActiveSelf();
}

std::string PathOf(const engine::Texture* texture) {
    // "none" stands for no texture and "?" for a texture that Resources has no path for, so a
    // failed comparison tells the two apart.
    return texture ? engine::Resources::PathOf(texture).value_or("?") : "none";
}

}  // namespace

class SkinScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The game has to be started before the singletons are read. A fatal failure in SetUp
        // keeps the test body from running, so no test meets a null pointer here.
        ASSERT_TRUE(game.StartGame());
        resources = VOXA_ResourcesManager::Instance();
        data = VOXA_DataManager::Instance();
        ui = game.World().Engine().GetSystem<engine::ui::UiSystem>();
        ASSERT_TRUE(resources && resources->skinUIGO && resources->skinTipsGO && data && ui);
    }

    void Open() {
        // The frame stepped after the switch lets a test read the screen as it stands after an
        // update. Close() does the same.
        resources->skinUIGO->SetActive(true);
        game.World().Step();
    }
    void Close() {
        resources->skinUIGO->SetActive(false);
        game.World().Step();
    }
    void Reopen() {
        // Opening is what works the slots out anew, so a test that changes a setting or the clock
        // calls this before it looks at a slot.
        Close();
        Open();
    }

    // Slot `index` of the open screen; a missing one fails the test (gtest reports the throw).
    static VOXA_SkinItem& Item(int index) {
        VOXA_SkinItem* item = SkinUI::ItemAt(index);
        // ASSERT_* can't be used in a function that returns a value, and a reference has no null
        // to return, so a missing slot is reported by throwing.
        if (!item) throw std::runtime_error("the skin screen has no slot " + std::to_string(index));
        return *item;
    }
    // Looked up through `resources` on each call, so it follows that pointer when a test sets it
    // again after loading the scene.
    SkinTipsUI& Tips() { return *resources->skinTipsGO->GetComponent<SkinTipsUI>(); }
    bool TipsShown() { return resources->skinTipsGO->ActiveSelf(); }
    bool VideoOffered() { return Tips().limitSkinBtn->Owner().ActiveSelf(); }

    // A person's tap on the middle of `object`, which must be what takes the pointer there.
    void Tap(engine::SceneObject& object) {
        glm::vec2 at;
        ASSERT_TRUE(ScreenCentreOf(*engine::ui::RectOf(object), at)) << object.Name();
        // A fatal failure inside a helper only leaves that helper. The ASSERT_NO_FATAL_FAILURE
        // wrapped around each level of these taps passes the stop up to the test itself.
        ASSERT_NO_FATAL_FAILURE(voxa::test::ClickOnTop(game.World(), *ui, at, object.Name()));
    }
    void TapItem(int index) { ASSERT_NO_FATAL_FAILURE(Tap(Item(index).Owner())); }
    void TapVideoButton() { ASSERT_NO_FATAL_FAILURE(Tap(Tips().limitSkinBtn->Owner())); }
    // Lets the video play to its end and its reward arrive.
    void WatchVideo() {
        // Runs 5.0 + 0.3 = 5.3 s, just past the count-down. The SDK's answers are flushed only
        // then, and the last 0.3 s gives the game frames in which to act on the reward.
        game.World().RunFor(kVideoSec + 0.3);
        game.Sdk().FlushAnswers();
        game.World().RunFor(0.3);
    }

    // The pointers below are borrowed. The two managers belong to the loaded scene, so a test that
    // loads it again must fetch both anew.
    voxa::test::GameFlowWorld game;
    VOXA_ResourcesManager* resources = nullptr;
    VOXA_DataManager* data = nullptr;
    engine::ui::UiSystem* ui = nullptr;
};

TEST_F(SkinScreenTest, AFreshInstallOwnsOnlyNormalAndShowsTheEmptySlots) {
    Open();
    const SkinUI& screen = *resources->skinUIGO->GetComponent<SkinUI>();
    // 15 is shown although one skin is owned, so this number does not count owned skins.
    EXPECT_EQ(screen.skinNum->GetText(), "15/30");
    EXPECT_EQ(screen.skinSlider->maxValue, 30.0f);
    EXPECT_EQ(screen.skinSlider->Value(), 15.0f);
    ASSERT_EQ(screen.items.size(), 30u);

    const VOXA_SkinItem& normal = Item(0);
    EXPECT_EQ(normal.CurType(), ItemShowType::HasGet);
    EXPECT_TRUE(Shown(normal.itemTick) && Shown(normal.itemBall));
    EXPECT_FALSE(Shown(normal.itemMask) || Shown(normal.itemLock) || Shown(normal.itemCome));
    // Starts at 1 because slot 0, the skin owned from the start, was checked above.
    for (int i = 1; i < kFirstEmptySlot; ++i) {
        const VOXA_SkinItem& item = Item(i);
        EXPECT_EQ(item.Owner().Name(), "item" + std::to_string(i));
        EXPECT_EQ(item.CurType(), ItemShowType::NoGet) << i;
        EXPECT_TRUE(Shown(item.itemMask) && Shown(item.itemLock) && Shown(item.itemBall)) << i;
        EXPECT_FALSE(Shown(item.itemTick) || Shown(item.itemCome)) << i;
        // The default of -1 makes a missing key fail: opening the screen must have written a 0 for
        // each locked skin.
        EXPECT_EQ(Settings::GetInt(Keys::SkinUnlockShow(VOXA_SkinData::skinName[i]), -1), 0);
    }
    for (int i = kFirstEmptySlot; i < VOXA_SkinData::itemNum; ++i) {
        const VOXA_SkinItem& item = Item(i);
        EXPECT_EQ(item.CurType(), ItemShowType::NoSale) << i;
        EXPECT_TRUE(Shown(item.itemCome) && Shown(item.itemMask)) << i;
        EXPECT_FALSE(Shown(item.itemBall) || Shown(item.itemLock) || Shown(item.itemTick)) << i;
    }
    // The flags the slots are rebuilt from.
    EXPECT_EQ(Settings::GetInt(Keys::ItemFlag(3, "_Lock")), 1);
    EXPECT_EQ(Settings::GetInt(Keys::ItemFlag(20, "_Come")), 1);

    // TapItem fails if something else takes the pointer, so the checks after it prove that the
    // slot itself ignored the tap and not that the tap missed.
    ASSERT_NO_FATAL_FAILURE(TapItem(20));
    EXPECT_FALSE(TipsShown()) << "an empty slot ignores taps";
    EXPECT_EQ(data->CurrentSkinIndex(), 0);
    EXPECT_EQ(game.UnexpectedErrors(), 0);
}

TEST_F(SkinScreenTest, ProgressAndGrantsDecideWhichSkinsAreOwned) {
    struct Case {
        const char* what;
        int skin;
        // The one setting that differs from the reset state made at the top of the loop.
        std::string key;
        int value;
        bool owned;
    };
    // HighestLevel runs one ahead of the last level passed: 11 means level 10 is done and gives
    // Tennis, 10 does not. The endless score counts from the limit itself, so 500 is enough and
    // 499 is not.
    const std::vector<Case> cases = {
        {"level 10 passed", kTennis, std::string(Keys::HighestLevel), 11, true},
        {"level 10 not passed", kTennis, std::string(Keys::HighestLevel), 10, false},
        {"endless best exactly 500", kSailor, std::string(Keys::PlayerIniHighScr), 500, true},
        {"endless best 499", kSailor, std::string(Keys::PlayerIniHighScr), 499, false},
        {"the win screen's gift below level 21", kMinions, Keys::SkinUnlockShow("Minions"), 1,
         true},
        {"a turntable prize", kNinja, Keys::SkinUnlockShow("Ninja"), 1, true},
    };
    Open();
    for (const Case& c : cases) {
        // Settings outlast a case: without this reset the 11 of the first case would still give
        // Tennis in the second.
        Settings::SetInt(Keys::HighestLevel, 1);
        Settings::SetInt(Keys::PlayerIniHighScr, 0);
        // Owned once is recorded as owned: each case starts from a skin never owned.
        Settings::SetInt(Keys::SkinUnlockShow(VOXA_SkinData::skinName[c.skin]), 0);
        // Must follow the resets, because in the gift and turntable cases c.key is the very key
        // that was just set to 0.
        Settings::SetInt(c.key, c.value);
        Reopen();
        const VOXA_SkinItem& item = Item(c.skin);
        EXPECT_EQ(item.CurType() == ItemShowType::HasGet, c.owned) << c.what;
        EXPECT_EQ(Shown(item.itemLock), !c.owned) << c.what;
        // Opening the screen also stores what it found: for Tennis at 11 this key was 0 before
        // Reopen() and is 1 after it.
        EXPECT_EQ(Settings::GetInt(Keys::SkinUnlockShow(VOXA_SkinData::skinName[c.skin])),
                  c.owned ? 1 : 0)
            << c.what;
    }
}

TEST_F(SkinScreenTest, ChoosingAnOwnedSkinMovesTheTickAndHoldsAfterTheGameStartsAgain) {
    // 11 passes Tennis's condition, so the tap below chooses an owned skin.
    Settings::SetInt(Keys::HighestLevel, 11);
    Open();
    ASSERT_NO_FATAL_FAILURE(TapItem(kTennis));
    EXPECT_EQ(data->CurrentSkinIndex(), kTennis);
    EXPECT_TRUE(Shown(Item(kTennis).itemTick));
    EXPECT_FALSE(Shown(Item(0).itemTick)) << "the old skin's tick goes";
    EXPECT_TRUE(TipsShown());
    EXPECT_TRUE(Tips().hasGet->Owner().ActiveSelf());
    EXPECT_FALSE(VideoOffered()) << "an owned skin is not lent";
    Close();
    EXPECT_FALSE(TipsShown()) << "the panel goes with the screen";

    // The game scene again, as the menu's return button loads it: every manager is new.
    game.Load("GameScene");
    ASSERT_TRUE(game.RunUntilGameStarted());
    // The old pointers belong to the scene that was just replaced. `ui` comes from the engine and
    // is not used again in this test.
    resources = VOXA_ResourcesManager::Instance();
    data = VOXA_DataManager::Instance();
    EXPECT_EQ(data->CurrentSkinIndex(), kTennis);
    // Read before the screen is opened, so the saved skin's material must come back without the
    // screen's help.
    EXPECT_EQ(engine::Resources::PathOf(data->CurrentBallMat.get()).value_or("none"),
              "VOXA/Materials/PlayerBall/Tennis");
    Open();
    EXPECT_TRUE(Shown(Item(kTennis).itemTick));
    EXPECT_FALSE(Shown(Item(0).itemTick));
}

TEST_F(SkinScreenTest, TheChosenSkinIsWornByTheBall) {
    Settings::SetInt(Keys::HighestLevel, 11);
    Open();
    ASSERT_NO_FATAL_FAILURE(TapItem(kTennis));
    Close();
    // The report is read after a restart and one more frame, so it describes the ball of a new
    // run.
    VOXA_GameController::Instance()->OnRestartGame();
    game.World().Step();
    const nlohmann::json state = GameStateReport();
    EXPECT_EQ(state["skin"], "Tennis");
    EXPECT_EQ(state["ballMaterial"], "VOXA/Materials/PlayerBall/Tennis");
}

TEST_F(SkinScreenTest, TheTipsPanelShowsTheConditionAndOffersTheVideoOnlyForALockedSkin) {
    struct Case {
        const char* what;
        int skin;
        bool videoReady;
        bool owned;
        bool offered;
    };
    const std::vector<Case> cases = {
        {"locked, a video ready", kNinja, true, false, true},
        {"locked, no video", kNinja, false, false, false},
        {"owned, a video ready", 0, true, true, false},
    };
    Open();
    for (const Case& c : cases) {
        // Readiness is set before the tap, since the panel decides on the video button when the
        // tap fills it.
        game.Sdk().SetVideoReady(c.videoReady);
        // Hidden by hand so that TipsShown() below proves this case's own tap opened the panel,
        // not the one before.
        resources->skinTipsGO->SetActive(false);
        ASSERT_NO_FATAL_FAILURE(TapItem(c.skin));
        ASSERT_TRUE(TipsShown()) << c.what;
        SkinTipsUI& tips = Tips();
        EXPECT_EQ(tips.curIndex, c.skin) << c.what;
        EXPECT_EQ(tips.hasGetSkin, c.owned) << c.what;
        EXPECT_EQ(tips.descText->GetText(), VOXA_SkinData::conditionsChn[c.skin]) << c.what;
        EXPECT_EQ(PathOf(tips.icon->texture.get()),
                  "VOXA/Icons/choose_skin_" + VOXA_SkinData::skinName[c.skin])
            << c.what;
        // The owned mark and the video button are separate: a locked skin without a video shows
        // neither.
        EXPECT_EQ(tips.hasGet->Owner().ActiveSelf(), c.owned) << c.what;
        EXPECT_EQ(VideoOffered(), c.offered) << c.what;
    }
    // A number that is no skin changes nothing on the panel.
    Tips().Init(kFirstEmptySlot);
    // Still 0 from the last case, whose skin was 0.
    EXPECT_EQ(Tips().curIndex, 0);
    ASSERT_NO_FATAL_FAILURE(Tap(Tips().closeBtn->Owner()));
    EXPECT_FALSE(TipsShown());
}

TEST_F(SkinScreenTest, AVideoLendsTheSkinForAnHourAndTheScreenTakesItBackAfterIt) {
    // In place before the video is asked for, because the loan's end is reckoned from this clock.
    engine::ManualClock clock(Clock::Make(2026, 3, 14, 20, 15, 0));
    Open();
    ASSERT_NO_FATAL_FAILURE(TapItem(kNinja));
    ASSERT_TRUE(VideoOffered());
    ASSERT_NO_FATAL_FAILURE(TapVideoButton());
    EXPECT_TRUE(game.Sdk().View().videoShowing);
    WatchVideo();

    EXPECT_EQ(data->CurrentSkinIndex(), kNinja);
    EXPECT_EQ(Settings::GetInt(Keys::SkinUnlockShow("Ninja")), 1);
    // 20:15:00 plus one hour. The 5.6 s run by WatchVideo() move the world but not this clock, so
    // the end is exact to the second.
    EXPECT_EQ(Settings::GetString(Keys::LimitSkin("Ninja")), "2026-03-14 21:15:00");
    EXPECT_FALSE(TipsShown());
    EXPECT_EQ(Item(kNinja).CurType(), ItemShowType::HasGet);
    EXPECT_TRUE(Shown(Item(kNinja).itemTick));
    EXPECT_FALSE(Shown(Item(kNinja).itemLock));
    EXPECT_FALSE(Shown(Item(0).itemTick));
    EXPECT_EQ(game.Sdk().View().fullScreenAd, AndroidInvoke::DesktopFullScreenAd::Splash);

    clock.Set(Clock::Make(2026, 3, 14, 21, 14, 59));
    Reopen();
    EXPECT_EQ(Item(kNinja).CurType(), ItemShowType::HasGet) << "a second of the hour is left";
    EXPECT_EQ(data->CurrentSkinIndex(), kNinja);

    // One second past the end. With 21:14:59 above, this brackets the limit; the exact second
    // 21:15:00 is not tested.
    clock.Set(Clock::Make(2026, 3, 14, 21, 15, 1));
    Reopen();
    EXPECT_EQ(Item(kNinja).CurType(), ItemShowType::NoGet);
    EXPECT_TRUE(Shown(Item(kNinja).itemLock));
    // The lent skin was being worn, so taking it back also has to put the choice back to skin 0.
    EXPECT_EQ(data->CurrentSkinIndex(), 0);
    EXPECT_TRUE(Shown(Item(0).itemTick));
    // The "?" default would come back if the key were gone, so the key must still exist after the
    // loan.
    EXPECT_EQ(Settings::GetString(Keys::LimitSkin("Ninja"), "?"), "");
    EXPECT_EQ(Settings::GetInt(Keys::SkinUnlockShow("Ninja")), 0);
    EXPECT_EQ(game.UnexpectedErrors(), 0);
}

TEST_F(SkinScreenTest, ALentSkinWhoseConditionIsMetInTheHourStaysOwned) {
    engine::ManualClock clock(Clock::Make(2026, 3, 14, 20, 15, 0));
    Open();
    ASSERT_NO_FATAL_FAILURE(TapItem(kNinja));
    ASSERT_NO_FATAL_FAILURE(TapVideoButton());
    WatchVideo();
    ASSERT_EQ(data->CurrentSkinIndex(), kNinja);

    // Enough for Ninja's own condition, set while the skin is still on loan.
    Settings::SetInt(Keys::HighestLevel, 81);
    // 45 minutes after the loan's end at 21:15:00, so only the condition can keep the skin owned.
    clock.Set(Clock::Make(2026, 3, 14, 22, 0, 0));
    Reopen();
    EXPECT_EQ(Item(kNinja).CurType(), ItemShowType::HasGet);
    EXPECT_EQ(Settings::GetInt(Keys::SkinUnlockShow("Ninja")), 1);
    EXPECT_EQ(Settings::GetString(Keys::LimitSkin("Ninja"), "?"), "") << "the loan itself is over";
}

TEST_F(SkinScreenTest, AVideoThatIsNotWatchedToItsEndLendsNothing) {
    Open();
    ASSERT_NO_FATAL_FAILURE(TapItem(kNinja));
    ASSERT_NO_FATAL_FAILURE(TapVideoButton());

    // No answer yet: the video still plays.
    game.World().RunFor(kVideoSec / 2);
    // Half of the count-down, 2.5 s, has run: the panel stays open and nothing is lent before an
    // answer arrives.
    EXPECT_TRUE(game.Sdk().View().videoShowing);
    EXPECT_EQ(data->CurrentSkinIndex(), 0);
    EXPECT_TRUE(TipsShown());

    // Closed before its end.
    game.Sdk().CloseVideo();
    game.Sdk().FlushAnswers();
    game.World().RunFor(0.5);
    // Comparing the whole list proves there was one toast and no second one.
    EXPECT_EQ(game.Sdk().View().toasts, std::vector<std::string>{SkinTipsUI::kNoVideoToast});
    EXPECT_EQ(data->CurrentSkinIndex(), 0);
    EXPECT_EQ(Item(kNinja).CurType(), ItemShowType::NoGet);
    // Unlike a loan that has run out, one that never began leaves no key at all.
    EXPECT_FALSE(Settings::HasKey(Keys::LimitSkin("Ninja")));

    // The SDK has no video after all by the time it is asked.
    game.Sdk().SetFailing("ShowRewardVideoAd", true);
    // Tapped without choosing the slot again: the panel must still be open and offering the video
    // after the first failure.
    ASSERT_NO_FATAL_FAILURE(TapVideoButton());
    game.Sdk().FlushAnswers();
    game.World().RunFor(0.5);
    // The list keeps the earlier toast, so 2 means this failure added one.
    EXPECT_EQ(game.Sdk().View().toasts.size(), 2u);
    EXPECT_EQ(data->CurrentSkinIndex(), 0);
    EXPECT_EQ(Settings::GetInt(Keys::SkinUnlockShow("Ninja")), 0);
}

TEST_F(SkinScreenTest, AVideoThatEndsAfterTheScreenClosedStillLendsItsSkin) {
    Open();
    ASSERT_NO_FATAL_FAILURE(TapItem(kNinja));
    ASSERT_NO_FATAL_FAILURE(TapVideoButton());
    Close();  // the slots go back to their pool while the video plays
    WatchVideo();
    // Checked while the screen is still closed, so the reward can't depend on a live slot.
    EXPECT_EQ(data->CurrentSkinIndex(), kNinja);
    EXPECT_EQ(Settings::GetInt(Keys::SkinUnlockShow("Ninja")), 1);
    Open();
    EXPECT_EQ(Item(kNinja).CurType(), ItemShowType::HasGet);
    EXPECT_TRUE(Shown(Item(kNinja).itemTick));
    EXPECT_FALSE(Shown(Item(0).itemTick));
    EXPECT_EQ(game.UnexpectedErrors(), 0);
}
