/*
 * Answers asset queries by cleaning up the path with Normalize and then asking PhysFS, with
 * failures coming back as false, an empty list or an absent value. Stat is the shared base of
 * Exists, IsFile and IsFolder; ReadWhole and List build on those checks before they touch any
 * content. Mount and Unmount change the PhysFS search path and record the names in MountList. Both
 * the library and that list are shared by the whole process, and the entry points that need PhysFS
 * start it through Library::Ready.
 */
#include "engine/resources/Assets.h"

#include <physfs.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <memory>

namespace engine {
namespace {

// PhysFS resets the error code when it is read, so call this once per failure, before any other
// PhysFS call. A code without a text gives null, which std::string must not be built from.
std::string LastError() {
    const PHYSFS_ErrorCode code = PHYSFS_getLastErrorCode();
    const char* text = PHYSFS_getErrorByCode(code);
    return text ? text : "unknown error";
}

// PhysFS is set up on first use and shut down when the process ends.
class Library {
public:
    // The static is built on the first call only, so a failed start is logged once and later calls
    // answer false without trying again.
    static bool Ready() {
        static Library library;
        return library.ready_;
    }

private:
    Library() {
        // No argv0: PhysFS finds the base folder on its own and we never mount it.
        ready_ = PHYSFS_init(nullptr) != 0 || PHYSFS_isInit() != 0;
        if (!ready_) spdlog::error("Assets: PhysFS cannot start: {}", LastError());
    }
    ~Library() {
        if (ready_) PHYSFS_deinit();
    }
    bool ready_ = false;
};

std::vector<std::filesystem::path>& MountList() {
    static std::vector<std::filesystem::path> mounts;
    return mounts;
}

// Mount and Unmount must hand PhysFS the same string for the same place. With the working folder
// /game, both "mods" and "data/../mods" become "/game/mods". If no absolute path can be made, the
// given one is normalized as it stands.
std::string MountName(const std::filesystem::path& path) {
    std::error_code ec;
    const auto absolute = std::filesystem::absolute(path, ec);
    return (ec ? path : absolute).lexically_normal().string();
}

// Lets unique_ptr close the handle on every way out of ReadWhole, including the return after a
// read error.
struct FileCloser {
    void operator()(PHYSFS_File* f) const { PHYSFS_close(f); }
};

template <class Buffer>
std::optional<Buffer> ReadWhole(std::string_view requested) {
    if (!Library::Ready()) return std::nullopt;
    const std::optional<std::string> path = Assets::Normalize(requested);
    if (!path) return std::nullopt;
    // A missing file or a folder ends here without a log line, so callers can probe for optional
    // files; the errors below concern files that PhysFS does list.
    if (!Assets::IsFile(*path)) return std::nullopt;
    std::unique_ptr<PHYSFS_File, FileCloser> file(PHYSFS_openRead(path->c_str()));
    if (!file) {
        spdlog::error("Assets: cannot open \"{}\": {}", *path, LastError());
        return std::nullopt;
    }
    Buffer buffer;
    // The length only sizes the reservation. PhysFS answers -1 when it does not know it, and the
    // loop relies on the bytes that really arrive.
    const PHYSFS_sint64 length = PHYSFS_fileLength(file.get());
    if (length > 0) buffer.reserve(static_cast<std::size_t>(length));
    char chunk[16384];
    for (;;) {
        const PHYSFS_sint64 got = PHYSFS_readBytes(file.get(), chunk, sizeof chunk);
        if (got < 0) {
            spdlog::error("Assets: cannot read \"{}\": {}", *path, LastError());
            return std::nullopt;
        }
        // Both buffer types used here have one-byte elements, so the byte count is also the
        // element count.
        const auto* bytes = reinterpret_cast<const typename Buffer::value_type*>(chunk);
        buffer.insert(buffer.end(), bytes, bytes + got);
        // A short chunk counts as the end. A file of 40000 bytes arrives as 16384, 16384 and 7232;
        // one of exactly 32768 needs a third read that gives 0.
        if (got < static_cast<PHYSFS_sint64>(sizeof chunk)) break;
    }
    return buffer;
}

// The stat is filled only when the answer is true, so callers test the result before they look at
// the file type.
bool Stat(std::string_view requested, PHYSFS_Stat& stat) {
    if (!Library::Ready()) return false;
    const std::optional<std::string> path = Assets::Normalize(requested);
    return path && PHYSFS_stat(path->c_str(), &stat) != 0;
}

}  // namespace

// Rebuilds the path from its non-empty segments: "VOXA//Scenes/" splits into "VOXA", "" and
// "Scenes" and gives "VOXA/Scenes". An empty path stays empty and stands for the root. A
// normalized path comes out unchanged, so methods here can pass their result to others that
// normalize again.
std::optional<std::string> Assets::Normalize(std::string_view path) {
    // Captures a copy of the view, because the loop below shortens `path` and the log should show
    // the whole request.
    auto refuse = [path](std::string_view why) -> std::optional<std::string> {
        spdlog::error("Assets: refused the path \"{}\": {}", path, why);
        return std::nullopt;
    };
    if (path.starts_with('/')) return refuse("asset paths are relative to the mounted content");
    if (path.find_first_of("\\:") != std::string_view::npos)
        return refuse("asset paths use '/' and no drive letters");
    std::string normal;
    normal.reserve(path.size());
    while (!path.empty()) {
        const std::size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        if (part == "." || part == "..") return refuse("\".\" and \"..\" are not allowed");
        if (!part.empty()) {
            if (!normal.empty()) normal += '/';
            normal += part;
        }
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return normal;
}

bool Assets::Mount(const std::filesystem::path& path) {
    if (!Library::Ready()) return false;
    const std::string name = MountName(path);
    // Prepending puts the newest mount first in the search order.
    if (PHYSFS_mount(name.c_str(), "/", 0) == 0) {
        spdlog::error("Assets: cannot mount \"{}\": {}", name, LastError());
        return false;
    }
    auto& mounts = MountList();
    std::erase(mounts, std::filesystem::path(name));
    mounts.insert(mounts.begin(), name);
    spdlog::info("Assets: mounted \"{}\"", name);
    return true;
}

bool Assets::Unmount(const std::filesystem::path& path) {
    if (!Library::Ready()) return false;
    const std::string name = MountName(path);
    if (PHYSFS_unmount(name.c_str()) == 0) {
        spdlog::warn("Assets: cannot unmount \"{}\": {}", name, LastError());
        return false;
    }
    std::erase(MountList(), std::filesystem::path(name));
    return true;
}

void Assets::UnmountAll() {
    // Works on a copy: Unmount erases from the real list, which would invalidate the iterators of
    // this loop.
    const auto mounts = MountList();
    for (const auto& m : mounts)
        Unmount(m);
}

std::vector<std::filesystem::path> Assets::Mounted() {
    return MountList();
}

std::optional<std::string> Assets::ReadText(std::string_view path) {
    return ReadWhole<std::string>(path);
}

std::optional<std::vector<std::byte>> Assets::ReadBytes(std::string_view path) {
    return ReadWhole<std::vector<std::byte>>(path);
}

bool Assets::Exists(std::string_view path) {
    PHYSFS_Stat stat;
    return Stat(path, stat);
}

bool Assets::IsFolder(std::string_view path) {
    PHYSFS_Stat stat;
    return Stat(path, stat) && stat.filetype == PHYSFS_FILETYPE_DIRECTORY;
}

bool Assets::IsFile(std::string_view path) {
    PHYSFS_Stat stat;
    return Stat(path, stat) && stat.filetype == PHYSFS_FILETYPE_REGULAR;
}

std::vector<std::string> Assets::List(std::string_view folder) {
    std::vector<std::string> files;
    if (!Library::Ready()) return files;
    const std::optional<std::string> path = Normalize(folder);
    if (!path || !IsFolder(*path)) return files;
    char** names = PHYSFS_enumerateFiles(path->c_str());
    if (!names) {
        spdlog::error("Assets: cannot list \"{}\": {}", *path, LastError());
        return files;
    }
    for (char** n = names; *n; ++n) {
        // At the root the name stands alone; a joined "/name" would start with a slash and be
        // refused by Normalize.
        const std::string full = path->empty() ? std::string(*n) : *path + '/' + *n;
        if (IsFile(full)) files.emplace_back(*n);
    }
    PHYSFS_freeList(names);
    // std::unique drops only neighbouring duplicates, so the sort has to come first.
    std::sort(files.begin(), files.end());
    files.erase(std::unique(files.begin(), files.end()), files.end());
    return files;
}

}  // namespace engine
