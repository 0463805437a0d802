#pragma once

#include <glm/vec4.hpp>
#include <memory>

#include "engine/render/Texture.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

// A whole texture (or the part uvRect of it: x, y, width, height in texture coordinates) drawn in
// its rectangle, tinted by its colour; the colour's alpha fades it.
//
// Data fields: Graphic's, texture, uvRect.
class RawImage : public Graphic {
    VOXA_COMPONENT(RawImage, Graphic)

public:
    static void Describe(TypeBuilder<RawImage>& t);

    std::shared_ptr<const Texture> texture;
    glm::vec4 uvRect{0.0f, 0.0f, 1.0f, 1.0f};

    // Sizes the rectangle to the texture's picture (one pixel, one canvas unit).
    void SetNativeSize();

    void Populate(UiMesh& mesh) override;
    std::shared_ptr<const Texture> MainTexture() const override { return texture; }
};

}  // namespace engine::ui
