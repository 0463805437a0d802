/*
 * Checks the built-in shaders against real OpenGL contexts, and the shader table by itself. One
 * test runs per API, opens a 16 by 16 offscreen window and takes each built-in from a single
 * library while watching its build count. A second feeds the program builder a faulty fragment
 * body, and the last resolves names through static calls, so it opens no window.
 */
#include <gtest/gtest.h>

#include "engine/render/OffscreenWindow.h"
#include "engine/render/ShaderLibrary.h"
#include "tests/support/Unavailable.h"

namespace engine {
namespace {

class ShaderBuild : public testing::TestWithParam<GLApi> {};

// Every built-in shader is one body for both APIs; each must compile and link under both. None is
// compiled before something asks for it, and each only once.
TEST_P(ShaderBuild, EveryBuiltInShaderBuildsOnFirstUse) {
    std::string error;
    auto window = OffscreenWindow::Open(16, 16, error, GetParam());
    if (!window) VOXA_SKIP_OR_FAIL("no context of this API can be made here: " << error);
    ASSERT_EQ(window->Context().Api(), GetParam());
    ShaderLibrary library(GetParam());
    EXPECT_EQ(library.BuiltCount(), 0u);
    std::size_t asked = 0;
    for (const ShaderInfo& info : ShaderLibrary::BuiltIns()) {
        SCOPED_TRACE(std::string(info.name));
        ShaderLibrary::Entry entry = library.Find(info.name);
        ASSERT_NE(entry.program, nullptr);
        // Compares addresses, so the loop variable has to stay a reference: a copy of the table
        // entry would never match.
        EXPECT_EQ(entry.info, &info);
        EXPECT_EQ(library.BuiltCount(), ++asked);
        EXPECT_EQ(library.Find(info.name).program, entry.program);
        EXPECT_EQ(library.BuiltCount(), asked);
        // The engine's per-draw uniforms are live in every program.
        EXPECT_GE(entry.program->Location("uModel"), 0);
        EXPECT_GE(entry.program->Location("uViewProj"), 0);
        // OpenGL reports -1 for a uniform the linked program does not use, so a property listed in
        // the table but unread by the shader body fails here.
        for (const ShaderProperty& p : info.properties)
            EXPECT_GE(entry.program->Location(p.name), 0) << p.name;
    }
    EXPECT_TRUE(library.Failures().empty());
}

INSTANTIATE_TEST_SUITE_P(Apis, ShaderBuild, testing::Values(GLApi::Desktop33, GLApi::Es30),
                         [](const auto& info) {
                             return info.param == GLApi::Desktop33 ? "Desktop33" : "Es30";
                         });

TEST(ShaderBuildErrors, ABrokenBodyReportsTheCompilerLog) {
    std::string error;
    auto window = OffscreenWindow::Open(16, 16, error);
    if (!window) VOXA_SKIP_OR_FAIL("no OpenGL context can be made here: " << error);
    // The vertex source is the library's own, so the undeclared name in the fragment body is what
    // stops the build; the log has to name both the stage and that identifier.
    auto program =
        ShaderProgram::Build(window->Context().Api(), ShaderLibrary::VertexSource(),
                             "out vec4 fragColor;\nvoid main() { fragColor = nope; }\n", error);
    EXPECT_EQ(program, nullptr);
    EXPECT_NE(error.find("fragment shader"), std::string::npos) << error;
    EXPECT_NE(error.find("nope"), std::string::npos) << error;
}

TEST(ShaderNames, UnknownShadersDrawAsLitAndTransparencyFollowsTheShader) {
    EXPECT_EQ(ShaderLibrary::Resolve("NoSuchShader").name, "Lit");
    EXPECT_FALSE(ShaderLibrary::Resolve("Gradient").Transparent());
    EXPECT_TRUE(ShaderLibrary::Resolve("Sprite").Transparent());
    EXPECT_EQ(ShaderLibrary::Resolve("ParticleAdditive").blend, BlendMode::Additive);
    EXPECT_EQ(ShaderLibrary::Resolve("ParticleAlpha").blend, BlendMode::Alpha);
}

}  // namespace
}  // namespace engine
