/*
 * Measures the cost of calls from C++ into Java: one returning a bool, one taking two ints, one
 * passing a string both ways, and one that is answered through a C++ proxy. They share one
 * embedded JVM and one Java object, set up on first use. Each benchmark checks that setup first
 * and is skipped with the error text if it failed.
 */
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>

#include "engine/java/JniBridge.h"

namespace {

struct Host {
    engine::JniBridge* bridge = nullptr;
    engine::JavaObject host;
    std::string error;
};

// The static local runs the setup once per process, whichever benchmark comes first. A failed
// start is remembered too, so later benchmarks skip without trying again.
Host& TheHost() {
    static Host host = [] {
        Host h;
        engine::JvmOptions options;
        options.classPath = {VOXA_JAVA_BENCH_HOST_JAR};
        // Ownership is let go on purpose of the raw pointer: nothing here destroys the bridge, so
        // it stays usable for every later benchmark.
        h.bridge = engine::JniBridge::StartEmbedded(options, &h.error).release();
        if (h.bridge) {
            const engine::JavaClass type = h.bridge->FindClass("org.voxa.bridgebench.BenchHost");
            h.host = h.bridge->GetStaticObjectField(type, "instance");
        }
        return h;
    }();
    return host;
}

bool Ready(benchmark::State& state) {
    if (TheHost().host) return true;
    state.SkipWithError(("no JVM: " + TheHost().error).c_str());
    return false;
}

void BM_JniCallBool(benchmark::State& state) {
    if (!Ready(state)) return;
    Host& h = TheHost();
    for (auto _ : state)
        benchmark::DoNotOptimize(h.bridge->CallBool(h.host, "isReady").AsBool());
}
BENCHMARK(BM_JniCallBool);

void BM_JniCallTwoInts(benchmark::State& state) {
    if (!Ready(state)) return;
    Host& h = TheHost();
    for (auto _ : state)
        benchmark::DoNotOptimize(h.bridge->CallVoid(h.host, "shock", {60, 200}).ok);
}
BENCHMARK(BM_JniCallTwoInts);

void BM_JniCallStringRoundTrip(benchmark::State& state) {
    if (!Ready(state)) return;
    Host& h = TheHost();
    // The text is entirely non-ASCII, so the conversion between string encodings is exercised in
    // both directions.
    for (auto _ : state)
        benchmark::DoNotOptimize(
            h.bridge->CallString(h.host, "echo", {"暂无视频广告，请稍后再试"}));
}
BENCHMARK(BM_JniCallStringRoundTrip);

// A call into Java that calls back into C++ through a proxy, as an SDK's answer does.
void BM_JniCallWithProxyAnswer(benchmark::State& state) {
    if (!Ready(state)) return;
    Host& h = TheHost();
    // Made once outside the loop, so its creation is not timed. The handler ignores the method
    // name and arguments and gives every call the same answer.
    auto proxy = h.bridge->MakeProxy(
        "org.voxa.bridgebench.BenchHost$Answer",
        [](std::string_view, const std::vector<engine::JavaValue>&) -> engine::JavaValue {
            return std::string("success");
        });
    for (auto _ : state)
        benchmark::DoNotOptimize(h.bridge->CallString(h.host, "askBack", {*proxy, "video"}));
}
BENCHMARK(BM_JniCallWithProxyAnswer);

}  // namespace
