/*
 * Forwards static calls to the input system of the current engine, looked up anew on each call so
 * that no pointer outlives an engine. Queries read the state latched for this frame, while
 * injected events enter by the same methods as window events and wait for the next latch.
 */
#include "engine/input/Input.h"

namespace engine {

bool Input::GetPointerDown() {
    const InputSystem* in = InputSystem::Current();
    return in && in->PointerDown();
}

bool Input::PointerHeld() {
    const InputSystem* in = InputSystem::Current();
    return in && in->PointerHeld();
}

bool Input::GetPointerUp() {
    const InputSystem* in = InputSystem::Current();
    return in && in->PointerUp();
}

glm::vec2 Input::PointerPosition() {
    const InputSystem* in = InputSystem::Current();
    return in ? in->PointerPosition() : glm::vec2(0.0f);
}

bool Input::BackPressed() {
    const InputSystem* in = InputSystem::Current();
    return in && in->BackPressed();
}

// Empties the frame's list, so a second caller in the same frame gets nothing.
std::vector<TextEvent> Input::TakeTextEvents() {
    InputSystem* in = InputSystem::Current();
    return in ? in->TakeTextEvents() : std::vector<TextEvent>{};
}

// Injected input competes for the one primary pointer: this press is ignored while a mouse button
// or finger holds it, and the matching move and release then have no effect on that hold.
void Input::InjectPointerDown(glm::vec2 positionPx) {
    if (InputSystem* in = InputSystem::Current())
        in->PointerPress(positionPx, PointerSource::Injected);
}

void Input::InjectPointerMove(glm::vec2 positionPx) {
    if (InputSystem* in = InputSystem::Current())
        in->PointerMove(positionPx, PointerSource::Injected);
}

void Input::InjectPointerUp(glm::vec2 positionPx) {
    if (InputSystem* in = InputSystem::Current())
        in->PointerRelease(positionPx, PointerSource::Injected);
}

void Input::InjectBack() {
    if (InputSystem* in = InputSystem::Current()) in->BackKey();
}

void Input::InjectText(std::string utf8) {
    if (InputSystem* in = InputSystem::Current()) in->Typed(TextEvent::Typed(std::move(utf8)));
}

void Input::InjectEditKey(EditKey key) {
    if (InputSystem* in = InputSystem::Current()) in->Typed(TextEvent::Edit(key));
}

void HandleSdlEvent(const SDL_Event& event, int windowWidthPx, int windowHeightPx,
                    float pixelsPerPoint) {
    if (InputSystem* in = InputSystem::Current())
        in->HandleSdlEvent(event, windowWidthPx, windowHeightPx, pixelsPerPoint);
}

}  // namespace engine
