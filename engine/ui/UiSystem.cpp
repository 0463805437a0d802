/*
 * Runs the UI each frame: BeginFrame fits the canvases to the screen and routes pointer and text
 * input to widgets, and callbacks registered with the RenderSystem draw the canvases in three
 * passes: behind the scene, over it, and topmost. Canvases report themselves through CanvasEnabled
 * and CanvasDisabled. Drawing and hit testing both go through Collect, which flattens a canvas
 * into items in drawing order, so what is seen on top is also what is hit first. Press, drag and
 * selection state lives in members from one frame to the next.
 */
#include "engine/ui/UiSystem.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <glm/geometric.hpp>
#include <span>

#include "engine/core/Engine.h"
#include "engine/core/ScratchVector.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ComponentCast.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiMesh.h"
#include "engine/ui/UiRenderer.h"

namespace engine::ui {
namespace {

// Overlays drawn before this one are the scene's own; the UI comes after them.
constexpr int kOverlayOrder = 100;

template <class I>
bool HasHandler(const SceneObject& o) {
    // The handler interfaces are looked for with dynamic_cast, and a disabled component counts as
    // having none, so FindUp goes on to the parent.
    for (const auto& c : o.Components())
        if (c->IsActiveAndEnabled() && dynamic_cast<I*>(c.get())) return true;
    return false;
}

// The nearest object from `from` up to the root that has a component implementing I.
template <class... I>
SceneObject* FindUp(SceneObject* from) {
    // Starts with `from` itself. With several interfaces, one of them is enough to stop the
    // search.
    for (Transform* t = from ? &from->GetTransform() : nullptr; t; t = t->Parent())
        if ((HasHandler<I>(t->Owner()) || ...)) return &t->Owner();
    return nullptr;
}

// Sends an event to every enabled component of `o` implementing I.
template <class I, class F>
void Send(SceneObject* o, F&& call) {
    if (!o || !o->ActiveInHierarchy()) return;
    // Collected before the first call, so a handler that changes the object's components does not
    // disturb the loop over them.
    std::vector<Ref<Component>> receivers;
    for (const auto& c : o->Components())
        if (c->IsActiveAndEnabled() && dynamic_cast<I*>(c.get())) receivers.emplace_back(c.get());
    // A handler may destroy or deactivate the others.
    for (const Ref<Component>& r : receivers)
        if (Component* c = r.Get(); c && c->IsActiveAndEnabled()) call(*dynamic_cast<I*>(c));
}

// A canvas drawn behind the scene, on `o` itself.
bool CarriesBehindCanvas(const SceneObject& o) {
    const Canvas* canvas = FindOn<Canvas>(o);
    return canvas && canvas->behindScene && canvas->IsActiveAndEnabled();
}

// Whether `a` is drawn after `b`: the topmost canvases after all others, then by sortingOrder.
bool DrawnAfter(const Canvas& a, const Canvas& b) {
    if (a.topmost != b.topmost) return a.topmost;
    return a.sortingOrder > b.sortingOrder;
}

// Sorts into drawing order, keeping the order among equals. An insertion sort: stable, and
// unlike std::stable_sort it needs no buffer every frame.
void SortForDrawing(std::vector<Canvas*>& canvases) {
    // DrawnAfter is false for equals, so they never swap: orders 2, 1, 1 become 1, 1, 2 with the
    // two ones as they were.
    for (std::size_t i = 1; i < canvases.size(); ++i)
        for (std::size_t j = i; j > 0 && DrawnAfter(*canvases[j - 1], *canvases[j]); --j)
            std::swap(canvases[j - 1], canvases[j]);
}

// The canvases drawn with the rest of the UI, before the cameras drawn over it (`over` false),
// or those drawn after them (true): the two ends of the drawing order.
std::span<Canvas* const> Layer(const std::vector<Canvas*>& ordered, bool over) {
    // Relies on the sorting, which puts the topmost canvases at the end. Without one, the split
    // falls at the end and the upper layer is empty. The span looks into `ordered` and lasts only
    // as long as its contents.
    const auto firstTop =
        std::find_if(ordered.begin(), ordered.end(), [](const Canvas* c) { return c->topmost; });
    const auto split = static_cast<std::size_t>(firstTop - ordered.begin());
    const std::span<Canvas* const> all(ordered);
    return over ? all.subspan(split) : all.first(split);
}

// Rectangles that do not meet give an inverted one: 0 to 10 with 20 to 30 becomes 20 to 10, which
// contains no point.
glm::vec4 Intersect(glm::vec4 a, glm::vec4 b) {
    return {std::max(a.x, b.x), std::max(a.y, b.y), std::min(a.z, b.z), std::min(a.w, b.w)};
}

// Visits parents before children and children in order, which is the drawing order. The clip is
// passed by value, so a mask affects its own object and what is below it, but not its siblings.
void CollectFrom(SceneObject& o, const glm::mat4& worldToCanvas, float pixelsPerUnit, bool clipped,
                 glm::vec4 clip, std::vector<UiSystem::DrawItem>& out) {
    if (!o.ActiveInHierarchy()) return;
    if (const RectMask2D* mask = FindOn<RectMask2D>(o); mask && mask->IsEnabled() && RectOf(o)) {
        glm::vec3 corners[4];
        RectOf(o)->WorldCorners(corners);
        // Starts inverted so that the first corner sets all four sides. The box is axis-aligned in
        // the canvas, so a rotated mask clips to the rectangle around it.
        glm::vec4 box{1e30f, 1e30f, -1e30f, -1e30f};
        for (const glm::vec3& c : corners) {
            const glm::vec4 p = worldToCanvas * glm::vec4(c, 1.0f);
            box = {std::min(box.x, p.x), std::min(box.y, p.y), std::max(box.z, p.x),
                   std::max(box.w, p.y)};
        }
        // Nested masks narrow each other; the outermost has nothing to intersect with.
        clip = clipped ? Intersect(clip, box) : box;
        clipped = true;
    }
    for (const auto& c : o.Components()) {
        auto* g = As<Graphic>(c.get());
        if (!g || !g->IsEnabled()) continue;
        g->SetCanvasScale(pixelsPerUnit);
        out.push_back({g, worldToCanvas * o.GetTransform().LocalToWorld(), clipped, clip});
    }
    for (Transform* child : o.GetTransform().Children()) {
        // What lies behind the scene is drawn in a pass of its own.
        if (CarriesBehindCanvas(child->Owner())) continue;
        CollectFrom(child->Owner(), worldToCanvas, pixelsPerUnit, clipped, clip, out);
    }
}

}  // namespace

UiSystem::UiSystem(Engine& engine) : engine_(engine) {}
UiSystem::~UiSystem() = default;

UiSystem* UiSystem::Current() {
    Engine* engine = Engine::CurrentOrNull();
    return engine ? engine->GetSystem<UiSystem>() : nullptr;
}

// Falls back to screen_ without a render system, or while its drawable size is not positive.
glm::ivec2 UiSystem::ScreenSize() const {
    if (auto* render = engine_.GetSystem<RenderSystem>()) {
        const glm::ivec2 size = render->DrawableSize();
        if (size.x > 0 && size.y > 0) return size;
    }
    return screen_;
}

// The order matters: Raycast converts the pointer through the fitted canvases, and a widget
// selected by this frame's press already gets this frame's text.
void UiSystem::BeginFrame(Engine&) {
    EnsureRenderer();
    if (renderer_) renderer_->NewFrame();
    FitCanvases();
    RoutePointer();
    RouteText();
}

// The callbacks capture `this` and use renderer_, so they are removed before it is destroyed.
// rendererTried_ stays set, so no new renderer is made afterwards.
void UiSystem::Shutdown(Engine&) {
    if (auto* render = engine_.GetSystem<RenderSystem>()) {
        if (overlayId_) render->RemoveOverlay(overlayId_);
        if (topOverlayId_) render->RemoveOverlay(topOverlayId_);
        if (backdropId_) render->RemoveBackdrop(backdropId_);
    }
    overlayId_ = 0;
    topOverlayId_ = 0;
    backdropId_ = 0;
    renderer_.reset();
}

void UiSystem::EnsureRenderer() {
    // Tried every frame until there is a render system, and then only once.
    if (rendererTried_) return;
    auto* render = engine_.GetSystem<RenderSystem>();
    if (!render) return;
    rendererTried_ = true;
    renderer_ = std::make_unique<UiRenderer>(render->Api());
    overlayId_ = render->AddOverlay(
        [this](const FrameContext& frame) {
            // Pictures queued for upload go first, so they are ready when the canvases are drawn
            // below.
            for (const std::shared_ptr<const Texture>& texture : uploadsAhead_.Take())
                renderer_->UploadAhead(texture);
            // Fitted again, as a canvas may have been enabled or the screen resized since
            // BeginFrame.
            FitCanvases();
            renderer_->Draw(Layer(Canvases(), false), frame);
        },
        kOverlayOrder);
    topOverlayId_ = render->AddTopOverlay(
        [this](const FrameContext& frame) {
            const std::span<Canvas* const> top = Layer(Canvases(), true);
            if (top.empty()) return;
            FitCanvases();
            // Asked for anew because FitCanvases refills the vector that `top` looks into.
            renderer_->Draw(Layer(Canvases(), true), frame);
        },
        kOverlayOrder);
    // Canvases behind the scene have their own pass, which is skipped when there are none.
    backdropId_ = render->AddBackdrop(
        [this](const FrameContext& frame) {
            if (BehindCanvases().empty()) return;
            FitCanvases();
            renderer_->Draw(BehindCanvases(), frame);
        },
        kOverlayOrder);
}

void UiSystem::CanvasEnabled(Canvas& canvas) {
    // A canvas can be found by the scan and also report itself; a second entry would draw it
    // twice.
    if (std::find(enabledCanvases_.begin(), enabledCanvases_.end(), &canvas) ==
        enabledCanvases_.end())
        enabledCanvases_.push_back(&canvas);
}

// The list holds plain pointers, so a canvas has to leave it before it is destroyed.
void UiSystem::CanvasDisabled(Canvas& canvas) {
    std::erase(enabledCanvases_, &canvas);
}

void UiSystem::FindEnabledCanvases() {
    // Canvases enabled before the system was installed told no one; later ones say so themselves.
    canvasesFound_ = true;
    for (Scene* scene : engine_.Scenes().LoadedScenes()) {
        if (!scene) continue;
        scene->ForEachObject([this](SceneObject& o) {
            if (Canvas* canvas = FindOn<Canvas>(o); canvas && canvas->IsActiveAndEnabled())
                CanvasEnabled(*canvas);
        });
    }
}

// Gives the canvases over the scene that are not inside another, in drawing order. The returned
// vector is refilled by every call, so a caller that needs it longer must copy it.
const std::vector<Canvas*>& UiSystem::Canvases() const {
    drawOrder_.clear();
    for (Canvas* canvas : enabledCanvases_) {
        if (canvas->behindScene) continue;
        // A canvas inside another is drawn as part of it.
        bool nested = false;
        for (Transform* t = canvas->GetTransform().Parent(); t && !nested; t = t->Parent())
            nested = FindOn<Canvas>(t->Owner()) != nullptr;
        if (!nested) drawOrder_.push_back(canvas);
    }
    SortForDrawing(drawOrder_);
    return drawOrder_;
}

// Only a parent that is itself drawn behind the scene makes a canvas nested here. One inside an
// ordinary canvas is listed, matching CollectFrom, which leaves it out of that canvas.
const std::vector<Canvas*>& UiSystem::BehindCanvases() const {
    behindOrder_.clear();
    for (Canvas* canvas : enabledCanvases_) {
        if (!canvas->behindScene) continue;
        // One behind another is drawn as part of it.
        bool nested = false;
        for (Transform* t = canvas->GetTransform().Parent(); t && !nested; t = t->Parent())
            nested = CarriesBehindCanvas(t->Owner());
        if (!nested) behindOrder_.push_back(canvas);
    }
    SortForDrawing(behindOrder_);
    return behindOrder_;
}

void UiSystem::FitCanvases() {
    // The scan runs on the first call only; from then on the list is kept up to date by the
    // canvases.
    if (!canvasesFound_) FindEnabledCanvases();
    const glm::ivec2 size = ScreenSize();
    for (Canvas* canvas : Canvases())
        canvas->FitScreen(size);
    for (Canvas* canvas : BehindCanvases())
        canvas->FitScreen(size);
}

// Empties `out` first, so one buffer can serve canvas after canvas. The walk starts without a
// clip.
void UiSystem::Collect(Canvas& canvas, std::vector<DrawItem>& out) {
    out.clear();
    CollectFrom(canvas.Owner(), canvas.WorldToCanvas(), canvas.PixelsPerUnit(), false, {}, out);
}

void UiSystem::BuildMesh(Canvas& canvas, UiMesh& mesh, std::vector<DrawItem>& scratch) {
    mesh.Clear();
    Collect(canvas, scratch);
    for (const DrawItem& item : scratch) {
        if (!item.graphic->IsActiveAndEnabled()) continue;
        const Material* material = item.graphic->material.get();
        // Only a gradient changes how the UI draws; others would only split batches.
        if (material && material->Shader() != "Gradient") material = nullptr;
        // Begin must come before Populate, whose quads take the matrix and batch it sets.
        mesh.Begin(item.toCanvas, item.graphic->MainTexture(), item.clipped, item.clip, material);
        item.graphic->Populate(mesh);
    }
}

// `pixels` is in screen pixels. Returns null when no graphic that accepts hits lies under the
// point.
Graphic* UiSystem::Raycast(glm::vec2 pixels) const {
    // Topmost first: the canvases over the scene, then those behind it.
    ScratchVector<Canvas*> keptCanvases;
    std::vector<Canvas*>& canvases = *keptCanvases;
    // Copied into one list from the back of the screen to the front, which the loop below walks in
    // reverse.
    canvases = BehindCanvases();
    const std::vector<Canvas*>& front = Canvases();
    canvases.insert(canvases.end(), front.begin(), front.end());
    ScratchVector<DrawItem> keptItems;
    std::vector<DrawItem>& items = *keptItems;
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        const glm::vec2 p = (*it)->ScreenToCanvas(pixels);
        Collect(**it, items);
        // The last item collected is drawn last, so it lies on top and is tried first.
        for (auto item = items.rbegin(); item != items.rend(); ++item) {
            Graphic* g = item->graphic;
            // A graphic that is no raycast target lets the point through to what lies below it.
            if (!g->raycastTarget || !g->IsActiveAndEnabled() || !g->Rect()) continue;
            if (item->clipped && (p.x < item->clip.x || p.y < item->clip.y || p.x > item->clip.z ||
                                  p.y > item->clip.w))
                continue;
            // The point is taken into the graphic's own space, so rotated and scaled graphics are
            // hit by their true shape rather than a box around it.
            const glm::vec4 local = glm::inverse(item->toCanvas) * glm::vec4(p, 0.0f, 1.0f);
            // Holds x, y, width and height: (-50, -20, 100, 40) is hit for x from -50 to 50 and y
            // from -20 to 20, edges included.
            const glm::vec4 r = g->Rect()->Rect();
            if (local.x >= r.x && local.y >= r.y && local.x <= r.x + r.z && local.y <= r.y + r.w)
                return g;
        }
    }
    return nullptr;
}

