// Where the game's advertisements go: the express advertisement's rectangle on a screen's
// "AdPage", and the rules of the moments outside the screens, against a recording back-end.
#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/java/Java.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "platform/AdPlacement.h"
#include "platform/AndroidManager.h"
#include "platform/ExpressAdArea.h"
#include "platform/PavorGame.h"
#include "tests/platform/RecordingBridge.h"
#include "tests/support/TestWorld.h"

namespace {

using AndroidInvoke::AdPlacement;
using AndroidInvoke::ComputeExpressAdRect;
using AndroidInvoke::ExpressAdArea;
using AndroidInvoke::ExpressAdRect;
using AndroidInvoke::PavorGame;
using engine::JavaValue;
using voxa::test::RecordedCall;
using voxa::test::Recording;
using voxa::test::RecordingBridge;

// The screen is in pixels, while size and position are in canvas units, the position being the
// upper-left corner measured from the middle of the screen with y pointing up. The expected
// numbers are width, height, left and top in that order.
struct RectCase {
    const char* name;
    glm::ivec2 screen;
    glm::vec2 size;
    glm::vec2 localPosition;
    ExpressAdRect expected;
};

// The canvas is 2248 units high and as wide as the screen's aspect makes it. In the first case the
// width is 900 / 1080, so 833; the height 600 / 2248, so 266; the left edge (540 - 540) / 1080, so
// 0; the top (1124 - 300) / 2248, so 366. On 1080x1920 the left edge becomes (632.25 - 540) /
// 1264.5, so 72.
TEST(ExpressAdRectTest, TheRectangleBecomesThousandthsOfTheScreenTruncated) {
    const RectCase cases[] = {
        // The canvas is as wide as the screen's pixels: the box's left edge is the screen's.
        {"1080x2248", {1080, 2248}, {900, 600}, {-540, 300}, {833, 266, 0, 366}},
        // A shorter screen makes the canvas 1264.5 units wide; height and top stay.
        {"1080x1920", {1080, 1920}, {900, 600}, {-540, 300}, {711, 266, 72, 366}},
        // Another pixel density of the first aspect gives the same numbers.
        {"540x1124", {540, 1124}, {900, 600}, {-540, 300}, {833, 266, 0, 366}},
        // Truncation goes toward zero, also for a pivot left of the screen (-0.37 to 0).
        {"left of the screen", {1080, 2248}, {100, 100}, {-540.4f, 1124}, {92, 44, 0, 0}},
        // Exact fractions stay exact: 0.8, 0.25, 0.1 and 0.375.
        {"exact", {1080, 2248}, {864, 562}, {-432, 281}, {800, 250, 100, 375}},
    };
    for (const RectCase& c : cases) {
        SCOPED_TRACE(c.name);
        const auto rect = ComputeExpressAdRect(c.size, c.localPosition, c.screen);
        ASSERT_TRUE(rect);
        EXPECT_EQ(*rect, c.expected);
    }
    EXPECT_FLOAT_EQ(AndroidInvoke::AdCanvasWidth({1080, 1920}), 1264.5f);
    // A screen side of zero pixels leaves nothing to compute a share of, so the result is empty
    // instead of a rectangle of zeros.
    EXPECT_FALSE(ComputeExpressAdRect({900, 600}, {0, 0}, {1080, 0}));
    EXPECT_FALSE(ComputeExpressAdRect({900, 600}, {0, 0}, {0, 2248}));
}

class AdPlacementTest : public ::testing::Test {
protected:
    // No AndroidManager is created here, so that a test can also run without it; the ones that
    // need it call StartBridge.
    AdPlacementTest() {
        auto bridge = std::make_unique<RecordingBridge>();
        recording = std::make_unique<Recording>(bridge->Shared());
        engine::Java::Install(std::move(bridge));
    }
    ~AdPlacementTest() override {
        // The components have to go while the bridge is still installed, so the world is destroyed
        // before the static state and the bridge.
        world.reset();
        PavorGame::Reset();
        engine::Java::Install(nullptr);
    }

    void StartBridge() {
        engine::SceneObject::Create("Bridge").AddComponent<AndroidInvoke::AndroidManager>();
        world->Step();
        recording->Clear();  // the start's login
    }

