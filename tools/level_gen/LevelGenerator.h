#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Random.h"
#include "tools/level_gen/LevelPlan.h"

namespace voxa {

struct LevelGenOptions {
    std::uint32_t seed = 20240611;
    int levels = 100;
    int stories = 3;
};

// Designs the level content from a seed. Difficulty rises with the level number: more
// obstacles, narrower gaps, more moving thorns, taller towers, fewer diamonds and capsules, and
// more fog. Every floor but the finish keeps a gap of at least 30 degrees and a ground without
// obstacles. The same options always give the same levels.
class LevelGenerator {
public:
    static constexpr int kCellDegrees = 30;
    static constexpr int kCells = 360 / kCellDegrees;

    explicit LevelGenerator(LevelGenOptions options);

    // The numbered levels 1..levels, then the story levels "story_1".. .
    std::vector<LevelPlan> Generate();

    // 0 for the first level, 1 for the last.
    static double Difficulty(int level, int levels);
    static int FloorCount(int level, double difficulty, engine::Random& random);

private:
    LevelPlan MakeLevel(int number);
    LevelPlan MakeStory(int index);
    FloorPlan MakeFloor(double difficulty, bool story);
    void PlaceObstacles(FloorPlan& floor, double difficulty, bool story);
    void PlaceProps(FloorPlan& floor, double difficulty);
    void PlaceGirl(LevelPlan& story);
    ObstacleType PickObstacle(const GroundPlan& ground, double difficulty, bool story);
    static FloorPlan FinishFloor();
    // Random levels can miss a rare kind; this puts each missing kind somewhere it fits.
    void EnsureEveryKind(std::vector<LevelPlan>& levels);

    LevelGenOptions options_;
    engine::Random random_;
};

}  // namespace voxa
