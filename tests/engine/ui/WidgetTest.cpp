// Toggles, sliders and images: values, events and sizes.
#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextRaster.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiMesh.h"
#include "tests/engine/ui/UiFixture.h"

namespace voxa::test {
namespace {

using engine::ui::RectOf;
using engine::ui::Slider;
using engine::ui::Toggle;

std::shared_ptr<const engine::Texture> Picture(int w, int h) {
    engine::Image pixels;
    pixels.width = w;
    pixels.height = h;
    pixels.rgba.assign(static_cast<std::size_t>(w) * h * 4, 255);
    return std::make_shared<const engine::Texture>("picture", std::move(pixels));
}

class Widgets : public UiFixture {
protected:
    Toggle& AddToggle(const std::string& name, glm::vec2 at, std::vector<bool>& heard) {
        engine::SceneObject& o = Rect(name, at, {100, 100});
        o.AddComponent<engine::ui::Image>();
        engine::SceneObject& check = Rect("Check", {0, 0}, {60, 60}, &o);
        Toggle& t = o.AddComponent<Toggle>();
        t.graphic = &check.AddComponent<engine::ui::Image>();
        t.SetIsOn(false);
        t.onValueChanged.AddListener([&heard](bool on) { heard.push_back(on); });
        return t;
    }