    std::vector<RecordedCall> Calls() const { return recording->Calls(); }

    std::unique_ptr<Recording> recording;
    std::unique_ptr<voxa::test::TestWorld> world = std::make_unique<voxa::test::TestWorld>();
};

class ExpressAdAreaTest : public AdPlacementTest {
protected:
    ExpressAdAreaTest() {
        ui = &engine::ui::InstallUi(world->Engine());
        StartBridge();
    }

    // A screen with the reserved rectangle of the examples: 900 x 600 units, its upper-left
    // corner (the pivot) at (-540, 300) from the middle of the screen.
    engine::SceneObject& Screen(bool withAdPage = true) {
        engine::SceneObject& screen = engine::ui::CreateUiObject("PauseUI", nullptr);
        // A sibling placed ahead of the page, so that simply taking the first child would give the
        // wrong rectangle.
        engine::ui::CreateUiObject("Resume", &screen.GetTransform());
        if (withAdPage) {
            engine::SceneObject& page =
                engine::ui::CreateUiObject(ExpressAdArea::kAdPageName, &screen.GetTransform());
            auto* rect = engine::ui::RectOf(page);
            // With the pivot in the upper-left corner, the anchored position set below is that
            // corner's and not the middle's.
            rect->SetPivot({0, 1});
            rect->SetSizeDelta({900, 600});
            rect->SetAnchoredPosition({-540, 300});
        }
        return screen;
    }

    engine::ui::UiSystem* ui = nullptr;
};

TEST_F(ExpressAdAreaTest, OpeningShowsTheAdInTheAreaThenClosesTheBannerAndClosingUndoesIt) {
    engine::SceneObject& screen = Screen();
    // The same object serves both openings, so a rectangle remembered from the first would show up
    // in the second.
    ExpressAdArea area;
    // Has to come before the opening, which is when the rectangle is measured.
    ui->SetScreenSize({1080, 2248});
    ASSERT_TRUE(area.OnScreenEnabled(screen.GetTransform()));
    EXPECT_EQ(area.Rect(), (ExpressAdRect{833, 266, 0, 366}));
    auto calls = Calls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].method, "ShowNativeAd");
    // The request takes top and left first, while the rectangle above lists width and height
    // first; mixing up the two orders would misplace the advertisement.
    EXPECT_EQ(calls[0].args, (std::vector<JavaValue>{366, 0, 833, 266}));  // top, left, w, h
    EXPECT_EQ(calls[1].method, "closeBannerAd");
    EXPECT_TRUE(calls[1].args.empty());

    recording->Clear();
    area.OnScreenDisabled();
    calls = Calls();
    ASSERT_EQ(calls.size(), 2u);
    // The order mirrors the opening: the native advertisement is closed before the banner is asked
    // for again.
    EXPECT_EQ(calls[0].method, "closeNativeAd");
    EXPECT_EQ(calls[1].method, "ShowNativeBannerAd");
    EXPECT_EQ(calls[1].args, std::vector<JavaValue>{100});

    // The next opening measures the screen again: the window has become shorter.
    recording->Clear();
    ui->SetScreenSize({1080, 1920});
    ASSERT_TRUE(area.OnScreenEnabled(screen.GetTransform()));
    calls = Calls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].args, (std::vector<JavaValue>{366, 72, 711, 266}));
    EXPECT_EQ(world->Log().Count(spdlog::level::err), 0u);
}

TEST_F(ExpressAdAreaTest, AScreenWithoutItsAdPageSaysSoAndAsksForNothing) {
    engine::SceneObject& screen = Screen(false);
    ExpressAdArea area;
    // A recognisable value, to show that a refused opening leaves the area's numbers alone.
    area.percentWidth = 5;
    EXPECT_FALSE(area.OnScreenEnabled(screen.GetTransform()));
    EXPECT_TRUE(Calls().empty());
    EXPECT_EQ(area.percentWidth, 5);
    EXPECT_TRUE(world->Log().Contains("Screen 'PauseUI' has no \"AdPage\" rectangle"));

    // Only a direct child counts, as the layouts place it.
    engine::SceneObject& group = engine::ui::CreateUiObject("Group", &screen.GetTransform());
    engine::ui::CreateUiObject(ExpressAdArea::kAdPageName, &group.GetTransform());
    EXPECT_FALSE(area.OnScreenEnabled(screen.GetTransform()));
    EXPECT_TRUE(Calls().empty());
}

