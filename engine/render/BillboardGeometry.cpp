/*
 * Builds world-space triangles for particles, trails and sprites on the CPU. Each call appends to
 * the shared vertex and index lists and numbers its triangles from the vertex count it found, so
 * many shapes can share one buffer; emptying the lists is left to the caller. Particles and trails
 * are turned towards the camera through the view basis, while a sprite stays in the plane of its
 * model matrix.
 */
#include "engine/render/BillboardGeometry.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>
#include <limits>

namespace engine {
namespace {

// The four vertices must follow one another around the quad's edge, because both triangles share
// the diagonal from the first to the third. With first at 4 they are 4, 5, 6 and 4, 6, 7.
void AppendQuadIndices(StreamedGeometry& out, std::uint32_t first) {
    out.indices.insert(out.indices.end(),
                       {first, first + 1, first + 2, first, first + 2, first + 3});
}

}  // namespace

void AppendParticleQuads(std::span<const Particle> particles, const glm::mat4& toWorld,
                         const ViewBasis& view, bool backToFront, StreamedGeometry& out) {
    std::vector<StreamedGeometry::PlacedParticle>& placed = out.placed;
    // The list is scratch space for one call; clearing it keeps its storage for the next.
    placed.clear();
    for (std::size_t i = 0; i < particles.size(); ++i) {
        const glm::vec3 centre = glm::vec3(toWorld * glm::vec4(particles[i].position, 1.0f));
        // Depth is measured along the view direction, not as the straight distance to the camera,
        // so particles in a plane parallel to the picture have equal depth.
        placed.push_back({centre, glm::dot(centre - view.position, view.forward),
                          static_cast<std::uint32_t>(i)});
    }
    if (backToFront) {
        // Farthest first, equal depths in the system's order (an unplaceable one counts as the
        // farthest): as a stable sort would, without its buffer.
        auto key = [](float depth) {
            // NaN compares false with everything, which would break the strict ordering std::sort
            // requires.
            return std::isnan(depth) ? std::numeric_limits<float>::infinity() : depth;
        };
        std::sort(placed.begin(), placed.end(),
                  [&key](const StreamedGeometry::PlacedParticle& a,
                         const StreamedGeometry::PlacedParticle& b) {
                      const float da = key(a.depth), db = key(b.depth);
                      if (da != db) return da > db;
                      return a.index < b.index;
                  });
    }
    const glm::vec3 normal = -view.forward;
    for (const StreamedGeometry::PlacedParticle& place : placed) {
        const Particle& p = particles[place.index];
        // Only the centre went through toWorld, so a scale in that matrix spreads the particles
        // out without enlarging their quads.
        const float half = 0.5f * p.size;
        const float r = glm::radians(p.rotation);
        // The quad's axes turn within the picture plane: at 90 degrees its right becomes the
        // view's up, and its up becomes the view's left.
        const glm::vec3 right = (std::cos(r) * view.right + std::sin(r) * view.up) * half;
        const glm::vec3 up = (-std::sin(r) * view.right + std::cos(r) * view.up) * half;
        const auto first = static_cast<std::uint32_t>(out.vertices.size());
        const glm::vec3 c = place.centre;
        out.vertices.push_back({c - right - up, normal, {0, 0}, p.color});
        out.vertices.push_back({c + right - up, normal, {1, 0}, p.color});
        out.vertices.push_back({c + right + up, normal, {1, 1}, p.color});
        out.vertices.push_back({c - right + up, normal, {0, 1}, p.color});
        AppendQuadIndices(out, first);
    }
}

void AppendTrailRibbon(std::span<const TrailVertex> trail, const ViewBasis& view,
                       StreamedGeometry& out) {
    // A single point has no direction to build a ribbon along.
    if (trail.size() < 2) return;
    const auto first = static_cast<std::uint32_t>(out.vertices.size());
    // This is the fallback side if the very first vertex has no usable direction.
    glm::vec3 side{view.right};
    for (std::size_t i = 0; i < trail.size(); ++i) {
        const TrailVertex& v = trail[i];
        // The direction at a vertex runs from its previous to its next neighbour, which smooths
        // the bends. The ends stand in for their missing neighbour: of three points, the first
        // uses 0 to 1, the middle 0 to 2 and the last 1 to 2.
        const glm::vec3 ahead = trail[std::min(i + 1, trail.size() - 1)].position;
        const glm::vec3 behind = trail[i == 0 ? 0 : i - 1].position;
        const glm::vec3 along = ahead - behind;
        const glm::vec3 toCamera = view.position - v.position;
        const glm::vec3 across = glm::cross(along, toCamera);
        // Where the trail points straight at the camera the side of the last vertex is kept.
        if (glm::dot(across, across) > 1e-12f) side = glm::normalize(across);
        const glm::vec3 normal =
            glm::dot(toCamera, toCamera) > 0 ? glm::normalize(toCamera) : -view.forward;
        const glm::vec3 offset = side * (0.5f * v.width);
        out.vertices.push_back({v.position - offset, normal, {v.distance, 0}, v.color});
        out.vertices.push_back({v.position + offset, normal, {v.distance, 1}, v.color});
    }
    for (std::uint32_t i = 0; i + 1 < trail.size(); ++i) {
        const std::uint32_t a = first + 2 * i;
        // Neighbouring segments share a vertex pair, so n points give 2n vertices and n - 1 quads.
        // The first quad of an empty buffer is 0, 2, 3 and 0, 3, 1.
        out.indices.insert(out.indices.end(), {a, a + 2, a + 3, a, a + 3, a + 1});
    }
}

void AppendSpriteQuad(const Sprite& sprite, const glm::mat4& model, glm::vec4 color, bool flipX,
                      bool flipY, StreamedGeometry& out) {
    const glm::vec2 size = sprite.WorldSize();
    // The pivot is a fraction of the size and lands on the model's origin: a 2 by 1 sprite with
    // pivot (0.5, 0.5) spans -1 to 1 and -0.5 to 0.5.
    const glm::vec2 lo = -sprite.Pivot() * size;
    const glm::vec2 hi = lo + size;
    glm::vec4 uv = sprite.UvRect();
    // Flipping swaps texture edges and leaves the corners alone, so the quad stays in place even
    // with an off-centre pivot.
    if (flipX) std::swap(uv.x, uv.z);
    if (flipY) std::swap(uv.y, uv.w);
    // The w of 0 leaves the model's translation out. A model scaled to nothing gives a zero
    // vector, which cannot be normalized, hence the fixed fallback.
    glm::vec3 normal(model * glm::vec4(0, 0, -1, 0));
    normal = glm::dot(normal, normal) > 0 ? glm::normalize(normal) : glm::vec3(0, 0, -1);
    auto corner = [&](float x, float y, float u, float v) {
        out.vertices.push_back({glm::vec3(model * glm::vec4(x, y, 0, 1)), normal, {u, v}, color});
    };
    const auto first = static_cast<std::uint32_t>(out.vertices.size());
    corner(lo.x, lo.y, uv.x, uv.y);
    corner(hi.x, lo.y, uv.z, uv.y);
    corner(hi.x, hi.y, uv.z, uv.w);
    corner(lo.x, hi.y, uv.x, uv.w);
    AppendQuadIndices(out, first);
}

}  // namespace engine
