/*
 * Plays the game one frame at a time. OnUpdate reads the tower into floors_, finds the floor below
 * the ball, lists the coming fall in fall_, lets AutoplayPlanner pick an angle and hands that
 * angle to the DragController with the number of frames in which turning is clear. Nothing happens
 * until OnStart has made drag_, and outside play the finger is lifted. The entries of fall_ point
 * into floors_, so both hold for one frame's plan only.
 */
#include "devtools/autoplay/Autoplay.h"

#include <spdlog/spdlog.h>

#include <cmath>
#include <limits>

#include "devtools/autoplay/TowerView.h"
#include "engine/core/ComponentDefinition.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/pool/SpawnPool.h"
#include "engine/pool/SpawnPools.h"
#include "game/VOXA_GameController.h"
#include "level/LevelPools.h"
#include "level/VOXA_RotateCtrl.h"

VOXA_DEFINE_COMPONENT(Autoplay)

using voxa::autoplay::AutoplayPlanner;
using voxa::autoplay::DragController;
using voxa::autoplay::TowerView;

namespace {

constexpr float kDefaultBallRadius = 2.6f;

// The collider's radius in world units, by the largest scale axis without its sign: radius 0.5 at
// scale (2, -3, 2) gives 1.5.
float BallRadius(const engine::SceneObject& ball) {
    const auto* sphere = ball.GetComponent<engine::SphereCollider>();
    if (!sphere) return kDefaultBallRadius;
    const glm::vec3 scale = ball.GetTransform().LossyScale();
    return sphere->Radius() * std::max({std::abs(scale.x), std::abs(scale.y), std::abs(scale.z)});
}

}  // namespace

void Autoplay::OnStart() {
    drag_ = std::make_unique<DragController>(seed, DragController::Options{});
    spdlog::info("Autoplay: the bot plays (seed {})", seed);
}

void Autoplay::OnDisable() {
    if (drag_) drag_->Release();
}

void Autoplay::OnUpdate() {
    if (!drag_) return;
    if (RunIsOver()) {
        // The replay press injects events for the same pointer, so a drag still held has to end
        // first; with no drag under way this does nothing.
        drag_->Release();
        const engine::Engine* engine = GetEngine();
        replay_.Step(engine ? engine->GetTime().unscaledDeltaTime : 0.0);
        return;
    }
    replay_.Reset();
    engine::SceneObject* platform = engine::SceneObject::Find("Platform");
    VOXA_RotateCtrl* rotate = platform ? platform->GetComponent<VOXA_RotateCtrl>() : nullptr;
    engine::SceneObject* ball = engine::SceneObject::FindWithTag("Player");
    if (!rotate || !ball || !ball->ActiveInHierarchy() || IsCutScenePlaying()) {
        drag_->Release();
        return;
    }
    TowerView::Read(platform->GetTransform(), floors_);
    const std::vector<voxa::autoplay::FloorView>& floors = floors_;
    const glm::vec3 position = ball->GetTransform().Position();
    const float radius = BallRadius(*ball);
    const auto neighbours = voxa::autoplay::FindNeighbours(floors, position.y, radius);
    // With no floor to aim at, a resting finger still counts down its rest frames and then lifts.
    if (!neighbours.below) {
        drag_->Step(*rotate, std::nullopt, 0);
        return;
    }
    // Moves already injected act only in the next frame; planning from the current angle would
    // order their turn a second time.
    const double tower = drag_->ExpectedAngle(*rotate);
    // Zero lies along +z and angles grow towards +x, as in TowerView's yaw; the axis is taken to
    // pass through the world's origin.
    const double ballAngle = glm::degrees(std::atan2(position.x, position.z));
    const auto* body = ball->GetComponent<engine::Rigidbody>();
    const float speedY = body ? body->Velocity().y : 0.0f;
    const auto plan = AutoplayPlanner::Choose(
        Fall(floors, neighbours.belowIndex, position.y, speedY, radius, fall_), tower, ballAngle,
        planner_);
    // Logs once while the same floor stays without a plan, not every frame.
    if (!plan && stuckFloor_ != neighbours.below->height) {
        spdlog::warn("Autoplay: the floor at height {} has no angle without a deadly part",
                     neighbours.below->height);
    }
    stuckFloor_ = plan ? std::nullopt : std::optional<float>(neighbours.below->height);

    // The band is for the ball's centre. With radius 2.6, a floor below at 0 and one above at 30,
    // it runs from 11.1 to 21.9.
    const float low = neighbours.below->height + radius + kObjectTop + kClearance;
    const float high = neighbours.above
                           ? neighbours.above->height - kRingThickness - radius - kClearance
                           : std::numeric_limits<float>::infinity();
    const int clear = ClearFrames(position.y, speedY, low, high);
    drag_->Step(*rotate, plan ? std::optional<double>(plan->towerDegrees) : std::nullopt, clear);
}

