#pragma once

#include <string>

#include "level/VOXA_ItemObject.h"

// A deadly thorn that sweeps to and fro along its ground: it turns about the tower's axis and
// turns back whenever it meets an invisible boundary of the ground or the ball. A thorn whose
// ground leaves no free arc stands still.
class Thorn : public VOXA_ItemObject {
    VOXA_COMPONENT(Thorn, VOXA_ItemObject)

public:
    static void Describe(engine::TypeBuilder<Thorn>& type);

    float occupiedAngleDegree = 30.0f;
    float angularSpeed = 5.0f;  // degrees per second
    float stopTime = 1.0f;
    float maxRotationY = 0.0f;  // the free arc of its ground
    bool enableRotate = false;
    bool inverseRotation = false;
    bool hasParentName = false;
    std::string groundParentName;

    void OnUpdate() override;
    void OnDisable() override;
    void OnChildTriggerEnter() override;

private:
    void SetRotationParameters();
};
