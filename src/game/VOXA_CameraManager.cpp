/*
 * Builds one camera rig from the level-mode template and writes the fixed start pose to it and to
 * its "Main Camera" child. InitCamera runs at singleton start-up and again at each restart, so it
 * keeps an existing rig and only resets its pose.
 */
#include "game/VOXA_CameraManager.h"

#include <spdlog/spdlog.h>

#include "engine/core/ComponentDefinition.h"
#include "engine/core/SceneObject.h"
#include "engine/resources/Template.h"
#include "game/VOXA_GameController.h"
#include "game/VOXA_ResourcesManager.h"

VOXA_DEFINE_COMPONENT(VOXA_CameraManager)

void VOXA_CameraManager::OnSingletonInit() {
    WSingleton::OnSingletonInit();
    InitCamera();
}

void VOXA_CameraManager::InitCamera() {
    if (!mainCam) {
        // Every mode plays with this one rig.
        mainCam = VOXA_ResourcesManager::CreateCamera(VOXA_GameController::GameMode::Level);
        // mainCam stays null here, so the next InitCamera asks for the template again.
        if (!mainCam) {
            spdlog::error("There is no camera template \"VOXA/Prefabs/CameraPrefabs/Camera\"");
            return;
        }
        mainCamGo = &mainCam->Instantiate();
    }
    if (!mainCamGo) return;
    engine::Transform& rig = mainCamGo->GetTransform();
    rig.SetPosition(kRigPosition);
    rig.SetEulerAngles(kRigEuler);
    if (engine::Transform* camera = rig.FindChild("Main Camera")) {
        camera->SetLocalPosition(kCameraLocalPosition);
        camera->SetLocalEulerAngles(kCameraLocalEuler);
    } else {
        spdlog::error("The camera rig has no \"Main Camera\"");
    }
    mainCamGo->SetName("CameraHolder");
}
