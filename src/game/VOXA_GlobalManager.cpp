/*
 * Holds what the managers share during a game: references to them, the ball and its script, the
 * scores, and flags such as IsCombined and IsPlayerInvincible. InitSkin chooses the looks and the
 * ball template's name, and InitPlayer then makes or reuses the ball and puts it at the start. The
 * story runs as sequences: the opening and the joining each hold the ball, show their pictures and
 * wait until the controller's state is Playing. StopScriptSequences ends them together with the
 * emojis when the game returns to the menu or an opening begins.
 */
#include "game/VOXA_GlobalManager.h"

#include <spdlog/spdlog.h>

#include <glm/gtc/quaternion.hpp>

#include "data/CSVReader.h"
#include "data/DataSetter.h"
#include "data/SettingsKeys.h"
#include "data/VOXA_DataManager.h"
#include "data/VOXA_SkinData.h"
#include "engine/core/ComponentDefinition.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/resources/Template.h"
#include "engine/settings/Settings.h"
#include "game/VOXA_CameraManager.h"
#include "game/VOXA_GameController.h"
#include "game/VOXA_ResourcesManager.h"
#include "level/VOXA_TerrainManager.h"
#include "platform/PavorGame.h"
#include "player/VOXA_PlayerBall.h"
#include "presentation/VOXA_CutSceneController.h"
#include "presentation/VOXA_SoundManager.h"
#include "ui/LevelUI.h"
#include "ui/MainUI.h"

VOXA_DEFINE_COMPONENT(VOXA_GlobalManager)

using engine::Settings;
using GameMode = VOXA_GameController::GameMode;
using Source = VOXA_SoundManager::AudioSourceType;
using Clip = VOXA_SoundManager::Clips;
using GameState = VOXA_GameController::GameState;
namespace Keys = SettingsKeys;

using EmojiType = VOXA_PlayerBall::EmojiType;

void VOXA_GlobalManager::Describe(engine::TypeBuilder<VOXA_GlobalManager>& t) {
    // Registered under its name as text, because Invoke, used in CallEvent, takes a method's name
    // and not a pointer.
    t.Method("DisableInvincible", &VOXA_GlobalManager::DisableInvincible);
}

void VOXA_GlobalManager::OnSingletonInit() {
    // The order is the start-up order of the game: the data manager reads the tables before
    // anything asks for a level, and the camera rig exists before the user interface.
    dataMgr = VOXA_DataManager::Instance();
    resMgr = VOXA_ResourcesManager::Instance();
    terrMgr = VOXA_TerrainManager::Instance();
    camMgr = VOXA_CameraManager::Instance();
    gameCtrl = VOXA_GameController::Instance();
    soundMgr = VOXA_SoundManager::Instance();
    // Without a stored record the fields keep their initial values.
    if (Settings::HasKey(Keys::PlayerHighestScore))
        playerHighestScore = Settings::GetInt(Keys::PlayerHighestScore);
    if (Settings::HasKey(Keys::PlayerIniHighScr))
        playerIniHighScr = Settings::GetInt(Keys::PlayerIniHighScr);
}

void VOXA_GlobalManager::InitializeUI() {
    if (resMgr) resMgr->InitializeUI();
    // The menu script is looked up until it is found once; later calls only pass through the
    // resources manager.
    if (mainUiScript || !resMgr || !resMgr->mainUIGO) return;
    mainUiScript = resMgr->mainUIGO->GetComponent<MainUI>();
    if (!mainUiScript) spdlog::error("The main menu \"MainUI\" has no MainUI component");
}

void VOXA_GlobalManager::SetMainUIDiamondNum() {
    if (mainUiScript) mainUiScript->UpdateDiamondNum();
}

void VOXA_GlobalManager::InitSkin() {
    if (!dataMgr) return;
    int index = dataMgr->CurrentSkinIndex();
    if (index < 0 || index >= VOXA_SkinData::kSkinCount) {
        // A stored index from elsewhere must not take the ball's looks out of the catalogue.
        spdlog::error("The stored skin index {} names no skin; the first skin is used", index);
        // Only the local copy is corrected. The stored index stays as it is, so the error comes
        // back at each InitSkin until another skin is stored.
        index = 0;
    }
    // The name is the key to all four looks: a skin called X loads "PlayerBall/X", the effect
    // material of X, "splash_X" and "bloodBlock_X".
    const std::string& skin = VOXA_SkinData::skinName[static_cast<std::size_t>(index)];
    dataMgr->CurrentBallMat = VOXA_ResourcesManager::GetMaterial("PlayerBall/" + skin);
    dataMgr->CurrentBallEffMat = VOXA_ResourcesManager::GetBallEffMat(skin);
    dataMgr->CurrentBallSplash = VOXA_ResourcesManager::CreateParticleSystem("splash_" + skin);
    dataMgr->CurrentBallBloodBlock =
        VOXA_ResourcesManager::CreateParticleSystem("bloodBlock_" + skin);
    // The default for every mode; for a story OnRestartGame replaces it right after this method
    // returns.
    dataMgr->CurrentPlayerBall = "PlayerBall_01";
}

