// Each screen of the game shown in turn on windows from a tablet's 3:4 to a phone's 9:21: every
// button and panel it holds, shown or not yet, lies wholly on the screen (where a scroll view
// clips it, the part it shows does), and no two buttons shown together overlap.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/VOXA_ResourcesManager.h"
#include "platform/DesktopSdkScreen.h"
#include "tests/game/GameFlowWorld.h"

namespace voxa::test {
namespace {

using engine::SceneObject;

// The level screen's diamond box flies across the screen, in from beyond the left edge.
constexpr std::string_view kFlyingButton = "diamondBoxBtn";

// How far past the edge a rectangle may reach (rounding), in canvas units.
constexpr float kSlack = 0.5f;

struct Box {
    glm::vec2 lo{0.0f}, hi{0.0f};
    bool Empty() const { return hi.x <= lo.x || hi.y <= lo.y; }
};

Box Intersect(Box a, Box b) {
    return {glm::max(a.lo, b.lo), glm::min(a.hi, b.hi)};
}

// `rect` in units of `canvas`, from the canvas's middle.
Box InCanvas(const engine::ui::RectTransform& rect, const engine::ui::Canvas& canvas) {
    glm::vec3 corners[4];
    rect.WorldCorners(corners);
    Box box{glm::vec2(1e30f), glm::vec2(-1e30f)};
    for (const glm::vec3& c : corners) {
        const glm::vec2 p(canvas.WorldToCanvas() * glm::vec4(c, 1.0f));
        box.lo = glm::min(box.lo, p);
        box.hi = glm::max(box.hi, p);
    }
    return box;
}

std::string PathOf(const SceneObject& o) {
    std::string path = o.Name();
    for (const engine::Transform* t = o.GetTransform().Parent(); t; t = t->Parent())
        path = t->Owner().Name() + "/" + path;
    return path;
}

// What of `button` shows: its rectangle within the masks above it.
Box Shown(const SceneObject& button, const engine::ui::Canvas& canvas) {
    Box box = InCanvas(*engine::ui::RectOf(button), canvas);
    for (const engine::Transform* t = button.GetTransform().Parent(); t; t = t->Parent()) {
        const auto* mask = t->Owner().GetComponent<engine::ui::RectMask2D>();
        if (mask && mask->IsEnabled())
            box = Intersect(box, InCanvas(*engine::ui::RectOf(t->Owner()), canvas));
    }
    return box;
}

// The buttons below `o`, and with `panels` the stretching pictures they stand on too.
void Collect(const SceneObject& o, bool panels, std::vector<const SceneObject*>& out) {
    const auto* image = o.GetComponent<engine::ui::Image>();
    const bool panel = panels && image && image->type == engine::ui::ImageType::Sliced;
    if ((o.GetComponent<engine::ui::Button>() || panel) && engine::ui::RectOf(o) &&
        o.Name() != kFlyingButton)
        out.push_back(&o);
    for (const engine::Transform* child : o.GetTransform().Children())
        Collect(child->Owner(), panels, out);
}

struct Window {
    const char* name;
    glm::ivec2 pixels;
};

void PrintTo(const Window& w, std::ostream* out) {
    *out << w.pixels.x << "x" << w.pixels.y;
}

class ButtonsOnScreenTest : public testing::TestWithParam<Window> {};

TEST_P(ButtonsOnScreenTest, EveryScreensButtonsAndPanelsLieWhollyOnTheScreen) {
    GameFlowWorld game;
    GameFlowWorld::StoreReturningPlayer();
    engine::ui::UiSystem* ui = nullptr;
    ASSERT_TRUE(game.StartGame());
    ui = engine::ui::UiSystem::Current();
    ASSERT_NE(ui, nullptr);
    ui->SetScreenSize(GetParam().pixels);
    game.World().Step(2);
    const VOXA_ResourcesManager* resources = VOXA_ResourcesManager::Instance();
    ASSERT_TRUE(resources && resources->UIGO);
    const auto* canvas = resources->UIGO->GetComponent<engine::ui::Canvas>();
    ASSERT_NE(canvas, nullptr);
    int checked = 0;
    const auto check = [&](const SceneObject& root, const engine::ui::Canvas& canvas) {
        const glm::vec2 half = canvas.SizeInUnits() * 0.5f;
        std::vector<const SceneObject*> buttons;
        Collect(root, true, buttons);
        for (const SceneObject* button : buttons) {
            const Box box = Shown(*button, canvas);
            if (box.Empty()) continue;  // scrolled out of its view
            ++checked;
            EXPECT_TRUE(box.lo.x >= -half.x - kSlack && box.lo.y >= -half.y - kSlack &&
                        box.hi.x <= half.x + kSlack && box.hi.y <= half.y + kSlack)
                << PathOf(*button) << " spans (" << box.lo.x << ", " << box.lo.y << ") to ("
                << box.hi.x << ", " << box.hi.y << ") on a screen of " << 2 * half.x << " x "
                << 2 * half.y << " units";
        }
    };
    // Two buttons shown at once never share a spot: a press there would be a guess.
    const auto checkApart = [&](const SceneObject& root, const engine::ui::Canvas& canvas) {
        std::vector<const SceneObject*> buttons;
        Collect(root, false, buttons);
        std::erase_if(buttons, [](const SceneObject* b) { return !b->ActiveInHierarchy(); });
        for (std::size_t i = 0; i < buttons.size(); ++i)
            for (std::size_t j = i + 1; j < buttons.size(); ++j) {
                Box both = Intersect(Shown(*buttons[i], canvas), Shown(*buttons[j], canvas));
                both.lo += kSlack;
                both.hi -= kSlack;
                EXPECT_TRUE(both.Empty()) << PathOf(*buttons[i]) << " and " << PathOf(*buttons[j])
                                          << " overlap from (" << both.lo.x << ", " << both.lo.y
                                          << ") to (" << both.hi.x << ", " << both.hi.y << ")";
            }
    };
    // Each screen shown in turn, so that what it makes when it opens (rows, items) is there.
    std::vector<SceneObject*> screens;
    for (engine::Transform* child : resources->UIGO->GetTransform().Children())
        screens.push_back(&child->Owner());
    for (SceneObject* shown : screens) {
        const bool wasActive = shown->ActiveSelf();
        shown->SetActive(true);
        game.World().Step(2);
        check(*shown, *canvas);
        checkApart(*shown, *canvas);
        shown->SetActive(wasActive);
        game.World().Step(1);
    }
    // The desktop SDK's windows, each of them hidden now.
    const auto* sdk = engine::SceneObject::FindObjectOfType<AndroidInvoke::DesktopSdkScreen>();
    ASSERT_NE(sdk, nullptr);
    check(sdk->Owner(), *sdk->Owner().GetComponent<engine::ui::Canvas>());
    EXPECT_GT(checked, 100) << "too few buttons and panels were found";
}

INSTANTIATE_TEST_SUITE_P(
    Windows, ButtonsOnScreenTest,
    testing::Values(Window{"Tall9x16", {540, 960}}, Window{"Tall9x18", {540, 1080}},
                    Window{"Tall9x20", {540, 1200}}, Window{"Tall9x20Large", {1080, 2400}},
                    Window{"Tall9x21", {540, 1260}}, Window{"Tablet3x4", {768, 1024}}),
    [](const testing::TestParamInfo<Window>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace voxa::test
