#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/GameDataTables.h"
#include "data/UserInfo.h"
#include "framework/WSingleton.h"

namespace engine {
class Material;
class Template;
}  // namespace engine

// Holds the loaded data tables and the values that describe the level being played: its
// background and floors, the materials of column, grounds and ball, the skin's ball effects,
// and the block counters that the ball and the HUD share.
class VOXA_DataManager : public WSingleton<VOXA_DataManager> {
    VOXA_COMPONENT(VOXA_DataManager, WSingleton<VOXA_DataManager>)

public:
    using MaterialPtr = std::shared_ptr<const engine::Material>;
    using TemplatePtr = std::shared_ptr<const engine::Template>;

    // Reads the tables, then copies the diamond tables from the scene's DataSetter.
    void OnSingletonInit() override;

    void ReadCsvFiles();
    // Replaces one table by `text`, as if the start had read it (the fuzzer builds levels from
    // the tables it makes); false, with the table gone, when the text repeats a first cell.
    bool ReplaceTable(std::string_view name, std::string_view text);
    void LoadGameData();
    DataLookup<> GetCurrentData(GameDataType type, std::string_view id) const {
        return tables.GetCurrentData(type, id);
    }
    const GameDataTables& Tables() const { return tables; }

    // The level Level mode plays next, which is also the highest level reached (1 on a fresh
    // install).
    int CurrentLevelID() const;
    void SetCurrentLevelID(int id);
    void SetLevelID(int id) { SetCurrentLevelID(id); }

    // The stored skin index; 0 on a fresh install.
    int CurrentSkinIndex() const;
    // Selects a skin: refreshes the skin screen's item of the old skin, stores the index and
    // loads the skin's ball material, trail material and two particle effects.
    void SetCurrentSkinIndex(int value);
    // Set by the skin screen while it exists: hides the tick of the item at the given index.
    std::function<void(int oldIndex)> refreshSkinItem;

    // The player record as stored now; reading never writes.
    UserInfo GetUserInfo() const;
    void SetUserInfo(const UserInfo& info);
    bool HasInfinteHighScore() const;

    // Data rows of the Level table, story rows included.
    int GetLevelAmount() const;
    const std::vector<std::string>& GetStoryLevelIDs();
    // Takes the column and debris materials from the folder of the current background.
    void SetBgRelatedMat();

    void SetFloorAmount(int amount) { CurrentFloorAmount = amount; }
    void SetBgFiles(const std::string& fileName) { CurrentBgFiles = fileName; }
    void SetComboBlockCount(int count) { CurrentComboBlockCount = count; }
    void SetBlockCount(int count) { CurrentBlockCount = count; }
    void ResetPlayerScore();

    std::optional<std::vector<std::string>> storyLevelIDs;
    std::vector<int> Diamond_SignInRewards;
    std::vector<int> Diamond_RevivePrizes;
    std::string CurrentBgFiles;
    int CurrentComboBlockCount = 0;
    int CurrentBlockCount = 0;
    int CurrentIniBlockCount = 0;
    int CurrentIniComboCount = 1;
    int CurrentFloorAmount = 0;
    int CurrentFloorOfGirl = 0;
    MaterialPtr PlayerBallMat;
    MaterialPtr CurrentDebrisMat;
    MaterialPtr CurrentColumnMat;
    MaterialPtr CurrentBallMat;
    MaterialPtr CurrentBallEffMat;
    TemplatePtr CurrentBallSplash;
    TemplatePtr CurrentBallBloodBlock;
    std::string CurrentPlayerBall = "PlayerBall_01";

private:
    // What SetBgRelatedMat last took, for which background: taking the same again would list
    // the background's folder for nothing at every level built.
    struct BgMaterials {
        std::string bgFiles;
        MaterialPtr column;
        MaterialPtr debris;
    };

    GameDataTables tables;
    std::optional<BgMaterials> bgMaterialsTaken;
};
