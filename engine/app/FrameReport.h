#pragma once

#include <cstdio>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/core/FrameCosts.h"

namespace engine {

class Engine;

// A long run's health, one JSON line per interval of the run's own time (`--frame-report FILE`):
// the frame time and its logic, physics, UI and drawing costs (median and 99th percentile, in
// milliseconds), resident memory, every spawn pool's size, the live GL objects (none in a
// headless run), the cache of rendered strings, and the warnings and errors logged so far. Soak
// runs read it to see memory, pools and frame time stay flat.
class FrameReport {
public:
    // False (logged) when the file cannot be opened for writing.
    bool Open(const std::filesystem::path& file, double intervalSec);
    ~FrameReport();

    // Records the frame just run; `frameSec` is what it took from its start to being shown.
    void AfterFrame(const Engine& engine, double frameSec);
    // Writes what the last, unfinished interval holds.
    void Finish(const Engine& engine);

    // One interval's line, from its frames.
    struct Sample {
        double frameSec;
        FrameCosts costs;
    };
    static nlohmann::json Line(int index, double endSec, const std::vector<Sample>& frames);

private:
    void Write(const Engine& engine);

    std::FILE* file_ = nullptr;
    double intervalSec_ = 60.0;
    double intervalStartSec_ = 0.0;
    int index_ = 0;
    std::vector<Sample> frames_;
};

// Resident memory of this process in bytes; 0 where the system does not say.
std::size_t ResidentBytes();

}  // namespace engine
