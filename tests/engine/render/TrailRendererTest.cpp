/*
 * Drives a ball along +X through a simulated world and checks the trail it leaves. The mover
 * shifts the ball in each update by its speed times the game-time step, the trail renderer on the
 * same object lays points behind it, and the tests read back those points and the vertices derived
 * from them. Points run from oldest to newest, vertices from the object back to the oldest point.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/core/ComponentDefinition.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/render/TrailRenderer.h"
#include "tests/support/TestWorld.h"

using engine::SceneObject;
using engine::TrailRenderer;

namespace {

// Moves its object along +X in game time, as a falling ball moves.
class Mover : public engine::Component {
    VOXA_COMPONENT(Mover, engine::Component)

public:
    void OnUpdate() override {
        const float dt = static_cast<float>(GetEngine()->GetTime().deltaTime);
        GetTransform().Translate({speed * dt, 0.0f, 0.0f});
    }
    float speed = 60.0f;  // one unit a frame
};

VOXA_DEFINE_COMPONENT(Mover)

class TrailRendererTest : public ::testing::Test {
protected:
    // Members are built in declaration order: the world before the object, and the object before
    // the two components added to it. Declaring `ball` after them would use an unbound reference.
    TrailRendererTest()
        : ball(SceneObject::Create("Ball")),
          mover(ball.AddComponent<Mover>()),
          trail(ball.AddComponent<TrailRenderer>()) {
        trail.time = 0.5f;
        trail.minVertexDistance = 0.1f;
    }

    double Now() { return world.Time().time; }

    voxa::test::TestWorld world;
    SceneObject& ball;
    Mover& mover;
    TrailRenderer& trail;
};

TEST_F(TrailRendererTest, PointsOlderThanItsTimeFallOffAndClearEmptiesIt) {
    world.RunFor(2.0);
    // Half a second of frames at one point a frame.
    EXPECT_NEAR(static_cast<double>(trail.PointCount()), 30.0, 1.0);
    for (const auto& p : trail.Points())
        EXPECT_LE(Now() - p.birthTime, trail.time + 1e-9);
    EXPECT_NEAR(trail.Points().back().position.x, ball.GetTransform().Position().x, 1e-4f);
    EXPECT_LT(trail.Points().front().position.x, trail.Points().back().position.x);

    trail.Clear();
    EXPECT_EQ(trail.PointCount(), 0u);
    EXPECT_TRUE(trail.Vertices().empty());
}

TEST_F(TrailRendererTest, PointsAreLaidNoCloserThanMinVertexDistance) {
    // At 0.05 a frame the 0.2 gap is reached on the fourth frame, or on the fifth if rounding
    // leaves it just short, hence the upper bound of 0.25. The lifetime of 10 outlasts the run, so
    // no point ages out.
    mover.speed = 3.0f;  // 0.05 a frame
    trail.minVertexDistance = 0.2f;
    trail.time = 10.0f;
    world.RunFor(1.0);
    ASSERT_GT(trail.PointCount(), 5u);
    // Each point is laid on the first frame that is far enough from the last one.
    for (std::size_t i = 1; i < trail.PointCount(); ++i) {
        const float gap = glm::distance(trail.Points()[i - 1].position, trail.Points()[i].position);
        EXPECT_GE(gap, 0.2f - 1e-4f);
        EXPECT_LE(gap, 0.2f + 0.05f + 1e-4f);
    }
}

TEST_F(TrailRendererTest, WidthAndColourRunFromTheObjectToTheOldestPoint) {
    trail.startWidth = 2.0f;
    trail.endWidth = 0.0f;
    trail.startColor = {1.0f, 1.0f, 1.0f, 1.0f};
    trail.endColor = {1.0f, 0.0f, 0.0f, 0.0f};
    world.RunFor(2.0);
    const auto vertices = trail.Vertices();
    ASSERT_GE(vertices.size(), 3u);
    EXPECT_NEAR(vertices.front().position.x, ball.GetTransform().Position().x, 1e-4f);
    EXPECT_FLOAT_EQ(vertices.front().width, 2.0f);
    EXPECT_FLOAT_EQ(vertices.back().width, 0.0f);
    EXPECT_FLOAT_EQ(vertices.back().color.w, 0.0f);
    const auto& mid = vertices[vertices.size() / 2];
    // `distance` is 0 at the object and 1 at the oldest point; at 0.5 the width is 2 * 0.5 = 1 and
    // green is 0.5.
    EXPECT_NEAR(mid.width, 2.0f * (1.0f - mid.distance), 1e-4f);
    EXPECT_NEAR(mid.color.y, 1.0f - mid.distance, 1e-4f);
    // Evenly spaced points: the fraction along is the fraction of the way.
    EXPECT_NEAR(mid.distance, 0.5f, 0.05f);
}

TEST_F(TrailRendererTest, TimeScaleZeroFreezesTheTrail) {
    world.RunFor(1.0);
    const auto before = trail.PointCount();
    world.Time().timeScale = 0.0;
    // Four lifetimes of 0.5, so a trail aged by unscaled time would have lost its points.
    world.RunFor(2.0);
    EXPECT_EQ(trail.PointCount(), before) << "paused, nothing ages out and the ball stands";
    world.Time().timeScale = 1.0;
    mover.speed = 0.0f;
    world.RunFor(1.0);
    EXPECT_EQ(trail.PointCount(), 1u) << "a standing object keeps only its latest point";
}

TEST_F(TrailRendererTest, NotEmittingLaysNothingAndShowingAgainStartsAfresh) {
    world.RunFor(0.25);
    trail.emitting = false;
    // Twice the lifetime: what was laid before ages out, and with emission off not even the latest
    // point is kept.
    world.RunFor(1.0);
    EXPECT_EQ(trail.PointCount(), 0u);

    trail.emitting = true;
    world.RunFor(0.25);
    ASSERT_GT(trail.PointCount(), 0u);
    ball.SetActive(false);
    // The ball has travelled about 90 units by now, so a point kept from before would lie far
    // above -490, while one frame from -500 reaches only about -499.
    ball.GetTransform().SetPosition({-500.0f, 0.0f, 0.0f});
    ball.SetActive(true);
    world.Step();
    for (const auto& p : trail.Points())
        EXPECT_LT(p.position.x, -490.0f) << "no point from before it was hidden";
}

}  // namespace
