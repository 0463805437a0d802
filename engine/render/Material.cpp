/*
 * Stores a material's named colours, floats and textures, and builds a material from a JSON asset.
 * Read checks the top-level keys, then fills the material through the same setters other code
 * uses, so each texture is loaded as it is set. Texture paths and loaded textures sit in two maps
 * under the same property names, which SetTexture keeps in step.
 */
#include "engine/render/Material.h"

#include <spdlog/spdlog.h>

#include <nlohmann/json.hpp>

#include "engine/core/FieldCodec.h"
#include "engine/render/Texture.h"
#include "engine/resources/Resources.h"

namespace engine {
namespace {

// Returns a copy of the value, or nothing when the key is missing. Finding by string_view without
// making a string requires a map with a transparent comparator.
template <class Map>
std::optional<typename Map::mapped_type> Lookup(const Map& map, std::string_view key) {
    auto it = map.find(key);
    if (it == map.end()) return std::nullopt;
    return it->second;
}

std::string StemOf(std::string_view path) {
    // Without a slash, find_last_of gives npos and adding 1 wraps to 0, which keeps the whole
    // path. The name ends at its first dot, so "a/stone.wet.json" gives "stone".
    std::string_view name = path.substr(path.find_last_of('/') + 1);
    return std::string(name.substr(0, name.find('.')));
}

}  // namespace

std::optional<glm::vec4> Material::GetColor(std::string_view property) const {
    return Lookup(colors_, property);
}
void Material::SetColor(std::string_view property, glm::vec4 value) {
    colors_.insert_or_assign(std::string(property), value);
}
std::optional<float> Material::GetFloat(std::string_view property) const {
    return Lookup(floats_, property);
}
void Material::SetFloat(std::string_view property, float value) {
    floats_.insert_or_assign(std::string(property), value);
}
std::optional<std::string> Material::GetTexture(std::string_view property) const {
    return Lookup(textures_, property);
}
void Material::SetTexture(std::string_view property, std::string path) {
    // The load comes first because the next line moves `path` away.
    loadedTextures_.insert_or_assign(std::string(property), Resources::Load<Texture>(path));
    textures_.insert_or_assign(std::string(property), std::move(path));
}
std::shared_ptr<const Texture> Material::TextureOf(std::string_view property) const {
    auto it = loadedTextures_.find(property);
    return it == loadedTextures_.end() ? nullptr : it->second;
}

// Any exception on the way, from a syntax error to a value of the wrong type, ends in the handler
// below: it is logged with the path, and the caller gets null rather than a half-filled material.
std::shared_ptr<const Material> Material::Read(const AssetFile& file) {
    try {
        // The last two arguments turn on exceptions and let the file contain comments.
        const nlohmann::json j = nlohmann::json::parse(file.data, nullptr, true, true);
        if (!j.is_object()) throw std::runtime_error("the file does not hold a JSON object");
        // A misspelt key such as "color" is rejected here instead of being silently ignored.
        for (const auto& [key, value] : j.items())
            if (key != "shader" && key != "colors" && key != "floats" && key != "textures")
                throw std::runtime_error("unknown key \"" + key + "\"");
        auto material = std::make_shared<Material>(StemOf(file.path), j.value("shader", "Lit"));
        // Stands in for absent sections so the loops run zero times. `j` is const, and operator[]
        // on a const object must not be given a missing key, hence the contains checks.
        const nlohmann::json none = nlohmann::json::object();
        const nlohmann::json& colors = j.contains("colors") ? j["colors"] : none;
        const nlohmann::json& floats = j.contains("floats") ? j["floats"] : none;
        const nlohmann::json& textures = j.contains("textures") ? j["textures"] : none;
        for (const auto& [key, value] : colors.items())
            material->SetColor(key, value.get<glm::vec4>());
        for (const auto& [key, value] : floats.items())
            material->SetFloat(key, value.get<float>());
        for (const auto& [key, value] : textures.items())
            material->SetTexture(key, value.get<std::string>());
        return material;
    } catch (const std::exception& e) {
        spdlog::error("{}: broken material: {}", file.path, e.what());
        return nullptr;
    }
}

}  // namespace engine
