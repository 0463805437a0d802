#pragma once

#include <array>
#include <functional>
#include <glm/vec2.hpp>

#include "engine/core/Component.h"

// Turns the "Platform" holder under the player's finger: a sideways drag turns the tower by the
// drag's share of the screen width times rotateSpeed and the drag multiplier, and a swipe leaves
// it spinning on with a decaying speed. Input counts only while the game is being played.
class VOXA_RotateCtrl : public engine::Component {
    VOXA_COMPONENT(VOXA_RotateCtrl, engine::Component)

public:
    static constexpr std::size_t kHistorySize = 4;

    // The last angle changes of the current drag, oldest first (a fixed window, no allocation).
    std::array<float, kHistorySize> speedHistory{};
    std::size_t speedHistoryCount = 0;
    glm::vec2 startPosition{0.0f};
    float currentAngle = 0.0f;       // degrees about the vertical axis
    float currentAngleSpeed = 0.0f;  // degrees per second of the free spin
    float maxRotateSpeed = 400.0f;   // pixels of pointer travel counted per frame
    float rotateSpeed = 400.0f;      // degrees per screen width, before the drag multiplier
    float minSwipeDistX = 0.0f;
    float minSwipeDistY = 0.0f;
    float fastSpeed = 2.5f;  // the drag multiplier; the tuning value replaces it at first run
    bool isRotate = false;

    // Whether the game controller is in its Playing state. Unset, nothing is being played and
    // the tower takes no input.
    std::function<bool()> isPlayingState;

    void OnStart() override;
    void OnUpdate() override;

    float SpeedHistorySum() const;
    // The screen width that drags are measured against, and the turn of one pixel of travel.
    static float ScreenWidthPx();
    float DegreesPerPixel() const { return fastSpeed * rotateSpeed / ScreenWidthPx(); }

private:
    bool IsPlaying() const { return isPlayingState && isPlayingState(); }
    void InputStep();
    void PushSpeed(float change);
};
