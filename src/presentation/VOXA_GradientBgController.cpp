/*
 * Sends one colour pair to the gradient material a caller chose. SetColors is given its pair,
 * while SetMatColors and SetImageMatColors have PickColors draw a fresh one from the colour
 * manager. All three paths end in WritePair, so the two shader property names are used in one
 * place. A missing renderer or manager is logged and leaves the materials as they were.
 */
#include "presentation/VOXA_GradientBgController.h"

#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include "engine/core/ComponentDefinition.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/AssetField.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "presentation/VOXA_MatColorManager.h"

VOXA_DEFINE_COMPONENT(VOXA_GradientBgController)

namespace {

constexpr const char* kTopColor = "_TopColor";
constexpr const char* kBottomColor = "_BottomColor";

void WritePair(engine::Material& material, glm::vec4 top, glm::vec4 bottom) {
    material.SetColor(kTopColor, top);
    material.SetColor(kBottomColor, bottom);
}

}  // namespace

void VOXA_GradientBgController::Describe(engine::TypeBuilder<VOXA_GradientBgController>& t) {
    t.Field("bgImage", &VOXA_GradientBgController::bgImage)
        .Field("bgMaterial", &VOXA_GradientBgController::bgMaterial)
        .Field("cRenderer", &VOXA_GradientBgController::cRenderer)
        .Field("sRenderer", &VOXA_GradientBgController::sRenderer)
        .Field("mRenderer", &VOXA_GradientBgController::mRenderer)
        .Field("image", &VOXA_GradientBgController::image);
}

std::string VOXA_GradientBgController::ColorText(glm::vec4 c) {
    return fmt::format("RGBA({:.3f}, {:.3f}, {:.3f}, {:.3f})", c.x, c.y, c.z, c.w);
}

void VOXA_GradientBgController::SetColors(glm::vec4 top, glm::vec4 bottom) {
    if (engine::ui::RawImage* raw = bgImage.Get()) {
        WritePair(raw->EditableMaterial(), top, bottom);
    } else {
        spdlog::error(
            "VOXA_GradientBgController on \"{}\": bgImage is not set, no colours "
            "written",
            Owner().Name());
    }
    spdlog::info("Current bg colors: Top: {} Bottom: {}", ColorText(top), ColorText(bottom));
}

// The manager's two getters are read only after its pick, since they return whatever pair was
// chosen last. With an empty palette that pick changes nothing and this still returns true, so the
// caller paints the previous pair again, or opaque white if none was ever picked.
bool VOXA_GradientBgController::PickColors(glm::vec4& top, glm::vec4& bottom) {
    VOXA_MatColorManager* colors = VOXA_MatColorManager::Instance();
    if (!colors) {
        spdlog::error(
            "VOXA_GradientBgController: there is no VOXA_MatColorManager to pick "
            "colours from");
        return false;
    }
    colors->SetBackgroundColor(true);
    top = colors->BgTopColor();
    bottom = colors->BgBottomColor();
    return true;
}

void VOXA_GradientBgController::SetMatColors() {
    // The two vectors hold no usable value until PickColors returns true, so the write hangs on
    // its result.
    glm::vec4 top, bottom;
    if (PickColors(top, bottom)) SetMatColor(top, bottom);
}

void VOXA_GradientBgController::SetMatColor(glm::vec4 top, glm::vec4 bottom) {
    engine::MeshRenderer* renderer = mRenderer.Get();
    if (!renderer) {
        spdlog::error(
            "VOXA_GradientBgController on \"{}\": mRenderer is not set, no colours "
            "written",
            Owner().Name());
        return;
    }
    WritePair(renderer->material(), top, bottom);
}

void VOXA_GradientBgController::SetImageMatColors() {
    // The renderer is looked up before any colours are drawn, so a missing one leaves the
    // manager's stored pair unchanged. SetMatColors draws first and finds out about its renderer
    // afterwards.
    engine::SpriteRenderer* renderer = sRenderer.Get();
    if (!renderer) {
        spdlog::error(
            "VOXA_GradientBgController on \"{}\": sRenderer is not set, no colours "
            "written",
            Owner().Name());
        return;
    }
    glm::vec4 top, bottom;
    if (!PickColors(top, bottom)) return;
    WritePair(renderer->material(), top, bottom);
    // The image holds the renderer's own material, so it shows whatever the renderer shows.
    if (engine::ui::Image* ui = image.Get()) {
        ui->material = renderer->MaterialHandle();
    } else {
        spdlog::error(
            "VOXA_GradientBgController on \"{}\": image is not set, the sprite's "
            "colours are not shown on the UI",
            Owner().Name());
    }
}