TEST_F(ExpressAdAreaTest, AScreenWithoutPixelsAsksForNothing) {
    engine::SceneObject& screen = Screen();
    ExpressAdArea area;
    // Set once the page is in place, so the refusal can only come from the screen's size.
    ui->SetScreenSize({0, 0});
    EXPECT_FALSE(area.OnScreenEnabled(screen.GetTransform()));
    EXPECT_TRUE(Calls().empty());
    EXPECT_TRUE(world->Log().Contains("The screen is 0x0 pixels"));
}

struct ChannelCase {
    const char* name;
    std::optional<std::string> channel;
    bool splash;
};

// Only the exact name of the second case holds the splash back; an empty name or other capitals
// count as a different channel. The name is queried again at each reward, so a changed answer
// takes effect without a restart.
TEST_F(AdPlacementTest, AGrantedRewardBringsASplashExceptOnTheXiaomiChannel) {
    StartBridge();
    const ChannelCase cases[] = {
        {"oppo", "oppoAd", true},
        {"xiaomi", "xiaomiAd", false},
        {"an empty name", "", true},
        {"a name that differs in case", "XiaomiAd", true},
    };
    for (const ChannelCase& c : cases) {
        SCOPED_TRACE(c.name);
        recording->Clear();
        recording->State().platform = c.channel;
        AdPlacement::AfterRewardGranted();
        std::vector<std::string> expected{"queryPlatform"};
        if (c.splash) expected.push_back("ShowSplashAd");
        EXPECT_EQ(recording->Methods(), expected);
    }
}

// Without the bridge there is no channel name, so the splash is asked for and dropped.
TEST_F(AdPlacementTest, WithoutTheBridgeTheSplashIsAskedForAndDropped) {
    // The recording bridge is installed but no AndroidManager exists, so both requests end in
    // PavorGame with a log line and none reaches the recording.
    AdPlacement::AfterRewardGranted();
    EXPECT_TRUE(world->Log().Contains("PavorGame __GetPlatformName manager is null"));
    EXPECT_TRUE(world->Log().Contains("PavorGame __OpenAd manager is null"));
    EXPECT_TRUE(Calls().empty());
}

struct PassCase {
    const char* name;
    int highestLevel;
    bool hasInfiniteHighScore;
    bool interstitial;
};

// The advertisement is left out only when both conditions hold: the highest level is 1 and there
// is no endless best score. Level 1 with a best score brings it, and so does level 2 without one.
TEST_F(AdPlacementTest, APassBringsAnInterstitialExceptANewPlayersFirstPass) {
    StartBridge();
    const PassCase cases[] = {
        {"first pass of a fresh install", 1, false, false},
        {"first pass after an endless best", 1, true, true},
        {"second level", 2, false, true},
        {"later level with a best", 7, true, true},
    };
    for (const PassCase& c : cases) {
        SCOPED_TRACE(c.name);
        recording->Clear();
        // Without this the line logged by an earlier case would hide that a later one failed to
        // log its own.
        world->Log().Clear();
        EXPECT_EQ(AdPlacement::OnNextLevelAfterPass(c.highestLevel, c.hasInfiniteHighScore),
                  c.interstitial);
        EXPECT_EQ(recording->Methods(), c.interstitial
                                            ? std::vector<std::string>{"ShowInterstitialAd"}
                                            : std::vector<std::string>{});
        // The return value, the request and this log line have to agree, so a caller can rely on
        // the result alone.
        EXPECT_EQ(world->Log().Contains("level_win Ad invoked."), c.interstitial);
    }
}

TEST_F(AdPlacementTest, TheEndOfAStoryBringsAnInterstitial) {
    StartBridge();
    // Unlike a pass, the end of a story takes no player state, so the request is expected without
    // any condition.
    AdPlacement::OnStoryEnd();
    EXPECT_EQ(recording->Methods(), std::vector<std::string>{"ShowInterstitialAd"});
}

}  // namespace
