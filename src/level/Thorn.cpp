/*
 * Turns a thorn about the vertical axis, forwards or backwards, while its ground leaves it room.
 * The first update that finds a parent reads the ground's name, and the number in that name
 * decides whether the thorn moves; a child trigger contact then flips the direction. Disabling
 * forgets the name, so the next use reads it afresh.
 */
#include "level/Thorn.h"

#include <spdlog/spdlog.h>

#include "data/CSVReader.h"
#include "engine/core/ComponentDefinition.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

VOXA_DEFINE_COMPONENT(Thorn)

void Thorn::Describe(engine::TypeBuilder<Thorn>& type) {
    type.Field("occupiedAngleDegree", &Thorn::occupiedAngleDegree)
        .Field("angularSpeed", &Thorn::angularSpeed)
        .Field("stopTime", &Thorn::stopTime);
}

void Thorn::OnUpdate() {
    if (!hasParentName) {
        // The thorn stands in a slot; the slot's parent is the ground.
        const engine::Transform* slot = GetTransform().Parent();
        if (slot) {
            const engine::Transform* ground = slot->Parent();
            groundParentName = ground ? ground->Owner().Name() : slot->Owner().Name();
            SetRotationParameters();
            hasParentName = true;
        }
    }
    if (!enableRotate) return;
    const float step = angularSpeed * static_cast<float>(GetEngine()->GetTime().deltaTime);
    GetTransform().Rotate({0.0f, inverseRotation ? -step : step, 0.0f});
}

void Thorn::OnDisable() {
    hasParentName = false;
    groundParentName.clear();
}

void Thorn::OnChildTriggerEnter() {
    inverseRotation = !inverseRotation;
}

void Thorn::SetRotationParameters() {
    enableRotate = true;
    inverseRotation = false;
    maxRotationY = 0.0f;
    constexpr std::string_view prefix = "ground_";
    std::string_view arc = groundParentName;
    if (arc.starts_with(prefix)) arc.remove_prefix(prefix.size());
    // A name like "ground_90" gives 90 - 30 = 60 and the thorn turns; "ground_30" gives 0 and it
    // stands still, as does a name without the prefix or a readable number.
    const auto degrees =
        groundParentName.starts_with(prefix) ? CSVReader::ParseFloat(arc) : std::nullopt;
    if (degrees)
        maxRotationY = *degrees - occupiedAngleDegree;
    else
        spdlog::error("Transform name {} format isn't correct", groundParentName);
    if (maxRotationY == 0.0f) enableRotate = false;
}