bool Autoplay::RunIsOver() {
    const VOXA_GameController* controller = VOXA_GameController::Instance();
    return controller && controller->CurGameState() == VOXA_GameController::GameState::End;
}

bool Autoplay::IsCutScenePlaying() {
    // Looked up, not made: the bot also plays developer scenes without a controller.
    if (!controller_) controller_ = engine::SceneObject::FindObjectOfType<VOXA_GameController>();
    return controller_ && controller_->CurGameState() == VOXA_GameController::GameState::CutScene;
}

// A stopped clock reports zero, so a sixtieth of a second stands in and the predictions still
// advance.
float Autoplay::FrameSeconds() const {
    const engine::Engine* engine = GetEngine();
    return engine && engine->GetTime().deltaTime > 0.0
               ? static_cast<float>(engine->GetTime().deltaTime)
               : 1.0f / 60.0f;
}

void Autoplay::OnLateUpdate() {
    // Every floor of the tower comes from the floors' pool: room for all it holds, taken in the
    // frame the pool grew (a level built, the endless mode's pools filled) rather than in the
    // frame the tower next grows.
    if (const engine::SpawnPool* pool = engine::SpawnPools::Find(LevelPools::kFloors)) {
        const std::size_t most = pool->SpawnedCount() + pool->WaitingCount();
        if (most > floors_.capacity()) {
            TowerView::Reserve(most, floors_);
            fall_.reserve(most);
        }
    }
}

float Autoplay::Gravity() const {
    const engine::PhysicsWorld* physics = engine::PhysicsWorld::Of(GetEngine());
    return physics ? physics->Gravity().y : 0.0f;
}

// Starts at `below` because the planner takes the first entry as the floor met next.
const std::vector<AutoplayPlanner::FallFloor>& Autoplay::Fall(
    const std::vector<voxa::autoplay::FloorView>& floors, std::size_t below, float ballHeight,
    float ballSpeedY, float ballRadius, std::vector<AutoplayPlanner::FallFloor>& fall) const {
    fall.clear();
    const float dt = FrameSeconds();
    const float gravity = Gravity();
    for (std::size_t i = below; i < floors.size(); ++i) {
        // The clear stretch above floor i that the ball has still to cross, and its speed as it
        // enters it.
        const float bottom = floors[i].height + ballRadius + kObjectTop + kClearance;
        float top = i > 0 ? floors[i - 1].height - kRingThickness - ballRadius - kClearance
                          : std::numeric_limits<float>::infinity();
        bool steerable;
        if (i == below && ballSpeedY >= 0.0f) {
            steerable = ballHeight > bottom;  // still rising: it has all the time of its arc
        } else {
            // A ball already inside the stretch has only the part under it left to cross.
            top = std::min(top, ballHeight);
            const float drop = std::max(0.0f, ballHeight - top);
            // Energy gives the speed: gravity is negative, so at -50 a speed of -20 and a drop of
            // 30 make sqrt(400 + 3000), about 58.3. Squaring also suits a rising ball, which
            // passes its present height again equally fast.
            const float speed = std::sqrt(ballSpeedY * ballSpeedY - 2.0f * gravity * drop);
            const float frames = (top - bottom) / std::max(speed * dt, 1e-3f);
            // One frame is enough for the floor being met now; a later one needs kFramesToSteer. A
            // stretch of 10.8 at speed 58.3 and 60 frames a second lasts about 11 frames, so it
            // can be steered for.
            steerable = frames >= (i == below ? 1.0f : kFramesToSteer);
        }
        fall.push_back({&floors[i], steerable});
    }
    return fall;
}

int Autoplay::ClearFrames(float ballHeight, float ballSpeedY, float low, float high) const {
    const float dt = FrameSeconds();
    const float gravity = Gravity();
    // A move injected now turns the tower in the next frame; the ball must be clear then and
    // one frame on, as the physics step may come before or after the turn.
    float y = ballHeight;
    float v = ballSpeedY;
    auto inBand = [&](float height) { return height > low && height < high; };
    int frames = 0;
    // The coming frame uses the present speed; after that gravity is added before each step. From
    // height 14 at speed -60, with gravity -60, 60 frames a second and a band of 11.1 to 21.9, the
    // heights are 13, 11.98 and 10.95: the first pair fits, the second does not, so the result is
    // 1.
    float next = y + v * dt;
    for (int k = 0; k < kLookaheadFrames; ++k) {
        v += gravity * dt;
        const float after = next + v * dt;
        if (!inBand(next) || !inBand(after)) break;
        ++frames;
        next = after;
    }
    return frames;
}
