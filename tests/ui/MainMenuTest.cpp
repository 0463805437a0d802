// The main menu and the video start page in the real game scene, played headless through clicks
// at the buttons' places on the screen, with the desktop SDK behind the bridge.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "data/LocalDataMgr.h"
#include "data/SettingsKeys.h"
#include "data/VOXA_DataManager.h"
#include "data/VOXA_SkinData.h"
#include "devtools/UiObjectLookup.h"
#include "engine/core/Clock.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/ParticleSystem.h"
#include "engine/settings/Settings.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/VOXA_GameController.h"
#include "game/VOXA_GlobalManager.h"
#include "game/VOXA_ResourcesManager.h"
#include "platform/DesktopSdkHost.h"
#include "presentation/VOXA_SoundManager.h"
#include "tests/game/GameFlowWorld.h"
#include "tests/support/UiClick.h"
#include "ui/MainUI.h"
#include "ui/SignInUI.h"
#include "ui/VideoStartUI.h"

namespace voxa::test {
namespace {

using engine::SceneObject;
using engine::Settings;
using GameMode = VOXA_GameController::GameMode;
using GameState = VOXA_GameController::GameState;
namespace Keys = SettingsKeys;
using AndroidInvoke::DesktopFullScreenAd;
using AndroidInvoke::DesktopPage;

class MainMenuTest : public ::testing::Test {
protected:
    // A returning player who has signed in today: the sign-in panel has nothing to offer and the
    // menu is what the player faces.
    void Start(bool videoReady = true) {
        GameFlowWorld::StoreReturningPlayer();
        Settings::SetString(Keys::SignDate, MainUI::TodayText());
        Game().Sdk().SetVideoReady(videoReady);
        ASSERT_TRUE(Game().StartGame());
        Game().World().Step(2);  // the menu's first frame
        resources = VOXA_ResourcesManager::Instance();
        controller = VOXA_GameController::Instance();
        global = VOXA_GlobalManager::Instance();
        ASSERT_TRUE(resources && controller && global && resources->mainUIGO);
        menu = resources->mainUIGO->GetComponent<MainUI>();
        ASSERT_NE(menu, nullptr);
        // The sign-in panel decides for itself whether it stays; over the menu it would take
        // the clicks meant for the menu.
        if (SceneObject* signIn = Screen("SignInUI")) signIn->SetActive(false);
    }

    SceneObject* Screen(const std::string& name) {
        engine::Transform* child = resources->UIGO->GetTransform().FindChild(name);
        return child ? &child->Owner() : nullptr;
    }
    bool Showing(const std::string& name) {
        SceneObject* screen = Screen(name);
        return screen && screen->ActiveSelf();
    }

    // Clicks at the centre of the object at `path` below the UI root, which must lie on top.
    void Click(const std::string& path) {
        SceneObject* roots[] = {resources->UIGO.Get()};
        std::string error;
        engine::ui::RectTransform* rect = FindUiObject(roots, path, error);
        ASSERT_NE(rect, nullptr) << error;
        glm::vec2 at;
        ASSERT_TRUE(ScreenCentreOf(*rect, at)) << path;
        auto* ui = Game().World().Engine().GetSystem<engine::ui::UiSystem>();
        ASSERT_NE(ui, nullptr);
        const std::string leaf = path.substr(path.find_last_of('/') + 1);
        ASSERT_NO_FATAL_FAILURE(ClickOnTop(Game().World(), *ui, at, leaf));
    }

    // Steps frames until `done` holds; the SDK answers from a thread of its own.
    bool StepUntil(const std::function<bool()>& done, double seconds = 8.0) {
        const auto end = std::chrono::steady_clock::now() +
                         std::chrono::milliseconds(static_cast<int>(seconds * 1000));
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) return false;
            Game().World().Step();
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        return true;
    }

    std::vector<std::string> Toasts() { return Game().Sdk().View().toasts; }
    std::string DiamondText() { return menu->diamondNum ? menu->diamondNum->text : "(none)"; }

    GameFlowWorld& Game() { return *game_; }
    // A world of its own for the next case; the old one goes first, with its store and SDK.
    void NewWorld() {
        game_.reset();
        game_ = std::make_unique<GameFlowWorld>();
    }

