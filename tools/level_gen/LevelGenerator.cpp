/*
 * Builds tower levels floor by floor from one seeded random stream. Each floor is laid out as arcs
 * on a ring, then gets obstacles, then props, because diamonds go only on grounds the obstacles
 * left free. Story levels run through the same steps with story obstacles and get a girl at the
 * end. A last pass over the finished list adds kinds that the draws missed. Since all draws share
 * the stream, adding, removing or reordering one changes the content that follows it.
 */
#include "tools/level_gen/LevelGenerator.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "data/EnumNames.h"
#include "tools/table_check/FloorGeometry.h"

namespace voxa {

namespace {

constexpr int kFirstSessionLevel = 5;
constexpr int kSessionFloors = 20;
constexpr int kBackgrounds = 3;
constexpr std::string_view kDisableInvincibleEvent = "1";

int Round(double value) {
    return static_cast<int>(std::lround(value));
}

// Cycles through the backgrounds, so neighbouring indexes differ: 0, 1, 2, 3 give the suffixes 1,
// 2, 3, 1. TableChecker reports consecutive numbered levels that share one.
std::string Background(int index) {
    return "gamepage_background" + std::to_string(index % kBackgrounds + 1);
}

// The dereference needs a width of 1 to 11 cells. MakeFloor keeps to that because the main gap
// takes at least one of the 12 cells.
GroundType GroundOfCells(int cells) {
    return *EnumFromInt<GroundType>(cells);  // ground_30 = 1 ... ground_330 = 11
}

int Slots(const GroundPlan& ground) {
    return FloorGeometry::SlotCount(ground.type);
}

bool HasThorn(const GroundPlan& ground) {
    return std::find(ground.obstacles.begin(), ground.obstacles.end(),
                     ObstacleType::Obstacle_Thorn) != ground.obstacles.end();
}

// Returns indexes into floor.grounds. PlaceProps and PlaceGirl draw from this list without testing
// for an empty one, which PlaceObstacles makes sure of beforehand.
std::vector<std::size_t> SafeGrounds(const FloorPlan& floor) {
    std::vector<std::size_t> safe;
    for (std::size_t g = 0; g < floor.grounds.size(); ++g)
        if (floor.grounds[g].obstacles.empty()) safe.push_back(g);
    return safe;
}

bool IsStoryOnly(ObstacleType kind) {
    return kind == ObstacleType::Obstacle_Carpet_30_Story ||
           kind == ObstacleType::Obstacle_baffle_02_Story;
}

}  // namespace

LevelGenerator::LevelGenerator(LevelGenOptions options)
    : options_(options), random_(options.seed) {}

// The exponent below 1 lifts the middle of the curve: level 50 of 100 has t = 49/99 = 0.495 and
// gets about 0.55. A single level would divide by zero and gets 0 instead.
double LevelGenerator::Difficulty(int level, int levels) {
    if (levels <= 1) return 0.0;
    const double t = std::clamp(static_cast<double>(level - 1) / (levels - 1), 0.0, 1.0);
    return std::pow(t, 0.85);
}

// Levels 1 to 4 get 12, 14, 16 and 18 floors without a draw. The upper bound of Range is
// exclusive, so the last level gets 21 + 18 + 0 or 1, that is 39 or 40, finish included.
int LevelGenerator::FloorCount(int level, double difficulty, engine::Random& random) {
    if (level < kFirstSessionLevel) return 10 + 2 * level;
    // Sessions of the endless mode take up to 20 floors, never the finish.
    return kSessionFloors + 1 + Round(18.0 * difficulty) + random.Range(0, 2);
}

std::vector<LevelPlan> LevelGenerator::Generate() {
    // Seeding again here makes a second call on the same generator return the same levels.
    random_.Seed(options_.seed);
    std::vector<LevelPlan> levels;
    for (int number = 1; number <= options_.levels; ++number)
        levels.push_back(MakeLevel(number));
    for (int index = 0; index < options_.stories; ++index)
        levels.push_back(MakeStory(index));
    // Runs last because it must see the kinds used by numbered and story levels alike. It draws
    // nothing from the random stream.
    EnsureEveryKind(levels);
    return levels;
}

LevelPlan LevelGenerator::MakeLevel(int number) {
    LevelPlan level;
    level.key = std::to_string(number);
    level.gameMode = 0;
    level.background = Background(number - 1);
    level.difficulty = Difficulty(number, options_.levels);
    const int floors = FloorCount(number, level.difficulty, random_);
    // Makes one floor less than the count, leaving the last place to the finish floor.
    for (int f = 0; f + 1 < floors; ++f)
        level.floors.push_back(MakeFloor(level.difficulty, false));
    level.floors.push_back(FinishFloor());
    return level;
}

LevelPlan LevelGenerator::MakeStory(int index) {
    LevelPlan story;
    story.key = "story_" + std::to_string(index + 1);
    story.gameMode = 2;
    story.background = Background(index);
    // Stories 0 to 3 get 0.25, 0.45, 0.65 and 0.8, where the cap holds from then on. Floor counts
    // cycle through 28, 30, 32, 34 and 36.
    story.difficulty = std::min(0.8, 0.25 + 0.2 * index);
    const int floors = 28 + 2 * (index % 5);
    for (int f = 0; f + 1 < floors; ++f)
        story.floors.push_back(MakeFloor(story.difficulty, true));
    story.floors.push_back(FinishFloor());
    // Needs the complete floor list, because it takes the last floor for the finish and leaves it
    // out of the draw.
    PlaceGirl(story);
    return story;
}

FloorPlan LevelGenerator::FinishFloor() {
    FloorPlan finish;
    finish.grounds.push_back({GroundType::ground_End_Normal, 0, {}, {}, {}});
    return finish;
}

FloorPlan LevelGenerator::MakeFloor(double difficulty, bool story) {
    // The floor is a ring of 30-degree cells: one main gap that narrows from 90-120 degrees on
    // the first levels to 30-60 on the last, then grounds, sometimes with a second small gap.
    const int hardness = Round(2.0 * difficulty);
    const int gapCells = random_.Range(std::max(1, 3 - hardness), 5 - hardness);
    const int coverCells = kCells - gapCells;
    const int grounds =
        std::min(coverCells, random_.Range(1 + Round(difficulty), 4 + Round(difficulty)));

    // Every ground starts with one cell, and what is left of the covered part is shared out as
    // small gaps and extra width. With a main gap of 3 cells and 3 grounds, 9 - 3 = 6 cells are
    // free; one small gap leaves 5 for width.
    std::vector<int> gapAfter(grounds, 0);
    int freeCells = coverCells - grounds;
    // The last ground gets no small gap, since the main gap follows it and would just grow.
    for (int g = 0; g + 1 < grounds && freeCells > 0; ++g) {
        if (random_.Value() < 0.1 + 0.4 * (1.0 - difficulty)) {
            gapAfter[g] = 1;
            --freeCells;
        }
    }
    std::vector<int> cells(grounds, 1);
    // Spends all remaining free cells, so widths and small gaps add up to coverCells and the main
    // gap keeps exactly gapCells.
    for (int i = 0; i < freeCells; ++i)
        ++cells[random_.Range(0, grounds)];

    FloorPlan floor;
    floor.fogBelow = random_.Value() < 0.04 + 0.2 * difficulty;
    // Starts at a multiple of 5 degrees from 0 to 355. The running angle may pass 360 and is
    // wrapped only when stored: a 60-degree ground at 350 puts the next one at 410, stored as 50.
    int angle = random_.Range(0, 72) * 5;
    for (int g = 0; g < grounds; ++g) {
        floor.grounds.push_back({GroundOfCells(cells[g]), angle % 360, {}, {}, {}});
        angle += (cells[g] + gapAfter[g]) * kCellDegrees;
    }
    PlaceObstacles(floor, difficulty, story);
    PlaceProps(floor, difficulty);
    return floor;
}

// Draws a kind by weight. A wide ground without a thorn at difficulty 1 has the weights 1.5, 1.0,
// 0.5 and 0.8, total 3.8; a draw of 2.0 passes the thorn, leaves 0.5 and picks the carpet. A
// second thorn has weight 0 and cannot be picked.
ObstacleType LevelGenerator::PickObstacle(const GroundPlan& ground, double difficulty, bool story) {
    // A thorn sweeps its ground's free arc, so wide grounds carry the moving thorns.
    const bool wide = Slots(ground) >= 2;
    const double thorn = HasThorn(ground) ? 0.0 : (wide ? 0.3 + 1.2 * difficulty : 0.1);
    const double weights[] = {thorn, 1.0, 0.5, 0.4 + 0.4 * difficulty};
    const ObstacleType kinds[] = {
        ObstacleType::Obstacle_Thorn,
        story ? ObstacleType::Obstacle_Carpet_30_Story : ObstacleType::Obstacle_Carpet_30,
        ObstacleType::Obstacle_FirePlace,
        story ? ObstacleType::Obstacle_baffle_02_Story : ObstacleType::Obstacle_baffle_02};
    double total = 0.0;
    for (double w : weights)
        total += w;
    double draw = random_.Range(0.0f, static_cast<float>(total));
    for (int k = 0; k < 4; ++k) {
        if (draw < weights[k]) return kinds[k];
        draw -= weights[k];
    }
    // Reached when rounding leaves the draw at or past the last weight. The carpet fits here
    // because its weight is never 0.
    return kinds[1];
}

void LevelGenerator::PlaceObstacles(FloorPlan& floor, double difficulty, bool story) {
    for (GroundPlan& ground : floor.grounds) {
        // At difficulty 0 the threshold is 0, so the first level has no obstacles from this step;
        // at 1 about 65 of 100 grounds get some.
        if (random_.Value() >= 0.65 * difficulty) continue;
        const int count = (Slots(ground) >= 2 && random_.Value() < 0.4 * difficulty) ? 2 : 1;
        // Obstacles are added one at a time so that the second pick sees a thorn placed by the
        // first.
        for (int k = 0; k < count; ++k)
            ground.obstacles.push_back(PickObstacle(ground, difficulty, story));
    }
    // When every ground got an obstacle, one drawn at random is emptied again, so the ball has
    // somewhere to land.
    if (SafeGrounds(floor).empty()) {
        GroundPlan& cleared =
            floor.grounds[random_.Range(0, static_cast<int>(floor.grounds.size()))];
        cleared.obstacles.clear();
    }
}

void LevelGenerator::PlaceProps(FloorPlan& floor, double difficulty) {
    if (random_.Value() < 0.55 - 0.35 * difficulty) {
        const auto safe = SafeGrounds(floor);
        GroundPlan& ground = floor.grounds[safe[random_.Range(0, static_cast<int>(safe.size()))]];
        // The exclusive upper bound gives 1 to 3 diamonds, and never more than the ground has
        // slots.
        const int count = random_.Range(1, std::min(3, Slots(ground)) + 1);
        ground.props.insert(ground.props.end(), count, PropType::Prop_Diamond);
    }
    const std::pair<PropType, double> capsules[] = {
        {PropType::Prop_Capsule, 0.07 - 0.04 * difficulty},
        {PropType::Prop_Capsule_Heart, 0.05 - 0.03 * difficulty}};
    for (const auto& [kind, chance] : capsules) {
        if (random_.Value() >= chance) continue;
        GroundPlan& ground =
            floor.grounds[random_.Range(0, static_cast<int>(floor.grounds.size()))];
        // A capsule may share a ground with obstacles, but a ground whose prop slots are full
        // drops it without another try.
        if (static_cast<int>(ground.props.size()) < Slots(ground)) ground.props.push_back(kind);
    }
}

void LevelGenerator::PlaceGirl(LevelPlan& story) {
    // The girl waits on a safe ground in the lower half, never on the top or the finish floor.
    // Her floor takes invincibility away so that the ball lands by her instead of smashing it.
    const int floors = static_cast<int>(story.floors.size());
    // With 28 floors this draws index 14 to 26; index 27 is the finish.
    const int index = random_.Range(std::max(1, floors / 2), floors - 1);
    FloorPlan& floor = story.floors[index];
    const auto safe = SafeGrounds(floor);
    GroundPlan& ground = floor.grounds[safe[random_.Range(0, static_cast<int>(safe.size()))]];
    // On a full ground the last prop makes room, as the girl must not exceed the slots.
    if (static_cast<int>(ground.props.size()) >= Slots(ground)) ground.props.pop_back();
    ground.props.push_back(PropType::Prop_GirlBall);
    // Events are held per ground, so the whole floor is marked, not just the girl's ground.
    for (GroundPlan& g : floor.grounds)
        g.eventId = kDisableInvincibleEvent;
}

void LevelGenerator::EnsureEveryKind(std::vector<LevelPlan>& levels) {
    std::set<ObstacleType> obstacles;
    std::set<PropType> props;
    for (const LevelPlan& level : levels)
        for (const FloorPlan& floor : level.floors)
            for (const GroundPlan& ground : floor.grounds) {
                obstacles.insert(ground.obstacles.begin(), ground.obstacles.end());
                props.insert(ground.props.begin(), ground.props.end());
            }

    // Start the search in the middle of the numbered levels, where the rare kinds fit best.
    auto place = [&](bool story, auto&& fits, auto&& add) {
        const std::size_t count = levels.size();
        for (std::size_t n = 0; n < count; ++n) {
            // Wraps around the list: 103 levels are searched from index 51 to 102, then from 0 to
            // 50. The top and finish floors are passed over, only the first fit is used, and
            // nothing is added when no ground fits.
            LevelPlan& level = levels[(count / 2 + n) % count];
            if ((level.gameMode == 2) != story) continue;
            for (std::size_t f = 1; f + 1 < level.floors.size(); ++f)
                for (GroundPlan& ground : level.floors[f].grounds)
                    if (fits(level.floors[f], ground)) return add(ground);
        }
    };
    for (const auto& entry : EnumNameTable<ObstacleType>::entries) {
        if (obstacles.contains(entry.value)) continue;
        const ObstacleType kind = entry.value;
        place(
            IsStoryOnly(kind),
            [&](const FloorPlan& floor, const GroundPlan& ground) {
                // An obstacle on a safe ground uses that ground up, so the floor then needs a
                // second safe one. On a ground that already has obstacles, one safe ground
                // elsewhere is enough.
                const bool staysSafe =
                    SafeGrounds(floor).size() > (ground.obstacles.empty() ? 1 : 0);
                return staysSafe && static_cast<int>(ground.obstacles.size()) < Slots(ground) &&
                       !(kind == ObstacleType::Obstacle_Thorn && HasThorn(ground));
            },
            [&](GroundPlan& ground) { ground.obstacles.push_back(kind); });
    }
    for (const auto& entry : EnumNameTable<PropType>::entries) {
        // The girl is left to PlaceGirl, which puts one in each story; numbered levels must not
        // hold her.
        if (props.contains(entry.value) || entry.value == PropType::Prop_GirlBall) continue;
        const PropType kind = entry.value;
        place(
            false,
            [&](const FloorPlan&, const GroundPlan& ground) {
                return static_cast<int>(ground.props.size()) < Slots(ground);
            },
            [&](GroundPlan& ground) { ground.props.push_back(kind); });
    }
}

}  // namespace voxa
