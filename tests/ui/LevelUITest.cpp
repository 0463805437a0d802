// The level HUD in the started game scene, headless: what each mode shows, the diamond box with
// its timers and prize, the skin-unlock banner's real-time pause, the story's clock and mission
// text, the revive offer's count-down and buttons, the pause button and the back key.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "data/SettingsKeys.h"
#include "data/VOXA_DataManager.h"
#include "data/VOXA_SkinData.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/settings/Settings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/VOXA_GameController.h"
#include "game/VOXA_GlobalManager.h"
#include "game/VOXA_ResourcesManager.h"
#include "platform/DesktopSdkHost.h"
#include "presentation/VOXA_SoundManager.h"
#include "tests/game/GameFlowWorld.h"
#include "tests/support/UiClick.h"
#include "ui/LevelUI.h"
#include "ui/VOXA_RevivePanel.h"

using engine::Settings;
using GameMode = VOXA_GameController::GameMode;
using GameState = VOXA_GameController::GameState;
namespace Keys = SettingsKeys;

namespace {

// A null widget counts as not shown, and so does an active one below an inactive parent. An
// expectation that something is hidden therefore also passes when the widget is missing.
bool Shown(const engine::Component* widget) {
    return widget && widget->Owner().ActiveInHierarchy();
}

bool Shown(const engine::SceneObject* object) {
    return object && object->ActiveInHierarchy();
}

// The middle of a UI object on the screen, in pixels from the bottom-left.
glm::vec2 ScreenCentre(const engine::SceneObject& object) {
    const auto* rect = object.GetComponent<engine::ui::RectTransform>();
    const engine::ui::Canvas* canvas = rect ? engine::ui::CanvasOf(*rect) : nullptr;
    // An object without a rectangle or a canvas gives the screen's bottom-left corner instead of a
    // failure.
    if (!canvas) return {0, 0};
    glm::vec3 corners[4];
    rect->WorldCorners(corners);
    const glm::vec3 middle = (corners[0] + corners[2]) * 0.5f;
    // Two conversions are needed: from world space into canvas units, then from canvas units into
    // screen pixels.
    const glm::vec4 units = canvas->WorldToCanvas() * glm::vec4(middle, 1.0f);
    return canvas->CanvasToScreen({units.x, units.y});
}

// Matches part of a line, anywhere in what the log holds. A line from earlier in the test still
// counts, so a check that something was not logged has to come before the step that logs it.
bool Logged(voxa::test::TestWorld& world, const std::string& text) {
    for (const engine::LogLine& line : world.Log().Lines())
        if (line.text.find(text) != std::string::npos) return true;
    return false;
}

}  // namespace

// Gives each test its own started game and the pointers into it. A test writes its settings, calls
// Start for a mode, acts on the HUD or the SDK, then steps frames and reads what shows. Start may
// be called again in the same test, which restarts the run within the same scene.
class LevelUITest : public ::testing::Test {
protected:
    void SetUp() override {
        // Comes before StartGame, so that the scene comes up with the stored player already there.
        voxa::test::GameFlowWorld::StoreReturningPlayer();
        ASSERT_TRUE(game.StartGame());
        controller = VOXA_GameController::Instance();
        global = VOXA_GlobalManager::Instance();
        data = VOXA_DataManager::Instance();
        resources = VOXA_ResourcesManager::Instance();
        // The tests use these pointers unchecked. A fatal failure in SetUp keeps the test body
        // from running, so none of them is reached while null.
        ASSERT_TRUE(controller && global && data && resources);
        hud = controller->LevelHud();
        ASSERT_NE(hud, nullptr) << "the controller takes the HUD of the user interface";
    }

    // The mode is set before the restart so that the restart finds it. Settings the new run
    // depends on, such as the highest level, have to be written before this call too.
    void Start(GameMode mode) {
        controller->CurrentGameMode = mode;
        controller->OnRestartGame();
        World().Step(2);
    }

    voxa::test::TestWorld& World() { return game.World(); }
    double TimeScale() { return World().Time().timeScale; }
    // Delivers the SDK's waiting answers, then steps two frames so the game can act on them before
    // a test looks.
    void Answer() {
        game.Sdk().FlushAnswers();
        World().Step(2);
    }
    // Flushes first so the returned view includes the latest calls, but steps no frame, unlike
    // Answer.
    AndroidInvoke::DesktopSdkView Sdk() {
        game.Sdk().FlushAnswers();
        return game.Sdk().View();
    }
    engine::SceneObject& Box() { return hud->diamondBoxBtn->Owner(); }
    float BoxX() { return Box().GetTransform().LocalPosition().x; }

