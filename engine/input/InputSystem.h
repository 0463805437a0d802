#pragma once

#include <SDL_events.h>

#include <cstdint>
#include <glm/vec2.hpp>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/input/TextEvent.h"

namespace engine {

class Engine;

// Where a pointer event came from. The primary pointer belongs to the first source that presses
// while it is up (the left mouse button, one finger, or injected input); the others are ignored
// until it is released, so a second finger never drags the tower.
enum class PointerSource { Mouse, Touch, Injected };

// The input of one frame: the primary pointer, the back key and the text typed. Events arrive
// between frames (from the window's event pump, or injected by tests and the built-in player)
// and are latched at the start of the next frame, so every reader in a frame sees the same
// state and a press and release that both fall between two frames are both seen.
class InputSystem : public EngineSystem {
public:
    // ---- events, seen from the next frame on -------------------------------------------------
    // Positions are in pixels from the bottom-left corner of the window.
    void PointerPress(glm::vec2 positionPx, PointerSource source, std::int64_t finger = 0);
    void PointerMove(glm::vec2 positionPx, PointerSource source, std::int64_t finger = 0);
    void PointerRelease(glm::vec2 positionPx, PointerSource source, std::int64_t finger = 0);
    // The pointer is lost without a release of its own (the window lost focus, a touch was
    // cancelled): it counts as released where it was.
    void PointerCancel();
    void BackKey();
    void Typed(TextEvent event);

    // Translates one SDL event: the left mouse button, fingers (normalised coordinates scaled to
    // the window's pixels), Escape and Android's back key, text input, composition and editing
    // keys. Mouse coordinates are in window points; `pixelsPerPoint` scales them to pixels on
    // high-density displays. SDL's synthetic mouse events for touches (and touches for mice) are
    // skipped, so one finger is one pointer.
    void HandleSdlEvent(const SDL_Event& event, int windowWidthPx, int windowHeightPx,
                        float pixelsPerPoint = 1.0f);

    // ---- this frame --------------------------------------------------------------------------
    bool PointerDown() const { return frame_.down; }  // went down this frame
    bool PointerHeld() const { return frame_.held; }  // down at the start of this frame
    bool PointerUp() const { return frame_.up; }      // went up this frame
    glm::vec2 PointerPosition() const { return frame_.position; }
    bool BackPressed() const { return frame_.back; }
    // A layer over the game (a platform's dialogue or advertisement) takes this frame's back key
    // before the game reads it: true when the key went down this frame, and from then on this
    // frame reads as without it.
    bool TakeBackPress();
    // This frame's text events, handed over once (the focused field takes them).
    std::vector<TextEvent> TakeTextEvents();
    const std::vector<TextEvent>& TextEvents() const { return frame_.text; }

    // The input system of the running engine; null when none is installed.
    static InputSystem* Current();

    void BeginFrame(Engine& engine) override;

private:
    struct FrameState {
        bool down = false;
        bool held = false;
        bool up = false;
        bool back = false;
        glm::vec2 position{0.0f};
        std::vector<TextEvent> text;
    };
    bool Owns(PointerSource source, std::int64_t finger) const;

    // Between frames: what happened since the last latch, and the pointer as it stands now.
    bool pressedSinceLatch_ = false;
    bool releasedSinceLatch_ = false;
    bool backSinceLatch_ = false;
    std::vector<TextEvent> textSinceLatch_;
    bool isDown_ = false;
    PointerSource owner_ = PointerSource::Mouse;
    std::int64_t ownerFinger_ = 0;
    glm::vec2 position_{0.0f};

    FrameState frame_;
};

// Adds the input system to `engine` (once; a second call answers the one installed). Install it
// first, so that systems reading input in their own BeginFrame see the new frame's state.
InputSystem& InstallInput(Engine& engine);

}  // namespace engine
