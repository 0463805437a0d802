#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include "engine/render/FramesInFlight.h"
#include "engine/render/OffscreenWindow.h"
#include "engine/render/ShaderProgram.h"
#include "tests/support/Unavailable.h"

namespace engine {
namespace {

constexpr std::string_view kCoverVertex = R"(
void main() {
    vec2 corner = vec2(float((gl_VertexID & 1) << 2) - 1.0, float((gl_VertexID & 2) << 1) - 1.0);
    gl_Position = vec4(corner, 0.0, 1.0);
}
)";

constexpr std::string_view kCoverFragment = R"(
out vec4 fragColor;
void main() { fragColor = vec4(0.5, 0.2, 0.1, 0.1); }
)";

// A frame that takes the rasteriser a while: many blended layers over a large surface, recorded
// in far less time than they take to draw.
class FramesInFlightTest : public testing::TestWithParam<int> {
protected:
    void SetUp() override {
        std::string error;
        window_ = OffscreenWindow::Open(1024, 1024, error);
        if (!window_) VOXA_SKIP_OR_FAIL("no OpenGL context can be made here: " << error);
        program_ =
            ShaderProgram::Build(window_->Context().Api(), kCoverVertex, kCoverFragment, error);
        ASSERT_TRUE(program_) << error;
        glGenVertexArrays(1, &vao_);
    }

    void TearDown() override {
        if (vao_) glDeleteVertexArrays(1, &vao_);
        program_.reset();
        window_.reset();
    }

    void DrawHeavyFrame() {
        glViewport(0, 0, 1024, 1024);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        program_->Use();
        glBindVertexArray(vao_);
        for (int layer = 0; layer < 100; ++layer)
            glDrawArrays(GL_TRIANGLES, 0, 3);
        glBindVertexArray(0);
    }

    static bool Finished(GLsync fence) {
        GLint status = 0;
        glGetSynciv(fence, GL_SYNC_STATUS, 1, nullptr, &status);
        return status == GL_SIGNALED;
    }

    std::unique_ptr<OffscreenWindow> window_;
    std::unique_ptr<ShaderProgram> program_;
    GLuint vao_ = 0;
};

// Presenting a frame returns only once the frame `limit` presents back is drawn, so recorded
// frames never pile up in the driver.
TEST_P(FramesInFlightTest, PresentingWaitsForTheFrameTheLimitBack) {
    const int limit = GetParam();
    FramesInFlight frames(limit);
    DrawHeavyFrame();
    GLsync first = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    frames.FramePresented();
    for (int i = 0; i < limit; ++i) {
        DrawHeavyFrame();
        frames.FramePresented();
    }
    EXPECT_TRUE(Finished(first));
    glDeleteSync(first);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

INSTANTIATE_TEST_SUITE_P(Limits, FramesInFlightTest, testing::Values(1, 2));

}  // namespace
}  // namespace engine
