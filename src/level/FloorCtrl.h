#pragma once

#include <cstddef>

#include "level/VOXA_ItemObject.h"

// One floor of the tower, tagged "BreakTrigger", with a trigger below its ring. A floor breaks at
// most once per spawn: when the ball falls through it, or when the invincible ball smashes it.
// Breaking throws the debris of every ground, counts the floor for the endless mode and gives
// the floor back to "Floors".
class FloorCtrl : public VOXA_ItemObject {
    VOXA_COMPONENT(FloorCtrl, VOXA_ItemObject)

public:
    bool onCollision = false;
    bool onTrigger = false;

    void OnCreate() override;
    void OnSpawn() override;
    void OnTriggerEnter(engine::Collider& other) override;
    // The ball landed on one of the grounds: the invincible ball smashes the whole floor.
    void OnChildCollisionEnter() override;

    // The floor smashed by the invincible ball: its debris takes the ball's material, and the
    // floor counts as a broken block. No crush sound on this path.
    void BreakOnSmash();
    // With `smashedByBall` the debris takes the ball's material, else the ground material.
    void BreakAllGrounds(bool smashedByBall = false);

    // The frame of a floor's wait before it goes back, known once a floor has been made (0
    // before).
    static std::size_t GiveBackFrameBytes() { return giveBackFrameBytes; }

private:
    void GiveBack();
    // The ball hears of the same contact after the floor: the floor leaves a frame later, so
    // that the ball still finds it there.
    engine::Sequence GiveBackNextFrame();
    engine::Sequence SmashNextFrame();

    bool smashPending = false;

    static inline std::size_t giveBackFrameBytes = 0;
};
