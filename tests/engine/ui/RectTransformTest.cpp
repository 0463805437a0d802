// Rectangles inside rectangles: anchors, pivot, size and position, and the canvas they sit on.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Scene.h"
#include "engine/resources/Assets.h"
#include "engine/resources/Resources.h"
#include "engine/resources/TreeReader.h"
#include "tests/engine/ui/UiFixture.h"
#include "tests/support/TempDir.h"

namespace voxa::test {
namespace {

using engine::ui::RectOf;
using engine::ui::RectTransform;

// Compares x and y within a thousandth of a unit, enough to absorb float rounding in the anchor
// and scale arithmetic. A mismatch doesn't stop the test, so the label has to tell which case and
// which value failed.
void ExpectVec(glm::vec2 actual, glm::vec2 expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
}

// Adds nothing to the fixture; TEST_F takes the suite's name from the class, so the tests here
// need a type of their own.
class RectTransformTest : public UiFixture {};

// A parent of 400 × 200 with its pivot at the centre; each case places a child in it.
TEST_F(RectTransformTest, AnchorsPivotAndSizeGiveTheRectangle) {
    // The size is the anchors' span times the parent's size, plus sizeDelta. The anchored position
    // runs from a reference point, which lies between the two anchors at the pivot's fraction, to
    // the child's pivot. The lower-left offset is the anchored position minus pivot times
    // sizeDelta: in the centred case 10 - 0.5 * 100 = -40 and 20 - 0.5 * 50 = -5.
    struct Case {
        const char* name;
        glm::vec2 anchorMin, anchorMax, pivot, sizeDelta, anchored;
        glm::vec2 size;           // expected rectangle size
        glm::vec2 localPosition;  // expected pivot in the parent's space
        glm::vec2 offsetMin;
    };
    // The parent's top-right corner is (200, 100) from its centre, so a pivot 5 units in from
    // there lies at (195, 95). With stretched anchors a negative sizeDelta is an inset: 400 - 20 =
    // 380 wide, 10 units in on either side. Pinned to the top, the width comes from the anchors
    // and the height from sizeDelta alone, with the pivot at 100 - 10 = 90.
    const Case cases[] = {
        {"centred",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {100, 50},
         {10, 20},
         {100, 50},
         {10, 20},
         {-40, -5}},
        {"top-right corner",
         {1, 1},
         {1, 1},
         {1, 1},
         {60, 40},
         {-5, -5},
         {60, 40},
         {195, 95},
         {-65, -45}},
        {"lower-left pivot",
         {0, 0},
         {0, 0},
         {0, 0},
         {30, 30},
         {0, 0},
         {30, 30},
         {-200, -100},
         {0, 0}},
        {"stretched",
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {-20, -10},
         {0, 0},
         {380, 190},
         {0, 0},
         {10, 5}},
        {"stretched across, pinned to the top",
         {0, 1},
         {1, 1},
         {0.5f, 1},
         {0, 80},
         {0, -10},
         {400, 80},
         {0, 90},
         {0, -90}},
    };
    engine::SceneObject& parent = Rect("Parent", {0, 0}, {400, 200});
    for (const Case& c : cases) {
        // Each case gets its own child under the shared parent; the starting position and size are
        // overwritten by the setters below.
        engine::SceneObject& child = Rect(c.name, {0, 0}, {1, 1}, &parent);
        RectTransform* r = RectOf(child);
        r->SetAnchors(c.anchorMin, c.anchorMax);
        r->SetPivot(c.pivot);
        r->SetSizeDelta(c.sizeDelta);
        r->SetAnchoredPosition(c.anchored);
        ExpectVec(r->Size(), c.size, std::string(c.name) + ": size");
        ExpectVec(glm::vec2(r->LocalPosition()), c.localPosition,
                  std::string(c.name) + ": local position");
        ExpectVec(r->AnchoredPosition(), c.anchored, std::string(c.name) + ": anchored");
        ExpectVec(r->OffsetMin(), c.offsetMin, std::string(c.name) + ": offset min");
    }
}

// Covers three ways to hang on a parent: a fixed-size child at a corner, a child stretched over
// the whole parent, and a grandchild that sees the change only through the stretched one.
TEST_F(RectTransformTest, AParentThatChangesSizeKeepsItsChildrenOnTheirAnchors) {
    engine::SceneObject& parent = Rect("Parent", {0, 0}, {400, 200});
    engine::SceneObject& corner = Rect("Corner", {0, 0}, {50, 50}, &parent);
    RectOf(corner)->SetAnchors({1, 1}, {1, 1});
    RectOf(corner)->SetPivot({1, 1});
    RectOf(corner)->SetAnchoredPosition({-10, -10});
    engine::SceneObject& fill = Rect("Fill", {0, 0}, {0, 0}, &parent);
    // Spanning anchors with a sizeDelta of zero make the child exactly as large as its parent.
    RectOf(fill)->SetAnchors({0, 0}, {1, 1});
    engine::SceneObject& inFill = Rect("InFill", {0, 0}, {10, 10}, &fill);
    RectOf(inFill)->SetAnchors({0, 0}, {0, 0});
    RectOf(inFill)->SetAnchoredPosition({5, 5});

    // Only the parent is set, and no world step follows, so the new layout must already show when
    // the positions below are read.
    RectOf(parent)->SetSizeDelta({600, 300});

    // The parent's top-right corner is now (300, 150) from its centre; 10 units in from both edges
    // gives (290, 140).
    ExpectVec(glm::vec2(corner.GetTransform().LocalPosition()), {290, 140}, "corner");
    ExpectVec(RectOf(corner)->AnchoredPosition(), {-10, -10}, "corner anchored");
    ExpectVec(RectOf(fill)->Size(), {600, 300}, "fill size");
    // Fill has grown to 600 × 300, so its lower-left corner is (-300, -150), and the anchored (5,
    // 5) is added to that.
    ExpectVec(glm::vec2(inFill.GetTransform().LocalPosition()), {-295, -145}, "grandchild");
}

TEST_F(RectTransformTest, MovingTheLocalPositionMovesTheAnchoredPosition) {
    engine::SceneObject& parent = Rect("Parent", {0, 0}, {400, 200});
    engine::SceneObject& child = Rect("Child", {0, 0}, {20, 20}, &parent);
    RectOf(child)->SetAnchors({0, 1}, {0, 1});
    child.GetTransform().SetLocalPosition({-150, 60, 0});
    // The top-left anchor sits at (-200, 100) in the parent, so the pivot at (-150, 60) is 50 to
    // the right of it and 40 below.
    ExpectVec(RectOf(child)->AnchoredPosition(), {50, -40}, "anchored");
}

// The content of the skin list: its lower-left offset moves its bottom edge and keeps its top.
TEST_F(RectTransformTest, SettingTheLowerLeftOffsetMovesOnlyThatCorner) {
    engine::SceneObject& parent = Rect("View", {0, 0}, {500, 800});
    engine::SceneObject& content = Rect("Content", {0, 0}, {0, 0}, &parent);
    RectTransform* r = RectOf(content);
    r->SetAnchors({0, 0}, {1, 1});
    r->SetSizeDelta({0, 0});
    const glm::vec2 topRight = r->OffsetMax();
    // The division is between integers: 30 / 4 is 7, so the offset is 120 - 7 * 120 = -720. A
    // float division would give -780 and fail the checks below.
    r->SetOffsetMin({r->OffsetMin().x, 120 - (30 / 4) * 120});
    ExpectVec(r->OffsetMin(), {0, -720}, "offset min");
    ExpectVec(r->OffsetMax(), topRight, "offset max stays");
    // The bottom edge went down 720 units while the top stayed, so the height is 800 + 720 = 1520.
    ExpectVec(r->Size(), {500, 1520}, "size");
}

TEST_F(RectTransformTest, TheCanvasIs2248UnitsTallWithTheScreensAspect) {
    struct Case {
        glm::ivec2 pixels;
        glm::vec2 units;
    };
    // The height is fixed and the width follows the screen: 2248 * 1080 / 1920 = 1264.5. The 540 ×
    // 1124 screen has the same aspect as the first, so it gives the same canvas at half a pixel
    // per unit.
    for (const Case& c : {Case{{1080, 2248}, {1080, 2248}}, Case{{1080, 1920}, {1264.5f, 2248}},
                          Case{{540, 1124}, {1080, 2248}}, Case{{768, 1024}, {1686, 2248}}}) {
        ui_->SetScreenSize(c.pixels);
        world_.Step();
        ExpectVec(RectOf(*canvasObject_)->Size(), c.units, "canvas size");
        // The canvas's origin is its centre while pixels count from the lower-left corner, so
        // pixel (0, 0) is minus half the size and plus half the size is the full pixel extent.
        ExpectVec(canvas_->ScreenToCanvas({0, 0}), -c.units * 0.5f, "lower-left corner");
        ExpectVec(canvas_->CanvasToScreen(c.units * 0.5f), glm::vec2(c.pixels), "upper-right");
    }
}

TEST_F(RectTransformTest, AWidgetAnchoredTopRightStaysThereWhateverTheAspect) {
    engine::SceneObject& badge = Rect("Badge", {0, 0}, {100, 100});
    RectOf(badge)->SetAnchors({1, 1}, {1, 1});
    RectOf(badge)->SetPivot({1, 1});
    RectOf(badge)->SetAnchoredPosition({-20, -20});
    for (glm::ivec2 pixels : {glm::ivec2{1080, 2248}, glm::ivec2{1536, 2048}}) {
        ui_->SetScreenSize(pixels);
        world_.Step();
        glm::vec3 corners[4];
        RectOf(badge)->WorldCorners(corners);
        // Corner 2 is the top-right one. It goes in as a canvas point without conversion, which
        // holds only while world and canvas coordinates coincide.
        const glm::vec2 topRight = canvas_->CanvasToScreen(glm::vec2(corners[2]));
        // Read anew for each screen, since the margin is 20 canvas units and not 20 pixels: at
        // 2048 pixels of height a unit is 2048 / 2248, about 0.911 pixels, and the margin about
        // 18.2.
        const float ppu = canvas_->PixelsPerUnit();
        ExpectVec(topRight, glm::vec2(pixels) - glm::vec2(20 * ppu), "top-right corner in pixels");
    }
}

// A data file declares UI objects with "rectTransform"; a template's copy placed under another
// parent keeps its anchored position there.
TEST_F(RectTransformTest, DataFilesDeclareRectanglesAndCopiesKeepTheirAnchors) {
    const nlohmann::json tree = nlohmann::json::parse(R"({
        "name": "Panel",
        "rectTransform": {"sizeDelta": [400, 200]},
        "children": [{
            "name": "Close",
            "rectTransform": {"anchorMin": [1, 1], "anchorMax": [1, 1], "pivot": [1, 1],
                              "sizeDelta": [40, 40], "anchoredPosition": [-8, -8]}
        }]
    })");
    engine::Scene inert("Templates", -1, nullptr);
    engine::TreeReader reader("Panel.prefab.json", inert, engine::TreeReader::References::FromRoot);
    engine::SceneObject* panel = reader.ReadRoot(tree);
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(reader.Finish());
    engine::Transform* closeNode = panel->GetTransform().Find("Close");
    ASSERT_NE(closeNode, nullptr);
    RectTransform* close = RectOf(closeNode->Owner());
    ASSERT_NE(close, nullptr);
    // Half of 400 × 200 less the 8 units of margin: (200 - 8, 100 - 8).
    ExpectVec(glm::vec2(close->LocalPosition()), {192, 92}, "close button");

