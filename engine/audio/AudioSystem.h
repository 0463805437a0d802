#pragma once

#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/core/EngineSystem.h"

namespace engine {

class AudioSource;

// The engine's audio: one device for the whole run, the live OpenAL sources of the AudioSource
// components, and the listener's volume. A loopback device is rendered by real frame time at the
// end of every frame, so that sources advance (and finish) in step with the game.
class AudioSystem : public EngineSystem {
public:
    explicit AudioSystem(AudioOutput mode, std::string_view deviceName = {});
    ~AudioSystem() override;

    // The audio system of `engine`, or null when it has none.
    static AudioSystem* Of(Engine* engine);

    // Null when OpenAL offered no device at all; the game then runs silent.
    AudioDevice* Device() const { return device_.get(); }
    bool IsLoopback() const { return device_ && device_->IsLoopback(); }
    // How many AudioSource components hold an OpenAL source of the device now.
    std::size_t SourceCount() const { return attached_.size(); }

    // Mixes the next `frames` stereo frames of the loopback device (interleaved floats, 44100 Hz)
    // beyond those the frame loop renders; the sources advance by as much. Empty without a
    // loopback device.
    std::vector<float> RenderLoopback(int frames);

    // The volume every source is heard at, from 0 to 1.
    float ListenerVolume() const { return listenerVolume_; }
    void SetListenerVolume(float volume);

    void EndFrame(Engine& engine) override;
    // Releases every source before the device goes, so nothing OpenAL made outlives it.
    void Shutdown(Engine& engine) override;

private:
    friend class AudioSource;

    // A fresh OpenAL source for `source`, released by Detach or at shutdown; 0 without a device.
    unsigned Attach(AudioSource& source);
    void Detach(AudioSource& source);
    void ReleaseAll();

    std::unique_ptr<AudioDevice> device_;
    std::vector<AudioSource*> attached_;
    std::vector<float> scratch_;
    double pendingFrames_ = 0.0;
    float listenerVolume_ = 1.0f;
};

}  // namespace engine
