#pragma once

#include <glm/vec4.hpp>
#include <memory>

#include "engine/core/Component.h"

namespace engine {
class Material;
class Texture;
}  // namespace engine

namespace engine::ui {

class RectTransform;
class UiMesh;

// Something drawn on a canvas within its object's rectangle. Graphics are drawn in hierarchy
// order (a child over its parent, a later sibling over an earlier one); one with raycastTarget
// takes the pointer for its object and hides what lies beneath it from the pointer.
//
// A graphic may carry a material. The UI draws only one kind differently: a "Gradient" material
// ("_TopColor" above, "_BottomColor" below, along the graphic's v coordinate) replaces the
// picture with its two colours, still tinted by the graphic's colour. Any other material is
// ignored by the UI and the picture is drawn as usual.
//
// Data fields: color (RGBA in [0, 1]), raycastTarget, material (a material's path).
class Graphic : public Component {
    VOXA_COMPONENT(Graphic, Component)

public:
    static void Describe(TypeBuilder<Graphic>& t);

    glm::vec4 color{1.0f};
    bool raycastTarget = true;
    // Drawn as it is at every frame, so a material handed over by a renderer (its MaterialHandle)
    // keeps showing that renderer's changes.
    std::shared_ptr<const Material> material;

    // A material of the graphic's own to write into: a copy of `material` made on first use
    // (of an empty "Gradient" material when there is none), which then becomes `material`.
    // Giving the graphic another material later starts a new copy on the next call.
    Material& EditableMaterial();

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
    std::shared_ptr<Material> ownMaterial_;
    glm::vec4 tint_{1.0f};
    float canvasScale_ = 0.0f;  // 0: not gathered yet
};

}  // namespace engine::ui
