#pragma once

#include <glm/vec4.hpp>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/resources/AssetKind.h"

namespace engine {

class Texture;

// A shader and its named properties (colours such as "_TopColor", floats, texture paths).
// Materials are shared assets; a renderer that changes one makes its own copy first.
// A material holds the textures it names, loaded when the path is set: a picture is in use for
// as long as a material that draws with it is, and drawing looks nothing up.
//
// File "<path>.mat.json":
//   {"shader": "Lit", "colors": {"_Color": [1, 0.5, 0, 1]}, "floats": {"_Glossiness": 0.2},
//    "textures": {"_MainTex": "VOXA/Textures/ball"}}
class Material {
public:
    Material() = default;
    Material(std::string name, std::string shader)
        : name_(std::move(name)), shader_(std::move(shader)) {}

    // The file name without folder and suffix ("column_bg1").
    const std::string& Name() const { return name_; }
    const std::string& Shader() const { return shader_; }

    std::optional<glm::vec4> GetColor(std::string_view property) const;
    void SetColor(std::string_view property, glm::vec4 value);
    std::optional<float> GetFloat(std::string_view property) const;
    void SetFloat(std::string_view property, float value);
    std::optional<std::string> GetTexture(std::string_view property) const;
    // Loads the texture at `path` through the asset cache; a path that finds nothing leaves the
    // property without a texture (the cache logs the absence).
    void SetTexture(std::string_view property, std::string path);
    // The texture loaded for `property`; null when none is set or its path found nothing.
    std::shared_ptr<const Texture> TextureOf(std::string_view property) const;

    const std::map<std::string, glm::vec4, std::less<>>& Colors() const { return colors_; }
    const std::map<std::string, float, std::less<>>& Floats() const { return floats_; }
    const std::map<std::string, std::string, std::less<>>& Textures() const { return textures_; }

    // Reads a material file; null (with the error logged, naming the file) when it is broken.
    static std::shared_ptr<const Material> Read(const AssetFile& file);

private:
    std::string name_;
    std::string shader_;
    std::map<std::string, glm::vec4, std::less<>> colors_;
    std::map<std::string, float, std::less<>> floats_;
    std::map<std::string, std::string, std::less<>> textures_;
    std::map<std::string, std::shared_ptr<const Texture>, std::less<>> loadedTextures_;
};

template <>
struct AssetKind<Material> {
    static constexpr std::string_view kName = "material";
    static constexpr std::string_view kSuffixes[] = {".mat.json"};
    static std::shared_ptr<const Material> Load(const AssetFile& file) {
        return Material::Read(file);
    }
};

}  // namespace engine
