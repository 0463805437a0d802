#include "devtools/DevtoolsComponents.h"

#include "devtools/LevelPreview.h"
#include "devtools/SdkGallery.h"
#include "devtools/TowerDemoBall.h"
#include "devtools/TowerDemoTower.h"
#include "devtools/autoplay/Autoplay.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

void RegisterDevtoolsComponents() {
    engine::RegisterComponent<TowerDemoTower>();
    engine::RegisterComponent<TowerDemoBall>();
    engine::RegisterComponent<SdkGallery>();
    engine::RegisterComponent<LevelPreview>();
    engine::RegisterComponent<Autoplay>();
}

nlohmann::json DevtoolsState() {
    const TowerDemoBall* ball = engine::SceneObject::FindObjectOfType<TowerDemoBall>();
    if (!ball) return nullptr;
    const engine::SceneObject* tower = engine::SceneObject::Find("Tower");
    return {{"ballHeight", ball->GetTransform().Position().y},
            {"landings", ball->Landings()},
            {"towerTurnDegrees", tower ? tower->GetTransform().LocalEulerAngles().y : 0.0f}};
}
