#pragma once

#include <nlohmann/json.hpp>

#include "engine/render/Image.h"

namespace engine {

class Engine;

// What a frame driver may ask of the application that runs it.
class FrameControl {
public:
    virtual ~FrameControl() = default;
    // Ends the run after this frame with `exitCode` as the process's exit status.
    virtual void Stop(int exitCode) = 0;
    // The frame just drawn, as a screenshot would show it; empty when the run draws nothing.
    virtual Image CaptureFrame() = 0;
    // The report that --state prints on exit, as it stands now.
    virtual nlohmann::json StateReport() const = 0;
};

// Drives a run from outside the game, frame by frame (a script, a test harness): it plays the
// player's part through the input's injected events, which the next frame sees.
class FrameDriver {
public:
    virtual ~FrameDriver() = default;
    // True when the driver takes screenshots: a headless run then draws offscreen.
    virtual bool NeedsPictures() const { return false; }
    // Called after each frame is drawn and before it is shown.
    virtual void AfterFrame(Engine& engine, FrameControl& control) = 0;
    // Called once when the run's frames are over, whatever ended them, before the exit report.
    virtual void RunEnded(Engine& engine) {}
};

}  // namespace engine
