// The background palette and the controller that paints gradient materials with its pairs.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Template.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiComponents.h"
#include "presentation/PresentationComponents.h"
#include "presentation/VOXA_GradientBgController.h"
#include "presentation/VOXA_MatColorManager.h"
#include "tests/support/ShippedAssets.h"
#include "tests/support/TestWorld.h"

namespace voxa::test {
namespace {

// The five colours all differ, so a colour read back tells which palette index it came from. SetUp
// stores them in this order, kA at 0 to kE at 4, and the expected pairs in the tests depend on
// that order.
constexpr glm::vec4 kA{1, 0, 0, 1}, kB{0, 1, 0, 1}, kC{0, 0, 1, 1}, kD{1, 1, 0, 1}, kE{0, 1, 1, 1};
constexpr const char* kGradientPath = "VOXA/Materials/Background/GradientBg";

// A seed with which the process-wide generator's first draw in [0, n) is `draw`.
std::uint32_t SeedDrawing(int draw, int n) {
    // Each trial builds a fresh generator and looks at its first draw only. The seed found is
    // therefore good for one Range(0, n) call made straight after seeding; another draw in
    // between, or a different n, would give some other index.
    for (std::uint32_t seed = 1; seed < 100000; ++seed) {
        engine::Random probe(seed);
        if (probe.Range(0, n) == draw) return seed;
    }
    // An ASSERT macro cannot be used in a function that returns a value, so the failure is
    // recorded here and the caller carries on with seed 0.
    ADD_FAILURE() << "no seed draws " << draw;
    return 0;
}

// Gives each test a fresh world with a five-colour manager and a controller on separate objects.
// The controller's targets stay unset, so a test wires up just those it needs.
class BackgroundColors : public ::testing::Test {
protected:
    void SetUp() override {
        engine::RegisterRenderComponents();
        engine::RegisterUiComponents();
        RegisterPresentationComponents();
        colors = &engine::SceneObject::Create("Colors").AddComponent<VOXA_MatColorManager>();
        colors->backgroundColors = {kA, kB, kC, kD, kE};
        controller =
            &engine::SceneObject::Create("Background").AddComponent<VOXA_GradientBgController>();
        gradient = engine::Resources::Load<engine::Material>(kGradientPath);
        // A fatal failure in SetUp keeps the test body from running, so the tests can use gradient
        // without checking it again.
        ASSERT_NE(gradient, nullptr);
    }

    // Makes the manager pick palette index `draw`. The 5 has to match the palette size set in
    // SetUp, and the seeding has to come directly before the pick.
    void Pick(int draw) {
        engine::Random::Global().Seed(SeedDrawing(draw, 5));
        colors->SetBackgroundColor(true);
    }

