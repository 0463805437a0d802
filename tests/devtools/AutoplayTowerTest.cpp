#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "data/Level.h"
#include "devtools/autoplay/Autoplay.h"
#include "devtools/autoplay/DragController.h"
#include "devtools/autoplay/TowerView.h"
#include "engine/core/ComponentDefinition.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "game/VOXA_GameController.h"
#include "level/VOXA_RotateCtrl.h"
#include "tests/level/LevelWorld.h"

using engine::Input;
using engine::SceneObject;
using voxa::autoplay::DragController;
using voxa::autoplay::TowerView;

namespace {

double Wrap(double degrees) {
    return std::fmod(std::fmod(degrees, 360.0) + 360.0, 360.0);
}

// Floor 1: a ground_120 at 0 with a thorn and a ground_90 at 180 with a fireplace; floor 2: the
// finish.
constexpr const char* kThornAndFire =
    "test\nLevelID,GameMode,BgFileName,FloorAmount,GroundType,GroundRotation,EventID,"
    "PropPlacement,ObstaclePlacement,FogPlacement\n"
    "int,int,string,int,string,string,string,string,string,string\n"
    "1,0,gamepage_background1,2,4;3|12,0;180|0,,;|,1;3|,0\n";

// The tower of level 1 as the terrain manager builds it, taking input while `playing`.
class AutoplayTower : public voxa::test::LevelWorld {
protected:
    void BuildLevel(const char* levelID) {
        ASSERT_TRUE(Terrain().CreateLevel(levelID));
        platform = SceneObject::Find("Platform");
        rotate = platform->GetComponent<VOXA_RotateCtrl>();
        ASSERT_NE(rotate, nullptr);
        rotate->isPlayingState = [this] { return playing; };
        world.Step();
    }

    // Steps the controller towards `target` until the finger is up again; answers the frames in
    // which the tower turned.
    int DragTo(DragController& drag, double target, int clearFrames = 99) {
        int turning = 0;
        for (int frame = 0; frame < 200; ++frame) {
            const float before = rotate->currentAngle;
            drag.Step(*rotate, target, clearFrames);
            world.Step();
            if (rotate->currentAngle != before) ++turning;
            if (!drag.Pressed() && !Input::PointerHeld()) break;
        }
        return turning;
    }

    SceneObject* platform = nullptr;
    VOXA_RotateCtrl* rotate = nullptr;
    bool playing = true;
};

}  // namespace

TEST_F(AutoplayTower, TheViewHoldsGroundArcsDeadlyCellsAndAThornsWholeSweepInTowerAngles) {
    UseLevelTable(kThornAndFire);
    BuildLevel("1");
    // The view is in the tower's own angles, whichever way the tower stands.
    platform->GetComponent<VOXA_RotateCtrl>()->currentAngle = 77.0f;
    world.Step();
    const auto floors = TowerView::Read(platform->GetTransform());
    ASSERT_EQ(floors.size(), 2u);
    EXPECT_FLOAT_EQ(floors[0].height, 0.0f);
    EXPECT_FLOAT_EQ(floors[1].height, -35.0f);

    const auto& solid = floors[0].solid;
    ASSERT_EQ(solid.size(), 2u);
    EXPECT_NEAR(Wrap(solid[0].startDegrees), 0.0, 1e-3);
    EXPECT_DOUBLE_EQ(solid[0].degrees, 120.0);
    EXPECT_NEAR(Wrap(solid[1].startDegrees), 180.0, 1e-3);
    EXPECT_DOUBLE_EQ(solid[1].degrees, 90.0);

    const auto& deadly = floors[0].deadly;
    ASSERT_EQ(deadly.size(), 2u);
    // The thorn: its whole ground and a little beyond, wherever it stands now.
    EXPECT_NEAR(Wrap(deadly[0].startDegrees), 358.0, 1e-3);
    EXPECT_DOUBLE_EQ(deadly[0].degrees, 124.0);
    // The fireplace: the 30-degree cell of the slot that the builder drew.
    const double cell = Wrap(deadly[1].startDegrees);
    EXPECT_TRUE(std::abs(cell - 180.0) < 1e-3 || std::abs(cell - 210.0) < 1e-3 ||
                std::abs(cell - 240.0) < 1e-3)
        << cell;
    EXPECT_DOUBLE_EQ(deadly[1].degrees, 30.0);

    ASSERT_EQ(floors[1].solid.size(), 1u);
    EXPECT_DOUBLE_EQ(floors[1].solid[0].degrees, 360.0) << "the finish is a whole ring";
    EXPECT_TRUE(floors[1].deadly.empty());

    const auto between = voxa::autoplay::FindNeighbours(floors, -10.0f, kBallRadius);
    EXPECT_EQ(between.above, &floors[0]);
    EXPECT_EQ(between.below, &floors[1]);
    const auto resting = voxa::autoplay::FindNeighbours(floors, kBallRadius, kBallRadius);
    EXPECT_EQ(resting.above, nullptr);
    EXPECT_EQ(resting.below, &floors[0]) << "a ball resting on a floor meets that floor next";
}

