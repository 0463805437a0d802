#include "ui/MainUI.h"

#include "engine/core/ComponentDefinition.h"

VOXA_DEFINE_COMPONENT(MainUI)

void MainUI::Describe(engine::TypeBuilder<MainUI>&) {}

void MainUI::UpdateDiamondNum() {}
