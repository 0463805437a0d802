/*
 * Keeps a canvas rectangle matched to the screen and converts points between pixels, canvas units
 * and world space. FitScreen stores the screen size that the conversions read, so they are right
 * only after it has seen the current size. Enabling fits the rectangle before the canvas is
 * registered with the UI system.
 */
#include "engine/ui/Canvas.h"

#include <spdlog/spdlog.h>

#include "engine/core/ComponentDefinition.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace engine::ui {

VOXA_DEFINE_COMPONENT(Canvas)

void Canvas::Describe(TypeBuilder<Canvas>& t) {
    t.Field("referenceHeight", &Canvas::referenceHeight)
        .Field("sortingOrder", &Canvas::sortingOrder)
        .Field("behindScene", &Canvas::behindScene)
        .Field("topmost", &Canvas::topmost);
}

namespace {

UiSystem* UiOf(const Component& c) {
    Engine* engine = c.GetEngine();
    return engine ? engine->GetSystem<UiSystem>() : nullptr;
}

}  // namespace

void Canvas::OnEnable() {
    if (!Rect()) spdlog::error("UI: the canvas '{}' has no RectTransform", Owner().Name());
    FitScreen(screen_);
    if (UiSystem* ui = UiOf(*this)) ui->CanvasEnabled(*this);
}

void Canvas::OnDisable() {
    if (UiSystem* ui = UiOf(*this)) ui->CanvasDisabled(*this);
}

RectTransform* Canvas::Rect() const {
    return RectOf(Owner());
}

float Canvas::PixelsPerUnit() const {
    // A screen 1124 pixels high with a referenceHeight of 2248 gives 0.5. Without a positive
    // reference height, one unit is one pixel.
    return referenceHeight > 0.0f ? static_cast<float>(screen_.y) / referenceHeight : 1.0f;
}

glm::vec2 Canvas::SizeInUnits() const {
    const float height = referenceHeight > 0.0f ? referenceHeight : static_cast<float>(screen_.y);
    const float aspect = screen_.y > 0 ? static_cast<float>(screen_.x) / screen_.y : 1.0f;
    return {height * aspect, height};
}

void Canvas::FitScreen(glm::ivec2 pixels) {
    // A size with a zero or negative side is ignored and the last good one stays in use.
    if (pixels.x > 0 && pixels.y > 0) screen_ = pixels;
    RectTransform* rect = Rect();
    if (!rect) return;
    const glm::vec2 size = SizeInUnits();
    // Anchors must coincide for the size delta to be the whole size. The comparisons keep a call
    // with an unchanged screen from writing to the rectangle.
    if (rect->AnchorMin() != rect->AnchorMax()) rect->SetAnchors(glm::vec2(0.5f), glm::vec2(0.5f));
    if (rect->Pivot() != glm::vec2(0.5f)) rect->SetPivot(glm::vec2(0.5f));
    if (rect->SizeDelta() != size) rect->SetSizeDelta(size);
}

glm::vec2 Canvas::ScreenToCanvas(glm::vec2 pixels) const {
    // On a 540x1124 screen at 0.5 pixels per unit, pixel (540, 1124) becomes (1080, 2248), less
    // half the size: (540, 1124), the upper-right corner.
    return pixels / PixelsPerUnit() - SizeInUnits() * 0.5f;
}

glm::vec2 Canvas::CanvasToScreen(glm::vec2 units) const {
    return (units + SizeInUnits() * 0.5f) * PixelsPerUnit();
}

glm::mat4 Canvas::WorldToCanvas() const {
    return GetTransform().WorldToLocal();
}

Canvas* CanvasOf(const Transform& t) {
    // The walk goes on to the root and overwrites what it found, so among nested canvases the
    // outermost is returned.
    Canvas* found = nullptr;
    for (const Transform* at = &t; at; at = at->Parent())
        if (Canvas* c = at->Owner().GetComponent<Canvas>()) found = c;
    return found;
}

bool ScreenToLocal(const RectTransform& rect, glm::vec2 pixels, glm::vec2& local) {
    const Canvas* canvas = CanvasOf(rect);
    if (!canvas) return false;
    const glm::vec2 units = canvas->ScreenToCanvas(pixels);
    const glm::vec3 world = canvas->GetTransform().TransformPoint({units, 0.0f});
    local = glm::vec2(rect.InverseTransformPoint(world));
    return true;
}

}  // namespace engine::ui