    voxa::test::GameFlowWorld game;
    VOXA_GameController* controller = nullptr;
    VOXA_GlobalManager* global = nullptr;
    VOXA_DataManager* data = nullptr;
    VOXA_ResourcesManager* resources = nullptr;
    LevelUI* hud = nullptr;
};

TEST_F(LevelUITest, EachModeShowsItsTitleLookAndCounters) {
    struct Case {
        const char* name;
        GameMode mode;
        bool score, time, girl, slider, storyLook;
    };
    const Case cases[] = {
        {"level", GameMode::Level, true, false, false, true, false},
        {"infinite", GameMode::Infinite, true, false, false, false, false},
        {"story", GameMode::Story, false, true, true, true, true},
    };
    // The stored level supplies the number in the level title: 4 makes the title "第4关".
    Settings::SetInt(Keys::HighestLevel, 4);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Start(c.mode);
        ASSERT_TRUE(Shown(hud));
        EXPECT_EQ(Shown(hud->sumScore.Get()), c.score);
        EXPECT_EQ(Shown(hud->remainTime.Get()), c.time);
        EXPECT_EQ(Shown(hud->girlIndicator.Get()), c.girl);
        EXPECT_EQ(Shown(hud->indicator.Get()), c.slider);
        if (c.slider) {
            EXPECT_EQ(hud->indicator->minValue, 0.0f);
            // The slider runs over floor indexes from 0, so its top is one less than the number of
            // floors: 30 floors would end at 29.
            EXPECT_EQ(hud->indicator->maxValue, static_cast<float>(data->CurrentFloorAmount - 1));
            EXPECT_EQ(hud->indicator->Value(), 0.0f);
        }
        const char* title = c.mode == GameMode::Level      ? "第4关"
                            : c.mode == GameMode::Infinite ? "VOXA"
                                                           : "一往情深";
        EXPECT_EQ(hud->levelTxt->GetText(), title);
        EXPECT_EQ(hud->levelTitleBg->sprite,
                  c.storyLook ? hud->levelTitle_Story : hud->levelTitle_Universal);
        EXPECT_EQ(hud->sliderHandleImage->sprite,
                  c.storyLook ? hud->sliderHandle_Story : hud->sliderHandle_Universal);
        // The slider stretches its knob across the bar; the knob's own size keeps it round.
        const glm::vec2 knob = hud->sliderHandleImage->Rect()->Size();
        EXPECT_EQ(knob.x, knob.y);
        // The plate takes its picture's size.
        EXPECT_EQ(hud->levelTitleBg->Rect()->SizeDelta(), glm::vec2(600, 150));
        // The level's background picture and its effect under the HUD's second child.
        ASSERT_TRUE(hud->bgImg && hud->bgImg->texture);
        ASSERT_TRUE(hud->bgParObj);
        EXPECT_EQ(hud->bgParObj->GetTransform().Parent(), hud->GetTransform().GetChild(1));
        // The effect's depth depends on which background was picked; any name but the first two
        // expects -900.
        const float z = data->CurrentBgFiles == "gamepage_background1"   ? -75.0f
                        : data->CurrentBgFiles == "gamepage_background2" ? -950.0f
                                                                         : -900.0f;
        EXPECT_EQ(hud->bgParObj->GetTransform().LocalPosition().z, z) << data->CurrentBgFiles;
    }
    // One background effect at a time, however many games were started.
    World().Step();
    // The loop started three games, so a single child here means each start removed the effect of
    // the one before.
    EXPECT_EQ(hud->GetTransform().GetChild(1)->ChildCount(), 1);
}

TEST_F(LevelUITest, TheScoreAndProgressFollowThePlayAndDiamondsFollowThePickUps) {
    Start(GameMode::Level);
    global->playerScore = 57;
    data->CurrentBlockCount = 3;
    // The score and the progress are written straight into the game's data and reach the HUD with
    // a frame. The diamond text below changes within AddDiamond itself, so 7 plus 1 reads "8" with
    // no step between.
    World().Step();
    EXPECT_EQ(hud->sumScore->GetText(), "57");
    EXPECT_EQ(hud->indicator->Value(), 3.0f);
    Settings::SetInt(Keys::DiamondNum, 7);
    global->AddDiamond(1);
    EXPECT_EQ(hud->diamondNum->GetText(), "8");
    Start(GameMode::Infinite);
    global->SetPlayerIniScore(1200);
    World().Step();
    EXPECT_EQ(hud->sumScore->GetText(), "1200");
}

