// Screens from data: widget events bound to methods by name, and canvases drawn in their order.
#include <gtest/gtest.h>

#include "engine/core/ComponentDefinition.h"
#include "engine/core/Scene.h"
#include "engine/resources/TreeReader.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "tests/engine/ui/UiFixture.h"

namespace voxa::test {
namespace {

// Counts the calls it receives. Describe registers both methods under string names, which is what
// lets the "method" entries in the JSON find them.
class PanelScript : public engine::Component {
    VOXA_COMPONENT(PanelScript, engine::Component)

public:
    static void Describe(engine::TypeBuilder<PanelScript>& t) {
        t.Method("OnClose", &PanelScript::OnClose)
            .Method("OnValueChange", &PanelScript::OnValueChange);
    }
    void OnClose() { ++closes; }
    void OnValueChange() { ++changes; }
    int closes = 0, changes = 0;
};

VOXA_DEFINE_COMPONENT(PanelScript)

class DataBinding : public UiFixture {
protected:
    // Reads the JSON into the templates_ scene and returns a clone placed under the fixture's
    // canvas, never the template itself. Finish must succeed too, so a tree whose references
    // cannot be settled fails here rather than later in the test.
    engine::SceneObject& Load(const char* text) {
        // The type has to be registered before reading, because the JSON names PanelScript only by
        // its string.
        engine::RegisterComponent<PanelScript>();
        engine::Scene& inert = *templates_;
        engine::TreeReader reader("Panel.prefab.json", inert,
                                  engine::TreeReader::References::FromRoot);
        engine::SceneObject* root = reader.ReadRoot(nlohmann::json::parse(text));
        EXPECT_NE(root, nullptr);
        EXPECT_TRUE(reader.Finish());
        return engine::Clone(*root, &canvasObject_->GetTransform());
    }
    // Held by the fixture so that the template stays alive for the whole test, apart from the
    // world in which the clone is tapped.
    std::unique_ptr<engine::Scene> templates_ =
        std::make_unique<engine::Scene>("Templates", -1, nullptr);
};

TEST_F(DataBinding, ButtonsAndTogglesCallTheMethodsTheirDataNames) {
    // Reference paths start at the root of the tree, not at the widget holding them: "." is Panel,
    // where PanelScript sits, and "Double/Check" is the grandchild Check.
    engine::SceneObject& panel = Load(R"({
        "name": "Panel", "rectTransform": {"sizeDelta": [800, 800]},
        "components": [{"type": "Image"}, {"type": "PanelScript"}],
        "children": [
          {"name": "Close", "rectTransform": {"sizeDelta": [100, 100], "anchoredPosition": [300, 300]},
           "components": [{"type": "Image"},
             {"type": "Button", "onClickCalls": [
               {"target": ".", "component": "PanelScript", "method": "OnClose"},
               {"target": ".", "component": "PanelScript", "method": "NoSuchMethod"}]}]},
          {"name": "Double", "rectTransform": {"sizeDelta": [100, 100], "anchoredPosition": [-300, 0]},
           "components": [{"type": "Image"},
             {"type": "Toggle", "isOn": true, "graphic": "Double/Check",
              "onValueChangedCalls": [{"target": ".", "component": "PanelScript",
                                       "method": "OnValueChange"}]}],
           "children": [{"name": "Check", "rectTransform": {"sizeDelta": [60, 60]},
                         "components": [{"type": "Image", "raycastTarget": false}]}]}
        ]})");
    // Taken from the clone. If the cloned button still pointed at the template's script, closes
    // would stay 0 here.
    auto* script = panel.GetComponent<PanelScript>();
    ASSERT_NE(script, nullptr);
    // One click runs both entries of onClickCalls: the first raises closes to 1, the second logs
    // an error with the unknown method's name.
    Tap({300, 300});
    EXPECT_EQ(script->closes, 1) << "the copy's button calls the copy's script";
    EXPECT_TRUE(world_.Log().Contains("NoSuchMethod", spdlog::level::err));

    engine::Transform* doubleNode = panel.GetTransform().Find("Double");
    ASSERT_NE(doubleNode, nullptr);
    auto* toggle = doubleNode->Owner().GetComponent<engine::ui::Toggle>();
    ASSERT_NE(toggle, nullptr);
    EXPECT_TRUE(toggle->graphic->IsEnabled());
    // The toggle was loaded as on, so one tap turns it off and hides its check mark. A count of
    // exactly 1 also shows that loading with isOn set reported no change.
    Tap({-300, 0});
    EXPECT_FALSE(toggle->IsOn());
    EXPECT_FALSE(toggle->graphic->IsEnabled());
    EXPECT_EQ(script->changes, 1);
}

TEST_F(DataBinding, TheCanvasDrawnLastTakesThePointerFirst) {
    int under = 0, over = 0;
    // Both buttons get the same size and placement on their canvases, so a tap at the centre falls
    // on both and only the canvas order decides. The listener keeps a reference to the counter,
    // which therefore has to outlive the button's use.
    auto button = [&](engine::SceneObject& canvasObject, int& clicks) {
        engine::SceneObject& o = engine::ui::CreateUiObject("Button", &canvasObject.GetTransform());
        engine::ui::RectOf(o)->SetSizeDelta({300, 300});
        o.AddComponent<engine::ui::Image>();
        o.AddComponent<engine::ui::Button>().onClick.AddListener([&clicks] { ++clicks; });
    };
    button(*canvasObject_, under);
    engine::SceneObject& popup = engine::ui::CreateUiObject("Popup", nullptr);
    auto& popupCanvas = popup.AddComponent<engine::ui::Canvas>();
    button(popup, over);
    popupCanvas.sortingOrder = -1;  // drawn first, so under the main canvas
    world_.Step();
    Tap({0, 0});
    EXPECT_EQ(under, 1);
    // Only the order changes between the two taps. The second click goes to Popup, and under stays
    // at 1 because the canvas in front keeps the click to itself.
    popupCanvas.sortingOrder = 5;
    Tap({0, 0});
    EXPECT_EQ(over, 1);
    EXPECT_EQ(under, 1);
}

}  // namespace
}  // namespace voxa::test
