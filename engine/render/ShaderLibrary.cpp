/*
 * Holds the GLSL of the built-in shaders and turns it into programs on demand. The kShaders table
 * ties a name to its blending, culling, properties and fragment body. Describe and Resolve read
 * only that table, while Find goes on to ProgramAt, which joins the shared vertex stage, the
 * common fragment head and the shader's body, and remembers the outcome under the table index.
 */
#include "engine/render/ShaderLibrary.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <array>

namespace engine {
namespace {

// Every shader shares one vertex stage: world position, normal, texture coordinate and vertex
// colour (white for meshes that carry none).
constexpr std::string_view kVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uModel;
uniform mat4 uViewProj;
uniform mat3 uNormalMatrix;
out vec3 vWorldPos;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorldPos = world.xyz;
    vNormal = uNormalMatrix * aNormal;
    vUv = aUv;
    vColor = aColor;
    gl_Position = uViewProj * world;
}
)";

// Put in front of every fragment stage: the varyings, the output and the fog.
constexpr std::string_view kFragmentCommon = R"(
in vec3 vWorldPos;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
uniform vec3 uCameraPos;
uniform float uFogOn;
uniform vec4 uFogColor;
uniform vec2 uFogRange;
// How much of a fragment's own colour is left through the fog (linear between start and end).
float FogKeep() {
    if (uFogOn < 0.5) return 1.0;
    float d = distance(vWorldPos, uCameraPos);
    return clamp((uFogRange.y - d) / max(uFogRange.y - uFogRange.x, 1e-4), 0.0, 1.0);
}
vec3 ApplyFog(vec3 color) {
    return mix(uFogColor.rgb, color, FogKeep());
}
)";

// The loop bound is the fixed size of the light arrays, and uLightCount ends it early, so lights
// past the eighth are ignored. A positional light fades by (1 - r * r) squared, with r the
// distance over the range: at half the range that is 0.75 * 0.75 = 0.5625, and from the full range
// on it is 0. The 1e-4 floors keep a light at the fragment's own position, or one with no range,
// from dividing by zero.
constexpr std::string_view kLit = R"(
uniform vec4 _Color;
uniform sampler2D _MainTex;
uniform float _MainTexOn;
uniform vec3 uAmbient;
uniform int uLightCount;
uniform vec4 uLightPos[8];    // xyz: direction of travel (w = 0) or position (w = 1)
uniform vec4 uLightColor[8];  // rgb: colour times intensity
uniform float uLightRange[8];
void main() {
    vec4 albedo = _Color * vColor;
    if (_MainTexOn > 0.5) albedo *= texture(_MainTex, vUv);
    vec3 n = normalize(vNormal);
    vec3 light = uAmbient;
    for (int i = 0; i < 8; ++i) {
        if (i >= uLightCount) break;
        vec3 toLight;
        float fade = 1.0;
        if (uLightPos[i].w < 0.5) {
            toLight = -normalize(uLightPos[i].xyz);
        } else {
            vec3 d = uLightPos[i].xyz - vWorldPos;
            float dist = length(d);
            toLight = d / max(dist, 1e-4);
            float r = clamp(dist / max(uLightRange[i], 1e-4), 0.0, 1.0);
            fade = (1.0 - r * r) * (1.0 - r * r);
        }
        light += uLightColor[i].rgb * max(dot(n, toLight), 0.0) * fade;
    }
    fragColor = vec4(ApplyFog(albedo.rgb * light), albedo.a);
}
)";

constexpr std::string_view kUnlit = R"(
uniform vec4 _Color;
uniform sampler2D _MainTex;
uniform float _MainTexOn;
void main() {
    vec4 c = _Color * vColor;
    if (_MainTexOn > 0.5) c *= texture(_MainTex, vUv);
    fragColor = vec4(ApplyFog(c.rgb), c.a);
}
)";

// Does not call ApplyFog, so the gradient keeps its colours at any distance. Outside 0 to 1, v is
// clamped and the nearer end colour continues.
constexpr std::string_view kGradient = R"(
uniform vec4 _TopColor;
uniform vec4 _BottomColor;
void main() {
    fragColor = mix(_BottomColor, _TopColor, clamp(vUv.y, 0.0, 1.0)) * vColor;
}
)";

// Has no _MainTexOn switch: the texture is sampled every time, so a sprite without a picture still
// needs a white texture bound to show its plain colour. Fog is left out here too.
constexpr std::string_view kSprite = R"(
uniform vec4 _Color;
uniform sampler2D _MainTex;
void main() {
    fragColor = texture(_MainTex, vUv) * vColor * _Color;
}
)";

// Without a texture, particles are soft round dots and ribbons fade towards their edges
// (uShape 1 and 2), so effects look right before their art exists.
constexpr std::string_view kParticle = R"(
uniform vec4 _TintColor;
uniform sampler2D _MainTex;
uniform float _MainTexOn;
uniform float uShape;
uniform float uAdditive;
void main() {
    vec4 c = _TintColor * vColor;
    if (_MainTexOn > 0.5) {
        c *= texture(_MainTex, vUv);
    } else if (uShape > 1.5) {
        float across = abs(vUv.y * 2.0 - 1.0);
        c.a *= 1.0 - across * across;
    } else if (uShape > 0.5) {
        float r = length(vUv * 2.0 - 1.0);
        c.a *= clamp(1.0 - r, 0.0, 1.0) * 1.5;
    }
    c.a = clamp(c.a, 0.0, 1.0);
    // Additive effects fade out in fog rather than turning fog-coloured.
    vec3 rgb = uAdditive > 0.5 ? c.rgb * FogKeep() : ApplyFog(c.rgb);
    fragColor = vec4(rgb, c.a);
}
)";