    std::unique_ptr<GameFlowWorld> game_ = std::make_unique<GameFlowWorld>();
    VOXA_ResourcesManager* resources = nullptr;
    VOXA_GameController* controller = nullptr;
    VOXA_GlobalManager* global = nullptr;
    MainUI* menu = nullptr;
};

TEST_F(MainMenuTest, AfterStartUpTheMenuShowsWithItsDiamondsRainAndMusic) {
    Settings::SetInt(Keys::DiamondNum, 37);
    Start();
    EXPECT_TRUE(Showing("MainUI"));
    EXPECT_EQ(global->mainUiScript.Get(), menu);
    EXPECT_EQ(controller->CurGameState(), GameState::Normal);
    EXPECT_EQ(DiamondText(), "37");
    ASSERT_TRUE(menu->bgEffect);
    ASSERT_TRUE(menu->bgEffectParent);
    EXPECT_EQ(menu->bgEffect->Name(), MainUI::kRainEffect);
    EXPECT_EQ(menu->bgEffect->GetTransform().Parent(), &menu->bgEffectParent->GetTransform());
    EXPECT_TRUE(menu->uiParticleParent);
    SceneObject* music = SceneObject::Find(
        VOXA_SoundManager::SourceName(VOXA_SoundManager::AudioSourceType::BgMusic));
    ASSERT_NE(music, nullptr);
    EXPECT_EQ(Game().UnexpectedErrors(), 0);
    // The turntable button breathes, and the rain falls in front of the effect camera.
    Game().World().RunFor(0.8);
    EXPECT_GT(menu->roundBtn->GetTransform().LocalScale().x, 1.02f);
    const glm::vec3 camera = menu->bgEffectParent->GetTransform().Position();
    int drops = 0;
    for (engine::Transform* layer : menu->bgEffect->GetTransform().Children()) {
        auto* rain = layer->Owner().GetComponent<engine::ParticleSystem>();
        ASSERT_NE(rain, nullptr);
        const glm::mat4 toWorld = rain->ParticleToWorld();
        for (const engine::Particle& p : rain->Particles()) {
            const glm::vec3 at = glm::vec3(toWorld * glm::vec4(p.position, 1.0f)) - camera;
            EXPECT_GT(at.z, 5.0f);
            EXPECT_LT(std::abs(at.x), 12.0f);
            EXPECT_LT(at.y, 12.5f) << "drops fall, they do not rise";
            ++drops;
        }
    }
    EXPECT_GT(drops, 20);
}

// Each mode button sets its mode; without a ready video the run starts at once and the menu
// goes, with one the video start page opens over the menu, which stays.
TEST_F(MainMenuTest, EachModeButtonStartsItsMode) {
    struct Case {
        const char* button;
        GameMode mode;
        GameState running;
    };
    for (const bool videoReady : {false, true}) {
        for (const Case c : {Case{"classicalBtn", GameMode::Level, GameState::Playing},
                             Case{"infinBtn", GameMode::Infinite, GameState::Playing},
                             Case{"storyBtn", GameMode::Story, GameState::CutScene}}) {
            SCOPED_TRACE(std::string(c.button) + (videoReady ? " with a video" : " without"));
            NewWorld();
            ASSERT_NO_FATAL_FAILURE(Start(videoReady));
            // Another mode first, so that the button has something to change.
            controller->CurrentGameMode =
                c.mode == GameMode::Story ? GameMode::Level : GameMode::Story;
            ASSERT_NO_FATAL_FAILURE(Click(std::string("Modes/") + c.button));
            EXPECT_EQ(controller->CurrentGameMode, c.mode);
            if (videoReady) {
                EXPECT_EQ(controller->CurGameState(), GameState::Normal);
                EXPECT_TRUE(Showing("VideoStartUI"));
                EXPECT_TRUE(Showing("MainUI"));
            } else {
                EXPECT_EQ(controller->CurGameState(), c.running);
                EXPECT_FALSE(Showing("MainUI"));
                EXPECT_TRUE(Showing("LevelUI"));
                EXPECT_FALSE(menu->bgEffect) << "the rain goes back to its pool";
            }
            EXPECT_EQ(menu->isFirstIn, c.mode != GameMode::Level);
            if (c.mode != GameMode::Story) {
                EXPECT_EQ(global->IsClassical, c.mode == GameMode::Level);
            }
        }
    }
}

// A level that cannot be built (a stored level beyond the table) sends the game back to the
// menu, which must then still be there to press.
TEST_F(MainMenuTest, AModeWhoseLevelCannotBeBuiltLeavesTheMenuShowing) {
    Settings::SetInt(Keys::HighestLevel, 100000);
    Start(false);
    ASSERT_NO_FATAL_FAILURE(Click("Modes/classicalBtn"));
    EXPECT_EQ(controller->CurGameState(), GameState::Normal);
    EXPECT_TRUE(Showing("MainUI"));
    EXPECT_FALSE(Showing("LevelUI"));
}

TEST_F(MainMenuTest, StartDirectlyStartsWithoutASprintEvenIfOneWasPending) {
    Start();
    global->isSprintOnStart = true;  // an earlier video whose run never began
    ASSERT_NO_FATAL_FAILURE(Click("Modes/infinBtn"));
    ASSERT_TRUE(Showing("VideoStartUI"));
    EXPECT_TRUE(Game().Sdk().View().express.has_value()) << "the express ad fills the page";
    ASSERT_NO_FATAL_FAILURE(Click("VideoStartUI/Panel/startDirectlyBtn"));
    EXPECT_EQ(controller->CurGameState(), GameState::Playing);
    EXPECT_EQ(controller->CurrentGameMode, GameMode::Infinite);
    EXPECT_FALSE(global->isSprintOnStart);
    EXPECT_FALSE(Showing("VideoStartUI"));
    EXPECT_FALSE(Showing("MainUI"));
    EXPECT_FALSE(Game().Sdk().View().express.has_value());
    Game().World().Step(5);
    EXPECT_FALSE(global->IsPlayerInvincible);
}

TEST_F(MainMenuTest, AWatchedVideoStartsTheRunWithASprintAndASplash) {
    Start();
    ASSERT_NO_FATAL_FAILURE(Click("Modes/classicalBtn"));
    ASSERT_NO_FATAL_FAILURE(Click("VideoStartUI/Panel/sureBtn"));
    EXPECT_TRUE(Game().Sdk().View().videoShowing);
    EXPECT_EQ(controller->CurGameState(), GameState::Normal) << "not before the video's end";
    ASSERT_TRUE(StepUntil([&] { return controller->CurGameState() == GameState::Playing; }));
    EXPECT_EQ(Game().Sdk().View().fullScreenAd, DesktopFullScreenAd::Splash);
    EXPECT_FALSE(Showing("VideoStartUI"));
    EXPECT_FALSE(Showing("MainUI"));
    // The new ball takes the sprint on its first frame.
    Game().World().Step(3);
    EXPECT_FALSE(global->isSprintOnStart);
    EXPECT_TRUE(global->IsPlayerInvincible);
}

TEST_F(MainMenuTest, AVideoClosedEarlyLeavesThePageOpenWithAToast) {
    Start();
    ASSERT_NO_FATAL_FAILURE(Click("Modes/storyBtn"));
    ASSERT_NO_FATAL_FAILURE(Click("VideoStartUI/Panel/sureBtn"));
    Game().World().Step(10);
    Game().Sdk().CloseVideo();
    ASSERT_TRUE(StepUntil([&] { return !Toasts().empty(); }));
    Game().World().RunFor(0.5);
    EXPECT_EQ(Toasts(), std::vector<std::string>{VideoStartUI::kNoVideoToast});
    EXPECT_EQ(controller->CurGameState(), GameState::Normal);
    EXPECT_TRUE(Showing("VideoStartUI"));
    // Both ways in remain; closing leaves the chosen mode set and the menu in charge.
    ASSERT_NO_FATAL_FAILURE(Click("VideoStartUI/Panel/closeBtn"));
    EXPECT_FALSE(Showing("VideoStartUI"));
    EXPECT_TRUE(Showing("MainUI"));
    EXPECT_EQ(controller->CurrentGameMode, GameMode::Story);
    ASSERT_NO_FATAL_FAILURE(Click("Modes/infinBtn"));
    EXPECT_EQ(controller->CurrentGameMode, GameMode::Infinite);
}

// The video button offers 10 diamonds: a watched video pays them (40 become 50, shown and
// stored), a video closed early pays nothing, and a video still showing pays nothing yet.
TEST_F(MainMenuTest, TheVideoButtonPaysTenDiamondsOnlyForAWatchedVideo) {
    enum class Answer { Watched, ClosedEarly, NoAnswerYet };
    for (const Answer answer : {Answer::Watched, Answer::ClosedEarly, Answer::NoAnswerYet}) {
        SCOPED_TRACE(static_cast<int>(answer));
        NewWorld();
        Settings::SetInt(Keys::DiamondNum, 40);
        ASSERT_NO_FATAL_FAILURE(Start());
        ASSERT_TRUE(menu->btnVideo && menu->btnVideo->Owner().ActiveSelf());
        ASSERT_NO_FATAL_FAILURE(Click("SideLeft/btnVideo"));
        ASSERT_TRUE(Game().Sdk().View().videoShowing);
        switch (answer) {
            case Answer::Watched:
                ASSERT_TRUE(StepUntil([&] { return !Toasts().empty(); }));
                EXPECT_EQ(Toasts(), std::vector<std::string>{MainUI::kVideoRewardToast});
                EXPECT_EQ(Settings::GetInt(Keys::DiamondNum), 50);
                EXPECT_EQ(DiamondText(), "50");
                EXPECT_EQ(Game().Sdk().View().fullScreenAd, DesktopFullScreenAd::Splash);
                break;
            case Answer::ClosedEarly:
                Game().Sdk().CloseVideo();
                ASSERT_TRUE(StepUntil([&] { return !Toasts().empty(); }));
                Game().World().RunFor(0.3);
                EXPECT_EQ(Toasts(), std::vector<std::string>{MainUI::kNoVideoToast});
                EXPECT_EQ(Settings::GetInt(Keys::DiamondNum), 40);
                EXPECT_EQ(DiamondText(), "40");
                break;
            case Answer::NoAnswerYet:
                Game().World().RunFor(2.0);
                EXPECT_TRUE(Game().Sdk().View().videoShowing);
                EXPECT_TRUE(Toasts().empty());
                EXPECT_EQ(Settings::GetInt(Keys::DiamondNum), 40);
                EXPECT_EQ(DiamondText(), "40");
                break;
        }
    }
}

TEST_F(MainMenuTest, WithoutAReadyVideoTheVideoButtonIsHidden) {
    Start(false);
    ASSERT_TRUE(menu->btnVideo);
    EXPECT_FALSE(menu->btnVideo->Owner().ActiveSelf());
}

// A lent skin whose hour has run out loses its unlock flag and deadline; the one in use also
// gives the ball back its first skin. A loan still running is left alone.
TEST_F(MainMenuTest, ExpiredLentSkinsFallBackWhenTheMenuShows) {
    const engine::LocalDateTime now = engine::Clock::Make(2026, 12, 25, 10, 0, 0);
    engine::ManualClock clock(now);
    const std::string inUse = VOXA_SkinData::skinName[3];
    const std::string other = VOXA_SkinData::skinName[5];
    const std::string running = VOXA_SkinData::skinName[7];
    auto lend = [](const std::string& skin, engine::LocalDateTime deadline) {
        Settings::SetString(Keys::LimitSkin(skin), engine::Clock::Format(deadline));
        Settings::SetInt(Keys::SkinUnlockShow(skin), 1);
    };
    lend(inUse, now - std::chrono::minutes(1));
    lend(other, now - std::chrono::hours(2));
    lend(running, now + std::chrono::minutes(30));
    Settings::SetInt(Keys::CurrentSkinIndex, 3);
    Start();
    EXPECT_EQ(Settings::GetInt(Keys::CurrentSkinIndex), 0);
    for (const std::string& skin : {inUse, other}) {
        EXPECT_EQ(Settings::GetString(Keys::LimitSkin(skin)), "") << skin;
        EXPECT_EQ(Settings::GetInt(Keys::SkinUnlockShow(skin)), 0) << skin;
    }
    EXPECT_EQ(Settings::GetInt(Keys::SkinUnlockShow(running)), 1);
    EXPECT_NE(Settings::GetString(Keys::LimitSkin(running)), "");
    VOXA_DataManager* data = VOXA_DataManager::Instance();
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->CurrentBallMat,
              VOXA_ResourcesManager::GetMaterial("PlayerBall/" + VOXA_SkinData::skinName[0]));
}

