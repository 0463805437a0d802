// The UI drawn over the 3D view offscreen: blending, clipping, and the effect cameras that draw
// under and over it.
#include <gtest/gtest.h>

#include "engine/render/GpuObjectCounts.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiAtlas.h"
#include "engine/ui/UiComponents.h"
#include "engine/ui/UiRenderer.h"
#include "engine/ui/UiSystem.h"
#include "tests/engine/render/RenderFixture.h"

namespace voxa::test {
namespace {

using engine::ui::RectOf;

constexpr glm::vec4 kBackground{0.1f, 0.2f, 0.3f, 1};
constexpr glm::vec4 kGreen{0, 1, 0, 1};
constexpr glm::vec4 kRed{1, 0, 0, 1};
constexpr glm::vec4 kYellow{1, 1, 0, 1};
constexpr glm::vec4 kBlue{0, 0, 1, 1};

class UiRender : public RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        if (IsSkipped()) return;
        engine::RegisterUiComponents();
        engine::ui::InstallUi(world_->Engine());
        canvas_ = &engine::ui::CreateUiObject("Canvas", nullptr);
        canvas_->AddComponent<engine::ui::Canvas>();
    }

    // An image stretched between two anchor corners of `parent` (the canvas when null).
    engine::ui::Image& Band(const std::string& name, glm::vec2 min, glm::vec2 max, glm::vec4 color,
                            engine::SceneObject* parent = nullptr) {
        engine::SceneObject& o =
            engine::ui::CreateUiObject(name, &(parent ? parent : canvas_)->GetTransform());
        RectOf(o)->SetAnchors(min, max);
        RectOf(o)->SetSizeDelta({0, 0});
        auto& image = o.AddComponent<engine::ui::Image>();
        image.color = color;
        return image;
    }

    engine::ui::RawImage& RawPicture(const std::string& name, glm::vec2 min, glm::vec2 max,
                                     std::shared_ptr<const engine::Texture> texture) {
        engine::SceneObject& o = engine::ui::CreateUiObject(name, &canvas_->GetTransform());
        RectOf(o)->SetAnchors(min, max);
        RectOf(o)->SetSizeDelta({0, 0});
        auto& raw = o.AddComponent<engine::ui::RawImage>();
        raw.texture = std::move(texture);
        return raw;
    }

    static engine::ui::UiSystem& Ui() { return *engine::ui::UiSystem::Current(); }

    engine::SceneObject* canvas_ = nullptr;
};

TEST_P(UiRender, ImagesBlendOverTheSceneAndMasksClipTheirChildren) {
    AddCamera({0, 0, -10}, {0, 0, 0}, kBackground);
    Band("Bottom", {0, 0}, {1, 0.25f}, kGreen);
    Band("Veil", {0, 0.75f}, {1, 1}, {1, 1, 1, 0.5f});
    engine::SceneObject& view = Band("View", {0.25f, 0.4f}, {0.75f, 0.6f}, {0, 0, 0, 0}).Owner();
    view.AddComponent<engine::ui::RectMask2D>();
    engine::ui::Image& wide = Band("Wide", {-1, 0}, {2, 1}, kRed, &view);
    (void)wide;

    const engine::Image frame = Frame("blend-clip");
    EXPECT_TRUE(ColorNear(frame.At(90, kHeight - 10), kGreen));
    EXPECT_TRUE(ColorNear(frame.At(90, 10), (kBackground + glm::vec4(1)) * 0.5f, 0.02f));
    EXPECT_TRUE(ColorNear(frame.At(90, 160), kRed));
    // The red child reaches across the whole width, but is shown only inside its view.
    EXPECT_TRUE(ColorNear(frame.At(10, 160), kBackground));
    EXPECT_TRUE(ColorNear(frame.At(170, 160), kBackground));
    EXPECT_TRUE(ColorNear(frame.At(90, 110), kBackground));
}

