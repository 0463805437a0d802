#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

class LevelUI;
class SignInUI;

// The main menu: starts a run in one of the three modes and opens the side screens.
class MainUI : public engine::Component {
    VOXA_COMPONENT(MainUI, engine::Component)

public:
    static void Describe(engine::TypeBuilder<MainUI>& type);

    engine::Ref<LevelUI> levelUI;
    engine::Ref<SignInUI> signInUI;
    engine::Ref<engine::SceneObject> bgEffectParent;    // background effects (fireworks) go here
    engine::Ref<engine::SceneObject> uiParticleParent;  // the cut scenes' particle effects

    // Shows the stored "DiamondNum" as a plain number.
    void UpdateDiamondNum();
};
