/*
 * Turns a MeshShape into vertices and indices, with one function per kind. BuildMesh picks the
 * function, which clamps its parameters, fills a local Builder and hands the mesh out through
 * Take. Arcs and cylinders are made of vertex rows: ArcRow makes a row, Strip joins two of them
 * with quads, and Disc closes a cylinder or cone. Every face ends in Builder::Triangle, which
 * settles the winding from the vertex normals, so callers must pass correct normals but may list
 * corners either way round. Faces that meet at a hard edge get separate vertices, since a vertex
 * holds one normal.
 */
#include "engine/mesh/MeshBuilder.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/trigonometric.hpp>

namespace engine {
namespace {

// Appends vertices and triangles; every triangle is wound so that its face normal agrees with
// its vertex normals, and triangles without area (the pole of a sphere, a ring with no hole)
// are left out.
class Builder {
public:
    // The three arrays grow together, so the returned index is valid in each. Equal positions are
    // not merged.
    std::uint32_t Vertex(glm::vec3 p, glm::vec3 n, glm::vec2 uv) {
        mesh_.positions.push_back(p);
        mesh_.normals.push_back(n);
        mesh_.uvs.push_back(uv);
        return static_cast<std::uint32_t>(mesh_.positions.size() - 1);
    }

    void Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        const auto& p = mesh_.positions;
        // The cross product is twice the triangle's area long, so a limit of 1e-12 on its square
        // drops areas below about 5e-7. The vertices stay in the mesh.
        const glm::vec3 face = glm::cross(p[b] - p[a], p[c] - p[a]);
        if (glm::dot(face, face) < 1e-12f) return;
        const glm::vec3 n = mesh_.normals[a] + mesh_.normals[b] + mesh_.normals[c];
        // Swapping two corners reverses the face. The corners of the Quad shape, for example, give
        // a cross product along +Z while its normal is -Z, so both its triangles are turned here.
        if (glm::dot(face, n) < 0.0f) std::swap(b, c);
        mesh_.indices.insert(mesh_.indices.end(), {a, b, c});
    }

    // Two triangles over the corners a, b, c, d taken in order around the quad.
    void Quad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
        Triangle(a, b, c);
        Triangle(a, c, d);
    }

    // A flat quad with one normal for its four corners.
    void FlatQuad(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec3 n) {
        // C++ leaves the order of these calls open, so the numbering of the vertices may vary, but
        // each index still belongs to its corner.
        Quad(Vertex(a, n, {0, 0}), Vertex(b, n, {1, 0}), Vertex(c, n, {1, 1}),
             Vertex(d, n, {0, 1}));
    }

    // Moves the mesh out, so this must be the last call on a builder.
    MeshData Take() { return std::move(mesh_); }

private:
    MeshData mesh_;
};

// The direction at `degrees` around Y, from +Z towards +X.
glm::vec3 AroundY(float degrees) {
    const float r = glm::radians(degrees);
    return {std::sin(r), 0.0f, std::cos(r)};
}

int FullTurnSegments(const MeshShape& s) {
    return s.segments > 0 ? s.segments : kDefaultRoundSegments;
}

// The share of a full turn's segments that an arc gets (at least one).
int ArcSegments(const MeshShape& s, float arcDegrees) {
    const int full = std::max(3, FullTurnSegments(s));
    // The small subtraction keeps float error from adding a segment to an exact share. With 64
    // segments, 90 degrees gives 16, while 30 degrees gives 5.33 and is rounded up to 6.
    return std::max(1, static_cast<int>(std::ceil(full * arcDegrees / 360.0f - 1e-4f)));
}

// A band of vertices along the arc, each at `radius` and `y`, with the normal `normalOf(dir)`.
template <class NormalOf>
std::vector<std::uint32_t> ArcRow(Builder& b, int n, float arc, float radius, float y, float v,
                                  NormalOf normalOf) {
    // n segments need n + 1 vertices. On a full turn the last repeats the first one's place with u
    // = 1 instead of 0, so the texture doesn't run backwards across the seam.
    std::vector<std::uint32_t> row;
    row.reserve(n + 1);
    for (int i = 0; i <= n; ++i) {
        const float u = static_cast<float>(i) / n;
        const glm::vec3 dir = AroundY(arc * u);
        row.push_back(b.Vertex(dir * radius + glm::vec3(0, y, 0), normalOf(dir), {u, v}));
    }
    return row;
}

