#pragma once

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <memory>
#include <string>

#include "engine/render/Texture.h"
#include "engine/resources/AssetKind.h"

namespace engine {

// A rectangle of a texture with a pivot, drawn by sprite renderers and UI images.
//
// File "<path>.sprite.json":
//   {"texture": "VOXA/Textures/atlas", "rect": [0, 0, 64, 32], "pivot": [0.5, 0.5],
//    "pixelsPerUnit": 100, "border": [0, 0, 0, 0]}
// rect is x, y, width, height in pixels from the texture's bottom-left corner (default: the whole
// texture); pivot is a fraction of the rect (default its centre); border is the left, bottom,
// right and top margins kept unscaled when the sprite is stretched. A plain PNG file at the path
// is a sprite of its whole picture.
class Sprite {
public:
    Sprite(std::string name, std::shared_ptr<const Texture> texture, glm::vec4 rect,
           glm::vec2 pivot = {0.5f, 0.5f}, float pixelsPerUnit = 100.0f, glm::vec4 border = {});

    const std::string& Name() const { return name_; }
    const std::shared_ptr<const Texture>& GetTexture() const { return texture_; }
    // x, y, width, height in pixels.
    glm::vec4 Rect() const { return rect_; }
    glm::vec2 Pivot() const { return pivot_; }
    float PixelsPerUnit() const { return pixelsPerUnit_; }
    glm::vec4 Border() const { return border_; }
    // The rect in texture coordinates: u0, v0, u1, v1.
    glm::vec4 UvRect() const;
    // Width and height in world units.
    glm::vec2 WorldSize() const { return glm::vec2(rect_.z, rect_.w) / pixelsPerUnit_; }

    // Null (with the error logged, naming the file) when the file is broken.
    static std::shared_ptr<const Sprite> Read(const AssetFile& file);

private:
    std::string name_;
    std::shared_ptr<const Texture> texture_;
    glm::vec4 rect_;
    glm::vec2 pivot_;
    float pixelsPerUnit_;
    glm::vec4 border_;
};

template <>
struct AssetKind<Sprite> {
    static constexpr std::string_view kName = "sprite";
    static constexpr std::string_view kSuffixes[] = {".sprite.json", ".png", ""};
    static std::shared_ptr<const Sprite> Load(const AssetFile& file) { return Sprite::Read(file); }
};

}  // namespace engine