TEST_F(MainMenuTest, AnExpiredSkinNotInUseLeavesTheChosenSkin) {
    const engine::LocalDateTime now = engine::Clock::Make(2026, 12, 25, 10, 0, 0);
    engine::ManualClock clock(now);
    const std::string lent = VOXA_SkinData::skinName[4];
    Settings::SetString(Keys::LimitSkin(lent), engine::Clock::Format(now - std::chrono::hours(1)));
    Settings::SetInt(Keys::SkinUnlockShow(lent), 1);
    Settings::SetInt(Keys::CurrentSkinIndex, 2);
    Start();
    EXPECT_EQ(Settings::GetInt(Keys::CurrentSkinIndex), 2);
    EXPECT_EQ(Settings::GetInt(Keys::SkinUnlockShow(lent)), 0);
}

// The red hint shows until today's sign-in is done: a stored date of today (no leading zeros, no
// separators) hides it, any other date shows it.
TEST_F(MainMenuTest, TheSignInHintShowsUntilTodaysSignIn) {
    engine::ManualClock clock(engine::Clock::Make(2026, 3, 7, 9));
    EXPECT_EQ(MainUI::TodayText(), "202637");
    Start();  // signed in today
    ASSERT_TRUE(menu->signInHint);
    EXPECT_FALSE(menu->signInHint->ActiveSelf());
    for (const char* stored : {"202636", "20260307", "0"}) {
        Settings::SetString(Keys::SignDate, stored);
        menu->Owner().SetActive(false);
        menu->Owner().SetActive(true);
        EXPECT_TRUE(menu->signInHint->ActiveSelf()) << stored;
    }
}