TEST_F(LevelUITest, TheDiamondBoxFliesPaysARandomPrizeAndComesBackAMinuteLater) {
    Start(GameMode::Level);
    ASSERT_TRUE(Shown(&Box())) << "a ready video shows the box";
    EXPECT_EQ(Settings::GetInt(Keys::IsOpendLuckyBox), 0);
    const float before = BoxX();
    World().RunFor(10.0);
    EXPECT_GT(BoxX(), before) << "it flies to the right";
    // At 21 seconds the unopened box starts again from the left.
    World().RunFor(11.5);
    // About 21.5 seconds have passed, so the box restarted roughly half a second ago and is still
    // close to its left starting point.
    EXPECT_LT(BoxX(), -700.0f);
    EXPECT_TRUE(Logged(World(), "重置宝箱"));

    // Set right before the click, so the prize can be worked out from a known 35.
    Settings::SetInt(Keys::DiamondNum, 35);
    hud->diamondBoxBtn->Click();
    // Runs slightly past the video's length, so it counts as watched to the end before its answer
    // is delivered.
    World().RunFor(AndroidInvoke::DesktopSdkOptions{}.videoSec + 0.2);
    Answer();
    World().RunFor(0.3);
    const int now = Settings::GetInt(Keys::DiamondNum);
    // From 35 diamonds, the four accepted totals stand for prizes of 10, 20, 50 and 100. The prize
    // panel has to name the same difference: a total of 55 reads "20钻石".
    EXPECT_TRUE(std::set<int>({45, 55, 85, 135}).contains(now)) << now;
    EXPECT_EQ(hud->diamondNum->GetText(), std::to_string(now));
    EXPECT_EQ(Settings::GetInt(Keys::IsOpendLuckyBox), 1);
    EXPECT_FALSE(Shown(&Box()));
    ASSERT_TRUE(Shown(hud->GetPrizeUI.Get()));
    EXPECT_EQ(hud->m_txtDiaNumByGetPrizeUI->GetText(), std::to_string(now - 35) + "钻石");
    hud->m_btnCloseByGetPrizeUI->Click();
    EXPECT_FALSE(Shown(hud->GetPrizeUI.Get()));

    // The repeating check leaves an opened box alone; a minute after the prize it is back.
    World().RunFor(30.0);
    EXPECT_FALSE(Shown(&Box()));
    EXPECT_TRUE(Logged(World(), "一分钟后执行"));
    // With the 30 seconds above, this makes 61 since the prize panel was checked, just over the
    // minute. The opened flag has to fall back to 0 together with the box's return.
    World().RunFor(31.0);
    EXPECT_TRUE(Shown(&Box()));
    EXPECT_EQ(Settings::GetInt(Keys::IsOpendLuckyBox), 0);
}

TEST_F(LevelUITest, AnUnwatchedBoxVideoPaysNothingAndNoVideoMeansNoBox) {
    Start(GameMode::Level);
    Settings::SetInt(Keys::DiamondNum, 35);
    hud->diamondBoxBtn->Click();
    // One frame lets the click take effect before the video is closed early; the 35 diamonds must
    // then stay as they are.
    World().Step();
    game.Sdk().CloseVideo();
    Answer();
    World().RunFor(0.3);
    EXPECT_EQ(Settings::GetInt(Keys::DiamondNum), 35);
    const auto toasts = Sdk().toasts;
    EXPECT_NE(std::find(toasts.begin(), toasts.end(), "暂无视频广告，请稍后再试"), toasts.end());

    game.Sdk().SetVideoReady(false);
    controller->OnNormal();
    Start(GameMode::Level);
    EXPECT_FALSE(Shown(&Box()));
    // Goes beyond the 21 seconds at which an unopened box starts again, so a running box timer
    // would have had its chance to bring the box up.
    World().RunFor(22.0);
    EXPECT_FALSE(Shown(&Box())) << "no box timer without a video";
}

