/*
 * Collects pointer, back key and text events as they arrive and publishes them as one frame's
 * state in BeginFrame. The live pointer has a single owner from press to release, and events from
 * others do not disturb it meanwhile. Presses and releases are remembered as flags until the next
 * latch, while the live position and held state carry over from frame to frame.
 */
#include "engine/input/InputSystem.h"

#include <SDL_keyboard.h>
#include <SDL_mouse.h>
#include <SDL_touch.h>

#include "engine/core/Engine.h"

namespace engine {

// The finger id counts only for touch; the mouse and injected input are each a single pointer.
bool InputSystem::Owns(PointerSource source, std::int64_t finger) const {
    return isDown_ && owner_ == source &&
           (source != PointerSource::Touch || finger == ownerFinger_);
}

void InputSystem::PointerPress(glm::vec2 positionPx, PointerSource source, std::int64_t finger) {
    if (isDown_) return;  // the primary pointer is taken
    isDown_ = true;
    owner_ = source;
    ownerFinger_ = finger;
    position_ = positionPx;
    pressedSinceLatch_ = true;
}

void InputSystem::PointerMove(glm::vec2 positionPx, PointerSource source, std::int64_t finger) {
    // A mouse moving with no button down still places the pointer (hover).
    if (Owns(source, finger) || (!isDown_ && source != PointerSource::Touch))
        position_ = positionPx;
}

// Needs the owner's source and finger, so lifting a second finger does not end the first one's
// hold.
void InputSystem::PointerRelease(glm::vec2 positionPx, PointerSource source, std::int64_t finger) {
    if (!Owns(source, finger)) return;
    isDown_ = false;
    position_ = positionPx;
    releasedSinceLatch_ = true;
}

// Ends the hold whoever owns it. A release that still arrives from the old owner is then ignored,
// because nothing is down.
void InputSystem::PointerCancel() {
    if (!isDown_) return;
    isDown_ = false;
    releasedSinceLatch_ = true;
}

void InputSystem::BackKey() {
    backSinceLatch_ = true;
}

bool InputSystem::TakeBackPress() {
    const bool pressed = frame_.back;
    frame_.back = false;
    return pressed;
}

void InputSystem::Typed(TextEvent event) {
    textSinceLatch_.push_back(std::move(event));
}

std::vector<TextEvent> InputSystem::TakeTextEvents() {
    std::vector<TextEvent> taken;
    taken.swap(frame_.text);
    return taken;
}

// Held is the state at this moment, while down and up tell what happened since the last latch. A
// tap that falls wholly between two frames gives down and up true with held false; a release
// followed by a new press gives all three true.
void InputSystem::BeginFrame(Engine&) {
    frame_.down = pressedSinceLatch_;
    frame_.up = releasedSinceLatch_;
    frame_.held = isDown_;
    frame_.position = position_;
    frame_.back = backSinceLatch_;
    // Text nobody took last frame is dropped here. Without the clear, the swap would put it into
    // the pending list and it would show up again a frame later.
    frame_.text.clear();
    frame_.text.swap(textSinceLatch_);
    pressedSinceLatch_ = releasedSinceLatch_ = backSinceLatch_ = false;
}

namespace {

// Writes `out` only when it answers true; the caller passes an uninitialised key and reads it only
// then.
bool EditKeyOf(SDL_Keycode key, EditKey& out) {
    switch (key) {
        case SDLK_BACKSPACE:
            out = EditKey::Backspace;
            return true;
        case SDLK_DELETE:
            out = EditKey::Delete;
            return true;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            out = EditKey::Enter;
            return true;
        case SDLK_LEFT:
            out = EditKey::Left;
            return true;
        case SDLK_RIGHT:
            out = EditKey::Right;
            return true;
        case SDLK_HOME:
            out = EditKey::Home;
            return true;
        case SDLK_END:
            out = EditKey::End;
            return true;
        default:
            return false;
    }
}

}  // namespace

void InputSystem::HandleSdlEvent(const SDL_Event& event, int windowWidthPx, int windowHeightPx,
                                 float pixelsPerPoint) {
    const float w = static_cast<float>(windowWidthPx);
    const float h = static_cast<float>(windowHeightPx);
    // SDL counts y downward from the top, so it is flipped after scaling: in a window 800 pixels
    // high at 2 pixels per point, the mouse at (100, 50) becomes (200, 700).
    auto mouseAt = [&](int x, int y) {
        return glm::vec2(static_cast<float>(x) * pixelsPerPoint,
                         h - static_cast<float>(y) * pixelsPerPoint);
    };
    // Finger coordinates run from 0 to 1: (0.5, 0.25) in a 400 by 800 window becomes (200, 600).
    auto fingerAt = [&](const SDL_TouchFingerEvent& f) { return glm::vec2(f.x * w, h - f.y * h); };
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            const SDL_MouseButtonEvent& b = event.button;
            if (b.which == SDL_TOUCH_MOUSEID || b.button != SDL_BUTTON_LEFT) return;
            if (event.type == SDL_MOUSEBUTTONDOWN)
                PointerPress(mouseAt(b.x, b.y), PointerSource::Mouse);
            else
                PointerRelease(mouseAt(b.x, b.y), PointerSource::Mouse);
            return;
        }
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID) return;
            PointerMove(mouseAt(event.motion.x, event.motion.y), PointerSource::Mouse);
            return;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            const SDL_TouchFingerEvent& f = event.tfinger;
            if (f.touchId == SDL_MOUSE_TOUCHID) return;
            const glm::vec2 at = fingerAt(f);
            if (event.type == SDL_FINGERDOWN)
                PointerPress(at, PointerSource::Touch, f.fingerId);
            else if (event.type == SDL_FINGERMOTION)
                PointerMove(at, PointerSource::Touch, f.fingerId);
            else
                PointerRelease(at, PointerSource::Touch, f.fingerId);
            return;
        }
        case SDL_KEYDOWN: {
            const SDL_Keysym& k = event.key.keysym;
            if (k.scancode == SDL_SCANCODE_ESCAPE || k.scancode == SDL_SCANCODE_AC_BACK ||
                k.sym == SDLK_AC_BACK) {
                // Key repeats are left out, so holding the key counts as one back press.
                if (!event.key.repeat) BackKey();
                return;
            }
            // Held editing keys repeat, as they do in every text field.
            if (EditKey key; EditKeyOf(k.sym, key)) Typed(TextEvent::Edit(key));
            return;
        }
        // Characters come from this event and not from SDL_KEYDOWN, where EditKeyOf turns down
        // ordinary letters, so a typed letter is not entered twice.
        case SDL_TEXTINPUT:
            Typed(TextEvent::Typed(event.text.text));
            return;
        case SDL_TEXTEDITING:
            Typed(TextEvent::Composing(event.edit.text));
            return;
        case SDL_WINDOWEVENT:
            // The release may go to another window; without this the pointer would stay down and
            // block later presses.
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) PointerCancel();
            return;
        default:
            return;
    }
}

InputSystem* InputSystem::Current() {
    Engine* engine = Engine::CurrentOrNull();
    return engine ? engine->GetSystem<InputSystem>() : nullptr;
}

// Looks for an existing system first, so a repeated call keeps its pending events and pointer
// state. A new one is handed over to the engine, and the reference does not own it.
InputSystem& InstallInput(Engine& engine) {
    if (InputSystem* existing = engine.GetSystem<InputSystem>()) return *existing;
    return engine.AddSystem(std::make_unique<InputSystem>());
}

}  // namespace engine
