#pragma once

#include <glm/vec4.hpp>
#include <memory>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/GLContext.h"
#include "engine/render/ShaderProgram.h"

namespace engine {

enum class BlendMode { Opaque, Alpha, Additive };
enum class PropertyKind { Color, Float, Texture };

// A material property a shader reads, with the value it takes when the material has none.
struct ShaderProperty {
    std::string_view name;
    PropertyKind kind;
    glm::vec4 fallback;  // colours; floats use x; textures are white when absent
};

// The fixed description of a built-in shader: how it blends, what it reads, its GLSL.
struct ShaderInfo {
    std::string_view name;
    BlendMode blend = BlendMode::Opaque;
    bool cullBack = true;  // sprites and particles are seen from both sides
    bool lit = false;
    std::span<const ShaderProperty> properties;
    std::string_view fragment;

    bool Transparent() const { return blend != BlendMode::Opaque; }
};

// The engine's shaders by the names materials give: "Lit" (lights, ambient, fog; "_Color",
// "_MainTex"), "Unlit", "Gradient" ("_TopColor" above, "_BottomColor" below, along the mesh's
// v coordinate), "Sprite", "ParticleAlpha" and "ParticleAdditive" ("_TintColor", "_MainTex").
class ShaderLibrary {
public:
    // The built-in descriptions; no GL needed.
    static std::span<const ShaderInfo> BuiltIns();
    // The description for `name`, or null when there is no such shader.
    static const ShaderInfo* Describe(std::string_view name);
    // The description a material with shader `name` is drawn with: unknown names draw as "Lit".
    static const ShaderInfo& Resolve(std::string_view name);
    static std::string_view VertexSource();

    // Compiles every built-in shader for `api`; a shader that fails is logged and left out.
    explicit ShaderLibrary(GLApi api);
    ~ShaderLibrary();

    struct Entry {
        const ShaderInfo* info = nullptr;
        ShaderProgram* program = nullptr;  // null when its compilation failed
    };
    // The compiled shader for a material's shader name (unknown names warn once, then draw Lit).
    Entry Find(std::string_view name);
    // Names of the shaders that failed to build.
    const std::vector<std::string>& Failures() const { return failures_; }

private:
    std::vector<std::unique_ptr<ShaderProgram>> programs_;  // parallel to BuiltIns()
    std::vector<std::string> failures_;
    std::set<std::string, std::less<>> warnedUnknown_;
};

}  // namespace engine
