/*
 * Presses the replay button through injected pointer events: Step adds up real time while the
 * button is found, puts the pointer down at its centre after kLookSec, and lifts it on the
 * following call.
 */
#include "devtools/autoplay/ReplayPresser.h"

#include <spdlog/spdlog.h>

#include <array>
#include <string>

#include "devtools/UiObjectLookup.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "game/VOXA_ResourcesManager.h"

namespace {

// The replay button of the result screen that shows, if one does.
const engine::ui::RectTransform* ShownReplayButton() {
    const VOXA_ResourcesManager* resources = VOXA_ResourcesManager::Instance();
    engine::SceneObject* root = resources ? resources->UIGO.Get() : nullptr;
    if (!root) return nullptr;
    const std::array<engine::SceneObject*, 1> roots{root};
    std::string notFound;
    return FindUiObject(roots, "replayBtn", notFound);
}

}  // namespace

void ReplayPresser::Step(double realSec) {
    // The release comes before the button is looked up, so it does not depend on the screen still
    // being there.
    if (pressedAt_) {
        engine::Input::InjectPointerUp(*pressedAt_);
        pressedAt_.reset();
        shownSec_ = 0.0;
        return;
    }
    const engine::ui::RectTransform* button = ShownReplayButton();
    if (!button) {
        shownSec_ = 0.0;
        return;
    }
    shownSec_ += realSec;
    glm::vec2 at;
    // If the centre cannot be had, the time is kept and the next call tries again.
    if (shownSec_ < kLookSec || !ScreenCentreOf(*button, at)) return;
    spdlog::info("Autoplay: the run is over; replay");
    engine::Input::InjectPointerDown(at);
    pressedAt_ = at;
}
