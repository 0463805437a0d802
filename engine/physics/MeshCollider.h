#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// Takes its form from the MeshFilter on the same object, so that a ground collides exactly where
// it is drawn. A ring arc becomes a row of thick convex wedges (never a thin triangle surface),
// which keeps fast balls from slipping through. The form is read when the collider enters the
// physics world; call Refresh() after changing the filter's shape of a live collider.
class MeshCollider : public Collider {
    VOXA_COMPONENT(MeshCollider, Collider)

public:
    std::optional<ColliderForm> Form() const override;
    void Refresh() { FormChanged(); }
};

}  // namespace engine
