#pragma once

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace engine {

// The widest picture the game draws: portrait 3:4. A wider window shows the picture centred with
// black bars left and right; a narrower (taller) one is filled, the canvas width following it.
inline constexpr float kWidestAspect = 3.0f / 4.0f;

// The part of a framebuffer of `drawable` pixels the game draws into, as (x, y, width, height)
// from the bottom-left. An empty framebuffer (a minimised window) gives an empty viewport.
glm::ivec4 LetterboxViewport(glm::ivec2 drawable, float widestAspect = kWidestAspect);

}  // namespace engine
