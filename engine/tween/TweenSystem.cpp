/*
 * Holds the tweens in a list and moves each one on every frame. Move, Scale and Rotate describe a
 * Tween and hand it to Start; Advance then calls Step on each, which waits out the delay, reads
 * the start value, writes eased values and at last the exact end. Ending a tween only marks it
 * while a walk is running, as walking_ tells. Collect later empties the ended ones into the spare
 * list, from which Start takes its objects.
 */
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

// Noted once at the start, so that killing by scene object also finds tweens whose target is one
// of its components.
ObjectId OwnerOf(const Object& target) {
    if (auto* object = dynamic_cast<const SceneObject*>(&target)) return object->Id();
    if (auto* component = dynamic_cast<const Component*>(&target)) return component->Owner().Id();
    return {};
}

// The turn from `from` to `to` taken the short way round, in (-180, 180].
float ShortestTurn(float from, float to) {
    // fmod leaves a value strictly between -360 and 360, so one correction is enough: 350 to 10
    // gives -340, then +20. An exact half turn comes out as +180 in either direction.
    float d = std::fmod(to - from, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    if (d <= -180.0f) d += 360.0f;
    return d;
}

// Room for the tweens of a busy screen, made up front.
constexpr std::size_t kTweensMadeAhead = 16;
// Reserved in both lists, so passing tweens between them doesn't reallocate while each stays
// within this size.
constexpr std::size_t kTweensRoom = 64;

// A Transform channel's vector. The target of such a tween is the Transform it was started on.
glm::vec3 ReadChannel(const Tween& t) {
    // The cast is unchecked: only Move and Scale set a Transform channel, and both take a
    // Transform. The target must be alive, which Step checks before it gets here.
    const auto& transform = static_cast<const Transform&>(*t.target.Get());
    switch (t.channel) {
        case TweenChannel::Position:
            return transform.Position();
        case TweenChannel::LocalPosition:
            return transform.LocalPosition();
        case TweenChannel::LocalScale:
            return transform.LocalScale();
        case TweenChannel::Callbacks:
            break;
    }
    return glm::vec3(0.0f);
}

void WriteChannel(Tween& t, glm::vec3 value) {
    auto& transform = static_cast<Transform&>(*t.target.Get());
    switch (t.channel) {
        case TweenChannel::Position:
            transform.SetPosition(value);
            return;
        case TweenChannel::LocalPosition:
            transform.SetLocalPosition(value);
            return;
        case TweenChannel::LocalScale:
            transform.SetLocalScale(value);
            return;
        case TweenChannel::Callbacks:
            return;
    }
}

void Begin(Tween& t) {
    if (t.channel == TweenChannel::Callbacks)
        t.begin();
    else
        t.from = ReadChannel(t);
}

void Apply(Tween& t, float eased) {
    // An eased value above 1, as the Back curves give, goes past the end: from 2 to 4 at 1.1
    // writes 4.2.
    if (t.channel == TweenChannel::Callbacks)
        t.apply(eased);
    else
        WriteChannel(t, t.from + (t.to - t.from) * eased);
}

void Finish(Tween& t) {
    // Writes the end itself, since from + (to - from) may differ from it by rounding.
    if (t.channel == TweenChannel::Callbacks)
        t.finish();
    else
        WriteChannel(t, t.to);
}

}  // namespace

TweenSystem::TweenSystem() {
    tweens_.reserve(kTweensRoom);
    spare_.reserve(kTweensRoom);
    for (std::size_t i = 0; i < kTweensMadeAhead; ++i)
        spare_.push_back(std::make_unique<Tween>());
}

// The common last step of every kind of tween. Each Tween sits in its own allocation, so its
// address holds when the list grows; Step depends on this when a completion callback starts
// another tween.
TweenHandle TweenSystem::Start(Tween tween, const Object& target) {
    tween.id = NextTweenId();
    tween.target = Ref<Object>(const_cast<Object*>(&target));
    tween.owner = OwnerOf(target);
    if (spare_.empty()) {
        tweens_.push_back(std::make_unique<Tween>(std::move(tween)));
    } else {
        tweens_.push_back(std::move(spare_.back()));
        spare_.pop_back();
        *tweens_.back() = std::move(tween);
    }
    return TweenHandle(tweens_.back()->id);
}