TEST_F(AutoplayTower, DragsTurnTheRealTowerExactlyToTheTargetInAFewFramesWithoutSpin) {
    BuildLevel("1");
    DragController drag(7, {});
    for (double target : {137.0, -250.0, -247.0, 40.0}) {
        SCOPED_TRACE(target);
        const int turning = DragTo(drag, target);
        EXPECT_NEAR(rotate->currentAngle, target, 1e-2);
        EXPECT_NEAR(Wrap(platform->GetTransform().LocalEulerAngles().y), Wrap(target), 1e-2);
        EXPECT_FLOAT_EQ(rotate->currentAngleSpeed, 0.0f) << "the release leaves no spin";
        EXPECT_GE(turning, 1);
        EXPECT_LE(turning, 5);
        world.Step(10);
        EXPECT_NEAR(rotate->currentAngle, target, 1e-2) << "and the tower stays there";
    }
    EXPECT_EQ(drag.DragsStarted(), 4);
}

TEST_F(AutoplayTower, TheFingerWaitsWhileTurningIsNotClearAndFinishesInOneMoveWhenTimeIsShort) {
    BuildLevel("1");
    DragController drag(3, {});
    for (int frame = 0; frame < 20; ++frame) {
        drag.Step(*rotate, 90.0, 0);
        world.Step();
    }
    EXPECT_TRUE(Input::PointerHeld()) << "the finger is down, ready";
    EXPECT_FLOAT_EQ(rotate->currentAngle, 0.0f) << "but the tower has not turned";

    drag.Step(*rotate, 90.0, 1);
    world.Step();
    EXPECT_NEAR(rotate->currentAngle, 90.0f, 1e-2f) << "the whole turn in the one clear frame";
    // The finger rests a while, then lifts without flinging the tower.
    int rested = 0;
    glm::vec2 lastHeld = Input::PointerPosition();
    for (; rested < 100 && Input::PointerHeld(); ++rested) {
        lastHeld = Input::PointerPosition();
        drag.Step(*rotate, 90.0, 0);
        world.Step();
    }
    EXPECT_GE(rested, 10);
    EXPECT_FALSE(Input::PointerHeld());
    EXPECT_EQ(Input::PointerPosition(), lastHeld) << "lifted where it rested, with no travel";
    EXPECT_FLOAT_EQ(rotate->currentAngleSpeed, 0.0f);
    EXPECT_NEAR(rotate->currentAngle, 90.0f, 1e-2f);
}

TEST_F(AutoplayTower, OutsidePlayTheFingerLetsGoAndTheTowerStays) {
    BuildLevel("1");
    DragController drag(3, {});
    drag.Step(*rotate, 90.0, 99);
    world.Step();
    playing = false;
    world.Step();  // the tower notes that play stopped
    for (int frame = 0; frame < 5; ++frame) {
        drag.Step(*rotate, 90.0, 99);
        world.Step();
    }
    EXPECT_FALSE(drag.Pressed());
    EXPECT_FALSE(Input::PointerHeld());
    EXPECT_FLOAT_EQ(rotate->currentAngle, 0.0f);
}

TEST_F(AutoplayTower, TheSeedDecidesWhereAndHowLongTheDragsAre) {
    BuildLevel("1");
    auto trace = [this](std::uint32_t seed) {
        rotate->currentAngle = 0.0f;
        DragController drag(seed, {});
        std::vector<float> xs;
        for (double target : {100.0, -30.0, 200.0}) {
            for (int frame = 0; frame < 200; ++frame) {
                drag.Step(*rotate, target, 99);
                world.Step();
                xs.push_back(Input::PointerPosition().x);
                xs.push_back(Input::PointerPosition().y);
                if (!drag.Pressed()) break;
            }
        }
        return xs;
    };
    const auto first = trace(11);
    EXPECT_EQ(trace(11), first);
    EXPECT_NE(trace(12), first);
}

namespace {

// Test stand-in for the ball's own component: bounces at the game's speed on every ground or
// finish contact and counts what it touched. Only the bot's steering is under test here.
class BounceStandIn : public engine::Component {
    VOXA_COMPONENT(BounceStandIn, engine::Component)

public:
    int deadlyContacts = 0;
    int landings = 0;
    bool finished = false;

