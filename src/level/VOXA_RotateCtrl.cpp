/*
 * Turns its object about the vertical axis from horizontal pointer travel and lets it coast after
 * release. Each update during play reads the pointer first, then decays the free speed, adds it to
 * the angle and writes the angle to the transform. A drag changes the angle directly and records
 * the changes; releasing turns the recorded ones into the coasting speed.
 */
#include "level/VOXA_RotateCtrl.h"

#include <algorithm>
#include <cmath>

#include "data/DataSetter.h"
#include "engine/core/ComponentDefinition.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/ui/UiSystem.h"
#include "game/VOXA_GameController.h"

VOXA_DEFINE_COMPONENT(VOXA_RotateCtrl)

float VOXA_RotateCtrl::ScreenWidthPx() {
    if (const engine::ui::UiSystem* ui = engine::ui::UiSystem::Current())
        return static_cast<float>(std::max(1, ui->ScreenSize().x));
    return 1080.0f;
}

void VOXA_RotateCtrl::OnStart() {
    if (const DataSetter* tuning = DataSetter::Instance()) fastSpeed = tuning->rotateSensitivity;
    // The tower turns only while a game is being played; a test may have put its own in.
    if (!isPlayingState)
        isPlayingState = [] {
            const VOXA_GameController* controller = VOXA_GameController::Instance();
            return controller &&
                   controller->CurGameState() == VOXA_GameController::GameState::Playing;
        };
}

void VOXA_RotateCtrl::OnUpdate() {
    isRotate = IsPlaying();
    if (!isRotate) return;
    InputStep();
    const float dt = static_cast<float>(GetEngine()->GetTime().deltaTime);
    // Loses a share of the speed proportional to the frame time: at 0.02 s a tenth goes, so 48
    // becomes 43.2. The clamp keeps a long frame from reversing the spin.
    currentAngleSpeed += (0.0f - currentAngleSpeed) * std::clamp(dt * 5.0f, 0.0f, 1.0f);
    currentAngle += currentAngleSpeed * dt;
    GetTransform().SetLocalEulerAngles({0.0f, currentAngle, 0.0f});
}

void VOXA_RotateCtrl::InputStep() {
    const glm::vec2 pointer = engine::Input::PointerPosition();
    const float dx = pointer.x - startPosition.x;
    const float dist = std::clamp(std::abs(dx), 0.0f, maxRotateSpeed);
    const float sign = dx >= 0.0f ? 1.0f : -1.0f;
    if (!IsPlaying()) return;

    if (engine::Input::GetPointerDown()) {
        speedHistoryCount = 0;
        currentAngleSpeed = 0.0f;
    } else if (engine::Input::PointerHeld() && !engine::Input::GetPointerUp()) {
        const float n = dist / ScreenWidthPx();
        // On a 1080 pixel screen, 108 pixels give n = 0.1 and, with the defaults, 0.1 * 2.5 * 400
        // = 100 degrees, subtracted from the angle.
        const float delta = n * sign * fastSpeed * rotateSpeed;
        currentAngleSpeed = 0.0f;
        PushSpeed(n > minSwipeDistX ? -delta : 0.0f);
        currentAngle -= delta;
    } else if (engine::Input::GetPointerUp() && dist > minSwipeDistX) {
        // Four changes of 2 degrees sum to 8 and start a spin of 48 degrees per second.
        currentAngleSpeed = 6.0f * SpeedHistorySum();
    } else {
        return;
    }
    startPosition = pointer;
}

void VOXA_RotateCtrl::PushSpeed(float change) {
    if (speedHistoryCount == kHistorySize) {
        std::rotate(speedHistory.begin(), speedHistory.begin() + 1, speedHistory.end());
        speedHistory[kHistorySize - 1] = change;
        return;
    }
    speedHistory[speedHistoryCount++] = change;
}

float VOXA_RotateCtrl::SpeedHistorySum() const {
    float sum = 0.0f;
    for (std::size_t i = 0; i < speedHistoryCount; ++i)
        sum += speedHistory[i];
    return sum;
}
