#pragma once

#include <functional>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <memory>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/render/GLContext.h"
#include "engine/render/PendingUploads.h"

namespace engine {

class MeshCache;
class TextureCache;
class ShaderLibrary;
class GpuMesh;

// What a pass drawn after the scene (the UI) is told about the frame.
struct FrameContext {
    glm::ivec2 drawableSize{0};  // the area drawn into (the viewport), in pixels
    GLApi api = GLApi::Desktop33;
    glm::ivec2 viewportOrigin{0};  // its lower-left corner in the framebuffer
};

// Counts of the last frame, for tests and the frame-time benchmark.
struct RenderStats {
    int cameras = 0;
    int opaqueDraws = 0;
    int culled = 0;  // mesh renderers left out because they lie outside a camera's view
    int transparentDraws = 0;
    int particles = 0;
    int trailSegments = 0;
    int overlays = 0;
    int topOverlays = 0;
    int backdrops = 0;
};

// Draws the loaded scenes in the Render hook of every frame: for each enabled camera (ascending
// depth) an opaque pass grouped by shader and material, then a transparent pass from back to
// front (by sortingOrder first), with sprites, particles and trails among the transparent; then
// the overlay passes (the UI) in ascending order; then the cameras drawn after the overlays
// (effects over the UI); last the top passes, over everything the scene draws (the windows of
// the host around the game). Behind the scene come the backdrop passes (a background picture of the
// UI) and the cameras marked behindScene (background effects): right after the first camera's
// clear, before it draws anything. A camera that draws only its own children has the renderers
// below it to itself. It needs a current GL context and is not installed in headless runs, so those
// make no GL call at all.
class RenderSystem : public EngineSystem {
public:
    CostKind Cost() const override { return CostKind::Render; }
    using OverlayPass = std::function<void(const FrameContext&)>;

    // `drawableSize` answers the size of the framebuffer in pixels each frame.
    RenderSystem(GLContext& context, std::function<glm::ivec2()> drawableSize);
    ~RenderSystem() override;

    void Render(Engine& engine) override;
    void Shutdown(Engine& engine) override;

    // Adds a pass drawn after every camera; answers an id for RemoveOverlay.
    int AddOverlay(OverlayPass pass, int order = 0);
    // Adds a pass drawn after everything else, the cameras drawn after the overlays included, so
    // that nothing of the scene can cover it; answers an id for RemoveOverlay.
    int AddTopOverlay(OverlayPass pass, int order = 0);
    void RemoveOverlay(int id);
    // Adds a pass drawn behind the scene, after the first camera's clear; answers an id for
    // RemoveBackdrop. It draws without depth and leaves the depth buffer as it found it.
    int AddBackdrop(OverlayPass pass, int order = 0);
    void RemoveBackdrop(int id);

    // Draws into a part of the framebuffer only, black around it (a portrait picture in a wider
    // window): `viewport` answers (x, y, width, height) in pixels from the bottom-left, each frame.
    void SetViewport(std::function<glm::ivec4()> viewport) { viewport_ = std::move(viewport); }
    // The area drawn into: the whole framebuffer unless SetViewport said otherwise.
    glm::ivec4 Viewport() const;
    glm::ivec2 DrawableSize() const { return {Viewport().z, Viewport().w}; }
    GLApi Api() const { return api_; }
    const RenderStats& LastFrameStats() const { return stats_; }
    ShaderLibrary& Shaders() { return *shaders_; }
    MeshCache& Meshes() { return *meshes_; }
    TextureCache& Textures() { return *textures_; }
    // Material textures to be in the texture cache from the next frame on, before their first bind.
    PendingUploads& UploadsAhead() { return uploadsAhead_; }

private:
    struct Drawables;
    struct PassLists;
    struct Overlay {
        int id;
        int order;
        std::shared_ptr<const OverlayPass> pass;
    };
    class Pass;

    // Puts `pass` into `passes` in its order among them; answers its id.
    int AddPass(std::vector<Overlay>& passes, OverlayPass pass, int order);
    void ReleaseGpu();
    // Runs `passes` as they are when called, each held until they are all done (a pass may
    // remove itself or add others while it runs); answers how many ran.
    int RunPasses(const std::vector<Overlay>& passes, const FrameContext& frame);
    // The backdrop passes and the behind-scene cameras, over the first camera's clear.
    void DrawBehindScene(const Drawables& scene, const FrameContext& frame, bool barred);
    // The state the cameras' passes expect, after a pass of the UI has drawn.
    void RestoreSceneState(const FrameContext& frame, bool barred);

    GLApi api_;
    std::function<glm::ivec2()> drawableSize_;
    std::function<glm::ivec4()> viewport_;
    std::unique_ptr<ShaderLibrary> shaders_;
    std::unique_ptr<MeshCache> meshes_;
    std::unique_ptr<TextureCache> textures_;
    PendingUploads uploadsAhead_;
    std::unique_ptr<GpuMesh> stream_;
    std::vector<Overlay> overlays_;
    std::vector<Overlay> topOverlays_;
    std::vector<Overlay> backdrops_;
    // Kept from frame to frame for their storage: what a frame draws, what a camera's pass
    // sorts, the passes of the overlays while they run.
    std::unique_ptr<Drawables> drawables_;
    std::unique_ptr<PassLists> passLists_;
    std::vector<std::shared_ptr<const OverlayPass>> overlaysRunning_;
    int nextOverlayId_ = 1;
    RenderStats stats_;
    std::int64_t frames_ = 0;
};

// Adds a RenderSystem drawing into `context` to the engine.
RenderSystem& InstallRender(Engine& engine, GLContext& context,
                            std::function<glm::ivec2()> drawableSize);

}  // namespace engine
