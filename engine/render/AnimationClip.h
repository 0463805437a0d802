#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/resources/AssetKind.h"

namespace engine {

enum class AnimWrapMode {
    Once,          // plays to its length, then stops there
    Loop,          // starts over at its length
    ClampForever,  // holds the last pose and keeps playing
};

// What one track of a clip drives on its object.
enum class AnimProperty {
    LocalPosition,
    LocalEulerAngles,  // degrees, interpolated per axis (a key may turn more than 360)
    LocalRotation,     // quaternions, spherical interpolation
    LocalScale,
    Active,  // the object's active flag; holds each key's value until the next key
};

std::optional<AnimWrapMode> AnimWrapModeFromName(std::string_view name);
std::optional<AnimProperty> AnimPropertyFromName(std::string_view name);
const char* AnimPropertyName(AnimProperty property);

// One key of a track: a vector for the transform tracks (a quaternion as x, y, z, w), 0 or 1 in
// value.x for the active flag.
struct AnimKey {
    float time = 0.0f;
    glm::vec4 value{0.0f};
};

// The keys of one property of one object, addressed by a path of child names relative to the
// animated object ("" for the object itself, "Piece_3", "A/B").
struct AnimTrack {
    std::string path;
    AnimProperty property = AnimProperty::LocalPosition;
    std::vector<AnimKey> keys;  // ascending time

    // The value at `timeSec`: linear between keys (spherical for rotations, held for the active
    // flag), held flat before the first key and after the last.
    glm::vec4 Sample(float timeSec) const;
};

// A keyframed animation of a small object tree, loaded from "<path>.anim.json":
//
//   {"length": 1.5,                        seconds; optional, default the last key's time
//    "wrap": "Once",                       "Once", "Loop" or "ClampForever"; default "Once"
//    "tracks": [
//      {"path": "Piece_3", "property": "localPosition", "keys": [[0, [0, 0, 0]], [1, [0, -4, 0]]]},
//      {"path": "Piece_3", "property": "localEulerAngles", "keys": [[0, [0, 0, 0]], [1, [90, 0,
//      0]]]},
//      {"path": "", "property": "localRotation", "keys": [[0, [0, 0, 0, 1]]]},
//      {"path": "Piece_3", "property": "localScale", "keys": [[0, [1, 1, 1]], [1.5, [0, 0, 0]]]},
//      {"path": "Piece_3", "property": "active", "keys": [[0, true], [1.2, false]]}]}
//
// A broken file (bad JSON, an unknown property or wrap mode, keys out of order or of the wrong
// size, a path with "." or ".." segments) is logged with the file's name and loads nothing.
class AnimationClip {
public:
    AnimationClip() = default;
    AnimationClip(std::string name, float lengthSec, AnimWrapMode wrap,
                  std::vector<AnimTrack> tracks);

    // The file name without folder and suffix ("debris_break").
    const std::string& Name() const { return name_; }
    float Length() const { return length_; }
    AnimWrapMode WrapMode() const { return wrap_; }
    const std::vector<AnimTrack>& Tracks() const { return tracks_; }

    // Where a play that has run `elapsedSec` samples the clip: the elapsed time itself, wrapped
    // into [0, length) when looping, held at the length otherwise.
    float SampleTime(double elapsedSec) const;

    // Reads a clip file; null (with the error logged, naming the file) when it is broken.
    static std::shared_ptr<const AnimationClip> Read(const AssetFile& file);
    // Parses clip text; null with `error` set when it is broken.
    static std::shared_ptr<const AnimationClip> Parse(std::string name, std::string_view text,
                                                      std::string& error);

private:
    std::string name_;
    float length_ = 0.0f;
    AnimWrapMode wrap_ = AnimWrapMode::Once;
    std::vector<AnimTrack> tracks_;
};

template <>
struct AssetKind<AnimationClip> {
    static constexpr std::string_view kName = "animation clip";
    static constexpr std::string_view kSuffixes[] = {".anim.json"};
    static std::shared_ptr<const AnimationClip> Load(const AssetFile& file) {
        return AnimationClip::Read(file);
    }
};

}  // namespace engine
