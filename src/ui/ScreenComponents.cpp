#include "ui/ScreenComponents.h"

#include "engine/core/Component.h"
#include "ui/FailUI.h"
#include "ui/LevelUI.h"
#include "ui/MainUI.h"
#include "ui/PanelFeedback.h"
#include "ui/SettingUI.h"
#include "ui/SignInUI.h"
#include "ui/SwitchUI.h"
#include "ui/VOXA_RevivePanel.h"
#include "ui/VOXA_ScrollViewManager.h"
#include "ui/VOXA_StartPageScrollView.h"
#include "ui/WinUI.h"

void RegisterScreenComponents() {
    engine::RegisterComponent<MainUI>();
    engine::RegisterComponent<LevelUI>();
    engine::RegisterComponent<FailUI>();
    engine::RegisterComponent<WinUI>();
    engine::RegisterComponent<SignInUI>();
    engine::RegisterComponent<VOXA_RevivePanel>();
    engine::RegisterComponent<SettingUI>();
    engine::RegisterComponent<PanelFeedback>();
    engine::RegisterComponent<VOXA_ScrollViewManager>();
    engine::RegisterComponent<VOXA_StartPageScrollView>();
    engine::RegisterComponent<SwitchUI>();
}
