#pragma once

#include <filesystem>
#include <optional>

namespace engine {

// Moves a damaged store file, with its log and index files, to "<name>.corrupt-<timestamp>"
// beside it, so that a fresh store can start without destroying what the old one held.
// Returns the new path of the file, or nothing (and the file stays where it was) when it could
// not be moved.
std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& file,
                                               std::error_code& error);

}  // namespace engine
