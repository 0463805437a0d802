// Backgrounds and effects as a player sees them, drawn offscreen: the gradient behind the UI,
// the story's fireworks behind it and the ball's celebration. Set VOXA_SCREENSHOT_DIR to keep
// the pictures.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "engine/core/Random.h"
#include "engine/mesh/MeshComponents.h"
#include "engine/render/EffectsComponents.h"
#include "engine/render/RenderComponents.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Template.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiComponents.h"
#include "engine/ui/UiSystem.h"
#include "presentation/PresentationComponents.h"
#include "presentation/VOXA_GradientBgController.h"
#include "presentation/VOXA_MatColorManager.h"
#include "tests/engine/render/RenderFixture.h"
#include "tests/support/ShippedAssets.h"

namespace voxa::test {
namespace {

using engine::ui::RectOf;

constexpr glm::vec4 kWhite{1, 1, 1, 1};
constexpr glm::vec4 kGameSky{0.8f, 0.84f, 0.93f, 1};  // the game camera's clear colour

// Pixels that differ from `background`, and how many distinct hues (in 12 sectors) they show.
struct Coverage {
    int changed = 0;
    std::size_t hues = 0;
};

Coverage Measure(const engine::Image& frame, glm::vec4 background) {
    Coverage c;
    std::set<int> sectors;
    for (int y = 0; y < frame.height; ++y)
        for (int x = 0; x < frame.width; ++x) {
            const glm::vec4 p = frame.At(x, y);
            if (ColorNear(p, background, 0.08f)) continue;
            ++c.changed;
            const float hi = std::max({p.x, p.y, p.z}), lo = std::min({p.x, p.y, p.z});
            if (hi - lo < 0.25f) continue;  // greys and whites have no hue to speak of
            float h;
            if (hi == p.x)
                h = std::fmod((p.y - p.z) / (hi - lo) + 6.0f, 6.0f);
            else if (hi == p.y)
                h = (p.z - p.x) / (hi - lo) + 2.0f;
            else
                h = (p.x - p.y) / (hi - lo) + 4.0f;
            sectors.insert(static_cast<int>(h * 2.0f));
        }
    c.hues = sectors.size();
    return c;
}

class BackgroundRender : public RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        if (IsSkipped()) return;
        engine::RegisterMeshComponents();
        engine::RegisterEffectsComponents();
        engine::RegisterRenderComponents();
        engine::RegisterUiComponents();
        RegisterPresentationComponents();
        engine::ui::InstallUi(world_->Engine());
        assets_ = std::make_unique<ShippedAssets>();
    }
    void TearDown() override {
        RenderFixture::TearDown();
        assets_.reset();
    }

    engine::SceneObject& Spawn(const std::string& path, glm::vec3 position) {
        auto source = engine::Resources::Load<engine::Template>(path);
        EXPECT_NE(source, nullptr) << path;
        engine::SceneObject& o = source->Instantiate();
        o.GetTransform().SetPosition(position);
        return o;
    }

    engine::ui::Image& Panel(engine::SceneObject& canvas, glm::vec2 min, glm::vec2 max) {
        engine::SceneObject& o = engine::ui::CreateUiObject("Panel", &canvas.GetTransform());
        RectOf(o)->SetAnchors(min, max);
        RectOf(o)->SetSizeDelta({0, 0});
        auto& image = o.AddComponent<engine::ui::Image>();
        image.color = kWhite;
        return image;
    }

    std::unique_ptr<ShippedAssets> assets_;
};

// The shipped background piece under a screen's canvas, painted with a picked pair, behind
// white panels.
TEST_P(BackgroundRender, TheGradientLiesBehindTheUiInThePickedColours) {
    AddCamera({0, 0, -10}, {0, 0, 0});
    engine::SceneObject& canvas = engine::ui::CreateUiObject("Canvas", nullptr);
    canvas.AddComponent<engine::ui::Canvas>();
    auto bg = engine::Resources::Load<engine::Template>("VOXA/Prefabs/GradientBg");
    ASSERT_NE(bg, nullptr);
    engine::SceneObject& piece = bg->Instantiate(&canvas.GetTransform());
    Panel(canvas, {0.1f, 0.55f}, {0.9f, 0.7f});
    Panel(canvas, {0.25f, 0.2f}, {0.75f, 0.3f});
    auto* colors = piece.GetComponent<VOXA_MatColorManager>();
    auto* paint = piece.GetComponent<VOXA_GradientBgController>();
    ASSERT_NE(colors, nullptr);
    ASSERT_NE(paint, nullptr);
    engine::Random::Global().Seed(7);
    colors->SetBackgroundColor(true);
    paint->SetColors(colors->BgTopColor(), colors->BgBottomColor());

    const engine::Image frame = Frame("gradient-behind-ui");
    EXPECT_TRUE(ColorNear(frame.At(kWidth / 2, 0), colors->BgTopColor(), 0.03f));
    EXPECT_TRUE(ColorNear(frame.At(kWidth / 2, kHeight - 1), colors->BgBottomColor(), 0.03f));
    EXPECT_TRUE(ColorNear(frame.At(kWidth / 2, kHeight * 37 / 100), kWhite));
    EXPECT_TRUE(ColorNear(frame.At(kWidth / 2, kHeight * 75 / 100), kWhite));
}

