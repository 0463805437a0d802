/*
 * Builds sprites from asset files and converts their pixel rectangles into texture coordinates.
 * Read picks one of two routes by the file's ending: a description is parsed and checked by
 * ReadDescription, while another file becomes a sprite of its whole picture. Both routes get the
 * texture through Resources and report a failure by throwing, and Read turns the exception into
 * one log line and a null result.
 */
#include "engine/render/Sprite.h"

#include <spdlog/spdlog.h>

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/core/FieldCodec.h"
#include "engine/render/AssetStem.h"
#include "engine/resources/Resources.h"

namespace engine {
namespace {

bool EndsWith(std::string_view s, std::string_view suffix) {
    return s.size() >= suffix.size() && s.substr(s.size() - suffix.size()) == suffix;
}

std::shared_ptr<const Sprite> ReadDescription(const AssetFile& file) {
    // The two flags make malformed JSON throw, which Read catches, and let the file contain
    // comments.
    const nlohmann::json j = nlohmann::json::parse(file.data, nullptr, true, true);
    if (!j.is_object()) throw std::runtime_error("the file does not hold a JSON object");
    // An unknown key is an error, so a misspelt optional key cannot quietly leave its default in
    // force.
    for (const auto& [key, value] : j.items())
        if (key != "texture" && key != "rect" && key != "pivot" && key != "pixelsPerUnit" &&
            key != "border")
            throw std::runtime_error("unknown key \"" + key + "\"");
    if (!j.contains("texture") || !j["texture"].is_string())
        throw std::runtime_error("\"texture\" must name a texture");
    const std::string texturePath = j["texture"].get<std::string>();
    auto texture = Resources::Load<Texture>(texturePath);
    if (!texture) throw std::runtime_error("no texture at \"" + texturePath + "\"");
    const glm::vec4 whole(0, 0, texture->Width(), texture->Height());
    const glm::vec4 rect = j.value("rect", whole);
    // The far edges are checked as well as the origin: with a texture 64 wide, x 40 and width 32
    // reach 72, so the rect is refused.
    if (rect.z <= 0 || rect.w <= 0 || rect.x < 0 || rect.y < 0 || rect.x + rect.z > whole.z ||
        rect.y + rect.w > whole.w)
        throw std::runtime_error("\"rect\" lies outside the texture");
    const float ppu = j.value("pixelsPerUnit", 100.0f);
    // WorldSize divides by this value, so zero must not get through.
    if (!(ppu > 0)) throw std::runtime_error("\"pixelsPerUnit\" must be positive");
    return std::make_shared<Sprite>(AssetStem(file.path), std::move(texture), rect,
                                    j.value("pivot", glm::vec2(0.5f)), ppu,
                                    j.value("border", glm::vec4(0.0f)));
}

}  // namespace

Sprite::Sprite(std::string name, std::shared_ptr<const Texture> texture, glm::vec4 rect,
               glm::vec2 pivot, float pixelsPerUnit, glm::vec4 border)
    : name_(std::move(name)),
      texture_(std::move(texture)),
      rect_(rect),
      pivot_(pivot),
      pixelsPerUnit_(pixelsPerUnit),
      border_(border) {}

glm::vec4 Sprite::UvRect() const {
    // A sprite made in code may have no pixels yet: it then covers its whole (white) texture.
    if (!texture_ || texture_->Width() <= 0 || texture_->Height() <= 0) return {0, 0, 1, 1};
    const glm::vec2 size(texture_->Width(), texture_->Height());
    // Width and height become far edges here: rect (32, 0, 64, 32) in a 128x64 texture gives
    // (0.25, 0, 0.75, 0.5).
    return {rect_.x / size.x, rect_.y / size.y, (rect_.x + rect_.z) / size.x,
            (rect_.y + rect_.w) / size.y};
}

std::shared_ptr<const Sprite> Sprite::Read(const AssetFile& file) {
    try {
        if (EndsWith(file.path, ".sprite.json")) return ReadDescription(file);
        // A plain picture: the texture of the same request, shared with texture look-ups.
        auto texture = Resources::Load<Texture>(file.request);
        if (!texture) throw std::runtime_error("not a readable picture");
        return std::make_shared<Sprite>(AssetStem(file.path), texture,
                                        glm::vec4(0, 0, texture->Width(), texture->Height()));
    } catch (const std::exception& e) {
        spdlog::error("{}: broken sprite: {}", file.path, e.what());
        return nullptr;
    }
}

}  // namespace engine
