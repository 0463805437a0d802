#pragma once

#include <memory>

#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

enum class ImageType { Simple = 0, Sliced = 1, Filled = 2 };
enum class FillMethod { Horizontal = 0, Vertical = 1 };

// A sprite drawn in its rectangle, tinted by its colour. A sliced image keeps the sprite's
// borders at their size in pixels (one pixel, one canvas unit) and stretches the middle, for
// panels and buttons; a filled image shows the part fillAmount of the sprite from the left
// (Horizontal) or from the bottom (Vertical). Without a sprite it is a plain rectangle.
//
// Data fields: Graphic's, sprite, imageType (type), fillMethod, fillAmount, preserveAspect.
class Image : public Graphic {
    VOXA_COMPONENT(Image, Graphic)

public:
    static void Describe(TypeBuilder<Image>& t);

    std::shared_ptr<const Sprite> sprite;
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    float fillAmount = 1.0f;
    bool preserveAspect = false;

    // Sizes the rectangle to the sprite's picture (one pixel, one canvas unit).
    void SetNativeSize();

    void Populate(UiMesh& mesh) override;
    std::shared_ptr<const Texture> MainTexture() const override;

private:
    void PopulateSliced(UiMesh& mesh, glm::vec4 rect);
};

}  // namespace engine::ui
