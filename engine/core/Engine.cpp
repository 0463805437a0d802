/*
 * Runs the game one frame at a time: Step advances the clock, then gives systems and components
 * their turns in a fixed order, leaving queued destruction and scene loads until after rendering.
 * Behaviour lists hold the components for each kind of frame callback and tolerate changes while
 * they are walked. Starts and destroys wait in queues of object ids that are drained until empty,
 * so work added by a callback is done in the same pass.
 */
#include "engine/core/Engine.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cassert>

#include "engine/core/ComponentLifecycle.h"
#include "engine/core/DelayedCalls.h"
#include "engine/core/SceneObject.h"
#include "engine/core/ScratchVector.h"

namespace engine {
namespace {
Engine* current = nullptr;
constexpr std::size_t kBehavioursRoom = 1024;
constexpr std::size_t kSequencesRoom = 256;
}  // namespace

// ---- BehaviourList -----------------------------------------------------------------------------

void BehaviourList::Add(Component& c, int& slot) {
    // A negative slot means "not listed", so adding twice does nothing. The slot's address is kept
    // because Compact writes the new index through it; the int must stay in place until Remove.
    if (slot >= 0) return;
    slot = static_cast<int>(items_.size());
    items_.push_back(&c);
    slots_.push_back(&slot);
}

void BehaviourList::Reserve(std::size_t count) {
    items_.reserve(count);
    slots_.reserve(count);
}

void BehaviourList::Remove(int& slot) {
    if (slot < 0) return;
    items_[static_cast<std::size_t>(slot)] = nullptr;
    slots_[static_cast<std::size_t>(slot)] = nullptr;
    slot = -1;
    ++holes_;
    Compact();
}

// Moving entries during a walk would make it skip components, so holes stay until the outermost
// ForEach ends. Order is kept: [A, null, C] becomes [A, C], and C's slot goes from 2 to 1.
void BehaviourList::Compact() {
    if (walking_ > 0 || holes_ == 0) return;
    std::size_t out = 0;
    for (std::size_t i = 0; i < items_.size(); ++i) {
        if (!items_[i]) continue;
        items_[out] = items_[i];
        slots_[out] = slots_[i];
        *slots_[out] = static_cast<int>(out);
        ++out;
    }
    items_.resize(out);
    slots_.resize(out);
    holes_ = 0;
}

// ---- Engine ------------------------------------------------------------------------------------

Engine::Engine() : scenes_(*this) {
    assert(!current && "only one engine runs at a time");
    current = this;
    DelayedCalls::SetMainThread();
    // The lists at the size of a busy game scene: they keep what they grow to, and this is what
    // the first frame to reach such a size (an effect enabled, a sequence started in play)
    // would otherwise take from the heap.
    for (BehaviourList* list : {&updates_, &lateUpdates_, &fixedSteps_})
        list->Reserve(kBehavioursRoom);
    sequences_.Reserve(kSequencesRoom);
}

Engine::~Engine() {
    // Comes before current is cleared, so that quit and destruction callbacks can still use
    // Current().
    Shutdown();
    DelayedCalls::Clear();
    current = nullptr;
}

Engine& Engine::Current() {
    assert(current && "no engine is running");
    return *current;
}

Engine* Engine::CurrentOrNull() {
    return current;
}

template <class Hook>
void Engine::RunSystems(Hook&& hook) {
    for (auto& s : systems_) {
        hook(*s);
        meter_.Mark(s->Cost());
    }
}

void Engine::Step(double realDeltaSec) {
    if (!running_) return;
    realDeltaSec = std::max(0.0, realDeltaSec);
    time_.unscaledDeltaTime = realDeltaSec;
    // The cap comes before the scale: a 0.5 s frame with a maximum of 0.1 and a scale of 2
    // advances game time by 0.2, while realTime gains the full 0.5.
    time_.deltaTime = std::min(realDeltaSec, time_.maximumDeltaTime) * time_.timeScale;
    time_.time += time_.deltaTime;
    time_.realTime += realDeltaSec;

    meter_.Begin(frameCosts_, measuringCosts_);
    RunSystems([this](EngineSystem& s) { s.BeginFrame(*this); });
    RunFixedSteps();
    // Components queued so far get OnStart before this frame's updates, though a fixed step may
    // already have reached them.
    RunStarts();
    updates_.ForEach([](Component& c) { c.OnUpdate(); });
    DelayedCalls::Run(time_);
    sequences_.Tick(time_);
    meter_.Mark(CostKind::Logic);
    RunSystems([this](EngineSystem& s) { s.AfterUpdate(*this); });
    lateUpdates_.ForEach([](Component& c) { c.OnLateUpdate(); });
    meter_.Mark(CostKind::Logic);
    RunSystems([this](EngineSystem& s) { s.Render(*this); });
    ProcessDestroys();
    scenes_.ApplyPendingLoad();
    // Finishes whatever the scene load has queued, so that it is gone before EndFrame.
    ProcessDestroys();
    meter_.Mark(CostKind::Logic);
    RunSystems([this](EngineSystem& s) { s.EndFrame(*this); });
    ++time_.frameCount;
}

void Engine::RunFixedSteps() {
    fixedAccumulator_ += time_.deltaTime;
    int steps = 0;
    const double step = time_.fixedDeltaTime;
    // The tolerance keeps rounding from holding back a step that is due. Less than one step
    // carries over: with a step of 0.02, 0.05 runs two and leaves 0.01.
    while (step > 0.0 && fixedAccumulator_ >= step - 1e-9) {
        // With a limit of 5 and a step of 0.02, a backlog of 0.13 runs five steps and loses the
        // other 0.03.
        if (steps == time_.maxFixedStepsPerFrame) {
            fixedAccumulator_ = 0.0;  // too far behind: drop the rest rather than spiral
            break;
        }
        fixedAccumulator_ -= step;
        fixedSteps_.ForEach([](Component& c) { c.OnFixedStep(); });
        meter_.Mark(CostKind::Logic);
        RunSystems([this, step](EngineSystem& s) { s.FixedStep(*this, step); });
        ++steps;
    }
}

void Engine::RunStarts() {
    // OnStart may enable further components; they start in the same pass.
    while (!startQueue_.empty()) {
        ScratchVector<ObjectId> taken;
        std::vector<ObjectId>& queue = *taken;
        queue.swap(startQueue_);  // the queue goes on with the spare's storage
        for (ObjectId id : queue) {
            auto* c = static_cast<Component*>(ObjectSlots::Resolve(id));
            if (!c) continue;
            c->startQueued_ = false;
            // A component disabled before its turn leaves the queue unstarted. Setting started_
            // ahead of OnStart keeps a repeated entry from starting it twice.
            if (c->started_ || !c->enabledState_) continue;
            c->started_ = true;
            c->OnStart();
        }
    }
}

void Engine::ProcessDestroys() {
    // Destruction callbacks may destroy more; they go in the same pass.
    while (!destroyQueue_.empty()) {
        ScratchVector<ObjectId> taken;
        std::vector<ObjectId>& queue = *taken;
        queue.swap(destroyQueue_);  // the queue goes on with the spare's storage
        for (ObjectId id : queue) {
            Object* target = ObjectSlots::Resolve(id);
            // Already gone, for instance queued twice or destroyed along with its owner.
            if (!target) continue;
            if (auto* object = dynamic_cast<SceneObject*>(target))
                object->DestroyNow();
            else if (auto* component = dynamic_cast<Component*>(target))
                component->Owner().DestroyComponentNow(*component);
        }
    }
}

void Engine::Shutdown() {
    if (!running_) return;
    for (Scene* scene : scenes_.LoadedScenes()) {
        // OnQuit may destroy objects, so the components are gathered first and each is looked up
        // again before its call.
        std::vector<Ref<Component>> all;
        scene->ForEachObject([&](SceneObject& o) {
            for (const auto& c : o.Components())
                if (c->created_) all.emplace_back(c.get());
        });
        for (const Ref<Component>& c : all)
            if (Component* live = c.Get()) live->OnQuit();
    }
    for (auto& s : systems_)
        s->Shutdown(*this);
    ProcessDestroys();
    scenes_.DestroyAll();
    // Cleared last, so IsRunning() still answers true in the callbacks above.
    running_ = false;
}

}  // namespace engine
