/*
 * Shows the result of a run and handles the buttons on it. OnEnable picks the display by game
 * mode: a random success picture with a sound for a level, or the won or lost panel for a story.
 * PrepareForShowing can load the pictures earlier, and isSpritesLoaded keeps OnEnable from loading
 * them again. The free skin offer runs beside this: both answers set IsCommentTipClosed, and
 * accepting also leads, after a successful video, to GetFreeSkin, which stores the unlock and
 * announces it on the level screen.
 */
#include "ui/WinUI.h"

#include <spdlog/spdlog.h>

#include <string>

#include "data/SettingsKeys.h"
#include "engine/core/ComponentDefinition.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Texture.h"
#include "engine/settings/Settings.h"
#include "engine/ui/Button.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "game/VOXA_GameController.h"
#include "game/VOXA_GlobalManager.h"
#include "game/VOXA_ResourcesManager.h"
#include "platform/AdPlacement.h"
#include "platform/PavorGame.h"
#include "player/VOXA_PlayerBall.h"
#include "presentation/VOXA_SoundManager.h"
#include "ui/LevelUI.h"

VOXA_DEFINE_COMPONENT(WinUI)

using AndroidInvoke::PavorGame;
using GameMode = VOXA_GameController::GameMode;

namespace {

// Shared by Describe and the Invoke in AcceptRating, so the registered name and the one called
// cannot drift apart.
constexpr const char* kGetFreeSkinMethod = "GetFreeSkin";

void SetShown(engine::SceneObject* object, bool shown) {
    if (object) object->SetActive(shown);
}

// For widgets, which are shown through their owner. A Ref to a SceneObject would also match this
// template, so callers pass its Get() to reach the pointer overload above.
template <class W>
void SetShown(const engine::Ref<W>& widget, bool shown) {
    if (widget) widget->Owner().SetActive(shown);
}

}  // namespace

void WinUI::Describe(engine::TypeBuilder<WinUI>& type) {
    type.Field("endUI_Story", &WinUI::endUI_Story)
        .Field("diamondNum", &WinUI::diamondNum)
        .Field("statusImage", &WinUI::statusImage)
        .Field("shareButton", &WinUI::shareButton)
        .Field("commentTip", &WinUI::commentTip)
        .Field("denyButton", &WinUI::denyButton)
        .Field("acceptButton", &WinUI::acceptButton)
        .Field("levelUIScript", &WinUI::levelUIScript)
        .Field("winImage", &WinUI::winImage)
        .Field("spriteAmount", &WinUI::spriteAmount)
        .Field("storyTitle", &WinUI::storyTitle)
        .Method("DenyRating", &WinUI::DenyRating)
        .Method("AcceptRating", &WinUI::AcceptRating)
        .Method("OnCloseBtnClicked", &WinUI::OnCloseBtnClicked)
        .Method("OnRestartButton", &WinUI::OnRestartButton)
        .Method(kGetFreeSkinMethod, &WinUI::GetFreeSkin);
}

void WinUI::OnEnable() {
    glbMgr = VOXA_GlobalManager::Instance();
    resourcesManager = VOXA_ResourcesManager::Instance();
    if (!isSpritesLoaded) LoadSprites();
    // Without a manager or controller no result is drawn, but the advertisement area below is
    // still enabled.
    const VOXA_GameController* controller = glbMgr ? glbMgr->gameCtrl.Get() : nullptr;
    if (controller) {
        switch (controller->CurrentGameMode) {
            case GameMode::Level:
                DisplayUI_Level();
                break;
            case GameMode::Story:
                DisplayUI_Story();
                break;
            case GameMode::Infinite:
                break;  // an endless run has no win to show
        }
    }
    expressAd.OnScreenEnabled(GetTransform());
}

void WinUI::OnDisable() {
    expressAd.OnScreenDisabled();
    // Both results are hidden because OnEnable only shows the one its mode needs; otherwise a
    // story panel would still be there at the next level win.
    SetShown(winImage, false);
    SetShown(endUI_Story.Get(), false);
    // An offer left open when the screen went away belongs to that win only; the next showing
    // starts without it until the next-level sequence asks again.
    SetShown(commentTip.Get(), false);
}

void WinUI::PrepareForShowing() {
    if (!isSpritesLoaded) LoadSprites();
    // This may run before the first OnEnable, when glbMgr is not yet set, hence the fallback to
    // the shared instance.
    VOXA_SoundManager* sound = glbMgr ? glbMgr->soundMgr.Get() : VOXA_SoundManager::Instance();
    if (sound) sound->PrepareBuffers(VOXA_SoundManager::Clips::GameWinNormal);
}

void WinUI::LoadSprites() {
    // Clearing first keeps a repeated load from doubling the list. With spriteAmount at 5 the
    // names run from success_1 to success_5.
    winSprites.clear();
    for (int i = 1; i <= spriteAmount; ++i)
        winSprites.push_back(
            VOXA_ResourcesManager::CreateTextureObj("success_" + std::to_string(i)));
    // The order matters: DisplayUI_Story takes index 0 for a pass and 1 for a failure.
    endImages_Story = {VOXA_ResourcesManager::CreateTextureObj("storyMode_Success"),
                       VOXA_ResourcesManager::CreateTextureObj("storyMode_Failure")};
    // Set even if a texture came back null, so a failed picture is not tried again;
    // DisplayUI_Level hides the image in that case.
    isSpritesLoaded = true;
}

