#pragma once

#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// OpenAL's own names for its device and context types, so that its headers stay out of ours.
struct ALCdevice_struct;
struct ALCcontext_struct;

namespace engine {

class AudioClip;

// Where the sound goes. A loopback device plays nothing: it mixes only when asked to render, so
// headless runs and tests hear nothing yet advance their sources in step with the game.
enum class AudioOutput {
    DeviceOrLoopback,  // the playback device, or a loopback device when there is none
    LoopbackOnly,
};

// One OpenAL device with its context, and the playback buffers made from clips. Main thread only;
// every OpenAL call of the module goes through a device that is current.
class AudioDevice {
public:
    static constexpr int kLoopbackSampleRate = 44100;
    static constexpr int kLoopbackChannels = 2;

    // Opens the device `deviceName` (empty: the system's default). When that fails, or in
    // LoopbackOnly mode, opens a loopback device instead; a playback device that cannot be opened
    // is one warning. Null (with the error logged) only when OpenAL offers no device at all.
    static std::unique_ptr<AudioDevice> Open(AudioOutput mode, std::string_view deviceName = {});

    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    bool IsLoopback() const { return loopback_; }
    const std::string& Name() const { return name_; }

    // Mixes the next out.size() / 2 stereo frames of a loopback device into `out` (interleaved
    // floats). On a playback device it logs an error and fills silence.
    void Render(std::span<float> out);
    std::vector<float> Render(int frames);

    // Makes this device's context the one OpenAL calls go to.
    void MakeCurrent();

    // The playback buffer holding `clip`, made on first use; 0 when OpenAL refuses it (logged).
    unsigned BufferFor(const std::shared_ptr<const AudioClip>& clip);
    // A source playing without position (relative to the listener, at its place), or 0 (logged).
    unsigned CreateSource();
    void DeleteSource(unsigned source);

    void SetListenerGain(float gain);

    // Logs a pending OpenAL error as an error naming `what` and clears it; true when there was one.
    static bool CheckError(std::string_view what);
    // The same, naming the clip after `what`: the message is built only when there is an error.
    static bool CheckError(std::string_view what, std::string_view clipName);

private:
    AudioDevice(ALCdevice_struct* device, ALCcontext_struct* context, bool loopback,
                std::string name);
    void DropBuffersOfGoneClips();

    ALCdevice_struct* device_;
    ALCcontext_struct* context_;
    bool loopback_;
    std::string name_;
    // Keyed by the clips' ownership, which outlives a dropped clip as long as the key does, so a
    // new clip can never be taken for an old one.
    std::map<std::weak_ptr<const AudioClip>, unsigned, std::owner_less<>> buffers_;
};

}  // namespace engine
