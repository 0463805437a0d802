/*
 * Breaks a floor of the tower along one of two paths and hands it back to its pool. A fall through
 * the trigger breaks the grounds within the callback and delays only the return by a frame; a hit
 * by the invincible ball delays the break too, then returns the floor at once. onTrigger and
 * onCollision record which path won, and smashPending covers the frame in between, so that a floor
 * is not counted twice.
 */
#include "level/FloorCtrl.h"

#include <spdlog/spdlog.h>

#include <vector>

#include "data/VOXA_DataManager.h"
#include "engine/core/ComponentDefinition.h"
#include "engine/core/SceneObject.h"
#include "engine/core/ScratchVector.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "game/VOXA_GlobalManager.h"
#include "level/AnimResetter.h"
#include "level/Ground.h"
#include "level/LevelPools.h"
#include "level/VOXA_TerrainManager.h"
#include "presentation/VOXA_SoundManager.h"

VOXA_DEFINE_COMPONENT(FloorCtrl)

void FloorCtrl::OnCreate() {
    // Made and dropped unbegun, only to learn the size of its frame.
    if (giveBackFrameBytes == 0) giveBackFrameBytes = GiveBackNextFrame().FrameBytes();
}

void FloorCtrl::OnSpawn() {
    // The object is reused, so the flags of its last break must go, or it could not break again.
    onCollision = false;
    onTrigger = false;
    smashPending = false;
}

void FloorCtrl::OnTriggerEnter(engine::Collider& other) {
    // A pending smash does not block this path: the floor then breaks here, and BreakOnSmash finds
    // onTrigger set and returns.
    if (!other.Owner().CompareTag("Player") || onCollision || onTrigger) return;
    onTrigger = true;
    // The crush climbs with the combo the ball has counted for this gap.
    if (VOXA_SoundManager* sound = VOXA_SoundManager::Instance()) sound->PlayCrushSfx();
    BreakAllGrounds(false);
    if (VOXA_TerrainManager* terrain = VOXA_TerrainManager::Instance())
        ++terrain->InfiniteFloorCount;
    StartSequence(GiveBackNextFrame());
}

engine::Sequence FloorCtrl::GiveBackNextFrame() {
    co_await engine::NextFrame();
    GiveBack();
}

void FloorCtrl::OnChildCollisionEnter() {
    VOXA_GlobalManager* global = VOXA_GlobalManager::Instance();
    if (!global || !global->IsPlayerInvincible || onTrigger || onCollision || smashPending) return;
    // Spent at the contact rather than at the break, so a second contact before the smash already
    // reads false.
    global->IsPlayerInvincible = false;
    // The ground that was hit must still be there when the ball hears of the contact.
    smashPending = true;
    StartSequence(SmashNextFrame());
}

engine::Sequence FloorCtrl::SmashNextFrame() {
    co_await engine::NextFrame();
    BreakOnSmash();
}

void FloorCtrl::BreakOnSmash() {
    if (onTrigger || onCollision) return;
    onCollision = true;
    BreakAllGrounds(true);
    if (VOXA_TerrainManager* terrain = VOXA_TerrainManager::Instance())
        ++terrain->InfiniteFloorCount;
    if (VOXA_DataManager* data = VOXA_DataManager::Instance()) ++data->CurrentBlockCount;
    GiveBack();
}

void FloorCtrl::BreakAllGrounds(bool smashedByBall) {
    engine::ScratchVector<Ground*> kept;
    std::vector<Ground*>& grounds = *kept;
    for (engine::Transform* child : GetTransform().Children()) {
        Ground* ground = child->Owner().GetComponent<Ground>();
        if (!ground) {
            // Skipped, so that the other grounds of the floor still break.
            spdlog::warn("{} holds {}, which has no Ground component", Owner().Name(),
                         child->Owner().Name());
            continue;
        }
        // Debris may still wear the ball's material from an earlier smash, so the normal one is
        // set first.
        if (AnimResetter* debris = ground->breakAnimation.Get())
            debris->ChangeDebrisMat(GroundMatType::NormalMat);
        grounds.push_back(ground);
    }
    // BreakGround sends a ground back to its pool, which takes it out of Children(); the loop
    // therefore walks the gathered copy.
    for (Ground* ground : grounds) {
        if (smashedByBall)
            if (AnimResetter* debris = ground->breakAnimation.Get())
                debris->ChangeDebrisMat(GroundMatType::PlayerBallMat);
        ground->BreakGround();
    }
}

void FloorCtrl::GiveBack() {
    // LevelPools::Spawn puts the template's name back when the floor comes out again.
    Owner().SetName("Floor_Empty");
    LevelPools::Despawn(LevelPools::kFloors, Owner());
}
