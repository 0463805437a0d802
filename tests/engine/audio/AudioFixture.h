/*
 * Lets audio tests render sound into memory on request, so that playing time is measured in sample
 * frames and not by the clock. Render and FramesUntilStopped pull from the same loopback output,
 * so a call to either moves on the other sounding sources too. TearDown shuts the engine down
 * before it counts errors, so that faults in releasing sources are caught; a test that provokes an
 * error must clear the log itself.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/SceneObject.h"
#include "tests/engine/audio/Tones.h"
#include "tests/support/TestWorld.h"

namespace voxa::test {

// A headless world with a loopback audio system. Every test ends without an OpenAL error.
class AudioFixture : public ::testing::Test {
protected:
    // The step of FramesUntilStopped: its result is a multiple of 128 and may overshoot the true
    // end by up to one step.
    static constexpr int kChunk = 128;

    void SetUp() override {
        engine::InitLogging(true);
        audio = &engine::InstallAudio(world.Engine(), engine::AudioOutput::LoopbackOnly);
        ASSERT_TRUE(audio->IsLoopback());
    }
    void TearDown() override {
        world.Engine().Shutdown();
        EXPECT_EQ(world.Log().Count(spdlog::level::err), 0u);
    }

    engine::AudioSource& NewSource(std::shared_ptr<const engine::AudioClip> clip,
                                   const std::string& name = "Speaker") {
        auto& source = engine::SceneObject::Create(name).AddComponent<engine::AudioSource>();
        source.SetClip(std::move(clip));
        return source;
    }

    // Sample frames rendered until `source` stops (capped at `limitSec`).
    int FramesUntilStopped(const engine::AudioSource& source, double limitSec = 5.0) {
        int frames = 0;
        while (source.IsPlaying() && frames < limitSec * kToneRate) {
            audio->RenderLoopback(kChunk);
            frames += kChunk;
        }
        return frames;
    }

    std::vector<float> Render(double sec) {
        return audio->RenderLoopback(static_cast<int>(sec * kToneRate));
    }

    TestWorld world;
    engine::AudioSystem* audio = nullptr;
};

}  // namespace voxa::test
