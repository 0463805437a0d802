/*
 * Supplies what drawn UI components share: a plain quad filling the rectangle in the tinted
 * colour, and a private material made only when someone asks to write to it. Subclasses can
 * replace the quad by overriding Populate.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/ComponentDefinition.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Material.h"
#include "engine/resources/AssetField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiMesh.h"

namespace engine::ui {

VOXA_DEFINE_COMPONENT(Graphic)

void Graphic::Describe(TypeBuilder<Graphic>& t) {
    t.Field("color", &Graphic::color)
        .Field("raycastTarget", &Graphic::raycastTarget)
        .Field("material", &Graphic::material);
}

Material& Graphic::EditableMaterial() {
    // A clone shares `material` with its original but not the copy, so it copies again.
    if (!ownMaterial_ || material != ownMaterial_) {
        ownMaterial_ = material ? std::make_shared<Material>(*material)
                                : std::make_shared<Material>("Default", "Gradient");
        // The check above compares these two pointers, so without this assignment each call would
        // make another copy and drop earlier edits.
        material = ownMaterial_;
    }
    return *ownMaterial_;
}

RectTransform* Graphic::Rect() const {
    return RectOf(Owner());
}

void Graphic::Populate(UiMesh& mesh) {
    RectTransform* rect = Rect();
    if (!rect) return;
    // Holds x, y, width and height, hence the sums for the far corner.
    const glm::vec4 r = rect->Rect();
    mesh.Quad({r.x, r.y}, {r.x + r.z, r.y + r.w}, {0, 0, 1, 1}, DrawColor());
}

}  // namespace engine::ui
