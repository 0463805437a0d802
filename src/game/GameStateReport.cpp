#include "game/GameStateReport.h"

#include "data/SettingsKeys.h"
#include "data/VOXA_DataManager.h"
#include "data/VOXA_SkinData.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/pool/SpawnPool.h"
#include "engine/pool/SpawnPools.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/resources/Resources.h"
#include "engine/settings/Settings.h"
#include "game/VOXA_GameController.h"
#include "game/VOXA_GlobalManager.h"
#include "game/VOXA_ResourcesManager.h"
#include "level/LevelPools.h"
#include "level/VOXA_RotateCtrl.h"
#include "player/VOXA_PlayerBall.h"
#include "presentation/VOXA_CutSceneController.h"
#include "presentation/VOXA_SoundManager.h"
#include "ui/LevelUI.h"
#include "ui/VOXA_RevivePanel.h"
#include "ui/WinUI.h"

namespace {

nlohmann::json ActiveScreens() {
    nlohmann::json screens = nlohmann::json::array();
    VOXA_ResourcesManager* resources = VOXA_ResourcesManager::Instance();
    if (!resources || !resources->UIGO) return screens;
    for (const engine::Transform* screen : resources->UIGO->GetTransform().Children())
        if (screen->Owner().ActiveSelf()) screens.push_back(screen->Owner().Name());
    return screens;
}

void AddFlow(nlohmann::json& game, const VOXA_GameController& controller) {
    game["mode"] = std::string(EnumName(controller.CurrentGameMode).value_or("?"));
    game["state"] = std::string(EnumName(controller.CurGameState()).value_or("?"));
    if (const engine::Engine* engine = engine::Engine::CurrentOrNull())
        game["timeScale"] = engine->GetTime().timeScale;
}

void AddScores(nlohmann::json& game, const VOXA_GlobalManager& global) {
    game["score"] = global.PlayerScore();
    game["bestScore"] = global.PlayerHighestScore();
    game["endlessScore"] = global.PlayerIniScore();
    game["endlessBest"] = global.PlayerIniHighScr();
}

// Floors broken in this game, and built: those broken plus those standing.
void AddFloors(nlohmann::json& game, const VOXA_DataManager& data) {
    const engine::SpawnPool* floors = engine::SpawnPools::Find(LevelPools::kFloors);
    const int standing = floors ? static_cast<int>(floors->SpawnedCount()) : 0;
    game["floorsBroken"] = data.CurrentBlockCount;
    game["floorsBuilt"] = standing + data.CurrentBlockCount;
}

void AddBall(nlohmann::json& game, const VOXA_GlobalManager& global) {
    game["invincible"] = global.IsPlayerInvincible;
    game["remainTime"] = global.PlayerRemainTime;
    const VOXA_PlayerBall* ball = global.playerScript.Get();
    game["combo"] = ball ? ball->comboBlockCount : 0;
    game["revivesLeft"] = ball ? ball->currentReviveTimes : 0;
    if (ball)
        game["ballHeight"] = ball->GetTransform().Position().y;
    else
        game["ballHeight"] = nullptr;
}

// The tower's turn in degrees (null without a tower): where the drags have turned it.
void AddTower(nlohmann::json& game) {
    if (const auto* rotate = engine::SceneObject::FindObjectOfType<VOXA_RotateCtrl>())
        game["towerAngle"] = rotate->currentAngle;
    else
        game["towerAngle"] = nullptr;
}

// The revive offer's seconds left while it shows, else null.
void AddReviveOffer(nlohmann::json& game, VOXA_GameController& controller) {
    const LevelUI* hud = controller.LevelHud();
    if (hud && hud->revivePanel && hud->revivePanel->ActiveInHierarchy())
        game["reviveOffer"] = static_cast<int>(VOXA_RevivePanel::time);
    else
        game["reviveOffer"] = nullptr;
}

// The daily sign-in and the turntable: the cycle's count, the last date signed, whether today's
// free spin is left, and whether the turntable (a panel of the menu) is showing.
void AddDailyRewards(nlohmann::json& game) {
    game["signNum"] = engine::Settings::GetInt(SettingsKeys::SignNum);
    game["signDate"] = engine::Settings::GetString(SettingsKeys::SignDate);
    game["lotteryFrequency"] = engine::Settings::GetInt(SettingsKeys::LotteryFrequency);
    const VOXA_ResourcesManager* resources = VOXA_ResourcesManager::Instance();
    const engine::SceneObject* menu = resources ? resources->mainUIGO.Get() : nullptr;
    const engine::Transform* round = menu ? menu->GetTransform().FindChild("RoundUI") : nullptr;
    game["turntableShown"] = round && round->Owner().ActiveInHierarchy();
}

// The skin chosen, the material the ball wears (null without a ball), so that a run shows the
// skin on the ball and not only in the store, and whether the skin screen's tips panel shows.
void AddSkin(nlohmann::json& game, const VOXA_DataManager& data, const VOXA_GlobalManager* global) {
    const int index = data.CurrentSkinIndex();
    if (index >= 0 && index < VOXA_SkinData::kSkinCount)
        game["skin"] = VOXA_SkinData::skinName[static_cast<std::size_t>(index)];
    else
        game["skin"] = nullptr;
    const VOXA_PlayerBall* ball = global ? global->playerScript.Get() : nullptr;
    const engine::MeshRenderer* renderer = ball ? ball->playerRenderer.Get() : nullptr;
    const engine::Material* material = renderer ? renderer->sharedMaterial.get() : nullptr;
    const std::optional<std::string> path =
        material ? engine::Resources::PathOf(material) : std::nullopt;
    if (path)
        game["ballMaterial"] = *path;
    else
        game["ballMaterial"] = nullptr;
    const VOXA_ResourcesManager* resources = VOXA_ResourcesManager::Instance();
    const engine::SceneObject* tips = resources ? resources->skinTipsGO.Get() : nullptr;
    game["skinTipsShown"] = tips && tips->ActiveInHierarchy();
}

// Whether the win screen's free-skin offer is waiting for an answer.
bool RatingOfferShowing(const VOXA_ResourcesManager& resources) {
    const WinUI* win = resources.winUIGO ? resources.winUIGO->GetComponent<WinUI>() : nullptr;
    return win && win->commentTip && win->commentTip->ActiveInHierarchy();
}

// The story's joining, and the cut scene on the screen ("Opening", "Joining", or null).
void AddStory(nlohmann::json& game, const VOXA_GlobalManager& global) {
    game["combined"] = global.IsCombined;
    const VOXA_ResourcesManager* resources = global.resMgr.Get();
    const engine::Transform* panel =
        resources && resources->levelUIGO
            ? resources->levelUIGO->GetTransform().FindChild("cutSceneCtrl")
            : nullptr;
    const auto* cut = panel ? panel->Owner().GetComponent<VOXA_CutSceneController>() : nullptr;
    switch (cut ? cut->RunningScene() : VOXA_CutSceneController::Scene::None) {
        case VOXA_CutSceneController::Scene::Opening:
            game["cutScene"] = "Opening";
            break;
        case VOXA_CutSceneController::Scene::Joining:
            game["cutScene"] = "Joining";
            break;
        case VOXA_CutSceneController::Scene::None:
            game["cutScene"] = nullptr;
            break;
    }
}

// The volumes the sound plays at now (which may differ from the stored ones while the settings
// screen is open): the music's and the first effect source's (all effects share one volume).
void AddVolumes(nlohmann::json& game, const VOXA_SoundManager& sound) {
    using Source = VOXA_SoundManager::AudioSourceType;
    const engine::AudioSource* music = sound.Source(Source::BgMusic);
    const engine::AudioSource* effects = sound.Source(Source::SFX_Player);
    game["musicVolume"] = music ? nlohmann::json(music->Volume()) : nlohmann::json();
    game["effectsVolume"] = effects ? nlohmann::json(effects->Volume()) : nlohmann::json();
}

}  // namespace

