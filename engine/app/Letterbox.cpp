#include "engine/app/Letterbox.h"

#include <algorithm>
#include <cmath>

namespace engine {

glm::ivec4 LetterboxViewport(glm::ivec2 drawable, float widestAspect) {
    if (drawable.x <= 0 || drawable.y <= 0) return {0, 0, 0, 0};
    if (!(widestAspect > 0.0f)) return {0, 0, drawable.x, drawable.y};
    const int widest =
        static_cast<int>(std::lround(static_cast<double>(drawable.y) * widestAspect));
    if (drawable.x <= widest) return {0, 0, drawable.x, drawable.y};
    const int width = std::max(1, widest);
    return {(drawable.x - width) / 2, 0, width, drawable.y};
}

}  // namespace engine
