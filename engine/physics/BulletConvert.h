/*
 * Copies vectors and rotations between glm and Bullet component by component, with no change of
 * axes or units.
 */
#pragma once

#include <LinearMath/btQuaternion.h>
#include <LinearMath/btVector3.h>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace engine {

inline btVector3 ToBt(glm::vec3 v) {
    return {v.x, v.y, v.z};
}

inline glm::vec3 ToGlm(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}

inline btQuaternion ToBt(glm::quat q) {
    return {q.x, q.y, q.z, q.w};
}

inline glm::quat ToGlm(const btQuaternion& q) {
    // glm's constructor takes w first, whereas Bullet's takes it last.
    return glm::quat(q.w(), q.x(), q.y(), q.z());
}

}  // namespace engine