// A background effect (under "BgEffectCamera") lies under the UI; a UI effect (under
// "ParticleCamera", drawn after the overlays) lies over it; the main camera draws neither.
TEST_P(UiRender, EffectCamerasDrawUnderAndOverTheUi) {
    engine::Camera& main = AddCamera({0, 0, -10}, {0, 0, 0}, kBackground);
    engine::Camera& bg = AddCamera({0, 0, -10}, {0, 0, 0});
    bg.Owner().SetName("BgEffectCamera");
    bg.childrenOnly = true;
    bg.clearColor = false;
    bg.depth = 1;
    engine::Camera& particles = AddCamera({0, 0, -10}, {0, 0, 0});
    particles.Owner().SetName("ParticleCamera");
    particles.childrenOnly = true;
    particles.afterOverlays = true;
    particles.clearColor = false;
    particles.depth = 2;
    engine::MeshShape big = Shape(engine::MeshKind::Sphere);
    big.radius = 3;
    AddMesh("Rain", big, {0, 0, 0}, MakeMaterial("Unlit", kRed))
        .GetTransform()
        .SetParent(&bg.GetTransform());
    engine::MeshShape small = Shape(engine::MeshKind::Sphere);
    small.radius = 1;
    AddMesh("Sparks", small, {0, 0, 0}, MakeMaterial("Unlit", kYellow))
        .GetTransform()
        .SetParent(&particles.GetTransform());
    Band("LeftPanel", {0, 0}, {0.55f, 1}, kGreen);

    const engine::Image frame = Frame("effects");
    const glm::ivec2 centre = PixelOf(main, {0, 0, 0});
    const glm::ivec2 leftOfSparks = PixelOf(main, {-2, 0, 0});
    const glm::ivec2 rightOnRain = PixelOf(main, {2.2f, 0, 0});
    EXPECT_TRUE(ColorNear(frame.At(centre.x, centre.y), kYellow));
    EXPECT_TRUE(ColorNear(frame.At(leftOfSparks.x, leftOfSparks.y), kGreen));
    EXPECT_TRUE(ColorNear(frame.At(rightOnRain.x, rightOnRain.y), kRed));
    EXPECT_TRUE(ColorNear(frame.At(kWidth - 3, 3), kBackground));
    EXPECT_EQ(render_->LastFrameStats().cameras, 3);
    EXPECT_EQ(render_->LastFrameStats().opaqueDraws, 2) << "each effect drawn by its camera only";
}

// A canvas marked behindScene (nested in the screen's canvas) lies under the 3D scene and under
// the effects of a behind-scene camera, which in turn cannot hide the scene even where they are
// nearer; the rest of the UI lies over everything.
TEST_P(UiRender, ABackdropCanvasAndItsEffectCameraLieBehindTheScene) {
    engine::Camera& main = AddCamera({0, 0, -10}, {0, 0, 0}, kBackground);
    engine::Camera& behind = AddCamera({0, 0, -10}, {0, 0, 0});
    behind.childrenOnly = true;
    behind.behindScene = true;
    behind.depth = 1;  // its depth does not matter: behind is behind
    AddMesh("Tower", Shape(engine::MeshKind::Sphere), {0, 0, 0}, MakeMaterial("Unlit", kRed));
    engine::MeshShape mote = Shape(engine::MeshKind::Sphere);
    mote.radius = 0.3f;
    // One mote nearer than the tower (the tower must still cover it), one beside it.
    AddMesh("NearMote", mote, {0, 0, -5}, MakeMaterial("Unlit", kYellow))
        .GetTransform()
        .SetParent(&behind.GetTransform());
    AddMesh("SideMote", mote, {1.6f, 0, -5}, MakeMaterial("Unlit", kYellow))
        .GetTransform()
        .SetParent(&behind.GetTransform());
    engine::SceneObject& backdrop =
        engine::ui::CreateUiObject("Backdrop", &canvas_->GetTransform());
    backdrop.AddComponent<engine::ui::Canvas>().behindScene = true;
    Band("Picture", {0, 0}, {1, 1}, kGreen, &backdrop);
    Band("Panel", {0, 0}, {0.2f, 1}, kBlue);

    const engine::Image frame = Frame("behind-scene");
    const glm::ivec2 tower = PixelOf(main, {0, 0, 0});
    const glm::ivec2 side = PixelOf(main, {1.6f, 0, -5});
    EXPECT_TRUE(ColorNear(frame.At(tower.x, tower.y), kRed)) << "the scene covers what is behind";
    EXPECT_TRUE(ColorNear(frame.At(side.x, side.y), kYellow)) << "the effect over the picture";
    EXPECT_TRUE(ColorNear(frame.At(kWidth - 3, 3), kGreen)) << "the picture over the sky";
    EXPECT_TRUE(ColorNear(frame.At(3, kHeight / 2), kBlue)) << "the UI over everything";
    EXPECT_EQ(render_->LastFrameStats().backdrops, 1);
    EXPECT_EQ(render_->LastFrameStats().cameras, 2);

    // The pointer finds the UI first and the picture where nothing is over it.
    auto* ui = engine::ui::UiSystem::Current();
    ASSERT_NE(ui, nullptr);
    engine::ui::Graphic* onPanel = ui->Raycast({3, kHeight / 2});
    engine::ui::Graphic* onPicture = ui->Raycast({kWidth - 3, kHeight / 2});
    ASSERT_TRUE(onPanel && onPicture);
    EXPECT_EQ(onPanel->Owner().Name(), "Panel");
    EXPECT_EQ(onPicture->Owner().Name(), "Picture");
}

