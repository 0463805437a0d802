/*
 * Turns short asset names into paths under "VOXA/" and loads them, and also owns the one user
 * interface. The loaders keep no state. InitializeUI instantiates the interface and stores
 * references to its screens, and ReloadLevel uses those references to switch to the level screen
 * once the terrain manager has built a level for the current game mode. InitializeUI therefore has
 * to come first: without it ReloadLevel still builds the level, but no screen changes.
 */
#include "game/VOXA_ResourcesManager.h"

#include <spdlog/spdlog.h>

#include "data/VOXA_DataManager.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/ComponentDefinition.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Template.h"
#include "level/VOXA_TerrainManager.h"

VOXA_DEFINE_COMPONENT(VOXA_ResourcesManager)

using engine::Material;
using engine::Resources;
using engine::SceneObject;
using engine::Template;
using GameMode = VOXA_GameController::GameMode;

namespace {

// The direct child of that name, or null (logged: the packaged layout lacks it).
SceneObject* ChildNamed(SceneObject* parent, std::string_view name) {
    // A null parent is accepted so that lookups can be chained: when "LevelUI" is missing, the
    // searches for "LevelItems", "contain" and "ScorePoint" below it each log an error and give
    // null instead of dereferencing nothing.
    engine::Transform* child = parent ? parent->GetTransform().FindChild(name) : nullptr;
    if (!child) {
        spdlog::error("The user interface has no \"{}\" under \"{}\"", name,
                      parent ? parent->Name() : std::string("(nothing)"));
        return nullptr;
    }
    return &child->Owner();
}

}  // namespace

void VOXA_ResourcesManager::OnSingletonInit() {
    WSingleton::OnSingletonInit();
}

VOXA_ResourcesManager::TemplatePtr VOXA_ResourcesManager::CreateSceneObject(
    const std::string& objName) {
    return Resources::Load<Template>("VOXA/Prefabs/" + objName);
}

VOXA_ResourcesManager::TemplatePtr VOXA_ResourcesManager::CreateSceneObject_Stack(
    const std::string& name) {
    return Resources::Load<Template>("VOXA/Prefabs/DovozuzoVi_Prefabs/" + name);
}

VOXA_ResourcesManager::TemplatePtr VOXA_ResourcesManager::CreateUI(const std::string& uiName) {
    return Resources::Load<Template>("VOXA/Prefabs/UIPrefabs/" + uiName);
}

VOXA_ResourcesManager::TemplatePtr VOXA_ResourcesManager::CreateCamera(GameMode mode) {
    // Only Level mode has a camera template here. Infinite and Story get the warning and null, so
    // a caller has to be ready for null.
    if (mode != GameMode::Level) {
        spdlog::warn("Can't find existed GamePlayMode. Won't create camera!");
        return nullptr;
    }
    return Resources::Load<Template>("VOXA/Prefabs/CameraPrefabs/Camera");
}

std::shared_ptr<const engine::Sprite> VOXA_ResourcesManager::CreateSpriteObj(
    const std::string& spriteName) {
    // CreateTextureObj reads from this same folder; the template argument alone decides whether a
    // sprite or a texture is asked for.
    return Resources::Load<engine::Sprite>("VOXA/Icons/" + spriteName);
}

std::shared_ptr<const engine::Texture> VOXA_ResourcesManager::CreateTextureObj(
    const std::string& textureName) {
    return Resources::Load<engine::Texture>("VOXA/Icons/" + textureName);
}

std::shared_ptr<const engine::AudioClip> VOXA_ResourcesManager::GetAudioClip(
    const std::string& clipName) {
    return Resources::Load<engine::AudioClip>("VOXA/Audios/" + clipName);
}

std::vector<std::shared_ptr<const engine::AudioClip>> VOXA_ResourcesManager::GetAudioClips() {
    return Resources::LoadAll<engine::AudioClip>("VOXA/Audios/");
}

VOXA_ResourcesManager::MaterialPtr VOXA_ResourcesManager::GetMaterial(const std::string& matName) {
    return Resources::Load<Material>("VOXA/Materials/" + matName);
}

std::vector<VOXA_ResourcesManager::MaterialPtr> VOXA_ResourcesManager::GetBgRelatedMaterial(
    const std::string& bgName) {
    // The name is a folder here, not a single asset: "A" asks for everything under
    // "VOXA/Materials/A/", while GetMaterial("A") asks for the one asset "VOXA/Materials/A".
    return Resources::LoadAll<Material>("VOXA/Materials/" + bgName + "/");
}

