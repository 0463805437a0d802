#include "ui/LevelUI.h"

#include "engine/core/ComponentDefinition.h"
#include "presentation/VOXA_CutSceneController.h"

VOXA_DEFINE_COMPONENT(LevelUI)

void LevelUI::Describe(engine::TypeBuilder<LevelUI>&) {}

void LevelUI::UpdateDiamondNum() {}

void LevelUI::UpdateRemainTime(float) {}

void LevelUI::EnableRevivePanel(const std::string&) {}

void LevelUI::SetMissionTextStatus() {}

void LevelUI::DisplaySkinUnlock(const std::string&) {}

void LevelUI::EnablePauseBtn(bool) {}
