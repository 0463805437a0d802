#pragma once

#include <SDL_events.h>

#include <glm/vec2.hpp>
#include <string>
#include <vector>

#include "engine/input/InputSystem.h"
#include "engine/input/TextEvent.h"

namespace engine {

// The running engine's input, for game and UI code. Without an input system every query reads
// as no input at all and injected events are dropped.
class Input {
public:
    // The primary pointer (the first touch, or the left mouse button) in this frame.
    static bool GetPointerDown();
    static bool PointerHeld();
    static bool GetPointerUp();
    // Pixels from the bottom-left corner of the window.
    static glm::vec2 PointerPosition();
    // Android's back key, or Escape on desktop, went down this frame.
    static bool BackPressed();
    static std::vector<TextEvent> TakeTextEvents();

    // Events as a player would make them, seen from the next frame on (tests, the built-in
    // player).
    static void InjectPointerDown(glm::vec2 positionPx);
    static void InjectPointerMove(glm::vec2 positionPx);
    static void InjectPointerUp(glm::vec2 positionPx);
    static void InjectBack();
    static void InjectText(std::string utf8);
    static void InjectEditKey(EditKey key);
};

// Hands one event of the window's event pump to the running engine's input system.
void HandleSdlEvent(const SDL_Event& event, int windowWidthPx, int windowHeightPx,
                    float pixelsPerPoint = 1.0f);

}  // namespace engine
