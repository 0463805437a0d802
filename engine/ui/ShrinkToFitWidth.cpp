#include "engine/ui/ShrinkToFitWidth.h"

#include <algorithm>

#include "engine/core/ComponentDefinition.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

VOXA_DEFINE_COMPONENT(ShrinkToFitWidth)

void ShrinkToFitWidth::Describe(TypeBuilder<ShrinkToFitWidth>& t) {
    t.Field("margin", &ShrinkToFitWidth::margin);
}

float ShrinkToFitWidth::ScaleFor(float width, float room, float margin) {
    const float usable = room - 2.0f * margin;
    if (width <= 0.0f || usable <= 0.0f) return 1.0f;
    return std::min(1.0f, usable / width);
}

void ShrinkToFitWidth::OnEnable() {
    Fit();
}

// Late, so that a screen resized or a panel resized in this frame is fitted before it is drawn.
void ShrinkToFitWidth::OnLateUpdate() {
    Fit();
}

void ShrinkToFitWidth::Fit() {
    const RectTransform* rect = RectOf(Owner());
    if (!rect) return;
    const float scale = ScaleFor(rect->Size().x, rect->ParentRect().z, margin);
    Transform& t = GetTransform();
    const glm::vec3 now = t.LocalScale();
    if (now.x != scale || now.y != scale) t.SetLocalScale({scale, scale, now.z});
}

}  // namespace engine::ui
