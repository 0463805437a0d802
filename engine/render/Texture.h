#pragma once

#include <memory>
#include <string>

#include "engine/render/Image.h"
#include "engine/resources/AssetKind.h"

namespace engine {

// A picture for drawing, loaded from a PNG ("VOXA/Textures/ball" finds "ball.png"). The pixels
// stay on the CPU; the renderer uploads them the first time they are drawn, so textures load
// the same in headless runs. Texture coordinate (0, 0) is the picture's bottom-left corner.
class Texture {
public:
    Texture(std::string name, Image image) : name_(std::move(name)), image_(std::move(image)) {}

    // The file name without folder and suffix.
    const std::string& Name() const { return name_; }
    int Width() const { return image_.width; }
    int Height() const { return image_.height; }
    const Image& Pixels() const { return image_; }

    // Null (with the error logged, naming the file) when the file is not a readable picture.
    static std::shared_ptr<const Texture> Read(const AssetFile& file);

private:
    std::string name_;
    Image image_;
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
