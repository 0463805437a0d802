/*
 * Puts a thin owner around one OpenAL device and its context, either a playback device or a
 * loopback device that mixes only when Render is called. Open tries playback first when the mode
 * allows it and falls back to loopback; the constructor then makes the context current. Members
 * that issue OpenAL calls first make the context current, since those calls act on whichever
 * context is current, and end by reading the error state. Clip buffers are cached by clip
 * ownership and released when their clip is gone or the device is destroyed.
 */
#include "engine/audio/AudioDevice.h"

#define AL_ALEXT_PROTOTYPES
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <limits>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioLibraries.h"

namespace engine {
namespace {

// OpenAL Soft's fallback backend: it accepts every sound and plays it nowhere, paced by a clock
// of its own, so a run on it is neither audible nor in step with the game.
constexpr std::string_view kSilentBackendName = "No Output";

std::string_view AlErrorName(ALenum error) {
    switch (error) {
        case AL_INVALID_NAME:
            return "invalid name";
        case AL_INVALID_ENUM:
            return "invalid enum";
        case AL_INVALID_VALUE:
            return "invalid value";
        case AL_INVALID_OPERATION:
            return "invalid operation";
        case AL_OUT_OF_MEMORY:
            return "out of memory";
        default:
            return "unknown error";
    }
}

// Null stands for both a failed open and a device that turned out to be the silent backend, so the
// caller takes the same fallback for either. An empty name becomes a null pointer, which asks
// OpenAL for its default device; the copy into a string supplies the terminating zero a view may
// lack.
ALCdevice* OpenPlayback(std::string_view deviceName) {
    const std::string name(deviceName);
    ALCdevice* device = alcOpenDevice(name.empty() ? nullptr : name.c_str());
    if (!device) return nullptr;
    const ALCchar* opened = alcGetString(device, ALC_DEVICE_SPECIFIER);
    if (opened && std::string_view(opened) == kSilentBackendName) {
        alcCloseDevice(device);
        return nullptr;
    }
    return device;
}

}  // namespace

std::unique_ptr<AudioDevice> AudioDevice::Open(AudioOutput mode, std::string_view deviceName) {
    PrepareAudioLibraries(mode);
    if (mode == AudioOutput::DeviceOrLoopback) {
        TakeSoundSystemMessage();
        if (ALCdevice* device = OpenPlayback(deviceName)) {
            if (ALCcontext* context = alcCreateContext(device, nullptr)) {
                const ALCchar* opened = alcGetString(device, ALC_DEVICE_SPECIFIER);
                spdlog::info("Audio: playing on \"{}\"", opened ? opened : "");
                return std::unique_ptr<AudioDevice>(
                    new AudioDevice(device, context, false, opened ? opened : ""));
            }
            // The device opened but got no context, so it is closed here before the loopback
            // device takes its place.
            alcCloseDevice(device);
        }
        const std::string reason = TakeSoundSystemMessage();
        spdlog::warn(
            "Audio: no playback device{} could be opened{}; sound goes to a silent loopback device",
            deviceName.empty() ? std::string() : fmt::format(" \"{}\"", deviceName),
            reason.empty() ? std::string() : " (" + reason + ")");
    } else {
        spdlog::info("Audio: sound goes to a silent loopback device");
    }

    ALCdevice* device = alcLoopbackOpenDeviceSOFT(nullptr);
    if (!device) {
        spdlog::error("Audio: OpenAL cannot open a loopback device; the game runs without sound");
        return nullptr;
    }
    // Asked before the context is made, because the attributes below request exactly this format
    // and Render hands over float pairs on the strength of it.
    if (!alcIsRenderFormatSupportedSOFT(device, kLoopbackSampleRate, ALC_STEREO_SOFT,
                                        ALC_FLOAT_SOFT)) {
        spdlog::error("Audio: the loopback device cannot render {} Hz stereo floats; no sound",
                      kLoopbackSampleRate);
        alcCloseDevice(device);
        return nullptr;
    }
    const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT,
                                 ALC_STEREO_SOFT,
                                 ALC_FORMAT_TYPE_SOFT,
                                 ALC_FLOAT_SOFT,
                                 ALC_FREQUENCY,
                                 kLoopbackSampleRate,
                                 ALC_HRTF_SOFT,
                                 ALC_FALSE,
                                 0};
    ALCcontext* context = alcCreateContext(device, attributes);
    if (!context) {
        spdlog::error("Audio: OpenAL cannot make a context on the loopback device; no sound");
        alcCloseDevice(device);
        return nullptr;
    }
    return std::unique_ptr<AudioDevice>(new AudioDevice(device, context, true, "loopback"));
}

AudioDevice::AudioDevice(ALCdevice* device, ALCcontext* context, bool loopback, std::string name)
    : device_(device), context_(context), loopback_(loopback), name_(std::move(name)) {
    MakeCurrent();
    // The game's sounds are not positional: sources sit on the listener, so distance never
    // changes their loudness.
    alDistanceModel(AL_NONE);
    CheckError("setting up the audio context");
}

AudioDevice::~AudioDevice() {
    // Order matters: buffers are deleted while the context is current, the context is released
    // before being destroyed, and the device goes last because OpenAL refuses to close one that
    // still has contexts or buffers.
    MakeCurrent();
    for (const auto& [clip, buffer] : buffers_)
        alDeleteBuffers(1, &buffer);
    CheckError("releasing the clip buffers");
    if (alcGetCurrentContext() == context_) alcMakeContextCurrent(nullptr);
    alcDestroyContext(context_);
    alcCloseDevice(device_);
}