// Joins vertex i of one row to vertex i of the other, so both rows must have the same length.
void Strip(Builder& b, const std::vector<std::uint32_t>& lo, const std::vector<std::uint32_t>& hi) {
    for (std::size_t i = 0; i + 1 < lo.size(); ++i)
        b.Quad(lo[i], lo[i + 1], hi[i + 1], hi[i]);
}

MeshData RingArc(const MeshShape& s) {
    const float arc = std::clamp(s.arcDegrees, 0.0f, 360.0f);
    const float inner = std::max(0.0f, s.innerRadius);
    // Clamped after inner: inner 4 with outer 2 becomes a ring of no width at radius 4, whose flat
    // faces Triangle drops.
    const float outer = std::max(inner, s.outerRadius);
    const float bottom = -std::max(0.0f, s.thickness);
    Builder b;
    if (arc <= 0.0f || outer <= 0.0f) return b.Take();
    const int n = ArcSegments(s, arc);
    const auto up = [](glm::vec3) { return glm::vec3(0, 1, 0); };
    const auto down = [](glm::vec3) { return glm::vec3(0, -1, 0); };
    const auto out = [](glm::vec3 d) { return d; };
    const auto in = [](glm::vec3 d) { return -d; };

    // With inner = 0 the inner row collapses onto the axis, and one triangle of each quad remains.
    Strip(b, ArcRow(b, n, arc, inner, 0, 0, up), ArcRow(b, n, arc, outer, 0, 1, up));
    // Without thickness there is just the top face.
    if (bottom < 0.0f) {
        Strip(b, ArcRow(b, n, arc, inner, bottom, 0, down),
              ArcRow(b, n, arc, outer, bottom, 1, down));
        Strip(b, ArcRow(b, n, arc, outer, bottom, 0, out), ArcRow(b, n, arc, outer, 0, 1, out));
        if (inner > 0.0f)
            Strip(b, ArcRow(b, n, arc, inner, bottom, 0, in), ArcRow(b, n, arc, inner, 0, 1, in));
        if (arc < 360.0f) {
            // The two cut faces look back along the arc at its start and onwards at its end.
            for (float at : {0.0f, arc}) {
                const glm::vec3 d = AroundY(at);
                // The derivative of AroundY, pointing towards growing angles: at 0 degrees d is +Z
                // and the tangent +X, so the start face looks to -X.
                const glm::vec3 tangent{d.z, 0.0f, -d.x};
                const glm::vec3 normal = at == 0.0f ? -tangent : tangent;
                b.FlatQuad(d * inner, d * outer, d * outer + glm::vec3(0, bottom, 0),
                           d * inner + glm::vec3(0, bottom, 0), normal);
            }
        }
    }
    return b.Take();
}

// A disc of `radius` at height y facing `normal` (up or down), as a fan around its centre.
void Disc(Builder& b, int n, float radius, float y, glm::vec3 normal) {
    const std::uint32_t centre = b.Vertex({0, y, 0}, normal, {0.5f, 0.5f});
    std::vector<std::uint32_t> rim;
    for (int i = 0; i <= n; ++i) {
        // The rim's first and last vertex share a place, which lets the fan close without wrapping
        // the index.
        const glm::vec3 d = AroundY(360.0f * i / n);
        rim.push_back(b.Vertex(d * radius + glm::vec3(0, y, 0), normal,
                               {0.5f + 0.5f * d.x, 0.5f + 0.5f * d.z}));
    }
    for (int i = 0; i < n; ++i)
        b.Triangle(centre, rim[i], rim[i + 1]);
}

MeshData Cylinder(const MeshShape& s) {
    const float r = std::max(0.0f, s.radius);
    const int n = std::max(3, FullTurnSegments(s));
    Builder b;
    const auto out = [](glm::vec3 d) { return d; };
    Strip(b, ArcRow(b, n, 360.0f, r, 0, 0, out), ArcRow(b, n, 360.0f, r, 1, 1, out));
    Disc(b, n, r, 1.0f, {0, 1, 0});
    Disc(b, n, r, 0.0f, {0, -1, 0});
    return b.Take();
}

