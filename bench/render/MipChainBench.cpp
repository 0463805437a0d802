// The CPU cost of a picture's mipmaps, paid in the frame that first draws with it.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "engine/render/MipLevel.h"

namespace {

// Fills a square four-channel picture with a fixed pattern, then rebuilds its whole mip chain down
// to 1x1 in each iteration. Each level is filtered from the one before it, and two swapped buffers
// hold them, so the source picture is never overwritten.
void BM_MipChainOnCpu(benchmark::State& state) {
    const int side = static_cast<int>(state.range(0));
    std::vector<std::uint8_t> picture(static_cast<std::size_t>(side) * side * 4);
    for (std::size_t i = 0; i < picture.size(); ++i)
        picture[i] = static_cast<std::uint8_t>(i * 2654435761u >> 24);
    std::vector<std::uint8_t> above, below;
    for (auto _ : state) {
        engine::MipSize size{side, side};
        const std::uint8_t* pixels = picture.data();
        while (size.width > 1 || size.height > 1) {
            const engine::MipSize next = engine::NextMipSize(size);
            below.resize(static_cast<std::size_t>(next.width) * next.height * 4);
            engine::BoxFilterMipLevel(pixels, size, below.data());
            above.swap(below);
            // After the swap the new level lives in above, so the next pass must read from there
            // while it writes into below.
            pixels = above.data();
            size = next;
        }
        benchmark::DoNotOptimize(above.data());
    }
}
BENCHMARK(BM_MipChainOnCpu)->Arg(64)->Arg(256)->Arg(512)->Arg(1024)->Unit(benchmark::kMicrosecond);

}  // namespace