void VOXA_GlobalManager::InitPlayer() {
    // A ball still alive from the last game is reused. After DisablePlayer a new one is made, and
    // its template is fetched again even if one is held, because the name may have changed with
    // the mode, for example from "PlayerBall_01" to "PlayerBall_Story".
    if (!playerTemplate || !playerGO) {
        const std::string name = dataMgr ? dataMgr->CurrentPlayerBall : "PlayerBall_01";
        playerTemplate = VOXA_ResourcesManager::CreateSceneObject(name);
        if (!playerTemplate) {
            spdlog::error("There is no ball template \"VOXA/Prefabs/{}\"; the game has no ball",
                          name);
        } else {
            engine::SceneObject& ball = playerTemplate->Instantiate();
            ball.SetName("PlayerBall");
            playerGO = &ball;
            playerScript = ball.GetComponent<VOXA_PlayerBall>();
            if (!playerScript)
                spdlog::error("The ball template \"{}\" carries no VOXA_PlayerBall", name);
        }
    }
    if (playerGO) {
        playerGO->GetTransform().SetPosition(kPlayerStart);
        // The w part comes first in this constructor, so this is the identity rotation: the ball
        // starts unturned.
        playerGO->GetTransform().SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    }
    playerScore = 0;
    // Passing 0 does not clear a record. With a best of 120, 0 is not greater, so 120 stays and is
    // written to the settings again.
    SetPlayerHighestScore(0);
    playerIniScore = 0;
    SetPlayerIniHighScr(0);
    PlayerIniTime = 0.0f;
    PlayerRemainTime = 0.0f;
    if (playerScript) playerScript->InitializePlayer();
    if (playerGO) playerGO->SetActive(true);
}

void VOXA_GlobalManager::DisablePlayer() {
    if (playerGO) engine::Destroy(playerGO.Get());
    // Both references are emptied at once, so the checks on them elsewhere fail from here on and
    // the next InitPlayer makes a new ball.
    playerGO.Reset();
    playerScript.Reset();
}

void VOXA_GlobalManager::AddDiamond(int diamondNum) {
    // The new total is stored before the HUD is told to refresh, as that call passes no number.
    // With 7 stored and a prize of 50, the settings then hold 57, while the ball's own count for
    // this game grows by 50.
    Settings::SetInt(Keys::DiamondNum, Settings::GetInt(Keys::DiamondNum) + diamondNum);
    if (LevelUI* hud = LevelHud()) hud->UpdateDiamondNum();
    if (playerScript) playerScript->CurrentCollectedDiamond += diamondNum;
    // One diamond picked up is heard; a larger prize, such as the story's, comes silently.
    if (diamondNum == 1 && soundMgr)
        soundMgr->PlaySfx(Source::SFX_Effects_1, Clip::PropAcquiredUniversal, false);
}

// The current score takes any value, even a lower one; the record behind it only rises.
void VOXA_GlobalManager::SetPlayerScore(int v) {
    playerScore = v;
    SetPlayerHighestScore(v);
}

void VOXA_GlobalManager::SetPlayerIniScore(int v) {
    playerIniScore = v;
    SetPlayerIniHighScr(v);
}

void VOXA_GlobalManager::SetPlayerHighestScore(int v) {
    if (v > playerHighestScore) playerHighestScore = v;
    Settings::SetInt(Keys::PlayerHighestScore, playerHighestScore);
}

void VOXA_GlobalManager::SetPlayerIniHighScr(int v) {
    // Unlike the other record, this one is written only when it is beaten: with 50 stored, another
    // 50 returns here and 51 is saved.
    if (v <= playerIniHighScr) return;
    playerIniHighScr = v;
    Settings::SetInt(Keys::PlayerIniHighScr, playerIniHighScr);
}

LevelUI* VOXA_GlobalManager::LevelHud() const {
    return gameCtrl ? gameCtrl->LevelHud() : nullptr;
}

bool VOXA_GlobalManager::IsStoryMode() const {
    return gameCtrl && gameCtrl->CurrentGameMode == GameMode::Story;
}

