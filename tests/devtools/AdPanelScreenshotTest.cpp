// The advertisement test panel drawn offscreen the way a person sees it: OpenExpress pressed by
// the pointer a few frames in, the desktop SDK's express advertisement then drawn over the
// panel's pink box, and the picture read back.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

#include "devtools/DevtoolsComponents.h"
#include "engine/app/Application.h"
#include "engine/core/ComponentDefinition.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/render/Image.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "platform/DesktopSdk.h"
#include "platform/PavorGame.h"
#include "platform/PlatformComponents.h"
#include "tests/support/TempDir.h"

namespace {

// Presses the named button at one frame and lets go at the next, as a player's finger would.
class PressOnFrame : public engine::Component {
    VOXA_COMPONENT(PressOnFrame, engine::Component)
public:
    static void Describe(engine::TypeBuilder<PressOnFrame>&) {}

    void OnUpdate() override {
        const auto frame = GetEngine()->GetTime().frameCount;
        if (frame == downFrame) {
            at = ButtonMiddle();
            if (at) engine::Input::InjectPointerDown(*at);
        } else if (frame == downFrame + 1 && at) {
            engine::Input::InjectPointerUp(*at);
            pressed = true;
        }
    }

    std::string button;
    std::int64_t downFrame = 0;
    std::optional<glm::vec2> at;
    bool pressed = false;

private:
    std::optional<glm::vec2> ButtonMiddle() const {
        engine::SceneObject* object = engine::SceneObject::Find(button);
        engine::SceneObject* canvasObject = engine::SceneObject::Find("Canvas");
        if (!object || !canvasObject) return std::nullopt;
        glm::vec3 corners[4];
        engine::ui::RectOf(*object)->WorldCorners(corners);
        const auto* canvas = canvasObject->GetComponent<engine::ui::Canvas>();
        return canvas->CanvasToScreen((glm::vec2(corners[0]) + glm::vec2(corners[2])) * 0.5f);
    }
};
VOXA_DEFINE_COMPONENT(PressOnFrame)

std::optional<engine::Image> ReadPng(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                          std::istreambuf_iterator<char>());
    std::string error;
    return engine::DecodeImage(bytes, error);
}

bool IsBackground(glm::vec4 p) {
    return p.x > 0.85f && p.y > 0.85f && p.z > 0.75f;
}

bool IsBoxPink(glm::vec4 p) {
    return p.x > 0.85f && p.y < 0.35f && p.z > 0.45f && p.z < 0.75f;
}

TEST(AdPanelScreenshotTest, TheExpressAdvertisementIsDrawnOverTheBox) {
    voxa::test::TempDir data;
    const auto shot = data / "AdPanel.png";
    engine::AppOptions options;
    options.scene = "AdPanel";
    options.frames = 12;
    options.dataDir = data.Path();
    const char* assets = std::getenv("VOXA_ASSETS_DIR");
    options.assetsDir = assets ? assets : VOXA_TEST_ASSETS_DIR;
    options.screenshot = shot;
    PressOnFrame* presser = nullptr;
    engine::Application app(std::move(options));
    const int exitCode = app.Run([&](engine::Engine& engine) {
        RegisterDevtoolsComponents();
        RegisterPlatformComponents();
        AndroidInvoke::InstallDesktopSdk(engine, {});
        engine::SceneObject& root = engine::SceneObject::Create("Finger");
        engine::KeepAcrossLoads(root);
        presser = &root.AddComponent<PressOnFrame>();
        presser->button = "OpenExpressButton";
        presser->downFrame = 5;
    });
    AndroidInvoke::PavorGame::Reset();
    ASSERT_EQ(exitCode, 0);
    const auto image = ReadPng(shot);
    ASSERT_TRUE(image);
    ASSERT_EQ(image->width, 540);
    ASSERT_EQ(image->height, 1124);

    // The box spans 864 x 562 of the 1080 x 2248 canvas from (108, 843) down from the top left:
    // at half size, x 54..486 and y 421..702. Inside it, keeping clear of the half-pixel edges,
    // nothing of the box's pink is left.
    int pink = 0;
    for (int y = 424; y < 700; y += 4)
        for (int x = 57; x < 484; x += 4)
            if (IsBoxPink(image->At(x, y))) ++pink;
    EXPECT_EQ(pink, 0) << "the box shows beside the advertisement";
    const glm::vec4 middle = image->At(270, 480);
    EXPECT_GT(middle.y, middle.x) << "not the advertisement's green";
    // The advertisement does not spill past the box either.
    EXPECT_TRUE(IsBackground(image->At(50, 560)));
    EXPECT_TRUE(IsBackground(image->At(490, 560)));
    EXPECT_TRUE(IsBackground(image->At(270, 706)));
}

}  // namespace
