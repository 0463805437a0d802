/*
 * Loads the CSV tables and the scene's reward lists when the singleton starts, then fronts the
 * tables, the player's progress and the assets of the current skin and background. The current
 * level, skin index and user record are read from the settings store on each call, with no copy
 * kept here. The story level keys and the background materials are cached, and each cache has its
 * own rule for when it is renewed.
 */
#include "data/VOXA_DataManager.h"

#include <spdlog/spdlog.h>

#include "data/CSVReader.h"
#include "data/DataSetter.h"
#include "data/SettingsKeys.h"
#include "data/VOXA_SkinData.h"
#include "engine/core/ComponentDefinition.h"
#include "engine/render/Material.h"
#include "engine/resources/Resources.h"
#include "engine/resources/TextAsset.h"
#include "engine/settings/Settings.h"
#include "game/VOXA_ResourcesManager.h"

VOXA_DEFINE_COMPONENT(VOXA_DataManager)

using engine::Settings;
namespace Keys = SettingsKeys;

void VOXA_DataManager::OnSingletonInit() {
    ReadCsvFiles();
    LoadGameData();
}

void VOXA_DataManager::ReadCsvFiles() {
    CSVReader* reader = CSVReader::Instance();
    if (!reader) return;
    tables.ReadCsvFiles(*reader, [](const std::string& path) -> std::optional<std::string> {
        auto text = engine::Resources::Load<engine::TextAsset>(path);
        if (!text) return std::nullopt;
        return text->Text();
    });
}

bool VOXA_DataManager::ReplaceTable(std::string_view name, std::string_view text) {
    CSVReader* reader = CSVReader::Instance();
    if (!reader) return false;
    // Dropped before the load, whatever the table or the result, so the next GetStoryLevelIDs
    // reads the keys afresh. References that GetStoryLevelIDs returned earlier are no longer valid
    // after this.
    storyLevelIDs.reset();
    return tables.LoadTable(*reader, name, text);
}

void VOXA_DataManager::LoadGameData() {
    const DataSetter* setter = DataSetter::Instance();
    if (!setter) return;
    if (setter->diamond_SignInRewards.empty())
        spdlog::warn("The scene's DataSetter has no sign-in rewards");
    Diamond_SignInRewards = setter->diamond_SignInRewards;
    Diamond_RevivePrizes = setter->diamond_RevivePrizes;
}

int VOXA_DataManager::CurrentLevelID() const {
    return Settings::HasKey(Keys::HighestLevel) ? Settings::GetInt(Keys::HighestLevel) : 1;
}

void VOXA_DataManager::SetCurrentLevelID(int id) {
    Settings::SetInt(Keys::HighestLevel, id);
}

int VOXA_DataManager::CurrentSkinIndex() const {
    // The store is the one copy: a cache beside it could only fall out of step.
    return Settings::HasKey(Keys::CurrentSkinIndex) ? Settings::GetInt(Keys::CurrentSkinIndex) : 0;
}

void VOXA_DataManager::SetCurrentSkinIndex(int value) {
    if (value < 0 || value >= VOXA_SkinData::kSkinCount) {
        spdlog::error("There is no skin at index {}; the skin stays as it was", value);
        return;
    }
    // Has to run before the write below: CurrentSkinIndex reads the store, so here it still gives
    // the outgoing skin. After the write the callback would get the new index.
    if (refreshSkinItem) refreshSkinItem(CurrentSkinIndex());
    Settings::SetInt(Keys::CurrentSkinIndex, value);
    const std::string& skin = VOXA_SkinData::skinName[static_cast<std::size_t>(value)];
    CurrentBallMat = VOXA_ResourcesManager::GetMaterial("PlayerBall/" + skin);
    CurrentBallEffMat = VOXA_ResourcesManager::GetBallEffMat(skin);
    CurrentBallSplash = VOXA_ResourcesManager::CreateParticleSystem("splash_" + skin);
    CurrentBallBloodBlock = VOXA_ResourcesManager::CreateParticleSystem("bloodBlock_" + skin);
}

UserInfo VOXA_DataManager::GetUserInfo() const {
    return UserInfo::Load();
}

void VOXA_DataManager::SetUserInfo(const UserInfo& info) {
    info.Save();
}

bool VOXA_DataManager::HasInfinteHighScore() const {
    const std::string score = GetUserInfo().score_all;
    // Load turns the stored int into text, so a zero score reads exactly "0" and comparing text is
    // enough.
    return !score.empty() && score != "0";
}

int VOXA_DataManager::GetLevelAmount() const {
    return tables.LevelRowCount();
}

const std::vector<std::string>& VOXA_DataManager::GetStoryLevelIDs() {
    if (!storyLevelIDs) {
        storyLevelIDs = tables.StoryLevelKeys();
        spdlog::info("Story levelID amount: {}", storyLevelIDs->size());
    }
    return *storyLevelIDs;
}

void VOXA_DataManager::SetBgRelatedMat() {
    // The current materials are compared too, so a change made to either since the last fetch
    // causes a new one even when the background is the same.
    if (bgMaterialsTaken && bgMaterialsTaken->bgFiles == CurrentBgFiles &&
        bgMaterialsTaken->column == CurrentColumnMat &&
        bgMaterialsTaken->debris == CurrentDebrisMat)
        return;
    for (const MaterialPtr& material :
         VOXA_ResourcesManager::GetBgRelatedMaterial(CurrentBgFiles)) {
        // "column" is tested first, so a name with both words counts as a column. When several
        // materials match, the last one wins; when none does, the previous material stays.
        if (material->Name().find("column") != std::string::npos)
            CurrentColumnMat = material;
        else if (material->Name().find("ground") != std::string::npos)
            CurrentDebrisMat = material;
    }
    bgMaterialsTaken = BgMaterials{CurrentBgFiles, CurrentColumnMat, CurrentDebrisMat};
}

// Touches only these counters, none of the stored scores; the combo count restarts from 1 while
// the block counts go to 0.
void VOXA_DataManager::ResetPlayerScore() {
    CurrentComboBlockCount = 0;
    CurrentBlockCount = 0;
    CurrentIniBlockCount = 0;
    CurrentIniComboCount = 1;
}
