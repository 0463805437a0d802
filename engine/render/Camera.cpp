/*
 * Derives the view and projection matrices from the object's transform and the camera's fields,
 * and picks the main camera. Nothing is cached, so each call reflects the current values.
 * WorldToScreenPoint chains both matrices and has to use the same aspect as the picture that is
 * drawn for its pixels to match.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/trigonometric.hpp>

#include "engine/core/ComponentDefinition.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

namespace engine {

VOXA_DEFINE_COMPONENT(Camera)

void Camera::Describe(TypeBuilder<Camera>& type) {
    type.Field("fieldOfView", &Camera::fieldOfView)
        .Field("nearClipPlane", &Camera::nearClipPlane)
        .Field("farClipPlane", &Camera::farClipPlane)
        .Field("orthographic", &Camera::orthographic)
        .Field("orthographicSize", &Camera::orthographicSize)
        .Field("backgroundColor", &Camera::backgroundColor)
        .Field("clearColor", &Camera::clearColor)
        .Field("clearDepth", &Camera::clearDepth)
        .Field("depth", &Camera::depth)
        .Field("childrenOnly", &Camera::childrenOnly)
        .Field("afterOverlays", &Camera::afterOverlays)
        .Field("behindScene", &Camera::behindScene);
}

glm::mat4 Camera::ViewMatrix() const {
    const Transform& t = GetTransform();
    const glm::mat4 placement =
        glm::translate(glm::mat4(1.0f), t.Position()) * glm::mat4_cast(t.Rotation());
    return glm::inverse(placement);
}

glm::mat4 Camera::ProjectionMatrix(float aspect) const {
    // Bad clip planes are corrected, not rejected, because a near plane of 0 or equal planes would
    // make the projection degenerate. With near 10 and far 5, far becomes 10.01.
    const float nearPlane = std::max(nearClipPlane, 1e-4f);
    const float farPlane = std::max(farClipPlane, nearPlane * 1.001f);
    if (aspect <= 0.0f) aspect = 1.0f;
    // Left-handed: the camera looks along +Z of its own space, +X to the right.
    if (orthographic) {
        // The size is half the height: 5 at an aspect of 2 shows 20 by 10 units.
        const float h = orthographicSize, w = orthographicSize * aspect;
        return glm::orthoLH_NO(-w, w, -h, h, nearPlane, farPlane);
    }
    return glm::perspectiveLH_NO(glm::radians(std::clamp(fieldOfView, 1.0f, 179.0f)), aspect,
                                 nearPlane, farPlane);
}

glm::vec3 Camera::WorldToScreenPoint(glm::vec3 world, glm::vec2 size) const {
    const glm::vec4 view = ViewMatrix() * glm::vec4(world, 1.0f);
    const glm::vec4 clip = ProjectionMatrix(size.y > 0 ? size.x / size.y : 1.0f) * view;
    // In perspective w is 0 in the camera's own plane, so tiny values are replaced before the
    // division. Behind the camera w stays negative and mirrors x and y, so callers must check that
    // z is positive.
    const float w = std::abs(clip.w) > 1e-6f ? clip.w : 1e-6f;
    const glm::vec2 ndc = glm::vec2(clip) / w;
    // The range -1 to 1 maps onto the picture: on a width of 800, an x of 0.5 lands at pixel 600.
    return {(ndc.x * 0.5f + 0.5f) * size.x, (ndc.y * 0.5f + 0.5f) * size.y, view.z};
}

Camera* Camera::Main() {
    Camera* first = nullptr;
    Camera* tagged = nullptr;
    SceneObject::FindActiveAnywhere([&](const SceneObject& o) {
        for (Camera* c : o.GetComponents<Camera>()) {
            if (!c->IsEnabled()) continue;
            // The first enabled camera is only remembered, since a tagged one may still turn up on
            // a later object and takes precedence.
            if (!first) first = c;
            if (o.CompareTag("MainCamera")) {
                tagged = c;
                return true;
            }
        }
        return false;
    });
    return tagged ? tagged : first;
}

}  // namespace engine
