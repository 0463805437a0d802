/*
 * Draws the loaded scenes with OpenGL, once per call of Render. The active components are gathered
 * into Drawables, and each camera gets a Pass that culls meshes, streams sprites, particles and
 * trails into one buffer, and draws opaque items before transparent ones. A frame runs in this
 * order: the first scene camera's clear, backdrops, cameras behind the scene, scene cameras,
 * overlays, cameras after the overlays, top overlays. Passes borrow the system's lists and stream
 * buffer, so one must finish drawing before the next collects. After ReleaseGpu, Render only
 * resets its counts.
 */
#include "engine/render/RenderSystem.h"

#include <epoxy/gl.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/gtc/matrix_inverse.hpp>
#include <limits>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/mesh/MeshFilter.h"
#include "engine/render/BillboardGeometry.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MaterialBinder.h"
#include "engine/render/MeshCache.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/ShaderLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/StableInsertionSort.h"
#include "engine/render/TextureCache.h"
#include "engine/render/TrailRenderer.h"

namespace engine {
namespace {

constexpr int kMaxLights = 8;
// Counted in drawn frames: at 60 a second, 600 means a purge about every ten seconds.
constexpr std::int64_t kPurgeEveryFrames = 600;

// Streamed items pick the fallback look of the shader for an absent texture.
enum class Shape { Flat = 0, Dot = 1, Ribbon = 2 };

// Stands in where a renderer has no material; a name other than the two tested gets the lit one.
// The statics last as long as the program, so the pointers MakeItem takes from here stay valid and
// equal from frame to frame, and DrawOpaque can group by them.
const Material& DefaultMaterial(std::string_view shader) {
    static const Material lit("Default", "Lit");
    static const Material sprite("Default-Sprite", "Sprite");
    static const Material particle("Default-Particle", "ParticleAlpha");
    if (shader == "Sprite") return sprite;
    if (shader == "ParticleAlpha") return particle;
    return lit;
}

}  // namespace

// Everything drawable found in the loaded scenes this frame. Kept by the system: each frame
// clears the lists and gathers into the storage they already have.
struct RenderSystem::Drawables {
    std::vector<Camera*> cameras;
    std::vector<Light*> lights;
    RenderSettings* settings = nullptr;
    std::vector<std::pair<MeshRenderer*, MeshFilter*>> meshes;
    std::vector<SpriteRenderer*> sprites;
    std::vector<ParticleSystem*> particles;
    std::vector<TrailRenderer*> trails;
    // What each camera that draws only its own children sees (with the same lights): the first
    // ownCount entries; those after them are kept for later frames' cameras.
    std::vector<std::pair<const Camera*, std::unique_ptr<Drawables>>> own;
    std::size_t ownCount = 0;

    // Reaches into the own lists in use as well. Their entries stay allocated and only the
    // contents and camera pointers go, so no component pointer of the last frame is left to be
    // followed in this one.
    void Clear() {
        cameras.clear();
        lights.clear();
        settings = nullptr;
        meshes.clear();
        sprites.clear();
        particles.clear();
        trails.clear();
        for (std::size_t i = 0; i < ownCount; ++i) {
            own[i].first = nullptr;
            own[i].second->Clear();
        }
        ownCount = 0;
    }

