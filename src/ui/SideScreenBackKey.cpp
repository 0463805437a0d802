#include "ui/SideScreenBackKey.h"

#include <spdlog/spdlog.h>

#include <array>
#include <string_view>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"

namespace {

struct SideScreen {
    std::string_view name;
    std::string_view closeButton;  // its path below the screen
};

// The skin screen's tips panel lies inside the skin screen and so is drawn over it.
constexpr std::array<SideScreen, 9> kSideScreens{{
    {"RoundUI", "closeBtn"},
    {"VideoStartUI", "Panel/closeBtn"},
    {"SignInUI", "Panel/closeButton"},
    {"SkinUI", "Panel/closeBtn"},
    {"TipsMask", "Panel/closeBtn"},
    {"RankUI", "Frame/closeBtn"},
    {"SettingUI", "bg/closeBtn"},
    {"HelpUI", "Panel/closeBtn"},
    {"FeedbackUI", "bg/closeBtn"},
}};

const SideScreen* SideScreenNamed(std::string_view name) {
    for (const SideScreen& screen : kSideScreens)
        if (screen.name == name) return &screen;
    return nullptr;
}

struct Shown {
    engine::Transform* object = nullptr;
    const SideScreen* screen = nullptr;
};

// A parent is drawn before its children and a child before its later siblings, so the last
// showing side screen met depth first is the one on top.
void FindTopmost(const engine::Transform& below, Shown& topmost) {
    for (engine::Transform* child : below.Children()) {
        if (!child->Owner().ActiveSelf()) continue;
        if (const SideScreen* screen = SideScreenNamed(child->Owner().Name()))
            topmost = {child, screen};
        FindTopmost(*child, topmost);
    }
}

}  // namespace

bool CloseTopmostSideScreen(engine::SceneObject& uiRoot) {
    if (!uiRoot.ActiveSelf()) return false;
    Shown topmost;
    FindTopmost(uiRoot.GetTransform(), topmost);
    if (!topmost.object) return false;
    const engine::Transform* button = topmost.object->Find(topmost.screen->closeButton);
    engine::ui::Button* close =
        button ? button->Owner().GetComponent<engine::ui::Button>() : nullptr;
    if (!close) {
        spdlog::error(
            "The side screen \"{}\" has no close button \"{}\"; the back key leaves it open",
            topmost.screen->name, topmost.screen->closeButton);
        return true;
    }
    // A close button that does not take a press now (a turntable in mid-spin) ignores this one.
    close->Click();
    return true;
}
