/*
 * Plays clips on an object's tree. Both Play overloads and OnEnable lead to PlayClip, which binds
 * the clip if needed, rewinds and applies the pose at time 0; OnUpdate then moves the time on
 * through Advance until a clip that plays once ends or Stop is called. binding_ decides which clip
 * is current, while playing_ only says whether time moves. The codec at the end reads and writes
 * lists of clips.
 */
#include "engine/render/Animation.h"

#include <spdlog/spdlog.h>

#include "engine/core/ComponentDefinition.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/resources/AssetField.h"

namespace engine {

VOXA_DEFINE_COMPONENT(Animation)

void Animation::Describe(TypeBuilder<Animation>& type) {
    type.Field("clip", &Animation::clip)
        .Field("clips", &Animation::clips)
        .Field("playAutomatically", &Animation::playAutomatically)
        .Method("Stop", &Animation::Stop);
}

bool Animation::Play() {
    if (!clip) {
        spdlog::error("animation on \"{}\" has no clip to play", Owner().Name());
        return false;
    }
    return PlayClip(clip);
}

bool Animation::Play(std::string_view clipName) {
    auto found = FindClip(clipName);
    if (!found) {
        spdlog::error("animation on \"{}\" has no clip named \"{}\"", Owner().Name(), clipName);
        return false;
    }
    return PlayClip(std::move(found));
}

void Animation::PrepareDefaultClip() {
    if (clip && !binding_.IsBoundTo(clip.get(), GetTransform()))
        binding_.Bind(clip, GetTransform());
}

// Pose and binding stay as they are, so CurrentClip still returns the bound clip; playing again
// starts from 0.
void Animation::Stop() {
    playing_ = false;
}

bool Animation::IsPlaying(std::string_view clipName) const {
    return playing_ && binding_.Clip() && binding_.Clip()->Name() == clipName;
}

const AnimationClip* Animation::CurrentClip() const {
    return binding_.Clip() ? binding_.Clip() : clip.get();
}

float Animation::Length() const {
    const AnimationClip* current = CurrentClip();
    return current ? current->Length() : 0.0f;
}

// The default clip is tried first, then the list in order, so the earlier of two equal names wins.
// Null entries are skipped.
std::shared_ptr<const AnimationClip> Animation::FindClip(std::string_view clipName) const {
    if (clip && clip->Name() == clipName) return clip;
    for (const auto& c : clips)
        if (c && c->Name() == clipName) return c;
    return nullptr;
}

void Animation::OnEnable() {
    if (playAutomatically && clip) PlayClip(clip);
}

void Animation::OnUpdate() {
    if (!playing_) return;
    if (Engine* engine = GetEngine()) Advance(engine->GetTime().deltaTime);
}

bool Animation::PlayClip(std::shared_ptr<const AnimationClip> played) {
    // Replaying the bound clip skips the path lookup, and so does not pick up objects added since
    // it was bound.
    if (!binding_.IsBoundTo(played.get(), GetTransform()))
        binding_.Bind(std::move(played), GetTransform());
    playing_ = true;
    elapsed_ = 0.0;
    binding_.Apply(0.0f);
    return true;
}

void Animation::Advance(double deltaSec) {
    // A stopped clock leaves the pose alone: nothing would change, and a paused game must not
    // fight code that moves the same objects.
    if (!(deltaSec > 0.0)) return;
    const AnimationClip* current = binding_.Clip();
    if (!current) return;
    elapsed_ += deltaSec;
    binding_.Apply(current->SampleTime(elapsed_));
    // Checked after the pose is applied, so that the last step still shows. With a length of 1.0
    // and 0.95 elapsed, a step of 0.1 gives 1.05: that pose is applied, then playing stops.
    if (current->WrapMode() == AnimWrapMode::Once && elapsed_ >= current->Length())
        playing_ = false;
}

bool FieldCodec<std::vector<std::shared_ptr<const AnimationClip>>>::Read(
    const nlohmann::json& j, std::vector<std::shared_ptr<const AnimationClip>>& out,
    FieldReadContext& ctx, std::string& error) {
    if (!j.is_array()) {
        error = "expected an array of animation clip paths";
        return false;
    }
    // Filled aside, so that one bad entry leaves `out` as it was.
    std::vector<std::shared_ptr<const AnimationClip>> read(j.size());
    for (std::size_t i = 0; i < j.size(); ++i)
        if (!FieldCodec<std::shared_ptr<const AnimationClip>>::Read(j[i], read[i], ctx, error))
            return false;
    out = std::move(read);
    return true;
}

nlohmann::json FieldCodec<std::vector<std::shared_ptr<const AnimationClip>>>::Write(
    const std::vector<std::shared_ptr<const AnimationClip>>& clips) {
    nlohmann::json j = nlohmann::json::array();
    for (const auto& c : clips)
        j.push_back(FieldCodec<std::shared_ptr<const AnimationClip>>::Write(c));
    return j;
}

}  // namespace engine
