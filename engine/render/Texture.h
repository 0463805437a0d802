#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Image.h"
#include "engine/resources/AssetKind.h"

namespace engine {

// A picture for drawing, loaded from a PNG ("VOXA/Textures/ball" finds "ball.png"). A picture
// read from a file stays encoded, as small as the file: the renderer decodes it when it uploads
// it, the first time it is drawn, and lets the decoded pixels go, so a picture in use is not held
// twice (once decoded, once on the GPU) and one never drawn is never decoded. Textures load the
// same in headless runs. Texture coordinate (0, 0) is the picture's bottom-left corner.
class Texture {
public:
    // A picture already in memory (rendered text, a generated picture); kept as it is.
    Texture(std::string name, Image image);
    // A picture whose pixels stay where they are (a rendered text in the text cache), shared,
    // not copied. Null pixels are an empty picture.
    Texture(std::string name, std::shared_ptr<const Image> pixels);

    // The file name without folder and suffix.
    const std::string& Name() const { return name_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    // The pixels, decoded now for a picture read from a file; never null. A file whose header
    // reads but whose pixels do not decode gives an empty image, with the error logged.
    std::shared_ptr<const Image> Pixels() const;

    // Null (with the error logged, naming the file) when the file is not a readable picture.
    static std::shared_ptr<const Texture> Read(const AssetFile& file);

private:
    Texture(std::string name, std::string source, glm::ivec2 size,
            std::vector<std::uint8_t> encoded);

    std::string name_;
    std::string source_;  // the file read, for messages
    int width_ = 0;
    int height_ = 0;
    std::shared_ptr<const Image> image_;  // a picture given in memory
    std::vector<std::uint8_t> encoded_;   // a picture read from a file, as the file has it
};

template <>
struct AssetKind<Texture> {
    static constexpr std::string_view kName = "texture";
    static constexpr std::string_view kSuffixes[] = {".png", ""};
    static std::shared_ptr<const Texture> Load(const AssetFile& file) {
        return Texture::Read(file);
    }
};

}  // namespace engine
