/*
 * Registers a click listener on the return button that runs GameStart, which moves the VOXA button
 * to a fixed place; either button may be unset, and that step is then skipped.
 */
#include "game/LoadScene.h"

#include "engine/core/ComponentDefinition.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"

VOXA_DEFINE_COMPONENT(LoadScene)

void LoadScene::Describe(engine::TypeBuilder<LoadScene>& t) {
    t.Field("VOXA", &LoadScene::VOXA).Field("returnBtn", &LoadScene::returnBtn);
}

void LoadScene::OnCreate() {
    if (!returnBtn) return;
    engine::Ref<LoadScene> self(this);
    returnBtn->onClick.AddListener([self] {
        if (self) self->GameStart();
    });
}

void LoadScene::GameStart() {
    if (VOXA) VOXA->GetTransform().SetPosition(kVoxaButtonPosition);
}
