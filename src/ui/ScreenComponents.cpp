#include "ui/ScreenComponents.h"

#include "engine/core/Component.h"
#include "ui/FailUI.h"
#include "ui/HelpUI.h"
#include "ui/LevelUI.h"
#include "ui/MainUI.h"
#include "ui/SignInUI.h"
#include "ui/VOXA_RevivePanel.h"
#include "ui/VideoStartUI.h"
#include "ui/WinUI.h"

void RegisterScreenComponents() {
    engine::RegisterComponent<MainUI>();
    engine::RegisterComponent<LevelUI>();
    engine::RegisterComponent<FailUI>();
    engine::RegisterComponent<WinUI>();
    engine::RegisterComponent<SignInUI>();
    engine::RegisterComponent<VOXA_RevivePanel>();
    engine::RegisterComponent<VideoStartUI>();
    engine::RegisterComponent<HelpUI>();
}
