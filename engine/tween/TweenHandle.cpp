/*
 * Forwards each call to the tween with this id, looked up afresh in the running engine's tween
 * system. No pointer is kept because ended Tween objects are reused for new tweens. When the
 * lookup fails, the setters change nothing and still return the handle for chaining.
 */
#include "engine/tween/TweenHandle.h"

#include "engine/core/Component.h"
#include "engine/tween/TweenSystem.h"

namespace engine {
namespace {

Tween* Find(std::uint64_t id) {
    TweenSystem* system = TweenSystem::Current();
    return system ? system->Find(id) : nullptr;
}

}  // namespace

TweenHandle& TweenHandle::SetEase(Ease ease) {
    if (Tween* t = Find(id_)) t->ease = ease;
    return *this;
}

TweenHandle& TweenHandle::SetDelay(float delaySec) {
    // Fixed once started: progress is elapsed time minus delay, so a later change would make the
    // tween jump.
    if (Tween* t = Find(id_); t && !t->started) t->delaySec = delaySec > 0.0f ? delaySec : 0.0f;
    return *this;
}

TweenHandle& TweenHandle::OnComplete(std::function<void()> callback) {
    if (Tween* t = Find(id_)) t->onComplete = std::move(callback);
    return *this;
}

TweenHandle& TweenHandle::SetLink(const Object& holder) {
    if (Tween* t = Find(id_)) {
        t->hasLink = true;
        t->link = Ref<Object>(const_cast<Object*>(&holder));
    }
    return *this;
}

bool TweenHandle::IsActive() const {
    return Find(id_) != nullptr;
}

bool TweenHandle::Kill() const {
    TweenSystem* system = TweenSystem::Current();
    return system && system->Kill(*this);
}

}  // namespace engine
