// The result screens in the started game scene: what the win, fail and endless-end screens show
// for the state a run leaves, their buttons pressed by the pointer, the free-skin offer answered
// by the desktop SDK's video, and the express advertisement they open and close.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <set>
#include <string>
#include <thread>

#include "data/SettingsKeys.h"
#include "devtools/UiObjectLookup.h"
#include "devtools/autoplay/ReplayPresser.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Texture.h"
#include "engine/settings/Settings.h"
#include "engine/ui/Button.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/GameStateReport.h"
#include "game/VOXA_GameController.h"
#include "game/VOXA_GlobalManager.h"
#include "game/VOXA_ResourcesManager.h"
#include "platform/DesktopSdkHost.h"
#include "platform/ExpressAdArea.h"
#include "player/VOXA_PlayerBall.h"
#include "presentation/VOXA_SoundManager.h"
#include "tests/game/GameFlowWorld.h"
#include "tests/support/UiClick.h"
#include "ui/FailUI.h"
#include "ui/InfinFailUI.h"
#include "ui/WinUI.h"

namespace {

using AndroidInvoke::DesktopBanner;
using AndroidInvoke::DesktopExpressAd;
using AndroidInvoke::DesktopFullScreenAd;
using AndroidInvoke::DesktopSdkView;
using engine::SceneObject;
using GameMode = VOXA_GameController::GameMode;
using GameState = VOXA_GameController::GameState;
using Source = VOXA_SoundManager::AudioSourceType;

// The express advertisement of the result screens on the test's 1080 x 2248 screen: the
// 960 x 600 area whose top-left corner is 480 units left of and 340 units below the middle.
constexpr DesktopExpressAd kResultAd{.top = 651, .left = 55, .width = 888, .height = 266};

// Fixture for the win, fail and endless-end screens. A test starts a run with StartRun, sets the
// state that run should leave, shows a screen with Show and then reads its widgets, the music and
// the SDK's view. Show only activates the screen, so whether the game has ended by then is up to
// the test. Press clicks through the UI system, and LetAnswersArrive gives SDK answers and delayed
// actions the frames they need.
class ResultScreensTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Stored before StartGame, so the game starts with this player's data.
        voxa::test::GameFlowWorld::StoreReturningPlayer();
        ASSERT_TRUE(game.StartGame());
        controller = VOXA_GameController::Instance();
        global = VOXA_GlobalManager::Instance();
        resources = VOXA_ResourcesManager::Instance();
        ui = game.World().Engine().GetSystem<engine::ui::UiSystem>();
        ASSERT_TRUE(controller && global && resources && ui);
        ASSERT_TRUE(resources->winUIGO && resources->failUIGO);
        win = resources->winUIGO->GetComponent<WinUI>();
        fail = resources->failUIGO->GetComponent<FailUI>();
        ASSERT_TRUE(win && fail);
    }

    // Starts a new run in the given mode; the mode is set first because OnRestartGame goes by it.
    // The frame after it lets the new ball and level come up, and without a ball script the tests
    // could not go on.
    void StartRun(GameMode mode) {
        controller->CurrentGameMode = mode;
        controller->OnRestartGame();
        game.World().Step();
        ASSERT_TRUE(global->playerScript);
    }

    // As the ball shows a result screen.
    void Show(const engine::Ref<SceneObject>& screen) {
        screen->SetActive(true);
        // Reading the widgets straight after SetActive would be too early for whatever the screen
        // does in its first frame.
        game.World().Step();
    }

    // Pending answers are let in before the look at the SDK, so the view does not lag behind a
    // request the game has just made.
    DesktopSdkView Sdk() {
        game.Sdk().FlushAnswers();
        return game.Sdk().View();
    }

    // Steps frames until `done` holds; the desktop SDK answers from a thread of its own.
    bool StepUntil(const std::function<bool()>& done) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) return false;
            game.Sdk().FlushAnswers();
            game.World().Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

    // Lets the SDK's answers in and the screen's delayed reward run.
    void LetAnswersArrive() {
        // The flush is repeated in each of the 30 frames because an answer can lead to a further
        // request, and the reward comes some frames after its answer.
        for (int frame = 0; frame < 30; ++frame) {
            game.Sdk().FlushAnswers();
            game.World().Step();
        }
    }

    // Presses the active UI object at `path` (below the user-interface root) as a person would.
    void Press(const std::string& path) {
        // The search is given a list of one root, so it stays within the user interface. A path
        // that is not found leaves its reason in `error`.
        SceneObject* root = resources->UIGO.Get();
        std::string error;
        engine::ui::RectTransform* rect = FindUiObject(std::span(&root, 1), path, error);
        ASSERT_NE(rect, nullptr) << error;
        glm::vec2 at;
        ASSERT_TRUE(ScreenCentreOf(*rect, at)) << path;
        ASSERT_NO_FATAL_FAILURE(
            voxa::test::ClickOnTop(game.World(), *ui, at, rect->Owner().Name()));
    }

    // Gives an empty name when there is no music source or clip, which fails the callers' prefix
    // checks instead of reading through a null pointer.
    std::string MusicClip() const {
        const engine::AudioSource* music = global->soundMgr->Source(Source::BgMusic);
        return music && music->Clip() ? music->Clip()->Name() : "";
    }

    // Looks at the parents too: a widget whose own flag is set still counts as hidden inside a
    // hidden screen. An empty reference counts as not shown.
    static bool Shown(const engine::Ref<SceneObject>& object) {
        return object && object->ActiveInHierarchy();
    }
    // The same check for a component, through the object that owns it. For a Ref<SceneObject> both
    // overloads fit, and C++ prefers the one that is not a template.
    template <class W>
    static bool Shown(const engine::Ref<W>& widget) {
        return widget && widget->Owner().ActiveInHierarchy();
    }

    // An empty reference gives a text that no expected value matches, so a label missing from the
    // layout fails the comparison and is named in the output.
    static std::string TextOf(const engine::Ref<engine::ui::Text>& text) {
        return text ? text->GetText() : "(none)";
    }

    voxa::test::GameFlowWorld game;
    VOXA_GameController* controller = nullptr;
    VOXA_GlobalManager* global = nullptr;
    VOXA_ResourcesManager* resources = nullptr;
    engine::ui::UiSystem* ui = nullptr;
    WinUI* win = nullptr;
    FailUI* fail = nullptr;
};

