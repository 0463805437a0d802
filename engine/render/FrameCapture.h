#pragma once

#include <glm/vec2.hpp>

#include "engine/render/Image.h"

namespace engine {

// Reads the frame drawn so far (the back buffer, before it is shown) into a picture, top row
// first and fully opaque, the way a screenshot looks.
Image CaptureFrame(glm::ivec2 size);

}  // namespace engine
