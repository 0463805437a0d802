#pragma once

#include <gtest/gtest.h>

#include <glm/vec2.hpp>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiSystem.h"
#include "tests/support/TestWorld.h"

namespace voxa::test {

// Clicks at `at` (screen pixels) as a person would, a frame down and a frame up, after making
// sure that the object named `expected` is what lies there on top; use inside
// ASSERT_NO_FATAL_FAILURE.
inline void ClickOnTop(TestWorld& world, engine::ui::UiSystem& ui, glm::vec2 at,
                       const std::string& expected) {
    engine::ui::Graphic* hit = ui.Raycast(at);
    ASSERT_TRUE(hit && hit->Owner().Name() == expected)
        << expected << " is covered by " << (hit ? hit->Owner().Name() : "nothing");
    engine::Input::InjectPointerDown(at);
    world.Step();
    engine::Input::InjectPointerUp(at);
    world.Step();
}

}  // namespace voxa::test