TEST_F(ResultScreensTest, AWonLevelShowsOneOfTheWinPicturesWithTheWinMusicAndTheExpressAd) {
    ASSERT_NO_FATAL_FAILURE(StartRun(GameMode::Level));
    controller->OnGameEnd();
    win->IsCommentTipClosed = true;  // as a former showing left it
    Show(resources->winUIGO);

    // The flag set above must be cleared by the showing itself, or the offer of this win would
    // count as answered already.
    EXPECT_FALSE(win->IsCommentTipClosed);
    EXPECT_FALSE(Shown(win->commentTip));
    EXPECT_FALSE(Shown(win->endUI_Story));
    ASSERT_TRUE(Shown(win->winImage));
    ASSERT_TRUE(win->winImage->texture);
    // rfind with position 0 only looks at the start of the name, so the result 0 means that the
    // name begins with "success_".
    EXPECT_EQ(win->winImage->texture->Name().rfind("success_", 0), 0u)
        << win->winImage->texture->Name();
    EXPECT_EQ(engine::ui::RectOf(win->winImage->Owner())->Size(), glm::vec2(640.0f, 440.0f));
    EXPECT_EQ(MusicClip().rfind("GameWinNormal", 0), 0u) << MusicClip();
    // The win music plays once, though it comes from the source that otherwise plays the
    // background music.
    EXPECT_FALSE(global->soundMgr->Source(Source::BgMusic)->Loop());
    const DesktopSdkView sdk = Sdk();
    // The area in thousandths of the screen, cut to whole numbers: left (540 - 480) / 1080 =
    // 0.0555 gives 55, top (1124 + 340) / 2248 = 0.6512 gives 651, width 960 / 1080 gives 888 and
    // height 600 / 2248 gives 266.
    EXPECT_EQ(sdk.express, kResultAd);
    EXPECT_EQ(sdk.banner, DesktopBanner::None);

    // Each showing draws its picture afresh: over many wins every one of the five comes up.
    std::set<std::string> seen;
    // With equal odds for five pictures, one given picture stays away for 60 showings with a
    // chance of 0.8 to the 60th power, about 1.5 in a million, so a random failure is very
    // unlikely.
    for (int showing = 0; showing < 60; ++showing) {
        // Activating a screen that is already active would be no new showing, so it is hidden
        // first.
        resources->winUIGO->SetActive(false);
        Show(resources->winUIGO);
        seen.insert(win->winImage->texture->Name());
    }
    EXPECT_EQ(seen.size(), 5u);
}

