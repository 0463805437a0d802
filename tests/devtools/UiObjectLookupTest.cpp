// Finding a script's UI objects by path, and clicking them through the UI's own pointer routing.
#include <gtest/gtest.h>

#include "devtools/ScriptRunner.h"
#include "devtools/UiObjectLookup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"
#include "tests/engine/ui/UiFixture.h"

namespace {

// Canvas
//   LevelUI / pauseBtn          (a toggle at (100, 200))
//   MenuUI (inactive) / pauseBtn, startBtn
//   Shop / Label;  Settings / Label
class UiObjectLookupTest : public voxa::test::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        engine::SceneObject& level = Rect("LevelUI", {0, 0}, {1080, 2248});
        pause = &Rect("pauseBtn", {100, 200}, {120, 60}, &level);
        pause->AddComponent<engine::ui::Image>();
        toggle = &pause->AddComponent<engine::ui::Toggle>();
        // Set before the listener is added, so that `heard` starts empty and holds just the
        // changes made by the clicks.
        toggle->SetIsOn(false);
        toggle->onValueChanged.AddListener([this](bool on) { heard.push_back(on); });
        engine::SceneObject& menu = Rect("MenuUI", {0, 0}, {1080, 2248});
        Rect("pauseBtn", {0, 0}, {100, 100}, &menu);
        Rect("startBtn", {0, 0}, {100, 100}, &menu);
        // Switching off the parent takes both buttons below it out of the active UI, which leaves
        // a single active pauseBtn.
        menu.SetActive(false);
        // Two active objects named Label under different parents make the bare name ambiguous.
        shopLabel = &Rect("Label", {0, -300}, {200, 50}, &Rect("Shop", {0, 0}, {400, 400}));
        Rect("Label", {0, 0}, {200, 50}, &Rect("Settings", {0, 500}, {400, 400}));
        world_.Step();
    }

    engine::ui::RectTransform* Find(const std::string& path, std::string& error) {
        // The canvas is the one root searched. Its own name is no part of a path, which is why the
        // case "Canvas/LevelUI/pauseBtn" finds nothing.
        engine::SceneObject* roots[] = {canvasObject_};
        return FindUiObject(roots, path, error);
    }

    engine::SceneObject* pause = nullptr;
    engine::SceneObject* shopLabel = nullptr;
    engine::ui::Toggle* toggle = nullptr;
    std::vector<bool> heard;  // the toggle's changes
};

TEST_F(UiObjectLookupTest, APathNamesExactlyOneActiveObject) {
    // A case with `found` expects that very object, one with an error text expects null, and one
    // with neither just expects some rect without an error.
    struct Case {
        const char* path;
        engine::SceneObject* found;
        const char* error;
    };
    // Path parts match whole names: "UI/pauseBtn" does not match LevelUI/pauseBtn, nor "Btn"
    // pauseBtn. An inactive match matters only when no active one exists, so "pauseBtn" succeeds
    // despite its twin in MenuUI.
    const Case cases[] = {
        {"pauseBtn", pause, ""},
        {"LevelUI/pauseBtn", pause, ""},
        {"Shop/Label", shopLabel, ""},
        {"MenuUI/pauseBtn", nullptr, "the UI object 'MenuUI/pauseBtn' is not active"},
        {"startBtn", nullptr, "the UI object 'startBtn' is not active"},
        {"Label", nullptr,
         "'Label' names 2 active UI objects (Shop/Label, Settings/Label); give more of the path"},
        {"Canvas/LevelUI/pauseBtn", nullptr, "no active UI object 'Canvas/LevelUI/pauseBtn'"},
        {"UI/pauseBtn", nullptr, "no active UI object 'UI/pauseBtn'"},
        {"Btn", nullptr, "no active UI object 'Btn'"},
        {"LevelUI", nullptr, ""},  // a screen itself may be clicked too
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        std::string error;
        engine::ui::RectTransform* rect = Find(c.path, error);
        EXPECT_EQ(error, c.error);
        if (c.found)
            EXPECT_EQ(rect, engine::ui::RectOf(*c.found));
        else if (*c.error)
            EXPECT_EQ(rect, nullptr);
        else
            EXPECT_NE(rect, nullptr);
    }
}

TEST_F(UiObjectLookupTest, TheCentreIsInTheInputsPixels) {
    glm::vec2 pixels;
    // Positions count from the canvas's centre: half of 1080 by 2248 is (540, 1124), and the
    // button's (100, 200) is added to it.
    ASSERT_TRUE(ScreenCentreOf(*engine::ui::RectOf(*pause), pixels));
    EXPECT_EQ(pixels, glm::vec2(540 + 100, 1124 + 200));
    // Half the pixels a canvas unit on a smaller screen.
    ui_->SetScreenSize({540, 1124});
    world_.Step();
    ASSERT_TRUE(ScreenCentreOf(*engine::ui::RectOf(*pause), pixels));
    EXPECT_EQ(pixels, glm::vec2(270 + 50, 562 + 100));
}

// The runner against a real UI: a click flips the toggle; the same click with an overlay on top
// lands on the overlay, as a person's would, and says so.
TEST_F(UiObjectLookupTest, AScriptClickIsAClickOfTheUi) {
    // Plays the text as a script named s.txt and returns the code the runner stopped with. After
    // 20 frames without a stop the result is empty, which fails a comparison with 0. The text must
    // parse, as the script is dereferenced without a check.
    const auto play = [this](const std::string& text) {
        std::string error;
        auto script = ParseScript(text, "s.txt", error);
        ScriptRunner runner(std::move(*script), {}, true);
        // Stands in for the running application: a stop is recorded instead of ending anything,
        // and captures and reports come back empty.
        struct Control : engine::FrameControl {
            void Stop(int code) override { stopped = code; }
            engine::Image CaptureFrame() override { return {}; }
            nlohmann::json StateReport() const override { return {}; }
            std::optional<int> stopped;
        } control;
        for (int frame = 0; frame < 20 && !control.stopped; ++frame) {
            world_.Step();
            runner.AfterFrame(world_.Engine(), control);
        }
        return control.stopped;
    };
    EXPECT_EQ(play("click pauseBtn\n"), 0);
    EXPECT_EQ(heard, std::vector<bool>{true});
    // The toggle was left on by the first script, so these two clicks turn it off and on again.
    EXPECT_EQ(play("click LevelUI/pauseBtn\nclick pauseBtn\n"), 0);
    EXPECT_EQ(heard, (std::vector<bool>{true, false, true})) << "two clicks in a row";

    // Covers the whole canvas and is added last, so it lies over the button and takes the pointer.
    Rect("Overlay", {0, 0}, {1080, 2248}).AddComponent<engine::ui::Image>();
    world_.Log().Clear();
    // A click that lands elsewhere is a warning, not a failure: the script still ends with 0.
    EXPECT_EQ(play("click pauseBtn\n"), 0);
    EXPECT_EQ(heard.size(), 3u) << "the click went through the overlay";
    EXPECT_TRUE(world_.Log().Contains("s.txt:1: the click lands on 'Overlay', not on 'pauseBtn'",
                                      spdlog::level::warn));
}

}  // namespace
