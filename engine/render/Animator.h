#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/render/AnimBinding.h"
#include "engine/render/AnimationClip.h"

namespace engine {

// The state of an animator layer. `normalizedTime` counts clip lengths since the state started:
// it goes on growing past 1 (a clip that does not loop holds its last pose meanwhile, a looping
// one starts over), so "played once through" reads as normalizedTime >= 1.
struct AnimatorStateInfo {
    std::string name;
    float normalizedTime = 0.0f;
    float length = 0.0f;  // seconds
    bool loop = false;
};

// Plays one state, a clip, on layer 0 of its object's tree, in game time times `speed` (0 holds
// the pose). The state starts whenever the object becomes active.
//
// Data fields (template keys): clip, stateName (default: the clip's name), speed.
class Animator : public Component {
    VOXA_COMPONENT(Animator, Component)

public:
    static void Describe(TypeBuilder<Animator>& type);

    std::shared_ptr<const AnimationClip> clip;
    std::string stateName;
    float speed = 1.0f;

    // The name of its single state.
    std::string StateName() const;

    // Starts the state named `state` (its state name or its clip's name) at `normalizedTime`.
    // Only layer 0 exists; another layer or an unknown state is logged and changes nothing.
    bool Play(std::string_view state, int layer = 0, float normalizedTime = 0.0f);

    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
    float GetCurrentStateNormalizedTime(int layer) const;

    void OnEnable() override;
    void OnUpdate() override;

private:
    void Start(double elapsedSec);
    void ApplyPose();

    AnimBinding binding_;
    double elapsed_ = 0.0;  // seconds of the state, speed applied
    bool started_ = false;
    mutable bool reportedLayer_ = false;  // a wrong layer is logged once
};

}  // namespace engine
