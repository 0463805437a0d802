// The advertisement test panel played headless with the desktop SDK behind it: its buttons
// pressed by the pointer, their log lines, what the desktop SDK then shows, and where the express
// advertisement lands against the panel's box.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

#include "devtools/DevtoolsComponents.h"
#include "devtools/UIHandle.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/java/Java.h"
#include "engine/render/RenderComponents.h"
#include "engine/resources/DataSceneSource.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiComponents.h"
#include "engine/ui/UiSystem.h"
#include "platform/DesktopSdk.h"
#include "platform/DesktopSdkHost.h"
#include "platform/PavorGame.h"
#include "platform/PlatformComponents.h"
#include "tests/support/ShippedAssets.h"
#include "tests/support/TestWorld.h"
#include "tests/support/UiClick.h"

namespace {

using AndroidInvoke::DesktopBanner;
using AndroidInvoke::DesktopExpressAd;
using AndroidInvoke::DesktopFullScreenAd;
using AndroidInvoke::DesktopSdkHost;
using AndroidInvoke::DesktopSdkView;
using engine::SceneObject;

// What the Txt object shows before any video has answered. Answers are appended after it, so the
// expected texts below are built by adding to this prefix.
constexpr const char* kTxtStart = "视频回答: ";

// Steps frames until `done` holds or a few seconds of real time have passed: the desktop SDK
// answers from a thread of its own.
bool StepUntil(voxa::test::TestWorld& world, const std::function<bool()>& done) {
    // The limit is real time, not frame time, because stepping the world faster does not make
    // another thread answer sooner.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // The condition is tested before the first step, so one that already holds costs no frame.
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        world.Step();
        // The pause gives the answering thread a chance to run; without it the loop would rush
        // through frames while waiting.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// A rectangle in screen pixels: lower-left and upper-right corners.
struct PixelRect {
    glm::vec2 min;
    glm::vec2 max;
};

// Each rectangle goes through its own canvas to screen pixels, so objects on different canvases
// can be compared. Both names must be present in the scene, as the lookups are dereferenced
// directly.
PixelRect PixelsOf(const char* object, const char* canvasObject) {
    glm::vec3 corners[4];
    engine::ui::RectOf(*SceneObject::Find(object))->WorldCorners(corners);
    const auto* canvas = SceneObject::Find(canvasObject)->GetComponent<engine::ui::Canvas>();
    return {canvas->CanvasToScreen(glm::vec2(corners[0])),
            canvas->CanvasToScreen(glm::vec2(corners[2]))};
}

// Tests call Start themselves instead of relying on SetUp, so a test can choose the screen size or
// start again with a new world.
class AdPanelTest : public ::testing::Test {
protected:
    // Component types are registered, and input, UI and the desktop SDK installed, before the
    // scene is loaded, so all of them are in place when the panel starts.
    void Start(glm::ivec2 screen = {1080, 2248}) {
        engine::RegisterRenderComponents();
        engine::RegisterUiComponents();
        RegisterPlatformComponents();
        RegisterDevtoolsComponents();
        engine::InstallInput(world->Engine());
        ui = &engine::ui::InstallUi(world->Engine());
        ui->SetScreenSize(screen);
        AndroidInvoke::DesktopSdkOptions options;
        // Videos last half a second here, so the tests' RunFor(0.6) carries one past its end.
        options.videoSec = 0.5;
        options.answerDelaySec = 0.0;
        host = AndroidInvoke::InstallDesktopSdk(world->Engine(), options);
        world->Engine().Scenes().SetSource(&source);
        world->Engine().Scenes().LoadScene(std::string("AdPanel"));
        world->Step(2);  // loaded, then started
        panel = SceneObject::FindObjectOfType<UIHandle>();
        ASSERT_NE(panel, nullptr);
    }
    // Answers are flushed while the world still exists, and the world goes before the members it
    // uses, such as the scene source it holds by pointer. PavorGame and Java are reached through
    // static calls, so they are reset to keep one test's setup out of the next. The host is null
    // if Start never got as far as installing it.
    ~AdPanelTest() override {
        if (host) host->FlushAnswers();
        world.reset();
        AndroidInvoke::PavorGame::Reset();
        engine::Java::Install(nullptr);
    }

    // A missing object or text component gives "(none)", so a comparison fails with a readable
    // value instead of a crash.
    static std::string Txt() {
        SceneObject* object = SceneObject::Find("Txt");
        auto* text = object ? object->GetComponent<engine::ui::Text>() : nullptr;
        return text ? text->GetText() : "(none)";
    }

    // Presses and lets go of the pointer in the middle of the named button, once it is sure
    // that the button is what takes the pointer there.
    void Press(const std::string& button) {
        SceneObject* object = SceneObject::Find(button);
        ASSERT_NE(object, nullptr) << button;
        const PixelRect rect = PixelsOf(button.c_str(), "Canvas");
        const glm::vec2 at = (rect.min + rect.max) * 0.5f;
        ASSERT_NO_FATAL_FAILURE(voxa::test::ClickOnTop(*world, *ui, at, button));
    }

    voxa::test::ShippedAssets assets;
    std::unique_ptr<voxa::test::TestWorld> world = std::make_unique<voxa::test::TestWorld>();
    engine::DataSceneSource source;
    // This pointer and panel refer to things set up in the current world; after world.reset() they
    // must not be used until Start fills them again.
    engine::ui::UiSystem* ui = nullptr;
    std::shared_ptr<DesktopSdkHost> host;
    UIHandle* panel = nullptr;
};

struct ButtonCase {
    const char* button;
    const char* logLine;
    std::function<bool(const DesktopSdkView&)> shows;
};

// GoogleTest finds this by argument type and prints the button's name for a failing case.
void PrintTo(const ButtonCase& c, std::ostream* out) {
    *out << c.button;
}

class AdPanelButtonTest : public AdPanelTest, public ::testing::WithParamInterface<ButtonCase> {};

TEST_P(AdPanelButtonTest, EachButtonLogsItsLineAndShowsItsAdvertisement) {
    const ButtonCase& c = GetParam();
    Start();
    Press(c.button);
    EXPECT_TRUE(world->Log().Contains(c.logLine));
    // The view is read straight after the press, with no further frame or waiting.
    EXPECT_TRUE(c.shows(host->View())) << c.button;
    EXPECT_EQ(world->Log().Count(spdlog::level::err), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Buttons, AdPanelButtonTest,
    ::testing::Values(
        ButtonCase{"CallBannerButton", "调用CallBanner",
                   [](const DesktopSdkView& v) { return v.banner == DesktopBanner::Plain; }},
        ButtonCase{"CallNativeBannerButton", "调用CallNativeBanner",
                   [](const DesktopSdkView& v) {
                       return v.banner == DesktopBanner::Native && v.nativeBannerHeight == 100;
                   }},
        ButtonCase{"CallIntersButton", "调用CallInters",
                   [](const DesktopSdkView& v) {
                       return v.fullScreenAd == DesktopFullScreenAd::Interstitial;
                   }},
        ButtonCase{"CallNativeIntersButton", "调用CallNativeInters",
                   [](const DesktopSdkView& v) {
                       return v.fullScreenAd == DesktopFullScreenAd::NativeInterstitial;
                   }},
        ButtonCase{"OpenADButton", "调用OpenAD",
                   [](const DesktopSdkView& v) { return v.videoShowing; }},
        ButtonCase{"OpenExpressButton", "调用OpenExpress",
                   [](const DesktopSdkView& v) {
                       // Top, left, width and height in thousandths of the 1080 x 2248 screen:
                       // 843/2248 is 375, 108/1080 is 100, 864/1080 is 800 and 562/2248 is 250.
                       return v.express == DesktopExpressAd{375, 100, 800, 250, false};
                   }}),
    [](const ::testing::TestParamInfo<ButtonCase>& info) {
        // Test names must be unique and made of letters and digits, which the button names are.
        return std::string(info.param.button);
    });

TEST_F(AdPanelTest, EveryVideoAnswerIsAppendedToTheText) {
    Start();
    EXPECT_EQ(Txt(), kTxtStart);
    Press("OpenADButton");
    world->RunFor(0.6);
    const std::string watched = std::string(kTxtStart) + "success";
    ASSERT_TRUE(StepUntil(*world, [&] { return Txt() == watched; })) << Txt();

    Press("OpenADButton");
    // Closed before its half second is up, the second video answers with kVideoClosed, added after
    // the first answer. Running another 0.6 seconds then passes its natural end, where a second
    // answer would lengthen the text.
    host->CloseVideo();
    const std::string closed = watched + DesktopSdkHost::kVideoClosed;
    ASSERT_TRUE(StepUntil(*world, [&] { return Txt() == closed; })) << Txt();
    world->RunFor(0.6);  // one answer per video
    EXPECT_EQ(Txt(), closed);
}

// The express advertisement covers the box on screens of other shapes too: the panel's numbers
// and the SDK's placement meet within the thousandths that truncation loses.
TEST_F(AdPanelTest, TheExpressAdvertisementCoversTheBoxOnEveryScreen) {
    const glm::ivec2 screens[] = {{1080, 2248}, {1080, 1920}, {768, 1024}, {540, 1124}};
    for (const glm::ivec2 screen : screens) {
        SCOPED_TRACE(testing::Message() << screen.x << "x" << screen.y);
        // Each screen gets a fresh world, with the old one taken down in the destructor's order.
        // On the first pass there is no host yet.
        if (host) host->FlushAnswers();
        world.reset();
        AndroidInvoke::PavorGame::Reset();
        world = std::make_unique<voxa::test::TestWorld>();
        ASSERT_NO_FATAL_FAILURE(Start(screen));
        Press("OpenExpressButton");
        world->Step();  // the SDK's screen places what the host shows
        ASSERT_TRUE(host->View().express);
        const PixelRect box = PixelsOf("AdBox", "Canvas");
        const PixelRect ad = PixelsOf("Express", "DesktopSdk");
        // Up to two thousandths lost at the far edges (position and size truncated apart).
        const glm::vec2 slack = glm::vec2(screen) * 0.0025f;
        EXPECT_NEAR(ad.min.x, box.min.x, slack.x);
        EXPECT_NEAR(ad.max.x, box.max.x, slack.x);
        EXPECT_NEAR(ad.min.y, box.min.y, slack.y);
        EXPECT_NEAR(ad.max.y, box.max.y, slack.y);
        // Two collapsed rectangles would also agree, so the box must be wider than 324 pixels on a
        // 1080 screen, where it measures 864.
        EXPECT_GT(box.max.x - box.min.x, screen.x * 0.3f) << "the box is not where it was laid";
    }
}

TEST_F(AdPanelTest, TheCalculationLogsItsInputsAndResults) {
    Start();
    Press("OpenExpressButton");
    // The logged local position is the box's top left corner from its centre: -864/2 and 562/2.
    // The text is matched exactly, spacing included.
    EXPECT_TRUE(world->Log().Contains(
        "看下多少:percentWidth:800   percentHeight:250   percentLeft:100    percentTop:375    "
        "adTrans.sizeDelta:(864.0, 562.0)   Screen.width:1080     Screen.height:2248   "
        "localpos(-432.0, 281.0, 0.0)    widthScale:1080  trueHeight:2248"));
    EXPECT_EQ(panel->percentWidth, 800);
    EXPECT_EQ(panel->percentHeight, 250);
    EXPECT_EQ(panel->percentLeft, 100);
    EXPECT_EQ(panel->percentTop, 375);
}

TEST_F(AdPanelTest, WithoutItsBoxTheExpressButtonAsksForNothing) {
    Start();
    // Cleared only after Start, so the panel loads normally and just the press meets the missing
    // box. The button's own line is still logged before the complaint.
    panel->adBox = nullptr;
    Press("OpenExpressButton");
    EXPECT_TRUE(world->Log().Contains("调用OpenExpress"));
    EXPECT_TRUE(world->Log().Contains("UIHandle: adBox is not set to a rectangle"));
    EXPECT_FALSE(host->View().express);
}

}  // namespace