TEST_F(MainMenuTest, TheBackKeyAsksForTheExitDialogueAndQuitsWhenConfirmed) {
    Start();
    auto pressBack = [&] {
        engine::Input::InjectBack();
        Game().World().Step();
        return StepUntil([&] { return Game().Sdk().View().exitDialogShowing; });
    };
    ASSERT_TRUE(pressBack());
    EXPECT_FALSE(Game().World().Engine().QuitRequested());
    Game().Sdk().AnswerExit(false);  // stays in the game
    Game().World().RunFor(0.3);
    EXPECT_FALSE(Game().World().Engine().QuitRequested());
    EXPECT_TRUE(Showing("MainUI"));
    ASSERT_TRUE(pressBack());
    Game().Sdk().AnswerExit(true);
    EXPECT_TRUE(StepUntil([&] { return Game().World().Engine().QuitRequested(); }));
}

TEST_F(MainMenuTest, AnExitTheSdkCannotDoIsAToast) {
    Start();
    Game().Sdk().SetFailing("doExit", true);
    engine::Input::InjectBack();
    Game().World().Step();
    ASSERT_TRUE(StepUntil([&] { return !Toasts().empty(); }));
    EXPECT_EQ(Toasts(), std::vector<std::string>{"退出失败"});
    EXPECT_FALSE(Game().World().Engine().QuitRequested());
}

