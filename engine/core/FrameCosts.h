#pragma once

#include <chrono>

namespace engine {

// What a part of the frame's work is spent on.
enum class CostKind { Logic = 0, Physics = 1, Ui = 2, Render = 3 };

// Where one frame's time went, in seconds: components' callbacks, sequences, delayed calls and
// the modules that count as logic (input, tweens, timers, audio); the physics steps with their
// contact events; the user interface's input and drawing; the scene's drawing.
struct FrameCosts {
    double logicSec = 0.0;
    double physicsSec = 0.0;
    double uiSec = 0.0;
    double renderSec = 0.0;

    double& Of(CostKind kind) {
        switch (kind) {
            case CostKind::Physics:
                return physicsSec;
            case CostKind::Ui:
                return uiSec;
            case CostKind::Render:
                return renderSec;
            case CostKind::Logic:
                break;
        }
        return logicSec;
    }
    double TotalSec() const { return logicSec + physicsSec + uiSec + renderSec; }
};

// Charges the time since the last mark to a kind of work; does nothing while switched off, so a
// frame that nobody measures reads no clock.
class CostMeter {
public:
    void Begin(FrameCosts& costs, bool on) {
        costs = {};
        costs_ = &costs;
        on_ = on;
        if (on_) last_ = std::chrono::steady_clock::now();
    }
    void Mark(CostKind kind) {
        if (!on_) return;
        const auto now = std::chrono::steady_clock::now();
        costs_->Of(kind) += std::chrono::duration<double>(now - last_).count();
        last_ = now;
    }

private:
    FrameCosts* costs_ = nullptr;
    std::chrono::steady_clock::time_point last_;
    bool on_ = false;
};

}  // namespace engine
