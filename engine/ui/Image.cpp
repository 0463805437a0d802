/*
 * Builds the quads for a sprite: one for a plain, filled or aspect-preserving picture, nine for a
 * sliced one. Populate settles the cases in order, so a missing sprite ends the work first and
 * slicing comes before aspect and fill, which it ignores. Positions are in the rectangle's own
 * space, and texture coordinates come from the sprite's UvRect.
 */
#include "engine/ui/Image.h"

#include <algorithm>

#include "engine/core/ComponentDefinition.h"
#include "engine/render/Texture.h"
#include "engine/resources/AssetField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiMesh.h"

namespace engine::ui {

VOXA_DEFINE_COMPONENT(Image)

void Image::Describe(TypeBuilder<Image>& t) {
    t.Field("sprite", &Image::sprite)
        .Field("imageType", &Image::type)
        .Field("fillMethod", &Image::fillMethod)
        .Field("fillAmount", &Image::fillAmount)
        .Field("preserveAspect", &Image::preserveAspect);
}

std::shared_ptr<const Texture> Image::MainTexture() const {
    return sprite ? sprite->GetTexture() : nullptr;
}

void Image::SetNativeSize() {
    RectTransform* rect = Rect();
    if (!rect || !sprite) return;
    const glm::vec4 r = sprite->Rect();
    // With the anchors made equal, the size delta set next is the full size and no longer an
    // addition to a stretched span.
    rect->SetAnchorMax(rect->AnchorMin());
    rect->SetSizeDelta({r.z, r.w});
}

void Image::Populate(UiMesh& mesh) {
    RectTransform* rt = Rect();
    if (!rt) return;
    glm::vec4 r = rt->Rect();
    // Unlike the rectangle, which is origin and size, this holds two corners: (x, y) is the
    // minimum and (z, w) the maximum.
    const glm::vec4 uv = sprite ? sprite->UvRect() : glm::vec4(0, 0, 1, 1);
    if (!sprite) {
        mesh.Quad({r.x, r.y}, {r.x + r.z, r.y + r.w}, uv, DrawColor());
        return;
    }
    // A sliced image whose sprite has no border falls through and is drawn as one quad, so
    // preserveAspect applies to it.
    if (type == ImageType::Sliced && sprite->Border() != glm::vec4(0.0f)) {
        PopulateSliced(mesh, r);
        return;
    }
    if (preserveAspect && sprite->Rect().w > 0 && r.w > 0) {
        const float spriteAspect = sprite->Rect().z / sprite->Rect().w;
        // The rectangle is too wide here, so its width shrinks; otherwise its height does. A
        // 100x50 sprite in a 400x100 rectangle has aspect 2 against 4: the width becomes 200, and
        // a pivot of 0.5 moves x by 100 to centre it.
        if (r.z / r.w > spriteAspect) {
            const float w = r.w * spriteAspect;
            r.x += (r.z - w) * rt->Pivot().x;
            r.z = w;
        } else {
            const float h = r.z / spriteAspect;
            r.y += (r.w - h) * rt->Pivot().y;
            r.w = h;
        }
    }
    glm::vec2 max{r.x + r.z, r.y + r.w};
    glm::vec4 fillUv = uv;
    if (type == ImageType::Filled) {
        // Position and texture are cut by the same fraction, so the picture is cropped and not
        // squeezed. At 0.25, a width of 200 becomes 50 and a u range of 0.2 to 0.6 ends at 0.3.
        const float f = std::clamp(fillAmount, 0.0f, 1.0f);
        if (fillMethod == FillMethod::Horizontal) {
            max.x = r.x + r.z * f;
            fillUv.z = uv.x + (uv.z - uv.x) * f;
        } else {
            max.y = r.y + r.w * f;
            fillUv.w = uv.y + (uv.w - uv.y) * f;
        }
    }
    mesh.Quad({r.x, r.y}, max, fillUv, DrawColor());
}

void Image::PopulateSliced(UiMesh& mesh, glm::vec4 r) {
    const glm::vec4 px = sprite->Rect();
    const glm::vec4 uv = sprite->UvRect();
    const glm::vec4 border = sprite->Border();  // left, bottom, right, top in pixels
    // Borders shrink together when the rectangle is smaller than both of them.
    const float sx = std::min(1.0f, r.z / std::max(border.x + border.z, 1e-3f));
    const float sy = std::min(1.0f, r.w / std::max(border.y + border.w, 1e-3f));
    // Two borders of 20 in a width of 30 give a scale of 0.75: each is drawn 15 wide and the
    // middle column has no width.
    const float xs[4] = {r.x, r.x + border.x * sx, r.x + r.z - border.z * sx, r.x + r.z};
    const float ys[4] = {r.y, r.y + border.y * sy, r.y + r.w - border.w * sy, r.y + r.w};
    const float du = (uv.z - uv.x) / px.z, dv = (uv.w - uv.y) / px.w;
    // Borders are not scaled here, so a border shrunk on screen still shows its whole part of the
    // picture.
    const float us[4] = {uv.x, uv.x + border.x * du, uv.z - border.z * du, uv.z};
    const float vs[4] = {uv.y, uv.y + border.y * dv, uv.w - border.w * dv, uv.w};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i)
            mesh.Quad({xs[i], ys[j]}, {xs[i + 1], ys[j + 1]}, {us[i], vs[j], us[i + 1], vs[j + 1]},
                      DrawColor());
}

}  // namespace engine::ui