MeshData Sphere(const MeshShape& s) {
    const float r = std::max(0.0f, s.radius);
    const int n = std::max(3, FullTurnSegments(s));
    // Half as many rings as segments makes the steps equal both ways: 64 segments and 32 rings are
    // each 5.625 degrees apart.
    const int rings = std::max(2, n / 2);
    Builder b;
    std::vector<std::uint32_t> previous;
    for (int j = 0; j <= rings; ++j) {
        const float phi = glm::pi<float>() * j / rings;  // from the top pole down
        std::vector<std::uint32_t> row;
        for (int i = 0; i <= n; ++i) {
            const glm::vec3 d = AroundY(360.0f * i / n);
            const glm::vec3 normal = d * std::sin(phi) + glm::vec3(0, std::cos(phi), 0);
            row.push_back(
                b.Vertex(normal * r, normal,
                         {static_cast<float>(i) / n, 1.0f - static_cast<float>(j) / rings}));
        }
        // The top row has nothing above it to join. At the poles a row shrinks to a point, so
        // Triangle drops half of each quad there.
        if (!previous.empty()) Strip(b, row, previous);
        previous = std::move(row);
    }
    return b.Take();
}

MeshData Box(const MeshShape& s) {
    const glm::vec3 h = glm::max(s.size, glm::vec3(0.0f)) * 0.5f;
    Builder b;
    for (int axis = 0; axis < 3; ++axis) {
        for (float side : {-1.0f, 1.0f}) {
            glm::vec3 normal(0.0f);
            normal[axis] = side;
            // The two other axes in cyclic order: for axis 1 (Y), u is 2 (Z) and v is 0 (X).
            const int u = (axis + 1) % 3, v = (axis + 2) % 3;
            auto corner = [&](float cu, float cv) {
                glm::vec3 p(0.0f);
                p[axis] = side * h[axis];
                p[u] = cu * h[u];
                p[v] = cv * h[v];
                return p;
            };
            b.FlatQuad(corner(-1, -1), corner(1, -1), corner(1, 1), corner(-1, 1), normal);
        }
    }
    return b.Take();
}

MeshData Cone(const MeshShape& s) {
    const float r = std::max(0.0f, s.radius);
    const float h = std::max(0.0f, s.height);
    const int n = std::max(3, FullTurnSegments(s));
    Builder b;
    // The side's normal leans up by the slope; a flat cone (h = 0) faces straight up.
    const auto slant = [&](glm::vec3 d) {
        // Perpendicular to the side line, which runs from d * r up to the apex at h. With r = h it
        // leans up by 45 degrees. If both are 0 the vector has no length and can't be normalized.
        const glm::vec3 v = d * h + glm::vec3(0, r, 0);
        return glm::dot(v, v) > 0.0f ? glm::normalize(v) : glm::vec3(0, 1, 0);
    };
    for (int i = 0; i < n; ++i) {
        const float a0 = 360.0f * i / n, a1 = 360.0f * (i + 1) / n;
        const glm::vec3 d0 = AroundY(a0), d1 = AroundY(a1);
        const float u0 = static_cast<float>(i) / n, u1 = static_cast<float>(i + 1) / n;
        // Each segment has its own apex vertex, because the normal there is taken halfway between
        // the segment's edges: with 4 segments the first one uses 45 degrees.
        b.Triangle(b.Vertex(d0 * r, slant(d0), {u0, 0}), b.Vertex(d1 * r, slant(d1), {u1, 0}),
                   b.Vertex({0, h, 0}, slant(AroundY(0.5f * (a0 + a1))), {0.5f * (u0 + u1), 1}));
    }
    Disc(b, n, r, 0.0f, {0, -1, 0});
    return b.Take();
}

MeshData Quad(const MeshShape& s) {
    const float hx = std::max(0.0f, s.size.x) * 0.5f, hy = std::max(0.0f, s.size.y) * 0.5f;
    Builder b;
    const glm::vec3 n{0, 0, -1};
    b.Quad(b.Vertex({-hx, -hy, 0}, n, {0, 0}), b.Vertex({hx, -hy, 0}, n, {1, 0}),
           b.Vertex({hx, hy, 0}, n, {1, 1}), b.Vertex({-hx, hy, 0}, n, {0, 1}));
    return b.Take();
}

}  // namespace

MeshData BuildMesh(const MeshShape& shape) {
    switch (shape.kind) {
        case MeshKind::RingArc:
            return RingArc(shape);
        case MeshKind::Cylinder:
            return Cylinder(shape);
        case MeshKind::Sphere:
            return Sphere(shape);
        case MeshKind::Box:
            return Box(shape);
        case MeshKind::Cone:
            return Cone(shape);
        case MeshKind::Quad:
            return Quad(shape);
    }
    // Reached just by a value outside the enum, which gives an empty mesh.
    return {};
}

}  // namespace engine
