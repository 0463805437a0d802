#pragma once

#include <functional>
#include <glm/vec3.hpp>

#include "engine/tween/TweenSystem.h"

namespace engine {

// The tweening calls of the running engine, for code that has no handle on the engine. Every
// call answers a null handle (and logs an error) when no tween system is installed.
class Tweens {
public:
    static TweenHandle Move(Transform& target, glm::vec3 to, float durationSec,
                            TweenSpace space = TweenSpace::Local);
    static TweenHandle Rotate(Transform& target, glm::vec3 eulerTo, float durationSec,
                              RotateMode mode = RotateMode::Shortest,
                              TweenSpace space = TweenSpace::Local);
    static TweenHandle Scale(Transform& target, glm::vec3 to, float durationSec);
    static TweenHandle Scale(Transform& target, float to, float durationSec) {
        return Scale(target, glm::vec3(to), durationSec);
    }
    template <class V>
    static TweenHandle Value(const Object& target, std::function<V()> get,
                             std::function<void(V)> set, V to, float durationSec) {
        TweenSystem* system = Require();
        return system ? system->Value<V>(target, std::move(get), std::move(set), to, durationSec)
                      : TweenHandle{};
    }
    static int Kill(const Object& target);
    static bool Kill(TweenHandle handle);
    static bool IsTweening(const Object& target);

private:
    static TweenSystem* Require();
};

}  // namespace engine