void VOXA_GlobalManager::StopScriptSequences() {
    StopAllSequences();
    // The emoji sequence was stopped with the rest, so its handle is cleared; otherwise EndEmoji
    // would take it for one still running.
    currentEmojiSequence = {};
}

void VOXA_GlobalManager::PlayOpeningCutScene() {
    if (!IsStoryMode()) return;
    // The stop can fall between ShowEmoji and HideEmoji, or within the joining effect's 0.8
    // seconds. The code that would have tidied up then never runs, so the flag, the emoji and the
    // effect are put back by hand.
    StopScriptSequences();
    isEmojiPlaying = false;
    if (playerScript) {
        playerScript->DisableEmoji();
        playerScript->SetCombineEffectActive(false);
    }
    StartSequence(OpeningSequence());
}

engine::Sequence VOXA_GlobalManager::OpeningSequence() {
    IsCountDown = false;
    // Kinematic keeps physics from moving the ball until play begins; it is released after the
    // wait below.
    if (playerScript) playerScript->SetKinematic(true);
    VOXA_CutSceneController* cutScene = CutSceneCtrl();
    if (cutScene) cutScene->PlayOpeningCutScene();
    spdlog::info("Playing CutScene.");
    if (!cutScene) {
        // The restart puts the game into the cut-scene state after this; without pictures to
        // show, play starts on the next frame instead of never.
        co_await engine::NextFrame();
        if (gameCtrl) gameCtrl->OnPlayGame();
    }
    // Nothing in this sequence ends the pictures. It waits for the controller to reach Playing,
    // and only then starts the countdown and lets the ball go.
    co_await engine::WaitUntil(
        [this] { return gameCtrl && gameCtrl->CurGameState() == GameState::Playing; });
    IsCountDown = true;
    if (playerScript) playerScript->SetKinematic(false);
    spdlog::info("CutScene finished playing.");
    if (LevelUI* hud = LevelHud()) hud->SetMissionTextStatus();
    // The restart closed the banner for the cut scene, so it opens only now. The mode is asked
    // again because it is a public field and may have changed during the wait.
    if (IsStoryMode()) AndroidInvoke::PavorGame::OpenAdNativeBanner(100);
}

VOXA_CutSceneController* VOXA_GlobalManager::CutSceneCtrl() {
    LevelUI* hud = LevelHud();
    if (hud && hud->cutSceneCtrl) return hud->cutSceneCtrl.Get();
    // The cut scenes are the level screen's child "cutSceneCtrl"; a screen that does not point at
    // it yet is pointed at it here.
    const VOXA_ResourcesManager* resources = resMgr.Get();
    engine::Transform* child = resources && resources->levelUIGO
                                   ? resources->levelUIGO->GetTransform().FindChild("cutSceneCtrl")
                                   : nullptr;
    VOXA_CutSceneController* found =
        child ? child->Owner().GetComponent<VOXA_CutSceneController>() : nullptr;
    if (!found) {
        spdlog::error(
            "The level screen has no cut-scene controller; the story plays on without "
            "its pictures");
        return nullptr;
    }
    // Without a HUD the controller is still returned but not remembered, so the next call searches
    // again.
    if (hud) hud->cutSceneCtrl = found;
    return found;
}

void VOXA_GlobalManager::CombineBalls() {
    if (!IsStoryMode()) return;
    StartSequence(CombineSequence());
}

engine::Sequence VOXA_GlobalManager::CombineSequence() {
    // Invincibility already running is ended before the joining; it is asked for anew with
    // ActivateInvincibleEffect once the pictures are over.
    if (IsPlayerInvincible) {
        IsPlayerInvincible = false;
        if (playerScript) playerScript->ResetComboCount();
    }
    if (playerScript) {
        playerScript->SetKinematic(true);
        playerScript->SetCombineEffectActive(true);
    }
    if (soundMgr) soundMgr->PlaySfx(Source::SFX_Effects_1, Clip::PropCombine, 0);
    co_await engine::WaitSeconds(0.8);
    if (playerScript) playerScript->SetCombineEffectActive(false);
    // Without a controller the joining goes on without its picture: play never left.
    if (VOXA_CutSceneController* cutScene = CutSceneCtrl()) cutScene->PlayCombineCutScene();
    spdlog::info("Combination animation!");
    // The cut scene has to move the state away from Playing before this is first tested. If the
    // state were still Playing, the wait would pass at once and the ball would be released under
    // the pictures.
    co_await engine::WaitUntil(
        [this] { return gameCtrl && gameCtrl->CurGameState() == GameState::Playing; });
    if (playerScript) {
        playerScript->SetCombineVfx();
        playerScript->SetKinematic(false);
        // Without a DataSetter the bounce and combo condition stay as they were, but the
        // invincible effect still starts.
        if (const DataSetter* tuning = DataSetter::Instance()) {
            playerScript->AdjustVelocityY(tuning->playerBounceVelocityAdjustRatio);
            playerScript->AdjustInvincibleComboCondition(
                tuning->invincibleComboCondition_StoryMode);
        }
        playerScript->ActivateInvincibleEffect();
    }
    // Set before the Adored sequence starts, because that sequence shows nothing while this flag
    // is false.
    IsCombined = true;
    spdlog::info("CombineBalls called!");
    // Its first step is EndEmoji, which ends an Anxious emoji still looping from before the
    // joining.
    StartSequence(PlayEmoji_Adored());
    spdlog::info("Trying to strop Anxious emoji & play Adored.");
    if (soundMgr) soundMgr->PlaySfx(Source::BgMusic, Clip::BgMusicStoryAfterCombine, true, true);
}

