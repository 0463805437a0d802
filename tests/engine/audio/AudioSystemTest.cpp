/*
 * Checks how the audio system picks its output, what it logs about that choice, and how sources
 * and listeners behave with and without it. Each test builds on a fresh TestWorld, whose log
 * capture is read for warnings and errors. Where sound matters, InstallAudio comes first, then a
 * source is given a generated tone, and RenderLoopback pulls the mixed samples so that no sound
 * card is needed.
 */
#include <gtest/gtest.h>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/SceneObject.h"
#include "tests/engine/audio/Tones.h"
#include "tests/support/TestWorld.h"

using engine::AudioOutput;
using engine::AudioSource;
using voxa::test::MakeTone;
using voxa::test::Peak;

namespace {

class AudioSystemTest : public ::testing::Test {
protected:
    void SetUp() override { engine::InitLogging(true); }
    voxa::test::TestWorld world;
};

TEST_F(AudioSystemTest, MissingPlaybackDeviceFallsBackToLoopbackWithOneWarning) {
    engine::AudioSystem& audio =
        engine::InstallAudio(world.Engine(), AudioOutput::DeviceOrLoopback, "no such sound card");
    ASSERT_TRUE(audio.IsLoopback());
    EXPECT_EQ(world.Log().Count(spdlog::level::warn), 1u);
    EXPECT_TRUE(world.Log().Contains("loopback", spdlog::level::warn));

    auto& source = engine::SceneObject::Create("Speaker").AddComponent<AudioSource>();
    // The tone swings to 0.5 of full scale, so a peak above 0.1 tells sound from silence while
    // leaving room for the mixer to lower the level.
    source.SetClip(MakeTone("tone", 0.2));
    for (int i = 0; i < 3; ++i) {
        source.Play();
        EXPECT_GT(Peak(audio.RenderLoopback(2000)), 0.1);
        // 0.25 s outlasts the 0.2 s clip, so the source has stopped by itself and the next round
        // tests a fresh Play.
        world.RunFor(0.25);
        EXPECT_FALSE(source.IsPlaying());
    }
    world.Engine().Shutdown();
    // Counted again after three plays and the shutdown: the warning belongs to the installation
    // and is not repeated with use.
    EXPECT_EQ(world.Log().Count(spdlog::level::warn), 1u);
    EXPECT_EQ(world.Log().Count(spdlog::level::err), 0u);
}

TEST_F(AudioSystemTest, HeadlessLoopbackIsChosenNotAProblem) {
    engine::AudioSystem& audio = engine::InstallAudio(world.Engine(), AudioOutput::LoopbackOnly);
    EXPECT_TRUE(audio.IsLoopback());
    EXPECT_EQ(audio.RenderLoopback(300).size(), 600u);  // interleaved stereo
    EXPECT_EQ(world.Log().Count(spdlog::level::warn), 0u);
    EXPECT_TRUE(world.Log().Contains("loopback", spdlog::level::info));
}

TEST_F(AudioSystemTest, SecondInstallKeepsTheFirstSystem) {
    engine::AudioSystem& first = engine::InstallAudio(world.Engine(), AudioOutput::LoopbackOnly);
    engine::AudioSystem& second = engine::InstallAudio(world.Engine(), AudioOutput::LoopbackOnly);
    EXPECT_EQ(&first, &second);
    EXPECT_TRUE(world.Log().Contains("already", spdlog::level::warn));
}

TEST_F(AudioSystemTest, WithoutAudioSystemSourcesAreSilent) {
    auto& source = engine::SceneObject::Create("Speaker").AddComponent<AudioSource>();
    source.SetClip(MakeTone("tone", 0.2));
    source.Play();
    source.SetVolume(0.5f);
    // Play without a system leaves the source stopped and logs no error, while the volume is still
    // stored in the source.
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(source.Volume(), 0.5f);
    EXPECT_EQ(world.Log().Count(spdlog::level::err), 0u);
}

TEST_F(AudioSystemTest, ListenerVolumeIsKeptByTheSystemAndClamped) {
    EXPECT_EQ(engine::AudioListener::Volume(), 1.0f);
    engine::AudioListener::SetVolume(0.3f);  // no system yet: nothing to set
    EXPECT_EQ(engine::AudioListener::Volume(), 1.0f);

    engine::InstallAudio(world.Engine(), AudioOutput::LoopbackOnly);
    auto& camera = engine::SceneObject::Create("Camera");
    camera.AddComponent<engine::AudioListener>();
    engine::AudioListener::SetVolume(0.3f);
    EXPECT_FLOAT_EQ(engine::AudioListener::Volume(), 0.3f);
    // 7 is above the range and ends up as 1, without a warning.
    engine::AudioListener::SetVolume(7.0f);
    EXPECT_FLOAT_EQ(engine::AudioListener::Volume(), 1.0f);
    EXPECT_EQ(world.Log().Count(spdlog::level::warn), 0u);

    // Comes after the check for zero warnings, since a second listener is expected to cause one.
    engine::SceneObject::Create("SecondCamera").AddComponent<engine::AudioListener>();
    EXPECT_TRUE(world.Log().Contains("2 audio listeners", spdlog::level::warn));
}

}  // namespace
