#include "ui/VOXA_RevivePanel.h"

#include "engine/core/ComponentDefinition.h"

VOXA_DEFINE_COMPONENT(VOXA_RevivePanel)

void VOXA_RevivePanel::Describe(engine::TypeBuilder<VOXA_RevivePanel>&) {}

float VOXA_RevivePanel::time = 0.0f;
