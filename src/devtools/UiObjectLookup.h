#pragma once

#include <glm/vec2.hpp>
#include <span>
#include <string>
#include <string_view>

namespace engine {
class SceneObject;
}
namespace engine::ui {
class RectTransform;
}

// Finds the UI object that a slash-separated path names below the user-interface roots: the
// objects whose path from a root ends with those names ("pauseBtn", "LevelUI/pauseBtn"). Exactly
// one active object must match; otherwise `error` says why (none, only inactive ones, several).
engine::ui::RectTransform* FindUiObject(std::span<engine::SceneObject* const> roots,
                                        std::string_view path, std::string& error);

// The centre of a UI object's rectangle on the screen, in the input's pixels (from the
// bottom-left of the picture); false when it is on no canvas.
bool ScreenCentreOf(const engine::ui::RectTransform& rect, glm::vec2& pixels);
