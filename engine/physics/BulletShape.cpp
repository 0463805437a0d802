/*
 * Turns a MeshShape into Bullet shapes: Build checks the sizes, makes either one convex root or a
 * compound with its child parts, and returns it unscaled. Bullet's compound only points at its
 * children, so parts_ owns them and must live as long as root_. SetScale later scales the root in
 * place, and SmallestHalfExtent measures the result, so it has to be asked again after a change of
 * scale.
 */
#include "engine/physics/BulletShape.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <glm/trigonometric.hpp>

#include "engine/physics/BulletBlockPool.h"

namespace engine {
namespace {

constexpr float kDefaultMargin = 0.04f;
constexpr float kMinScale = 1e-4f;
// Wedges of a ring arc when the shape names no tessellation: one per 7.5 degrees.
constexpr int kDefaultRingSegments = 48;
constexpr float kQuadHalfThickness = 0.01f;

bool Finite(float v) {
    return std::isfinite(v);
}

// A margin that fits inside a part whose smallest half extent is `halfExtent`.
float MarginFor(float halfExtent) {
    // A half extent of 0.05 gives a margin of 0.025; from 0.08 upwards the default of 0.04
    // applies. The margin thus takes at most half of the part and leaves a core inside it.
    return std::min(kDefaultMargin, 0.5f * halfExtent);
}

std::unique_ptr<btBoxShape> MakeBox(glm::vec3 halfExtents) {
    auto box = std::make_unique<btBoxShape>(btVector3(halfExtents.x, halfExtents.y, halfExtents.z));
    // Bullet's box shrinks its inner extents when the margin changes, so the outer size stays at
    // halfExtents.
    box->setMargin(MarginFor(std::min({halfExtents.x, halfExtents.y, halfExtents.z})));
    return box;
}

int WedgeCount(const MeshShape& s, float arc) {
    const int perTurn = s.segments > 0 ? s.segments : kDefaultRingSegments;
    // Scales the segments of a full turn to the arc and rounds up: with 48 per turn, 90 degrees
    // give 12 wedges and 100 degrees give 14 (13.33 rounded up). The small subtraction keeps a
    // float error just above a whole number from adding a wedge, and a tiny arc still gets one.
    return std::max(1, static_cast<int>(std::ceil(perTurn * arc / 360.0f - 1e-4f)));
}

}  // namespace

// Works per axis: (-2, 0, 1) becomes (2, 0.0001, 1). Mirroring is lost, since only the magnitude
// is kept.
glm::vec3 SafeScale(glm::vec3 s) {
    return {std::max(std::abs(s.x), kMinScale), std::max(std::abs(s.y), kMinScale),
            std::max(std::abs(s.z), kMinScale)};
}

// Each case validates, builds and returns on its own; `error` is written only on failure. The
// finite checks are needed beside the comparisons because a NaN compares false with everything and
// would pass `<= 0` unnoticed.
std::optional<BulletShape> BulletShape::Build(const MeshShape& s, std::string& error) {
    UseBulletBlockPool();  // a shape may be made before any world
    BulletShape out;
    switch (s.kind) {
        case MeshKind::Sphere: {
            if (!Finite(s.radius) || s.radius <= 0.0f) {
                error = fmt::format("sphere radius {} is not above zero", s.radius);
                return std::nullopt;
            }
            auto sphere = std::make_unique<btSphereShape>(s.radius);
            // A plain pointer into the shape that root_ owns; moving the unique_ptr or the
            // BulletShape leaves the address unchanged.
            out.convex_ = sphere.get();
            out.sphere_ = true;
            out.root_ = std::move(sphere);
            return out;
        }
        case MeshKind::Box:
        case MeshKind::Quad: {
            // A quad ignores size.z and becomes a thin box centred on its plane, 0.02 thick in
            // all.
            glm::vec3 half = s.kind == MeshKind::Box
                                 ? s.size * 0.5f
                                 : glm::vec3(s.size.x * 0.5f, s.size.y * 0.5f, kQuadHalfThickness);
            if (!Finite(half.x) || !Finite(half.y) || !Finite(half.z) || half.x <= 0.0f ||
                half.y <= 0.0f || half.z <= 0.0f) {
                error = fmt::format("box size ({}, {}, {}) is not above zero", s.size.x, s.size.y,
                                    s.size.z);
                return std::nullopt;
            }
            auto box = MakeBox(half);
            out.convex_ = box.get();
            out.root_ = std::move(box);
            return out;
        }
        case MeshKind::Cylinder:
        case MeshKind::Cone: {
            // A cylinder has a fixed height of 1 and gets any other height from the object's
            // scale; only a cone reads s.height.
            const float height = s.kind == MeshKind::Cylinder ? 1.0f : s.height;
            if (!Finite(s.radius) || !Finite(height) || s.radius <= 0.0f || height <= 0.0f) {
                error = fmt::format("radius {} and height {} must be above zero", s.radius, height);
                return std::nullopt;
            }
            std::unique_ptr<btConvexInternalShape> part;
            if (s.kind == MeshKind::Cylinder)
                part = std::make_unique<btCylinderShape>(btVector3(s.radius, 0.5f, s.radius));
            else
                part = std::make_unique<btConeShape>(s.radius, height);
            part->setMargin(MarginFor(std::min(s.radius, 0.5f * height)));
            // With a single child there is nothing to search, so the compound is made without its
            // bounding box tree; the ring arc below asks for one.
            auto compound = std::make_unique<btCompoundShape>(false, 1);
            // Both stand on their pivot; Bullet centres them on their middle.
            compound->addChildShape(
                btTransform(btQuaternion::getIdentity(), btVector3(0.0f, 0.5f * height, 0.0f)),
                part.get());
            // Moving the pointer does not move the shape, so the address given to the compound
            // stays valid.
            out.parts_.push_back(std::move(part));
            out.root_ = std::move(compound);
            return out;
        }
        case MeshKind::RingArc: {
            // s.arcDegrees has to come first: std::min returns its first argument when the
            // comparison fails, so a NaN reaches the finite check instead of turning into 360.
            const float arc = std::min(s.arcDegrees, 360.0f);
            if (!Finite(arc) || !Finite(s.innerRadius) || !Finite(s.outerRadius) ||
                !Finite(s.thickness) || arc <= 0.0f || s.innerRadius < 0.0f ||
                s.outerRadius <= s.innerRadius || s.thickness <= 0.0f) {
                error = fmt::format(
                    "ring arc of {} degrees, radii {} to {}, thickness {} is not a solid",
                    s.arcDegrees, s.innerRadius, s.outerRadius, s.thickness);
                return std::nullopt;
            }
            const int wedges = WedgeCount(s, arc);
            const float margin =
                MarginFor(0.5f * std::min(s.thickness, s.outerRadius - s.innerRadius));
            // The hull points lie a margin inside the surface; Bullet adds the margin back.
            const float top = -margin;
            // The ring hangs below its pivot plane, from y = 0 down to -thickness. With thickness
            // 0.2 and radii 1 to 2 the margin is 0.04, so the hull points lie at y -0.04 and -0.16
            // and at radii 1.04 and 1.96.
            const float bottom = -s.thickness + margin;
            const float inner = s.innerRadius + margin;
            const float outer = s.outerRadius - margin;
            auto compound = std::make_unique<btCompoundShape>(true, wedges);
            const float step = glm::radians(arc) / static_cast<float>(wedges);
            for (int i = 0; i < wedges; ++i) {
                auto hull = std::make_unique<btConvexHullShape>();
                hull->setMargin(margin);
                // Each wedge is a hull of eight points: two angles, two radii, two heights.
                // Neighbours compute their shared angle from the same product, so they meet
                // without a gap. Angle 0 points along +z and grows towards +x.
                for (float a : {step * static_cast<float>(i), step * static_cast<float>(i + 1)}) {
                    const float sa = std::sin(a), ca = std::cos(a);
                    for (float r : {inner, outer})
                        for (float y : {top, bottom})
                            hull->addPoint(btVector3(r * sa, y, r * ca), false);
                }
                // The points were added without updating the box, so it is computed once here,
                // before addChildShape reads it to place the wedge in the compound.
                hull->recalcLocalAabb();
                compound->addChildShape(btTransform::getIdentity(), hull.get());
                out.parts_.push_back(std::move(hull));
            }
            out.root_ = std::move(compound);
            return out;
        }
    }
    // Reached only by a kind that matches no case, since every case returns.
    error = "unknown shape kind";
    return std::nullopt;
}

void BulletShape::SetScale(glm::vec3 scale) {
    // The comparison below uses the cleaned scale, so a mere change of sign counts as the same
    // scale.
    const glm::vec3 s = SafeScale(scale);
    // Rescaling a ring arc recomputes every wedge's box: not worth doing for the same scale.
    if (s == scale_) return;
    scale_ = s;
    if (sphere_) {
        // A sphere stays round: the largest axis wins.
        const float m = std::max({s.x, s.y, s.z});
        root_->setLocalScaling(btVector3(m, m, m));
    } else {
        root_->setLocalScaling(btVector3(s.x, s.y, s.z));
    }
}

float BulletShape::SmallestHalfExtent() const {
    btVector3 lo, hi;
    // The identity transform gives the box along the shape's own axes, whatever the object's
    // rotation. For a compound it is one box around all the children.
    root_->getAabb(btTransform::getIdentity(), lo, hi);
    const btVector3 half = (hi - lo) * 0.5f;
    return std::max(0.0f, std::min({half.x(), half.y(), half.z()}));
}

}  // namespace engine