// selected_ changes before the handlers run, so they already see the new selection. Selecting the
// same widget again calls nothing, and null only deselects.
void UiSystem::Select(Component* widget) {
    Component* old = selected_.Get();
    if (old == widget) return;
    selected_ = widget;
    if (auto* h = dynamic_cast<ISelectHandler*>(old)) h->OnDeselect();
    if (auto* h = dynamic_cast<ISelectHandler*>(widget)) h->OnSelect();
}

// Follows one press from down to up. The press fixes its targets, and later frames send to those
// even when the pointer has left them. Down, drag and up are handled in this order, so a press and
// release within one frame still give a full click.
void UiSystem::RoutePointer() {
    InputSystem* input = InputSystem::Current();
    if (!input) return;
    const glm::vec2 pos = input->PointerPosition();
    PointerEventData e{pos, pressPos_, pos - lastPos_, pressPixelsPerUnit_, dragging_};

    if (input->PointerDown()) {
        Graphic* hit = Raycast(pos);
        SceneObject* hitObject = hit ? &hit->Owner() : nullptr;
        pressed_ = true;
        dragging_ = false;
        upSent_ = false;
        eligibleForClick_ = true;
        pressPos_ = lastPos_ = pos;
        pressPixelsPerUnit_ = 1.0f;
        // There is no break, so the outermost canvas wins, the one that nested canvases are drawn
        // with. A press on nothing keeps a scale of 1.
        if (hit)
            for (Transform* t = &hit->Owner().GetTransform(); t; t = t->Parent())
                if (auto* canvas = t->Owner().GetComponent<Canvas>())
                    pressPixelsPerUnit_ = canvas->PixelsPerUnit();
        // A click handler stops this search too, so pressing a clickable child does not send the
        // down event to a parent instead.
        downTarget_ = FindUp<IPointerDownHandler, IPointerClickHandler>(hitObject);
        clickTarget_ = FindUp<IPointerClickHandler>(hitObject);
        dragTarget_ = FindUp<IBeginDragHandler, IDragHandler, IEndDragHandler>(hitObject);
        SceneObject* selectable = FindUp<ISelectHandler>(hitObject);
        Component* toSelect = nullptr;
        if (selectable)
            for (const auto& c : selectable->Components())
                if (dynamic_cast<ISelectHandler*>(c.get())) toSelect = c.get();
        // A press that finds nothing selectable passes null and so ends the current selection.
        // This happens before the down event is sent.
        Select(toSelect);
        e = PointerEventData{pos, pos, {0, 0}, pressPixelsPerUnit_, false};
        Send<IPointerDownHandler>(downTarget_.Get(), [&](auto& h) { h.OnPointerDown(e); });
    }
    if (!pressed_) return;

    if (input->PointerHeld() || input->PointerUp()) {
        // Needs a drag target: without one, moving far does not cancel the click. With a threshold
        // of 10, a press at 100 and moves to 106 and 112, the drag begins at 112.
        if (!dragging_ && dragTarget_ && glm::distance(pos, pressPos_) >= dragThresholdPx) {
            dragging_ = true;
            eligibleForClick_ = false;
            e = PointerEventData{pos, pressPos_, {0, 0}, pressPixelsPerUnit_, true};
            Send<IBeginDragHandler>(dragTarget_.Get(), [&](auto& h) { h.OnBeginDrag(e); });
            // When the drag belongs to another object, such as a scroll view around a button, the
            // pressed one gets its up event now, and upSent_ keeps it from getting a second at the
            // release.
            if (downTarget_ != dragTarget_) {
                upSent_ = true;
                Send<IPointerUpHandler>(downTarget_.Get(), [&](auto& h) { h.OnPointerUp(e); });
            }
        }
        // Also runs in the frame the drag begins. The delta counts from the last frame, so in the
        // example above the first OnDrag gets 6, while the press position stays 100.
        if (dragging_ && pos != lastPos_) {
            e = PointerEventData{pos, pressPos_, pos - lastPos_, pressPixelsPerUnit_, true};
            Send<IDragHandler>(dragTarget_.Get(), [&](auto& h) { h.OnDrag(e); });
        }
        lastPos_ = pos;
    }

    if (input->PointerUp()) {
        e = PointerEventData{pos, pressPos_, {0, 0}, pressPixelsPerUnit_, dragging_};
        if (!upSent_)
            Send<IPointerUpHandler>(downTarget_.Get(), [&](auto& h) { h.OnPointerUp(e); });
        // A click needs the release to lead to the same handler object as the press, not the same
        // graphic: pressing a button's icon and releasing on its label still counts.
        if (eligibleForClick_ && clickTarget_) {
            Graphic* hit = Raycast(pos);
            if (FindUp<IPointerClickHandler>(hit ? &hit->Owner() : nullptr) == clickTarget_.Get())
                Send<IPointerClickHandler>(clickTarget_.Get(),
                                           [&](auto& h) { h.OnPointerClick(e); });
        }
        // Comes after the up event, and while dragging_ is still set.
        if (dragging_) Send<IEndDragHandler>(dragTarget_.Get(), [&](auto& h) { h.OnEndDrag(e); });
        pressed_ = dragging_ = eligibleForClick_ = false;
        // Letting go of the targets leaves nothing for later frames to send to until the next
        // press.
        downTarget_ = clickTarget_ = dragTarget_ = nullptr;
    }
}

// Passes text to the selected widget only. With nothing selected, or a selected widget that has
// been destroyed, the cast gives null and the text events are not taken.
void UiSystem::RouteText() {
    Component* selected = selected_.Get();
    auto* handler = dynamic_cast<ISelectHandler*>(selected);
    if (!handler) return;
    // A widget disabled or hidden while selected takes no more text, and a press on it once it
    // is back selects it anew.
    if (!selected->IsActiveAndEnabled()) {
        Select(nullptr);
        return;
    }
    InputSystem* input = InputSystem::Current();
    if (!input) return;
    for (const TextEvent& t : input->TakeTextEvents()) {
        if (selected_.Get() != selected) break;  // a handler ended the editing
        handler->OnTextInput(t);
    }
}

// May be called repeatedly: an engine that already has a UiSystem keeps it, and the engine owns
// the one added here.
UiSystem& InstallUi(Engine& engine) {
    if (auto* existing = engine.GetSystem<UiSystem>()) return *existing;
    return engine.AddSystem(std::make_unique<UiSystem>(engine));
}

}  // namespace engine::ui
