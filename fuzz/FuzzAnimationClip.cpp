// Animation clip files: parsed, and a clip that reads is sampled across and past its length.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/render/AnimationClip.h"
#include "fuzz/FuzzLog.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    voxa::fuzz::QuietLog();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const auto clip = engine::AnimationClip::Parse("fuzz", text, error);
    if (!clip) return 0;
    for (double at : {-1.0, 0.0, 0.25, 0.5, 1.0, 2.5, 1e9}) {
        const float t = clip->SampleTime(at * clip->Length());
        for (const engine::AnimTrack& track : clip->Tracks())
            (void)track.Sample(t);
    }
    return 0;
}
