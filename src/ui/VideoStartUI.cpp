/*
 * Runs the page that stands between choosing a mode and playing it. OnCreate wires three buttons:
 * one calls BeginRun(false) at once, one asks for a video and reaches BeginRun(true) through a
 * delayed StartGame, and one just deactivates the page. Enabling and disabling the page also drive
 * the advertisement area and the video button's pulse, in which two tweens start each other in
 * turn.
 */
#include "ui/VideoStartUI.h"

#include <spdlog/spdlog.h>

#include "engine/core/ComponentDefinition.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "game/VOXA_GameController.h"
#include "game/VOXA_GlobalManager.h"
#include "game/VOXA_ResourcesManager.h"
#include "platform/AdPlacement.h"
#include "platform/PavorGame.h"
#include "ui/MainUI.h"

VOXA_DEFINE_COMPONENT(VideoStartUI)

using AndroidInvoke::PavorGame;
using GameState = VOXA_GameController::GameState;

namespace {

constexpr float kPulseScale = 1.3f;
constexpr float kPulseSec = 1.5f;

// A button missing from the layout is logged and skipped, so the others still work. The listener
// tests its Ref at each click, so a click after the page has gone does nothing.
void Bind(const engine::Ref<engine::ui::Button>& button, const char* name, VideoStartUI& page,
          void (VideoStartUI::*action)()) {
    if (!button) {
        spdlog::error("VideoStartUI: the button {} is not set on the layout", name);
        return;
    }
    engine::Ref<VideoStartUI> self(&page);
    button->onClick.AddListener([self, action] {
        if (self) ((*self).*action)();
    });
}

}  // namespace

// WatchVideo hands "StartGame" to Invoke as a string, so the name registered here has to match it.
void VideoStartUI::Describe(engine::TypeBuilder<VideoStartUI>& t) {
    t.Field("sureBtn", &VideoStartUI::sureBtn)
        .Field("closeBtn", &VideoStartUI::closeBtn)
        .Field("startDirectlyBtn", &VideoStartUI::startDirectlyBtn)
        .Method("StartGame", &VideoStartUI::StartGame)
        .Method("PlayTweenToBig", &VideoStartUI::PlayTweenToBig);
}

void VideoStartUI::OnCreate() {
    Bind(sureBtn, "sureBtn", *this, &VideoStartUI::WatchVideo);
    Bind(closeBtn, "closeBtn", *this, &VideoStartUI::CloseCurrentPage);
    Bind(startDirectlyBtn, "startDirectlyBtn", *this, &VideoStartUI::StartDirectly);
}

void VideoStartUI::OnEnable() {
    adArea.OnScreenEnabled(GetTransform());
    // The video button breathes while the page is open.
    if (sureBtn) {
        // Removes a pulse still running on the button, so that two chains do not scale it at once.
        engine::Tweens::Kill(sureBtn->GetTransform());
        PlayTweenToBig();
    }
}

void VideoStartUI::OnDisable() {
    // A game that is closing down has no banner to bring back.
    if (!quitting_) adArea.OnScreenDisabled();
    if (sureBtn) {
        // Killing the tween leaves the button at whatever size it had reached, say 1.15; the reset
        // makes the next opening start from 1.
        engine::Tweens::Kill(sureBtn->GetTransform());
        sureBtn->GetTransform().SetLocalScale(glm::vec3(1.0f));
    }
}

void VideoStartUI::OnQuit() {
    quitting_ = true;
}

MainUI* VideoStartUI::Menu() {
    if (!mainUI) {
        VOXA_ResourcesManager* resources = VOXA_ResourcesManager::Instance();
        if (resources && resources->mainUIGO) mainUI = resources->mainUIGO->GetComponent<MainUI>();
    }
    return mainUI.Get();
}

void VideoStartUI::BeginRun(bool sprint) {
    VOXA_GlobalManager* global = VOXA_GlobalManager::Instance();
    VOXA_GameController* controller = VOXA_GameController::Instance();
    if (!global || !controller) return;
    // Set before the restart, and on both paths: the false from StartDirectly clears a true left
    // by an earlier rewarded run.
    global->isSprintOnStart = sprint;
    controller->OnRestartGame();
    // A level that could not be built leaves the game on the menu: the page closes over it.
    if (controller->CurGameState() != GameState::Normal)
        if (MainUI* menu = Menu()) menu->Owner().SetActive(false);
    Owner().SetActive(false);
}

void VideoStartUI::StartDirectly() {
    BeginRun(false);
}

void VideoStartUI::WatchVideo() {
    engine::Ref<VideoStartUI> self(this);
    PavorGame::OpenAd([self](const std::string& answer) {
        if (!self) return;
        // Any other answer leaves the page open, so the player can try again, start directly or
        // close it.
        if (answer == "success")
            self->Invoke("StartGame", kStartDelaySec);
        else
            PavorGame::ShowToast(kNoVideoToast);
    });
}

void VideoStartUI::StartGame() {
    AndroidInvoke::AdPlacement::AfterRewardGranted();
    BeginRun(true);
}

void VideoStartUI::CloseCurrentPage() {
    Owner().SetActive(false);
}

void VideoStartUI::PlayTweenToBig() {
    if (!sureBtn) return;
    engine::Ref<VideoStartUI> self(this);
    // Each leg takes 1.5 s, so a full beat from 1 to 1.3 and back lasts 3 s.
    engine::Tweens::Scale(sureBtn->GetTransform(), kPulseScale, kPulseSec)
        .SetEase(engine::Ease::InOutCirc)
        .OnComplete([self] {
            if (self) self->PlayTweenToSmall();
        });
}

void VideoStartUI::PlayTweenToSmall() {
    if (!sureBtn) return;
    engine::Ref<VideoStartUI> self(this);
    engine::Tweens::Scale(sureBtn->GetTransform(), 1.0f, kPulseSec)
        .SetEase(engine::Ease::InOutCirc)
        .OnComplete([self] {
            if (self) self->PlayTweenToBig();
        });
}
