#include "engine/tween/TweenSystem.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

namespace engine {
namespace {

std::uint64_t NextTweenId() {
    static std::atomic<std::uint64_t> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}

ObjectId OwnerOf(const Object& target) {
    if (auto* object = dynamic_cast<const SceneObject*>(&target)) return object->Id();
    if (auto* component = dynamic_cast<const Component*>(&target)) return component->Owner().Id();
    return {};
}

// The turn from `from` to `to` taken the short way round, in (-180, 180].
float ShortestTurn(float from, float to) {
    float d = std::fmod(to - from, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    if (d <= -180.0f) d += 360.0f;
    return d;
}

}  // namespace

TweenHandle TweenSystem::Start(Tween tween, const Object& target) {
    tween.id = NextTweenId();
    tween.target = Ref<Object>(const_cast<Object*>(&target));
    tween.owner = OwnerOf(target);
    tweens_.push_back(std::make_unique<Tween>(std::move(tween)));
    return TweenHandle(tweens_.back()->id);
}

TweenHandle TweenSystem::Move(Transform& target, glm::vec3 to, float durationSec,
                              TweenSpace space) {
    Ref<Transform> ref(&target);
    const bool world = space == TweenSpace::World;
    return Value<glm::vec3>(
        target, [ref, world] { return world ? ref->Position() : ref->LocalPosition(); },
        [ref, world](glm::vec3 p) { world ? ref->SetPosition(p) : ref->SetLocalPosition(p); }, to,
        durationSec);
}

TweenHandle TweenSystem::Scale(Transform& target, glm::vec3 to, float durationSec) {
    Ref<Transform> ref(&target);
    return Value<glm::vec3>(
        target, [ref] { return ref->LocalScale(); }, [ref](glm::vec3 s) { ref->SetLocalScale(s); },
        to, durationSec);
}

TweenHandle TweenSystem::Rotate(Transform& target, glm::vec3 eulerTo, float durationSec,
                                RotateMode mode, TweenSpace space) {
    Ref<Transform> ref(&target);
    const bool world = space == TweenSpace::World;
    auto set = [ref, world](glm::vec3 e) {
        world ? ref->SetEulerAngles(e) : ref->SetLocalEulerAngles(e);
    };
    // The turn is settled when the tween starts; the end is written as given, so a wheel sent to
    // -3660 degrees reads as the same orientation whatever it started from.
    auto from = std::make_shared<glm::vec3>(0.0f);
    auto turn = std::make_shared<glm::vec3>(0.0f);
    Tween t;
    t.durationSec = durationSec;
    t.begin = [ref, world, mode, eulerTo, from, turn] {
        *from = world ? ref->EulerAngles() : ref->LocalEulerAngles();
        for (int i = 0; i < 3; ++i)
            (*turn)[i] = mode == RotateMode::Shortest ? ShortestTurn((*from)[i], eulerTo[i])
                                                      : eulerTo[i] - (*from)[i];
    };
    t.apply = [set, from, turn](float e) { set(*from + *turn * e); };
    t.finish = [set, eulerTo] { set(eulerTo); };
    return Start(std::move(t), target);
}

Tween* TweenSystem::Find(std::uint64_t id) {
    if (id == 0) return nullptr;
    for (auto& t : tweens_)
        if (t->id == id) return t->ended || !Alive(*t) ? nullptr : t.get();
    return nullptr;
}

bool TweenSystem::Alive(const Tween& t) const {
    return t.target && (!t.hasLink || t.link);
}

int TweenSystem::Kill(const Object& target) {
    const ObjectId id = target.Id();
    int killed = 0;
    for (auto& t : tweens_) {
        if (t->ended || (t->target.Id() != id && t->owner != id)) continue;
        t->ended = true;
        ++killed;
    }
    if (walking_ == 0) std::erase_if(tweens_, [](const auto& t) { return t->ended; });
    return killed;
}

bool TweenSystem::Kill(TweenHandle handle) {
    Tween* t = Find(handle.Id());
    if (!t) return false;
    t->ended = true;
    if (walking_ == 0) std::erase_if(tweens_, [](const auto& t) { return t->ended; });
    return true;
}

bool TweenSystem::IsTweening(const Object& target) const {
    const ObjectId id = target.Id();
    return std::any_of(tweens_.begin(), tweens_.end(), [&](const auto& t) {
        return !t->ended && Alive(*t) && (t->target.Id() == id || t->owner == id);
    });
}

std::size_t TweenSystem::ActiveCount() const {
    return static_cast<std::size_t>(std::count_if(
        tweens_.begin(), tweens_.end(), [&](const auto& t) { return !t->ended && Alive(*t); }));
}

void TweenSystem::AfterUpdate(Engine& engine) {
    Advance(engine.GetTime().deltaTime);
}

void TweenSystem::Advance(double deltaSec) {
    if (!(deltaSec > 0.0)) return;
    ++walking_;
    // Tweens made by completion callbacks during the walk are appended and wait a frame.
    const std::size_t count = tweens_.size();
    for (std::size_t i = 0; i < count; ++i)
        Step(*tweens_[i], deltaSec);
    --walking_;
    std::erase_if(tweens_, [this](const auto& t) { return t->ended || !Alive(*t); });
}

void TweenSystem::Step(Tween& t, double deltaSec) {
    if (t.ended) return;
    if (!Alive(t)) {
        t.ended = true;
        return;
    }
    t.elapsedSec += deltaSec;
    const double run = t.elapsedSec - t.delaySec;
    if (run < 0.0) return;
    if (!t.started) {
        t.started = true;
        t.begin();
    }
    if (run < t.durationSec) {
        t.apply(Evaluate(t.ease, static_cast<float>(run / t.durationSec)));
        return;
    }
    t.finish();
    t.ended = true;
    // Moved out first: the callback may start a tween on the same target, or kill this one.
    if (std::function<void()> done = std::move(t.onComplete)) done();
}

void TweenSystem::Shutdown(Engine&) {
    tweens_.clear();
}

TweenSystem* TweenSystem::Current() {
    Engine* engine = Engine::CurrentOrNull();
    return engine ? engine->GetSystem<TweenSystem>() : nullptr;
}

TweenSystem& InstallTweens(Engine& engine) {
    if (TweenSystem* existing = engine.GetSystem<TweenSystem>()) return *existing;
    return engine.AddSystem(std::make_unique<TweenSystem>());
}

}  // namespace engine
