#include "engine/audio/AudioLibraries.h"

#include <dlfcn.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace engine {
namespace {

// ALSA's error handler, as libasound declares it.
using AlsaErrorHandler = void (*)(const char* file, int line, const char* function, int error,
                                  const char* format, ...);
using SetAlsaErrorHandler = int (*)(AlsaErrorHandler handler);

// ALSA's last message, kept for the audio system's warning (main thread: devices open there).
std::string& LastAlsaMessage() {
    static std::string text;
    return text;
}

void KeepAlsaMessage(const char* file, int line, const char* function, int error,
                     const char* format, ...) {
    char text[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    LastAlsaMessage() = text;
}

// ALSA prints a line for each step of a failed device look-up; the last says what failed. OpenAL
// loads the process's one libasound, so a handler set here is the one its ALSA back-end reports
// through.
void RouteAlsaMessages() {
    void* alsa = dlopen("libasound.so.2", RTLD_LAZY);
    if (!alsa) return;  // no ALSA, no messages of its own; the handle stays open for the process
    if (auto set = reinterpret_cast<SetAlsaErrorHandler>(dlsym(alsa, "snd_lib_error_set_handler")))
        set(&KeepAlsaMessage);
}

}  // namespace

std::string TakeSoundSystemMessage() {
    std::string text = std::move(LastAlsaMessage());
    LastAlsaMessage().clear();
    return text.empty() ? text : "ALSA: " + text;
}

void PrepareAudioLibraries(AudioOutput mode) {
    static bool prepared = false;
    if (prepared) return;
    prepared = true;
    // "null" is OpenAL Soft's back-end that opens nothing; a loopback device renders on request.
    if (mode == AudioOutput::LoopbackOnly) setenv("ALSOFT_DRIVERS", "null", 1);
    setenv("ALSOFT_LOGLEVEL", "0", 0);
    if (mode != AudioOutput::LoopbackOnly) RouteAlsaMessages();
}

}  // namespace engine
