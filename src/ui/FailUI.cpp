#include "ui/FailUI.h"

#include "engine/core/ComponentDefinition.h"

VOXA_DEFINE_COMPONENT(FailUI)

void FailUI::Describe(engine::TypeBuilder<FailUI>&) {}

void FailUI::EnableCloseBtn(bool) {}