    // Walks the active objects once, then copies the lights and settings to each own list. The
    // copy waits until all scenes are walked, since a light may be found after the camera whose
    // children it lights.
    void Gather(Engine& engine) {
        Clear();
        for (Scene* scene : engine.Scenes().LoadedScenes()) {
            scene->ForEachObject([this](SceneObject& o) {
                if (!o.ActiveInHierarchy()) return;
                Drawables& target = For(OwnCameraOf(o));
                for (const auto& c : o.Components()) {
                    if (c->IsActiveAndEnabled()) Sort(o, c.get(), target);
                }
            });
        }
        // Lower depth draws first, so a camera of depth 1 paints over one of depth 0.
        StableInsertionSort(cameras,
                            [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
        for (std::size_t i = 0; i < ownCount; ++i) {
            own[i].second->lights.assign(lights.begin(), lights.end());
            own[i].second->settings = settings;
        }
    }

    // Picks what one camera draws. A children-only camera that has no entry sees an empty list,
    // not the whole scene.
    const Drawables& Of(const Camera& camera) const {
        if (!camera.childrenOnly) return *this;
        for (std::size_t i = 0; i < ownCount; ++i)
            if (own[i].first == &camera) return *own[i].second;
        static const Drawables nothing;
        return nothing;
    }

    // The nearest camera at or above `o` that draws only its own children, or null.
    static const Camera* OwnCameraOf(const SceneObject& o) {
        // The walk starts at the object itself, so renderers on the camera's own object count as
        // its children. With one such camera at the root and another nested below it, objects
        // under the nested one go to the nested one alone.
        for (const Transform* t = &o.GetTransform(); t; t = t->Parent())
            for (const auto& c : t->Owner().Components())
                if (auto* cam = dynamic_cast<const Camera*>(c.get());
                    cam && cam->childrenOnly && cam->IsActiveAndEnabled())
                    return cam;
        return nullptr;
    }

    // Finds the camera's list or opens one. With three entries kept and ownCount at 1, a new
    // camera takes entry 1; another is allocated only when ownCount has reached the vector's size.
    // Each list sits behind a unique_ptr, so a reference returned earlier stays good when the
    // vector grows.
    Drawables& For(const Camera* camera) {
        if (!camera) return *this;
        for (std::size_t i = 0; i < ownCount; ++i)
            if (own[i].first == camera) return *own[i].second;
        if (ownCount == own.size()) own.emplace_back(nullptr, std::make_unique<Drawables>());
        own[ownCount].first = camera;
        return *own[ownCount++].second;
    }

    // Cameras, lights and settings belong to the whole scene; renderers to `target`.
    void Sort(SceneObject& o, Component* c, Drawables& target) {
        if (auto* m = dynamic_cast<MeshRenderer*>(c)) {
            // A mesh renderer whose object has no filter has no shape to draw and is left out.
            if (auto* filter = o.GetComponent<MeshFilter>()) target.meshes.emplace_back(m, filter);
        } else if (auto* s = dynamic_cast<SpriteRenderer*>(c)) {
            if (s->sprite) target.sprites.push_back(s);
        } else if (auto* p = dynamic_cast<ParticleSystem*>(c)) {
            if (p->ParticleCount() > 0) target.particles.push_back(p);
        } else if (auto* t = dynamic_cast<TrailRenderer*>(c)) {
            target.trails.push_back(t);
        } else if (auto* cam = dynamic_cast<Camera*>(c)) {
            // Added to this list, not to the target's, even for a children-only camera: Render
            // walks only the top list of cameras.
            cameras.push_back(cam);
        } else if (auto* l = dynamic_cast<Light*>(c)) {
            lights.push_back(l);
        } else if (auto* rs = dynamic_cast<RenderSettings*>(c)) {
            if (!settings) settings = rs;
        }
    }
};

namespace {

// One draw of a camera's pass.
struct DrawItem {
    ShaderLibrary::Entry shader;
    const Material* material = nullptr;
    const GpuMesh* mesh = nullptr;  // null: a range of the streamed geometry
    glm::mat4 model{1.0f};
    std::uint32_t firstIndex = 0, indexCount = 0;
    std::shared_ptr<const Texture> mainTexture;
    Shape shape = Shape::Flat;
    float depth = 0.0f;
    int sortingOrder = 0;
    std::size_t order = 0;  // place in the pass's list as collected: the last tie-break
};

// A depth that orders: an unplaceable item (NaN) sorts as the farthest.
float SortableDepth(float depth) {
    // NaN compares false with everything, which would break the consistent order std::sort
    // requires.
    return std::isnan(depth) ? std::numeric_limits<float>::infinity() : depth;
}

}  // namespace

// The lists a camera's pass fills and sorts, kept by the system for their storage.
struct RenderSystem::PassLists {
    std::vector<DrawItem> opaque, transparent;
    StreamedGeometry geometry;
    std::vector<TrailVertex> trail;
    std::vector<const Light*> lights;
};

// One camera's drawing of the gathered scene.
class RenderSystem::Pass {
public:
    // The size must have a positive height, which Render checks first, since the aspect divides by
    // it. Matrices, planes and light values are computed here and held by the pass itself; the
    // item lists are only borrowed and are not emptied until Draw.
    Pass(RenderSystem& system, const Drawables& scene, const Camera& camera, glm::ivec2 size)
        : system_(system),
          scene_(scene),
          camera_(camera),
          opaque_(system.passLists_->opaque),
          transparent_(system.passLists_->transparent),
          geometry_(system.passLists_->geometry),
          trail_(system.passLists_->trail),
          lights_(system.passLists_->lights) {
        const float aspect = static_cast<float>(size.x) / static_cast<float>(size.y);
        view_ = camera.ViewMatrix();
        viewProj_ = camera.ProjectionMatrix(aspect) * view_;
        // The six clip planes from the rows of the view-projection matrix, each (n, d) with
        // dot(n, p) + d >= 0 inside.
        const glm::mat4 m = glm::transpose(viewProj_);
        // Clip space keeps x, y and z between -w and w. For i = 0, w + x >= 0 gives the left plane
        // and w - x >= 0 the right one; i = 1 and i = 2 give bottom and top, near and far.
        for (int i = 0; i < 3; ++i) {
            planes_[2 * i] = m[3] + m[i];
            planes_[2 * i + 1] = m[3] - m[i];
        }
        // With a unit normal the plane equation yields a distance in world units, which Visible
        // can compare with a radius. The lower bound avoids dividing by zero for a degenerate
        // matrix.
        for (glm::vec4& p : planes_)
            p /= std::max(glm::length(glm::vec3(p)), 1e-12f);
        // From the rotation alone: a scaled camera still sees square particles.
        const Transform& t = camera.GetTransform();
        const glm::quat r = t.Rotation();
        basis_ = {t.Position(), r * glm::vec3(1, 0, 0), r * glm::vec3(0, 1, 0),
                  r * glm::vec3(0, 0, 1)};
        // Must follow the setting of basis_, as lights are ordered by distance from its position.
        PrepareLights();
    }

    void Run(RenderStats& stats) {
        Clear(camera_.clearColor);
        Draw(stats);
    }

    // What the camera's flags ask for, the colour only when `color` allows it.
    void Clear(bool color) {
        GLbitfield mask = 0;
        if (color && camera_.clearColor) {
            const glm::vec4 c = camera_.backgroundColor;
            glClearColor(c.x, c.y, c.z, c.w);
            mask |= GL_COLOR_BUFFER_BIT;
        }
        if (camera_.clearDepth) mask |= GL_DEPTH_BUFFER_BIT;
        // glClear obeys the depth mask: with depth writes off, the depth buffer would keep its old
        // contents.
        glDepthMask(GL_TRUE);
        if (mask) glClear(mask);
    }

    // Both collections come before both draws, because the streamed ranges can be drawn only once
    // the shared buffer is uploaded. Meshes are collected first, so a transparent mesh precedes a
    // streamed item when sorting order and depth are equal.
    void Draw(RenderStats& stats) {
        opaque_.clear();
        transparent_.clear();
        CollectMeshes();
        CollectStreamed();
        DrawOpaque(stats);
        DrawTransparent(stats);
        // Their textures are let go at once; the lists keep their storage.
        opaque_.clear();
        transparent_.clear();
    }

private:
    using Item = DrawItem;

    float DepthOf(glm::vec3 world) const {
        // Signed distance along the view direction, not the straight-line distance: for a camera
        // at z = 2 looking along +Z, a point at z = 7 has depth 5 wherever its x and y are, and a
        // point behind the camera has a negative depth.
        return glm::dot(world - basis_.position, basis_.forward);
    }

    Item MakeItem(const Material* material, std::string_view defaultShader) {
        Item item;
        item.material = material ? material : &DefaultMaterial(defaultShader);
        item.shader = system_.shaders_->Find(item.material->Shader());
        return item;
    }

    // Files the item by its shader's blending. An item dropped here may already have its indices
    // in the stream buffer; they are simply never drawn, and the ranges of other items still hold
    // because each stores its own start.
    void Add(Item item) {
        if (!item.shader.program) return;  // a shader that failed to build was reported once
        std::vector<Item>& list = item.shader.info->Transparent() ? transparent_ : opaque_;
        item.order = list.size();
        list.push_back(std::move(item));
    }

    // False when a sphere lies wholly outside the view.
    bool Visible(glm::vec3 centre, float radius) const {
        // A centre 3 units outside a plane gives -3. With radius 2 that is below -2 and the sphere
        // is rejected; with radius 4 it still reaches inside. A sphere near a corner of the view
        // may pass every plane and yet be unseen, which costs a draw but loses nothing.
        for (const glm::vec4& p : planes_)
            if (glm::dot(glm::vec3(p), centre) + p.w < -radius) return false;
        return true;
    }

    void CollectMeshes() {
        for (const auto& [renderer, filter] : scene_.meshes) {
            const GpuMesh& mesh = system_.meshes_->Get(filter->shape);
            const glm::mat4& model = renderer->GetTransform().LocalToWorld();
            const glm::vec4 bounds = mesh.Bounds();
            // The bounds hold a centre in xyz and a radius in w, both in mesh space. The radius
            // grows with the longest axis: a scale of (1, 3, 2) turns a radius of 0.5 into 1.5.
            const float scale =
                std::max({glm::length(glm::vec3(model[0])), glm::length(glm::vec3(model[1])),
                          glm::length(glm::vec3(model[2]))});
            if (!Visible(glm::vec3(model * glm::vec4(glm::vec3(bounds), 1.0f)), bounds.w * scale)) {
                ++culled_;
                continue;
            }
            Item item = MakeItem(renderer->DrawnMaterial(), renderer->DefaultShader());
            item.mesh = &mesh;
            item.model = model;
            // Taken at the object's position, not at the centre of its bounds, so a transparent
            // mesh with an off-centre pivot sorts by the pivot.
            item.depth = DepthOf(renderer->GetTransform().Position());
            item.sortingOrder = renderer->sortingOrder;
            Add(std::move(item));
        }
    }

    // Sprites, particles and trails go into one buffer, uploaded once for the camera.
    void CollectStreamed() {
        // Refilled for each camera, since particle quads and trail ribbons are built from that
        // camera's basis.
        geometry_.Clear();
        // Turns the growth of the index list into the item's range: 12 indices before appending
        // and 18 after give firstIndex 12 and indexCount 6.
        auto range = [this](Item& item, std::size_t before) {
            item.firstIndex = static_cast<std::uint32_t>(before);
            item.indexCount = static_cast<std::uint32_t>(geometry_.indices.size() - before);
        };
        for (SpriteRenderer* s : scene_.sprites) {
            Item item = MakeItem(s->DrawnMaterial(), s->DefaultShader());
            const std::size_t before = geometry_.indices.size();
            AppendSpriteQuad(*s->sprite, s->GetTransform().LocalToWorld(), s->color, s->flipX,
                             s->flipY, geometry_);
            range(item, before);
            item.mainTexture = s->sprite->GetTexture();
            item.depth = DepthOf(s->GetTransform().Position());
            item.sortingOrder = s->sortingOrder;
            Add(std::move(item));
        }
        for (ParticleSystem* p : scene_.particles) {
            Item item = MakeItem(p->material.get(), "ParticleAlpha");
            const std::size_t before = geometry_.indices.size();
            AppendParticleQuads(p->Particles(), p->ParticleToWorld(), basis_,
                                item.shader.info->blend == BlendMode::Alpha, geometry_);
            range(item, before);
            item.shape = Shape::Dot;
            item.depth = DepthOf(p->GetTransform().Position());
            particleCount_ += static_cast<int>(p->ParticleCount());
            Add(std::move(item));
        }
        for (TrailRenderer* t : scene_.trails) {
            t->VerticesInto(trail_);
            const std::vector<TrailVertex>& vertices = trail_;
            // One point makes no segment, so such a trail is skipped before it takes a material or
            // a range.
            if (vertices.size() < 2) continue;
            Item item = MakeItem(t->material.get(), "ParticleAlpha");
            const std::size_t before = geometry_.indices.size();
            AppendTrailRibbon(vertices, basis_, geometry_);
            range(item, before);
            item.shape = Shape::Ribbon;
            // A trail has no single place, so its middle vertex stands for it: with 5 vertices
            // that is index 2, and 4 segments are counted.
            item.depth = DepthOf(vertices[vertices.size() / 2].position);
            trailSegments_ += static_cast<int>(vertices.size() - 1);
            Add(std::move(item));
        }
        // One upload serves all ranges of this pass. The next pass that streams replaces the
        // contents, so this pass has to draw before then.
        if (!geometry_.Empty()) system_.stream_->Stream(geometry_.vertices, geometry_.indices);
    }

    // The sorts break ties by the order of collection: as stable as a stable sort, without its
    // buffer.
    void DrawOpaque(RenderStats& stats) {
        // Grouped by program, then material, then mesh, so that Draw changes programs and
        // materials as seldom as possible. Distance plays no part: the depth test settles which
        // surface is seen.
        std::sort(opaque_.begin(), opaque_.end(), [](const Item& a, const Item& b) {
            if (a.shader.program != b.shader.program) return a.shader.program < b.shader.program;
            if (a.material != b.material) return a.material < b.material;
            if (a.mesh != b.mesh) return a.mesh < b.mesh;
            return a.order < b.order;
        });
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
        for (const Item& item : opaque_)
            Draw(item);
        stats.opaqueDraws += static_cast<int>(opaque_.size());
        stats.culled += culled_;
    }

    void DrawTransparent(RenderStats& stats) {
        // Sorting order decides first, then the farther item goes first so nearer ones blend over
        // it. An item of order 1 at depth 50 is thus drawn after one of order 0 at depth 5.
        std::sort(transparent_.begin(), transparent_.end(), [](const Item& a, const Item& b) {
            if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
            const float da = SortableDepth(a.depth), db = SortableDepth(b.depth);
            if (da != db) return da > db;
            return a.order < b.order;
        });
        glEnable(GL_BLEND);
        // Transparent items are still tested against the opaque depth but write none, so one
        // cannot hide another that is drawn later behind it.
        glDepthMask(GL_FALSE);
        for (const Item& item : transparent_) {
            // With source 0.8 at alpha 0.5 over 0.3, additive blending gives 0.4 + 0.3 = 0.7 and
            // alpha blending 0.4 + 0.15 = 0.55. The separate alpha factors keep an opaque target
            // opaque: 0.5 + 1 * 0.5 = 1, where weighting by source alpha would leave 0.75.
            if (item.shader.info->blend == BlendMode::Additive)
                glBlendFunc(GL_SRC_ALPHA, GL_ONE);
            else
                glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE,
                                    GL_ONE_MINUS_SRC_ALPHA);
            Draw(item);
        }
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
        stats.transparentDraws += static_cast<int>(transparent_.size());
        stats.particles += particleCount_;
        stats.trailSegments += trailSegments_;
    }

    void Draw(const Item& item) {
        ShaderProgram& program = *item.shader.program;
        if (&program != currentProgram_) {
            program.Use();
            currentProgram_ = &program;
            // Uniform values belong to a program, so the material has to be bound again after a
            // switch, even if it is the same one.
            currentMaterial_ = nullptr;
            SetFrameUniforms(program, item.shader.info->lit);
        }
        // An item with its own texture is bound each time. The item after it is bound too, even
        // with the same material, or it would be drawn with the texture left by its predecessor.
        if (item.material != currentMaterial_ || item.mainTexture || currentHadMainTexture_) {
            BindMaterial(program, *item.shader.info, item.material, *system_.textures_,
                         item.mainTexture);
            currentMaterial_ = item.material;
            currentHadMainTexture_ = item.mainTexture != nullptr;
        }
        if (item.shader.info->cullBack)
            glEnable(GL_CULL_FACE);
        else
            glDisable(GL_CULL_FACE);
        program.Set("uModel", item.model);
        program.Set("uShape", static_cast<float>(item.shape));
        program.Set("uAdditive", item.shader.info->blend == BlendMode::Additive ? 1.0f : 0.0f);
        if (item.mesh) {
            const glm::mat3 linear(item.model);
            // The inverse transpose keeps normals perpendicular to their surface under an uneven
            // scale, where the model matrix itself would tilt them.
            program.Set("uNormalMatrix", glm::inverseTranspose(linear));
            // A mirroring scale turns the winding around.
            glFrontFace(glm::determinant(linear) < 0 ? GL_CCW : GL_CW);
            item.mesh->Draw();
        } else {
            // Streamed vertices are already in world space and the item's model matrix stays the
            // identity, so normals need no transform and the winding is never mirrored.
            program.Set("uNormalMatrix", glm::mat3(1.0f));
            glFrontFace(GL_CW);
            system_.stream_->DrawRange(item.firstIndex, item.indexCount);
        }
    }

    // Run once for each switch of program within a pass, since these values are the same for all
    // its items. Fog colour and range are sent only with fog on, and light values only to lit
    // shaders.
    void SetFrameUniforms(ShaderProgram& program, bool lit) {
        program.Set("uViewProj", viewProj_);
        program.Set("uCameraPos", basis_.position);
        const RenderSettings* rs = scene_.settings;
        const bool fog = rs && rs->fog;
        program.Set("uFogOn", fog ? 1.0f : 0.0f);
        if (fog) {
            program.Set("uFogColor", rs->fogColor);
            program.Set("uFogRange", glm::vec2(rs->fogStartDistance, rs->fogEndDistance));
        }
        if (!lit) return;
        program.Set("uAmbient", glm::vec3(rs ? rs->ambientLight : RenderSettings::kDefaultAmbient));
        program.Set("uLightCount", lightCount_);
        // The whole arrays are sent whatever the count; entries past lightCount_ are zero, and
        // uLightCount tells how many are filled.
        program.Set("uLightPos", std::span<const glm::vec4>(lightPos_.data(), kMaxLights));
        program.Set("uLightColor", std::span<const glm::vec4>(lightColor_.data(), kMaxLights));
        program.Set("uLightRange", std::span<const float>(lightRange_.data(), kMaxLights));
    }

    // Directional lights first, then the point lights nearest the camera.
    void PrepareLights() {
        std::vector<const Light*>& lights = lights_;
        lights.assign(scene_.lights.begin(), scene_.lights.end());
        auto key = [this](const Light* l) {
            // No distance is negative, so -1 puts directional lights ahead of even a point light
            // at the camera: one directional and points at 9 and 4 give the keys -1, 4, 9.
            return l->lightType == LightType::Directional
                       ? -1.0f
                       : glm::distance(l->GetTransform().Position(), basis_.position);
        };
        StableInsertionSort(lights,
                            [&key](const Light* a, const Light* b) { return key(a) < key(b); });
        // Lights past the eighth are dropped, so with two directional lights the six nearest point
        // lights remain.
        lightCount_ = std::min<int>(static_cast<int>(lights.size()), kMaxLights);
        for (int i = 0; i < lightCount_; ++i) {
            const Light& l = *lights[i];
            const Transform& t = l.GetTransform();
            // The w component tells the two kinds apart: 0 marks a direction, 1 a position.
            lightPos_[i] = l.lightType == LightType::Directional ? glm::vec4(t.Forward(), 0.0f)
                                                                 : glm::vec4(t.Position(), 1.0f);
            // Intensity is folded into the colour, so the program receives no separate value for
            // it.
            lightColor_[i] = glm::vec4(glm::vec3(l.color) * l.intensity, 1.0f);
            lightRange_[i] = l.range;
        }
    }

    RenderSystem& system_;
    const Drawables& scene_;
    const Camera& camera_;
    glm::mat4 view_{1.0f}, viewProj_{1.0f};
    ViewBasis basis_;
    std::vector<Item>& opaque_;
    std::vector<Item>& transparent_;
    StreamedGeometry& geometry_;
    std::vector<TrailVertex>& trail_;
    std::vector<const Light*>& lights_;
    ShaderProgram* currentProgram_ = nullptr;
    const Material* currentMaterial_ = nullptr;
    bool currentHadMainTexture_ = false;
    int lightCount_ = 0;
    std::array<glm::vec4, kMaxLights> lightPos_{}, lightColor_{};
    std::array<float, kMaxLights> lightRange_{};
    std::array<glm::vec4, 6> planes_{};
    int particleCount_ = 0, trailSegments_ = 0, culled_ = 0;
};

RenderSystem::RenderSystem(GLContext& context, std::function<glm::ivec2()> drawableSize)
    : api_(context.Api()), drawableSize_(std::move(drawableSize)) {
    // GL calls go to the thread's current context, so this comes before the objects below, which
    // work with it.
    context.MakeCurrent();
    shaders_ = std::make_unique<ShaderLibrary>(api_);
    meshes_ = std::make_unique<MeshCache>();
    textures_ = std::make_unique<TextureCache>();
    stream_ = std::make_unique<GpuMesh>();
    drawables_ = std::make_unique<Drawables>();
    passLists_ = std::make_unique<PassLists>();
}

RenderSystem::~RenderSystem() {
    ReleaseGpu();
}

// Called from both Shutdown and the destructor; the second call finds null pointers and does
// nothing. The null shaders_ it leaves is also what makes Render return early.
void RenderSystem::ReleaseGpu() {
    stream_.reset();
    textures_.reset();
    meshes_.reset();
    shaders_.reset();
}

void RenderSystem::Shutdown(Engine&) {
    ReleaseGpu();
}

// Keeps the list sorted by ascending order, so higher orders run later and draw on top. Equal
// orders run as added: a new pass of order 0 put into 0, 10 lands between them. The three lists
// draw ids from one counter, so no two passes share one.
int RenderSystem::AddPass(std::vector<Overlay>& passes, OverlayPass pass, int order) {
    const int id = nextOverlayId_++;
    passes.push_back({id, order, std::make_shared<const OverlayPass>(std::move(pass))});
    std::stable_sort(passes.begin(), passes.end(),
                     [](const Overlay& a, const Overlay& b) { return a.order < b.order; });
    return id;
}

int RenderSystem::AddOverlay(OverlayPass pass, int order) {
    return AddPass(overlays_, std::move(pass), order);
}

int RenderSystem::AddTopOverlay(OverlayPass pass, int order) {
    return AddPass(topOverlays_, std::move(pass), order);
}

// Callers need not say which kind of overlay the id came from: ids are unique across both lists,
// so at most one entry goes. An unknown id removes nothing.
void RenderSystem::RemoveOverlay(int id) {
    const auto same = [id](const Overlay& o) { return o.id == id; };
    std::erase_if(overlays_, same);
    std::erase_if(topOverlays_, same);
}

int RenderSystem::AddBackdrop(OverlayPass pass, int order) {
    return AddPass(backdrops_, std::move(pass), order);
}

void RenderSystem::RemoveBackdrop(int id) {
    std::erase_if(backdrops_, [id](const Overlay& o) { return o.id == id; });
}

// Runs a snapshot of the list, so a pass may add or remove passes without disturbing the loop. One
// removed by an earlier pass of the same run is still called this time. Returns how many ran.
int RenderSystem::RunPasses(const std::vector<Overlay>& passes, const FrameContext& frame) {
    overlaysRunning_.clear();
    for (const Overlay& o : passes)
        overlaysRunning_.push_back(o.pass);
    int ran = 0;
    // Indexed: a pass may add passes, which go to the next frame, not into this loop.
    const std::size_t count = overlaysRunning_.size();
    for (std::size_t i = 0; i < count; ++i) {
        // A shared pointer of its own keeps the function alive for the whole call, even if the
        // pass removes itself.
        const std::shared_ptr<const OverlayPass> pass = overlaysRunning_[i];
        (*pass)(frame);
        ++ran;
    }
    overlaysRunning_.clear();
    return ran;
}

// Puts back the state that camera passes rely on but do not set themselves, after outside passes
// have run. Blending and face culling are absent because the draws switch them on or off as
// needed.
void RenderSystem::RestoreSceneState(const FrameContext& frame, bool barred) {
    const glm::ivec2 origin = frame.viewportOrigin;
    const glm::ivec2 size = frame.drawableSize;
    glViewport(origin.x, origin.y, size.x, size.y);
    if (barred) {
        glEnable(GL_SCISSOR_TEST);
        glScissor(origin.x, origin.y, size.x, size.y);
    } else {
        glDisable(GL_SCISSOR_TEST);
    }
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glCullFace(GL_BACK);
    glVertexAttrib4f(static_cast<GLuint>(VertexSlot::Color), 1, 1, 1, 1);
}

// Called once a frame, with the first scene camera's clear already done. Backdrops come first,
// then the cameras behind the scene in depth order; these never clear colour, which would wipe the
// backdrops.
void RenderSystem::DrawBehindScene(const Drawables& scene, const FrameContext& frame, bool barred) {
    if (!backdrops_.empty()) {
        glDisable(GL_SCISSOR_TEST);
        stats_.backdrops = RunPasses(backdrops_, frame);
        RestoreSceneState(frame, barred);
    }
    bool drew = false;
    for (const Camera* camera : scene.cameras) {
        // A camera with both flags counts as one after the overlays, here as in Render.
        if (!camera->behindScene || camera->afterOverlays) continue;
        Pass pass(*this, scene.Of(*camera), *camera, frame.drawableSize);
        pass.Clear(false);
        pass.Draw(stats_);
        ++stats_.cameras;
        drew = true;
    }
    if (!drew) return;
    // Outside the passes no program stays bound; the next pass starts with none noted as current
    // and binds its own.
    glUseProgram(0);
    // What lies behind must not hide the scene drawn next.
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
}

// Gives the origin in x and y and the size in z and w. Without a viewport function it is the whole
// drawable.
glm::ivec4 RenderSystem::Viewport() const {
    const glm::ivec2 full = drawableSize_();
    return viewport_ ? viewport_() : glm::ivec4(0, 0, full.x, full.y);
}

void RenderSystem::Render(Engine& engine) {
    stats_ = {};
    if (!shaders_) return;  // shut down
    const glm::ivec2 full = drawableSize_();
    const glm::ivec4 viewport = Viewport();
    const glm::ivec2 size{viewport.z, viewport.w};
    if (size.x <= 0 || size.y <= 0) return;  // minimised
    // Placed after the size check, so requests made while the window is minimised stay queued
    // until a frame is really drawn.
    for (const std::shared_ptr<const Texture>& texture : uploadsAhead_.Take())
        textures_->Get(texture);

    Drawables& scene = *drawables_;
    scene.Gather(engine);

    glDisable(GL_SCISSOR_TEST);
    // A 1920 by 1080 viewport in a 1920 by 1200 drawable leaves 120 rows for bars. They are
    // cleared to black here, while the scissor test is off, because glClear is bounded by the
    // scissor box and not by the viewport.
    const bool barred = size != full;
    if (barred) {
        glViewport(0, 0, full.x, full.y);
        glDepthMask(GL_TRUE);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        // The cameras' own clears must stay off the bars.
        glEnable(GL_SCISSOR_TEST);
        glScissor(viewport.x, viewport.y, size.x, size.y);
    }
    glViewport(viewport.x, viewport.y, size.x, size.y);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glCullFace(GL_BACK);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    // A vertex attribute without an enabled array takes this constant, so geometry without vertex
    // colours is drawn as white times its material.
    glVertexAttrib4f(static_cast<GLuint>(VertexSlot::Color), 1, 1, 1, 1);
    if (scene.cameras.empty()) {
        glDepthMask(GL_TRUE);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    // Passes are told the viewport's size and origin, not those of the whole drawable, so they can
    // lay themselves out beside the bars.
    const FrameContext frame{size, api_, {viewport.x, viewport.y}};
    bool behindDrawn = false;
    for (const Camera* camera : scene.cameras) {
        if (camera->afterOverlays || camera->behindScene) continue;
        if (!behindDrawn) {
            // The passes share their lists and lights: the first camera's is made again after
            // those behind the scene have run.
            Pass(*this, scene.Of(*camera), *camera, size).Clear(true);
            // Has to come between the first camera's clear and its drawing: earlier, the clear
            // would wipe what lies behind; later, it would cover the scene.
            DrawBehindScene(scene, frame, barred);
            behindDrawn = true;
            Pass(*this, scene.Of(*camera), *camera, size).Draw(stats_);
        } else {
            Pass(*this, scene.Of(*camera), *camera, size).Run(stats_);
        }
        ++stats_.cameras;
    }
    // Without a camera of the scene the frame's own clear is what lies behind.
    if (!behindDrawn) DrawBehindScene(scene, frame, barred);
    glUseProgram(0);

    glDisable(GL_SCISSOR_TEST);
    stats_.overlays = RunPasses(overlays_, frame);
    // The overlays leave their own state behind; the cameras after them start afresh.
    if (stats_.overlays > 0) RestoreSceneState(frame, barred);
    // These cameras clear by their own flags: one that clears colour erases the overlays within
    // the viewport, so one meant to draw over them must leave that off.
    for (const Camera* camera : scene.cameras) {
        if (!camera->afterOverlays) continue;
        Pass(*this, scene.Of(*camera), *camera, size).Run(stats_);
        ++stats_.cameras;
    }
    glUseProgram(0);
    glDisable(GL_SCISSOR_TEST);
    stats_.topOverlays = RunPasses(topOverlays_, frame);
    glDisable(GL_SCISSOR_TEST);
    meshes_->NextFrame();
    // The count rises only for frames that get this far, so minimised frames do not bring a purge
    // nearer.
    if (++frames_ % kPurgeEveryFrames == 0) {
        textures_->Purge();
        meshes_->Purge(kPurgeEveryFrames);
    }
}

// Ownership passes to the engine, and the reference returned is for reaching the system, not for
// deleting it. The size function is kept and called each frame, so whatever it captures must
// outlive the system.
RenderSystem& InstallRender(Engine& engine, GLContext& context,
                            std::function<glm::ivec2()> drawableSize) {
    return engine.AddSystem(std::make_unique<RenderSystem>(context, std::move(drawableSize)));
}

}  // namespace engine
