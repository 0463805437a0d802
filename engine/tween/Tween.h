#pragma once

#include <cstdint>
#include <functional>
#include <glm/vec3.hpp>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"

namespace engine {

// What a tween writes: through its callbacks, or a vector of its target Transform directly (a move
// or a scale, which then makes no callbacks and takes no heap memory).
enum class TweenChannel { Callbacks, Position, LocalPosition, LocalScale };

// One running tween inside the tween system. `begin` reads the start value when the tween
// starts (after its delay), so that a tween queued behind another starts from where that one
// left off; `apply` writes the value for an eased fraction, and `finish` writes the exact end.
struct Tween {
    std::uint64_t id = 0;
    Ref<Object> target;  // the tweened object; its destruction ends the tween silently
    ObjectId owner;      // the scene object it belongs to (killing by object reaches it)
    bool hasLink = false;
    Ref<Object> link;  // an object whose destruction also ends it (the callback's holder)
    float durationSec = 0.0f;
    float delaySec = 0.0f;
    Ease ease = kDefaultEase;
    std::function<void()> begin;
    std::function<void(float eased)> apply;
    std::function<void()> finish;
    std::function<void()> onComplete;
    TweenChannel channel = TweenChannel::Callbacks;
    glm::vec3 from{0.0f}, to{0.0f};  // a Transform channel's start (read when it starts) and end

    double elapsedSec = 0.0;  // since the tween was made, delay included
    bool started = false;
    bool ended = false;  // completed or killed
};

}  // namespace engine
