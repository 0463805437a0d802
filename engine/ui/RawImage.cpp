/*
 * Draws a texture, or a part of it, as one quad over the object's rectangle.
 */
#include "engine/ui/RawImage.h"

#include "engine/core/ComponentDefinition.h"
#include "engine/resources/AssetField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiMesh.h"

namespace engine::ui {

VOXA_DEFINE_COMPONENT(RawImage)

void RawImage::Describe(TypeBuilder<RawImage>& t) {
    t.Field("texture", &RawImage::texture).Field("uvRect", &RawImage::uvRect);
}

void RawImage::SetNativeSize() {
    RectTransform* rect = Rect();
    if (!rect || !texture) return;
    // With both anchors at one point the size equals sizeDelta: a 200 by 100 texture with a uvRect
    // 0.5 wide and 1 high gives 100 by 100.
    rect->SetAnchorMax(rect->AnchorMin());
    rect->SetSizeDelta({texture->Width() * uvRect.z, texture->Height() * uvRect.w});
}

void RawImage::Populate(UiMesh& mesh) {
    RectTransform* rt = Rect();
    if (!rt) return;
    const glm::vec4 r = rt->Rect();
    mesh.Quad({r.x, r.y}, {r.x + r.z, r.y + r.w},
              {uvRect.x, uvRect.y, uvRect.x + uvRect.z, uvRect.y + uvRect.w}, DrawColor());
}

}  // namespace engine::ui
