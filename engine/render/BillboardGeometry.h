#pragma once

#include <cstdint>
#include <glm/mat4x4.hpp>
#include <span>
#include <vector>

#include "engine/render/GpuMesh.h"
#include "engine/render/Particle.h"
#include "engine/render/Sprite.h"
#include "engine/render/TrailPoint.h"

namespace engine {

// World-space triangles for what the renderer streams each frame. Kept free of GL so that the
// shapes can be checked on their own.
struct StreamedGeometry {
    // A particle placed in the world, in the order its quad is laid.
    struct PlacedParticle {
        glm::vec3 centre;
        float depth;
        std::uint32_t index;
    };

    std::vector<ColorVertex> vertices;
    std::vector<std::uint32_t> indices;
    // Where the particles of one system go, kept for its storage: clearing leaves it.
    std::vector<PlacedParticle> placed;

    void Clear() {
        vertices.clear();
        indices.clear();
    }
    bool Empty() const { return indices.empty(); }
};

// What a billboard needs to know of the camera: where it is and its right and up axes.
struct ViewBasis {
    glm::vec3 position{0.0f};
    glm::vec3 right{1, 0, 0};
    glm::vec3 up{0, 1, 0};
    glm::vec3 forward{0, 0, 1};
};

// One camera-facing quad per particle, centred on it, its edge the particle's size, turned by its
// rotation about the view axis. With `backToFront` the farthest particle comes first, as blended
// particles need.
void AppendParticleQuads(std::span<const Particle> particles, const glm::mat4& toWorld,
                         const ViewBasis& view, bool backToFront, StreamedGeometry& out);

// A ribbon through the trail's vertices, turned about its own direction to face the camera; u
// runs along the trail (its distance fraction), v across it.
void AppendTrailRibbon(std::span<const TrailVertex> trail, const ViewBasis& view,
                       StreamedGeometry& out);

// A sprite's quad in the XY plane of `model`, placed by its pivot, tinted by `color`.
void AppendSpriteQuad(const Sprite& sprite, const glm::mat4& model, glm::vec4 color, bool flipX,
                      bool flipY, StreamedGeometry& out);

}  // namespace engine
