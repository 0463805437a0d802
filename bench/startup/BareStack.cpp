// The bare stack the game stands on, started as the game starts it: an SDL2 window with a GL
// context and one frame drawn, SDL2_ttf with the CJK font and one line rendered, the OpenAL
// device, and a SQLite store opened and written. It prints "bare stack ready" when all of it is
// up; tools/startup/cold_start.py times it against voxa's own start.
#define AL_ALEXT_PROTOTYPES
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#include <SDL.h>
#include <SDL_ttf.h>
#include <epoxy/gl.h>
#include <sqlite3.h>

#include <cstdio>
#include <string>

namespace {

constexpr const char* kFont = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

bool DrawOneFrame(SDL_Window*& window, SDL_GLContext& context) {
    // The framebuffer the game asks for: double-buffered RGBA8 with a 24-bit depth buffer.
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    window = SDL_CreateWindow("bare", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 540, 1124,
                              SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE);
    if (!window) return false;
    context = SDL_GL_CreateContext(window);
    if (!context) return false;
    glClearColor(0.2f, 0.3f, 0.5f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glFinish();
    SDL_GL_SwapWindow(window);
    return true;
}

bool RenderText() {
    if (TTF_Init() != 0) return false;
    TTF_Font* font = TTF_OpenFont(kFont, 48);
    if (!font) return false;
    SDL_Surface* line = TTF_RenderUTF8_Blended(font, "第1关 VOXA", SDL_Color{255, 255, 255, 255});
    const bool ok = line != nullptr;
    SDL_FreeSurface(line);
    TTF_CloseFont(font);
    return ok;
}

bool OpenAudio(ALCdevice*& device, ALCcontext*& context) {
    device = alcOpenDevice(nullptr);
    const ALCint* attributes = nullptr;
    // As the game does without a sound card: a silent loopback device.
    static const ALCint kLoopback[] = {ALC_FORMAT_CHANNELS_SOFT,
                                       ALC_STEREO_SOFT,
                                       ALC_FORMAT_TYPE_SOFT,
                                       ALC_FLOAT_SOFT,
                                       ALC_FREQUENCY,
                                       44100,
                                       0};
    if (!device) {
        device = alcLoopbackOpenDeviceSOFT(nullptr);
        attributes = kLoopback;
    }
    if (!device) return false;
    context = alcCreateContext(device, attributes);
    return context && alcMakeContextCurrent(context);
}

bool OpenStore(const std::string& path) {
    sqlite3* db = nullptr;
    if (sqlite3_open(path.c_str(), &db) != SQLITE_OK) return false;
    const bool ok =
        sqlite3_exec(db,
                     "PRAGMA journal_mode=WAL; CREATE TABLE IF NOT EXISTS settings(key TEXT "
                     "PRIMARY KEY, value); INSERT OR REPLACE INTO settings VALUES('start', 1);",
                     nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(db);
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string store = argc > 1 ? argv[1] : "/tmp/voxa-bare-stack.sqlite";
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "bare stack: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window = nullptr;
    SDL_GLContext gl = nullptr;
    ALCdevice* device = nullptr;
    ALCcontext* audio = nullptr;
    const bool ok =
        DrawOneFrame(window, gl) && RenderText() && OpenAudio(device, audio) && OpenStore(store);
    if (!ok) {
        std::fprintf(stderr, "bare stack: a part did not start (%s)\n", SDL_GetError());
        return 1;
    }
    std::printf("bare stack ready\n");
    std::fflush(stdout);
    alcMakeContextCurrent(nullptr);
    if (audio) alcDestroyContext(audio);
    if (device) alcCloseDevice(device);
    TTF_Quit();
    SDL_GL_DeleteContext(gl);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
