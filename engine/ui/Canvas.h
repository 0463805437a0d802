#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace engine::ui {

class RectTransform;

// The root of a UI tree, drawn over the 3D cameras. The canvas is `referenceHeight` units tall
// (2248 by default) scaled to the height of the screen; its width follows the screen's aspect
// ratio. Its rectangle is centred on its object's origin, so canvas coordinates run from
// (-width/2, -height/2) at the lower-left corner of the screen to (width/2, height/2). Canvases
// are drawn in ascending sortingOrder (and in the order they were enabled among equals); the
// pointer tries the last drawn first.
//
// A canvas marked behindScene is drawn behind the 3D scene instead (a background picture under
// the tower): right after the first camera's clear, before any geometry. Nested in another
// canvas it is left out of that one and drawn behind with what lies below it; the pointer tries
// it after every canvas drawn over the scene.
//
// A canvas marked topmost is drawn after everything else, the cameras drawn over the UI
// included, whatever its sortingOrder (a window of the host over the whole game); among the
// topmost canvases the sortingOrder holds, and the pointer tries them first.
//
// Data fields: referenceHeight, sortingOrder, behindScene, topmost.
class Canvas : public Component {
    VOXA_COMPONENT(Canvas, Component)

public:
    static void Describe(TypeBuilder<Canvas>& t);
    void OnEnable() override;
    void OnDisable() override;

    float referenceHeight = 2248.0f;
    int sortingOrder = 0;
    bool behindScene = false;
    bool topmost = false;

    // Sizes the canvas for a screen of `pixels`; done by the UI system every frame.
    void FitScreen(glm::ivec2 pixels);
    glm::ivec2 ScreenPixels() const { return screen_; }
    float PixelsPerUnit() const;
    glm::vec2 SizeInUnits() const;

    // Pixels from the bottom-left corner of the screen ↔ canvas units.
    glm::vec2 ScreenToCanvas(glm::vec2 pixels) const;
    glm::vec2 CanvasToScreen(glm::vec2 units) const;
    // A point in world space ↔ canvas units (through the canvas object's own placement).
    glm::mat4 WorldToCanvas() const;
    RectTransform* Rect() const;

private:
    glm::ivec2 screen_{1080, 2248};
};

// The canvas a UI object is drawn on (the nearest above it, itself included), or null.
Canvas* CanvasOf(const Transform& t);
// A point on the screen (pixels from the bottom-left) in the local space of `rect`; false when
// the rectangle is on no canvas.
bool ScreenToLocal(const RectTransform& rect, glm::vec2 pixels, glm::vec2& local);

}  // namespace engine::ui
