#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <memory>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/render/PendingUploads.h"
#include "engine/ui/PointerEvents.h"

namespace engine::ui {

class Canvas;
class Graphic;
class UiMesh;
class UiRenderer;

// The UI's part of the frame: at the start of each frame it fits every canvas to the screen and
// sends the pointer and the typed text to the widgets; when a renderer is installed it draws
// the canvases over the 3D cameras, those marked topmost after every camera (those drawn over
// the UI too), and those marked behindScene behind the 3D scene. Without a
// renderer (headless runs) the screen is the size given to SetScreenSize (kHeadlessScreen unless
// told).
// It serves the engine it was made for, which outlives it.
class UiSystem : public EngineSystem {
public:
    CostKind Cost() const override { return CostKind::Ui; }
    explicit UiSystem(Engine& engine);
    ~UiSystem() override;
    UiSystem(const UiSystem&) = delete;
    UiSystem& operator=(const UiSystem&) = delete;

    // The UI system of the running engine; null when none is installed.
    static UiSystem* Current();

    void BeginFrame(Engine& engine) override;
    void Shutdown(Engine& engine) override;

    // The screen of a run without a renderer unless SetScreenSize says otherwise.
    static constexpr glm::ivec2 kHeadlessScreen{1080, 2248};

    void SetScreenSize(glm::ivec2 pixels) { screen_ = pixels; }
    glm::ivec2 ScreenSize() const;
    // How far (in pixels) a press moves before it becomes a drag and no longer a click.
    float dragThresholdPx = 10.0f;

    struct DrawItem {
        Graphic* graphic = nullptr;
        glm::mat4 toCanvas{1.0f};
        bool clipped = false;
        glm::vec4 clip{0.0f};
    };
    // The enabled root canvases of the loaded scenes in drawing order: the topmost ones after
    // all others, ascending sortingOrder, and among equals in the order they were enabled. Each
    // call rebuilds it in the same storage, so a list answered stays valid until the next call.
    // Canvases marked behindScene are not among them.
    const std::vector<Canvas*>& Canvases() const;
    // The canvases drawn behind the 3D scene, in drawing order: those marked behindScene, nested
    // or not, that lie in no other canvas marked so. The same storage rules as Canvases.
    const std::vector<Canvas*>& BehindCanvases() const;
    // Canvases tell the system when they are enabled and disabled, so that a frame finds them
    // without looking through the scenes.
    void CanvasEnabled(Canvas& canvas);
    void CanvasDisabled(Canvas& canvas);
    // The graphics of a canvas in drawing order, with their placement and clip.
    static void Collect(Canvas& canvas, std::vector<DrawItem>& out);
    // The topmost graphic that takes the pointer at `pixels`, or null.
    Graphic* Raycast(glm::vec2 pixels) const;
    // Fills `mesh` with the quads of one canvas.
    static void BuildMesh(Canvas& canvas, UiMesh& mesh, std::vector<DrawItem>& scratch);

    // The selected widget (an input field being edited), or null.
    Component* Selected() const { return selected_.Get(); }
    // What draws the canvases; null before the first frame drawn and in headless runs.
    const UiRenderer* Renderer() const { return renderer_.get(); }
    void Select(Component* widget);
    // Pictures a screen shows later, to be uploaded at the next frame drawn, each where its
    // first draw would place it.
    PendingUploads& UploadsAhead() { return uploadsAhead_; }

private:
    void FitCanvases();
    void RoutePointer();
    void RouteText();
    void EnsureRenderer();

    void FindEnabledCanvases();

    Engine& engine_;
    glm::ivec2 screen_ = kHeadlessScreen;

    // Every enabled canvas, nested ones too, in the order they were enabled; the drawing order
    // is rebuilt from it into storage kept from frame to frame.
    std::vector<Canvas*> enabledCanvases_;
    bool canvasesFound_ = false;
    mutable std::vector<Canvas*> drawOrder_;

    // The gesture of the primary pointer.
    bool pressed_ = false;
    bool dragging_ = false;
    bool eligibleForClick_ = false;
    bool upSent_ = false;
    glm::vec2 pressPos_{0.0f}, lastPos_{0.0f};
    float pressPixelsPerUnit_ = 1.0f;
    Ref<SceneObject> downTarget_, clickTarget_, dragTarget_;
    Ref<Component> selected_;

    std::unique_ptr<UiRenderer> renderer_;
    PendingUploads uploadsAhead_;
    int overlayId_ = 0;
    int topOverlayId_ = 0;
    int backdropId_ = 0;
    mutable std::vector<Canvas*> behindOrder_;
    bool rendererTried_ = false;
};

// Adds the UI system to the engine (once).
UiSystem& InstallUi(Engine& engine);

}  // namespace engine::ui