constexpr glm::vec4 kWhite(1.0f), kBlack(0, 0, 0, 1), kNone(0.0f);

constexpr std::array<ShaderProperty, 2> kColorAndTexture{{
    {"_Color", PropertyKind::Color, kWhite},
    {"_MainTex", PropertyKind::Texture, kNone},
}};
constexpr std::array<ShaderProperty, 2> kGradientProps{{
    {"_TopColor", PropertyKind::Color, kWhite},
    {"_BottomColor", PropertyKind::Color, kBlack},
}};
constexpr std::array<ShaderProperty, 2> kParticleProps{{
    {"_TintColor", PropertyKind::Color, kWhite},
    {"_MainTex", PropertyKind::Texture, kNone},
}};

// Each row gives name, blending, back-face culling, lighting, properties and fragment body. Lit
// must stay first, because Resolve and Find fall back to row 0. The two particle rows share one
// body but get a program each; the uAdditive uniform, not the row, selects the fog treatment, so
// it has to be set to match the blending.
const std::array<ShaderInfo, 6> kShaders{{
    {"Lit", BlendMode::Opaque, true, true, kColorAndTexture, kLit},
    {"Unlit", BlendMode::Opaque, true, false, kColorAndTexture, kUnlit},
    {"Gradient", BlendMode::Opaque, true, false, kGradientProps, kGradient},
    {"Sprite", BlendMode::Alpha, false, false, kColorAndTexture, kSprite},
    {"ParticleAlpha", BlendMode::Alpha, false, false, kParticleProps, kParticle},
    {"ParticleAdditive", BlendMode::Additive, false, false, kParticleProps, kParticle},
}};

}  // namespace

std::span<const ShaderInfo> ShaderLibrary::BuiltIns() {
    return kShaders;
}

// Names are compared exactly, case included. The pointer leads into the static table, so it stays
// valid without a ShaderLibrary.
const ShaderInfo* ShaderLibrary::Describe(std::string_view name) {
    for (const ShaderInfo& s : kShaders)
        if (s.name == name) return &s;
    return nullptr;
}

// Falls back silently; the warning about an unknown name comes from Find.
const ShaderInfo& ShaderLibrary::Resolve(std::string_view name) {
    const ShaderInfo* s = Describe(name);
    return s ? *s : kShaders[0];
}

std::string_view ShaderLibrary::VertexSource() {
    return kVertex;
}

// Both vectors get their full size here, so ProgramAt can index them with any row of kShaders.
ShaderLibrary::ShaderLibrary(GLApi api)
    : api_(api), programs_(kShaders.size()), tried_(kShaders.size(), false) {}

ShaderProgram* ShaderLibrary::ProgramAt(std::size_t index) {
    if (tried_[index]) return programs_[index].get();
    // Marked before the build, so a failed shader answers null from then on instead of compiling
    // and logging again at each request.
    tried_[index] = true;
    const ShaderInfo& s = kShaders[index];
    std::string error;
    auto program = ShaderProgram::Build(
        api_, kVertex, std::string(kFragmentCommon) + std::string(s.fragment), error);
    if (!program) {
        spdlog::error("Render: shader \"{}\" does not build: {}", s.name, error);
        failures_.emplace_back(s.name);
        return nullptr;
    }
    // Uniform values go to the current program, so it must be in use before the sampler is set. It
    // stays in use afterwards, which means that a first Find changes the GL program binding.
    program->Use();
    // Ties the sampler to texture unit 0. The call does nothing for Gradient, which has no such
    // uniform.
    program->Set("_MainTex", 0);
    spdlog::debug("Render: shader \"{}\" built", s.name);
    programs_[index] = std::move(program);
    return programs_[index].get();
}

std::size_t ShaderLibrary::BuiltCount() const {
    // Counts tried_ rather than programs_, because a failed build leaves its program slot null.
    return static_cast<std::size_t>(std::count(tried_.begin(), tried_.end(), true));
}

// Destroying the programs calls glDeleteProgram, so the context must still be current.
ShaderLibrary::~ShaderLibrary() = default;

// A known shader that failed to build is returned with its own info and a null program, not
// replaced by Lit; callers have to check the program.
ShaderLibrary::Entry ShaderLibrary::Find(std::string_view name) {
    for (std::size_t i = 0; i < kShaders.size(); ++i)
        if (kShaders[i].name == name) return {&kShaders[i], ProgramAt(i)};
    // insert reports true only for a name not yet in the set, which limits the warning to one per
    // name.
    if (warnedUnknown_.insert(std::string(name)).second)
        spdlog::warn("Render: no shader \"{}\"; drawing with \"Lit\"", name);
    // Lit may have failed as well, so the program can be null here too.
    return {&kShaders[0], ProgramAt(0)};
}

}  // namespace engine