TEST_F(ResultScreensTest, TheStoryResultShowsTheOutcomeAndTheDiamondsOfTheRun) {
    struct Case {
        const char* name;
        bool reachFinish;
        int diamonds;
        const char* picture;
        const char* title;
    };
    const Case cases[] = {
        {"finish reached", true, 12, "storyMode_Success", WinUI::kStoryWonTitle},
        {"time ran out", false, 3, "storyMode_Failure", WinUI::kStoryLostTitle},
        {"no diamond picked up", false, 0, "storyMode_Failure", WinUI::kStoryLostTitle},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The former case left the win screen open; it has to be closed for Show to count as a new
        // showing.
        resources->winUIGO->SetActive(false);
        ASSERT_NO_FATAL_FAILURE(StartRun(GameMode::Story));
        controller->OnPlayGame();  // the opening is over
        VOXA_PlayerBall& ball = *global->playerScript;
        if (c.reachFinish) {
            // Instead of rolling the ball to the real finish, the test hands it a collider on an
            // object tagged "Finish". The object is destroyed afterwards, so it cannot touch the
            // ball later or stay for the next case.
            SceneObject& finish = game.World().Scene().CreateObject("FinishProbe");
            finish.SetTag("Finish");
            engine::BoxCollider& collider = finish.AddComponent<engine::BoxCollider>();
            ball.OnTriggerEnter(collider);
            engine::Destroy(finish);
        }
        // Makes sure the run stands as the case wants it before the screen is judged; without the
        // finish the level must not count as passed.
        ASSERT_EQ(ball.IsLevelPass(), c.reachFinish);
        // Set before the screen is shown, since the screen takes the number over when it opens: 12
        // diamonds read "x12".
        ball.CurrentCollectedDiamond = c.diamonds;
        controller->OnGameEnd();
        Show(resources->winUIGO);

        EXPECT_TRUE(Shown(win->endUI_Story));
        EXPECT_FALSE(Shown(win->winImage));
        // The story result has a panel of its own, and neither the picture nor the share button of
        // a won level may show beside it.
        EXPECT_FALSE(Shown(win->shareButton));
        ASSERT_TRUE(win->statusImage && win->statusImage->texture);
        EXPECT_EQ(win->statusImage->texture->Name(), c.picture);
        EXPECT_EQ(TextOf(win->diamondNum), "x" + std::to_string(c.diamonds));
        EXPECT_EQ(TextOf(win->storyTitle), c.title);
        EXPECT_EQ(Sdk().express, kResultAd);
    }
}

