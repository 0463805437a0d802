#include "presentation/VOXA_CutSceneController.h"

#include <spdlog/spdlog.h>

#include "engine/core/ComponentDefinition.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/pool/SpawnPools.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "game/VOXA_GameController.h"
#include "game/VOXA_GlobalManager.h"
#include "game/VOXA_ResourcesManager.h"
#include "level/LevelPools.h"
#include "ui/MainUI.h"

VOXA_DEFINE_COMPONENT(VOXA_CutSceneController)

using GameState = VOXA_GameController::GameState;

namespace {

constexpr glm::vec4 kBlack{0.0f, 0.0f, 0.0f, 1.0f};
constexpr glm::vec4 kClear{0.0f, 0.0f, 0.0f, 0.0f};
// In front of the particle camera, where the masks cover the whole view.
constexpr glm::vec3 kMaskPosition{0.0f, 0.0f, 30.0f};

void SetShown(engine::Component* widget, bool isShown) {
    if (widget) widget->Owner().SetActive(isShown);
}

VOXA_GameController* Controller(const VOXA_GlobalManager* global) {
    return global ? global->gameCtrl.Get() : nullptr;
}

}  // namespace

void VOXA_CutSceneController::Describe(engine::TypeBuilder<VOXA_CutSceneController>& type) {
    type.Field("background", &VOXA_CutSceneController::background)
        .Field("openingCutScenes", &VOXA_CutSceneController::openingCutScenes)
        .Field("combineCutScene", &VOXA_CutSceneController::combineCutScene)
        .Field("skipText", &VOXA_CutSceneController::skipText)
        .Field("skipPlate", &VOXA_CutSceneController::skipPlate)
        .Field("durationBetweenScenes_Opening",
               &VOXA_CutSceneController::durationBetweenScenes_Opening)
        .Field("endingTime_Opening", &VOXA_CutSceneController::endingTime_Opening)
        .Field("endingTime_CombineScene", &VOXA_CutSceneController::endingTime_CombineScene);
}

void VOXA_CutSceneController::OnEnable() {
    if (!globalManager) globalManager = VOXA_GlobalManager::Instance();
}

void VOXA_CutSceneController::OnUpdate() {
    if (running == Scene::None) return;
    const VOXA_GameController* controller = Controller(globalManager.Get());
    const GameState state = controller ? controller->CurGameState() : GameState::Normal;
    if (state == GameState::CutScene) {
        if (engine::Input::GetPointerDown()) StopOpeningCutScene();
        return;
    }
    // Paused, the scene stands still with the game. Any other state means the game moved on
    // without the scene (a restart, the menu, play resumed by the pause menu): its pictures
    // must not stay over the level.
    if (state != GameState::Pause) ClearScene();
}

void VOXA_CutSceneController::OnDisable() {
    // Deactivation has stopped the sequences; nothing they put up may outlive them.
    ClearScene();
}

void VOXA_CutSceneController::PlayOpeningCutScene() {
    BeginScene(Scene::Opening);
    StartSequence(OpeningSequence());
}

void VOXA_CutSceneController::PlayCombineCutScene() {
    BeginScene(Scene::Joining);
    StartSequence(CombineSequence());
}

void VOXA_CutSceneController::StopOpeningCutScene() {
    ClearScene();
    ResumePlay();
}

void VOXA_CutSceneController::DisableCutSceneImages() {
    for (const auto& picture : openingCutScenes)
        SetShown(picture.Get(), false);
    SetShown(combineCutScene.Get(), false);
    if (background) {
        background->color = kClear;
        // A clear backdrop lets the level screen's buttons have the pointer again.
        background->raycastTarget = false;
    }
}

engine::SceneObject* VOXA_CutSceneController::Mask() const {
    return mask.Get();
}

engine::Sequence VOXA_CutSceneController::OpeningSequence() {
    ShowBlackBackground();
    ShowSkipText(true);
    for (std::size_t i = 0; i < openingCutScenes.size(); ++i) {
        // Each picture covers the ones before it, which stay shown beneath.
        SetShown(openingCutScenes[i].Get(), true);
        const bool isLast = i + 1 == openingCutScenes.size();
        co_await engine::WaitSeconds(isLast ? endingTime_Opening : durationBetweenScenes_Opening);
    }
    SpawnMask(kToBlackMask);
    co_await engine::WaitSeconds(kMaskSec);
    DisableCutSceneImages();
    ShowSkipText(false);
    ReturnMask();
    SpawnMask(kToWhiteMask);
    // Play starts under the white mask, which fades out over the first moment of the level.
    running = Scene::None;
    ResumePlay();
    co_await engine::WaitSeconds(kMaskSec);
    ReturnMask();
}

engine::Sequence VOXA_CutSceneController::CombineSequence() {
    ShowBlackBackground();
    SetShown(combineCutScene.Get(), true);
    co_await engine::WaitSeconds(endingTime_CombineScene);
    DisableCutSceneImages();
    running = Scene::None;
    ResumePlay();
}

void VOXA_CutSceneController::BeginScene(Scene scene) {
    // A scene started over another one replaces it, leftovers and all.
    ClearScene();
    if (!globalManager) globalManager = VOXA_GlobalManager::Instance();
    if (VOXA_GameController* controller = Controller(globalManager.Get()))
        controller->OnCutScene();
    else
        spdlog::error("Cut scene: there is no game controller; the scene plays without a state");
    running = scene;
}

void VOXA_CutSceneController::ShowBlackBackground() {
    if (!background) return;
    background->color = kBlack;
    // While a scene runs, the level screen's buttons beneath it are out of reach.
    background->raycastTarget = true;
}

void VOXA_CutSceneController::ShowSkipText(bool isShown) {
    SetShown(skipText.Get(), isShown);
    if (skipPlate) skipPlate->SetActive(isShown);
}

void VOXA_CutSceneController::ResumePlay() {
    if (VOXA_GameController* controller = Controller(globalManager.Get())) controller->OnPlayGame();
}

void VOXA_CutSceneController::SpawnMask(std::string_view name) {
    engine::Transform* parent = MaskParent();
    if (!parent) return;
    engine::SceneObject* spawned = LevelPools::Spawn(LevelPools::kParticles, name, *parent);
    if (!spawned) return;
    spawned->GetTransform().SetPosition(kMaskPosition);
    mask = spawned;
}

void VOXA_CutSceneController::ReturnMask() {
    // While the scene is torn down the pool may be gone before this: the mask goes with it.
    if (mask && engine::SpawnPools::Find(LevelPools::kParticles))
        LevelPools::Despawn(LevelPools::kParticles, *mask);
    mask.Reset();
}

engine::Transform* VOXA_CutSceneController::MaskParent() {
    const VOXA_ResourcesManager* resources = globalManager ? globalManager->resMgr.Get() : nullptr;
    const MainUI* menu =
        resources && resources->mainUIGO ? resources->mainUIGO->GetComponent<MainUI>() : nullptr;
    if (menu && menu->uiParticleParent) return &menu->uiParticleParent->GetTransform();
    if (engine::SceneObject* camera = engine::SceneObject::Find("ParticleCamera"))
        return &camera->GetTransform();
    if (!reportedNoMaskParent) {
        spdlog::warn(
            "Cut scene: there is no \"ParticleCamera\" to draw the transition masks; "
            "the scenes change without them");
        reportedNoMaskParent = true;
    }
    return nullptr;
}

void VOXA_CutSceneController::ClearScene() {
    StopAllSequences();
    ReturnMask();
    DisableCutSceneImages();
    ShowSkipText(false);
    running = Scene::None;
}