void AudioDevice::Render(std::span<float> out) {
    if (!loopback_) {
        spdlog::error("Audio: \"{}\" plays on its own; only a loopback device renders on request",
                      name_);
        std::fill(out.begin(), out.end(), 0.0f);
        return;
    }
    // The size counts floats while OpenAL counts frames: 1470 floats are 735 stereo frames, 1/60 s
    // at 44100 Hz.
    alcRenderSamplesSOFT(device_, out.data(), static_cast<ALCsizei>(out.size() / 2));
}

std::vector<float> AudioDevice::Render(int frames) {
    std::vector<float> out(static_cast<std::size_t>(std::max(frames, 0)) * kLoopbackChannels);
    Render(out);
    return out;
}

void AudioDevice::MakeCurrent() {
    if (alcGetCurrentContext() != context_) alcMakeContextCurrent(context_);
}

// A failure returns 0 and caches nothing, so the next request for the same clip tries again.
// Expired entries are swept only on a cache miss, which keeps repeated plays down to one lookup.
unsigned AudioDevice::BufferFor(const std::shared_ptr<const AudioClip>& clip) {
    MakeCurrent();
    if (auto it = buffers_.find(clip); it != buffers_.end()) return it->second;
    DropBuffersOfGoneClips();

    // Decoded only for the upload: OpenAL keeps its own copy, so the samples go at once.
    const std::vector<std::int16_t> samples = clip->Samples();
    if (samples.empty()) return 0;  // the clip's bytes no longer decode; logged
    const std::size_t bytes = samples.size() * sizeof(std::int16_t);
    // OpenAL takes the size as a signed 32-bit count, at most 2147483647 bytes. Stereo at 44100 Hz
    // uses 176400 bytes a second, so the limit is reached after roughly 3 hours 22 minutes.
    if (bytes > static_cast<std::size_t>(std::numeric_limits<ALsizei>::max())) {
        spdlog::error("Audio: clip \"{}\" is too long to be played", clip->Name());
        return 0;
    }
    ALuint id = 0;
    alGenBuffers(1, &id);
    if (CheckError("making a clip buffer")) return 0;
    alBufferData(id, clip->Channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, samples.data(),
                 static_cast<ALsizei>(bytes), clip->SampleRate());
    if (CheckError(fmt::format("filling the buffer of clip \"{}\"", clip->Name()))) {
        // The id is not in the map yet, so the destructor would never release it.
        alDeleteBuffers(1, &id);
        return 0;
    }
    // The key is stored as a weak pointer, so the cache does not keep the clip alive.
    buffers_.emplace(clip, id);
    return id;
}

void AudioDevice::DropBuffersOfGoneClips() {
    // A source holds its clip while the buffer is attached, so a gone clip's buffer is unused.
    for (auto it = buffers_.begin(); it != buffers_.end();) {
        if (it->first.expired()) {
            // The id lives in the map entry, so it must be used before the erase; erase then
            // supplies the next valid iterator.
            alDeleteBuffers(1, &it->second);
            it = buffers_.erase(it);
        } else {
            ++it;
        }
    }
    CheckError("releasing unused clip buffers");
}

unsigned AudioDevice::CreateSource() {
    MakeCurrent();
    ALuint id = 0;
    alGenSources(1, &id);
    if (CheckError("making an audio source")) return 0;
    alSourcei(id, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(id, AL_POSITION, 0.0f, 0.0f, 0.0f);
    alSourcef(id, AL_ROLLOFF_FACTOR, 0.0f);
    // An error here is only logged: the source exists and is still returned.
    CheckError("setting up an audio source");
    return id;
}

void AudioDevice::DeleteSource(unsigned source) {
    // Zero is what CreateSource returns on failure, so such a result can be passed back here
    // without a check.
    if (source == 0) return;
    MakeCurrent();
    // Stopping comes first because OpenAL rejects changing the buffer of a playing source.
    // Detaching then lets the buffer be deleted later, which is refused while a source uses it.
    alSourceStop(source);
    alSourcei(source, AL_BUFFER, 0);
    alDeleteSources(1, &source);
    CheckError("releasing an audio source");
}

void AudioDevice::SetListenerGain(float gain) {
    MakeCurrent();
    alListenerf(AL_GAIN, gain);
    CheckError("setting the listener volume");
}

bool AudioDevice::CheckError(std::string_view what) {
    // Reading the error also clears it. OpenAL keeps the first error until it is read, so one left
    // by an earlier unchecked call would be blamed on `what`; checking after each group of calls
    // keeps the message accurate.
    const ALenum error = alGetError();
    if (error == AL_NO_ERROR) return false;
    spdlog::error("Audio: OpenAL {} while {}", AlErrorName(error), what);
    return true;
}

bool AudioDevice::CheckError(std::string_view what, std::string_view clipName) {
    const ALenum error = alGetError();
    if (error == AL_NO_ERROR) return false;
    spdlog::error("Audio: OpenAL {} while {} \"{}\"", AlErrorName(error), what, clipName);
    return true;
}

}  // namespace engine