TEST_F(ResultScreensTest, TheFailScreenShowsTheRunsScoreAndTheModesBestAndEndsTheGame) {
    struct Case {
        const char* name;
        GameMode mode;
        int score;
        int best;
        bool classic;
    };
    const Case cases[] = {
        {"level", GameMode::Level, 120, 450, true},
        {"endless", GameMode::Infinite, 800, 1200, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        resources->failUIGO->SetActive(false);
        ASSERT_NO_FATAL_FAILURE(StartRun(c.mode));
        // Level and endless runs keep their score and best in separate places, so each case fills
        // the pair of its own mode. The best lies above the score in both cases, 450 over 120 and
        // 1200 over 800, so the run cannot replace it.
        if (c.mode == GameMode::Level) {
            global->SetPlayerHighestScore(c.best);
            global->playerScore = c.score;
        } else {
            global->SetPlayerIniHighScr(c.best);
            global->playerIniScore = c.score;
        }
        Show(resources->failUIGO);

        EXPECT_EQ(TextOf(fail->score), std::to_string(c.score));
        EXPECT_EQ(TextOf(fail->highScoreTxt), "历史最高分 " + std::to_string(c.best));
        EXPECT_EQ(Shown(fail->classicEnd), c.classic);
        EXPECT_EQ(Shown(fail->infinEnd), !c.classic);
        // No OnGameEnd was called in this test, so the End state comes from showing the fail
        // screen.
        EXPECT_EQ(controller->CurGameState(), GameState::End);
        EXPECT_EQ(MusicClip().rfind("GameFailNormal", 0), 0u) << MusicClip();
        const DesktopSdkView sdk = Sdk();
        EXPECT_EQ(sdk.express, kResultAd);
        EXPECT_EQ(sdk.banner, DesktopBanner::None);
    }
}

TEST_F(ResultScreensTest, AStoryRunOnTheFailScreenShowsNeitherPanelAndSaysSo) {
    ASSERT_NO_FATAL_FAILURE(StartRun(GameMode::Story));
    Show(resources->failUIGO);
    EXPECT_FALSE(Shown(fail->classicEnd));
    EXPECT_FALSE(Shown(fail->infinEnd));
    // The screen still opens for a story run, but with both panels hidden, and the log line is the
    // sign that the run ended on the wrong screen.
    EXPECT_TRUE(game.World().Log().Contains("StoryMode ending shouldn't go to here."));
}

TEST_F(ResultScreensTest, EitherAnswerToTheOfferClosesItAtOnce) {
    struct Case {
        const char* button;
        bool videoAsked;
    };
    for (const Case c : {Case{"denyButton", false}, Case{"acceptButton", true}}) {
        SCOPED_TRACE(c.button);
        resources->winUIGO->SetActive(false);
        ASSERT_NO_FATAL_FAILURE(StartRun(GameMode::Level));
        controller->OnGameEnd();
        Show(resources->winUIGO);
        // The offer is opened directly, which spares the test the wait before the screen brings it
        // up by itself.
        win->EnableCommentTip(true);
        game.World().Step();
        ASSERT_TRUE(Shown(win->commentTip));
        ASSERT_FALSE(win->IsCommentTipClosed);
        // The report has to follow the offer both ways, because the play scripts read it to tell
        // whether the next level is being held back.
        EXPECT_EQ(GameStateReport()["ratingOffer"], true);

        ASSERT_NO_FATAL_FAILURE(Press(std::string("commentTip/Panel/") + c.button));
        EXPECT_TRUE(win->IsCommentTipClosed);
        EXPECT_FALSE(Shown(win->commentTip));
        EXPECT_EQ(GameStateReport()["ratingOffer"], false);
        // Only accepting asks for the video; declining closes the offer and nothing more.
        EXPECT_EQ(Sdk().videoShowing, c.videoAsked);
        // Puts away the video that accepting brought up, and the frames after it let the game take
        // in that answer before the case ends.
        game.Sdk().CloseVideo();
        LetAnswersArrive();
    }
}

TEST_F(ResultScreensTest, TheFreeSkinComesOnlyWithAWatchedVideo) {
    // `answer` is what happens to the video, played out on the SDK directly. The last three fields
    // say what must follow: the skin given, the message that the video was not watched, and a
    // splash advertisement.
    struct Case {
        const char* name;
        std::function<void(AndroidInvoke::DesktopSdkHost&)> answer;
        const char* channel;
        bool skin;
        bool toast;
        bool splash;
    };
    const Case cases[] = {
        {"watched", [](auto& sdk) { sdk.Tick(sdk.Options().videoSec + 1.0); }, "desktop", true,
         false, true},
        {"watched, no splash on this channel",
         [](auto& sdk) { sdk.Tick(sdk.Options().videoSec + 1.0); }, "xiaomiAd", true, false, false},
        {"closed early", [](auto& sdk) { sdk.CloseVideo(); }, "desktop", false, true, false},
        {"never answered", [](auto&) {}, "desktop", false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both flags go back to 0, so a skin given or announced in one case cannot pass for the
        // result of the next.
        engine::Settings::SetInt(SettingsKeys::SkinUnlockShow(WinUI::kFreeSkin), 0);
        engine::Settings::SetInt(SettingsKeys::SkinUnlockHasShown(WinUI::kFreeSkin), 0);
        game.Sdk().SetChannel(c.channel);
        // Toasts of former cases may still be listed, so a new one is recognised by the list
        // growing.
        const std::size_t toastsBefore = Sdk().toasts.size();
        resources->winUIGO->SetActive(false);
        ASSERT_NO_FATAL_FAILURE(StartRun(GameMode::Level));
        controller->OnGameEnd();
        Show(resources->winUIGO);
        win->EnableCommentTip(true);
        win->AcceptRating();
        // The offer is closed before the video has said anything: the next level need not wait.
        EXPECT_TRUE(win->IsCommentTipClosed);
        // The video must be up before it is answered; otherwise the cases without a skin would
        // pass for the wrong reason.
        ASSERT_TRUE(Sdk().videoShowing);

        c.answer(game.Sdk());
        LetAnswersArrive();
        // The next level has started meanwhile and hidden the win screen.
        controller->OnRestartGame();
        LetAnswersArrive();
        const DesktopSdkView sdk = Sdk();
        // Only a video watched to its end gives the skin. One closed early gives the toast
        // instead, and one never answered gives neither.
        EXPECT_EQ(engine::Settings::GetInt(SettingsKeys::SkinUnlockShow(WinUI::kFreeSkin)),
                  c.skin ? 1 : 0);
        // The level screen announced the skin it gave.
        EXPECT_EQ(engine::Settings::GetInt(SettingsKeys::SkinUnlockHasShown(WinUI::kFreeSkin)),
                  c.skin ? 1 : 0);
        const bool toasted = sdk.toasts.size() > toastsBefore;
        EXPECT_EQ(toasted, c.toast);
        if (toasted) EXPECT_EQ(sdk.toasts.back(), WinUI::kNoVideoToast);
        // The splash needs both a watched video and a channel that has it: "desktop" shows it,
        // while "xiaomiAd" gives the skin without it.
        EXPECT_EQ(sdk.fullScreenAd == DesktopFullScreenAd::Splash, c.splash);
        // In the case that was never answered the video is still up here. It is closed only after
        // the checks, so that its answer cannot affect them.
        game.Sdk().CloseVideo();
        LetAnswersArrive();
        game.Sdk().Tick(10.0);  // the splash and the toasts go
    }
}

TEST_F(ResultScreensTest, CloseGoesBackToTheMenuWithoutAnyAdvertisement) {
    struct Case {
        const char* name;
        GameMode mode;
        bool winScreen;
        const char* button;
    };
    const Case cases[] = {
        {"story result", GameMode::Story, true, "WinUI/endUI_Story/closeBtn"},
        {"level fail", GameMode::Level, false, "FailUI/Panel/closeBtn"},
        {"endless fail", GameMode::Infinite, false, "FailUI/Panel/closeBtn"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(StartRun(c.mode));
        // The run is ended first, so the close button is pressed from the state in which a player
        // meets it.
        controller->OnGameEnd();
        const engine::Ref<SceneObject>& screen =
            c.winScreen ? resources->winUIGO : resources->failUIGO;
        Show(screen);
        // Confirms that the advertisement was up, so its absence after the press is the work of
        // the close button.
        ASSERT_TRUE(Sdk().express.has_value());

        ASSERT_NO_FATAL_FAILURE(Press(c.button));
        // Leaving a result takes the whole run down: the level screen is hidden, the ball is gone
        // and the menu shows.
        EXPECT_EQ(controller->CurGameState(), GameState::Normal);
        EXPECT_FALSE(screen->ActiveSelf());
        EXPECT_FALSE(resources->levelUIGO->ActiveSelf());
        EXPECT_TRUE(resources->mainUIGO->ActiveSelf());
        EXPECT_FALSE(global->playerGO);
        const DesktopSdkView sdk = Sdk();
        EXPECT_FALSE(sdk.express.has_value());
        // Unlike a level being played, the menu has no banner, so closing must not bring one back.
        EXPECT_EQ(sdk.banner, DesktopBanner::None);
    }
}

TEST_F(ResultScreensTest, ReplayStartsTheSameModeAgainWithTheBannerBack) {
    struct Case {
        const char* name;
        GameMode mode;
        const char* screen;
        const char* button;
        GameState state;
    };
    // A replayed story begins with its opening, hence CutScene; the other modes go straight to
    // Playing.
    const Case cases[] = {
        {"story result", GameMode::Story, "WinUI", "WinUI/endUI_Story/RestartBtn",
         GameState::CutScene},
        {"level fail", GameMode::Level, "FailUI", "FailUI/Panel/replayBtn", GameState::Playing},
        {"endless fail", GameMode::Infinite, "FailUI", "FailUI/Panel/replayBtn",
         GameState::Playing},
        {"endless end panel", GameMode::Infinite, "InfinFailUI", "InfinFailUI/Panel/replayBtn",
         GameState::Playing},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(StartRun(c.mode));
        // A score left over from the run, so that the 0 checked after the press can only come from
        // the new run.
        global->playerScore = 33;
        controller->OnGameEnd();
        // The fixture keeps no pointer to the endless end panel, so the screens of all cases are
        // looked up by name below the user-interface root.
        engine::Transform* found = resources->UIGO->GetTransform().FindChild(c.screen);
        ASSERT_NE(found, nullptr);
        engine::Ref<SceneObject> screen(&found->Owner());
        Show(screen);

        ASSERT_NO_FATAL_FAILURE(Press(c.button));
        EXPECT_EQ(controller->CurGameState(), c.state);
        // The mode has to survive the replay, or a story or endless run would start again as
        // something else.
        EXPECT_EQ(controller->CurrentGameMode, c.mode);
        EXPECT_EQ(global->PlayerScore(), 0);
        EXPECT_FALSE(screen->ActiveSelf());
        EXPECT_TRUE(resources->levelUIGO->ActiveSelf());
        EXPECT_FALSE(Sdk().express.has_value());
        // Back to the menu, so each case starts its run from the same state and not from the run
        // just replayed.
        controller->OnNormal();
        game.World().Step();
    }
}

// The built-in player, between runs, finds the replay button of the result screen that shows
// and presses it once the screen has shown for a moment.
TEST_F(ResultScreensTest, TheBotPressesReplayOnAResultScreenAfterAMoment) {
    struct Case {
        GameMode mode;
        const char* screen;
    };
    for (const Case c :
         {Case{GameMode::Level, "FailUI"}, Case{GameMode::Infinite, "InfinFailUI"}}) {
        SCOPED_TRACE(c.screen);
        ASSERT_NO_FATAL_FAILURE(StartRun(c.mode));
        controller->OnGameEnd();
        engine::Transform* found = resources->UIGO->GetTransform().FindChild(c.screen);
        ASSERT_NE(found, nullptr);
        Show(engine::Ref<SceneObject>(&found->Owner()));
        // A new presser for each case, so time counted on the first screen does not carry over to
        // the second.
        ReplayPresser bot;
        double shownSec = 0.0;
        // The loop ends when the bot has started the game again or after 3 s of game time, so a
        // bot that never presses fails the check below instead of hanging the test.
        while (controller->CurGameState() != GameState::Playing && shownSec < 3.0) {
            // The bot moves before the world does, so a press it makes is there for the frame that
            // follows.
            bot.Step(voxa::test::TestWorld::kFrameSec);
            game.World().Step();
            shownSec += voxa::test::TestWorld::kFrameSec;
        }
        EXPECT_EQ(controller->CurGameState(), GameState::Playing);
        // A press before this time would mean that the bot did not let the screen show for its
        // moment.
        EXPECT_GE(shownSec, ReplayPresser::kLookSec);
        EXPECT_FALSE(found->Owner().ActiveSelf());
        controller->OnNormal();
        game.World().Step();
    }
}

TEST_F(ResultScreensTest, TheRankScreenHidesTheFailScreensCloseButtonWhileItIsOpen) {
    ASSERT_NO_FATAL_FAILURE(StartRun(GameMode::Level));
    Show(resources->failUIGO);
    ASSERT_TRUE(Shown(fail->closeBtn));
    // This is the switch by itself, worked from outside while the fail screen stays open. It may
    // touch the close button only: replay stays in reach.
    fail->EnableCloseBtn(false);
    EXPECT_FALSE(Shown(fail->closeBtn));
    EXPECT_TRUE(Shown(fail->replayBtn));
    fail->EnableCloseBtn(true);
    EXPECT_TRUE(Shown(fail->closeBtn));
}

}  // namespace