nlohmann::json GameStateReport() {
    // Only a game scene has a controller; a report never makes the managers itself.
    if (!engine::SceneObject::FindObjectOfType<VOXA_GameController>()) return nullptr;
    VOXA_GameController* controller = VOXA_GameController::Instance();
    VOXA_GlobalManager* global = VOXA_GlobalManager::Instance();
    VOXA_DataManager* data = VOXA_DataManager::Instance();
    nlohmann::json game = nlohmann::json::object();
    if (controller) AddFlow(game, *controller);
    if (controller) AddReviveOffer(game, *controller);
    if (data) game["level"] = data->CurrentLevelID();
    if (data) AddFloors(game, *data);
    if (data) AddSkin(game, *data, global);
    if (global) AddScores(game, *global);
    if (global) AddBall(game, *global);
    AddTower(game);
    if (global) AddStory(game, *global);
    // Looked up, not made: a report early in start-up must not create the sound.
    if (const auto* sound = engine::SceneObject::FindObjectOfType<VOXA_SoundManager>())
        AddVolumes(game, *sound);
    game["diamonds"] = engine::Settings::GetInt(SettingsKeys::DiamondNum);
    game["screens"] = ActiveScreens();
    if (const VOXA_ResourcesManager* resources = VOXA_ResourcesManager::Instance())
        game["ratingOffer"] = RatingOfferShowing(*resources);
    AddDailyRewards(game);
    return game;
}
