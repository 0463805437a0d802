#pragma once

#include <glm/vec4.hpp>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Material;
class MeshRenderer;
class SpriteRenderer;
namespace ui {
class Graphic;
class Image;
class RawImage;
}  // namespace ui
}  // namespace engine

// Paints a background: writes a top and a bottom colour into the gradient material
// ("_TopColor", "_BottomColor") of a UI raw image, a mesh renderer, or a sprite renderer whose
// material a UI image then shows too. The pair comes from VOXA_MatColorManager. Meant to be
// called from a layout event; it keeps no state of its own.
class VOXA_GradientBgController : public engine::Component {
    VOXA_COMPONENT(VOXA_GradientBgController, engine::Component)

public:
    static void Describe(engine::TypeBuilder<VOXA_GradientBgController>& t);

    engine::Ref<engine::ui::RawImage> bgImage;
    std::shared_ptr<const engine::Material> bgMaterial;  // kept for the layout; not used here
    engine::Ref<engine::ui::Graphic> cRenderer;          // kept for the layout; not used here
    engine::Ref<engine::SpriteRenderer> sRenderer;
    engine::Ref<engine::MeshRenderer> mRenderer;
    engine::Ref<engine::ui::Image> image;

    // Into the raw image's material, then logs the pair.
    void SetColors(glm::vec4 top, glm::vec4 bottom);
    // A new pair into the mesh renderer's own material.
    void SetMatColors();
    // A new pair into the sprite renderer's own material, which the UI image then draws with.
    void SetImageMatColors();

    // "RGBA(0.200, 0.400, 0.800, 1.000)": how colours read in the log.
    static std::string ColorText(glm::vec4 color);

private:
    void SetMatColor(glm::vec4 top, glm::vec4 bottom);
    // Picks a new pair; false (with the error logged) when there is no colour manager.
    bool PickColors(glm::vec4& top, glm::vec4& bottom);
};
