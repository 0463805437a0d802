/*
 * Turns the JSON text of an animation clip into an immutable clip, and answers where a play's
 * elapsed time falls in the clip and what value a track has there. Parse checks the top level,
 * passes each track to ReadTrack and lets every helper report a problem by throwing; its single
 * catch turns that into null and a message. Tracks that get through hold at least one key and
 * never step back in time, which the length calculation and the binary search in Sample build on.
 * SampleTime yields the clip time that Sample expects.
 */
#include "engine/render/AnimationClip.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/core/FieldCodec.h"
#include "engine/core/Transform.h"

namespace engine {
namespace {

struct NamedProperty {
    AnimProperty property;
    const char* name;
};
// Both directions of lookup read this table, so a property left out of it cannot be named in a
// clip and is printed as "?".
constexpr NamedProperty kProperties[] = {
    {AnimProperty::LocalPosition, "localPosition"},
    {AnimProperty::LocalEulerAngles, "localEulerAngles"},
    {AnimProperty::LocalRotation, "localRotation"},
    {AnimProperty::LocalScale, "localScale"},
    {AnimProperty::Active, "active"},
};

struct NamedWrap {
    AnimWrapMode wrap;
    const char* name;
};
constexpr NamedWrap kWraps[] = {
    {AnimWrapMode::Once, "Once"},
    {AnimWrapMode::Loop, "Loop"},
    {AnimWrapMode::ClampForever, "ClampForever"},
};

// Without a slash find_last_of gives npos, and npos + 1 wraps to 0, which keeps the whole path.
// The cut is at the first dot, not the last: "fx/debris_break.anim.json" becomes "debris_break".
std::string StemOf(std::string_view path) {
    std::string_view name = path.substr(path.find_last_of('/') + 1);
    return std::string(name.substr(0, name.find('.')));
}

[[noreturn]] void Fail(const std::string& what) {
    throw std::runtime_error(what);
}

// Paths name direct children one after another; anything else could not be found in a tree.
void CheckPath(const std::string& path) {
    // The loop below would reject an empty path as an empty segment, though it is valid and means
    // the animated object itself.
    if (path.empty()) return;
    std::size_t start = 0;
    // The comparison includes the end so that a trailing slash is caught: for "A/" the second
    // round starts at 2, the size, and finds an empty segment. For "A/B" start becomes 4 and the
    // loop ends.
    while (start <= path.size()) {
        const std::size_t end = std::min(path.find('/', start), path.size());
        const std::string_view segment(path.data() + start, end - start);
        if (segment.empty() || segment == "." || segment == "..")
            Fail("track path \"" + path + "\" must be child names separated by '/'");
        start = end + 1;
    }
}

glm::vec4 ReadValue(const nlohmann::json& v, AnimProperty property) {
    if (property == AnimProperty::Active) {
        if (v.is_boolean()) return glm::vec4(v.get<bool>() ? 1.0f : 0.0f);
        // Numbers are folded to exactly 0 or 1, so 0.5 counts as active.
        if (v.is_number()) return glm::vec4(v.get<float>() != 0.0f ? 1.0f : 0.0f);
        Fail("an active key is true or false");
    }
    if (property == AnimProperty::LocalRotation) {
        // A quaternion [x, y, z, w], or Euler degrees [x, y, z].
        const glm::quat q = glm::normalize(v.get<glm::quat>());
        // The components are stored with w last, and Sample has to put w first again when it
        // rebuilds the quaternion.
        return {q.x, q.y, q.z, q.w};
    }
    return glm::vec4(v.get<glm::vec3>(), 0.0f);
}

AnimTrack ReadTrack(const nlohmann::json& j, std::size_t index) {
    const std::string where = "track " + std::to_string(index) + ": ";
    if (!j.is_object()) Fail(where + "expected an object");
    // An unknown key is an error, so a misspelt "path" cannot silently move the track to the root
    // object.
    for (const auto& [key, value] : j.items())
        if (key != "path" && key != "property" && key != "keys")
            Fail(where + "unknown key \"" + key + "\"");
    if (!j.contains("property") || !j.contains("keys"))
        Fail(where + "needs \"property\" and \"keys\"");
    AnimTrack track;
    track.path = j.value("path", std::string());
    CheckPath(track.path);
    const std::string property = j["property"].get<std::string>();
    auto found = AnimPropertyFromName(property);
    if (!found) Fail(where + "unknown property \"" + property + "\"");
    track.property = *found;

    const nlohmann::json& keys = j["keys"];
    // Parse reads keys.back() of every track to find the default length, so an empty track must
    // not get past here.
    if (!keys.is_array() || keys.empty()) Fail(where + "\"keys\" must be a non-empty array");
    for (const auto& key : keys) {
        if (!key.is_array() || key.size() != 2) Fail(where + "a key is [time, value]");
        AnimKey k;
        k.time = key[0].get<float>();
        if (!std::isfinite(k.time) || k.time < 0.0f) Fail(where + "key times must be >= 0");
        // Equal times are accepted and make a jump: with inner keys B and C both at 1, values
        // approach B before 1 and are C from 1 on.
        if (!track.keys.empty() && k.time < track.keys.back().time)
            Fail(where + "key times must ascend");
        // JSON type errors do not say where they happened, so they are thrown again with the
        // track's index and property.
        try {
            k.value = ReadValue(key[1], track.property);
        } catch (const nlohmann::json::exception& e) {
            Fail(where + "bad " + property + " value: " + e.what());
        }
        track.keys.push_back(k);
    }
    return track;
}

}  // namespace

std::optional<AnimWrapMode> AnimWrapModeFromName(std::string_view name) {
    for (const auto& w : kWraps)
        if (name == w.name) return w.wrap;
    return std::nullopt;
}

std::optional<AnimProperty> AnimPropertyFromName(std::string_view name) {
    for (const auto& p : kProperties)
        if (name == p.name) return p.property;
    return std::nullopt;
}

const char* AnimPropertyName(AnimProperty property) {
    for (const auto& p : kProperties)
        if (property == p.property) return p.name;
    return "?";
}

glm::vec4 AnimTrack::Sample(float timeSec) const {
    if (keys.empty()) return glm::vec4(0.0f);
    if (timeSec <= keys.front().time) return keys.front().value;
    if (timeSec >= keys.back().time) return keys.back().value;
    // This finds the first key strictly later than the time, so prev is the last key at or before
    // it. With keys at 0, 1 and 3 and a time of 2, prev is at 1, next at 3 and f is 0.5.
    auto next = std::upper_bound(keys.begin(), keys.end(), timeSec,
                                 [](float t, const AnimKey& k) { return t < k.time; });
    auto prev = next - 1;
    // The flag is returned before any blending, which keeps it at 0 or 1.
    if (property == AnimProperty::Active) return prev->value;
    const float span = next->time - prev->time;
    const float f = span > 0.0f ? (timeSec - prev->time) / span : 1.0f;
    if (property == AnimProperty::LocalRotation) {
        // The quaternion constructor takes w first, unlike the stored order. Slerp follows the
        // shorter arc, so a turn of more than 180 degrees needs a key in between.
        const glm::quat a(prev->value.w, prev->value.x, prev->value.y, prev->value.z);
        const glm::quat b(next->value.w, next->value.x, next->value.y, next->value.z);
        const glm::quat q = glm::slerp(a, b, f);
        return {q.x, q.y, q.z, q.w};
    }
    return prev->value + (next->value - prev->value) * f;
}

// Nothing is checked here; tracks built in code must already have their keys in ascending time.
AnimationClip::AnimationClip(std::string name, float lengthSec, AnimWrapMode wrap,
                             std::vector<AnimTrack> tracks)
    : name_(std::move(name)), length_(lengthSec), wrap_(wrap), tracks_(std::move(tracks)) {}

float AnimationClip::SampleTime(double elapsedSec) const {
    // A clip without length stays at 0, which also keeps fmod from dividing by zero.
    if (!(length_ > 0.0f) || elapsedSec <= 0.0) return 0.0f;
    const double length = length_;
    // With a length of 1.5, an elapsed time of 4 samples at 1 when looping and at 1.5 otherwise.
    // At exactly 1.5 a loop is already back at 0.
    if (wrap_ == AnimWrapMode::Loop) return static_cast<float>(std::fmod(elapsedSec, length));
    return static_cast<float>(std::min(elapsedSec, length));
}

std::shared_ptr<const AnimationClip> AnimationClip::Parse(std::string name, std::string_view text,
                                                          std::string& error) {
    try {
        // The last two arguments let the parser throw on bad JSON and skip comments in the text.
        const nlohmann::json j = nlohmann::json::parse(text, nullptr, true, true);
        if (!j.is_object()) Fail("the file does not hold a JSON object");
        for (const auto& [key, value] : j.items())
            if (key != "length" && key != "wrap" && key != "tracks")
                Fail("unknown key \"" + key + "\"");
        AnimWrapMode wrap = AnimWrapMode::Once;
        if (j.contains("wrap")) {
            const std::string wrapName = j["wrap"].get<std::string>();
            auto found = AnimWrapModeFromName(wrapName);
            if (!found) Fail("unknown wrap mode \"" + wrapName + "\"");
            wrap = *found;
        }
        std::vector<AnimTrack> tracks;
        if (j.contains("tracks")) {
            if (!j["tracks"].is_array()) Fail("\"tracks\" must be an array");
            for (std::size_t i = 0; i < j["tracks"].size(); ++i)
                tracks.push_back(ReadTrack(j["tracks"][i], i));
        }
        float length = 0.0f;
        for (const auto& t : tracks)
            length = std::max(length, t.keys.back().time);
        // A given length replaces the one found from the keys, even a shorter one: with keys up to
        // 1.5 and a length of 1, SampleTime never goes past 1.
        if (j.contains("length")) {
            length = j["length"].get<float>();
            if (!std::isfinite(length) || length < 0.0f) Fail("\"length\" must be >= 0");
        }
        return std::make_shared<const AnimationClip>(std::move(name), length, wrap,
                                                     std::move(tracks));
    } catch (const std::exception& e) {
        error = e.what();
        return nullptr;
    }
}

std::shared_ptr<const AnimationClip> AnimationClip::Read(const AssetFile& file) {
    std::string error;
    auto clip = Parse(StemOf(file.path), file.data, error);
    if (!clip) spdlog::error("{}: broken animation clip: {}", file.path, error);
    return clip;
}

}  // namespace engine