TEST_F(LevelUITest, ASkinBannerPausesPlayForTwoRealSecondsOnce) {
    Start(GameMode::Level);
    hud->DisplaySkinUnlock("Minions");
    // Checked without stepping a frame: the pause takes hold inside DisplaySkinUnlock.
    EXPECT_EQ(TimeScale(), 0.0);
    EXPECT_EQ(controller->CurGameState(), GameState::Pause);
    ASSERT_TRUE(Shown(hud->skinUnlockBg.Get()));
    EXPECT_EQ(hud->skinUnlock->sprite, hud->skinUnlockTextures.at("Minions"));
    EXPECT_NE(hud->skinUnlock->sprite, nullptr);
    World().RunFor(1.9);  // real seconds: the game stands still meanwhile
    EXPECT_TRUE(Shown(hud->skinUnlockBg.Get()));
    // The two waits add up to 2.1 seconds, which puts the banner's end between 1.9 and 2.1.
    World().RunFor(0.2);
    EXPECT_FALSE(Shown(hud->skinUnlockBg.Get()));
    EXPECT_EQ(TimeScale(), 1.0);
    EXPECT_EQ(controller->CurGameState(), GameState::Playing);
    EXPECT_EQ(Settings::GetInt(Keys::SkinUnlockHasShown("Minions")), 1);

    // The shown flag was stored by the first banner, so this call only logs, and play goes on
    // without a pause.
    hud->DisplaySkinUnlock("Minions");
    EXPECT_TRUE(Logged(World(), "Skin Minions has been displayed before. Won't display it again!"));
    EXPECT_FALSE(Shown(hud->skinUnlockBg.Get()));
    EXPECT_EQ(TimeScale(), 1.0);

    // A run that ends while a banner shows stays ended when the banner goes.
    hud->DisplaySkinUnlock("Pikachu");
    controller->OnGameEnd();
    World().RunFor(2.1);
    EXPECT_FALSE(Shown(hud->skinUnlockBg.Get()));
    EXPECT_EQ(controller->CurGameState(), GameState::End);

    // A game paused by the player while a banner shows stays paused under the pause screen.
    Start(GameMode::Level);
    hud->DisplaySkinUnlock("Ninja");
    hud->pauseBtn->Click();
    World().RunFor(2.1);
    EXPECT_FALSE(Shown(hud->skinUnlockBg.Get()));
    EXPECT_TRUE(Shown(resources->pauseUIGO.Get()));
    EXPECT_EQ(controller->CurGameState(), GameState::Pause);
    EXPECT_EQ(TimeScale(), 0.0);
}

// The banner shows minutes into a run: its pictures are asked to be uploaded when the screen
// loads them, not when one first shows.
TEST_F(LevelUITest, TheSkinBannersPicturesAreAskedForWhenTheScreenLoadsThem) {
    Start(GameMode::Infinite);
    ASSERT_TRUE(hud->isTextureLoaded);
    // A copy of the names still waiting for upload, taken straight after the start and before any
    // banner is shown.
    const std::vector<std::string> asked =
        engine::ui::UiSystem::Current()->UploadsAhead().WaitingNames();
    const auto wasAsked = [&](const std::string& name) {
        return std::find(asked.begin(), asked.end(), name) != asked.end();
    };
    EXPECT_TRUE(wasAsked("skinUnlock_banner"));
    // Skin 0 is left out, here and in the search for earned skins below; the rest each need a
    // banner picture.
    for (int i = 1; i < VOXA_SkinData::kSkinCount; ++i) {
        const std::string& skin = VOXA_SkinData::skinName[i];
        ASSERT_NE(hud->skinUnlockTextures.at(skin), nullptr) << skin;
        EXPECT_TRUE(wasAsked(hud->skinUnlockTextures.at(skin)->GetTexture()->Name())) << skin;
    }
}

