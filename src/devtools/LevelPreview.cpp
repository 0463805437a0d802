/*
 * Builds one level when the scene starts, turns its tower and drops in a ball, using values the
 * scene file can set.
 */
#include "devtools/LevelPreview.h"

#include "engine/core/ComponentDefinition.h"
#include "engine/core/SceneObject.h"
#include "engine/resources/Template.h"
#include "framework/VOXA_WObjectPool.h"
#include "level/VOXA_TerrainManager.h"

VOXA_DEFINE_COMPONENT(LevelPreview)

void LevelPreview::Describe(engine::TypeBuilder<LevelPreview>& type) {
    type.Field("levelID", &LevelPreview::levelID)
        .Field("ballTemplate", &LevelPreview::ballTemplate)
        .Field("towerTurnDegrees", &LevelPreview::towerTurnDegrees);
}

void LevelPreview::OnStart() {
    VOXA_TerrainManager* terrain = VOXA_TerrainManager::Instance();
    // Without a terrain manager, or when the level cannot be created, neither the turn nor the
    // ball follows.
    if (!terrain || !terrain->CreateLevel(levelID)) return;
    // A missing platform skips just the turn; the ball is still placed.
    if (engine::SceneObject* platform = engine::SceneObject::Find("Platform"))
        platform->GetTransform().SetLocalEulerAngles({0.0f, towerTurnDegrees, 0.0f});
    // The template places the ball where the game starts it.
    if (const auto ball = VOXA_WObjectPool::GetTemplate(ballTemplate)) ball->Instantiate();
}
