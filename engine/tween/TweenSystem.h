#pragma once

#include <cstdint>
#include <functional>
#include <glm/vec3.hpp>
#include <memory>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenHandle.h"

namespace engine {

class Engine;
class Transform;

enum class TweenSpace { Local, World };

// How a rotation tween reaches its Euler angles: Shortest turns each axis the short way round
// (350 to 10 degrees is +20); FullDifference turns the whole numeric difference (350 to 10 is
// -340, and to -3600 it spins ten times), for wheels that must spin a set amount.
enum class RotateMode { Shortest, FullDifference };

// Runs tweens in game time: after the frame's updates every tween moves on by the scaled frame
// time, so a time scale of 0 holds them all. A tween whose target is destroyed ends silently.
// Tweens started by a completion callback (a pulse that turns itself round) begin with the next
// frame. Main thread only.
class TweenSystem : public EngineSystem {
public:
    TweenSystem();

    TweenHandle Move(Transform& target, glm::vec3 to, float durationSec,
                     TweenSpace space = TweenSpace::Local);
    // Euler angles in degrees, as Transform reads and writes them.
    TweenHandle Rotate(Transform& target, glm::vec3 eulerTo, float durationSec,
                       RotateMode mode = RotateMode::Shortest,
                       TweenSpace space = TweenSpace::Local);
    TweenHandle Scale(Transform& target, glm::vec3 to, float durationSec);
    // Any value of any object (a UI rectangle's size, a colour's alpha): `get` reads the start,
    // `set` writes each step. V is float or a glm vector. Both are only called while `target`
    // lives.
    template <class V>
    TweenHandle Value(const Object& target, std::function<V()> get, std::function<void(V)> set,
                      V to, float durationSec);

    // Ends every tween of `target` silently: its own and, for a scene object, those of its
    // components (its transform's moves among them). Answers how many ended.
    int Kill(const Object& target);
    bool Kill(TweenHandle handle);
    bool IsTweening(const Object& target) const;
    std::size_t ActiveCount() const;
    // The tween named by `id` while it runs or waits; null once it ended.
    Tween* Find(std::uint64_t id);

    // The tween system of the running engine; null when none is installed.
    static TweenSystem* Current();

    void AfterUpdate(Engine& engine) override;
    void Shutdown(Engine& engine) override;
    // Moves every tween on by `deltaSec` of game time (AfterUpdate passes the frame's).
    void Advance(double deltaSec);

private:
    TweenHandle Start(Tween tween, const Object& target);
    void Step(Tween& tween, double deltaSec);
    bool Alive(const Tween& tween) const;
    // Moves the ended tweens (and those whose target is gone) to the spares, emptied.
    void Collect();

    std::vector<std::unique_ptr<Tween>> tweens_;
    // Ended tweens kept for the next ones: starting a tween takes no heap memory of its own.
    std::vector<std::unique_ptr<Tween>> spare_;
    int walking_ = 0;
};

// Adds the tween system to `engine` (once; a second call answers the one installed).
TweenSystem& InstallTweens(Engine& engine);

template <class V>
TweenHandle TweenSystem::Value(const Object& target, std::function<V()> get,
                               std::function<void(V)> set, V to, float durationSec) {
    auto from = std::make_shared<V>(to);
    Tween t;
    t.durationSec = durationSec;
    t.begin = [get, from] { *from = get(); };
    t.apply = [set, from, to](float e) { set(*from + (to - *from) * e); };
    t.finish = [set, to] { set(to); };
    return Start(std::move(t), target);
}

}  // namespace engine