TEST_F(LevelUITest, ALevelStartShowsTheBannersOfSkinsJustEarnedByLevel) {
    // The skins whose level condition level 11 meets.
    std::vector<std::string> earned;
    // The expected skins come from the game's own condition table, so the test follows changes to
    // it. Conditions that do not parse or are of another kind are skipped; a level condition of 11
    // counts, one of 12 does not.
    for (int i = 1; i < VOXA_SkinData::kSkinCount; ++i) {
        const auto condition = SkinCondition::Parse(VOXA_SkinData::conditions[i]);
        if (condition && condition->kind == SkinCondition::Kind::Level && condition->value <= 11)
            earned.push_back(VOXA_SkinData::skinName[i]);
    }
    // With an empty list the loop over the earned skins would check nothing and still pass.
    ASSERT_FALSE(earned.empty());
    Settings::SetInt(Keys::HighestLevel, 11);
    Start(GameMode::Level);
    EXPECT_TRUE(Shown(hud->skinUnlockBg.Get()));
    EXPECT_EQ(controller->CurGameState(), GameState::Pause);
    // Every earned skin has to be marked as shown by this one start, not only the skin whose
    // picture is on the banner.
    for (const std::string& skin : earned) {
        EXPECT_EQ(Settings::GetInt(Keys::SkinUnlockShow(skin)), 1) << skin;
        EXPECT_EQ(Settings::GetInt(Keys::SkinUnlockHasShown(skin)), 1) << skin;
    }
    // A single banner's time is enough to get back into play, even if several skins were earned at
    // once.
    World().RunFor(2.1);
    EXPECT_EQ(controller->CurGameState(), GameState::Playing);
    // Shown once: the next level start shows none.
    Start(GameMode::Level);
    EXPECT_FALSE(Shown(hud->skinUnlockBg.Get()));
}

