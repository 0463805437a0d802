/*
 * Forwards tween calls to whichever system TweenSystem::Current() returns at that moment, so no
 * pointer is kept between calls. Calls that start a tween fetch it through Require, which logs an
 * error when there is none; the kill and query calls look it up directly and answer 0 or false in
 * silence.
 */
#include "engine/tween/Tweens.h"

#include <spdlog/spdlog.h>

namespace engine {

// May return null after logging, so a caller has to test the result; the starting calls then give
// back an empty handle.
TweenSystem* Tweens::Require() {
    TweenSystem* system = TweenSystem::Current();
    if (!system) spdlog::error("Tweens are not installed in the running engine");
    return system;
}

TweenHandle Tweens::Move(Transform& target, glm::vec3 to, float durationSec, TweenSpace space) {
    TweenSystem* system = Require();
    return system ? system->Move(target, to, durationSec, space) : TweenHandle{};
}

TweenHandle Tweens::Rotate(Transform& target, glm::vec3 eulerTo, float durationSec, RotateMode mode,
                           TweenSpace space) {
    TweenSystem* system = Require();
    return system ? system->Rotate(target, eulerTo, durationSec, mode, space) : TweenHandle{};
}

TweenHandle Tweens::Scale(Transform& target, glm::vec3 to, float durationSec) {
    TweenSystem* system = Require();
    return system ? system->Scale(target, to, durationSec) : TweenHandle{};
}

int Tweens::Kill(const Object& target) {
    TweenSystem* system = TweenSystem::Current();
    return system ? system->Kill(target) : 0;
}

bool Tweens::Kill(TweenHandle handle) {
    TweenSystem* system = TweenSystem::Current();
    return system && system->Kill(handle);
}

bool Tweens::IsTweening(const Object& target) {
    TweenSystem* system = TweenSystem::Current();
    return system && system->IsTweening(target);
}

}  // namespace engine