    TestWorld world;
    ShippedAssets assets;
    // These two point at components owned by the scene objects; the fixture does not own them.
    VOXA_MatColorManager* colors = nullptr;
    VOXA_GradientBgController* controller = nullptr;
    std::shared_ptr<const engine::Material> gradient;
};

TEST_F(BackgroundColors, TheBottomColourIsTwoPlacesAfterTheTopOneWrappingRound) {
    struct Case {
        int draw;
        glm::vec4 top, bottom;
    };
    // With five colours the bottom index is (draw + 2) % 5: 0 gives 2 (kC) without wrapping, 3
    // gives 0 (kA) and 4 gives 1 (kB).
    for (const Case& c : {Case{0, kA, kC}, Case{3, kD, kA}, Case{4, kE, kB}}) {
        SCOPED_TRACE(c.draw);
        Pick(c.draw);
        EXPECT_EQ(colors->BgTopColor(), c.top);
        EXPECT_EQ(colors->BgBottomColor(), c.bottom);
    }
    // The manager is the one found in the scene, not a new one.
    EXPECT_EQ(VOXA_MatColorManager::Instance(), colors);
}

TEST_F(BackgroundColors, ShortPalettesRepeatTheirColours) {
    // With two colours, two places on is the same index again, (i + 2) % 2 = i, so the check holds
    // for either draw and needs no seed.
    colors->backgroundColors = {kA, kB};
    colors->SetBackgroundColor(true);
    EXPECT_EQ(colors->BgTopColor(), colors->BgBottomColor());
    colors->backgroundColors = {kE};
    colors->SetBackgroundColor(true);
    EXPECT_EQ(colors->BgTopColor(), kE);
    EXPECT_EQ(colors->BgBottomColor(), kE);
}

TEST_F(BackgroundColors, WithoutRandomOrWithAnEmptyPaletteThePairStays) {
    // Sets a known pair, kD over kA, so that the checks below can tell a kept pair from a new one.
    Pick(3);
    colors->SetBackgroundColor(false);
    EXPECT_EQ(colors->BgTopColor(), kD);
    EXPECT_EQ(colors->BgBottomColor(), kA);

    colors->backgroundColors.clear();
    colors->SetBackgroundColor(true);
    EXPECT_EQ(colors->BgTopColor(), kD);
    EXPECT_EQ(colors->BgBottomColor(), kA);
    EXPECT_TRUE(world.Log().Contains("backgroundColors is empty", spdlog::level::err));
}

TEST_F(BackgroundColors, SetColorsPaintsTheRawImageAndLogsThePair) {
    engine::SceneObject& o = engine::ui::CreateUiObject("bgImage", nullptr);
    auto& raw = o.AddComponent<engine::ui::RawImage>();
    raw.material = gradient;
    controller->bgImage = &raw;

    // These components are exact in binary floating point, so they can be compared with == and
    // print without rounding in the log line.
    controller->SetColors({1, 0.5f, 0.25f, 1}, {0, 0.125f, 1, 0.5f});
    ASSERT_NE(raw.material, nullptr);
    EXPECT_EQ(raw.material->GetColor("_TopColor"), glm::vec4(1, 0.5f, 0.25f, 1));
    EXPECT_EQ(raw.material->GetColor("_BottomColor"), glm::vec4(0, 0.125f, 1, 0.5f));
    // The shared asset keeps its colours for every other background.
    EXPECT_NE(gradient->GetColor("_TopColor"), glm::vec4(1, 0.5f, 0.25f, 1));
    EXPECT_TRUE(
        world.Log().Contains("Current bg colors: Top: RGBA(1.000, 0.500, 0.250, 1.000) "
                             "Bottom: RGBA(0.000, 0.125, 1.000, 0.500)",
                             spdlog::level::info));
}

TEST_F(BackgroundColors, SetMatColorsPaintsTheMeshRenderersOwnMaterial) {
    auto& mesh = engine::SceneObject::Create("Quad").AddComponent<engine::MeshRenderer>();
    mesh.sharedMaterial = gradient;
    controller->mRenderer = &mesh;
    // SetMatColors makes its own pick, so the generator is seeded just before it. Draw 4 gives kE
    // on top and index 6 % 5 = 1, kB, below.
    engine::Random::Global().Seed(SeedDrawing(4, 5));

    controller->SetMatColors();
    EXPECT_TRUE(mesh.HasMaterialInstance());
    EXPECT_EQ(mesh.DrawnMaterial()->GetColor("_TopColor"), kE);
    EXPECT_EQ(mesh.DrawnMaterial()->GetColor("_BottomColor"), kB);
    EXPECT_EQ(mesh.DrawnMaterial()->Shader(), "Gradient");
    // The literal is the top colour stored in the shipped material; editing that asset means
    // updating it here.
    EXPECT_EQ(gradient->GetColor("_TopColor"), glm::vec4(0.98f, 0.52f, 0.44f, 1));
}

TEST_F(BackgroundColors, SetImageMatColorsLeavesTheImageDrawingWithTheSpritesMaterial) {
    auto& sprite = engine::SceneObject::Create("Sprite").AddComponent<engine::SpriteRenderer>();
    sprite.sharedMaterial = gradient;
    engine::SceneObject& o = engine::ui::CreateUiObject("image", nullptr);
    auto& image = o.AddComponent<engine::ui::Image>();
    controller->sRenderer = &sprite;
    controller->image = &image;

    engine::Random::Global().Seed(SeedDrawing(0, 5));
    controller->SetImageMatColors();
    ASSERT_NE(image.material, nullptr);
    // Compares pointers, not colours: the image must hold the sprite's very material, not an equal
    // copy.
    EXPECT_EQ(image.material.get(), sprite.DrawnMaterial());
    EXPECT_EQ(image.material->GetColor("_TopColor"), kA);
    EXPECT_EQ(image.material->GetColor("_BottomColor"), kC);

    // A second pick reaches the image through the same material.
    engine::Random::Global().Seed(SeedDrawing(3, 5));
    controller->SetImageMatColors();
    EXPECT_EQ(image.material.get(), sprite.DrawnMaterial());
    EXPECT_EQ(image.material->GetColor("_TopColor"), kD);
    EXPECT_EQ(image.material->GetColor("_BottomColor"), kA);
}

TEST_F(BackgroundColors, MissingTargetsAreLoggedAndNothingBreaks) {
    // None of the controller's targets is set here, and each call must log its own missing one.
    controller->SetMatColors();
    controller->SetImageMatColors();
    controller->SetColors(kA, kB);
    EXPECT_TRUE(world.Log().Contains("mRenderer is not set", spdlog::level::err));
    EXPECT_TRUE(world.Log().Contains("sRenderer is not set", spdlog::level::err));
    EXPECT_TRUE(world.Log().Contains("bgImage is not set", spdlog::level::err));
}

// The shipped background piece: its palette, and a controller wired to its raw image.
TEST_F(BackgroundColors, TheShippedBackgroundPaintsItsOwnImage) {
    // The shipped piece brings its own manager.
    engine::Destroy(colors->Owner());
    // Runs a frame so the fixture's manager is gone before the piece brings its own; `colors` must
    // not be used after this.
    world.Step();
    auto bg = engine::Resources::Load<engine::Template>("VOXA/Prefabs/GradientBg");
    ASSERT_NE(bg, nullptr);
    engine::SceneObject& canvas = engine::ui::CreateUiObject("Canvas", nullptr);
    canvas.AddComponent<engine::ui::Canvas>();
    engine::SceneObject& piece = bg->Instantiate(&canvas.GetTransform());
    auto* shipped = piece.GetComponent<VOXA_MatColorManager>();
    auto* paint = piece.GetComponent<VOXA_GradientBgController>();
    ASSERT_NE(shipped, nullptr);
    ASSERT_NE(paint, nullptr);
    EXPECT_EQ(shipped->backgroundColors.size(), 8u);
    ASSERT_NE(paint->bgImage.Get(), nullptr);
    EXPECT_EQ(paint->bgImage->Owner().Name(), "bgImage");
    // Before painting, the image still holds the shared asset itself.
    EXPECT_EQ(paint->bgImage->material, gradient);

    EXPECT_EQ(VOXA_MatColorManager::Instance(), shipped);
    // No seed is needed, because the painted colours are compared with whatever pair the manager
    // picked.
    shipped->SetBackgroundColor(true);
    paint->SetColors(shipped->BgTopColor(), shipped->BgBottomColor());
    EXPECT_EQ(paint->bgImage->material->GetColor("_TopColor"), shipped->BgTopColor());
    EXPECT_EQ(paint->bgImage->material->GetColor("_BottomColor"), shipped->BgBottomColor());
}

}  // namespace
}  // namespace voxa::test
