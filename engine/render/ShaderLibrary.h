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

    // Builds each built-in shader for `api` the first time it is asked for, so that shaders
    // nothing draws with cost no compiler time or driver memory; a shader that fails is logged
    // once and left out. Needs `api`'s context current whenever Find is called.
    explicit ShaderLibrary(GLApi api);
    ~ShaderLibrary();

    struct Entry {
        const ShaderInfo* info = nullptr;
        ShaderProgram* program = nullptr;  // null when its compilation failed
    };
    // The compiled shader for a material's shader name (unknown names warn once, then draw Lit),
    // built now when it is asked for the first time.
    Entry Find(std::string_view name);
    // How many built-in shaders have been compiled so far, failed ones included.
    std::size_t BuiltCount() const;
    // Names of the shaders that failed to build.
    const std::vector<std::string>& Failures() const { return failures_; }

private:
    ShaderProgram* ProgramAt(std::size_t index);

    GLApi api_;
    // Parallel to BuiltIns(); a slot is tried once, and stays empty when its shader failed.
    std::vector<std::unique_ptr<ShaderProgram>> programs_;
    std::vector<bool> tried_;
    std::vector<std::string> failures_;
    std::set<std::string, std::less<>> warnedUnknown_;
};

}  // namespace engine
