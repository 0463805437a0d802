#include "presentation/PresentationComponents.h"

#include "engine/core/Component.h"
#include "presentation/VOXA_GradientBgController.h"
#include "presentation/VOXA_MatColorManager.h"

void RegisterPresentationComponents() {
    engine::RegisterComponent<VOXA_MatColorManager>();
    engine::RegisterComponent<VOXA_GradientBgController>();
}
