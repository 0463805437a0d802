#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"

namespace engine {
class Animator;
}

// The logo scene's one component: plays the word mark once through, holds its last frame and
// loads the game scene.
class LogoScene : public engine::Component {
    VOXA_COMPONENT(LogoScene, engine::Component)

public:
    static void Describe(engine::TypeBuilder<LogoScene>& t);

    // The build index of the game scene.
    static constexpr int kGameSceneIndex = 1;

    void OnStart() override;

    engine::Ref<engine::Animator> logoAni;

private:
    engine::Sequence ShowLogo();
};
