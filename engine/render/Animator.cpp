/*
 * Plays one clip as a single state that has no end of its own. OnEnable and Play both go through
 * Start, which sets the clock, binds the clip if needed and applies the pose at once; OnUpdate
 * then moves the clock by scaled game time and applies the pose again. The clock is not wrapped or
 * capped at the clip's length, since SampleTime does that for the pose while the state info needs
 * the full count.
 */
#include "engine/render/Animator.h"

#include <spdlog/spdlog.h>

#include <algorithm>

#include "engine/core/ComponentDefinition.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/resources/AssetField.h"

namespace engine {

VOXA_DEFINE_COMPONENT(Animator)

void Animator::Describe(TypeBuilder<Animator>& type) {
    type.Field("clip", &Animator::clip)
        .Field("stateName", &Animator::stateName)
        .Field("speed", &Animator::speed);
}

std::string Animator::StateName() const {
    if (!stateName.empty()) return stateName;
    return clip ? clip->Name() : std::string();
}

bool Animator::Play(std::string_view state, int layer, float normalizedTime) {
    if (layer != 0 && layer != -1) {
        spdlog::error("animator on \"{}\" has only layer 0, not layer {}", Owner().Name(), layer);
        return false;
    }
    // An empty name is refused even when StateName() is empty too. A named state without a clip is
    // accepted and starts with nothing to pose.
    const bool known = !state.empty() && (state == StateName() || (clip && state == clip->Name()));
    if (!known) {
        spdlog::error("animator on \"{}\" has no state \"{}\"", Owner().Name(), state);
        return false;
    }
    const float length = clip ? clip->Length() : 0.0f;
    // Clip lengths become seconds: 0.5 on a clip of 2 seconds starts at 1. Negative starts count
    // as 0.
    Start(static_cast<double>(std::max(normalizedTime, 0.0f)) * length);
    return true;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    AnimatorStateInfo info;
    if (layer != 0) {
        if (!reportedLayer_) {
            spdlog::error("animator on \"{}\" has only layer 0, not layer {}", Owner().Name(),
                          layer);
            reportedLayer_ = true;
        }
        return info;
    }
    info.name = StateName();
    info.length = clip ? clip->Length() : 0.0f;
    info.loop = clip && clip->WrapMode() == AnimWrapMode::Loop;
    if (info.length > 0.0f)
        info.normalizedTime = static_cast<float>(elapsed_ / info.length);
    else
        // A state with nothing to play has played through as soon as it started, so that code
        // waiting for its end goes on.
        info.normalizedTime = started_ ? 1.0f : 0.0f;
    return info;
}

float Animator::GetCurrentStateNormalizedTime(int layer) const {
    return GetCurrentAnimatorStateInfo(layer).normalizedTime;
}

void Animator::OnEnable() {
    if (!clip) spdlog::warn("animator on \"{}\" has no clip", Owner().Name());
    Start(0.0);
}

void Animator::OnUpdate() {
    if (!started_) return;
    Engine* engine = GetEngine();
    if (!engine) return;
    const double delta = engine->GetTime().deltaTime * static_cast<double>(speed);
    if (delta == 0.0) return;  // speed 0 or a paused game holds the pose
    // A negative speed plays backwards and stops at the start of the clip.
    elapsed_ = std::max(0.0, elapsed_ + delta);
    ApplyPose();
}

void Animator::Start(double elapsedSec) {
    started_ = true;
    elapsed_ = elapsedSec;
    // A restart with the same clip and transform keeps the existing binding.
    if (clip && !binding_.IsBoundTo(clip.get(), GetTransform()))
        binding_.Bind(clip, GetTransform());
    ApplyPose();
}

void Animator::ApplyPose() {
    // A clip assigned while the state runs is not bound until the next Start, so the pose holds
    // until then.
    if (!clip || binding_.Clip() != clip.get()) return;
    binding_.Apply(clip->SampleTime(elapsed_));
}

}  // namespace engine
