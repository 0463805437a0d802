#pragma once

#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

namespace engine {

class AudioDevice;
class AudioSystem;

// Plays one clip at a time, heard the same wherever its object stands. Changes of volume, pitch,
// loop and mute reach a sounding clip at once. Deactivating or destroying the object stops it.
// Needs the engine's AudioSystem; without one the source stays silent.
class AudioSource : public Component {
    VOXA_COMPONENT(AudioSource, Component)

public:
    static constexpr float kMinPitch = 0.01f;
    static constexpr float kMaxPitch = 10.0f;

    static void Describe(TypeBuilder<AudioSource>& type);

    AudioSource() = default;
    ~AudioSource() override;

    const std::shared_ptr<const AudioClip>& Clip() const { return clip_; }
    // A different clip stops the one sounding.
    void SetClip(std::shared_ptr<const AudioClip> clip);
    float Volume() const { return volume_; }
    void SetVolume(float volume);  // clamped to [0, 1]
    float Pitch() const { return pitch_; }
    void SetPitch(float pitch);  // playback speed, clamped to [kMinPitch, kMaxPitch]
    bool Loop() const { return loop_; }
    void SetLoop(bool loop);
    bool Mute() const { return mute_; }
    void SetMute(bool mute);
    bool PlayOnAwake() const { return playOnAwake_; }
    void SetPlayOnAwake(bool play) { playOnAwake_ = play; }

    // Starts the clip from its beginning, also when it is sounding or paused.
    void Play();
    // Takes the sound device's source and gives it the clip's buffer now, without playing: the
    // first Play then makes nothing (a run's first pickup sounds in a steady frame).
    void Prepare();
    void Stop();
    void Pause();
    // Resumes a paused clip where it was.
    void UnPause();
    // True while the clip sounds: false when stopped, paused, or after a clip that does not loop
    // has ended.
    bool IsPlaying() const;
    bool IsPaused() const;
    // The playback position in seconds within the clip (0 when stopped).
    float Time() const;
    // Moves a sounding or paused clip to `sec` (kept within the clip); ignored otherwise.
    void SetTime(float sec);

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnFieldsLoaded() override;

private:
    friend class AudioSystem;

    bool Acquire();
    void Release();
    void ApplySettings();
    bool AttachClip();
    AudioDevice& Device() const;
    int State() const;

    std::shared_ptr<const AudioClip> clip_;
    float volume_ = 1.0f;
    float pitch_ = 1.0f;
    bool loop_ = false;
    bool mute_ = false;
    bool playOnAwake_ = true;

    AudioSystem* system_ = nullptr;  // set while alSource_ is live
    unsigned alSource_ = 0;
    const AudioClip* attachedClip_ = nullptr;
};

}  // namespace engine
