#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiComponents.h"
#include "engine/ui/UiSystem.h"
#include "tests/support/TestWorld.h"

namespace voxa::test {

// A headless world with input and the UI, on a 1080 × 2248 pixel screen (one pixel per canvas
// unit unless a test resizes it), and a canvas at its root.
class UiFixture : public testing::Test {
protected:
    void SetUp() override {
        engine::RegisterUiComponents();
        engine::InstallInput(world_.Engine());
        ui_ = &engine::ui::InstallUi(world_.Engine());
        ui_->SetScreenSize({1080, 2248});
        canvasObject_ = &engine::ui::CreateUiObject("Canvas", nullptr);
        canvas_ = &canvasObject_->AddComponent<engine::ui::Canvas>();
        world_.Step();
    }

    // A UI object under `parent` (the canvas when null) with a centred rectangle of `size` at
    // `position` (canvas units from the parent's centre).
    engine::SceneObject& Rect(const std::string& name, glm::vec2 position, glm::vec2 size,
                              engine::SceneObject* parent = nullptr) {
        engine::SceneObject& o =
            engine::ui::CreateUiObject(name, &(parent ? parent : canvasObject_)->GetTransform());
        engine::ui::RectTransform* r = engine::ui::RectOf(o);
        r->SetSizeDelta(size);
        r->SetAnchoredPosition(position);
        return o;
    }

    // Pixels of a canvas point (the canvas's origin is the screen's centre).
    glm::vec2 Px(glm::vec2 canvasUnits) const { return canvas_->CanvasToScreen(canvasUnits); }

    void Tap(glm::vec2 canvasUnits) {
        engine::Input::InjectPointerDown(Px(canvasUnits));
        world_.Step();
        engine::Input::InjectPointerUp(Px(canvasUnits));
        world_.Step();
    }
    // Presses at `from`, moves to `to` in `steps` frames and lets go there.
    void Drag(glm::vec2 from, glm::vec2 to, int steps = 5) {
        engine::Input::InjectPointerDown(Px(from));
        world_.Step();
        for (int i = 1; i <= steps; ++i) {
            engine::Input::InjectPointerMove(Px(from + (to - from) * (float(i) / steps)));
            world_.Step();
        }
        engine::Input::InjectPointerUp(Px(to));
        world_.Step();
    }

    TestWorld world_;
    engine::ui::UiSystem* ui_ = nullptr;
    engine::SceneObject* canvasObject_ = nullptr;
    engine::ui::Canvas* canvas_ = nullptr;
};

}  // namespace voxa::test
