#pragma once

#include <glm/vec3.hpp>
#include <memory>

#include "engine/core/Ref.h"
#include "framework/WSingleton.h"

namespace engine {
class SceneObject;
class Template;
}  // namespace engine

// Makes the camera rig once per game scene and puts it back to its start pose for every game;
// during play the ball moves it.
class VOXA_CameraManager : public WSingleton<VOXA_CameraManager> {
    VOXA_COMPONENT(VOXA_CameraManager, WSingleton<VOXA_CameraManager>)

public:
    // The rig's start pose, and the inner camera's pose relative to it: about three floors
    // below the ball are in view, looked at from above and behind.
    static constexpr glm::vec3 kRigPosition{0.0f, 58.0f, 127.0f};
    static constexpr glm::vec3 kRigEuler{0.0f, 180.0f, 0.0f};
    static constexpr glm::vec3 kCameraLocalPosition{0.0f, -15.0f, 15.0f};
    static constexpr glm::vec3 kCameraLocalEuler{30.0f, 0.0f, 0.0f};

    void OnSingletonInit() override;
    // Makes the rig if there is none yet, then resets its pose.
    void InitCamera();

    engine::Ref<engine::SceneObject> mainCamGo;

private:
    std::shared_ptr<const engine::Template> mainCam;
};
