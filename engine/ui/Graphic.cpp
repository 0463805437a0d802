#include "engine/ui/Graphic.h"

#include "engine/core/ComponentDefinition.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiMesh.h"

namespace engine::ui {

VOXA_DEFINE_COMPONENT(Graphic)

void Graphic::Describe(TypeBuilder<Graphic>& t) {
    t.Field("color", &Graphic::color).Field("raycastTarget", &Graphic::raycastTarget);
}

RectTransform* Graphic::Rect() const {
    return RectOf(Owner());
}

void Graphic::Populate(UiMesh& mesh) {
    RectTransform* rect = Rect();
    if (!rect) return;
    const glm::vec4 r = rect->Rect();
    mesh.Quad({r.x, r.y}, {r.x + r.z, r.y + r.w}, {0, 0, 1, 1}, DrawColor());
}

}  // namespace engine::ui
