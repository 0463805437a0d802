/*
 * Runs the level generator with fixed seeds and judges its output three ways: the written tables
 * must pass the table checker, equal seeds must give equal text, and the last twenty of a hundred
 * levels must be harder than the first twenty. Difficulty is compared by sums over a range of
 * levels, so a single odd level does not decide the outcome.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

#include "data/GameDataTables.h"
#include "tools/level_gen/LevelGenerator.h"
#include "tools/level_gen/TableWriter.h"
#include "tools/table_check/FloorGeometry.h"
#include "tools/table_check/TableChecker.h"

namespace voxa {
namespace {

// No violations give an empty string, so a comparison with "" fails with the violations printed in
// the message.
std::string Joined(const std::vector<TableViolation>& violations) {
    std::string text;
    for (const auto& v : violations)
        text += v.ToString() + "\n";
    return text;
}

TEST(LevelGeneratorTest, GeneratedTablesPassTheShippedRulesForAnySeed) {
    for (std::uint32_t seed : {1u, 77u, 20240611u}) {
        const auto levels = LevelGenerator({seed, 100, 3}).Generate();
        CSVReader reader;
        GameDataTables tables;
        ASSERT_TRUE(tables.LoadTable(reader, "Level", TableWriter::LevelTable(levels, seed)));
        ASSERT_TRUE(tables.LoadTable(reader, "Obstacle", TableWriter::ObstacleTable()));
        ASSERT_TRUE(tables.LoadTable(reader, "Prop", TableWriter::PropTable()));
        EXPECT_EQ(Joined(TableChecker(tables).Run()), "") << "seed " << seed;
        EXPECT_EQ(tables.NumberedLevelCount(), 100);
        EXPECT_EQ(tables.StoryLevelKeys().size(), 3u);
    }
}

TEST(LevelGeneratorTest, SameSeedSameLevels) {
    const auto text = [](std::uint32_t seed) {
        return TableWriter::LevelTable(LevelGenerator({seed, 30, 2}).Generate(), seed);
    };
    EXPECT_EQ(text(5), text(5));
    EXPECT_NE(text(5), text(6));
}

struct Measures {
    double floors = 0, deadlyGrounds = 0, movingThorns = 0, diamonds = 0, capsules = 0, gap = 0;
};

Measures Measure(const std::vector<LevelPlan>& levels, std::size_t from, std::size_t to) {
    Measures m;
    for (std::size_t l = from; l < to; ++l) {
        const auto& floors = levels[l].floors;
        // The last floor, the finish, is left out of the per-floor averages, as the inner loop
        // stops one short of it. A level needs at least two floors here, or n would be 0 and the
        // divisions below meaningless.
        const double n = static_cast<double>(floors.size() - 1);
        m.floors += floors.size();
        double deadly = 0, thorns = 0, diamonds = 0, capsules = 0, gap = 0;
        for (std::size_t f = 0; f + 1 < floors.size(); ++f) {
            std::vector<GroundArc> arcs;
            for (const GroundPlan& g : floors[f].grounds) {
                arcs.push_back({static_cast<double>(g.rotationDegrees),
                                static_cast<double>(*GroundArcDegrees(g.type))});
                // A ground with obstacles adds 1, whatever their number, while thorns are counted
                // one by one and only on grounds with more than one slot.
                deadly += !g.obstacles.empty();
                if (FloorGeometry::SlotCount(g.type) > 1)
                    thorns += std::count(g.obstacles.begin(), g.obstacles.end(),
                                         ObstacleType::Obstacle_Thorn);
                diamonds += std::count(g.props.begin(), g.props.end(), PropType::Prop_Diamond);
                capsules += g.props.size() -
                            std::count(g.props.begin(), g.props.end(), PropType::Prop_Diamond);
            }
            gap += FloorGeometry::LargestGap(arcs);
        }
        m.deadlyGrounds += deadly / n;
        m.movingThorns += thorns / n;
        m.diamonds += diamonds / n;
        m.capsules += capsules / n;
        m.gap += gap / n;
    }
    return m;
}

TEST(LevelGeneratorTest, LaterLevelsAreHarder) {
    const auto levels = LevelGenerator({20240611u, 100, 0}).Generate();
    // Both ranges hold twenty levels, so the sums compare directly without dividing by the number
    // of levels.
    const Measures early = Measure(levels, 0, 20);
    const Measures late = Measure(levels, 80, 100);
    EXPECT_GT(late.floors, early.floors);
    EXPECT_GT(late.deadlyGrounds, 3 * early.deadlyGrounds);
    EXPECT_GT(late.movingThorns, 3 * early.movingThorns);
    EXPECT_LT(late.gap, early.gap);
    EXPECT_LT(late.diamonds, early.diamonds);
    EXPECT_LT(late.capsules, early.capsules);
}

}  // namespace
}  // namespace voxa