void TweenSystem::Collect() {
    for (auto& t : tweens_)
        if (t->ended || !Alive(*t)) {
            *t = Tween{};  // lets go of what its callbacks hold
            // Leaves a null pointer in the slot, which the erase below removes while the others
            // keep their order.
            spare_.push_back(std::move(t));
        }
    std::erase(tweens_, nullptr);
}

TweenHandle TweenSystem::Move(Transform& target, glm::vec3 to, float durationSec,
                              TweenSpace space) {
    Tween t;
    t.durationSec = durationSec;
    t.channel = space == TweenSpace::World ? TweenChannel::Position : TweenChannel::LocalPosition;
    t.to = to;
    return Start(std::move(t), target);
}

TweenHandle TweenSystem::Scale(Transform& target, glm::vec3 to, float durationSec) {
    Tween t;
    t.durationSec = durationSec;
    t.channel = TweenChannel::LocalScale;
    t.to = to;
    return Start(std::move(t), target);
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
    // Shared, because begin fills these in and apply, a separate closure, reads them. Turning from
    // 350 to 10 by the short way gives a turn of 20, so halfway writes 360, and finish writes 10.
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

// An ended tween can stay in the list until the next Collect, so a matching id alone doesn't mean
// it is active.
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
    // During a walk, collecting would shift the list under Advance's index; Advance collects when
    // its walk is over.
    if (walking_ == 0) Collect();
    return killed;
}

bool TweenSystem::Kill(TweenHandle handle) {
    Tween* t = Find(handle.Id());
    if (!t) return false;
    t->ended = true;
    if (walking_ == 0) Collect();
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
    // The negated test turns away NaN along with zero and negative steps.
    if (!(deltaSec > 0.0)) return;
    ++walking_;
    // Tweens made by completion callbacks during the walk are appended and wait a frame.
    const std::size_t count = tweens_.size();
    // Goes by index because a callback's new tween may reallocate the vector and invalidate
    // iterators.
    for (std::size_t i = 0; i < count; ++i)
        Step(*tweens_[i], deltaSec);
    --walking_;
    Collect();
}

void TweenSystem::Step(Tween& t, double deltaSec) {
    if (t.ended) return;
    if (!Alive(t)) {
        t.ended = true;
        return;
    }
    t.elapsedSec += deltaSec;
    // Time beyond the delay counts at once: with a delay of 0.5 and steps of 0.4, the second step
    // reaches 0.8, so the tween starts and applies 0.3 seconds of progress in that step.
    const double run = t.elapsedSec - t.delaySec;
    if (run < 0.0) return;
    if (!t.started) {
        t.started = true;
        Begin(t);
    }
    // A duration of 0 or less fails this test and goes straight to the end, so the division never
    // sees zero.
    if (run < t.durationSec) {
        Apply(t, Evaluate(t.ease, static_cast<float>(run / t.durationSec)));
        return;
    }
    Finish(t);
    // Marked before the callback runs, so a Kill on the same target from inside it neither finds
    // nor counts this tween.
    t.ended = true;
    // Moved out first: the callback may start a tween on the same target, or kill this one.
    if (std::function<void()> done = std::move(t.onComplete)) done();
}

void TweenSystem::Shutdown(Engine&) {
    // Waiting completion callbacks are dropped here without being run.
    tweens_.clear();
}

TweenSystem* TweenSystem::Current() {
    // Logs nothing when the system is absent; the handle methods treat null like a tween that has
    // ended.
    Engine* engine = Engine::CurrentOrNull();
    return engine ? engine->GetSystem<TweenSystem>() : nullptr;
}

TweenSystem& InstallTweens(Engine& engine) {
    if (TweenSystem* existing = engine.GetSystem<TweenSystem>()) return *existing;
    return engine.AddSystem(std::make_unique<TweenSystem>());
}

}  // namespace engine
