/*
 * Holds a picture either as shared decoded pixels or as the encoded bytes of its file. Read takes
 * only the size from those bytes, so width and height are known before Pixels decodes anything.
 */
#include "engine/render/Texture.h"

#include <spdlog/spdlog.h>

#include "engine/render/AssetStem.h"

namespace engine {

// Members initialise in the order they are declared, so both sizes are read before the image is
// moved from.
Texture::Texture(std::string name, Image image)
    : name_(std::move(name)),
      width_(image.width),
      height_(image.height),
      image_(std::make_shared<const Image>(std::move(image))) {}

Texture::Texture(std::string name, std::shared_ptr<const Image> pixels)
    : name_(std::move(name)),
      width_(pixels ? pixels->width : 0),
      height_(pixels ? pixels->height : 0),
      image_(pixels ? std::move(pixels) : std::make_shared<const Image>()) {}

Texture::Texture(std::string name, std::string source, glm::ivec2 size,
                 std::vector<std::uint8_t> encoded)
    : name_(std::move(name)),
      source_(std::move(source)),
      width_(size.x),
      height_(size.y),
      encoded_(std::move(encoded)) {}

std::shared_ptr<const Texture> Texture::Read(const AssetFile& file) {
    std::string error;
    const auto* begin = reinterpret_cast<const std::uint8_t*>(file.data.data());
    const std::optional<glm::ivec2> size = ReadImageSize(std::span(begin, file.data.size()), error);
    if (!size) {
        spdlog::error("{}: broken texture: {}", file.path, error);
        return nullptr;
    }
    // The constructor for encoded pictures is private, so std::make_shared could not call it.
    return std::shared_ptr<const Texture>(
        new Texture(AssetStem(file.path), std::string(file.path), *size,
                    std::vector<std::uint8_t>(begin, begin + file.data.size())));
}

std::shared_ptr<const Image> Texture::Pixels() const {
    if (image_) return image_;
    std::string error;
    // The result is not stored, so each call on a picture read from a file decodes it again.
    std::optional<Image> decoded = DecodeImage(encoded_, error);
    if (!decoded) {
        spdlog::error("{}: broken texture: {}", source_, error);
        return std::make_shared<const Image>();
    }
    return std::make_shared<const Image>(std::move(*decoded));
}

}  // namespace engine
