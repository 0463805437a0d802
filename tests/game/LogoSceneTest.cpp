// The logo scene: the word mark plays through, holds, and the game scene follows; going back to
// the logo and on again leaves one of everything.
#include <gtest/gtest.h>

#include <algorithm>
#include <glm/vec3.hpp>

#include "data/CSVReader.h"
#include "data/DataSetter.h"
#include "data/VOXA_DataManager.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/ComponentDefinition.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Animator.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Template.h"
#include "game/GameScenePreload.h"
#include "game/LogoScene.h"
#include "game/VOXA_CameraManager.h"
#include "game/VOXA_GameController.h"
#include "game/VOXA_GameLoader.h"
#include "game/VOXA_GlobalManager.h"
#include "game/VOXA_ResourcesManager.h"
#include "level/VOXA_TerrainManager.h"
#include "tests/game/GameFlowWorld.h"

using engine::SceneObject;
using voxa::test::GameFlowWorld;

namespace {

engine::Animator* LogoAnimator() {
    auto* logo = SceneObject::FindObjectOfType<LogoScene>();
    return logo ? logo->logoAni.Get() : nullptr;
}

// Looks at the logo after everything else of each frame has run, so the last record is what
// the last frame of the logo scene showed.
struct LogoLook {
    float speed = -1.0f;
    float normalizedTime = 0.0f;
    glm::vec3 letterScale{0.0f};
    glm::vec3 letterPosition{0.0f};
};
class LogoProbe : public engine::Component {
    VOXA_COMPONENT(LogoProbe, engine::Component)

public:
    void OnLateUpdate() override {
        engine::Animator* animator = LogoAnimator();
        const SceneObject* letter = SceneObject::Find("A");
        if (!animator || !letter) return;
        last = {animator->speed, animator->GetCurrentStateNormalizedTime(0),
                letter->GetTransform().LocalScale(), letter->GetTransform().LocalPosition()};
    }
    static inline LogoLook last;
};
VOXA_DEFINE_COMPONENT(LogoProbe)

// Steps until the game scene has replaced the logo scene; answers the seconds that took.
double SecondsUntilTheGameScene(GameFlowWorld& game, double limitSec) {
    double t = 0.0;
    while (game.ActiveSceneName() == "LogoScene" && t < limitSec) {
        game.World().Step();
        t += voxa::test::TestWorld::kFrameSec;
    }
    return t;
}

}  // namespace

TEST(LogoSceneTest, TheLogoPlaysOnceThroughHoldsItsLastFrameAndLoadsTheGameScene) {
    GameFlowWorld game;
    game.Load("LogoScene");
    engine::Animator* animator = LogoAnimator();
    ASSERT_NE(animator, nullptr);
    const float length = animator->GetCurrentAnimatorStateInfo(0).length;
    EXPECT_NEAR(length, 1.5f, 0.01f);
    SceneObject::Find("LogoScene")->AddComponent<LogoProbe>();
    LogoProbe::last = {};

    const double waited = SecondsUntilTheGameScene(game, 5.0);
    EXPECT_GE(waited, length - 0.05);
    EXPECT_LE(waited, length + 0.1);
    // The last frame of the logo scene shows the mark complete and held.
    EXPECT_EQ(LogoProbe::last.speed, 0.0f);
    EXPECT_GE(LogoProbe::last.normalizedTime, 1.0f);
    EXPECT_NEAR(LogoProbe::last.letterScale.x, 1.0f, 1e-4f);
    EXPECT_NEAR(LogoProbe::last.letterPosition.y, 0.0f, 1e-3f);

    ASSERT_TRUE(game.RunUntilGameStarted());
    EXPECT_EQ(game.World().Scene().BuildIndex(), LogoScene::kGameSceneIndex);
    EXPECT_EQ(game.UnexpectedErrors(), 0);
}

