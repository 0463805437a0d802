/*
 * Gathers one sample per frame and turns each interval's samples into one line of JSON. AfterFrame
 * stores the samples and calls Write once the interval is over; Write has Line work out the
 * spreads, adds the process-wide figures and empties the list. Finish writes what is left. Until
 * Open has succeeded, AfterFrame and Finish do nothing.
 */
#include "engine/app/FrameReport.h"

#include <spdlog/spdlog.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/pool/SpawnPool.h"
#include "engine/pool/SpawnPools.h"
#include "engine/render/GpuObjectCounts.h"
#include "engine/ui/TextRaster.h"

namespace engine {

namespace {

// Median and 99th percentile of one measure over an interval's frames, in milliseconds.
template <class Measure>
nlohmann::json Spread(const std::vector<FrameReport::Sample>& frames, Measure measure) {
    std::vector<double> values;
    values.reserve(frames.size());
    for (const FrameReport::Sample& s : frames)
        values.push_back(measure(s) * 1000.0);
    // Nulls keep the keys in place for a reader when there is nothing to measure.
    if (values.empty()) return {{"median", nullptr}, {"p99", nullptr}};
    std::sort(values.begin(), values.end());
    const auto at = [&values](double q) {
        // Picks an existing value without interpolating: of 200 frames the median is index 100 and
        // p99 index 198. The cap keeps the index valid for a q of 1.
        return values[std::min(values.size() - 1, static_cast<std::size_t>(q * values.size()))];
    };
    return {{"median", at(0.5)}, {"p99", at(0.99)}};
}

// A listed name whose pool cannot be found is left out.
nlohmann::json Pools() {
    nlohmann::json pools = nlohmann::json::object();
    for (const std::string& name : SpawnPools::Names())
        if (const SpawnPool* pool = SpawnPools::Find(name))
            pools[name] = {{"spawned", pool->SpawnedCount()}, {"waiting", pool->WaitingCount()}};
    return pools;
}

nlohmann::json GpuObjects() {
    const GpuObjectCounts& live = LiveGpuObjects();
    constexpr double kMB = 1024.0 * 1024.0;
    return {{"textures", live.textures},
            {"textureMB", static_cast<double>(live.textureBytes) / kMB},
            {"buffers", live.buffers},
            {"bufferMB", static_cast<double>(live.bufferBytes) / kMB},
            {"vertexArrays", live.vertexArrays},
            {"programs", live.programs}};
}

// The rendered strings kept for texts that show again.
nlohmann::json TextCache() {
    const ui::TextRasterStats& stats = ui::TextRaster::Shared().Stats();
    return {{"entries", stats.entries},
            {"MB", static_cast<double>(stats.bytes) / (1024.0 * 1024.0)}};
}

}  // namespace

// The second number in statm is the resident page count; 2560 pages of 4096 bytes make 10 MB.
std::size_t ResidentBytes() {
    std::ifstream statm("/proc/self/statm");
    std::size_t totalPages = 0, residentPages = 0;
    if (!(statm >> totalPages >> residentPages)) return 0;
    return residentPages * static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
}

bool FrameReport::Open(const std::filesystem::path& file, double intervalSec) {
    // Mode "w" empties a file left by an earlier run.
    file_ = std::fopen(file.c_str(), "w");
    if (!file_) {
        spdlog::error("The frame report '{}' cannot be written", file.string());
        return false;
    }
    // Zero or a negative interval becomes a minute. The reserve then covers 60 * 240 = 14400
    // samples, so the list rarely grows during a frame.
    intervalSec_ = intervalSec > 0.0 ? intervalSec : 60.0;
    frames_.reserve(static_cast<std::size_t>(intervalSec_ * 240.0));
    return true;
}

FrameReport::~FrameReport() {
    if (file_) std::fclose(file_);
}

// Logic and physics together are ranked by their sum per frame, since separate percentiles may
// come from different frames: costs of 8+1 and 1+8 ms have a p99 of 8 each, but 9 together.
nlohmann::json FrameReport::Line(int index, double endSec, const std::vector<Sample>& frames) {
    return {
        {"interval", index},
        {"endSec", endSec},
        {"frames", frames.size()},
        {"frameMs", Spread(frames, [](const Sample& s) { return s.frameSec; })},
        {"logicMs", Spread(frames, [](const Sample& s) { return s.costs.logicSec; })},
        {"physicsMs", Spread(frames, [](const Sample& s) { return s.costs.physicsSec; })},
        {"logicAndPhysicsMs",
         Spread(frames, [](const Sample& s) { return s.costs.logicSec + s.costs.physicsSec; })},
        {"uiMs", Spread(frames, [](const Sample& s) { return s.costs.uiSec; })},
        {"renderMs", Spread(frames, [](const Sample& s) { return s.costs.renderSec; })},
    };
}

void FrameReport::AfterFrame(const Engine& engine, double frameSec) {
    if (!file_) return;
    // Added before the interval is checked, so the frame that crosses the boundary belongs to the
    // interval it ends.
    frames_.push_back({frameSec, engine.LastFrameCosts()});
    if (engine.GetTime().realTime - intervalStartSec_ >= intervalSec_) Write(engine);
}

void FrameReport::Finish(const Engine& engine) {
    // If the last frame has just closed an interval the list is empty, and no blank line follows.
    if (file_ && !frames_.empty()) Write(engine);
}

void FrameReport::Write(const Engine& engine) {
    const double now = engine.GetTime().realTime;
    nlohmann::json line = Line(index_++, now, frames_);
    line["residentMB"] = static_cast<double>(ResidentBytes()) / (1024.0 * 1024.0);
    line["pools"] = Pools();
    line["gpu"] = GpuObjects();
    line["textCache"] = TextCache();
    const ProblemCounts problems = CountedProblems();
    line["warnings"] = problems.warnings;
    line["errors"] = problems.errors;
    const std::string text = line.dump() + "\n";
    // Flushed line by line, so a run that is killed keeps its finished intervals. A failed write
    // is logged and the game plays on.
    if (std::fputs(text.c_str(), file_) < 0 || std::fflush(file_) != 0)
        spdlog::error("The frame report cannot be written further (a full disk?)");
    frames_.clear();
    // The next interval counts from here, so an overshoot moves later boundaries: one ending at
    // 60.01 s is followed by one due at 120.01 s.
    intervalStartSec_ = now;
}

}  // namespace engine