// A canvas marked topmost (a window of the host) covers even the effects drawn over the UI,
// though its sortingOrder is below the game's canvas, and takes the pointer first.
TEST_P(UiRender, ATopmostCanvasLiesOverTheEffectsDrawnOverTheUi) {
    engine::Camera& main = AddCamera({0, 0, -10}, {0, 0, 0}, kBackground);
    engine::Camera& effects = AddCamera({0, 0, -10}, {0, 0, 0});
    effects.childrenOnly = true;
    effects.afterOverlays = true;
    effects.clearColor = false;
    effects.depth = 1;
    engine::MeshShape big = Shape(engine::MeshKind::Sphere);
    big.radius = 3;
    AddMesh("Fireworks", big, {0, 0, 0}, MakeMaterial("Unlit", kRed))
        .GetTransform()
        .SetParent(&effects.GetTransform());
    Band("Hud", {0, 0}, {1, 1}, kGreen);
    engine::SceneObject& host = engine::ui::CreateUiObject("Host", nullptr);
    auto& hostCanvas = host.AddComponent<engine::ui::Canvas>();
    hostCanvas.topmost = true;
    hostCanvas.sortingOrder = -5;
    Band("Window", {0.5f, 0}, {1, 1}, kBlue, &host);

    const engine::Image frame = Frame("topmost");
    const glm::ivec2 effectOnHud = PixelOf(main, {-1.5f, 0, 0});
    const glm::ivec2 effectUnderWindow = PixelOf(main, {1.5f, 0, 0});
    EXPECT_TRUE(ColorNear(frame.At(effectOnHud.x, effectOnHud.y), kRed)) << "effects over the UI";
    EXPECT_TRUE(ColorNear(frame.At(effectUnderWindow.x, effectUnderWindow.y), kBlue))
        << "the window over the effects";
    EXPECT_TRUE(ColorNear(frame.At(3, 3), kGreen));
    EXPECT_EQ(render_->LastFrameStats().topOverlays, 1);
    EXPECT_EQ(Ui().Renderer()->LastFrameBatches(), 2) << "the draws of both passes";

    engine::ui::Graphic* onWindow = Ui().Raycast({kWidth - 3, kHeight / 2});
    engine::ui::Graphic* onHud = Ui().Raycast({3, kHeight / 2});
    ASSERT_TRUE(onWindow && onHud);
    EXPECT_EQ(onWindow->Owner().Name(), "Window");
    EXPECT_EQ(onHud->Owner().Name(), "Hud");
}

