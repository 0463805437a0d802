#include "ui/WinUI.h"

#include "engine/core/ComponentDefinition.h"

VOXA_DEFINE_COMPONENT(WinUI)

void WinUI::Describe(engine::TypeBuilder<WinUI>&) {}

void WinUI::EnableCommentTip(bool) {}
