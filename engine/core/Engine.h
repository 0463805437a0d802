#pragma once

#include <memory>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Object.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Sequence.h"
#include "engine/core/Time.h"

namespace engine {

class Component;

// Components that take one kind of frame callback, in the order they were enabled. Removal
// leaves a hole that is closed after the walk, so components may be enabled and disabled while
// the list is walked.
class BehaviourList {
public:
    void Add(Component& c, int& slot);
    void Remove(int& slot);
    // Room for `count` components, taken now.
    void Reserve(std::size_t count);
    template <class F>
    void ForEach(F&& call) {
        ++walking_;
        const std::size_t count = items_.size();  // those added during the walk wait a frame
        for (std::size_t i = 0; i < count; ++i)
            if (Component* c = items_[i]) call(*c);
        --walking_;
        Compact();
    }
    std::size_t Size() const { return items_.size() - holes_; }

private:
    void Compact();
    std::vector<Component*> items_;
    std::vector<int*> slots_;
    std::size_t holes_ = 0;
    int walking_ = 0;
};

// The running game world: time, the loaded scenes, the frame loop and the modules that join it.
// One engine runs at a time (Current()); everything but delayed-call requests is main-thread only.
class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Current();
    static Engine* CurrentOrNull();

    Time& GetTime() { return time_; }
    const Time& GetTime() const { return time_; }
    SceneManager& Scenes() { return scenes_; }
    SequenceRunner& Sequences() { return sequences_; }

    // Runs one frame that lasted `realDeltaSec` of real time.
    void Step(double realDeltaSec);

    template <class T>
    T& AddSystem(std::unique_ptr<T> system) {
        T& ref = *system;
        systems_.push_back(std::move(system));
        return ref;
    }
    template <class T>
    T* GetSystem() const {
        for (const auto& s : systems_)
            if (auto* t = dynamic_cast<T*>(s.get())) return t;
        return nullptr;
    }

    // Application settings: the frame rate the window loop paces to, and whether the game goes on
    // while its window is in the background.
    int TargetFrameRate() const { return targetFrameRate_; }
    void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }
    bool RunInBackground() const { return runInBackground_; }
    void SetRunInBackground(bool run) { runInBackground_ = run; }

    void RequestQuit() { quitRequested_ = true; }
    bool QuitRequested() const { return quitRequested_; }
    // True from construction until Shutdown: the game is running.
    bool IsRunning() const { return running_; }
    // Calls OnQuit on every component, shuts the modules down and destroys every object.
    void Shutdown();

    // Measuring where each frame's time goes (off unless asked for: it reads the clock a few
    // dozen times a frame). LastFrameCosts holds the frame just run.
    void SetMeasuringCosts(bool on) { measuringCosts_ = on; }
    const FrameCosts& LastFrameCosts() const { return frameCosts_; }

    // True while activation or destruction callbacks run (the hierarchy is being walked).
    bool IsWalkingHierarchy() const { return walkDepth_ > 0; }

private:
    friend class ComponentLifecycle;
    friend class HierarchyWalk;
    friend void Destroy(Object*);
    friend bool DestroyImmediate(Object*);

    void RunStarts();
    void RunFixedSteps();
    template <class Hook>
    void RunSystems(Hook&& hook);
    void ProcessDestroys();

    Time time_;
    SceneManager scenes_;
    SequenceRunner sequences_;
    std::vector<std::unique_ptr<EngineSystem>> systems_;
    BehaviourList updates_, lateUpdates_, fixedSteps_;
    std::vector<ObjectId> startQueue_;
    std::vector<ObjectId> destroyQueue_;
    double fixedAccumulator_ = 0.0;
    int targetFrameRate_ = 60;
    bool runInBackground_ = false;
    bool quitRequested_ = false;
    bool running_ = true;
    int walkDepth_ = 0;
    bool measuringCosts_ = false;
    FrameCosts frameCosts_;
    CostMeter meter_;
};

// Marks a walk of the hierarchy for the span of a scope.
class HierarchyWalk {
public:
    explicit HierarchyWalk(Engine* engine) : engine_(engine) {
        if (engine_) ++engine_->walkDepth_;
    }
    ~HierarchyWalk() {
        if (engine_) --engine_->walkDepth_;
    }
    HierarchyWalk(const HierarchyWalk&) = delete;
    HierarchyWalk& operator=(const HierarchyWalk&) = delete;

private:
    Engine* engine_;
};

}  // namespace engine