TEST_F(LevelUITest, TheStoryClockReadsMinutesAndSecondsAndWarnsOncePerPhase) {
    Start(GameMode::Story);
    // Seconds are cut, not rounded, and padded to two digits: 75.5 is one minute and 15 seconds,
    // and 59.9 stays "0 : 59" instead of becoming "1 : 00".
    const struct {
        float seconds;
        const char* text;
    } readings[] = {{75.5f, "1 : 15"}, {62.0f, "1 : 02"}, {120.0f, "2 : 00"},
                    {59.9f, "0 : 59"}, {60.0f, "1 : 00"}, {9.0f, "0 : 09"}};
    for (const auto& r : readings) {
        hud->UpdateRemainTime(r.seconds);
        EXPECT_EQ(hud->remainTime->GetText(), r.text) << r.seconds;
    }
    VOXA_SoundManager* sound = VOXA_SoundManager::Instance();
    ASSERT_NE(sound, nullptr);
    engine::AudioSource* effects = sound->Source(VOXA_SoundManager::AudioSourceType::SFX_Effects_2);
    const auto* countDown = sound->Group("CountDown3s");
    ASSERT_TRUE(effects && countDown && !countDown->empty());

    // The warning begins at exactly 4 seconds: 4.01 keeps the normal colour, 4.0 turns the text
    // red and starts the sound.
    hud->UpdateRemainTime(4.01f);
    EXPECT_EQ(hud->remainTime->color, hud->timerTextColor);
    effects->Stop();
    hud->UpdateRemainTime(4.0f);
    EXPECT_EQ(hud->remainTime->color, glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(effects->Clip(), countDown->front());
    EXPECT_TRUE(effects->IsPlaying());
    // Silenced by hand so that a sound heard after the next update can only be a new start, not
    // the old one running on.
    effects->Stop();
    hud->UpdateRemainTime(3.5f);
    EXPECT_FALSE(effects->IsPlaying()) << "once in a warning phase";
    hud->UpdateRemainTime(4.5f);  // back above: the sound is armed again
    EXPECT_EQ(hud->remainTime->color, hud->timerTextColor);
    hud->UpdateRemainTime(3.9f);
    EXPECT_TRUE(effects->IsPlaying());
}

TEST_F(LevelUITest, TheMissionTextShowsForFiveSecondsOnceEver) {
    Start(GameMode::Story);
    // Reset after the start, so the text is due again whatever the start itself stored.
    Settings::SetInt(Keys::StoryMissionDisplayed, 0);
    hud->SetMissionTextStatus();
    EXPECT_TRUE(Shown(hud->missionText.Get()));
    EXPECT_EQ(Settings::GetInt(Keys::StoryMissionDisplayed), 1);
    World().RunFor(4.8);
    EXPECT_TRUE(Shown(hud->missionText.Get()));
    // 4.8 and 0.4 seconds make 5.2, which puts the end of the text around the fifth second.
    World().RunFor(0.4);
    EXPECT_FALSE(Shown(hud->missionText.Get()));
    hud->SetMissionTextStatus();
    World().Step();
    EXPECT_FALSE(Shown(hud->missionText.Get())) << "shown once ever";
}

// Adds the revive offer to the HUD tests. Offer needs a game in play, so Start comes first; the
// panel helpers then read the offer that is open.
class RevivePanelTest : public LevelUITest {
protected:
    // A deadly contact: the ball's revive check opens the offer at its first price.
    void Offer(int diamonds, bool videoReady) {
        // Diamonds and video are settled before the check, because the panel chooses its buttons
        // from them when the offer opens.
        Settings::SetInt(Keys::DiamondNum, diamonds);
        game.Sdk().SetVideoReady(videoReady);
        ASSERT_TRUE(global->playerScript);
        global->playerScript->CheckRevive();
        // A failed assertion leaves only this helper, so callers wrap it in
        // ASSERT_NO_FATAL_FAILURE to stop the test as well.
        ASSERT_EQ(controller->CurGameState(), GameState::Pause);
        World().Step();
    }
    int Prize() { return global->playerScript->currentRevivePrize; }
    engine::SceneObject& Panel() { return *hud->revivePanel; }
    VOXA_RevivePanel& Counter() { return *Panel().GetComponent<VOXA_RevivePanel>(); }
    std::string Count() { return Counter().txtJiShi->GetText(); }
};

TEST_F(RevivePanelTest, TheOfferAsksThePriceAndShowsTheWaysThePlayerCanTake) {
    struct Case {
        int diamonds;
        bool video, confirm, watch;
    };
    const Case cases[] = {
        {80, true, true, true}, {80, false, true, false}, {20, true, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.diamonds);
        SCOPED_TRACE(c.video);
        Start(GameMode::Level);
        ASSERT_NO_FATAL_FAILURE(Offer(c.diamonds, c.video));
        ASSERT_TRUE(Shown(&Panel()));
        EXPECT_EQ(hud->prizeOfferText->GetText(),
                  "是否花费" + std::to_string(Prize()) + "个      复活？");
        EXPECT_EQ(Shown(Counter().ConfirmButton.Get()), c.confirm);
        EXPECT_EQ(Shown(Counter().videoResButton.Get()), c.watch);
        EXPECT_FALSE(Shown(&Box())) << "the offer hides the diamond box";
        // Closes the offer so that the next case has to open the panel itself.
        Panel().SetActive(false);
    }
    // Fewer than 50 and no video (a cheaper price) leave the buttons as the last offer did.
    Settings::SetInt(Keys::DiamondNum, 40);
    game.Sdk().SetVideoReady(false);
    // The last case, 20 diamonds with a video, left the diamond button hidden and the video button
    // showing. Neither changes here, even though 40 diamonds would cover a price of 30.
    hud->EnableRevivePanel("30");
    EXPECT_EQ(hud->prizeOfferText->GetText(), "是否花费30个      复活？");
    EXPECT_FALSE(Shown(Counter().ConfirmButton.Get()));
    EXPECT_TRUE(Shown(Counter().videoResButton.Get()));
}

TEST_F(RevivePanelTest, AnOfferLeftAloneCountsTenRealSecondsDownAndTheRunEnds) {
    Start(GameMode::Level);
    ASSERT_NO_FATAL_FAILURE(Offer(80, true));
    EXPECT_EQ(Count(), "10");
    EXPECT_TRUE(Sdk().express.has_value()) << "the panel opens its advertisement";
    World().RunFor(1.0);
    EXPECT_EQ(Count(), "9");
    World().RunFor(8.0);
    EXPECT_EQ(Count(), "1");
    EXPECT_TRUE(Shown(&Panel()));
    // Brings the total to 10.05 seconds, just past the end of the count.
    World().RunFor(1.05);
    EXPECT_FALSE(Shown(&Panel()));
    World().Step();
    EXPECT_TRUE(Logged(World(), "Cancel Revive."));
    EXPECT_EQ(VOXA_RevivePanel::time, 10.0f) << "ready for the next offer";
    EXPECT_EQ(controller->CurGameState(), GameState::End);
    EXPECT_TRUE(Shown(resources->failUIGO.Get()));
    EXPECT_EQ(Settings::GetInt(Keys::DiamondNum), 80);
    // The next offer starts again at ten.
    Start(GameMode::Level);
    ASSERT_NO_FATAL_FAILURE(Offer(80, true));
    EXPECT_EQ(Count(), "10");
}

TEST_F(RevivePanelTest, TheDiamondButtonClosesTheOfferAndAsksTheBallToRevive) {
    Start(GameMode::Level);
    ASSERT_NO_FATAL_FAILURE(Offer(80, false));
    // Leaves about six of the ten seconds, so it is the press and not the lapse that closes the
    // offer.
    World().RunFor(4.0);
    ASSERT_NO_FATAL_FAILURE(voxa::test::ClickOnTop(World(), *engine::ui::UiSystem::Current(),
                                                   ScreenCentre(Counter().ConfirmButton->Owner()),
                                                   "ConfirmButton"));
    EXPECT_FALSE(Shown(&Panel()));
    EXPECT_TRUE(Logged(World(), "Revive!"));
    EXPECT_FALSE(Logged(World(), "Cancel Revive."));
    // Prize() is read after the payment, so the price must still be the one just paid: at 50, 80
    // diamonds become 30.
    EXPECT_EQ(Settings::GetInt(Keys::DiamondNum), 80 - Prize());
    EXPECT_EQ(hud->diamondNum->GetText(), std::to_string(80 - Prize()));
    EXPECT_EQ(controller->CurGameState(), GameState::Playing);
    EXPECT_EQ(TimeScale(), 1.0);
}

TEST_F(RevivePanelTest, AWatchedVideoRevivesAndAFailedOneEndsTheRun) {
    Start(GameMode::Level);
    ASSERT_NO_FATAL_FAILURE(Offer(20, true));
    World().RunFor(3.0);
    // Keeps the reading after three seconds, to compare with once the video has played.
    const std::string left = Count();
    hud->VideoResButtonClick();
    EXPECT_EQ(TimeScale(), 1.0) << "the game runs while the video plays";
    World().RunFor(AndroidInvoke::DesktopSdkOptions{}.videoSec + 0.2);
    EXPECT_EQ(Count(), left) << "the offer cannot lapse while the video plays";
    Answer();
    World().RunFor(0.3);
    EXPECT_FALSE(Shown(&Panel()));
    EXPECT_EQ(Sdk().fullScreenAd, AndroidInvoke::DesktopFullScreenAd::Splash);
    // Has to be checked before the second offer, whose failed video logs this very line.
    EXPECT_FALSE(Logged(World(), "Cancel Revive."));
    EXPECT_EQ(controller->CurGameState(), GameState::Playing);
    EXPECT_EQ(Settings::GetInt(Keys::DiamondNum), 20) << "a video revive costs nothing";

    // A second offer in the same run, this time with the video closed before its end.
    ASSERT_NO_FATAL_FAILURE(Offer(20, true));
    hud->VideoResButtonClick();
    World().Step();
    game.Sdk().CloseVideo();
    Answer();
    World().RunFor(0.3);
    EXPECT_FALSE(Shown(&Panel()));
    EXPECT_TRUE(Logged(World(), "Cancel Revive."));
    EXPECT_EQ(controller->CurGameState(), GameState::End);
    const auto toasts = Sdk().toasts;
    EXPECT_NE(std::find(toasts.begin(), toasts.end(), "暂无视频广告，请稍后再试"), toasts.end());
}

TEST_F(LevelUITest, ThePauseButtonAndTheBackKeyPauseAGameInPlay) {
    Start(GameMode::Level);
    hud->pauseBtn->Click();
    EXPECT_TRUE(Shown(resources->pauseUIGO.Get()));
    EXPECT_EQ(TimeScale(), 0.0);
    EXPECT_EQ(controller->CurGameState(), GameState::Pause);

    // Hiding the screen by hand and resuming puts the game back in play, so the back key has
    // something to pause.
    resources->pauseUIGO->SetActive(false);
    controller->OnPlayGame();
    // The pause's interstitial has had its time: over it the key would be the advertisement's.
    game.Sdk().Tick(4.0);
    engine::Input::InjectBack();
    World().Step(2);
    EXPECT_TRUE(Shown(resources->pauseUIGO.Get()));
    EXPECT_EQ(controller->CurGameState(), GameState::Pause);

    // Over a finished game there is nothing to pause.
    resources->pauseUIGO->SetActive(false);
    controller->OnGameEnd();
    // Time runs again here, so a stopped clock cannot be what keeps the pause screen away; only
    // the ended state is left to do it.
    World().Time().timeScale = 1.0;
    engine::Input::InjectBack();
    World().Step(2);
    EXPECT_FALSE(Shown(resources->pauseUIGO.Get()));
    EXPECT_EQ(controller->CurGameState(), GameState::End);
}