TEST_P(UiRender, AChineseLabelIsDrawnInItsColour) {
    AddCamera({0, 0, -10}, {0, 0, 0}, kBackground);
    engine::SceneObject& o = engine::ui::CreateUiObject("Label", &canvas_->GetTransform());
    RectOf(o)->SetSizeDelta({1000, 400});
    auto& label = o.AddComponent<engine::ui::Text>();
    label.text = "第12关";
    label.fontSize = 300;
    label.color = kYellow;
    label.alignment = engine::ui::TextAlignment::MiddleCenter;
    const engine::Image frame = Frame("label");
    int ink = 0, stray = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const glm::vec4 c = frame.At(x, y);
            const bool yellow = ColorNear(c, kYellow, 0.05f);
            const bool inBox = std::abs(y - kHeight / 2) < 28 && std::abs(x - kWidth / 2) < 70;
            if (yellow && inBox) ++ink;
            if (!ColorNear(c, kBackground, 0.02f) && !inBox) ++stray;
        }
    EXPECT_GT(ink, 100);
    EXPECT_EQ(stray, 0);
}

// A selected input field shows its caret just after its text, and the caret blinks.
TEST_P(UiRender, ASelectedInputFieldShowsABlinkingCaretAfterItsText) {
    AddCamera({0, 0, -10}, {0, 0, 0}, kBackground);
    engine::SceneObject& o = engine::ui::CreateUiObject("Name", &canvas_->GetTransform());
    RectOf(o)->SetSizeDelta({1000, 300});
    engine::SceneObject& label = engine::ui::CreateUiObject("Text", &o.GetTransform());
    RectOf(label)->SetSizeDelta({1000, 300});
    auto& text = label.AddComponent<engine::ui::Text>();
    text.fontSize = 200;
    text.color = kGreen;
    text.alignment = engine::ui::TextAlignment::MiddleLeft;
    auto& field = o.AddComponent<engine::ui::InputField>();
    field.textComponent = &text;
    field.caretColor = kRed;
    field.SetText("玩家");
    world_->Engine().GetSystem<engine::ui::UiSystem>()->Select(&field);
    ASSERT_TRUE(field.IsFocused());

    auto caretColumns = [](const engine::Image& frame) {
        std::vector<int> columns;
        for (int x = 0; x < kWidth; ++x)
            if (ColorNear(frame.At(x, kHeight / 2), kRed, 0.05f)) columns.push_back(x);
        return columns;
    };
    auto inkRight = [](const engine::Image& frame) {
        int right = -1;
        for (int y = kHeight / 2 - 20; y < kHeight / 2 + 20; ++y)
            for (int x = 0; x < kWidth; ++x)
                if (frame.At(x, y).y > 0.6f && frame.At(x, y).x < 0.3f) right = std::max(right, x);
        return right;
    };
    const engine::Image shown = Frame("caret");
    const std::vector<int> caret = caretColumns(shown);
    ASSERT_FALSE(caret.empty());
    const int glyphsEnd = inkRight(shown);
    EXPECT_GT(glyphsEnd, 0);
    EXPECT_GE(caret.front(), glyphsEnd - 2) << "the caret stands after the two characters";
    EXPECT_LE(caret.front(), glyphsEnd + 8);
    world_->RunFor(0.5);
    EXPECT_TRUE(caretColumns(Frame("caret-off")).empty());
}

// A gradient material on a graphic replaces its picture by the two colours, top to bottom; a
// material handed over by a renderer keeps showing the renderer's later changes.
TEST_P(UiRender, AGradientMaterialPaintsTheGraphicTopToBottom) {
    AddCamera({0, 0, -10}, {0, 0, 0}, kBackground);
    engine::ui::Image& plain = Band("Plain", {0, 0}, {0.5f, 1}, {1, 1, 1, 1});
    engine::ui::Image& shown = Band("Shown", {0.5f, 0}, {1, 1}, {1, 1, 1, 1});
    engine::Material& own = plain.EditableMaterial();
    own.SetColor("_TopColor", kRed);
    own.SetColor("_BottomColor", kGreen);
    auto handed = std::make_shared<engine::Material>("Bg", "Gradient");
    handed->SetColor("_TopColor", kYellow);
    handed->SetColor("_BottomColor", kRed);
    shown.material = handed;

    engine::Image frame = Frame("gradient");
    // Rows count from the top of the picture.
    EXPECT_TRUE(ColorNear(frame.At(45, 1), kRed, 0.03f));
    EXPECT_TRUE(ColorNear(frame.At(45, kHeight - 2), kGreen, 0.03f));
    EXPECT_TRUE(ColorNear(frame.At(45, kHeight / 2), (kRed + kGreen) * 0.5f, 0.03f));
    EXPECT_TRUE(ColorNear(frame.At(135, 1), kYellow, 0.03f));

    handed->SetColor("_TopColor", kGreen);
    frame = Frame();
    EXPECT_TRUE(ColorNear(frame.At(135, 1), kGreen, 0.03f));
    // A material of another shader leaves the graphic drawn as usual.
    shown.material = std::make_shared<engine::Material>("Other", "Lit");
    frame = Frame();
    EXPECT_TRUE(ColorNear(frame.At(135, 1), {1, 1, 1, 1}));
}

