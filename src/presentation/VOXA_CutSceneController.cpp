#include "presentation/VOXA_CutSceneController.h"

#include "engine/core/ComponentDefinition.h"

VOXA_DEFINE_COMPONENT(VOXA_CutSceneController)

void VOXA_CutSceneController::Describe(engine::TypeBuilder<VOXA_CutSceneController>&) {}

void VOXA_CutSceneController::PlayOpeningCutScene() {}

void VOXA_CutSceneController::PlayCombineCutScene() {}

void VOXA_CutSceneController::StopOpeningCutScene() {}

void VOXA_CutSceneController::DisableCutSceneImages() {}
