#pragma once

#include <glm/vec4.hpp>
#include <memory>

#include "engine/core/Component.h"

namespace engine {
class Texture;
}

namespace engine::ui {

class RectTransform;
class UiMesh;

// Something drawn on a canvas within its object's rectangle. Graphics are drawn in hierarchy
// order (a child over its parent, a later sibling over an earlier one); one with raycastTarget
// takes the pointer for its object and hides what lies beneath it from the pointer.
//
// Data fields: color (RGBA in [0, 1]), raycastTarget.
class Graphic : public Component {
    VOXA_COMPONENT(Graphic, Component)

public:
    static void Describe(TypeBuilder<Graphic>& t);

    glm::vec4 color{1.0f};
    bool raycastTarget = true;

    RectTransform* Rect() const;
    // A colour that selectables lay over the graphic's own (tint of a pressed button).
    void SetTint(glm::vec4 tint) { tint_ = tint; }
    glm::vec4 Tint() const { return tint_; }
    glm::vec4 DrawColor() const { return color * tint_; }
    // Pixels per canvas unit of the canvas it is drawn on, told by the UI system as it gathers
    // the frame's graphics.
    void SetCanvasScale(float pixelsPerUnit) { canvasScale_ = pixelsPerUnit; }
    float CanvasScale() const { return canvasScale_; }

    // Adds this graphic's quads, in its own rectangle's space; the caller has begun the mesh
    // with the graphic's placement on the canvas.
    virtual void Populate(UiMesh& mesh);
    virtual std::shared_ptr<const Texture> MainTexture() const { return nullptr; }

private:
    glm::vec4 tint_{1.0f};
    float canvasScale_ = 0.0f;  // 0: not gathered yet
};

}  // namespace engine::ui
