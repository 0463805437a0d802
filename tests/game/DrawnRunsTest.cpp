// Runs played one after another in a drawn game hold no more on the GPU side than the first ones:
// every run scores, ends on the fail screen and starts again, as the bot plays a soak.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <ostream>
#include <string>

#include "data/VOXA_DataManager.h"
#include "engine/core/Random.h"
#include "engine/render/GpuObjectCounts.h"
#include "engine/render/OffscreenWindow.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/ShaderLibrary.h"
#include "engine/render/Texture.h"
#include "engine/ui/RawImage.h"
#include "game/VOXA_GameController.h"
#include "game/VOXA_GlobalManager.h"
#include "game/VOXA_ResourcesManager.h"
#include "platform/DesktopSdkHost.h"
#include "player/VOXA_PlayerBall.h"
#include "tests/game/GameFlowWorld.h"
#include "tests/support/GlContextProbe.h"
#include "ui/LevelUI.h"

namespace engine {
std::ostream& operator<<(std::ostream& out, const GpuObjectCounts& c) {
    return out << c.textures << " textures (" << c.textureBytes << " bytes), " << c.buffers
               << " buffers (" << c.bufferBytes << " bytes), " << c.vertexArrays
               << " vertex arrays, " << c.programs << " programs";
}
}  // namespace engine

namespace {

using GameMode = VOXA_GameController::GameMode;

constexpr int kWarmUpRuns = 4;
constexpr int kPlayFrames = 36;
constexpr int kGapsPerRun = 6;
// Long enough for the last "+N" texts to have flown.
constexpr int kResultFrames = 100;

class DrawnRunsTest : public testing::Test {
protected:
    void SetUp() override {
        VOXA_NEEDS_GL_CONTEXT();
        std::string error;
        window_ = engine::OffscreenWindow::Open(180, 374, error);
        ASSERT_TRUE(window_) << error;
        game_ = std::make_unique<voxa::test::GameFlowWorld>();
        engine::OffscreenWindow* w = window_.get();
        engine::InstallRender(game_->World().Engine(), w->Context(),
                              [w] { return w->DrawableSize(); });
        voxa::test::GameFlowWorld::StoreReturningPlayer();
        ASSERT_TRUE(game_->StartGame());
    }

    void TearDown() override {
        game_.reset();  // the renderers let go of their GL objects while the context lives
        window_.reset();
    }

    // An endless run from its start to its fail screen, drawn frame by frame.
    void PlayRun() {
        VOXA_GameController* controller = VOXA_GameController::Instance();
        const VOXA_ResourcesManager* resources = VOXA_ResourcesManager::Instance();
        ASSERT_TRUE(controller && resources && resources->failUIGO);
        controller->CurrentGameMode = GameMode::Infinite;
        controller->OnRestartGame();
        const VOXA_GlobalManager* global = VOXA_GlobalManager::Instance();
        ASSERT_TRUE(global && global->playerScript);
        // Points as for gaps passed: the score counts up and "+N" texts fly.
        for (int gap = 0; gap < kGapsPerRun; ++gap) {
            global->playerScript->comboBlockCount = 1 + gap % 3;
            global->playerScript->CaculateScore();
            Steps(kPlayFrames / kGapsPerRun);
        }
        controller->OnGameEnd();
        resources->failUIGO->SetActive(true);
        Steps(kResultFrames);
        resources->failUIGO->SetActive(false);
    }

    // The picture the level screen shows behind the tower.
    static std::shared_ptr<const engine::Texture> ShownBackground() {
        const VOXA_ResourcesManager* resources = VOXA_ResourcesManager::Instance();
        const LevelUI* hud =
            resources->levelUIGO ? resources->levelUIGO->GetComponent<LevelUI>() : nullptr;
        const engine::ui::RawImage* image = hud ? hud->bgImg.Get() : nullptr;
        return image ? image->texture : nullptr;
    }

