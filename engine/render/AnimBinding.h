#pragma once

#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/render/AnimationClip.h"

namespace engine {

class SceneObject;
class Transform;

// A clip tied to the objects of one tree: each track resolved to the transform its path names
// under the animated root. Tracks whose path leads nowhere are reported once, when bound, and
// left out; the rest still play.
class AnimBinding {
public:
    // Resolves every track of `clip` under `root`.
    void Bind(std::shared_ptr<const AnimationClip> clip, Transform& root);
    void Reset();

    const AnimationClip* Clip() const { return clip_.get(); }
    bool IsBoundTo(const AnimationClip* clip, const Transform& root) const;

    // Puts every bound object into the clip's pose at `clipTimeSec`.
    void Apply(float clipTimeSec) const;

private:
    struct Target {
        const AnimTrack* track;
        Ref<Transform> transform;
    };
    std::shared_ptr<const AnimationClip> clip_;
    Ref<Transform> root_;
    std::vector<Target> targets_;
};

}  // namespace engine
