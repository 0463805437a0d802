/*
 * Makes the screens and their list items known to the engine, one RegisterComponent call for each
 * class, so that user-interface layouts can name them. It has to run before such a layout is
 * built, and a further class needs both its include and its line here.
 */
#include "ui/ScreenComponents.h"

#include "engine/core/Component.h"
#include "ui/FailUI.h"
#include "ui/HelpUI.h"
#include "ui/InfinFailUI.h"
#include "ui/LevelUI.h"
#include "ui/MainUI.h"
#include "ui/PauseUI.h"
#include "ui/RankUI.h"
#include "ui/RoundUI.h"
#include "ui/SignInUI.h"
#include "ui/SkinTipsUI.h"
#include "ui/SkinUI.h"
#include "ui/VOXA_RankListItem.h"
#include "ui/VOXA_RevivePanel.h"
#include "ui/VOXA_SignInItem.h"
#include "ui/VOXA_SkinItem.h"
#include "ui/VideoStartUI.h"
#include "ui/WinUI.h"

void RegisterScreenComponents() {
    engine::RegisterComponent<MainUI>();
    engine::RegisterComponent<LevelUI>();
    engine::RegisterComponent<FailUI>();
    engine::RegisterComponent<WinUI>();
    engine::RegisterComponent<InfinFailUI>();
    engine::RegisterComponent<SignInUI>();
    // The items that a screen holds are registered in the same way as the screens themselves.
    engine::RegisterComponent<VOXA_SignInItem>();
    engine::RegisterComponent<RoundUI>();
    engine::RegisterComponent<VOXA_RevivePanel>();
    engine::RegisterComponent<VideoStartUI>();
    engine::RegisterComponent<HelpUI>();
    engine::RegisterComponent<PauseUI>();
    engine::RegisterComponent<SkinUI>();
    engine::RegisterComponent<VOXA_SkinItem>();
    engine::RegisterComponent<SkinTipsUI>();
    engine::RegisterComponent<RankUI>();
    engine::RegisterComponent<VOXA_RankListItem>();
}