    void Steps(int frames) {
        for (int i = 0; i < frames; ++i) {
            game_->Sdk().FlushAnswers();
            game_->World().Step();
        }
    }

    std::unique_ptr<engine::OffscreenWindow> window_;
    std::unique_ptr<voxa::test::GameFlowWorld> game_;
};

TEST_F(DrawnRunsTest, ReplayedRunsHoldNoMoreGlObjectsThanTheFirstOnes) {
    // The first runs show most of the floors' shapes, which stay until they have been idle for a
    // while, and the screens' pictures, which stay while their screens hold them.
    engine::GpuObjectCounts warm;
    for (int run = 0; run < kWarmUpRuns; ++run) {
        ASSERT_NO_FATAL_FAILURE(PlayRun());
        warm.buffers = std::max(warm.buffers, engine::LiveGpuObjects().buffers);
        warm.vertexArrays = std::max(warm.vertexArrays, engine::LiveGpuObjects().vertexArrays);
    }
    const engine::GpuObjectCounts settled = engine::LiveGpuObjects();
    EXPECT_GT(settled.textures, 0) << "nothing was drawn";
    for (int replay = 1; replay <= 2; ++replay) {
        ASSERT_NO_FATAL_FAILURE(PlayRun());
        const engine::GpuObjectCounts live = engine::LiveGpuObjects();
        EXPECT_EQ(live.textures, settled.textures) << "after replay " << replay;
        EXPECT_EQ(live.textureBytes, settled.textureBytes) << "after replay " << replay;
        // Shaders are built when first drawn with, so a replay may still add one, never more
        // than the built-in shaders.
        EXPECT_GE(live.programs, settled.programs) << "after replay " << replay;
        EXPECT_LE(live.programs,
                  static_cast<std::int64_t>(engine::ShaderLibrary::BuiltIns().size()))
            << "after replay " << replay;
        EXPECT_LE(live.buffers, warm.buffers) << "after replay " << replay;
        EXPECT_LE(live.vertexArrays, warm.vertexArrays) << "after replay " << replay;
    }
    EXPECT_EQ(game_->UnexpectedErrors(), 0);
}

TEST_F(DrawnRunsTest, AReplayOnAnotherBackgroundGivesBackTheLastOnesPicture) {
    // Each endless run picks its background at random: enough runs to change it a few times.
    constexpr int kRuns = 12;
    engine::Random::Global().Seed(14);
    ASSERT_NO_FATAL_FAILURE(PlayRun());
    const engine::GpuObjectCounts first = engine::LiveGpuObjects();
    std::shared_ptr<const engine::Texture> shown = ShownBackground();
    ASSERT_TRUE(shown) << "the level screen shows no background";
    const std::int64_t pictureBytes = std::int64_t{shown->Width()} * shown->Height() * 4;
    std::string lastName = VOXA_DataManager::Instance()->CurrentBgFiles;
    std::weak_ptr<const engine::Texture> last = shown;
    shown.reset();
    int changes = 0;
    for (int run = 0; run < kRuns; ++run) {
        ASSERT_NO_FATAL_FAILURE(PlayRun());
        const std::string name = VOXA_DataManager::Instance()->CurrentBgFiles;
        const std::shared_ptr<const engine::Texture> now = ShownBackground();
        ASSERT_TRUE(now) << name;
        if (name == lastName) {
            EXPECT_EQ(last.lock(), now) << name << ": the picture in use was let go and read again";
        } else {
            ++changes;
            EXPECT_TRUE(last.expired()) << lastName << " stayed loaded behind " << name;
        }
        // Another background's picture on the GPU would add a whole picture's bytes.
        EXPECT_LT(engine::LiveGpuObjects().textureBytes, first.textureBytes + pictureBytes)
            << "run " << run << " on " << name;
        lastName = name;
        last = now;
    }
    EXPECT_GE(changes, 3) << "the runs hardly changed their background";
    EXPECT_EQ(game_->UnexpectedErrors(), 0);
}

}  // namespace