    engine::SceneObject& wide = Rect("Wide", {0, 0}, {1000, 100});
    engine::SceneObject& copy = engine::Clone(*panel, &wide.GetTransform());
    engine::Transform* copiedNode = copy.GetTransform().Find("Close");
    ASSERT_NE(copiedNode, nullptr);
    RectTransform* copied = RectOf(copiedNode->Owner());
    ASSERT_NE(copied, nullptr);
    // The copy must carry the very same type object, so it is a RectTransform and not a plain
    // Transform that happens to sit in the right place.
    EXPECT_EQ(&copied->Type(), &engine::TypeOf<RectTransform>());
    ExpectVec(copied->AnchoredPosition(), {-8, -8}, "copy's anchored position");
    RectOf(copy)->SetSizeDelta({800, 300});
    // Half of 800 × 300 less 8 gives (392, 142), which shows that the copied button hangs on the
    // copied panel and not on the one it was cloned from.
    ExpectVec(glm::vec2(copied->LocalPosition()), {392, 142}, "copy follows its parent's size");
}

// A template included with other anchors, pivot and size lays its children out again in the
// new rectangle.
TEST_F(RectTransformTest, ATemplateIncludedWithOtherAnchorsKeepsItsChildrenInPlace) {
    TempDir assets;
    std::filesystem::create_directories(assets / "VOXA/UI");
    // The stream is a temporary, closed at the end of this statement, so the file is complete on
    // disk before the directory is mounted.
    std::ofstream(assets / "VOXA/UI/Badge.prefab.json") << R"({
        "name": "Badge", "rectTransform": {"sizeDelta": [100, 100]},
        "children": [{"name": "Label", "rectTransform": {"sizeDelta": [80, 40]}},
                     {"name": "Corner", "rectTransform": {"anchorMin": [0, 0], "anchorMax": [0, 0],
                      "sizeDelta": [10, 10], "anchoredPosition": [5, 5]}}]})";
    ASSERT_TRUE(engine::Assets::Mount(assets.Path()));
    engine::Resources::Clear();
    const nlohmann::json tree = nlohmann::json::parse(R"({
        "name": "Screen", "rectTransform": {"sizeDelta": [1000, 2000]},
        "children": [{"name": "TopRight", "template": "VOXA/UI/Badge",
                      "rectTransform": {"anchorMin": [1, 1], "anchorMax": [1, 1], "pivot": [1, 1],
                                        "sizeDelta": [170, 170], "anchoredPosition": [-30, -30]}}]
    })");
    engine::Scene inert("Templates", -1, nullptr);
    engine::TreeReader reader("Screen.prefab.json", inert,
                              engine::TreeReader::References::FromRoot);
    engine::SceneObject* screen = reader.ReadRoot(tree);
    // Kept in a variable because a failing ASSERT returns at once; the directory must be unmounted
    // and the resources cleared first, or they would leak into later tests.
    const bool finished = reader.Finish();
    engine::Assets::Unmount(assets.Path());
    engine::Resources::Clear();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(finished);
    engine::Transform* badge = screen->GetTransform().Find("TopRight");
    ASSERT_NE(badge, nullptr);
    // The parent's top-right corner is (500, 1000) from its centre, less 30 on both axes. The
    // entry's name replaces the template's, so the badge is found as TopRight.
    ExpectVec(glm::vec2(badge->LocalPosition()), {470, 970}, "badge");
    const engine::Transform* label = badge->Find("Label");
    const engine::Transform* corner = badge->Find("Corner");
    ASSERT_TRUE(label && corner) << "the badge lost its children";
    // Child positions count from the badge's pivot, now its top-right corner. The centre of the
    // 170 × 170 rectangle is therefore (-85, -85), where the template's own centred pivot would
    // have given (0, 0).
    ExpectVec(glm::vec2(label->LocalPosition()), {-85, -85}, "label at the centre");
    // The lower-left corner is 170 units from the pivot on both axes, and the anchored 5 brings it
    // to -165.
    ExpectVec(glm::vec2(corner->LocalPosition()), {-165, -165}, "corner child");
}

TEST_F(RectTransformTest, AnEntryWithBothKindsOfTransformIsRefused) {
    const nlohmann::json tree = nlohmann::json::parse(
        R"({"name": "Both", "transform": {}, "rectTransform": {"sizeDelta": [1, 1]}})");
    engine::Scene inert("Templates", -1, nullptr);
    engine::TreeReader reader("Both.prefab.json", inert, engine::TreeReader::References::FromRoot);
    // The refusal is a null root plus a log line that names the offending key, not an exception.
    EXPECT_EQ(reader.ReadRoot(tree), nullptr);
    EXPECT_TRUE(world_.Log().Contains("rectTransform"));
}

}  // namespace
}  // namespace voxa::test
