#pragma once

#include <glm/mat3x3.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "engine/render/GLContext.h"

namespace engine {

// Vertex attribute slots shared by every shader and mesh buffer.
enum class VertexSlot : unsigned { Position = 0, Normal = 1, Uv = 2, Color = 3 };

// A linked GLSL program. Sources are written once, without a #version line, in the common
// subset of GLSL 3.30 and GLSL ES 3.00 ("in"/"out", layout locations, no uniform initialisers);
// the prologue for the context's API is put in front when compiling.
class ShaderProgram {
public:
    // Null, with the compiler's or linker's log in `error`, when the sources do not build.
    static std::unique_ptr<ShaderProgram> Build(GLApi api, std::string_view vertexBody,
                                                std::string_view fragmentBody, std::string& error);
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    void Use() const;
    unsigned Handle() const { return program_; }
    // -1 when the program has no active uniform of that name; looked up once per name.
    int Location(std::string_view name);

    void Set(std::string_view name, float v);
    void Set(std::string_view name, int v);
    void Set(std::string_view name, glm::vec2 v);
    void Set(std::string_view name, glm::vec3 v);
    void Set(std::string_view name, glm::vec4 v);
    void Set(std::string_view name, const glm::mat3& m);
    void Set(std::string_view name, const glm::mat4& m);
    void Set(std::string_view name, std::span<const glm::vec4> values);
    void Set(std::string_view name, std::span<const float> values);

    // The text put in front of every shader body for `api`.
    static std::string_view Prologue(GLApi api);

private:
    explicit ShaderProgram(unsigned program);

    unsigned program_;
    std::map<std::string, int, std::less<>> locations_;
};

}  // namespace engine
