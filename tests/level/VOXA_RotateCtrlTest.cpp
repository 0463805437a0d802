/*
 * Drives the tower's drag control with injected pointer events on a built level 1 and checks the
 * angle, the spin and the history of changes it keeps. A test injects an event, steps the world
 * one frame so that the control takes it in, and then reads the control's fields. Expected angles
 * come from one degrees-per-pixel factor, negated because a drag to the right turns the tower the
 * negative way.
 */
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "level/VOXA_RotateCtrl.h"
#include "tests/level/LevelWorld.h"

using engine::Input;
using engine::SceneObject;

// Drags on a 1080-pixel-wide screen (the headless default) with the tuning value 2.0: a pixel
// turns the tower by 2 × 400 / 1080 degrees.
class RotateCtrlTest : public voxa::test::LevelWorld {
protected:
    static constexpr float kDegreesPerPixel = 2.0f * 400.0f / 1080.0f;
    static constexpr double kDt = voxa::test::TestWorld::kFrameSec;

    void SetUp() override {
        LevelWorld::SetUp();
        ASSERT_TRUE(Terrain().CreateLevel("1"));
        platform = SceneObject::Find("Platform");
        rotate = platform->GetComponent<VOXA_RotateCtrl>();
        ASSERT_NE(rotate, nullptr);
        // Puts the fixture's flag in place of the game-state query, so a test leaves or enters
        // play by plain assignment.
        rotate->isPlayingState = [this] { return playing; };
        world.Step();
        ASSERT_FLOAT_EQ(rotate->fastSpeed, 2.0f) << "the drag multiplier is the tuning value";
    }

    float TowerAngle() const { return platform->GetTransform().LocalEulerAngles().y; }
    // The control's angle can be negative while the Euler angle may be given in another turn, so
    // both are brought into 0 to 360 before comparing: -60 becomes 300.
    static float Wrap(float degrees) {
        return std::fmod(std::fmod(degrees, 360.0f) + 360.0f, 360.0f);
    }

    SceneObject* platform = nullptr;
    VOXA_RotateCtrl* rotate = nullptr;
    bool playing = true;
};

TEST_F(RotateCtrlTest, AHeldDragTurnsTheTowerByItsShareOfTheScreenWidth) {
    glm::vec2 at{300.0f, 800.0f};
    Input::InjectPointerDown(at);
    world.Step();
    for (int frame = 0; frame < 3; ++frame) {
        at.x += 27.0f;
        Input::InjectPointerMove(at);
        world.Step();
    }
    const float expected = -3.0f * 27.0f * kDegreesPerPixel;  // 60 degrees the other way
    EXPECT_NEAR(rotate->currentAngle, expected, 1e-3f);
    EXPECT_NEAR(Wrap(TowerAngle()), Wrap(expected), 1e-2f);
    EXPECT_NEAR(rotate->SpeedHistorySum(), expected, 1e-3f);

    // Held still: each still frame adds 0, and after four of them a release leaves no spin.
    for (int frame = 0; frame < 4; ++frame)
        world.Step();
    EXPECT_FLOAT_EQ(rotate->SpeedHistorySum(), 0.0f);
    Input::InjectPointerUp(at);
    world.Step();
    EXPECT_FLOAT_EQ(rotate->currentAngleSpeed, 0.0f);
    EXPECT_NEAR(rotate->currentAngle, expected, 1e-3f);
}

TEST_F(RotateCtrlTest, ASwipeSpinsOnWithTheLastFourChangesAndDecays) {
    glm::vec2 at{300.0f, 800.0f};
    Input::InjectPointerDown(at);
    world.Step();
    for (float step : {5.0f, 10.0f, 10.0f, 10.0f, 10.0f}) {
        at.x -= step;
        Input::InjectPointerMove(at);
        world.Step();
    }
    const float angleBefore = rotate->currentAngle;
    at.x -= 10.0f;  // still moving when let go
    Input::InjectPointerUp(at);
    world.Step();
    // Four changes of 10 pixels make 29.63 degrees, and six times that is about 177.8 degrees per
    // second.
    const float spin = 6.0f * 4.0f * 10.0f * kDegreesPerPixel;  // the first change drops out
    // The decay already applies in the frame of the release and before the angle moves, so the
    // speed and the angle are both checked against the decayed value.
    const float decayed = spin * (1.0f - static_cast<float>(kDt) * 5.0f);
    EXPECT_NEAR(rotate->currentAngleSpeed, decayed, 1e-2f);
    EXPECT_NEAR(rotate->currentAngle, angleBefore + decayed * static_cast<float>(kDt), 1e-3f);
    world.Step();
    EXPECT_LT(rotate->currentAngleSpeed, decayed);
}

TEST_F(RotateCtrlTest, AJumpCountsAsFourHundredPixelsAndATapTurnsNothing) {
    glm::vec2 at{0.0f, 800.0f};
    Input::InjectPointerDown(at);
    world.Step();
    at.x = 1000.0f;
    Input::InjectPointerMove(at);
    world.Step();
    // The 1000-pixel move counts as 400, which is about -296.3 degrees.
    EXPECT_NEAR(rotate->currentAngle, -400.0f * kDegreesPerPixel, 1e-3f);
    Input::InjectPointerUp(at);
    world.Step();
    const float afterJump = rotate->currentAngle;
    // Removes any spin left by the jump, so that the tap is measured alone.
    rotate->currentAngleSpeed = 0.0f;

    Input::InjectPointerDown(at);
    world.Step();
    Input::InjectPointerUp(at);
    world.Step();
    EXPECT_FLOAT_EQ(rotate->currentAngle, afterJump);
    EXPECT_FLOAT_EQ(rotate->currentAngleSpeed, 0.0f);
}

TEST_F(RotateCtrlTest, OutsidePlayTheTowerFreezesAndTheNextDragStartsWhereItIs) {
    playing = false;
    glm::vec2 at{300.0f, 800.0f};
    Input::InjectPointerDown(at);
    world.Step();
    at.x += 200.0f;
    Input::InjectPointerMove(at);
    world.Step();
    Input::InjectPointerUp(at);
    world.Step();
    EXPECT_FLOAT_EQ(rotate->currentAngle, 0.0f);
    EXPECT_FALSE(rotate->isRotate);

    playing = true;
    // The pointer goes down at x = 500, where it was let go. Only the 10 new pixels may count,
    // about -7.4 degrees; the 200 dragged outside play must not be made up for.
    Input::InjectPointerDown(at);
    world.Step();
    at.x += 10.0f;
    Input::InjectPointerMove(at);
    world.Step();
    EXPECT_NEAR(rotate->currentAngle, -10.0f * kDegreesPerPixel, 1e-3f);
}
