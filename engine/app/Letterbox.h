#pragma once

#include <SDL_events.h>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace engine {

// The widest picture the game draws: portrait 3:4. A wider window shows the picture centred with
// black bars left and right; a narrower (taller) one is filled, the canvas width following it.
inline constexpr float kWidestAspect = 3.0f / 4.0f;

// The part of a framebuffer of `drawable` pixels the game draws into, as (x, y, width, height)
// from the bottom-left. An empty framebuffer (a minimised window) gives an empty viewport.
glm::ivec4 LetterboxViewport(glm::ivec2 drawable, float widestAspect = kWidestAspect);

// The event with its pointer position moved into the letterboxed picture, so that the input
// module reports pixels from the picture's lower-left corner: what the canvas and the game measure
// in. `drawable` is the framebuffer's size in pixels, `pixelsPerPoint` its density; events
// without a position come back as they were.
SDL_Event PointerIntoViewport(SDL_Event event, glm::ivec2 drawable, glm::ivec4 viewport,
                              float pixelsPerPoint);

}  // namespace engine
