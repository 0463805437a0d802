#pragma once

#include "engine/core/FrameCosts.h"

namespace engine {

class Engine;

// A module that takes part in the frame loop (input, physics, tweens, timers, rendering, audio).
// The engine calls the hooks in frame order:
//   BeginFrame (input) → per fixed step: components' OnFixedStep, then FixedStep (physics and
//   contact events) → components' OnUpdate → sequences and delayed calls → AfterUpdate (tweens,
//   timers) → components' OnLateUpdate → Render → end of frame (destroys, scene loads) → EndFrame.
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    virtual void BeginFrame(Engine&) {}
    virtual void FixedStep(Engine&, double stepSec) {}
    virtual void AfterUpdate(Engine&) {}
    virtual void Render(Engine&) {}
    virtual void EndFrame(Engine&) {}
    // Called once when the engine shuts down, before the scenes are destroyed.
    virtual void Shutdown(Engine&) {}
    // What the frame costs of this module count as.
    virtual CostKind Cost() const { return CostKind::Logic; }
};

}  // namespace engine