// The fireworks as the background effect camera sees them, 100 units away, over the game's sky.
TEST_P(BackgroundRender, TheFireworksFillTheSkyWithColour) {
    AddCamera({0, 0, -10}, {0, 0, 90}, kGameSky);
    Spawn("VOXA/Prefabs/Background_Fireworks", {0, 0, 90});
    world_->RunFor(2.3);
    const Coverage c = Measure(Frame("fireworks"), kGameSky);
    EXPECT_GT(c.changed, kWidth * kHeight / 20) << "too little of the sky is lit";
    EXPECT_GE(c.hues, 3u) << "the shells should differ in colour";
}

// The celebration at the ball, as the game camera sees it from above and behind.
TEST_P(BackgroundRender, TheCelebrationThrowsColouredConfettiAroundTheBall) {
    const glm::vec3 ball{0, 0, 0};
    AddCamera(ball + glm::vec3(0, 8, -20), ball + glm::vec3(0, 4, 0), kGameSky);
    AddDirectionalLight({0.3f, -1, 0.5f});
    AddMesh("Ball", engine::MeshShape::Sphere(2.6f), ball, MakeMaterial("Lit", {1, 1, 1, 1}));
    Spawn("VOXA/Prefabs/PlayerBall_celebrate", ball);
    world_->RunFor(0.55);
    const Coverage c = Measure(Frame("celebrate"), kGameSky);
    EXPECT_GT(c.changed, kWidth * kHeight / 20);
    EXPECT_GE(c.hues, 3u) << "confetti of several colours";
}

// Each level background's drifting effect, over a colour of its picture (day, sunset, night),
// some seconds after it started.
TEST_P(BackgroundRender, EachBackgroundEffectDriftsAcrossTheView) {
    struct Case {
        const char* name;
        glm::vec4 sky;
    };
    const Case cases[] = {{"gamepage_background1", {0.55f, 0.78f, 0.96f, 1}},
                          {"gamepage_background2", {0.93f, 0.55f, 0.72f, 1}},
                          {"gamepage_background3", {0.1f, 0.12f, 0.3f, 1}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Camera& camera = AddCamera({0, 0, -10}, {0, 0, 90}, c.sky);
        engine::SceneObject& effect = Spawn(std::string("VOXA/Particales/") + c.name, {0, 0, 90});
        world_->RunFor(5.0);
        const Coverage coverage = Measure(Frame(c.name), c.sky);
        EXPECT_GT(coverage.changed, kWidth * kHeight / 200) << "hardly anything drifts";
        engine::Destroy(effect);
        engine::Destroy(camera.Owner());
        world_->Step();
    }
}

// The cut scene's masks under the UI particle camera, 40 units in front of it, over a screen of
// UI: the black one darkens the whole screen, corners included, by 0.4 s; the white one starts
// white all over.
TEST_P(BackgroundRender, TheTransitionMasksCoverTheWholeScreenOverTheUi) {
    AddCamera({0, 0, -10}, {0, 0, 0}, kGameSky);
    engine::SceneObject& canvas = engine::ui::CreateUiObject("Canvas", nullptr);
    canvas.AddComponent<engine::ui::Canvas>();
    Panel(canvas, {0.1f, 0.1f}, {0.9f, 0.9f}).color = {0.9f, 0.3f, 0.3f, 1};
    engine::Camera& overlay = AddCamera({0, 0, -10}, {0, 0, 30});
    overlay.Owner().SetName("ParticleCamera");
    overlay.childrenOnly = true;
    overlay.afterOverlays = true;
    overlay.clearColor = false;
    overlay.depth = 2;

    const glm::ivec2 spots[] = {{0, 0},
                                {kWidth - 1, 0},
                                {0, kHeight - 1},
                                {kWidth - 1, kHeight - 1},
                                {kWidth / 2, kHeight / 2}};
    engine::SceneObject& black = Spawn("VOXA/Prefabs/uiTransitionMask_toBlack", {0, 0, 30});
    black.GetTransform().SetParent(&overlay.GetTransform(), true);
    world_->RunFor(0.2);
    engine::Image frame = Frame("mask-black-half");
    world_->RunFor(0.2);
    frame = Frame("mask-black");
    for (glm::ivec2 p : spots)
        EXPECT_TRUE(ColorNear(frame.At(p.x, p.y), {0, 0, 0, 1}, 0.02f)) << p.x << "," << p.y;
    engine::Destroy(black);

    engine::SceneObject& white = Spawn("VOXA/Prefabs/uiTransitionMask_toWhite", {0, 0, 30});
    white.GetTransform().SetParent(&overlay.GetTransform(), true);
    frame = Frame("mask-white");
    for (glm::ivec2 p : spots)
        EXPECT_TRUE(ColorNear(frame.At(p.x, p.y), kWhite, 0.03f)) << p.x << "," << p.y;
    world_->RunFor(0.45);
    frame = Frame("mask-white-gone");
    EXPECT_TRUE(ColorNear(frame.At(kWidth / 2, kHeight / 2), {0.9f, 0.3f, 0.3f, 1}, 0.03f));
}

INSTANTIATE_TEST_SUITE_P(Apis, BackgroundRender, testing::Values(engine::GLApi::Desktop33),
                         ApiName);

}  // namespace
}  // namespace voxa::test