VOXA_ResourcesManager::TemplatePtr VOXA_ResourcesManager::CreateBgParticle(
    const std::string& parName) {
    return Resources::Load<Template>("VOXA/Particales/" + parName);
}

VOXA_ResourcesManager::TemplatePtr VOXA_ResourcesManager::CreateParticleSystem(
    const std::string& name) {
    // Builds the same path as CreateBgParticle, so the folder has to be changed in both or in
    // neither.
    return Resources::Load<Template>("VOXA/Particales/" + name);
}

VOXA_ResourcesManager::MaterialPtr VOXA_ResourcesManager::GetBallEffMat(const std::string& name) {
    // The argument is only the end of the asset's name: "x" loads "baikuai_tuowei_x".
    return Resources::Load<Material>("VOXA/Textures/eff_tex/Materials/baikuai_tuowei_" + name);
}

void VOXA_ResourcesManager::InitializeUI() {
    if (UIGO) return;  // one user interface per game scene
    mainUI = CreateUI("UI");
    if (!mainUI) {
        spdlog::error("There is no user-interface template \"VOXA/Prefabs/UIPrefabs/UI\"");
        return;
    }
    SceneObject& root = mainUI->Instantiate();
    // Set only once the template has loaded and been instantiated, so after a failed load the
    // guard at the top still lets a later call try again.
    UIGO = &root;
    SceneObject* skinUI = ChildNamed(&root, "SkinUI");
    skinTipsGO = ChildNamed(skinUI, "TipsMask");
    skinUIGO = skinUI;
    mainUIGO = ChildNamed(&root, "MainUI");
    levelUIGO = ChildNamed(&root, "LevelUI");
    // The order matters from here: each search starts from the reference stored just before it,
    // from the level screen to its items, then "contain", then "ScorePoint".
    levelItemsGO = ChildNamed(levelUIGO.Get(), "LevelItems");
    contain = ChildNamed(levelItemsGO.Get(), "contain");
    scorePointGO = ChildNamed(contain.Get(), "ScorePoint");
    failUIGO = ChildNamed(&root, "FailUI");
    winUIGO = ChildNamed(&root, "WinUI");
    pauseUIGO = ChildNamed(&root, "PauseUI");
    rankUIGO = ChildNamed(&root, "RankUI");
    // Only the main menu is switched on. The other screens keep the active state their template
    // gives them.
    if (mainUIGO) mainUIGO->SetActive(true);
}

bool VOXA_ResourcesManager::ReloadLevel() {
    VOXA_TerrainManager* terrain = VOXA_TerrainManager::Instance();
    VOXA_DataManager* data = VOXA_DataManager::Instance();
    VOXA_GameController* controller = VOXA_GameController::Instance();
    // The old level goes before the new one is attempted, so a false result also means that the
    // previous level is no longer there to return to.
    if (terrain) terrain->DestroyLevelObjects();
    bool built = terrain && controller;
    if (built) {
        switch (controller->CurrentGameMode) {
            case GameMode::Level:
                // The check on the data manager comes first and guards the call for the level id.
                // The id is passed as text, so level 12 is requested as "12".
                built = data && terrain->CreateLevel(std::to_string(data->CurrentLevelID()));
                break;
            case GameMode::Infinite:
                // This call reports no result to test, so in Infinite mode the level counts as
                // built as soon as both managers exist.
                terrain->CreateInfiniteLevel();
                break;
            case GameMode::Story:
                built = terrain->CreateStoryLevel();
                break;
        }
    }
    // A level that could not be built leaves the screens as they were: the caller goes back to
    // the menu rather than showing a HUD over an empty tower.
    if (!built) return false;
    if (UIGO)
        for (engine::Transform* screen : UIGO->GetTransform().Children())
            screen->Owner().SetActive(false);
    // Has to follow the loop, which has just switched off every direct child of the root, this
    // screen included.
    if (levelUIGO) levelUIGO->SetActive(true);
    // Not a direct child of the root, so the loop leaves its own flag alone; if it was switched
    // off by itself, activating its parent would not bring it back.
    if (levelItemsGO) levelItemsGO->SetActive(true);
    // The level screen shows this level's background now: the pictures nothing draws with any
    // more (the last background) give back their memory, on the GPU too. Showing one again
    // reads it again, at that level's build.
    Resources::ForgetUnheld<engine::Texture>();
    return true;
}
