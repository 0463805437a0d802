/*
 * Draws scenes built in code into a hidden window and reads the pixels back, once for each OpenGL
 * API a suite is instantiated with. SetUp opens the window, builds the world and installs the
 * renderer on the window's context, and TearDown takes them down in reverse. A test fills the
 * world through the Add helpers and calls Frame, which steps the world once and captures the
 * result. PixelOf then tells which pixel of that picture shows a given world point, and ColorNear
 * compares its colour.
 */
#pragma once

#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/mesh/MeshFilter.h"
#include "engine/render/Camera.h"
#include "engine/render/FrameCapture.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/OffscreenWindow.h"
#include "engine/render/RenderSystem.h"
#include "tests/support/TestWorld.h"
#include "tests/support/Unavailable.h"

namespace voxa::test {

// A world drawn into a hidden window with a context of the API given as the test parameter.
// Where no such context can be made at all, tests skip saying why (under CI=true they fail). Set
// VOXA_SCREENSHOT_DIR to keep every captured frame as a PNG.
class RenderFixture : public testing::TestWithParam<engine::GLApi> {
protected:
    // PixelOf projects with these same numbers, so its answers match a captured picture only while
    // the drawable is exactly this size.
    static constexpr int kWidth = 180;
    static constexpr int kHeight = 320;

    void SetUp() override {
        std::string error;
        window_ = engine::OffscreenWindow::Open(kWidth, kHeight, error, GetParam());
        if (!window_)
            VOXA_SKIP_OR_FAIL("no context of this OpenGL API can be made here: " << error);
        world_ = std::make_unique<TestWorld>();
        // The renderer keeps asking for the size through this raw pointer, which holds because the
        // window outlives the world.
        engine::OffscreenWindow* w = window_.get();
        render_ = &engine::InstallRender(world_->Engine(), w->Context(),
                                         [w] { return w->DrawableSize(); });
    }

    // GoogleTest calls this even after SetUp skipped or failed. Either pointer may then be null,
    // and resetting an empty unique_ptr does nothing.
    void TearDown() override {
        world_.reset();  // the renderer lets go of its GL objects while the context lives
        window_.reset();
    }

    // Runs one frame and reads back what it drew.
    engine::Image Frame(const std::string& name = "") {
        world_->Step();
        engine::Image image = engine::CaptureFrame(window_->DrawableSize());
        // Asked after the capture, so an error raised by the read-back counts too. It is an
        // EXPECT, so the picture is still saved and returned.
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR)) << "the frame made a GL error";
        // Only frames given a name are saved; a plain Frame() just returns its picture.
        if (const char* dir = std::getenv("VOXA_SCREENSHOT_DIR"); dir && !name.empty()) {
            const auto* info = testing::UnitTest::GetInstance()->current_test_info();
            std::string file =
                std::string(info->test_suite_name()) + "." + info->name() + "." + name + ".png";
            // Parameterized tests have slashes in both names, which would read as folders. Suite
            // Apis/SceneRender with test X/Es30 and frame fog becomes
            // Apis.SceneRender.X.Es30.fog.png, so the two APIs do not overwrite each other.
            std::replace(file.begin(), file.end(), '/', '.');
            engine::WritePng(std::filesystem::path(dir) / file, image);
        }
        return image;
    }

    // A camera at `position` looking at `target`.
    engine::Camera& AddCamera(glm::vec3 position, glm::vec3 target,
                              glm::vec4 background = {0.1f, 0.2f, 0.3f, 1.0f}) {
        engine::SceneObject& o = engine::SceneObject::Create("Camera");
        o.GetTransform().SetPosition(position);
        // Left-handed, so the object's +Z points at the target. The target must differ from the
        // position, and a view straight up or down is parallel to the up vector and leaves no
        // sideways axis.
        o.GetTransform().SetRotation(
            glm::quatLookAtLH(glm::normalize(target - position), {0, 1, 0}));
        engine::Camera& camera = o.AddComponent<engine::Camera>();
        camera.backgroundColor = background;
        return camera;
    }

    // `direction` is the way the light travels, not the way to its source: {-1, 0, 0} lights the
    // sides that face +X.
    engine::Light& AddDirectionalLight(glm::vec3 direction, float intensity = 1.0f) {
        engine::SceneObject& o = engine::SceneObject::Create("Light");
        o.GetTransform().SetRotation(glm::quatLookAtLH(glm::normalize(direction), {0, 1, 0}));
        engine::Light& light = o.AddComponent<engine::Light>();
        light.intensity = intensity;
        return light;
    }

    static std::shared_ptr<engine::Material> MakeMaterial(const std::string& shader,
                                                          glm::vec4 color,
                                                          const std::string& property = "_Color") {
        auto m = std::make_shared<engine::Material>("Test" + shader, shader);
        m->SetColor(property, color);
        return m;
    }

    // The material becomes the sharedMaterial, so passing one pointer to several calls makes those
    // renderers share it.
    engine::MeshRenderer& AddMesh(const std::string& name, const engine::MeshShape& shape,
                                  glm::vec3 position,
                                  std::shared_ptr<const engine::Material> material) {
        engine::SceneObject& o = engine::SceneObject::Create(name);
        o.GetTransform().SetPosition(position);
        o.AddComponent<engine::MeshFilter>().shape = shape;
        engine::MeshRenderer& r = o.AddComponent<engine::MeshRenderer>();
        r.sharedMaterial = std::move(material);
        return r;
    }

    // Where a world point lands in captured pictures (column, row from the top).
    glm::ivec2 PixelOf(const engine::Camera& camera, glm::vec3 world) const {
        const glm::vec3 s = camera.WorldToScreenPoint(world, glm::vec2(kWidth, kHeight));
        // Screen y counts up from the bottom and picture rows count down from the top. The view's
        // centre, (90, 160) on screen, is column 90, row 159. Nothing is clamped, so a point
        // outside the view can give a pixel outside the picture.
        return {static_cast<int>(s.x), kHeight - 1 - static_cast<int>(s.y)};
    }

    // Declared before world_, so plain member destruction also ends the world before its window.
    std::unique_ptr<engine::OffscreenWindow> window_;
    std::unique_ptr<TestWorld> world_;
    engine::RenderSystem* render_ = nullptr;
};

// GoogleTest wants these names unique and made of letters, digits and underscores. A further API
// would also come out as Es30 here, so it needs its own case.
inline std::string ApiName(const testing::TestParamInfo<engine::GLApi>& info) {
    return info.param == engine::GLApi::Desktop33 ? "Desktop33" : "Es30";
}

inline engine::MeshShape Shape(engine::MeshKind kind) {
    engine::MeshShape s;
    s.kind = kind;
    return s;
}

// Colours compared per channel with a tolerance fit for software rasterizers.
inline testing::AssertionResult ColorNear(glm::vec4 actual, glm::vec4 expected,
                                          float tolerance = 3.0f / 255.0f) {
    // Alpha is left out of the comparison. With the default tolerance of about 0.012, an expected
    // 0.5 accepts roughly 0.488 to 0.512.
    for (int i = 0; i < 3; ++i)
        if (std::abs(actual[i] - expected[i]) > tolerance)
            return testing::AssertionFailure()
                   << "got (" << actual.x << ", " << actual.y << ", " << actual.z << "), expected ("
                   << expected.x << ", " << expected.y << ", " << expected.z << ")";
    return testing::AssertionSuccess();
}

}  // namespace voxa::test