    void OnCollisionEnter(const engine::Collision& collision) override {
        const SceneObject* other = collision.Object();
        if (!other) return;
        const bool finish = other->CompareTag("Finish");
        if (!finish && !other->CompareTag("Ground")) return;
        finished = finished || finish;
        ++landings;
        if (auto* body = Owner().GetComponent<engine::Rigidbody>())
            body->SetVelocity({0.0f, 118.0f, 0.0f});
    }
    void OnTriggerEnter(engine::Collider& other) override {
        if (other.Owner().CompareTag("Obstacle_Death")) ++deadlyContacts;
    }
};
VOXA_DEFINE_COMPONENT(BounceStandIn)

// Steers a ball with the stand-in bounce from the game's start height through a built level;
// stops at the finish, at the first deadly contact or after two minutes of play.
struct RunResult {
    bool finished = false;
    int deadlyContacts = 0;
    int floorsLeft = 0;
    int drags = 0;
    double seconds = 0.0;
};

}  // namespace

class AutoplayRun : public AutoplayTower {
protected:
    RunResult Play(const std::string& levelID, std::uint32_t seed) {
        Terrain().DestroyLevelObjects();
        // The builder draws the slots of the objects: the same draw for every run.
        engine::Random::Global().Seed(1234);
        BuildLevel(levelID.c_str());
        SceneObject& ball = MakeBall(16.4f);
        auto& standIn = ball.AddComponent<BounceStandIn>();
        SceneObject& botObject = SceneObject::Create("Autoplay");
        auto& bot = botObject.AddComponent<Autoplay>();
        bot.seed = seed;
        RunResult result;
        while (!standIn.finished && standIn.deadlyContacts == 0 && result.seconds < 120.0) {
            world.Step();
            result.seconds += voxa::test::TestWorld::kFrameSec;
        }
        result = {standIn.finished, standIn.deadlyContacts, platform->GetTransform().ChildCount(),
                  bot.DragsStarted(), result.seconds};
        engine::Destroy(&ball);
        engine::Destroy(&botObject);
        world.Step();
        return result;
    }
};

class AutoplayEveryLevel : public AutoplayRun, public ::testing::WithParamInterface<int> {
public:
    static constexpr int kShares = 6;  // the levels are played in this many tests, side by side
};

// With a stand-in bounce, the bot steers the ball of every numbered level of the shipped table
// down to the finish: every floor above it breaks and nothing deadly is ever touched.
TEST_P(AutoplayEveryLevel, TheBotClearsTheShippedNumberedLevelsWithoutTouchingAnythingDeadly) {
    int levels = 0;
    int played = 0;
    for (int id = 1;; ++id) {
        const std::string key = std::to_string(id);
        const DataLookup<Level> row = Data().Tables().Get<Level>(key);
        if (!row || row->GameMode != 0) break;
        ++levels;
        if (id % kShares != GetParam()) continue;
        SCOPED_TRACE("level " + key);
        const RunResult run = Play(key, 5);
        EXPECT_TRUE(run.finished) << "stopped after " << run.seconds << " s";
        EXPECT_EQ(run.deadlyContacts, 0);
        EXPECT_EQ(run.floorsLeft, 1) << "only the finish floor stays";
        EXPECT_GT(run.drags, 0);
        ++played;
    }
    EXPECT_GE(levels, 81);
    EXPECT_GE(played, levels / kShares);
}

INSTANTIATE_TEST_SUITE_P(Shares, AutoplayEveryLevel,
                         ::testing::Range(0, AutoplayEveryLevel::kShares));

// The same seed plays the same run; another seed drags differently and still clears it.
TEST_F(AutoplayRun, ARunRepeatsForItsSeed) {
    const RunResult first = Play("30", 1);
    const RunResult again = Play("30", 1);
    const RunResult other = Play("30", 2);
    EXPECT_TRUE(first.finished);
    EXPECT_DOUBLE_EQ(again.seconds, first.seconds);
    EXPECT_EQ(again.drags, first.drags);
    EXPECT_TRUE(other.finished);
}

// A cut scene is watched, not played: the bot keeps its finger off the screen, where a tap would
// skip the scene, and plays once the game is back in play.
TEST_F(AutoplayRun, TheBotWaitsOutACutScene) {
    BuildLevel("30");
    auto& controller = SceneObject::Create("GameController").AddComponent<VOXA_GameController>();
    controller.SetCurGameState(VOXA_GameController::GameState::CutScene);
    SceneObject& ball = MakeBall(16.4f);
    ball.AddComponent<BounceStandIn>();
    auto& bot = SceneObject::Create("Autoplay").AddComponent<Autoplay>();
    world.RunFor(3.0);
    EXPECT_EQ(bot.DragsStarted(), 0);
    EXPECT_FALSE(Input::PointerHeld());
    controller.SetCurGameState(VOXA_GameController::GameState::Playing);
    world.RunFor(3.0);
    EXPECT_GT(bot.DragsStarted(), 0);
}
