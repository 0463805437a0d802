/*
 * Keeps a component's sound settings and plays its clip through one OpenAL source on loan from the
 * AudioSystem. The first Play or Prepare takes that source through Acquire; until then alSource_
 * is 0, the setters only store values and State answers AL_INITIAL. ApplySettings pushes all
 * stored settings at once, and AttachClip gives the source the clip's buffer when it does not hold
 * it yet. Release hands the source back and returns the component to its state before Acquire, so
 * a later Play can take a new one.
 */
#include "engine/audio/AudioSource.h"

#include <AL/al.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <atomic>
#include <cmath>

#include "engine/audio/AudioSystem.h"
#include "engine/core/ComponentDefinition.h"
#include "engine/core/SceneObject.h"
#include "engine/resources/AssetField.h"

namespace engine {

VOXA_DEFINE_COMPONENT(AudioSource)
namespace {

// The finite test comes first because std::clamp lets NaN through. An infinite value also takes
// the fallback, not the nearer limit: SetVolume(1.5) gives 1, while SetVolume with infinity leaves
// the volume as it was.
float Bounded(float value, float lo, float hi, float fallback) {
    if (!std::isfinite(value)) return fallback;
    return std::clamp(value, lo, hi);
}

}  // namespace

void AudioSource::Describe(TypeBuilder<AudioSource>& type) {
    type.Field("clip", &AudioSource::clip_)
        .Field("volume", &AudioSource::volume_)
        .Field("pitch", &AudioSource::pitch_)
        .Field("loop", &AudioSource::loop_)
        .Field("mute", &AudioSource::mute_)
        .Field("playOnAwake", &AudioSource::playOnAwake_)
        .Method("Play", &AudioSource::Play)
        .Method("Stop", &AudioSource::Stop)
        .Method("Pause", &AudioSource::Pause)
        .Method("UnPause", &AudioSource::UnPause);
}

AudioSource::~AudioSource() {
    Release();
}

void AudioSource::SetClip(std::shared_ptr<const AudioClip> clip) {
    if (clip == clip_) return;
    if (alSource_ != 0) {
        Device().MakeCurrent();
        // OpenAL refuses to change the buffer of a playing or paused source, so the stop must come
        // before the detach.
        alSourceStop(alSource_);
        // Detached at once: the device frees a clip's buffer only once no source holds it.
        alSourcei(alSource_, AL_BUFFER, 0);
        AudioDevice::CheckError("changing the clip of an audio source");
        attachedClip_ = nullptr;
    }
    // Replaced last: the old clip stays alive until the source has let go of its buffer.
    clip_ = std::move(clip);
}

void AudioSource::SetVolume(float volume) {
    volume_ = Bounded(volume, 0.0f, 1.0f, volume_);
    ApplySettings();
}

void AudioSource::SetPitch(float pitch) {
    pitch_ = Bounded(pitch, kMinPitch, kMaxPitch, pitch_);
    ApplySettings();
}

void AudioSource::SetLoop(bool loop) {
    loop_ = loop;
    ApplySettings();
}

void AudioSource::SetMute(bool mute) {
    mute_ = mute;
    ApplySettings();
}

void AudioSource::Play() {
    if (!clip_) {
        spdlog::warn("AudioSource on \"{}\": Play without a clip does nothing", Owner().Name());
        return;
    }
    if (!IsActiveAndEnabled()) {
        spdlog::warn("AudioSource on \"{}\": cannot play while the object is inactive",
                     Owner().Name());
        return;
    }
    if (!Acquire()) return;
    Device().MakeCurrent();
    // The stop lets AttachClip change the buffer and makes a paused source start over, since
    // alSourcePlay alone would resume it from where it stood.
    alSourceStop(alSource_);
    if (!AttachClip()) return;
    alSourcePlay(alSource_);
    AudioDevice::CheckError("playing", clip_->Name());
}

// Does quietly nothing where Play would warn. A clip already attached is left as it is, so calling
// this while it sounds does not interrupt it.
void AudioSource::Prepare() {
    if (!clip_ || !IsActiveAndEnabled() || !Acquire()) return;
    Device().MakeCurrent();
    AttachClip();
}

void AudioSource::Stop() {
    if (alSource_ == 0) return;
    Device().MakeCurrent();
    alSourceStop(alSource_);
    AudioDevice::CheckError("stopping an audio source");
}

void AudioSource::Pause() {
    // The state query also makes the device's context current and answers false without a source,
    // so the OpenAL call below needs no checks of its own.
    if (!IsPlaying()) return;
    alSourcePause(alSource_);
    AudioDevice::CheckError("pausing an audio source");
}

void AudioSource::UnPause() {
    // Without this test a stopped source would start from the beginning, as alSourcePlay does both
    // jobs.
    if (!IsPaused()) return;
    alSourcePlay(alSource_);
    AudioDevice::CheckError("resuming an audio source");
}

bool AudioSource::IsPlaying() const {
    return State() == AL_PLAYING;
}

bool AudioSource::IsPaused() const {
    return State() == AL_PAUSED;
}

float AudioSource::Time() const {
    const int state = State();
    if (state != AL_PLAYING && state != AL_PAUSED) return 0.0f;
    ALfloat sec = 0.0f;
    alGetSourcef(alSource_, AL_SEC_OFFSET, &sec);
    AudioDevice::CheckError("reading the playback position");
    return sec;
}

void AudioSource::SetTime(float sec) {
    const int state = State();
    if (!clip_ || (state != AL_PLAYING && state != AL_PAUSED)) return;
    const auto length = static_cast<float>(clip_->LengthSec());
    // The upper limit is the largest float below the length, because the end itself is no position
    // within the clip. For a clip of 2 seconds, SetTime(5) lands just short of 2 and SetTime(-1)
    // at 0; a value that is not finite goes to 0.
    alSourcef(alSource_, AL_SEC_OFFSET, Bounded(sec, 0.0f, std::nextafter(length, 0.0f), 0.0f));
    AudioDevice::CheckError("moving the playback position");
}

void AudioSource::OnEnable() {
    if (playOnAwake_ && clip_) Play();
}

// Only stops the sound: the OpenAL source and its buffer stay with the component for the next
// activation, until OnDestroy releases them.
void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::OnDestroy() {
    Release();
}

// Loaded fields bypass the setters, so their limits are applied here. The fallback is 1 and not
// the current value, which is itself the one in doubt.
void AudioSource::OnFieldsLoaded() {
    volume_ = Bounded(volume_, 0.0f, 1.0f, 1.0f);
    pitch_ = Bounded(pitch_, kMinPitch, kMaxPitch, 1.0f);
    ApplySettings();
}

bool AudioSource::Acquire() {
    if (alSource_ != 0) return true;
    AudioSystem* system = AudioSystem::Of(GetEngine());
    if (!system) {
        static std::atomic<bool> told{false};
        // The exchange lets one warning through for the whole process, however many sources ask.
        if (!told.exchange(true))
            spdlog::warn("AudioSource on \"{}\": the engine has no audio system; sound is off",
                         Owner().Name());
        return false;
    }
    alSource_ = system->Attach(*this);
    // Attach answers 0 without a device or when none could be made; system_ then stays null, so
    // the next Play tries again.
    if (alSource_ == 0) return false;
    system_ = system;
    // A new source has OpenAL's default settings. This must follow the assignment of system_,
    // which Device() dereferences.
    ApplySettings();
    return true;
}

// Reached from OnDestroy, the destructor and the audio system's ReleaseAll; the test of system_
// makes a repeated call harmless. Detach has to run before the fields are cleared, as it reads
// alSource_ to know what to delete.
void AudioSource::Release() {
    if (!system_) return;
    system_->Detach(*this);
    system_ = nullptr;
    alSource_ = 0;
    attachedClip_ = nullptr;
}

void AudioSource::ApplySettings() {
    if (alSource_ == 0) return;
    Device().MakeCurrent();
    // Muting sets the gain to 0 and leaves volume_ alone, so the clip plays on unheard and returns
    // at its former volume.
    alSourcef(alSource_, AL_GAIN, mute_ ? 0.0f : volume_);
    alSourcef(alSource_, AL_PITCH, pitch_);
    alSourcei(alSource_, AL_LOOPING, loop_ ? AL_TRUE : AL_FALSE);
    AudioDevice::CheckError("applying audio source settings");
}

// Expects a source that is not sounding, unless it already holds this clip, and a current context.
// False means that the clip could not be attached.
bool AudioSource::AttachClip() {
    if (attachedClip_ == clip_.get()) return true;
    const unsigned buffer = Device().BufferFor(clip_);
    if (buffer == 0) return false;
    alSourcei(alSource_, AL_BUFFER, static_cast<ALint>(buffer));
    // CheckError answers true on an error; attachedClip_ is then left unchanged, so the next call
    // tries again.
    if (AudioDevice::CheckError("giving a source the clip", clip_->Name())) return false;
    attachedClip_ = clip_.get();
    return true;
}

// Valid only while system_ is set, which holds whenever alSource_ is not 0.
AudioDevice& AudioSource::Device() const {
    return *system_->Device();
}

int AudioSource::State() const {
    if (alSource_ == 0) return AL_INITIAL;
    Device().MakeCurrent();
    ALint state = AL_INITIAL;
    alGetSourcei(alSource_, AL_SOURCE_STATE, &state);
    AudioDevice::CheckError("reading the state of an audio source");
    return state;
}

}  // namespace engine
