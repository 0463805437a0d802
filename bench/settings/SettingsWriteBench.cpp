// Latency of one settings write on the main thread while the background thread checkpoints the
// log (at 1000 log pages, so a run of this length checkpoints many times).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/settings/SettingsStore.h"

namespace {

class BenchDir {
public:
    BenchDir() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "voxa-bench-XXXXXX").string();
        if (mkdtemp(pattern.data())) path_ = pattern;
    }
    ~BenchDir() {
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

enum class Kind { Int, Float, String };

void Write(engine::SettingsStore& store, Kind kind, const std::string& key, int i) {
    switch (kind) {
        case Kind::Int:
            store.SetInt(key, i);
            break;
        case Kind::Float:
            store.SetFloat(key, static_cast<float>(i) * 0.5f);
            break;
        case Kind::String:
            store.SetString(key, "游客" + std::to_string(i));
            break;
    }
}

double Percentile(std::vector<double>& sorted, double fraction) {
    const auto index = static_cast<std::size_t>(fraction * static_cast<double>(sorted.size() - 1));
    return sorted[index];
}

// state.range(0): the value type; state.range(1): writes per burst, 0 for one endless stream.
// Bursts are apart by a 16 ms frame, the way the game writes.
void BM_SettingWriteLatency(benchmark::State& state) {
    engine::InitLogging(true);
    BenchDir dir;
    const auto file = dir.Path() / "settings.db";
    auto store = engine::SettingsStore::Open(file);
    if (!store->IsPersistent()) {
        state.SkipWithError("the store could not be opened for writing");
        return;
    }
    const auto kind = static_cast<Kind>(state.range(0));
    const int burst = static_cast<int>(state.range(1));
    std::vector<std::string> keys;
    for (int k = 0; k < 200; ++k)
        keys.push_back("item" + std::to_string(k) + "_Mask");

    std::vector<double> samplesUs;
    samplesUs.reserve(static_cast<std::size_t>(state.max_iterations));
    std::uintmax_t walPeak = 0;
    int i = 0;
    for (auto _ : state) {
        const std::string& key = keys[static_cast<std::size_t>(i) % keys.size()];
        const auto start = std::chrono::steady_clock::now();
        Write(*store, kind, key, i);
        const auto end = std::chrono::steady_clock::now();
        samplesUs.push_back(std::chrono::duration<double, std::micro>(end - start).count());
        ++i;
        const bool burstEnds = burst > 0 && i % burst == 0;
        if (burstEnds || i % 4096 == 0) {
            state.PauseTiming();
            std::error_code ec;
            walPeak = std::max(walPeak, std::filesystem::file_size(file.string() + "-wal", ec));
            if (burstEnds) std::this_thread::sleep_for(std::chrono::milliseconds(16));
            state.ResumeTiming();
        }
    }
    std::sort(samplesUs.begin(), samplesUs.end());
    state.counters["median_us"] = Percentile(samplesUs, 0.5);
    state.counters["p99_us"] = Percentile(samplesUs, 0.99);
    state.counters["max_us"] = samplesUs.back();
    state.counters["over_1ms"] = static_cast<double>(
        samplesUs.end() - std::upper_bound(samplesUs.begin(), samplesUs.end(), 1000.0));
    // Stays near the checkpoint threshold only when the background checkpoints keep up.
    state.counters["wal_peak_MiB"] = static_cast<double>(walPeak) / (1024.0 * 1024.0);
}
// An endless stream: the passive checkpoints never find the log still, so it grows (see
// WalCheckpointer); the latency stays the same.
BENCHMARK(BM_SettingWriteLatency)
    ->ArgNames({"type", "burst"})
    ->Args({static_cast<int>(Kind::Int), 0})
    ->Args({static_cast<int>(Kind::Float), 0})
    ->Args({static_cast<int>(Kind::String), 0})
    ->Iterations(30000)
    ->Unit(benchmark::kMicrosecond);
// Bursts of 200 writes a frame: the log is copied back and starts over between bursts.
BENCHMARK(BM_SettingWriteLatency)
    ->ArgNames({"type", "burst"})
    ->Args({static_cast<int>(Kind::String), 200})
    ->Iterations(60000)
    ->Unit(benchmark::kMicrosecond);

// Reads never touch the file.
void BM_SettingRead(benchmark::State& state) {
    engine::InitLogging(true);
    auto store = engine::SettingsStore::InMemory();
    for (int k = 0; k < 200; ++k)
        store->SetInt("item" + std::to_string(k) + "_Mask", k);
    int i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(store->GetInt("item137_Mask") + i++);
}
BENCHMARK(BM_SettingRead);

}  // namespace
