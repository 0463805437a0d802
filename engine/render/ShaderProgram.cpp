/*
 * Compiles and links GLSL and sends uniform values by name. Build compiles both stages, links them
 * and wraps the handle only on success, so a ShaderProgram always starts with a linked program,
 * which it owns and deletes. The Set overloads find their target through Location's cache but
 * write to whichever program is current, so Use has to come first. All but Prologue and Handle
 * rely on the context being current.
 */
#include "engine/render/ShaderProgram.h"

#include <epoxy/gl.h>

#include <glm/gtc/type_ptr.hpp>
#include <string>

#include "engine/render/GpuObjectCounts.h"

namespace engine {
namespace {

// GL's length counts the closing null, and is 0 when there is no log; the buffer then still gets
// one character. Trailing nulls and newlines are trimmed: a log of "bad" and a newline reports
// length 5 and comes back as the 3 characters of "bad".
std::string InfoLog(GLuint object, bool isProgram) {
    GLint length = 0;
    if (isProgram)
        glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    else
        glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    std::string log(static_cast<std::size_t>(std::max(length, 1)), '\0');
    if (isProgram)
        glGetProgramInfoLog(object, length, nullptr, log.data());
    else
        glGetShaderInfoLog(object, length, nullptr, log.data());
    while (!log.empty() && (log.back() == '\0' || log.back() == '\n'))
        log.pop_back();
    return log;
}

// Answers 0 on failure, a name GL gives to no shader; the shader object is already deleted then,
// so the caller has nothing to free.
GLuint Compile(GLenum stage, GLApi api, std::string_view body, std::string& error) {
    // Joined into a std::string because glShaderSource, given no lengths, reads up to a closing
    // null, which a string_view does not promise.
    const std::string source = std::string(ShaderProgram::Prologue(api)) + std::string(body);
    const char* text = source.c_str();
    GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        error = std::string(stage == GL_VERTEX_SHADER ? "vertex" : "fragment") +
                " shader: " + InfoLog(shader, false);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

// The #version line must come before any other code. The ES text also sets a float precision,
// since ES fragment shaders have no default one.
std::string_view ShaderProgram::Prologue(GLApi api) {
    switch (api) {
        case GLApi::Desktop33:
            return "#version 330 core\n";
        case GLApi::Es30:
            return "#version 300 es\nprecision highp float;\nprecision mediump int;\n"
                   "precision mediump sampler2D;\n";
    }
    return "";
}

std::unique_ptr<ShaderProgram> ShaderProgram::Build(GLApi api, std::string_view vertexBody,
                                                    std::string_view fragmentBody,
                                                    std::string& error) {
    const GLuint vs = Compile(GL_VERTEX_SHADER, api, vertexBody, error);
    if (!vs) return nullptr;
    const GLuint fs = Compile(GL_FRAGMENT_SHADER, api, fragmentBody, error);
    if (!fs) {
        // No program holds the vertex shader yet, so it has to be freed here.
        glDeleteShader(vs);
        return nullptr;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // A linked program needs its stages no more: detached, they are freed with their compiled
    // form at once instead of living as long as the program.
    glDetachShader(program, vs);
    glDetachShader(program, fs);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        // The log belongs to the program object and must be read before the deletion.
        error = "link: " + InfoLog(program, true);
        glDeleteProgram(program);
        return nullptr;
    }
    // The constructor is private, which rules out std::make_unique.
    return std::unique_ptr<ShaderProgram>(new ShaderProgram(program));
}

ShaderProgram::ShaderProgram(unsigned program) : program_(program) {
    NoteGpuObjects({.programs = 1});
}

ShaderProgram::~ShaderProgram() {
    // If this program is in use, GL puts off the actual deletion until another one is made
    // current.
    glDeleteProgram(program_);
    NoteGpuObjects({.programs = -1});
}

void ShaderProgram::Use() const {
    glUseProgram(program_);
}

// A missing uniform's -1 is cached like any other location, so asking for it again costs no GL
// call. The lookup takes the string_view directly; a std::string is built only on a miss, where GL
// needs the closing null.
int ShaderProgram::Location(std::string_view name) {
    auto it = locations_.find(name);
    if (it != locations_.end()) return it->second;
    const std::string key(name);
    const int location = glGetUniformLocation(program_, key.c_str());
    locations_.emplace(key, location);
    return location;
}

// Like the other overloads, skips names the program does not have, so one set of values can be
// sent to shaders that read only some of them.
void ShaderProgram::Set(std::string_view name, float v) {
    if (int l = Location(name); l >= 0) glUniform1f(l, v);
}
// Samplers need this overload, as GL rejects a float for them.
void ShaderProgram::Set(std::string_view name, int v) {
    if (int l = Location(name); l >= 0) glUniform1i(l, v);
}
void ShaderProgram::Set(std::string_view name, glm::vec2 v) {
    if (int l = Location(name); l >= 0) glUniform2fv(l, 1, glm::value_ptr(v));
}
void ShaderProgram::Set(std::string_view name, glm::vec3 v) {
    if (int l = Location(name); l >= 0) glUniform3fv(l, 1, glm::value_ptr(v));
}
void ShaderProgram::Set(std::string_view name, glm::vec4 v) {
    if (int l = Location(name); l >= 0) glUniform4fv(l, 1, glm::value_ptr(v));
}
// GL_FALSE means no transposing: glm stores matrices by column, as GL expects.
void ShaderProgram::Set(std::string_view name, const glm::mat3& m) {
    if (int l = Location(name); l >= 0) glUniformMatrix3fv(l, 1, GL_FALSE, glm::value_ptr(m));
}
void ShaderProgram::Set(std::string_view name, const glm::mat4& m) {
    if (int l = Location(name); l >= 0) glUniformMatrix4fv(l, 1, GL_FALSE, glm::value_ptr(m));
}
// Fills an array uniform from its first element, found under the plain array name. An empty span
// is skipped, since values[0] would not exist.
void ShaderProgram::Set(std::string_view name, std::span<const glm::vec4> values) {
    if (int l = Location(name); l >= 0 && !values.empty())
        glUniform4fv(l, static_cast<GLsizei>(values.size()), glm::value_ptr(values[0]));
}
void ShaderProgram::Set(std::string_view name, std::span<const float> values) {
    if (int l = Location(name); l >= 0 && !values.empty())
        glUniform1fv(l, static_cast<GLsizei>(values.size()), values.data());
}

}  // namespace engine
