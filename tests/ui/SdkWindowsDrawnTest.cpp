// The desktop SDK's windows over the game drawn into a hidden window: while the menu's rain, a
// cut scene's mask or the story's fireworks play, nothing of the game shows through a window.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

#include "data/SettingsKeys.h"
#include "engine/core/SceneObject.h"
#include "engine/render/FrameCapture.h"
#include "engine/render/Image.h"
#include "engine/render/OffscreenWindow.h"
#include "engine/render/RenderSystem.h"
#include "engine/settings/Settings.h"
#include "game/VOXA_ResourcesManager.h"
#include "level/LevelPools.h"
#include "platform/DesktopSdkHost.h"
#include "tests/game/GameFlowWorld.h"
#include "tests/support/GlContextProbe.h"
#include "ui/MainUI.h"

namespace voxa::test {
namespace {

constexpr int kWidth = 180;
constexpr int kHeight = 374;

enum class HostWindow { Video, Interstitial };

struct Case {
    const char* name;
    const char* effect;  // spawned from the effects' pool; null: the menu's own rain
    const char* camera;  // the effect camera it goes under
    glm::vec3 position;  // in the world, where the game puts it
    int frames;          // drawn before the picture is taken: the effect in full flow
    HostWindow window;
    glm::vec4 windowColor;
};

void PrintTo(const Case& c, std::ostream* out) {
    *out << c.name;
}

class SdkWindowsDrawnTest : public testing::TestWithParam<Case> {
protected:
    void SetUp() override {
        VOXA_NEEDS_GL_CONTEXT();
        std::string error;
        window_ = engine::OffscreenWindow::Open(kWidth, kHeight, error);
        ASSERT_TRUE(window_) << error;
        game_ = std::make_unique<GameFlowWorld>();
        engine::OffscreenWindow* w = window_.get();
        render_ = &engine::InstallRender(game_->World().Engine(), w->Context(),
                                         [w] { return w->DrawableSize(); });
        GameFlowWorld::StoreReturningPlayer();
        // Signed in today: no sign-in panel over the menu.
        engine::Settings::SetString(SettingsKeys::SignDate, MainUI::TodayText());
        ASSERT_TRUE(game_->StartGame());
    }

    void TearDown() override {
        game_.reset();  // the renderers let go of their GL objects while the context lives
        window_.reset();
    }

    std::unique_ptr<engine::OffscreenWindow> window_;
    std::unique_ptr<GameFlowWorld> game_;
    engine::RenderSystem* render_ = nullptr;
};

// Whether every pixel of rows [top, bottom) and columns [left, right) is `color`; the first
// one that is not is described in `why`.
bool AllOf(const engine::Image& frame, glm::ivec4 area, glm::vec4 color, std::string& why) {
    for (int y = area.y; y < area.w; ++y)
        for (int x = area.x; x < area.z; ++x) {
            const glm::vec4 got = frame.At(x, y);
            if (glm::all(glm::lessThan(glm::abs(got - color), glm::vec4(0.02f)))) continue;
            why = "(" + std::to_string(x) + ", " + std::to_string(y) + ") is " +
                  std::to_string(got.x) + " " + std::to_string(got.y) + " " + std::to_string(got.z);
            return false;
        }
    return true;
}

TEST_P(SdkWindowsDrawnTest, NothingOfTheGameShowsThroughTheWindow) {
    const Case& c = GetParam();
    if (c.window == HostWindow::Video) {
        game_->Sdk().ShowRewardVideoAd({});
    } else {
        game_->Sdk().ShowInterstitialAd();
    }
    if (c.effect) {
        // Without the menu, and so without its rain: only the effect of the case plays.
        const VOXA_ResourcesManager* resources = VOXA_ResourcesManager::Instance();
        ASSERT_TRUE(resources && resources->mainUIGO);
        resources->mainUIGO->SetActive(false);
        engine::SceneObject* camera = engine::SceneObject::Find(c.camera);
        ASSERT_NE(camera, nullptr);
        engine::SceneObject* spawned =
            LevelPools::Spawn(LevelPools::kParticles, c.effect, camera->GetTransform());
        ASSERT_NE(spawned, nullptr);
        spawned->GetTransform().SetPosition(c.position);
    }
    game_->World().Step(c.frames);
    const engine::RenderStats& drawn = render_->LastFrameStats();
    ASSERT_GT(drawn.particles, 0) << "no effect plays";
    ASSERT_TRUE(game_->Sdk().TakesBackKey()) << "the window closed too soon";
    const engine::Image frame = engine::CaptureFrame(window_->DrawableSize());
    // The window's caption lies in its middle and its close button at the top right: the
    // bands above and below them are the window's colour alone.
    std::string why;
    EXPECT_TRUE(AllOf(frame, {0, 0, kWidth * 2 / 3, kHeight / 3}, c.windowColor, why)) << why;
    EXPECT_TRUE(AllOf(frame, {0, kHeight * 2 / 3, kWidth, kHeight}, c.windowColor, why)) << why;
}

INSTANTIATE_TEST_SUITE_P(
    Effects, SdkWindowsDrawnTest,
    testing::Values(
        Case{"MenuRainUnderAVideo", nullptr, nullptr, {}, 90, HostWindow::Video, {0, 0, 0, 1}},
        Case{"StoryFireworksUnderAnInterstitial",
             "Background_Fireworks",
             "BgEffectCamera",
             {0, 0, 90},
             90,
             HostWindow::Interstitial,
             {0.1f, 0.12f, 0.2f, 1}},
        // The mask fades within 0.4 s.
        Case{"CutSceneMaskUnderAVideo",
             "uiTransitionMask_toWhite",
             "ParticleCamera",
             {0, 0, 30},
             6,
             HostWindow::Video,
             {0, 0, 0, 1}}),
    [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace voxa::test