// Every side button opens its screen (a sibling of the menu) or its page of the SDK, and the
// menu stays beneath.
TEST_F(MainMenuTest, SideButtonsOpenTheirScreens) {
    Start();
    struct Case {
        const char* button;
        const char* screen;
    };
    for (const Case c :
         {Case{"TopBar/settingBtn", "SettingUI"}, Case{"SideRight/tipsBtn", "HelpUI"},
          Case{"SideRight/skinBtn", "SkinUI"}, Case{"SideRight/rankBtn", "RankUI"},
          Case{"SideLeft/signInBtn", "SignInUI"}, Case{"SideLeft/m_btnFeedBack", "FeedbackUI"}}) {
        SCOPED_TRACE(c.button);
        ASSERT_FALSE(Showing(c.screen));
        ASSERT_NO_FATAL_FAILURE(Click(c.button));
        EXPECT_TRUE(Showing(c.screen));
        EXPECT_TRUE(Showing("MainUI"));
        Screen(c.screen)->SetActive(false);
    }
    // The sign-in opened by hand does not lead on to the turntable (where the sign-in screen
    // carries its component).
    if (menu->signInUI) {
        menu->signInUI->isOpenRoundUI = true;
        ASSERT_NO_FATAL_FAILURE(Click("SideLeft/signInBtn"));
        EXPECT_FALSE(menu->signInUI->isOpenRoundUI);
        menu->signInUI->Owner().SetActive(false);
    }

    engine::Transform* round = menu->GetTransform().FindChild("RoundUI");
    ASSERT_NE(round, nullptr);
    ASSERT_FALSE(round->Owner().ActiveSelf());
    ASSERT_NO_FATAL_FAILURE(Click("SideLeft/roundBtn"));
    EXPECT_TRUE(round->Owner().ActiveSelf());
    round->Owner().SetActive(false);

    ASSERT_NO_FATAL_FAILURE(Click("Legal/m_btnProtocol"));
    EXPECT_EQ(Game().Sdk().View().page, DesktopPage::UserAgreement);
    Game().Sdk().ClosePage();
    ASSERT_NO_FATAL_FAILURE(Click("Legal/m_btnPrivacy"));
    EXPECT_EQ(Game().Sdk().View().page, DesktopPage::PrivacyPolicy);
    Game().Sdk().ClosePage();
}

