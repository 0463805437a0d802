#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/DataSetter.h"
#include "data/GameDataTables.h"
#include "data/Level.h"
#include "engine/core/Ref.h"
#include "framework/WSingleton.h"
#include "level/EndlessPoolNeeds.h"
#include "level/LevelLayout.h"

namespace engine {
class SceneObject;
class Transform;
}  // namespace engine

// Builds the tower from level rows: a "Platform" holder that the finger turns, with the floors
// under it (each a ring of grounds, with props and obstacles on the grounds' slots), a
// "FogHolder" with the fog layers between floors, and the centre column. The endless mode keeps
// extending the tower with sessions cut from the numbered levels. Every piece comes from the
// four spawn pools and goes back to them.
class VOXA_TerrainManager : public WSingleton<VOXA_TerrainManager> {
    VOXA_COMPONENT(VOXA_TerrainManager, WSingleton<VOXA_TerrainManager>)

public:
    // Floors left standing when the endless mode builds its next session.
    static constexpr int kOffsetCheckAmount = 5;

    float FloorHeight = 35.0f;
    engine::Ref<DataSetter> dataSetter;
    // Floors broken since the endless mode started.
    int InfiniteFloorCount = 0;

    void OnStart() override;

    // Builds numbered level `levelID` and records it as the highest level reached. A row that
    // cannot be built builds nothing: false, with one error naming table, row and floor.
    bool CreateLevel(const std::string& levelID);
    // Builds a story level picked at random; false as CreateLevel.
    bool CreateStoryLevel();
    // Starts the endless mode on a random background; its sessions follow as floors break.
    void CreateInfiniteLevel();
    // Gives every floor, ground, object and fog layer back to its pool, recycles the column,
    // destroys the holders and the ball's effect anchor, and stops the session generator.
    void DestroyLevelObjects();

    engine::SceneObject& CreateHolder(const std::string& name, bool isPlatform);
    engine::SceneObject* CreateFloorObject(float YPosOffset, int floorNum,
                                           engine::SceneObject& holder);
    engine::SceneObject* CreateGroundObject(std::string_view typeName, engine::Transform& floor,
                                            float rotationY);
    // The ground's children from the first up to, not including, the last (its model).
    static std::vector<engine::Transform*> GetGroundSlotList(const engine::Transform& ground);
    // The same into `slots`, whose storage is kept.
    static void GetGroundSlotList(const engine::Transform& ground,
                                  std::vector<engine::Transform*>& slots);
    // Places `objName` on a random slot of `objSlots` and takes that slot from the list.
    engine::SceneObject* CreateObjectOnGround(std::string_view objName,
                                              std::vector<engine::Transform*>& objSlots);

    // The pieces as views into `unprocessedData`; every reader (and the table checker) splits
    // through this one rule.
    static std::vector<std::string_view> SplitPieces(std::string_view unprocessedData,
                                                     char separator);
    static std::vector<std::string> GetStringArray(std::string_view unprocessedData,
                                                   char separator);
    // A piece that is not a 32-bit integer becomes 0 and logs "Cannot parse <piece> into Int".
    static std::vector<std::int32_t> GetIntArray(std::string_view unprocessedData, char separator);
    // A piece that is not a finite 32-bit float becomes 0 and logs an error naming the piece.
    static std::vector<float> GetFloatArray(std::string_view unprocessedData, char separator);

private:
    enum class LevelKind { Numbered, Story };

    bool BuildLevel(const std::string& levelID, LevelKind kind);
    // Builds the floors of `layout` under the platform from height `y` down, numbering them on
    // from `firstFloorNum`; returns the height below the last floor. With `finishLast` the last
    // floor is the finish: its grounds are not linked, and it neither scores nor breaks.
    float BuildFloors(const LevelLayout& layout, float y, int firstFloorNum, bool finishLast,
                      bool logFog);
    void SpawnFog(float y);
    // The endless mode's generator: a new session each time all but five built floors broke.
    engine::Sequence GenerateRandomSession();
    // Fills the pools with what the endless mode's sessions need, a few pieces a frame.
    engine::Sequence FillPools();
    // Once the pools are full: room for every ground of the pools to throw its debris and every
    // floor to wait its frame before going back, all at once.
    void KeepRoomForBreaks();

    engine::Ref<engine::SceneObject> platform_;
    engine::Ref<engine::SceneObject> fogHolder_;
    engine::Ref<engine::SceneObject> column_;

    // The row of session level `levelID` (its text `id`).
    const DataLookup<Level>& SessionRow(int levelID, const std::string& id);
    // The layout every build reads its row into, kept for its storage.
    LevelLayout& Layout();

    // Kept between builds so that a session reads and builds without heap allocations.
    LevelLayout layout_;
    std::vector<DataLookup<Level>> sessionRows_;  // the numbered rows, by id from 1
    DataLookup<Level> otherSessionRow_;
    std::vector<int> sessionCandidates_;
    std::vector<engine::Transform*> propSlots_, obstacleSlots_;
    std::string floorName_;
    LevelLayout::Options sessionOptions_;
    // What the endless mode's sessions need of the pools, and whether the pools hold it.
    std::optional<EndlessPoolNeeds> poolNeeds_;
    bool poolsFilled_ = false;
};
