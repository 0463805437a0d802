/*
 * Owns the audio device, lists the components that hold one of its sources, and advances a
 * loopback device with the frame loop. Attach and Detach keep the list in step with the device's
 * sources, and ReleaseAll empties it before the device goes, at Shutdown or in the destructor.
 * Without a device, Attach answers 0 and the listener's volume is merely remembered.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"

namespace engine {
namespace {

// A frame longer than this (a stall, a debugger stop) does not make the mixer catch up: the
// sounds simply resume where they were.
constexpr double kMaxRenderSecPerFrame = 1.0;
constexpr int kRenderChunkFrames = 1024;

}  // namespace

AudioSystem::AudioSystem(AudioOutput mode, std::string_view deviceName)
    : device_(AudioDevice::Open(mode, deviceName)) {}

AudioSystem::~AudioSystem() {
    ReleaseAll();
}

AudioSystem* AudioSystem::Of(Engine* engine) {
    return engine ? engine->GetSystem<AudioSystem>() : nullptr;
}

std::vector<float> AudioSystem::RenderLoopback(int frames) {
    if (!IsLoopback()) return {};
    return device_->Render(frames);
}

void AudioSystem::SetListenerVolume(float volume) {
    listenerVolume_ = std::clamp(volume, 0.0f, 1.0f);
    if (device_) device_->SetListenerGain(listenerVolume_);
}

void AudioSystem::EndFrame(Engine& engine) {
    if (!IsLoopback()) return;
    const double sec = std::min(engine.GetTime().unscaledDeltaTime, kMaxRenderSecPerFrame);
    // The fraction of a sample frame is carried over so that rounding does not build up. At 44100
    // Hz a frame of 0.0125 s asks for 551.25: 551 are rendered and 0.25 waits for the next call.
    pendingFrames_ += sec * AudioDevice::kLoopbackSampleRate;
    auto frames = static_cast<int>(std::floor(pendingFrames_));
    pendingFrames_ -= frames;
    scratch_.resize(static_cast<std::size_t>(kRenderChunkFrames) * AudioDevice::kLoopbackChannels);
    while (frames > 0) {
        const int n = std::min(frames, kRenderChunkFrames);
        // The samples are thrown away; rendering serves to move the sources on. A full second
        // takes 43 chunks of 1024 and a last one of 68.
        device_->Render(std::span(scratch_).first(static_cast<std::size_t>(n) *
                                                  AudioDevice::kLoopbackChannels));
        frames -= n;
    }
}

void AudioSystem::Shutdown(Engine&) {
    ReleaseAll();
    device_.reset();
}

unsigned AudioSystem::Attach(AudioSource& source) {
    if (!device_) return 0;
    const unsigned id = device_->CreateSource();
    if (id != 0) attached_.push_back(&source);
    return id;
}

void AudioSystem::Detach(AudioSource& source) {
    auto it = std::find(attached_.begin(), attached_.end(), &source);
    if (it == attached_.end()) return;
    if (device_) device_->DeleteSource(source.alSource_);
    *it = attached_.back();
    // The last entry has filled the gap, so removal is quick but the list keeps no order.
    attached_.pop_back();
}

void AudioSystem::ReleaseAll() {
    // Each Release calls Detach, which shrinks the list.
    while (!attached_.empty())
        attached_.back()->Release();
}

}  // namespace engine
