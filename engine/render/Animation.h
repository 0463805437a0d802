#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldCodecFwd.h"
#include "engine/render/AnimBinding.h"
#include "engine/render/AnimationClip.h"

namespace engine {

// Plays keyframed clips on its object's tree, sampled every frame in game time (a time scale of
// 0 holds the pose). A clip that plays Once stops at its length with its last pose in place; Stop
// leaves the pose wherever it is.
//
// Data fields (template keys): clip (the default clip's path), clips (further clips, played by
// their names), playAutomatically (play the default clip whenever the object becomes active).
class Animation : public Component {
    VOXA_COMPONENT(Animation, Component)

public:
    static void Describe(TypeBuilder<Animation>& type);

    std::shared_ptr<const AnimationClip> clip;
    std::vector<std::shared_ptr<const AnimationClip>> clips;
    bool playAutomatically = true;

    // Plays the default clip from its start; false (logged) when there is none.
    bool Play();
    // Plays the clip of that name (the default clip or one of `clips`) from its start; false
    // (logged) when there is none.
    bool Play(std::string_view clipName);
    void Stop();
    // Binds the default clip to the object's tree without playing it, for an object made ahead
    // of play: its first play then takes no memory.
    void PrepareDefaultClip();
    bool IsPlaying() const { return playing_; }
    bool IsPlaying(std::string_view clipName) const;

    // The clip playing or last played, else the default clip; null when there is none.
    const AnimationClip* CurrentClip() const;
    // The length of CurrentClip() in seconds (0 without a clip).
    float Length() const;
    // Seconds since the current play started.
    double ElapsedTime() const { return elapsed_; }

    // Finds a clip by name among the default clip and `clips`.
    std::shared_ptr<const AnimationClip> FindClip(std::string_view clipName) const;

    void OnEnable() override;
    void OnUpdate() override;

private:
    bool PlayClip(std::shared_ptr<const AnimationClip> played);
    void Advance(double deltaSec);

    AnimBinding binding_;
    bool playing_ = false;
    double elapsed_ = 0.0;
};

// Data form of the further clips: an array of clip paths.
template <>
struct FieldCodec<std::vector<std::shared_ptr<const AnimationClip>>> {
    static bool Read(const nlohmann::json& j,
                     std::vector<std::shared_ptr<const AnimationClip>>& out, FieldReadContext& ctx,
                     std::string& error);
    static nlohmann::json Write(const std::vector<std::shared_ptr<const AnimationClip>>& clips);
    static void Copy(std::vector<std::shared_ptr<const AnimationClip>>& dst,
                     const std::vector<std::shared_ptr<const AnimationClip>>& src,
                     const CloneMap&) {
        dst = src;
    }
};

}  // namespace engine
