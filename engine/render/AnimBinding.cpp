/*
 * Ties a clip's tracks to transforms and poses them. Bind looks each track's path up once and
 * keeps the pairs; Apply then samples the tracks at the given time and writes each value to the
 * property its track animates, with no further path lookup. Targets are held weakly, so objects
 * may be destroyed while bound.
 */
#include "engine/render/AnimBinding.h"

#include <spdlog/spdlog.h>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

namespace engine {

void AnimBinding::Bind(std::shared_ptr<const AnimationClip> clip, Transform& root) {
    clip_ = std::move(clip);
    root_ = Ref<Transform>(root);
    targets_.clear();
    if (!clip_) return;
    for (const AnimTrack& track : clip_->Tracks()) {
        Transform* target = track.path.empty() ? &root : root.Find(track.path);
        if (!target) {
            spdlog::error("animation clip \"{}\" on \"{}\": no object at track path \"{}\" ({})",
                          clip_->Name(), root.Owner().Name(), track.path,
                          AnimPropertyName(track.property));
            continue;
        }
        // The track pointer leads into the clip, which clip_ keeps alive; targets_ must therefore
        // be emptied whenever clip_ changes.
        targets_.push_back(Target{&track, Ref<Transform>(target)});
    }
}

void AnimBinding::Reset() {
    clip_.reset();
    root_.Reset();
    targets_.clear();
}

bool AnimBinding::IsBoundTo(const AnimationClip* clip, const Transform& root) const {
    return clip_.get() == clip && root_.Get() == &root;
}

void AnimBinding::Apply(float clipTimeSec) const {
    for (const Target& target : targets_) {
        Transform* t = target.transform.Get();
        if (!t) continue;  // destroyed since it was bound
        const glm::vec4 v = target.track->Sample(clipTimeSec);
        switch (target.track->property) {
            case AnimProperty::LocalPosition:
                t->SetLocalPosition(glm::vec3(v));
                break;
            case AnimProperty::LocalEulerAngles:
                t->SetLocalEulerAngles(glm::vec3(v));
                break;
            case AnimProperty::LocalRotation:
                // The sample holds x, y, z, w, while glm's constructor takes w first.
                t->SetLocalRotation(glm::quat(v.w, v.x, v.y, v.z));
                break;
            case AnimProperty::LocalScale:
                t->SetLocalScale(glm::vec3(v));
                break;
            case AnimProperty::Active: {
                // A sample of 0.5 reads as inactive, 0.6 as active. SetActive is called only on a
                // change, not at every sample.
                const bool active = v.x > 0.5f;
                if (t->Owner().ActiveSelf() != active) t->Owner().SetActive(active);
                break;
            }
        }
    }
}

}  // namespace engine
