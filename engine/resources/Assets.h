#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The packaged content, read through PhysFS. Folders and zip archives are mounted at the root, so
// that every asset path reads "VOXA/..." whatever holds it; the latest mount is searched first,
// which lets a development folder or a patch archive shadow the shipped one file by file.
//
// Asset paths use '/' and are relative to the mounts. Paths with "." or ".." segments, a leading
// '/', '\' or ':' are refused with a logged error, and symbolic links inside a mounted folder are
// not followed, so nothing named in a data file can reach outside the mounts.
// Main thread only.
class Assets {
public:
    // Mounts a folder or an archive; false (with the reason logged) when it cannot be mounted.
    static bool Mount(const std::filesystem::path& path);
    static bool Unmount(const std::filesystem::path& path);
    static void UnmountAll();
    static std::vector<std::filesystem::path> Mounted();

    // A file's content; absent when there is no such file (silently) or it cannot be read (logged).
    static std::optional<std::string> ReadText(std::string_view path);
    static std::optional<std::vector<std::byte>> ReadBytes(std::string_view path);
    // A file or a folder exists at `path`.
    static bool Exists(std::string_view path);
    static bool IsFolder(std::string_view path);
    static bool IsFile(std::string_view path);
    // The names of the files (not folders) directly in `folder`, sorted by byte value.
    static std::vector<std::string> List(std::string_view folder);

    // `path` with doubled and trailing '/' removed; absent (with a logged error) when it could
    // leave the mounts.
    static std::optional<std::string> Normalize(std::string_view path);
};

}  // namespace engine
