#pragma once

#include <cstdint>
#include <functional>

#include "engine/tween/Ease.h"

namespace engine {

class Object;

// Names one tween of the running engine's tween system and sets it up, chained:
//   Tweens::Scale(button, 1.1f, 1.5f).SetEase(Ease::InOutCirc).OnComplete([this] { Shrink(); });
// Settings take effect before the tween's next step; on a tween that has ended they do nothing.
// Ids are unique for the whole process, so a stale handle never reaches another tween.
class TweenHandle {
public:
    TweenHandle() = default;
    explicit TweenHandle(std::uint64_t id) : id_(id) {}

    std::uint64_t Id() const { return id_; }
    bool IsNull() const { return id_ == 0; }
    explicit operator bool() const { return id_ != 0; }
    friend bool operator==(TweenHandle, TweenHandle) = default;

    TweenHandle& SetEase(Ease ease);
    // Waits `delaySec` of game time before starting (the start value is read then).
    TweenHandle& SetDelay(float delaySec);
    // Runs once when the tween reaches its end; never when it is killed or its target is gone.
    TweenHandle& OnComplete(std::function<void()> callback);
    // Ends the tween silently once `holder` is destroyed (give the object whose members the
    // completion callback uses).
    TweenHandle& SetLink(const Object& holder);

    // Running or waiting for its delay.
    bool IsActive() const;
    // Stops the tween where it is, without its completion callback.
    bool Kill() const;

private:
    std::uint64_t id_ = 0;
};

}  // namespace engine
