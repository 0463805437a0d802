/*
 * Checks AudioSource by rendering known tones and measuring what comes out: how many frames pass
 * until a source stops, how loud the samples are, and which position it reports. The first group
 * builds sources in code and covers playback, gain, activation, cloning and shutdown. The second
 * writes sound files and a template into a temporary folder and loads them through Resources. Both
 * rest on AudioFixture, whose loopback output moves when a test renders or the world steps, and
 * whose TearDown fails a test that leaves an error in the log.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/audio/AudioSource.h"
#include "engine/resources/Assets.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Template.h"
#include "tests/engine/audio/AudioFixture.h"
#include "tests/support/TempDir.h"

using engine::AudioSource;
using voxa::test::kToneRate;
using voxa::test::MakeTone;
using voxa::test::Peak;
using voxa::test::Rms;

namespace {

class AudioSourceTest : public voxa::test::AudioFixture {};

TEST_F(AudioSourceTest, PitchSetsHowFastTheClipIsPlayedThrough) {
    auto clip = MakeTone("tone", 1.0);
    // The same one-second clip lasts 1 s, 0.5 s and 2 s at these pitches, within 2 percent.
    for (float pitch : {1.0f, 2.0f, 0.5f}) {
        SCOPED_TRACE(pitch);
        AudioSource& source = NewSource(clip);
        source.SetPitch(pitch);
        source.Play();
        ASSERT_TRUE(source.IsPlaying());
        EXPECT_NEAR(FramesUntilStopped(source), kToneRate / pitch, 0.02 * kToneRate / pitch);
    }
}

TEST_F(AudioSourceTest, VolumeMuteAndListenerScaleTheSamples) {
    AudioSource& source = NewSource(MakeTone("tone", 2.0));
    source.SetLoop(true);
    source.Play();
    // The loudness at full gain is the yardstick: the cases compare ratios, so the tone's own
    // level does not matter. The assertion below also keeps the divisor away from zero.
    const double full = Rms(Render(0.2));
    ASSERT_GT(full, 0.1);
    EXPECT_GT(Peak(Render(0.2)), 0.2);

    struct Case {
        float volume;
        bool mute;
        float listener;
        double expected;
    };
    // The expected factor is the clamped volume times the listener's volume, or 0 when muted: 0.5
    // with a listener at 0.5 gives 0.25, and 3.0 counts as 1.
    for (const Case& c :
         {Case{0.5f, false, 1.0f, 0.5}, Case{0.25f, false, 1.0f, 0.25},
          Case{1.0f, false, 0.5f, 0.5}, Case{0.5f, false, 0.5f, 0.25}, Case{1.0f, true, 1.0f, 0.0},
          Case{0.0f, false, 1.0f, 0.0}, Case{3.0f, false, 1.0f, 1.0}}) {
        SCOPED_TRACE(testing::Message()
                     << c.volume << " mute " << c.mute << " listener " << c.listener);
        source.SetVolume(c.volume);
        source.SetMute(c.mute);
        audio->SetListenerVolume(c.listener);
        Render(0.05);  // the mixer eases gain changes in over a few milliseconds
        EXPECT_NEAR(Rms(Render(0.2)) / full, c.expected, 0.03);
        // Silence by mute or zero volume does not stop the source; it plays on unheard.
        EXPECT_TRUE(source.IsPlaying());
    }
    EXPECT_EQ(source.Volume(), 1.0f);  // 3.0 was clamped
}

TEST_F(AudioSourceTest, LoopKeepsPlayingPastTheClipAndEndsOnceTurnedOff) {
    AudioSource& source = NewSource(MakeTone("tone", 0.25));
    source.SetLoop(true);
    source.Play();
    // The clip lasts 0.25 s, so 0.9 s in it is on its fourth round. Sound in the 0.1 s after that
    // can come only from looping.
    const std::vector<float> second = [&] {
        Render(0.9);
        return Render(0.1);
    }();
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_GT(Rms(second), 0.1);
    EXPECT_LT(source.Time(), 0.25f);

    source.SetLoop(false);
    // Turning the loop off lets the current round finish, so at most one clip length is left, plus
    // one rendering step.
    EXPECT_LE(FramesUntilStopped(source), 0.25 * kToneRate + kChunk);
    EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioSourceTest, PlayWhilePlayingRestartsFromTheStart) {
    AudioSource& source = NewSource(MakeTone("tone", 0.5));
    source.Play();
    Render(0.3);
    EXPECT_NEAR(source.Time(), 0.3, 0.01);

    // Play on a sounding source starts it over: the full 0.5 s is left, although 0.3 s had already
    // been played.
    source.Play();
    EXPECT_LT(source.Time(), 0.01f);
    EXPECT_NEAR(FramesUntilStopped(source), 0.5 * kToneRate, 0.02 * kToneRate);

    source.Play();
    // Seeking works while the clip sounds: from 0.4 s of 0.5 s, just 0.1 s remains.
    source.SetTime(0.4f);
    EXPECT_NEAR(source.Time(), 0.4, 0.01);
    EXPECT_NEAR(FramesUntilStopped(source), 0.1 * kToneRate, 0.02 * kToneRate);
}

TEST_F(AudioSourceTest, StopSilencesAndRewinds) {
    AudioSource& source = NewSource(MakeTone("tone", 1.0));
    source.Play();
    Render(0.2);
    source.Stop();
    EXPECT_FALSE(source.IsPlaying());
    // Unlike a pause, a stop gives up the position.
    EXPECT_EQ(source.Time(), 0.0f);
    EXPECT_LT(Peak(Render(0.1)), 1e-4);
}

TEST_F(AudioSourceTest, PauseHoldsThePositionUntilUnPause) {
    AudioSource& source = NewSource(MakeTone("tone", 1.0));
    source.Play();
    Render(0.4);
    source.Pause();
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_TRUE(source.IsPaused());
    // Skips the moment after the pause in which the output may still be fading, so that the next
    // render measures silence.
    Render(0.02);
    EXPECT_LT(Peak(Render(0.2)), 1e-4);
    // The 0.22 s rendered during the pause did not move the position, so 0.6 s of the clip is left
    // after UnPause.
    EXPECT_NEAR(source.Time(), 0.4, 0.01);

    source.UnPause();
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_NEAR(FramesUntilStopped(source), 0.6 * kToneRate, 0.02 * kToneRate);
}

TEST_F(AudioSourceTest, PitchChangeReachesASoundingClip) {
    AudioSource& source = NewSource(MakeTone("tone", 1.0));
    source.Play();
    Render(0.25);
    source.SetPitch(3.0f);
    // The remaining 0.75 s of clip go by three times as fast.
    EXPECT_NEAR(FramesUntilStopped(source), 0.25 * kToneRate, 0.02 * kToneRate);
}

TEST_F(AudioSourceTest, ChangingTheClipStopsTheOldOne) {
    AudioSource& source = NewSource(MakeTone("long", 1.0));
    source.Play();
    Render(0.1);
    // The new clip differs in length and has two channels instead of one. Setting it stops the
    // source and does not start the new sound.
    source.SetClip(MakeTone("short", 0.2, 0.5, 2));
    EXPECT_FALSE(source.IsPlaying());
    source.Play();
    EXPECT_NEAR(FramesUntilStopped(source), 0.2 * kToneRate, 0.02 * kToneRate);
}

TEST_F(AudioSourceTest, SourcesAdvanceWithTheFrameLoop) {
    AudioSource& source = NewSource(MakeTone("tone", 0.25));
    source.Play();
    // No explicit rendering here: the world's frames alone move the sound on. After 0.2 s the 0.25
    // s clip still plays, and 0.1 s later it has ended.
    world.RunFor(0.2);
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_NEAR(source.Time(), 0.2, 0.02);
    world.RunFor(0.1);
    EXPECT_FALSE(source.IsPlaying());

    // Real time drives the sound, so a paused game does not hold it.
    source.Play();
    world.Time().timeScale = 0.0;
    world.RunFor(0.3);
    EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioSourceTest, DeactivatingOrDestroyingTheObjectStopsIt) {
    auto clip = MakeTone("tone", 1.0);
    AudioSource& deactivated = NewSource(clip, "Deactivated");
    AudioSource& destroyed = NewSource(clip, "Destroyed");
    deactivated.Play();
    destroyed.Play();
    Render(0.1);

    deactivated.Owner().SetActive(false);
    EXPECT_FALSE(deactivated.IsPlaying());
    deactivated.Play();  // refused while inactive
    EXPECT_FALSE(deactivated.IsPlaying());
    EXPECT_TRUE(world.Log().Contains("inactive", spdlog::level::warn));

    engine::Destroy(destroyed.Owner());
    // The destroyed object is given a frame to go. The other source is already silent, so sound
    // after this could come only from the destroyed one.
    world.Step();
    EXPECT_LT(Peak(Render(0.1)), 1e-4);

    deactivated.Owner().SetActive(true);
    deactivated.Play();
    EXPECT_TRUE(deactivated.IsPlaying());
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsAtActivation) {
    auto& object = engine::SceneObject::Create("Jingle");
    // Inactive before the component is added, so that the clip is in place when activation comes.
    object.SetActive(false);
    auto& source = object.AddComponent<AudioSource>();
    source.SetClip(MakeTone("tone", 1.0));
    EXPECT_FALSE(source.IsPlaying());
    object.SetActive(true);
    EXPECT_TRUE(source.IsPlaying());

    auto& quiet = NewSource(MakeTone("tone", 1.0), "Quiet");
    // The counterpart: with the flag off, switching the object off and on again starts nothing.
    quiet.SetPlayOnAwake(false);
    quiet.Owner().SetActive(false);
    quiet.Owner().SetActive(true);
    EXPECT_FALSE(quiet.IsPlaying());
}

TEST_F(AudioSourceTest, PlayWithoutClipWarnsAndStaysSilent) {
    AudioSource& source = NewSource(nullptr, "Empty");
    source.Play();
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_TRUE(world.Log().Contains("\"Empty\": Play without a clip", spdlog::level::warn));
    EXPECT_LT(Peak(Render(0.05)), 1e-4);
}

TEST_F(AudioSourceTest, ClonePlaysOnItsOwnWithTheSameSettings) {
    AudioSource& original = NewSource(MakeTone("tone", 1.0), "Original");
    original.SetVolume(0.5f);
    original.SetPitch(2.0f);
    original.SetLoop(true);
    // Off, so that a copy found playing could only have taken over the original's playing state.
    original.SetPlayOnAwake(false);
    original.Play();

    auto* copy = engine::Clone(original.Owner()).GetComponent<AudioSource>();
    ASSERT_NE(copy, nullptr);
    // The copy refers to the same clip and takes the settings, but starts out stopped although the
    // original is sounding.
    EXPECT_EQ(copy->Clip(), original.Clip());
    EXPECT_EQ(copy->Volume(), 0.5f);
    EXPECT_EQ(copy->Pitch(), 2.0f);
    EXPECT_TRUE(copy->Loop());
    EXPECT_FALSE(copy->IsPlaying());

    copy->Play();
    // With the original stopped, the sound measured below is the copy's own. The bound is low
    // because the copy plays at half volume.
    original.Stop();
    EXPECT_TRUE(copy->IsPlaying());
    EXPECT_GT(Rms(Render(0.1)), 0.05);
}

TEST_F(AudioSourceTest, ShutdownWithSoundingSourcesReleasesEverything) {
    auto clip = MakeTone("tone", 1.0);
    // Ref handles turn false once their component is gone, so they can still be asked after the
    // shutdown, when plain references would dangle.
    std::vector<engine::Ref<AudioSource>> sources;
    for (int i = 0; i < 5; ++i) {
        AudioSource& source = NewSource(clip, "Source" + std::to_string(i));
        source.SetLoop(true);
        source.Play();
        sources.emplace_back(source);
    }
    Render(0.05);
    // One source is paused and four are sounding, so the release is tried in both states.
    sources[2]->Pause();
    ASSERT_EQ(audio->SourceCount(), 5u);
    // The audio system goes first, then the scene with the components, which then must touch
    // nothing of the closed device.
    world.Engine().Shutdown();
    EXPECT_EQ(audio->Device(), nullptr);
    EXPECT_EQ(audio->SourceCount(), 0u) << "sources outlived the device";
    for (const auto& source : sources)
        EXPECT_FALSE(source);
    // A source left on its buffer would have made the device's release of the clip fail.
    EXPECT_EQ(world.Log().Count(spdlog::level::err), 0u);
}

class AudioSourceDataTest : public voxa::test::AudioFixture {
protected:
    void SetUp() override {
        AudioFixture::SetUp();
        engine::Assets::UnmountAll();
        engine::Resources::Clear();
        ASSERT_TRUE(engine::Assets::Mount(dir.Path()));
        ASSERT_TRUE(voxa::test::WriteTone(dir / "VOXA/Audios/Hit.wav",
                                          SF_FORMAT_WAV | SF_FORMAT_PCM_16, 0.5, 0.5, 1));
    }
    // The base shuts the engine down first, while the clips and the mounted folder are still
    // there; the cache and the mounts are cleared afterwards.
    void TearDown() override {
        AudioFixture::TearDown();
        engine::Resources::Clear();
        engine::Assets::UnmountAll();
    }
    // Writes a template with one AudioSource and loads it, giving null when loading fails.
    // `source` is spliced into the component's JSON after its type, so it must be a non-empty list
    // of members without a trailing comma. The path is the same for each call, and each test calls
    // it once.
    std::shared_ptr<const engine::Template> WriteTemplate(std::string_view source) {
        std::filesystem::create_directories(dir / "VOXA/Prefabs");
        std::ofstream(dir / "VOXA/Prefabs/Speaker.prefab.json") << R"({"name": "Speaker",
            "components": [{"type": "AudioSource", )" << source << "}]}";
        return engine::Resources::Load<engine::Template>("VOXA/Prefabs/Speaker");
    }
    voxa::test::TempDir dir;
};

TEST_F(AudioSourceDataTest, TemplateNamesTheClipAndSettings) {
    auto speaker = WriteTemplate(
        R"("clip": "VOXA/Audios/Hit", "volume": 0.8, "pitch": 2, "loop": false, "mute": false,
           "playOnAwake": false)");
    ASSERT_TRUE(speaker);
    auto* source = speaker->Instantiate().GetComponent<AudioSource>();
    ASSERT_NE(source, nullptr);
    ASSERT_TRUE(source->Clip());
    EXPECT_EQ(source->Clip()->Name(), "Hit");
    EXPECT_FLOAT_EQ(source->Volume(), 0.8f);
    EXPECT_FALSE(source->IsPlaying());

    source->Play();
    // The half-second file at pitch 2 lasts 0.25 s.
    EXPECT_NEAR(FramesUntilStopped(*source), 0.25 * kToneRate, 0.02 * kToneRate);
}

// A clip read from a file holds only its encoded bytes; its samples are decoded for the device's
// buffer when it is first played, and it sounds to its end and round again when looped.
TEST_F(AudioSourceDataTest, FileClipHeldEncodedPlaysToItsEndAndLoops) {
    ASSERT_TRUE(voxa::test::WriteTone(dir / "VOXA/Audios/Music.ogg",
                                      SF_FORMAT_OGG | SF_FORMAT_VORBIS, 0.5, 0.5, 1));
    auto clip = engine::Resources::Load<engine::AudioClip>("VOXA/Audios/Music");
    ASSERT_TRUE(clip);
    // The size the samples would take as 16-bit values: half a second of mono at 44100 Hz is 22050
    // frames, or 44100 bytes. Holding less than half of that shows that the clip keeps its encoded
    // form.
    const std::size_t decodedBytes =
        static_cast<std::size_t>(clip->Frames() * clip->Channels()) * sizeof(std::int16_t);
    EXPECT_LT(clip->HeldBytes(), decodedBytes / 2);

    AudioSource& source = NewSource(clip);
    source.Play();
    EXPECT_NEAR(FramesUntilStopped(source), 0.5 * kToneRate, 0.02 * kToneRate);

    source.SetLoop(true);
    source.Play();
    // At 0.9 s the 0.5 s clip is in its second round, and the 0.3 s measured next runs across
    // another seam into the third.
    Render(0.9);
    EXPECT_GT(Rms(Render(0.3)), 0.1);
    EXPECT_TRUE(source.IsPlaying());
    // Asked again after playing: the samples decoded for the device must not stay behind in the
    // clip.
    EXPECT_LT(clip->HeldBytes(), decodedBytes / 2);
}

TEST_F(AudioSourceDataTest, PlayOnAwakeCopySoundsAndOutOfRangeValuesAreBounded) {
    // The template does not mention playOnAwake, so the copy that sounds below shows that it is on
    // by default. The volume of 4 comes down to 1, and the pitch of -1 goes up to the lowest
    // allowed.
    auto speaker = WriteTemplate(R"("clip": "VOXA/Audios/Hit", "volume": 4, "pitch": -1)");
    ASSERT_TRUE(speaker);
    EXPECT_FALSE(
        speaker->Root().GetComponent<AudioSource>()->IsPlaying());  // the template is inert
    auto* source = speaker->Instantiate().GetComponent<AudioSource>();
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_EQ(source->Volume(), 1.0f);
    EXPECT_EQ(source->Pitch(), AudioSource::kMinPitch);
}

TEST_F(AudioSourceDataTest, MissingClipMakesTheTemplateBroken) {
    // A clip that cannot be found fails the whole template instead of giving a source without
    // sound. The error it logs must be cleared below, or TearDown would fail the test.
    EXPECT_EQ(WriteTemplate(R"("clip": "VOXA/Audios/Nothing")"), nullptr);
    EXPECT_TRUE(world.Log().Contains("VOXA/Audios/Nothing", spdlog::level::err));
    world.Log().Clear();  // the one error this test expects
}

}  // namespace
