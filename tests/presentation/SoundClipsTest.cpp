/*
 * Decodes the shipped clips through the resource system and checks what the game relies on: mono
 * sound, lengths within limits, peaks with headroom, loops without a click, and a small total size
 * on disk. Two tests load clips by fixed names, while the other two walk the audio folder, so a
 * new file there is checked with no edit here. Samples are compared as fractions of full scale, so
 * the thresholds do not depend on the 16-bit format.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "presentation/VOXA_SoundManager.h"
#include "tests/support/ShippedAssets.h"

// The shipped clips, decoded as the game decodes them.
namespace {

using Clips = VOXA_SoundManager::Clips;
using ClipPtr = std::shared_ptr<const engine::AudioClip>;

// The environment variable wins over the folder compiled in. Load() goes by resource name instead,
// so the folder walk fits it only while both see the same assets.
std::filesystem::path AudiosFolder() {
    const char* dir = std::getenv("VOXA_ASSETS_DIR");
    return std::filesystem::path(dir ? dir : VOXA_TEST_ASSETS_DIR) / "VOXA" / "Audios";
}

using Samples = std::vector<std::int16_t>;

// Maps -32768 to exactly -1.0 and 32767 to just under 1.0. The index counts single samples, which
// equals frames only for a mono clip, and it must lie inside the clip.
double At(const Samples& samples, std::int64_t frame) {
    return samples[static_cast<std::size_t>(frame)] / 32768.0;
}

// The largest step between neighbouring samples within `frames` of either end of the clip.
double LargestStepNearEnds(const Samples& clip, std::int64_t frames) {
    double largest = 0.0;
    const auto n = static_cast<std::int64_t>(clip.size());
    // With 441 frames this compares 440 neighbouring pairs from the start and 440 mirrored from
    // the end. The clip must hold at least `frames` samples.
    for (std::int64_t i = 0; i + 1 < frames; ++i) {
        largest = std::max(largest, std::abs(At(clip, i + 1) - At(clip, i)));
        largest = std::max(largest, std::abs(At(clip, n - 1 - i) - At(clip, n - 2 - i)));
    }
    return largest;
}

double Peak(const engine::AudioClip& clip) {
    double peak = 0.0;
    for (std::int16_t s : clip.Samples())
        peak = std::max(peak, std::abs(s / 32768.0));
    return peak;
}

class SoundClipsTest : public ::testing::Test {
protected:
    void SetUp() override { engine::InitLogging(true); }

    // Takes the file name without its extension. A failed load shows as null, so callers assert on
    // the result before using it.
    ClipPtr Load(const std::string& name) {
        return engine::Resources::Load<engine::AudioClip>("VOXA/Audios/" + name);
    }

    voxa::test::ShippedAssets assets;
};

TEST_F(SoundClipsTest, MusicLoopsAreLongAndSeamless) {
    for (Clips music : {Clips::BgMusicMenu, Clips::BgMusicNormal, Clips::BgMusicStoryBeforeCombine,
                        Clips::BgMusicStoryAfterCombine}) {
        const std::string name(VOXA_SoundManager::ClipName(music));
        SCOPED_TRACE(name);
        const ClipPtr clip = Load(name);
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->Channels(), 1);
        EXPECT_GE(clip->LengthSec(), 20.0);
        // Played in a loop, the last sample runs on into the first: the step across the seam
        // is no larger than the music's own steps around it.
        const Samples samples = clip->Samples();
        // A click at the loop point is a jump between these two samples.
        const double seam =
            std::abs(At(samples, static_cast<std::int64_t>(samples.size()) - 1) - At(samples, 0));
        // A hundredth of the sample rate is 10 ms, or 441 samples at 44100 Hz. The 0.002 of slack,
        // about 65 sample values, lets very quiet ends pass.
        EXPECT_LE(seam, LargestStepNearEnds(samples, clip->SampleRate() / 100) + 0.002);
        // The limit above grows with loud or busy ends, so this fixed one still bounds the jump.
        EXPECT_LT(seam, 0.05);
    }
}

TEST_F(SoundClipsTest, EveryClipIsMonoUnclippedAndAudible) {
    std::size_t count = 0;
    // The walk does not descend, and a subfolder would fail the extension check below.
    for (const auto& file : std::filesystem::directory_iterator(AudiosFolder())) {
        const std::string name = file.path().stem().string();
        SCOPED_TRACE(name);
        ASSERT_EQ(file.path().extension(), ".ogg");
        const ClipPtr clip = Load(name);
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->Channels(), 1);
        const double peak = Peak(*clip);
        EXPECT_LT(peak, 0.98);  // headroom left by the encoder: no sample at full scale
        EXPECT_GT(peak, 0.5);
        ++count;
    }
    // Without a minimum, an empty folder would pass the loop unchecked.
    EXPECT_GE(count, 15u);
}

TEST_F(SoundClipsTest, EffectsAreShortAndTheCountDownCoversThreeSeconds) {
    struct Case {
        std::string name;
        double minSec, maxSec;
    };
    // The limits are loose on purpose of the check: a re-encoded clip passes, while a truncated or
    // mixed-up one such as a 1 s CountDown3s falls below its 2.2 s.
    const Case cases[] = {
        {"PlayerJump", 0.05, 1.0},    {"GroundSmallSplit", 0.1, 1.0},
        {"GroundBigSplit", 0.2, 1.5}, {"PropAcquiredUniversal", 0.2, 1.2},
        {"CountDown3s", 2.2, 3.5},    {"PropCombine", 0.8, 4.0},
        {"GameWinNormal", 1.5, 6.0},  {"GameFailNormal", 1.5, 6.0},
        {"GameWinStory_0", 1.5, 8.0}, {"GameWinStory_1", 0.5, 3.0},
        {"GameFailStory", 1.5, 8.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ClipPtr clip = Load(c.name);
        ASSERT_NE(clip, nullptr);
        EXPECT_GE(clip->LengthSec(), c.minSec);
        EXPECT_LE(clip->LengthSec(), c.maxSec);
    }
}

TEST_F(SoundClipsTest, AllAudioStaysSmall) {
    // Adds up the encoded sizes on disk, not the decoded samples held in memory.
    std::uintmax_t bytes = 0;
    for (const auto& file : std::filesystem::directory_iterator(AudiosFolder()))
        bytes += file.file_size();
    EXPECT_LT(bytes, 2'500'000u);
}

}  // namespace