// The game scene's costly assets are loaded before the logo ends, one a frame so that no frame
// of the logo stalls on all of them, and the start-up that follows finds them in the cache.
TEST(LogoSceneTest, TheGameScenesAssetsLoadOneAFrameWhileTheLogoPlays) {
    using Asset = GameScenePreload::Asset;
    engine::Resources::Clear();  // as in a fresh process
    GameFlowWorld game;
    const std::vector<Asset> plan = GameScenePreload::Plan();
    const auto has = [&](Asset::Kind kind, const std::string& path) {
        return std::find(plan.begin(), plan.end(), Asset{kind, path}) != plan.end();
    };
    EXPECT_TRUE(has(Asset::Kind::Template, "VOXA/Prefabs/UIPrefabs/UI"));
    EXPECT_TRUE(has(Asset::Kind::Template, "VOXA/Prefabs/UIPrefabs/Screens/MainUI"));
    EXPECT_TRUE(has(Asset::Kind::Clip, "VOXA/Audios/BgMusicMenu"));
    const auto cached = [&] {
        return std::count_if(plan.begin(), plan.end(), [](const Asset& asset) {
            return asset.kind == Asset::Kind::Clip
                       ? engine::Resources::IsCached<engine::AudioClip>(asset.path)
                       : engine::Resources::IsCached<engine::Template>(asset.path);
        });
    };
    game.Load("LogoScene");
    long before = cached();
    EXPECT_EQ(before, 0);
    std::size_t framesThatLoaded = 0;
    while (game.ActiveSceneName() == "LogoScene") {
        game.World().Step();
        if (game.ActiveSceneName() != "LogoScene") break;
        const long now = cached();
        framesThatLoaded += now > before ? 1 : 0;
        before = now;
    }
    EXPECT_EQ(before, static_cast<long>(plan.size())) << "loaded before the logo ended";
    // A screen brings the screens it includes along; the rest come a frame each.
    EXPECT_GE(framesThatLoaded, plan.size() * 3 / 4);
    ASSERT_TRUE(game.RunUntilGameStarted());
    EXPECT_EQ(game.UnexpectedErrors(), 0);
}

TEST(LogoSceneTest, ALongerLogoIsWaitedForToItsEnd) {
    GameFlowWorld game;
    game.Load("LogoScene");
    engine::Animator* animator = LogoAnimator();
    ASSERT_NE(animator, nullptr);
    animator->speed = 0.25f;  // six seconds
    EXPECT_NEAR(SecondsUntilTheGameScene(game, 10.0), 6.0, 0.1);
}

TEST(LogoSceneTest, BackToTheLogoAndOnLeavesOneOfEachManagerAndOneUserInterface) {
    GameFlowWorld game;
    game.Load("LogoScene");
    ASSERT_TRUE(game.RunUntilGameStarted());
    const auto* firstGlobal = VOXA_GlobalManager::Instance();

    // The menu's return button loads the logo scene again.
    game.World().Engine().Scenes().LoadScene(std::string("LogoScene"));
    game.World().Step(2);
    EXPECT_EQ(game.ActiveSceneName(), "LogoScene");
    EXPECT_EQ(GameFlowWorld::CountOf<VOXA_GlobalManager>(), 0);
    ASSERT_TRUE(game.RunUntilGameStarted());
    game.World().Step(3);

    EXPECT_NE(VOXA_GlobalManager::Instance(), firstGlobal);
    EXPECT_EQ(GameFlowWorld::CountOf<VOXA_GameLoader>(), 1);
    EXPECT_EQ(GameFlowWorld::CountOf<DataSetter>(), 1);
    EXPECT_EQ(GameFlowWorld::CountOf<VOXA_GlobalManager>(), 1);
    EXPECT_EQ(GameFlowWorld::CountOf<VOXA_GameController>(), 1);
    EXPECT_EQ(GameFlowWorld::CountOf<VOXA_ResourcesManager>(), 1);
    EXPECT_EQ(GameFlowWorld::CountOf<VOXA_CameraManager>(), 1);
    EXPECT_EQ(GameFlowWorld::CountOf<VOXA_DataManager>(), 1);
    EXPECT_EQ(GameFlowWorld::CountOf<VOXA_TerrainManager>(), 1);
    EXPECT_EQ(GameFlowWorld::CountOf<CSVReader>(), 1);
    int userInterfaces = 0, rigs = 0;
    SceneObject::FindActiveAnywhere([&](const SceneObject& o) {
        userInterfaces += o.Name() == "UI" ? 1 : 0;
        rigs += o.Name() == "CameraHolder" ? 1 : 0;
        return false;
    });
    EXPECT_EQ(userInterfaces, 1);
    EXPECT_EQ(rigs, 1);
    EXPECT_EQ(game.UnexpectedErrors(), 0);
}
