#pragma once

#include <cstdint>
#include <glm/vec4.hpp>
#include <memory>
#include <optional>

#include "engine/core/Component.h"
#include "engine/render/Material.h"

// The developer scene's tower: builds its floors when it is created and turns under a horizontal
// drag of the primary pointer, the way the game's tower does, so that render, physics, input,
// trails and particles can be seen working together without the game around them.
class TowerDemoTower : public engine::Component {
    VOXA_COMPONENT(TowerDemoTower, engine::Component)

public:
    static void Describe(engine::TypeBuilder<TowerDemoTower>& type);

    void OnCreate() override;
    void OnUpdate() override;

    int floorCount = 10;
    float floorHeight = 12.0f;
    int segmentsPerFloor = 5;
    float gapDegrees = 60.0f;
    float innerRadius = 4.0f;
    float outerRadius = 14.0f;
    float thickness = 2.0f;
    float columnRadius = 4.2f;
    float degreesPerPixel = 0.45f;
    int seed = 7;
    std::shared_ptr<const engine::Material> groundMaterial;
    std::shared_ptr<const engine::Material> finishMaterial;
    std::shared_ptr<const engine::Material> columnMaterial;

private:
    void BuildFloor(int index, float gapStartDegrees);
    void BuildColumn();

    std::optional<float> lastPointerX_;
};