engine::Sequence VOXA_GlobalManager::PlayEmoji(EmojiType emoji, float startDelay, float duration,
                                               float loopInterval) {
    // With a delay of 1, a duration of 2 and an interval of 3 seconds, the emoji shows from about
    // second 1 to 3, 6 to 8, 11 to 13 and so on until the sequence is stopped. With an interval of
    // 0 it shows once, from 1 to 3, and the sequence ends.
    co_await engine::WaitSeconds(startDelay);
    if (loopInterval > 0.0f) {
        while (true) {
            ShowEmoji(emoji);
            co_await engine::WaitSeconds(duration);
            HideEmoji();
            co_await engine::WaitSeconds(loopInterval);
        }
    }
    ShowEmoji(emoji);
    co_await engine::WaitSeconds(duration);
    HideEmoji();
}

void VOXA_GlobalManager::ShowEmoji(EmojiType emoji) {
    if (playerScript) playerScript->DisplayEmoji(emoji);
    isEmojiPlaying = true;
}

void VOXA_GlobalManager::HideEmoji() {
    if (playerScript) playerScript->DisableEmoji();
    isEmojiPlaying = false;
}

void VOXA_GlobalManager::EndEmoji() {
    if (!currentEmojiSequence) return;
    StopSequence(currentEmojiSequence);
    currentEmojiSequence = {};
    // A sequence stopped while its emoji shows never reaches its own HideEmoji, so the emoji is
    // hidden here.
    HideEmoji();
}

void VOXA_GlobalManager::PlayEmoji_Anxious() {
    EndEmoji();
    const DataSetter* tuning = DataSetter::Instance();
    // The emoji before this one has already been ended, so without tuning values none is showing
    // afterwards.
    if (!tuning) return;
    currentEmojiSequence = StartSequence(
        PlayEmoji(EmojiType::Anxious, tuning->emojiPlayDelay_Anxious,
                  tuning->emojiPlayDuration_Anxious, tuning->emojiLoopInterval_Anxious));
    spdlog::info("Playing emoji: Anxious");
}

engine::Sequence VOXA_GlobalManager::PlayEmoji_Adored() {
    EndEmoji();
    // The loop has no exit of its own and runs until StopScriptSequences. The tuning is fetched
    // anew on each round, so a DataSetter that appears later is still picked up.
    while (true) {
        const DataSetter* tuning = DataSetter::Instance();
        if (tuning && IsCombined && IsPlayerInvincible && !isEmojiPlaying) {
            currentEmojiSequence = StartSequence(
                PlayEmoji(EmojiType::Adored, tuning->emojiPlayDelay_Adored,
                          tuning->emojiPlayDuration_Adored, tuning->emojiLoopInterval_Adored));
            spdlog::info("Playing emoji: Adored");
        }
        co_await engine::WaitSeconds(0.1);
    }
}

void VOXA_GlobalManager::DisableInvincible() {
    if (IsPlayerInvincible) IsPlayerInvincible = false;
    // The combo count is reset even when no invincibility was running, unlike in CombineSequence.
    if (playerScript) playerScript->ResetComboCount();
}

void VOXA_GlobalManager::CallEvent(const std::string& eventID) {
    // The id goes from text to number to EventType. Text that is no number and a number outside
    // the enum both leave event empty and end in the same error.
    const auto number = CSVReader::ParseInt(eventID);
    const auto event = number ? EnumFromInt<EventType>(*number) : std::nullopt;
    if (!event) {
        spdlog::error("The event id \"{}\" names no operation; nothing is called", eventID);
        return;
    }
    // The name is read without a check, so each value that EnumFromInt accepts must have an entry
    // in the name table.
    Invoke(std::string(*EnumName(*event)), 0.0f);
}
