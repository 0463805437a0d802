#pragma once

#include <string>

#include "engine/core/Component.h"

// A developer scene's level: builds one level of the Level table through the terrain manager
// and puts the physical ball above its top floor, where the game starts it.
class LevelPreview : public engine::Component {
    VOXA_COMPONENT(LevelPreview, engine::Component)

public:
    static void Describe(engine::TypeBuilder<LevelPreview>& type);

    std::string levelID = "1";
    std::string ballTemplate = "PlayerBall_01";
    float towerTurnDegrees = 0.0f;

    void OnStart() override;
};
