/*
 * Fits the picture into a window that is too wide for it, and moves pointer events from window to
 * picture coordinates to match.
 */
#include "engine/app/Letterbox.h"

#include <algorithm>
#include <cmath>

namespace engine {

glm::ivec4 LetterboxViewport(glm::ivec2 drawable, float widestAspect) {
    if (drawable.x <= 0 || drawable.y <= 0) return {0, 0, 0, 0};
    // Written as a negation so that NaN, like zero or less, means no limit on the width.
    if (!(widestAspect > 0.0f)) return {0, 0, drawable.x, drawable.y};
    const int widest =
        static_cast<int>(std::lround(static_cast<double>(drawable.y) * widestAspect));
    if (drawable.x <= widest) return {0, 0, drawable.x, drawable.y};
    const int width = std::max(1, widest);
    // A 3440x1440 window limited to 16:9 gets a width of 2560 and bars of 440 on each side.
    return {(drawable.x - width) / 2, 0, width, drawable.y};
}

SDL_Event PointerIntoViewport(SDL_Event event, glm::ivec2 drawable, glm::ivec4 viewport,
                              float pixelsPerPoint) {
    if (viewport.z <= 0 || viewport.w <= 0 || !(pixelsPerPoint > 0.0f)) return event;
    // Mouse positions are in points and the viewport in pixels: 440 pixels at 2 per point shift by
    // 220.
    const int shiftX = static_cast<int>(std::lround(viewport.x / pixelsPerPoint));
    // The viewport's y counts from the bottom, event positions from the top.
    const int topInset = drawable.y - viewport.y - viewport.w;
    const int shiftY = static_cast<int>(std::lround(topInset / pixelsPerPoint));
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            event.button.x -= shiftX;
            event.button.y -= shiftY;
            break;
        case SDL_MOUSEMOTION:
            event.motion.x -= shiftX;
            event.motion.y -= shiftY;
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            // Finger positions are fractions of the window; make them fractions of the picture.
            event.tfinger.x = (event.tfinger.x * drawable.x - viewport.x) / viewport.z;
            event.tfinger.y = (event.tfinger.y * drawable.y - topInset) / viewport.w;
            break;
        default:
            break;
    }
    return event;
}

}  // namespace engine
