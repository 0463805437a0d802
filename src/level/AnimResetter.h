#pragma once

#include <cstddef>
#include <vector>

#include "data/GroundMatType.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Animation;
class MeshRenderer;
class Transform;
}  // namespace engine

// The debris of a ground: inactive while the ground stands; when the ground breaks it leaves the
// ground, plays its break clip where it is, and afterwards goes back under the ground, inactive.
class AnimResetter : public engine::Component {
    VOXA_COMPONENT(AnimResetter, engine::Component)

public:
    engine::Ref<engine::Animation> breakAnimation;
    std::vector<engine::Ref<engine::MeshRenderer>> debrisRenderers;
    engine::Ref<engine::Transform> parentTransform;

    void OnCreate() override;

    // Detaches the debris (keeping its world placement), plays the clip and starts the reset.
    void PlayAnimation();
    void ChangeDebrisMat(GroundMatType type);

    // The frame of a debris' reset, known once a debris has been made (0 before).
    static std::size_t ResetFrameBytes() { return resetFrameBytes; }

private:
    engine::Sequence ResetAfterClip();

    static inline std::size_t resetFrameBytes = 0;
};