// A score counting up and labels that come and go leave no texture behind on the GPU.
TEST_P(UiRender, ChangingAndRemovedTextsLeaveNoTextureBehind) {
    AddCamera({0, 0, -10}, {0, 0, 0}, kBackground);
    engine::SceneObject& o = engine::ui::CreateUiObject("Score", &canvas_->GetTransform());
    RectOf(o)->SetSizeDelta({1000, 400});
    auto& score = o.AddComponent<engine::ui::Text>();
    score.text = "0";
    score.fontSize = 200;
    Frame();
    // Texts are small pictures: they go into the atlas's page, which stays.
    const engine::ui::UiAtlas& atlas = Ui().Renderer()->Atlas();
    const std::int64_t shown = engine::LiveGpuObjects().textures;
    ASSERT_EQ(atlas.Pictures(), 1);
    for (int points = 1; points <= 12; ++points) {
        score.text = std::to_string(points * 7);
        Frame();
        EXPECT_EQ(engine::LiveGpuObjects().textures, shown) << "at " << score.text;
        EXPECT_EQ(atlas.Pictures(), 1) << "at " << score.text;
    }
    for (int flyer = 0; flyer < 4; ++flyer) {
        engine::SceneObject& plus = engine::ui::CreateUiObject("Plus", &canvas_->GetTransform());
        RectOf(plus)->SetSizeDelta({400, 200});
        plus.AddComponent<engine::ui::Text>().text = "+" + std::to_string(flyer + 2);
        Frame();
        EXPECT_EQ(atlas.Pictures(), 2);
        engine::Destroy(plus);
        Frame();
        Frame();
        EXPECT_EQ(atlas.Pictures(), 1) << "the flying text's is let go";
        EXPECT_EQ(engine::LiveGpuObjects().textures, shown);
    }
}

// Pictures of two rows each (top colour over bottom colour) stretched side by side.
struct TwoRowPicture {
    glm::vec4 top;
    glm::vec4 bottom;
};

std::shared_ptr<const engine::Texture> TwoRows(const TwoRowPicture& p, int width = 2) {
    engine::Image image{width, 2, {}};
    for (const glm::vec4& c : {p.top, p.bottom})
        for (int x = 0; x < width; ++x)
            for (int channel = 0; channel < 4; ++channel)
                image.rgba.push_back(static_cast<std::uint8_t>(c[channel] * 255.0f));
    return std::make_shared<engine::Texture>("TwoRows", std::move(image));
}

