#include "ui/SignInUI.h"

#include "engine/core/ComponentDefinition.h"

VOXA_DEFINE_COMPONENT(SignInUI)

void SignInUI::Describe(engine::TypeBuilder<SignInUI>&) {}

void SignInUI::CheckAutoPopOut() {}
