/*
 * Checks how a table cell that holds several values is cut at a separator into strings, ints or
 * floats, and what a piece that is not a number turns into.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "level/VOXA_TerrainManager.h"

namespace voxa {
namespace {

using Strings = std::vector<std::string>;

TEST(ArrayCellTest, StringPiecesKeepEveryEmptyPiece) {
    EXPECT_EQ(VOXA_TerrainManager::GetStringArray("", ';'), Strings{""});
    EXPECT_EQ(VOXA_TerrainManager::GetStringArray("1;;2", ';'), (Strings{"1", "", "2"}));
    EXPECT_EQ(VOXA_TerrainManager::GetStringArray(";a;", ';'), (Strings{"", "a", ""}));
    EXPECT_EQ(VOXA_TerrainManager::GetStringArray("3&3;|;1", '|'), (Strings{"3&3;", ";1"}));
}

TEST(ArrayCellTest, UnparseablePiecesBecomeZeroAndAreLogged) {
    engine::LogCapture log;
    EXPECT_EQ(VOXA_TerrainManager::GetIntArray("3;x", ';'), (std::vector<std::int32_t>{3, 0}));
    EXPECT_TRUE(log.Contains("Cannot parse x into Int", spdlog::level::err));

    // Clearing restarts the error count, so the zero below covers this call alone: blanks and a
    // trailing carriage return around a number are accepted silently.
    log.Clear();
    EXPECT_EQ(VOXA_TerrainManager::GetIntArray(" 4 ;-2\r", ';'),
              (std::vector<std::int32_t>{4, -2}));
    EXPECT_EQ(log.Count(spdlog::level::err), 0u);
    // Empty text is still one empty piece, which does not parse: one 0 and one error, not an empty
    // list.
    EXPECT_EQ(VOXA_TerrainManager::GetIntArray("", ';'), std::vector<std::int32_t>{0});
    EXPECT_EQ(log.Count(spdlog::level::err), 1u);

    log.Clear();
    EXPECT_EQ(VOXA_TerrainManager::GetFloatArray("0;120.5;1.5.2", ';'),
              (std::vector<float>{0.0f, 120.5f, 0.0f}));
    EXPECT_TRUE(log.Contains("1.5.2", spdlog::level::err));
}

}  // namespace
}  // namespace voxa