// Small pictures and plain colours one after the other draw from one atlas page in one draw
// call, each picture exactly as from a texture of its own: its top and bottom rows pure at its
// edges (no neighbour bleeds in), the two blended between.
TEST_P(UiRender, SmallPicturesDrawFromOneAtlasPageAsFromTheirOwnTextures) {
    AddCamera({0, 0, -10}, {0, 0, 0}, kBackground);
    const TwoRowPicture pictures[] = {
        {kRed, kGreen}, {kBlue, kYellow}, {kGreen, kBlue}, {kYellow, kRed}};
    std::vector<std::shared_ptr<const engine::Texture>> textures;
    std::vector<engine::ui::RawImage*> pictureImages;
    for (int i = 0; i < 4; ++i) {
        textures.push_back(TwoRows(pictures[i]));
        pictureImages.push_back(
            &RawPicture("Picture", {i * 0.25f, 0.5f}, {(i + 1) * 0.25f, 1}, textures.back()));
        Band("Plain", {i * 0.25f, 0}, {(i + 1) * 0.25f, 0.25f}, i % 2 ? kBlue : kYellow);
    }
    const engine::Image frame = Frame("atlas");
    for (int i = 0; i < 4; ++i) {
        const int x = kWidth * i / 4 + kWidth / 8;
        EXPECT_TRUE(ColorNear(frame.At(x, 0), pictures[i].top, 0.01f)) << i;
        EXPECT_TRUE(ColorNear(frame.At(x, kHeight / 2 - 1), pictures[i].bottom, 0.01f)) << i;
        EXPECT_TRUE(ColorNear(frame.At(x, kHeight / 4),
                              (pictures[i].top + pictures[i].bottom) * 0.5f, 0.03f))
            << i;
        EXPECT_TRUE(ColorNear(frame.At(x, kHeight - 5), i % 2 ? kBlue : kYellow)) << i;
    }
    EXPECT_EQ(Ui().Renderer()->Atlas().Pictures(), 4);
    EXPECT_EQ(Ui().Renderer()->Atlas().Pages(), 1);
    EXPECT_EQ(Ui().Renderer()->LastFrameBatches(), 1);
    // The page goes with the last of its pictures.
    const std::int64_t withPage = engine::LiveGpuObjects().textures;
    textures.clear();
    for (engine::ui::RawImage* picture : pictureImages)
        engine::Destroy(picture->Owner());
    Frame();
    Frame();
    EXPECT_EQ(Ui().Renderer()->Atlas().Pictures(), 0);
    EXPECT_EQ(Ui().Renderer()->Atlas().Pages(), 0);
    EXPECT_EQ(engine::LiveGpuObjects().textures, withPage - 1);
}

std::shared_ptr<const engine::Texture> Solid(glm::vec4 colour, int width, int height) {
    engine::Image image{width, height, {}};
    for (int i = 0; i < width * height; ++i)
        for (int channel = 0; channel < 4; ++channel)
            image.rgba.push_back(static_cast<std::uint8_t>(colour[channel] * 255.0f));
    return std::make_shared<engine::Texture>("Solid", std::move(image));
}

// A batch is drawn together with an earlier one of the same page only when nothing drawn between
// them lies under it: what is drawn over what stays as it was.
TEST_P(UiRender, BatchesJoinOnlyPastWhatTheyDoNotOverlap) {
    AddCamera({0, 0, -10}, {0, 0, 0}, kBackground);
    struct Case {
        float greenFrom;  // left edge of the tall picture drawn between the two small ones
        int draws;
    } cases[] = {{0.0f, 2}, {0.25f, 3}};
    const auto red = Solid(kRed, 2, 2), green = Solid(kGreen, 2, 100), blue = Solid(kBlue, 2, 2);
    for (const Case& c : cases) {
        engine::ui::RawImage& a = RawPicture("Red", {0, 0.5f}, {0.5f, 1}, red);
        engine::ui::RawImage& b =
            RawPicture("Green", {c.greenFrom, 0}, {c.greenFrom + 0.5f, 0.5f}, green);
        engine::ui::RawImage& d = RawPicture("Blue", {0.5f, 0}, {1, 0.5f}, blue);
        const engine::Image frame = Frame();
        EXPECT_TRUE(ColorNear(frame.At(kWidth / 4, kHeight / 4), kRed)) << c.greenFrom;
        EXPECT_TRUE(ColorNear(frame.At(kWidth * 3 / 10, kHeight * 3 / 4), kGreen)) << c.greenFrom;
        EXPECT_TRUE(ColorNear(frame.At(kWidth * 6 / 10, kHeight * 3 / 4), kBlue))
            << "the blue one stays over the green one, from " << c.greenFrom;
        EXPECT_EQ(Ui().Renderer()->LastFrameBatches(), c.draws) << c.greenFrom;
        for (engine::ui::RawImage* picture : {&a, &b, &d})
            engine::Destroy(picture->Owner());
    }
}

