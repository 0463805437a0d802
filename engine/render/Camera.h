#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Component.h"

namespace engine {

// A view into the scene. The camera looks along its object's forward axis (+Z) with +Y up and +X
// to the right of the picture. Several cameras draw in ascending `depth`; each clears what its
// flags say first, so a later camera can draw over an earlier one.
//
// Data fields: fieldOfView (vertical, degrees), nearClipPlane, farClipPlane, orthographic,
// orthographicSize (half the view height), backgroundColor, clearColor, clearDepth, depth,
// childrenOnly, afterOverlays, behindScene.
class Camera : public Component {
    VOXA_COMPONENT(Camera, Component)

public:
    static void Describe(TypeBuilder<Camera>& type);

    float fieldOfView = 60.0f;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    bool orthographic = false;
    float orthographicSize = 5.0f;
    glm::vec4 backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
    bool clearColor = true;
    bool clearDepth = true;
    float depth = 0.0f;
    // Draws only the renderers below its own object, which the other cameras then leave out
    // (effects kept apart from the 3D view: the UI's particles, a background effect).
    bool childrenOnly = false;
    // Drawn after the overlay passes (the UI) instead of before them: effects over the UI.
    bool afterOverlays = false;
    // Drawn behind the scene: after the first camera has cleared and the backdrop passes (a
    // background picture) have run, before that camera draws anything. It never clears the
    // colour, so it paints over the backdrop; the depth is cleared after it, so nothing it draws
    // hides the scene. Meant for a childrenOnly camera of background effects.
    bool behindScene = false;

    // World to camera space (the camera's placement, without its scale, undone).
    glm::mat4 ViewMatrix() const;
    // Camera space to clip space for a picture `aspect` wide per unit of height.
    glm::mat4 ProjectionMatrix(float aspect) const;
    // A world point on a picture of `size` pixels: x and y from the bottom-left corner, z the
    // distance in front of the camera (negative behind it).
    glm::vec3 WorldToScreenPoint(glm::vec3 world, glm::vec2 size) const;

    // The enabled camera of an active object tagged "MainCamera", else the first enabled camera
    // of an active object; null when there is none.
    static Camera* Main();
};

}  // namespace engine