    // A slider 1000 units wide at the canvas centre, with a fill and a handle.
    Slider& AddSlider(std::vector<float>& heard) {
        engine::SceneObject& o = Rect("Slider", {0, 0}, {1000, 40});
        o.AddComponent<engine::ui::Image>();
        engine::SceneObject& fillArea = Rect("FillArea", {0, 0}, {0, 0}, &o);
        RectOf(fillArea)->SetAnchors({0, 0}, {1, 1});
        engine::SceneObject& fill = Rect("Fill", {0, 0}, {0, 0}, &fillArea);
        fill.AddComponent<engine::ui::Image>();
        engine::SceneObject& handleArea = Rect("HandleArea", {0, 0}, {0, 0}, &o);
        RectOf(handleArea)->SetAnchors({0, 0}, {1, 1});
        engine::SceneObject& handle = Rect("Handle", {0, 0}, {40, 0}, &handleArea);
        handle.AddComponent<engine::ui::Image>();
        Slider& s = o.AddComponent<Slider>();
        s.fillRect = RectOf(fill);
        s.handleRect = RectOf(handle);
        s.onValueChanged.AddListener([&heard](float v) { heard.push_back(v); });
        return s;
    }
};

TEST_F(Widgets, AToggleFlipsOnClickShowsItsMarkAndSaysSo) {
    std::vector<bool> heard;
    Toggle& t = AddToggle("Double", {0, 0}, heard);
    EXPECT_FALSE(t.graphic->IsEnabled());
    Tap({0, 0});
    EXPECT_TRUE(t.IsOn());
    EXPECT_TRUE(t.graphic->IsEnabled());
    t.SetIsOn(true);  // no change, no event
    t.SetIsOn(false);
    EXPECT_FALSE(t.graphic->IsEnabled());
    t.SetIsOn(true, false);  // quietly
    EXPECT_EQ(heard, (std::vector<bool>{true, false}));
}

TEST_F(Widgets, TogglesOfAGroupKeepOneOn) {
    std::vector<bool> a, b;
    engine::SceneObject& groupObject = Rect("Group", {0, 600}, {10, 10});
    auto& group = groupObject.AddComponent<engine::ui::ToggleGroup>();
    Toggle& male = AddToggle("Male", {-200, 0}, a);
    Toggle& female = AddToggle("Female", {200, 0}, b);
    male.group = &group;
    female.group = &group;
    Tap({-200, 0});
    Tap({200, 0});
    EXPECT_FALSE(male.IsOn());
    EXPECT_TRUE(female.IsOn());
    Tap({200, 0});  // the one that is on stays on
    EXPECT_TRUE(female.IsOn());
    EXPECT_EQ(a, (std::vector<bool>{true, false}));
    EXPECT_EQ(b, (std::vector<bool>{true}));
}

TEST_F(Widgets, ASliderKeepsItsValueWithinItsLimitsAndShowsIt) {
    std::vector<float> heard;
    Slider& s = AddSlider(heard);
    s.SetMaxValue(0.8f);
    s.SetValue(1.0f);  // a stored 1 on a slider that ends at 0.8
    EXPECT_FLOAT_EQ(s.Value(), 0.8f);
    s.SetMinValue(0);
    s.SetMaxValue(29);
    s.wholeNumbers = true;
    s.SetValue(14.6f);
    EXPECT_FLOAT_EQ(s.Value(), 15.0f);
    s.SetValue(-3);
    EXPECT_FLOAT_EQ(s.Value(), 0.0f);
    EXPECT_EQ(heard, (std::vector<float>{0.8f, 15.0f, 0.0f}));

    s.SetValue(29.0f * 0.25f);
    const float t = s.NormalizedValue();
    EXPECT_NEAR(s.fillRect.Get()->Size().x, 1000 * t, 1e-2f);
    EXPECT_NEAR(s.handleRect->LocalPosition().x, -500 + 1000 * t, 1e-2f);
}

TEST_F(Widgets, PressingAndDraggingOnASliderMovesItsValue) {
    std::vector<float> heard;
    Slider& s = AddSlider(heard);
    Tap({250, 0});  // three quarters along
    EXPECT_NEAR(s.Value(), 0.75f, 1e-3f);
    Drag({0, 0}, {-450, 10});
    EXPECT_NEAR(s.Value(), 0.05f, 1e-3f);
    Drag({0, 0}, {900, 0});  // past the end
    EXPECT_FLOAT_EQ(s.Value(), 1.0f);
    s.SetInteractable(false);
    Tap({-250, 0});
    EXPECT_FLOAT_EQ(s.Value(), 1.0f);
}

TEST_F(Widgets, ImagesTakeTheirPicturesNativeSize) {
    engine::SceneObject& o = Rect("Title", {0, 0}, {10, 10});
    auto& image = o.AddComponent<engine::ui::Image>();
    image.sprite = std::make_shared<const engine::Sprite>("plate", Picture(512, 256),
                                                          glm::vec4(0, 0, 300, 120));
    RectOf(o)->SetAnchors({0, 0}, {1, 0});  // stretched across: native size undoes it
    image.SetNativeSize();
    EXPECT_EQ(RectOf(o)->Size(), glm::vec2(300, 120));

    engine::SceneObject& r = Rect("Win", {0, 0}, {10, 10});
    auto& raw = r.AddComponent<engine::ui::RawImage>();
    raw.texture = Picture(640, 360);
    raw.SetNativeSize();
    EXPECT_EQ(RectOf(r)->Size(), glm::vec2(640, 360));
    // Without a picture the size stays.
    auto& empty = Rect("Empty", {0, 0}, {33, 44}).AddComponent<engine::ui::Image>();
    empty.SetNativeSize();
    EXPECT_EQ(RectOf(empty.Owner())->Size(), glm::vec2(33, 44));
}

// A sliced panel keeps its corners at the sprite's border size however it is stretched.
TEST_F(Widgets, ASlicedImageStretchesOnlyItsMiddle) {
    engine::SceneObject& o = Rect("Panel", {0, 0}, {300, 100});
    auto& image = o.AddComponent<engine::ui::Image>();
    image.sprite =
        std::make_shared<const engine::Sprite>("panel", Picture(64, 64), glm::vec4(0, 0, 64, 64),
                                               glm::vec2(0.5f), 100.0f, glm::vec4(20, 10, 20, 10));
    image.type = engine::ui::ImageType::Sliced;
    engine::ui::UiMesh mesh;
    std::vector<engine::ui::UiSystem::DrawItem> scratch;
    engine::ui::UiSystem::BuildMesh(*canvas_, mesh, scratch);
    ASSERT_EQ(mesh.Vertices().size(), 9u * 4u);
    const auto& v = mesh.Vertices();
    // Quads run row by row from the lower left; corners are (min, (min.x, max.y), max, ...).
    EXPECT_FLOAT_EQ(v[0].position.x, -150);
    EXPECT_FLOAT_EQ(v[2].position.x, -130);         // the left border: 20 units
    EXPECT_FLOAT_EQ(v[2].position.y, -40);          // the bottom border: 10 units
    EXPECT_FLOAT_EQ(v[4 * 4 + 2].position.x, 130);  // the middle reaches the right border
    EXPECT_NEAR(v[2].uv.x, 20.0f / 64.0f, 1e-5f);
    EXPECT_NEAR(v[4 * 4 + 2].uv.x, 44.0f / 64.0f, 1e-5f);

    // Filled to a third from the left: a third of the rectangle and of the picture.
    image.type = engine::ui::ImageType::Filled;
    image.fillAmount = 1.0f / 3.0f;
    engine::ui::UiSystem::BuildMesh(*canvas_, mesh, scratch);
    ASSERT_EQ(mesh.Vertices().size(), 4u);
    EXPECT_NEAR(mesh.Vertices()[2].position.x, -50, 1e-3f);
    EXPECT_NEAR(mesh.Vertices()[2].uv.x, 1.0f / 3.0f, 1e-5f);
}

// A graphic's own material is a copy made once; a new material given later is copied afresh,
// and a clone writes into a copy of its own.
// A text's texture is the cached rendering itself: its pixels are held once, not copied.
TEST_F(Widgets, ATextsTextureSharesThePixelsOfItsCachedRendering) {
    engine::SceneObject& o = Rect("Label", {0, 0}, {600, 200});
    auto& label = o.AddComponent<engine::ui::Text>();
    label.fontSize = 60;
    for (const char* shown : {"第12关", "第13关"}) {
        label.text = shown;
        const std::shared_ptr<const engine::Texture> texture = label.MainTexture();
        ASSERT_NE(texture, nullptr) << shown;
        ASSERT_NE(label.LastImage(), nullptr) << shown;
        EXPECT_EQ(texture->Pixels().get(), &label.LastImage()->image) << shown;
        EXPECT_EQ(texture->Width(), label.LastImage()->image.width) << shown;
        EXPECT_GT(texture->Width(), 0) << shown;
    }
}

// A hidden text lets its rendering go, so that only the cache and the texts on screen hold
// pixels (and the renderer its copies of them); shown again, it is drawn from the cache.
TEST_F(Widgets, AHiddenTextHoldsNoRenderingAndComesBackFromTheCache) {
    engine::SceneObject& o = Rect("Label", {0, 0}, {600, 200});
    auto& label = o.AddComponent<engine::ui::Text>();
    label.fontSize = 60;
    label.text = "隐藏的文字 7";
    std::shared_ptr<const engine::Texture> shown = label.MainTexture();
    ASSERT_NE(shown, nullptr);
    const std::shared_ptr<const engine::Image> pixels = shown->Pixels();
    const std::weak_ptr<const engine::Texture> picture = shown;
    shown.reset();
    engine::ui::TextRaster& raster = engine::ui::TextRaster::Shared();

    o.SetActive(false);
    EXPECT_EQ(label.LastImage(), nullptr);
    EXPECT_TRUE(picture.expired()) << "the hidden text still holds its picture";
    o.SetActive(true);
    const std::uint64_t renders = raster.Stats().renders;
    const std::shared_ptr<const engine::Texture> again = label.MainTexture();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->Pixels(), pixels);
    EXPECT_EQ(raster.Stats().renders, renders);
}

TEST_F(Widgets, AnEditableMaterialIsTheGraphicsOwnCopy) {
    engine::SceneObject& o = Rect("Bg", {0, 0}, {100, 100});
    auto& raw = o.AddComponent<engine::ui::RawImage>();
    auto shared = std::make_shared<engine::Material>("Bg", "Gradient");
    shared->SetColor("_TopColor", {1, 0, 0, 1});
    raw.material = shared;

    engine::Material& own = raw.EditableMaterial();
    own.SetColor("_TopColor", {0, 0, 1, 1});
    EXPECT_EQ(shared->GetColor("_TopColor"), glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(raw.material.get(), &own);
    EXPECT_EQ(&raw.EditableMaterial(), &own);

    auto other = std::make_shared<engine::Material>("Other", "Gradient");
    raw.material = other;
    engine::Material& second = raw.EditableMaterial();
    EXPECT_NE(&second, other.get());
    EXPECT_EQ(second.Name(), "Other");
    second.SetColor("_BottomColor", {0, 1, 0, 1});
    EXPECT_FALSE(other->GetColor("_BottomColor").has_value());

    engine::SceneObject& copy = engine::Clone(o);
    auto* copied = copy.GetComponent<engine::ui::RawImage>();
    ASSERT_NE(copied, nullptr);
    copied->EditableMaterial().SetColor("_BottomColor", {1, 1, 0, 1});
    EXPECT_EQ(raw.material->GetColor("_BottomColor"), glm::vec4(0, 1, 0, 1));
}

}  // namespace
}  // namespace voxa::test
