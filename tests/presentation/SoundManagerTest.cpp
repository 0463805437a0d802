/*
 * Drives the sound manager inside a test world and checks which source plays which clip, with what
 * loop, pitch and volume, and how music fades run over game time. The fixture installs audio, then
 * fetches the managers; tests call the play and volume methods, step the world so that fades
 * advance, and read the sources or the rendered samples. Derived fixtures replace only the audio
 * setup, to show that the same calls work with a fallback device or with no audio system. The last
 * test runs without content and so builds its own world.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "data/DataSetter.h"
#include "data/SettingsKeys.h"
#include "data/VOXA_DataManager.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/SceneObject.h"
#include "engine/resources/Assets.h"
#include "engine/resources/Resources.h"
#include "engine/settings/ScopedSettings.h"
#include "engine/settings/Settings.h"
#include "game/VOXA_ResourcesManager.h"
#include "presentation/VOXA_SoundManager.h"
#include "tests/support/ShippedAssets.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestWorld.h"

namespace {

using Clips = VOXA_SoundManager::Clips;
using SourceType = VOXA_SoundManager::AudioSourceType;
using engine::AudioSource;

// An empty buffer gives 0, so a check that something is heard fails if nothing was rendered.
double Peak(const std::vector<float>& samples) {
    double peak = 0.0;
    for (float s : samples)
        peak = std::max(peak, std::abs(static_cast<double>(s)));
    return peak;
}

// The sound manager made as the game makes it, over the shipped clips and template, with a
// loopback device whose samples the tests read.
class SoundManagerTest : public ::testing::Test {
protected:
    // The audio setup and the DataSetter are in place before either manager is fetched, so a
    // variant's audio setup applies from the manager's first use.
    void SetUp() override {
        engine::InitLogging(true);
        InstallSound();
        auto& setter = engine::SceneObject::Create("DataSetter").AddComponent<DataSetter>();
        setter.diamond_SignInRewards = {10, 20, 30, 40, 50, 60, 100};
        setter.diamond_RevivePrizes = {50, 100};
        sound = VOXA_SoundManager::Instance();
        ASSERT_NE(sound, nullptr);
        data = VOXA_DataManager::Instance();
        ASSERT_NE(data, nullptr);
    }
    // Shuts the engine down while all the fixture's members still exist.
    void TearDown() override { world.Engine().Shutdown(); }

    // Called from SetUp and not from a constructor, so that a derived fixture's version is the one
    // that runs. `audio` stays null if an override does not set it, and Render() must not be used
    // then.
    virtual void InstallSound() {
        audio = &engine::InstallAudio(world.Engine(), engine::AudioOutput::LoopbackOnly);
    }

    AudioSource& Source(SourceType type) {
        AudioSource* source = sound->Source(type);
        EXPECT_NE(source, nullptr);
        return *source;
    }
    // Gives an empty string for a source without a clip, so a comparison fails plainly instead of
    // dereferencing null.
    std::string ClipOn(SourceType type) {
        const auto& clip = Source(type).Clip();
        return clip ? clip->Name() : "";
    }
    // The result follows the order of the enum table. Comparing it with a one-element list proves
    // both that the expected source plays and that the others do not.
    std::vector<SourceType> Playing() {
        std::vector<SourceType> playing;
        for (const auto& entry : EnumNameTable<SourceType>::entries)
            if (Source(entry.value).IsPlaying()) playing.push_back(entry.value);
        return playing;
    }
    // Turns seconds into a whole number of frames, dropping the fraction. Rendering also moves the
    // loopback device on, so two calls in a row hear consecutive stretches.
    std::vector<float> Render(double sec) {
        return audio->RenderLoopback(
            static_cast<int>(sec * engine::AudioDevice::kLoopbackSampleRate));
    }

    // Members are destroyed in reverse order: the world goes before the settings and the assets it
    // was built over.
    voxa::test::ShippedAssets assets;
    engine::ScopedSettings settings;
    voxa::test::TestWorld world;
    engine::AudioSystem* audio = nullptr;
    VOXA_SoundManager* sound = nullptr;
    VOXA_DataManager* data = nullptr;
};

TEST_F(SoundManagerTest, GroupsAndSourcesComeFromTheContent) {
    // Each enumerator's name doubles as its group key, so an enumerator added without a matching
    // clip fails here.
    for (const auto& entry : EnumNameTable<Clips>::entries) {
        SCOPED_TRACE(std::string(entry.name));
        EXPECT_GE(sound->GetClipListLength(entry.name), 1);
    }
    // The files with suffixes _0 and _1 form one group under the shared name, and the suffix
    // decides the index that callers pass.
    const auto* story = sound->Group("GameWinStory");
    ASSERT_NE(story, nullptr);
    ASSERT_EQ(story->size(), 2u);
    EXPECT_EQ((*story)[0]->Name(), "GameWinStory_0");
    EXPECT_EQ((*story)[1]->Name(), "GameWinStory_1");
    EXPECT_EQ(sound->GetClipListLength("NoSuchGroup"), 0);
    // One clip by its file name is the same decoded clip the group holds.
    EXPECT_EQ(VOXA_ResourcesManager::GetAudioClip("GameWinStory_1"), (*story)[1]);

    // Five clones of the template under the manager's object, named after their types.
    const engine::Transform& owner = sound->GetTransform();
    ASSERT_EQ(owner.ChildCount(), 5);
    // Children are matched by position, so the clones must be made in the order of the enum table.
    int i = 0;
    for (const auto& entry : EnumNameTable<SourceType>::entries) {
        const engine::SceneObject& child = owner.GetChild(i++)->Owner();
        EXPECT_EQ(child.Name(), entry.name);
        const AudioSource* source = child.GetComponent<AudioSource>();
        ASSERT_EQ(source, sound->Source(entry.value));
        EXPECT_FALSE(source->IsPlaying());
        EXPECT_FALSE(source->Loop());
        EXPECT_FLOAT_EQ(source->Volume(), 1.0f);
    }
    EXPECT_FLOAT_EQ(sound->BasePitch(), 1.0f);
    // Seven equal steps lead from pitch 1 to pitch 3, which gives 2/7 for each.
    EXPECT_FLOAT_EQ(sound->PitchPerLevel(), 2.0f / 7.0f);
    // Counted before the lookup below, so whatever that one logs has no part in it.
    EXPECT_EQ(world.Log().Count(spdlog::level::warn), 0u);
    // A group's key is no file of its own.
    EXPECT_EQ(VOXA_ResourcesManager::GetAudioClip("GameWinStory"), nullptr);
}

TEST_F(SoundManagerTest, EachPlayFormChoosesItsSourceClipLoopAndPitch) {
    // One call to the manager and the state it must leave on the source it chose.
    struct Case {
        std::string what;
        std::function<void(VOXA_SoundManager&)> play;
        SourceType source;
        std::string clip;
        bool loop;  // every source loops beforehand: the indexed forms must leave it so
        float pitch;
    };
    // The type of the third argument picks the form: a bool sets the loop flag, an int picks a
    // clip within the group. Writing 0 for false would therefore change the meaning and leave the
    // loop flag as it was.
    const Case cases[] = {
        {"bounce", [](auto& s) { s.PlaySfx(SourceType::SFX_Player, Clips::PlayerJump, false); },
         SourceType::SFX_Player, "PlayerJump", false, 1.0f},
        {"menu music", [](auto& s) { s.PlaySfx(SourceType::BgMusic, Clips::BgMusicMenu, true); },
         SourceType::BgMusic, "BgMusicMenu", true, 1.0f},
        {"jingle without fade",
         [](auto& s) { s.PlaySfx(SourceType::BgMusic, Clips::GameFailNormal, false, false); },
         SourceType::BgMusic, "GameFailNormal", false, 1.0f},
        {"by name", [](auto& s) { s.PlaySfx(SourceType::SFX_Effects_2, "CountDown3s", false); },
         SourceType::SFX_Effects_2, "CountDown3s", false, 1.0f},
        {"level pass",
         [](auto& s) { s.PlaySfx(SourceType::SFX_Effects_1, Clips::GameWinStory, 1); },
         SourceType::SFX_Effects_1, "GameWinStory_1", true, 1.0f},
        {"story win", [](auto& s) { s.PlaySfx(SourceType::SFX_Effects_2, Clips::GameWinStory, 0); },
         SourceType::SFX_Effects_2, "GameWinStory_0", true, 1.0f},
        {"pitched",
         [](auto& s) { s.PlaySfx(SourceType::SFX_Effects_1, Clips::PropCombine, 0, 1.5f); },
         SourceType::SFX_Effects_1, "PropCombine", true, 1.5f},
        {"past the end",
         [](auto& s) { s.PlaySfx(SourceType::SFX_Effects_2, Clips::GameWinStory, 5); },
         SourceType::SFX_Effects_2, "GameWinStory_1", true, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        sound->StopAllSfx();
        // Gives every source a looping state and a wrong pitch first. A form that forgot to set
        // the loop flag, or to bring the pitch back from 2.0 to 1.0, would show it.
        for (const auto& entry : EnumNameTable<SourceType>::entries) {
            Source(entry.value).SetLoop(true);
            Source(entry.value).SetPitch(2.0f);
        }
        c.play(*sound);
        // The chosen source must be the only one playing; StopAllSfx above silenced the previous
        // case.
        EXPECT_EQ(Playing(), std::vector<SourceType>{c.source});
        EXPECT_EQ(ClipOn(c.source), c.clip);
        EXPECT_EQ(Source(c.source).Loop(), c.loop);
        EXPECT_FLOAT_EQ(Source(c.source).Pitch(), c.pitch);
        EXPECT_GT(Peak(Render(0.1)), 0.01);  // heard on the device
    }
    EXPECT_TRUE(world.Log().Contains(
        "Input index for GameWinStory List is out of range. Playing clip of the last index.",
        spdlog::level::warn));
    // Only the last case warns: index 5 in a group of two falls back to index 1. The valid indexes
    // before it must stay quiet.
    EXPECT_EQ(world.Log().Count(spdlog::level::warn), 1u);
    sound->StopAllSfx();
    EXPECT_TRUE(Playing().empty());
}

TEST_F(SoundManagerTest, CrushPitchClimbsWithTheComboAndStartsOverAfterIt) {
    // The climb from 1.0 to 3.0 takes seven crushes, so a combo of 3 gives 1 + 3 * 2/7, about
    // 1.857.
    const float step = 2.0f / 7.0f;
    struct Crush {
        int combo;
        float pitch;
    };
    // The combos 8 and 9 show the cap at 3.0. The return to 0 and 1 shows that the pitch comes
    // from the current combo and is not added up from crush to crush.
    const Crush crushes[] = {
        {0, 1.0f},
        {1, 1.0f + step},
        {2, 1.0f + 2 * step},
        {3, 1.0f + 3 * step},
        {4, 1.0f + 4 * step},
        {5, 1.0f + 5 * step},
        {6, 1.0f + 6 * step},
        {7, 3.0f},
        {8, 3.0f},
        {9, 3.0f},
        {0, 1.0f},
        {1, 1.0f + step},
    };
    for (const Crush& crush : crushes) {
        SCOPED_TRACE(crush.combo);
        // The combo must be set before the call, because PlayCrushSfx takes no argument and reads
        // it from the data manager.
        data->SetComboBlockCount(crush.combo);
        sound->PlayCrushSfx();
        EXPECT_NEAR(Source(SourceType::SFX_Grounds).Pitch(), crush.pitch, 1e-5);
        EXPECT_EQ(ClipOn(SourceType::SFX_Grounds), "GroundSmallSplit");
        // Every crush reuses the same source, so repeated crushes do not spread to others.
        EXPECT_EQ(Playing(), std::vector<SourceType>{SourceType::SFX_Grounds});
    }
}

TEST_F(SoundManagerTest, MusicFadesInAndOverInScaledGameTime) {
    // The stored setting is the level a fade-in climbs to, so it is set before the music starts.
    engine::Settings::SetFloat(SettingsKeys::Music, 0.8f);
    AudioSource& music = Source(SourceType::BgMusic);

    // A silent source starts the new music at once and fades it in.
    sound->PlaySfx(SourceType::BgMusic, Clips::BgMusicNormal, true, true);
    EXPECT_TRUE(music.IsPlaying());
    EXPECT_EQ(ClipOn(SourceType::BgMusic), "BgMusicNormal");
    EXPECT_TRUE(music.Loop());
    EXPECT_LT(music.Volume(), 0.05f);
    // Sixty steps make one second, so 30 steps are half the fade: 0.8 * 30/60 = 0.4.
    world.Step(30);
    EXPECT_NEAR(music.Volume(), 0.4f, 0.03f);

    // Paused game time holds the fade where it is.
    world.Time().timeScale = 0.0;
    // Ninety steps would finish the fade if it ran on unscaled time.
    world.Step(90);
    EXPECT_NEAR(music.Volume(), 0.4f, 0.03f);
    world.Time().timeScale = 1.0;
    // With the 30 steps before the pause this makes 70, past the 60 needed. The volume must then
    // be exactly the target, with no overshoot.
    world.Step(40);
    EXPECT_FLOAT_EQ(music.Volume(), 0.8f);

    // A sounding source fades out over one second, then the new music fades in over another.
    sound->PlaySfx(SourceType::BgMusic, Clips::BgMusicMenu, true, true);
    // Halfway down from 0.8 to 0, the old clip must still be on the source.
    world.Step(30);
    EXPECT_NEAR(music.Volume(), 0.4f, 0.03f);
    EXPECT_EQ(ClipOn(SourceType::BgMusic), "BgMusicNormal");
    // Step 61 of the change is just past the silent point where the clips are swapped, so the new
    // one is barely audible.
    world.Step(31);
    EXPECT_EQ(ClipOn(SourceType::BgMusic), "BgMusicMenu");
    EXPECT_LT(music.Volume(), 0.1f);
    // At half speed the fade-in takes two seconds of real time.
    world.Time().timeScale = 0.5;
    // Sixty steps at half speed are half a second of game time, hence 0.4. The wider tolerance
    // covers the little the fade-in had already gained.
    world.Step(60);
    EXPECT_NEAR(music.Volume(), 0.4f, 0.05f);
    // In all 130 steps at half speed, 65 steps' worth of fade, which completes it.
    world.Step(70);
    EXPECT_FLOAT_EQ(music.Volume(), 0.8f);
    EXPECT_TRUE(music.IsPlaying());
}

TEST_F(SoundManagerTest, ANewMusicChangeAbandonsTheFadeUnderWay) {
    engine::Settings::SetFloat(SettingsKeys::Music, 0.8f);
    AudioSource& music = Source(SourceType::BgMusic);
    sound->PlaySfx(SourceType::BgMusic, Clips::BgMusicNormal, true, true);
    world.Step(30);
    ASSERT_NEAR(music.Volume(), 0.4f, 0.03f);

    // The fade-out starts from the stored volume, not from where the fade-in stood.
    sound->PlaySfx(SourceType::BgMusic, Clips::BgMusicMenu, true, true);
    // One step down from 0.8 leaves about 0.79. Had the fade-out begun at the 0.4 reached so far,
    // the volume would be below that.
    world.Step(1);
    EXPECT_GT(music.Volume(), 0.7f);
    // Covers one second out and one second in, with a second to spare.
    world.RunFor(3.0);
    EXPECT_EQ(ClipOn(SourceType::BgMusic), "BgMusicMenu");
    EXPECT_FLOAT_EQ(music.Volume(), 0.8f);

    // A change without fade also ends the running fade: the jingle keeps its volume.
    sound->PlaySfx(SourceType::BgMusic, Clips::BgMusicNormal, true, true);
    world.Step(10);
    // Ten steps into the fade-out, so the volume lies between silence and the stored 0.8. A
    // leftover fade could not keep it there.
    const float where = music.Volume();
    sound->PlaySfx(SourceType::BgMusic, Clips::GameWinNormal, false, false);
    // Two seconds are enough for an abandoned fade to finish both halves, put its own clip on the
    // source and move the volume.
    world.Step(120);
    EXPECT_EQ(ClipOn(SourceType::BgMusic), "GameWinNormal");
    EXPECT_FLOAT_EQ(music.Volume(), where);
}

// A volume set while the music fades in (a settings slider moved early) is where it ends.
TEST_F(SoundManagerTest, AVolumeSetDuringAFadeIsWhereTheFadeGoes) {
    engine::Settings::SetFloat(SettingsKeys::Music, 0.8f);
    AudioSource& music = Source(SourceType::BgMusic);
    sound->PlaySfx(SourceType::BgMusic, Clips::BgMusicNormal, true, true);
    world.Step(30);
    // Half of the fade towards 0.8 is done here, so the volume stands near 0.4, already above the
    // new target.
    sound->AdjustMusicVolume(0.2f);
    world.Step(10);
    // Forty of 60 steps towards 0.2 give about 0.13: the running fade has taken the new target and
    // still climbs to it.
    EXPECT_LT(music.Volume(), 0.2f);
    world.RunFor(1.0);
    EXPECT_FLOAT_EQ(music.Volume(), 0.2f);
}

TEST_F(SoundManagerTest, VolumesReachTheirSourcesAtOnce) {
    sound->AdjustSfxVolume(0.3f);
    // The four effect sources share one volume, and the music source must not follow it.
    for (SourceType type : {SourceType::SFX_Player, SourceType::SFX_Grounds,
                            SourceType::SFX_Effects_1, SourceType::SFX_Effects_2})
        EXPECT_FLOAT_EQ(Source(type).Volume(), 0.3f);
    EXPECT_FLOAT_EQ(Source(SourceType::BgMusic).Volume(), 1.0f);

    sound->AdjustMusicVolume(0.6f);
    EXPECT_FLOAT_EQ(Source(SourceType::BgMusic).Volume(), 0.6f);
    EXPECT_FLOAT_EQ(Source(SourceType::SFX_Player).Volume(), 0.3f);

    // Setting one source leaves the others of its kind alone.
    sound->AdjustAudioSourceVolume(SourceType::SFX_Grounds, 0.9f);
    EXPECT_FLOAT_EQ(Source(SourceType::SFX_Grounds).Volume(), 0.9f);
    EXPECT_FLOAT_EQ(Source(SourceType::SFX_Effects_1).Volume(), 0.3f);

    // Heard at once: the music falls silent while it plays on, then comes back.
    sound->PlaySfx(SourceType::BgMusic, Clips::BgMusicMenu, true);
    sound->AdjustMusicVolume(0.0f);
    // This stretch is thrown away, so that sound mixed around the volume change does not count
    // towards the peak measured next.
    Render(0.05);
    EXPECT_LT(Peak(Render(0.2)), 1e-4);
    // Volume 0 must not stop the source, or raising the volume again would bring nothing back.
    EXPECT_TRUE(Source(SourceType::BgMusic).IsPlaying());
    sound->AdjustMusicVolume(1.0f);
    Render(0.05);
    EXPECT_GT(Peak(Render(0.2)), 0.01);

    // The stored settings are what a music change fades to.
    engine::Settings::SetFloat(SettingsKeys::Music, 0.25f);
    engine::Settings::SetFloat(SettingsKeys::Sound, 0.75f);
    EXPECT_FLOAT_EQ(VOXA_SoundManager::GetDefaultAudioSourceVolume(SourceType::BgMusic), 0.25f);
    EXPECT_FLOAT_EQ(VOXA_SoundManager::GetDefaultAudioSourceVolume(SourceType::SFX_Player), 0.75f);
}

TEST_F(SoundManagerTest, AMissingGroupIsLoggedOnceAndNothingPlays) {
    // Playing music first gives the failed requests something they could disturb.
    sound->PlaySfx(SourceType::BgMusic, Clips::BgMusicMenu, true);
    // Nine requests through three forms, with and without a fade, must add up to a single error.
    for (int i = 0; i < 3; ++i) {
        sound->PlaySfx(SourceType::SFX_Player, "NoSuchGroup", false);
        sound->PlaySfx(SourceType::BgMusic, "NoSuchGroup", true, true);
        sound->PlaySfx(SourceType::SFX_Effects_1, "NoSuchGroup", 0);
    }
    // A fade-out wrongly started by the failed music request would have silenced the source within
    // these 1.5 seconds.
    world.Step(90);
    EXPECT_EQ(world.Log().Count(spdlog::level::err), 1u);
    EXPECT_TRUE(world.Log().Contains("NoSuchGroup", spdlog::level::err));
    // The music that was playing goes on untouched.
    EXPECT_EQ(Playing(), std::vector<SourceType>{SourceType::BgMusic});
    EXPECT_EQ(ClipOn(SourceType::BgMusic), "BgMusicMenu");
    EXPECT_FLOAT_EQ(Source(SourceType::BgMusic).Volume(), 1.0f);
}

// The playback device named cannot be opened: the engine falls back to a loopback device.
class SoundManagerNoDeviceTest : public SoundManagerTest {
protected:
    void InstallSound() override {
        audio = &engine::InstallAudio(world.Engine(), engine::AudioOutput::DeviceOrLoopback,
                                      "no such sound card");
    }
};

TEST_F(SoundManagerNoDeviceTest, TheGamePlaysOnSilentlyWithOneWarning) {
    sound->PlaySfx(SourceType::BgMusic, Clips::BgMusicMenu, true, true);
    sound->PlaySfx(SourceType::SFX_Player, Clips::PlayerJump, false);
    data->SetComboBlockCount(3);
    sound->PlayCrushSfx();
    sound->AdjustSfxVolume(0.5f);
    // Long enough for the music's fade to end, so that warnings raised while it runs are counted
    // too.
    world.RunFor(2.5);
    // The one warning belongs to the missing device. The four sound calls above must add none.
    EXPECT_EQ(world.Log().Count(spdlog::level::warn), 1u);
    EXPECT_EQ(world.Log().Count(spdlog::level::err), 0u);
    EXPECT_EQ(ClipOn(SourceType::BgMusic), "BgMusicMenu");
}

// OpenAL offers no device at all: the engine runs without an audio system.
class SoundManagerNoAudioSystemTest : public SoundManagerTest {
protected:
    // Registers the component types alone, so AudioSource objects can still be made and hold their
    // state. `audio` stays null in this fixture.
    void InstallSound() override { engine::RegisterAudioComponents(); }
};

TEST_F(SoundManagerNoAudioSystemTest, EverySoundIsSilentAndNothingIsReportedPerSound) {
    // Each round comes ten steps after the last, so a new music change meets an unfinished one.
    // The final combo is 4, which gives the pitch 1 + 8/7 checked below.
    for (int i = 0; i < 5; ++i) {
        sound->PlaySfx(SourceType::BgMusic, Clips::BgMusicNormal, true, true);
        sound->PlaySfx(SourceType::SFX_Player, Clips::PlayerJump, false);
        sound->PlaySfx(SourceType::SFX_Effects_1, Clips::GameWinStory, 1);
        data->SetComboBlockCount(i);
        sound->PlayCrushSfx();
        world.Step(10);
    }
    world.RunFor(2.5);
    EXPECT_TRUE(Playing().empty());
    // The crush ladder still climbs: its pitch lives on the source, not on the device.
    EXPECT_NEAR(Source(SourceType::SFX_Grounds).Pitch(), 1.0f + 4 * (2.0f / 7.0f), 1e-5);
    // One warning about the missing audio system is allowed, but not one for each sound.
    EXPECT_LE(world.Log().Count(spdlog::level::warn), 1u);
    EXPECT_EQ(world.Log().Count(spdlog::level::err), 0u);
}

// Uses no fixture, because SoundManagerTest brings in the shipped assets and this test needs their
// absence.
TEST(SoundManagerWithoutContentTest, MissingClipsAndTemplateAreReportedAndTheGameGoesOn) {
    engine::InitLogging(true);
    voxa::test::TempDir empty;
    // The mounted folder is valid but empty, so the lookups themselves must fail and not the
    // mount.
    ASSERT_TRUE(engine::Assets::Mount(empty.Path()));
    {
        // The inner scope ends the world and the settings before the resources are cleared and the
        // folder is unmounted below.
        engine::ScopedSettings settings;
        voxa::test::TestWorld world;
        engine::InstallAudio(world.Engine(), engine::AudioOutput::LoopbackOnly);
        VOXA_SoundManager* sound = VOXA_SoundManager::Instance();
        ASSERT_NE(sound, nullptr);
        // Both errors are expected as soon as the manager is fetched, before a sound is asked for.
        EXPECT_TRUE(world.Log().Contains("no audio clips", spdlog::level::err));
        EXPECT_TRUE(world.Log().Contains("AudioSource_Default", spdlog::level::err));
        EXPECT_EQ(sound->Source(SourceType::BgMusic), nullptr);
        // With no source to act on, these calls must return quietly, and the steps after them give
        // a fade the time to touch a source that is not there.
        sound->PlaySfx(SourceType::BgMusic, Clips::BgMusicMenu, true, true);
        sound->PlayCrushSfx();
        sound->AdjustMusicVolume(0.5f);
        sound->StopAllSfx();
        world.Step(120);
        EXPECT_EQ(sound->GetClipListLength("BgMusicMenu"), 0);
        world.Engine().Shutdown();
    }
    // The resource cache and the mounts are reached through static calls and outlive this test, so
    // both are emptied for the tests that follow.
    engine::Resources::Clear();
    engine::Assets::UnmountAll();
}

}  // namespace
