// What text costs a UI frame: labels whose text changes every frame (a score, a timer) are laid
// out and rasterised anew; labels that stay the same are cache look-ups.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/ui/Font.h"
#include "engine/ui/TextRaster.h"

namespace {

using engine::ui::Font;
using engine::ui::TextAlignment;
using engine::ui::TextRaster;
using engine::ui::TextRequest;

TextRequest Label(std::string text, int size = 36) {
    TextRequest r;
    r.text = std::move(text);
    r.style.fontSize = size;
    r.style.alignment = TextAlignment::MiddleCenter;
    r.boxWidth = 400;
    r.boxHeight = 80;
    return r;
}

// 50 labels, each showing a new number every frame, as a frame of the score screen would.
void BM_FiftyChangingLabels(benchmark::State& state) {
    if (!Font::Default()) {
        state.SkipWithError("no font");
        return;
    }
    TextRaster raster;
    int frame = 0;
    for (auto _ : state) {
        for (int i = 0; i < 50; ++i) {
            auto image = raster.Render(Label("第" + std::to_string(frame * 50 + i) + "关 得分"));
            benchmark::DoNotOptimize(image);
        }
        ++frame;
    }
    state.counters["renders/frame"] = benchmark::Counter(
        static_cast<double>(raster.Stats().renders) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_FiftyChangingLabels)->Unit(benchmark::kMicrosecond);

// A wrapped Chinese sentence in a narrow box, changing every time.
void BM_WrappedSentence(benchmark::State& state) {
    if (!Font::Default()) {
        state.SkipWithError("no font");
        return;
    }
    TextRaster raster;
    int n = 0;
    for (auto _ : state) {
        TextRequest r = Label("暂无视频广告，请稍后再试" + std::to_string(n++), 40);
        r.boxWidth = 240;
        auto image = raster.Render(r);
        benchmark::DoNotOptimize(image);
    }
}
BENCHMARK(BM_WrappedSentence)->Unit(benchmark::kMicrosecond);

// 300 labels that do not change: every one is a cache hit.
void BM_ThreeHundredUnchangedLabels(benchmark::State& state) {
    if (!Font::Default()) {
        state.SkipWithError("no font");
        return;
    }
    TextRaster raster;
    std::vector<TextRequest> labels;
    for (int i = 0; i < 300; ++i)
        labels.push_back(Label("第" + std::to_string(i) + "关"));
    for (const TextRequest& r : labels)
        raster.Render(r);
    for (auto _ : state)
        for (const TextRequest& r : labels)
            benchmark::DoNotOptimize(raster.Render(r));
    if (raster.Stats().renders != labels.size())
        state.SkipWithError("an unchanged label re-rendered");
}
BENCHMARK(BM_ThreeHundredUnchangedLabels)->Unit(benchmark::kMicrosecond);

}  // namespace
