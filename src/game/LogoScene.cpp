#include "game/LogoScene.h"

#include <spdlog/spdlog.h>

#include "engine/core/ComponentDefinition.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"  // reading references from data
#include "engine/render/Animator.h"
#include "game/GameScenePreload.h"

VOXA_DEFINE_COMPONENT(LogoScene)

void LogoScene::Describe(engine::TypeBuilder<LogoScene>& t) {
    t.Field("logoAni", &LogoScene::logoAni);
}

void LogoScene::OnStart() {
    StartSequence(ShowLogo());
    // While the logo plays, the game scene's assets load a frame at a time.
    StartSequence(GameScenePreload::LoadAhead());
}

engine::Sequence LogoScene::ShowLogo() {
    if (!logoAni) {
        // Without its animation the logo has nothing to wait for; the game still starts.
        spdlog::error("The logo scene has no logo animator; the game scene loads at once");
    } else {
        co_await engine::WaitUntil(
            [this] { return !logoAni || logoAni->GetCurrentStateNormalizedTime(0) >= 1.0f; });
        if (logoAni) logoAni->speed = 0.0f;
        spdlog::info("The logo has played");
    }
    if (engine::Engine* engine = GetEngine()) engine->Scenes().LoadScene(kGameSceneIndex);
}
