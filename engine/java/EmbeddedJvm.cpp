/*
 * Brings a JVM into a native process at run time: the library is found by path, opened with dlopen
 * and entered through two symbols looked up by name. Start holds one lock while it picks a
 * library, asks it for a JVM that exists already and creates one if there is none. The options
 * handed to a new JVM carry two C hooks, which bring its output and its abort back into this code.
 * The output hook shares its state with an exit handler that turns it from the log to stderr.
 */
#include "engine/java/EmbeddedJvm.h"

#include <dlfcn.h>
#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <vector>

namespace engine {
namespace {

using CreateJavaVmFn = jint(JNICALL*)(JavaVM**, void**, void*);
using GetCreatedJavaVmsFn = jint(JNICALL*)(JavaVM**, jsize, jsize*);

std::string EnvOr(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// An explicit jvmLibrary is the sole candidate, so a wrong path there fails instead of falling
// back to another JVM. Otherwise the order is VOXA_JVM_LIBRARY, JAVA_HOME, then the built-in
// default; JAVA_HOME=/opt/jdk gives /opt/jdk/lib/server/libjvm.so.
std::vector<std::string> LibraryCandidates(const JvmOptions& options) {
    std::vector<std::string> candidates;
    if (!options.jvmLibrary.empty()) return {options.jvmLibrary};
    if (std::string env = EnvOr("VOXA_JVM_LIBRARY"); !env.empty()) candidates.push_back(env);
    if (std::string home = EnvOr("JAVA_HOME"); !home.empty())
        candidates.push_back(home + "/lib/server/libjvm.so");
#ifdef VOXA_JVM_LIBRARY_DEFAULT
    candidates.emplace_back(VOXA_JVM_LIBRARY_DEFAULT);
#endif
    return candidates;
}

std::string BridgeJar() {
    if (std::string env = EnvOr("VOXA_JAVA_BRIDGE_JAR"); !env.empty()) return env;
#ifdef VOXA_JAVA_BRIDGE_JAR_DEFAULT
    return VOXA_JAVA_BRIDGE_JAR_DEFAULT;
#else
    return {};
#endif
}

// The JVM prints warnings (such as -Xcheck:jni's) in pieces; whole lines go to the log. Its own
// threads go on printing while the process exits, after the log's statics are destroyed: from then
// on lines go to stderr. The state is never destroyed, so a late line never meets freed memory.
struct JvmPrintState {
    std::mutex mutex;
    std::string pending;
    bool exiting = false;
};

JvmPrintState& PrintState() {
    static JvmPrintState* state = new JvmPrintState;
    return *state;
}

// Registered after the log exists, so it runs before the log's statics are destroyed; under the
// lock, so no line is half-way through the log when they go.
void StopPrintingToLog() {
    JvmPrintState& state = PrintState();
    std::lock_guard lock(state.mutex);
    state.exiting = true;
}

void PrintToLogUntilExit() {
    static std::once_flag once;
    std::call_once(once, [] {
        spdlog::default_logger();
        PrintState();
        std::atexit(StopPrintingToLog);
    });
}

jint JNICALL JvmPrint(FILE*, const char* format, va_list args) {
    char buffer[1024];
    const int written = std::vsnprintf(buffer, sizeof buffer, format, args);
    if (written < 0) return written;
    JvmPrintState& state = PrintState();
    std::lock_guard lock(state.mutex);
    // vsnprintf returns the length the full text would have had, which can exceed the buffer: for
    // 1500 it has stored 1023 bytes and a terminator, so 1023 are appended.
    state.pending.append(buffer, std::min<std::size_t>(written, sizeof buffer - 1));
    // One call may end several lines or none: with "ab" pending, the piece "c\nd" logs "abc" and
    // leaves "d" for the next call.
    for (std::size_t end; (end = state.pending.find('\n')) != std::string::npos;) {
        const std::string line = state.pending.substr(0, end);
        if (!line.empty()) {
            if (state.exiting)
                std::fprintf(stderr, "JVM: %s\n", line.c_str());
            else
                spdlog::warn("JVM: {}", line);
        }
        state.pending.erase(0, end + 1);
    }
    return written;
}

void JNICALL JvmAbort() {
    spdlog::critical("the JVM aborts the process");
    // std::abort runs no exit handlers or destructors, so buffered log lines would be lost without
    // this flush.
    spdlog::default_logger()->flush();
    std::abort();
}

struct Library {
    CreateJavaVmFn create = nullptr;
    GetCreatedJavaVmsFn created = nullptr;
};

// The first candidate that exists, loads and has both entry points wins; each rejected one adds
// its reason to `tried`, so the error lists them in order. On failure the returned Library holds
// null pointers, which Start tests through `create`.
Library LoadLibrary(const JvmOptions& options, std::string& error) {
    std::string tried;
    for (const std::string& path : LibraryCandidates(options)) {
        if (!std::filesystem::exists(path)) {
            tried += fmt::format(" {} (missing)", path);
            continue;
        }
        // Never closed: the JVM stays until the process ends.
        void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_GLOBAL);
        if (!handle) {
            tried += fmt::format(" {} ({})", path, dlerror());
            continue;
        }
        Library library{
            reinterpret_cast<CreateJavaVmFn>(dlsym(handle, "JNI_CreateJavaVM")),
            reinterpret_cast<GetCreatedJavaVmsFn>(dlsym(handle, "JNI_GetCreatedJavaVMs"))};
        if (library.create && library.created) return library;
        tried += fmt::format(" {} (no JNI_CreateJavaVM)", path);
    }
    error = tried.empty() ? "no JVM library is known: set VOXA_JVM_LIBRARY or JAVA_HOME"
                          : "no JVM library could be loaded:" + tried;
    return {};
}

JavaVM* Create(const Library& library, const JvmOptions& options, std::string& error) {
    std::string classPath = BridgeJar();
    std::vector<std::string> entries = options.classPath;
    if (std::string env = EnvOr("VOXA_JAVA_CLASS_PATH"); !env.empty()) entries.push_back(env);
    // The bridge jar leads, then the caller's entries, then the environment's: /a.jar, {/b.jar}
    // and /c.jar give /a.jar:/b.jar:/c.jar. Without a bridge jar the first entry gets no leading
    // colon, which Java would read as the current directory.
    for (const std::string& entry : entries) {
        if (!classPath.empty()) classPath += ':';
        classPath += entry;
    }
    std::vector<std::string> texts{"-Djava.class.path=" + classPath,
                                   // Signals belong to the game, not to the JVM.
                                   "-Xrs"};
    texts.insert(texts.end(), options.vmOptions.begin(), options.vmOptions.end());
    std::vector<JavaVMOption> vmOptions;
    // JavaVMOption holds bare pointers into these strings, so `texts` must be complete before this
    // loop and outlive the create call; a later insertion could move the strings.
    for (std::string& text : texts)
        vmOptions.push_back({text.data(), nullptr});
    vmOptions.push_back({const_cast<char*>("vfprintf"), reinterpret_cast<void*>(&JvmPrint)});
    vmOptions.push_back({const_cast<char*>("abort"), reinterpret_cast<void*>(&JvmAbort)});

    PrintToLogUntilExit();
    JavaVMInitArgs args{};
    args.version = JNI_VERSION_1_8;
    args.nOptions = static_cast<jint>(vmOptions.size());
    args.options = vmOptions.data();
    args.ignoreUnrecognized = JNI_FALSE;
    JavaVM* vm = nullptr;
    void* env = nullptr;
    const jint status = library.create(&vm, &env, &args);
    if (status != JNI_OK) {
        error = fmt::format("JNI_CreateJavaVM failed with {} (class path {})", status, classPath);
        return nullptr;
    }
    spdlog::info("JVM started, class path {}", classPath);
    return vm;
}

}  // namespace

JavaVM* EmbeddedJvm::Start(const JvmOptions& options, std::string& error) {
    static std::mutex mutex;
    static JavaVM* running = nullptr;
    // Set once a creation has been tried and failed. A library that could not be loaded leaves it
    // empty, so a later call searches again, perhaps with other options.
    static std::string failedStart;
    std::lock_guard lock(mutex);
    if (running) return running;
    if (!failedStart.empty()) {
        error = failedStart;
        return nullptr;
    }
    const Library library = LoadLibrary(options, error);
    if (!library.create) return nullptr;
    JavaVM* existing = nullptr;
    jsize count = 0;
    // A JVM created elsewhere in the process is adopted as it is: the class path and options given
    // here do not reach it.
    if (library.created(&existing, 1, &count) == JNI_OK && count > 0) {
        running = existing;
        return running;
    }
    running = Create(library, options, error);
    if (!running) failedStart = error;
    return running;
}

}  // namespace engine
