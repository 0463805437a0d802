#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "framework/WSingleton.h"

// Builds the tower from level rows. For now it holds the readers of array cells: each splits at
// one separator and keeps empty pieces ("a;;b" gives three pieces, "" gives one empty piece).
class VOXA_TerrainManager : public WSingleton<VOXA_TerrainManager> {
    VOXA_COMPONENT(VOXA_TerrainManager, WSingleton<VOXA_TerrainManager>)

public:
    // ---- level building (entry points used by the game flow) ----
    // Gives every object of the current level back to the pools.
    void DestroyLevelObjects();
    // Builds the numbered level with that id (decimal text).
    void CreateLevel(const std::string& levelID);
    void CreateInfiniteLevel();
    void CreateStoryLevel();
    // ---- end of level building ----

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
};
