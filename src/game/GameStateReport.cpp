#include "game/GameStateReport.h"

#include "data/SettingsKeys.h"
#include "data/VOXA_DataManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/pool/SpawnPool.h"
#include "engine/pool/SpawnPools.h"
#include "engine/settings/Settings.h"
#include "game/VOXA_GameController.h"
#include "game/VOXA_GlobalManager.h"
#include "game/VOXA_ResourcesManager.h"
#include "level/LevelPools.h"
#include "player/VOXA_PlayerBall.h"
#include "presentation/VOXA_SoundManager.h"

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
    if (data) game["level"] = data->CurrentLevelID();
    if (data) AddFloors(game, *data);
    if (global) AddScores(game, *global);
    if (global) AddBall(game, *global);
    // Looked up, not made: a report early in start-up must not create the sound.
    if (const auto* sound = engine::SceneObject::FindObjectOfType<VOXA_SoundManager>())
        AddVolumes(game, *sound);
    game["diamonds"] = engine::Settings::GetInt(SettingsKeys::DiamondNum);
    game["screens"] = ActiveScreens();
    return game;
}
