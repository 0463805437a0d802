/*
 * Registers the presentation component types with the engine in one call, one template
 * instantiation per type, which is why each component's header is included here.
 */
#include "presentation/PresentationComponents.h"

#include "engine/core/Component.h"
#include "presentation/BlueLightFlicker.h"
#include "presentation/ParticalesCtrl.h"
#include "presentation/RedLightFlicker.h"
#include "presentation/VOXA_CutSceneController.h"
#include "presentation/VOXA_GradientBgController.h"
#include "presentation/VOXA_MatColorManager.h"
#include "presentation/scoreTxtCtrl.h"

// A new presentation component needs its own line here as well as its include, or layouts and
// templates cannot name it.
void RegisterPresentationComponents() {
    engine::RegisterComponent<VOXA_MatColorManager>();
    engine::RegisterComponent<VOXA_GradientBgController>();
    engine::RegisterComponent<scoreTxtCtrl>();
    engine::RegisterComponent<ParticalesCtrl>();
    engine::RegisterComponent<BlueLightFlicker>();
    engine::RegisterComponent<RedLightFlicker>();
    engine::RegisterComponent<VOXA_CutSceneController>();
}