void WinUI::DisplayUI_Level() {
    if (winImage && !winSprites.empty()) {
        // The pick is used directly as an index, so the upper bound has to be exclusive: five
        // pictures give 0 to 4.
        const int pick = engine::Random::Global().Range(0, static_cast<int>(winSprites.size()));
        winImage->texture = winSprites[static_cast<std::size_t>(pick)];
        winImage->SetNativeSize();
        // Without its picture the image would be a blank plate: it stays hidden instead.
        SetShown(winImage, winImage->texture != nullptr);
    }
    if (VOXA_SoundManager* sound = glbMgr ? glbMgr->soundMgr.Get() : nullptr)
        sound->PlaySfx(VOXA_SoundManager::AudioSourceType::BgMusic,
                       VOXA_SoundManager::Clips::GameWinNormal, false);
    // Forgets the answer given at an earlier win, so that the wait for this win's offer does not
    // end at once.
    IsCommentTipClosed = false;
}

void WinUI::DisplayUI_Story() {
    const VOXA_PlayerBall* ball = glbMgr ? glbMgr->playerScript.Get() : nullptr;
    // A missing ball counts as a loss, and the diamond text then reads "x0".
    const bool passed = ball && ball->IsLevelPass();
    if (statusImage && endImages_Story.size() == 2) {
        statusImage->texture = endImages_Story[passed ? 0 : 1];
        statusImage->SetNativeSize();
    }
    if (storyTitle) storyTitle->SetText(passed ? kStoryWonTitle : kStoryLostTitle);
    if (diamondNum)
        diamondNum->SetText("x" + std::to_string(ball ? ball->CurrentCollectedDiamond : 0));
    if (shareButton && shareButton->Owner().ActiveSelf()) SetShown(shareButton, false);
    SetShown(endUI_Story.Get(), true);
}

// Leaves IsCommentTipClosed alone: hiding the offer this way does not count as an answer.
void WinUI::EnableCommentTip(bool isEnable) {
    SetShown(commentTip.Get(), isEnable);
}

void WinUI::DenyRating() {
    SetShown(commentTip.Get(), false);
    IsCommentTipClosed = true;
}

void WinUI::AcceptRating() {
    engine::Ref<WinUI> self(this);
    PavorGame::OpenAd([self](const std::string& answer) {
        // The answer may come after the screen has gone.
        if (!self) return;
        if (answer == "success")
            self->Invoke(kGetFreeSkinMethod, kRewardDelaySec);
        else
            PavorGame::ShowToast(kNoVideoToast);
    });
    // The next level does not wait for the video: the skin follows when it has been watched.
    SetShown(commentTip.Get(), false);
    // Set whatever the video's outcome, since the callback above may run much later or report a
    // failure.
    IsCommentTipClosed = true;
}

void WinUI::GetFreeSkin() {
    AndroidInvoke::AdPlacement::AfterRewardGranted();
    // Stored before the announcement, so the skin is unlocked even when no level screen is found.
    engine::Settings::SetInt(SettingsKeys::SkinUnlockShow(kFreeSkin), 1);
    if (LevelUI* level = FindLevelUI())
        level->DisplaySkinUnlock(kFreeSkin);
    else
        spdlog::error("WinUI: no level screen to announce the free skin on");
}

LevelUI* WinUI::FindLevelUI() {
    // A reference set in the layout wins; otherwise the one found is kept for later calls. The
    // result can still be null, and GetFreeSkin checks for that.
    if (!levelUIScript) {
        VOXA_ResourcesManager* resources =
            resourcesManager ? resourcesManager.Get() : VOXA_ResourcesManager::Instance();
        if (resources && resources->levelUIGO)
            levelUIScript = resources->levelUIGO->GetComponent<LevelUI>();
    }
    return levelUIScript.Get();
}

void WinUI::OnCloseBtnClicked() {
    VOXA_ResourcesManager* resources = resourcesManager.Get();
    if (resources && resources->levelUIGO) resources->levelUIGO->SetActive(false);
    if (resources && resources->mainUIGO) resources->mainUIGO->SetActive(true);
    // Hidden before the menu state: leaving the screen brings the banner back, and the menu
    // state closes it again, so the menu shows without one.
    Owner().SetActive(false);
    if (VOXA_GameController* controller = glbMgr ? glbMgr->gameCtrl.Get() : nullptr)
        controller->OnNormal();
}

void WinUI::OnRestartButton() {
    // The screen closes below even when there is no controller to restart the run.
    if (VOXA_GameController* controller = glbMgr ? glbMgr->gameCtrl.Get() : nullptr)
        controller->OnRestartGame();
    Owner().SetActive(false);
}