// A picture too wide for the atlas, and one drawn with coordinates beyond its edges, each take a
// texture of their own and show as before: the second clamped to its edge columns.
TEST_P(UiRender, WidePicturesAndCoordinatesBeyondThePictureUseTheirOwnTexture) {
    AddCamera({0, 0, -10}, {0, 0, 0}, kBackground);
    RawPicture("Wide", {0, 0.5f}, {1, 1}, TwoRows({kRed, kGreen}, engine::ui::UiAtlas::kPageSize));
    engine::Image columns{2, 1, {0, 0, 255, 255, 255, 255, 0, 255}};  // blue, yellow
    RawPicture("Beyond", {0, 0}, {1, 0.5f},
               std::make_shared<engine::Texture>("Columns", std::move(columns)))
        .uvRect = {-1.0f, 0.0f, 3.0f, 1.0f};
    const engine::Image frame = Frame("own-textures");
    EXPECT_TRUE(ColorNear(frame.At(kWidth / 2, 0), kRed, 0.01f));
    EXPECT_TRUE(ColorNear(frame.At(kWidth / 2, kHeight / 2 - 1), kGreen, 0.01f));
    EXPECT_TRUE(ColorNear(frame.At(3, kHeight * 3 / 4), kBlue, 0.01f));
    EXPECT_TRUE(ColorNear(frame.At(kWidth - 3, kHeight * 3 / 4), kYellow, 0.01f));
    EXPECT_EQ(Ui().Renderer()->Atlas().Pictures(), 1) << "the two-texel picture is packed";
    EXPECT_EQ(Ui().Renderer()->LastFrameBatches(), 2);
}

// A picture asked for ahead is uploaded at the next frame though nothing draws it, where its
// first draw would have placed it, and is then drawn from that copy without a second upload; one
// let go before that frame is not uploaded at all.
TEST_P(UiRender, PicturesAskedAheadAreUploadedBeforeTheirFirstDraw) {
    AddCamera({0, 0, -10}, {0, 0, 0}, kBackground);
    Frame();
    const struct Case {
        const char* what;
        int width;
        int atlasPictures;  // after the upload
    } cases[] = {{"small, into the atlas", 2, 1},
                 {"wide, a texture of its own", engine::ui::UiAtlas::kPageSize, 0}};
    for (const Case& c : cases) {
        const std::int64_t before = engine::LiveGpuObjects().textures;
        std::shared_ptr<const engine::Texture> dropped = TwoRows({kBlue, kYellow}, c.width);
        Ui().UploadsAhead().Ask(dropped);
        dropped.reset();
        Frame();
        EXPECT_EQ(engine::LiveGpuObjects().textures, before) << c.what << ": let go, not uploaded";

        std::shared_ptr<const engine::Texture> picture = TwoRows({kRed, kGreen}, c.width);
        Ui().UploadsAhead().Ask(picture);
        Frame();
        const std::int64_t uploaded = engine::LiveGpuObjects().textures;
        EXPECT_EQ(uploaded, before + 1) << c.what;
        EXPECT_EQ(Ui().Renderer()->Atlas().Pictures(), c.atlasPictures) << c.what;

        engine::ui::RawImage& shown = RawPicture("Shown", {0, 0}, {1, 1}, picture);
        const engine::Image frame = Frame();
        EXPECT_TRUE(ColorNear(frame.At(kWidth / 2, 0), kRed, 0.01f)) << c.what;
        EXPECT_TRUE(ColorNear(frame.At(kWidth / 2, kHeight - 1), kGreen, 0.01f)) << c.what;
        EXPECT_EQ(engine::LiveGpuObjects().textures, uploaded) << c.what << ": drawn from it";
        EXPECT_EQ(Ui().Renderer()->Atlas().Pictures(), c.atlasPictures) << c.what;
        engine::Destroy(shown.Owner());
        picture.reset();
        Frame();
        Frame();
        EXPECT_EQ(engine::LiveGpuObjects().textures, before) << c.what << ": gone with its holder";
    }
}

INSTANTIATE_TEST_SUITE_P(Apis, UiRender,
                         testing::Values(engine::GLApi::Desktop33, engine::GLApi::Es30), ApiName);

}  // namespace
}  // namespace voxa::test
