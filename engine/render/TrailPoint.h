#pragma once

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace engine {

// A point the trail's object passed, with the game time at which it was laid.
struct TrailPoint {
    glm::vec3 position{0.0f};  // world space
    double birthTime = 0.0;
};

// A point of the ribbon as it is drawn: width and colour evaluated at its place along the trail
// (0 at the object, 1 at the oldest end).
struct TrailVertex {
    glm::vec3 position{0.0f};  // world space
    float width = 1.0f;
    glm::vec4 color{1.0f};
    float distance = 0.0f;  // fraction along the trail, 0 at the head
};

}  // namespace engine