// The rain's camera draws after the user interface: rain left on would fall across every panel
// read over the menu.
TEST_F(MainMenuTest, TheRainFallsOnlyOverTheBareMenu) {
    Start();
    Game().World().Step();
    ASSERT_TRUE(menu->bgEffect);
    ASSERT_TRUE(menu->bgEffect->ActiveInHierarchy()) << "the bare menu shows its rain";
    engine::Transform* round = menu->GetTransform().FindChild("RoundUI");
    ASSERT_NE(round, nullptr);
    struct Case {
        const char* button;  // empty: the screen is opened by someone else than the menu
        SceneObject* screen;
    };
    for (const Case c :
         {Case{"TopBar/settingBtn", Screen("SettingUI")},
          Case{"SideRight/skinBtn", Screen("SkinUI")}, Case{"SideRight/rankBtn", Screen("RankUI")},
          Case{"SideLeft/signInBtn", Screen("SignInUI")},
          Case{"SideLeft/roundBtn", &round->Owner()}, Case{"", Screen("VideoStartUI")}}) {
        ASSERT_NE(c.screen, nullptr);
        SCOPED_TRACE(c.screen->Name());
        if (*c.button)
            ASSERT_NO_FATAL_FAILURE(Click(c.button));
        else
            c.screen->SetActive(true);
        Game().World().Step();
        ASSERT_TRUE(c.screen->ActiveSelf());
        ASSERT_TRUE(menu->bgEffect);
        EXPECT_FALSE(menu->bgEffect->ActiveInHierarchy()) << "no rain over the panel";
        c.screen->SetActive(false);
        Game().World().Step();
        ASSERT_TRUE(menu->bgEffect);
        EXPECT_TRUE(menu->bgEffect->ActiveInHierarchy()) << "the rain is back over the menu";
    }
}

TEST_F(MainMenuTest, TheHelpPageClosesWithEitherButton) {
    Start();
    for (const char* close : {"HelpUI/Panel/closeBtn", "HelpUI/Panel/okBtn"}) {
        SCOPED_TRACE(close);
        ASSERT_NO_FATAL_FAILURE(Click("SideRight/tipsBtn"));
        ASSERT_TRUE(Showing("HelpUI"));
        ASSERT_NO_FATAL_FAILURE(Click(close));
        EXPECT_FALSE(Showing("HelpUI"));
        EXPECT_TRUE(Showing("MainUI"));
    }
}

TEST_F(MainMenuTest, TheFurtherGamesButtonShowsOnlyOnItsChannel) {
    for (const char* channel : {"desktop", "xiaomiAd", "oppoAd"}) {
        SCOPED_TRACE(channel);
        NewWorld();
        Game().Sdk().SetChannel(channel);
        ASSERT_NO_FATAL_FAILURE(Start());
        const bool oppo = std::string(channel) == MainUI::kMoreGamesChannel;
        EXPECT_EQ(menu->m_btnMore->Owner().ActiveSelf(), oppo);
        if (oppo) {
            ASSERT_NO_FATAL_FAILURE(Click("SideRight/m_btnMore"));
            EXPECT_EQ(Game().Sdk().View().page, DesktopPage::FurtherGames);
        }
    }
}

TEST_F(MainMenuTest, TheReturnButtonGoesBackToTheLogo) {
    Start();
    ASSERT_NO_FATAL_FAILURE(Click("TopBar/ReturnBtn"));
    Game().World().Step();
    EXPECT_EQ(Game().ActiveSceneName(), "LogoScene");
}

}  // namespace
}  // namespace voxa::test
