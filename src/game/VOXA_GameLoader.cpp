/*
 * Runs the start-up chain of the game scene and afterwards passes volume messages on to the sound
 * manager. The first-run values are written before ReloadData reads the stored volumes, and the
 * global manager is fetched before that too, since it fetches the sound manager that takes them.
 * Later changes arrive through two registered handlers, which differ only in the sound manager
 * method they hand to ApplyVolumes.
 */
#include "game/VOXA_GameLoader.h"

#include <spdlog/spdlog.h>

#include <optional>

#include "data/FirstRunValues.h"
#include "engine/core/ComponentDefinition.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "framework/LogicMsgNames.h"
#include "framework/VOXA_MsgDispatcher.h"
#include "game/GameLaunch.h"
#include "game/VOXA_GameController.h"
#include "game/VOXA_GlobalManager.h"
#include "presentation/VOXA_SoundManager.h"

VOXA_DEFINE_COMPONENT(VOXA_GameLoader)

void VOXA_GameLoader::OnStart() {
    InitData();
    Init();
}

void VOXA_GameLoader::InitData() {
    FirstRunValues::Write(engine::Random::Global());
}

void VOXA_GameLoader::Init() {
    glbMgr = VOXA_GlobalManager::Instance();
    // Without the global manager start-up ends here: no user interface is built and no volume
    // listener is registered.
    if (!glbMgr) {
        spdlog::error("The global manager could not be made; the game cannot start");
        return;
    }
    ReloadData();
    glbMgr->InitializeUI();
    // Puts the controller into the Normal state with time scale 1 and closes the ad banner,
    // whatever was there before.
    if (glbMgr->gameCtrl) glbMgr->gameCtrl->OnNormal();
    glbMgr->InitSkin();
    engine::Engine* engine = GetEngine();
    if (engine) engine->SetTargetFrameRate(60);
    // Registered after ReloadData, so the stored volumes are applied first and messages change
    // them from there.
    InitEventListener();
    spdlog::info("Current Resolution: {}", GameLaunch::ScreenResolutionText());
    if (engine) engine->SetRunInBackground(true);
    GameLaunch::StartRequestedRun(*this);
    StartSequence(AnnounceMenuReady());
}

engine::Sequence VOXA_GameLoader::AnnounceMenuReady() {
    // The menu binds its buttons on its first frame, the one after start-up.
    co_await engine::NextFrame();
    spdlog::info("The menu takes input");
}

void VOXA_GameLoader::ReloadData() {
    // An absent volume is written as full volume and comes back empty: the sources keep theirs.
    const FirstRunValues::StoredVolumes stored = FirstRunValues::ReloadDefaults();
    VOXA_SoundManager* sound = VOXA_SoundManager::Instance();
    if (!sound) return;
    if (stored.music) sound->AdjustMusicVolume(*stored.music);
    if (stored.sound) sound->AdjustSfxVolume(*stored.sound);
}

void VOXA_GameLoader::InitEventListener() {
    VOXA_MsgDispatcher::RegisterLogicMsg(this, LogicMsgNames::SetBgm,
                                         LogicMsgCallback(this, &VOXA_GameLoader::SetBGVolume));
    VOXA_MsgDispatcher::RegisterLogicMsg(this, LogicMsgNames::SetSound,
                                         LogicMsgCallback(this, &VOXA_GameLoader::SetSoundVolume));
}

void VOXA_GameLoader::SetBGVolume(const MsgParams& args) {
    ApplyVolumes(args, "music", &VOXA_SoundManager::AdjustMusicVolume);
}

void VOXA_GameLoader::SetSoundVolume(const MsgParams& args) {
    ApplyVolumes(args, "effects", &VOXA_SoundManager::AdjustSfxVolume);
}

// Each argument in turn, as the sender gave them; one that is no number changes nothing.
void VOXA_GameLoader::ApplyVolumes(const MsgParams& args, std::string_view what,
                                   void (VOXA_SoundManager::*adjust)(float)) {
    // For three arguments 0.2, one that is no number, and 0.8, the method is called with 0.2 and
    // then 0.8, and one error is logged. Without a sound manager the numbers are dropped silently,
    // but the error still appears.
    VOXA_SoundManager* sound = VOXA_SoundManager::Instance();
    for (const MsgValue& value : args) {
        const std::optional<float> volume = MsgValueAsFloat(value);
        if (!volume)
            spdlog::error("A {} volume that is not a number is ignored", what);
        else if (sound)
            (sound->*adjust)(*volume);
    }
}
