#pragma once

#include <btBulletCollisionCommon.h>

#include <glm/vec3.hpp>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/mesh/MeshShape.h"

namespace engine {

// The Bullet form of one procedural shape, centred as MeshShape places it around the pivot.
// Ring arcs become compounds of convex wedges, pivot-at-base kinds a compound with one offset
// child. Margins are taken inside the described surface, so a ground is stood on where it is
// drawn.
class BulletShape {
public:
    // Nullopt, with `error` set, for a shape that cannot be built (sizes not above zero, inner
    // radius not below outer radius, values that are not numbers).
    static std::optional<BulletShape> Build(const MeshShape& shape, std::string& error);

    btCollisionShape* Root() const { return root_.get(); }
    // The root as a convex shape (spheres and boxes), null otherwise.
    btConvexShape* Convex() const { return convex_; }
    // Applies the object's scale (absolute, kept above a minimum).
    void SetScale(glm::vec3 scale);
    // The smallest half extent of the scaled shape: what a swept test may safely assume.
    float SmallestHalfExtent() const;

private:
    std::unique_ptr<btCollisionShape> root_;
    std::vector<std::unique_ptr<btCollisionShape>> parts_;
    btConvexShape* convex_ = nullptr;
    bool sphere_ = false;
    glm::vec3 scale_{1.0f};  // as last applied; Bullet's shapes start unscaled
};

// Scale with every axis made positive and kept off zero, so that a shape tweened to nothing
// stays a valid (tiny) shape.
glm::vec3 SafeScale(glm::vec3 scale);

}  // namespace engine
