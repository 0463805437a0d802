/*
 * Writes sound files into a temporary folder mounted as the assets, loads them through Resources
 * and checks the clips that come out: their shape and loudness, what happens to broken or cut
 * files, and how a folder is loaded. Valid files come from WriteTone; damaged ones are made by
 * writing raw bytes, some of them cut from a valid file. Mounts and loaded resources are reached
 * through static calls and outlast a test, so the fixture clears them before and after each one.
 * The captured log shows whether a file was refused with an error or accepted quietly.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "engine/resources/Assets.h"
#include "engine/resources/Resources.h"
#include "tests/engine/audio/Tones.h"
#include "tests/support/TempDir.h"

using engine::AudioClip;
using engine::Resources;

namespace {

class AudioClipTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::InitLogging(true);
        engine::Assets::UnmountAll();
        Resources::Clear();
        ASSERT_TRUE(engine::Assets::Mount(dir.Path()));
    }
    void TearDown() override {
        Resources::Clear();
        engine::Assets::UnmountAll();
    }
    void WriteBytes(const std::string& path, std::string_view bytes) const {
        // An output stream does not create folders, so the parents are made first. Binary mode
        // keeps the bytes as given.
        std::filesystem::create_directories((dir / path).parent_path());
        std::ofstream(dir / path, std::ios::binary) << bytes;
    }
    std::string ReadBytes(const std::string& path) const {
        std::ifstream in(dir / path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    // Outlives its mount: TearDown unmounts the folder before the members are destroyed.
    voxa::test::TempDir dir;
    engine::LogCapture log;
};

// One file to write and read back. `format` joins libsndfile's container and encoding flags. The
// file's stem becomes both the resource name and the test's name, so it must be unique and made of
// letters, digits and underscores.
struct DecodeCase {
    const char* file;
    int format;
    int channels;
    int rate;
};

class AudioClipDecodeTest : public AudioClipTest,
                            public ::testing::WithParamInterface<DecodeCase> {};

TEST_P(AudioClipDecodeTest, DecodesToneWithItsShapeAndLoudness) {
    const DecodeCase& c = GetParam();
    ASSERT_TRUE(voxa::test::WriteTone(dir / "VOXA/Audios" / c.file, c.format, 0.5, 0.5, c.channels,
                                      c.rate));
    const std::string stem = std::filesystem::path(c.file).stem().string();

    auto clip = Resources::Load<AudioClip>("VOXA/Audios/" + stem);
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->Name(), stem);
    EXPECT_EQ(clip->Channels(), c.channels);
    EXPECT_EQ(clip->SampleRate(), c.rate);
    EXPECT_NEAR(clip->LengthSec(), 0.5, 0.01);
    // Samples are counted per channel: half a second of stereo at 48000 Hz is about 24000 frames
    // but 48000 samples.
    ASSERT_EQ(clip->Samples().size(), static_cast<std::size_t>(clip->Frames() * c.channels));
    std::int16_t peak = 0;
    for (std::int16_t s : clip->Samples())
        peak = std::max<std::int16_t>(peak, static_cast<std::int16_t>(std::abs(s)));
    // Half amplitude is about 16384 of 32767; the tolerance accepts peaks from roughly 14750 to
    // 18020.
    EXPECT_NEAR(peak / 32767.0, 0.5, 0.05);  // lossy Vorbis may overshoot a little
    EXPECT_EQ(log.Count(spdlog::level::warn), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Formats, AudioClipDecodeTest,
    ::testing::Values(DecodeCase{"wav_mono.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1, 44100},
                      DecodeCase{"wav_stereo_float.wav", SF_FORMAT_WAV | SF_FORMAT_FLOAT, 2, 22050},
                      DecodeCase{"wav_u8.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_U8, 1, 8000},
                      DecodeCase{"ogg_mono.ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS, 1, 44100},
                      DecodeCase{"ogg_stereo.ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS, 2, 48000}),
    [](const auto& info) { return std::filesystem::path(info.param.file).stem().string(); });

TEST_F(AudioClipTest, LoudFloatSamplesClipInsteadOfWrappingAround) {
    // An amplitude of 1.5 would be about 49150 in 16-bit units. Without clipping, that wraps round
    // to about -16386.
    ASSERT_TRUE(voxa::test::WriteTone(dir / "VOXA/Audios/loud.wav", SF_FORMAT_WAV | SF_FORMAT_FLOAT,
                                      0.1, 1.5, 1));
    auto clip = Resources::Load<AudioClip>("VOXA/Audios/loud");
    ASSERT_TRUE(clip);
    // A quarter period in, the sine is at its crest: it must read as full scale, not negative.
    EXPECT_GT(clip->Samples()[25], 32000);
}

TEST_F(AudioClipTest, BrokenFilesAreRefusedNamingTheFile) {
    ASSERT_TRUE(
        voxa::test::WriteTone(dir / "good.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 0.5, 0.5, 1));
    const std::string good = ReadBytes("good.wav");
    // A well-formed file, refused for its three channels.
    ASSERT_TRUE(voxa::test::WriteTone(dir / "VOXA/Audios/surround.wav",
                                      SF_FORMAT_WAV | SF_FORMAT_PCM_16, 0.1, 0.5, 3));
    WriteBytes("VOXA/Audios/garbage.wav", "this is no sound at all, just some text");
    WriteBytes("VOXA/Audios/empty.ogg", "");
    WriteBytes("VOXA/Audios/headeronly.wav", good.substr(0, 44));  // a header and no sound
    // Opens with the marker of an Ogg page, so the first four bytes look right and the rest must
    // give it away.
    WriteBytes("VOXA/Audios/vorbisjunk.ogg", "OggS" + std::string(200, '\x5a'));

    for (const char* name : {"surround", "garbage", "empty", "headeronly", "vorbisjunk"}) {
        SCOPED_TRACE(name);
        // Cleared for each file, so that the error found below belongs to this one.
        log.Clear();
        EXPECT_EQ(Resources::Load<AudioClip>(std::string("VOXA/Audios/") + name), nullptr);
        EXPECT_TRUE(log.Contains(std::string("VOXA/Audios/") + name, spdlog::level::err));
    }
}

TEST_F(AudioClipTest, CutOffFilePlaysWhatIsThere) {
    ASSERT_TRUE(
        voxa::test::WriteTone(dir / "good.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 0.5, 0.5, 1));
    const std::string good = ReadBytes("good.wav");
    // The header still promises 0.5 s while the data ends near 0.25 s. The length must follow the
    // data, and the cut is not logged as an error.
    WriteBytes("VOXA/Audios/cut.wav", good.substr(0, good.size() / 2));

    auto clip = Resources::Load<AudioClip>("VOXA/Audios/cut");
    ASSERT_TRUE(clip);
    EXPECT_NEAR(clip->LengthSec(), 0.25, 0.01);
    EXPECT_EQ(log.Count(spdlog::level::err), 0u);
}

TEST_F(AudioClipTest, FolderLoadTakesBothFormatsInNameOrderAndSkipsBrokenOnes) {
    // Number 2 is written before number 1, so the order expected below cannot come from the order
    // of writing.
    ASSERT_TRUE(voxa::test::WriteTone(dir / "VOXA/Audios/PlayerJump_2.wav",
                                      SF_FORMAT_WAV | SF_FORMAT_PCM_16, 0.1, 0.5, 1));
    ASSERT_TRUE(voxa::test::WriteTone(dir / "VOXA/Audios/PlayerJump_1.ogg",
                                      SF_FORMAT_OGG | SF_FORMAT_VORBIS, 0.1, 0.5, 1));
    WriteBytes("VOXA/Audios/Broken.wav", "nothing");
    WriteBytes("VOXA/Audios/notes.txt", "not a sound");

    std::vector<std::string> names;
    for (const auto& clip : Resources::LoadAll<AudioClip>("VOXA/Audios"))
        names.push_back(clip->Name());
    // The broken file is left out and logged instead of leaving a null entry, and the text file is
    // passed over.
    EXPECT_EQ(names, (std::vector<std::string>{"PlayerJump_1", "PlayerJump_2"}));
    EXPECT_TRUE(log.Contains("VOXA/Audios/Broken.wav", spdlog::level::err));
}

}  // namespace
