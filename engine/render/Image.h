#pragma once

#include <cstdint>
#include <filesystem>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace engine {

// Pixels in memory: 8-bit RGBA, rows from the top of the picture down (the order of PNG files
// and of the screen as a player reads it).
struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;

    bool Empty() const { return width <= 0 || height <= 0; }
    // The pixel at column x, row y counted from the top, as colours in [0, 1].
    glm::vec4 At(int x, int y) const;
};

// Decodes a PNG (or any picture stb_image reads); absent with the reason in `error`.
std::optional<Image> DecodeImage(std::span<const std::uint8_t> bytes, std::string& error);
// The width and height a picture file declares, read from its header without decoding it;
// absent with the reason in `error` when the bytes are no picture stb_image reads.
std::optional<glm::ivec2> ReadImageSize(std::span<const std::uint8_t> bytes, std::string& error);
// Writes a PNG; false with the reason logged.
bool WritePng(const std::filesystem::path& path, const Image& image);

}  // namespace engine
