/*
 * Drives the ball through a run: physics contacts and triggers become bounces, combo points,
 * deaths and the finish, which lead to the fail or win screen. The combo count ties it together:
 * gaps raise it, a landing clears it, and points, the invincible flag and the trails follow from
 * it. That flag lives in the global manager, shared with other code. InitializeGameData must run
 * before a game, since it reloads the tuning, refills the revives and stops the previous run's
 * endings. Delayed endings are sequences whose handles are kept so that they can be stopped.
 */
#include "player/VOXA_PlayerBall.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <glm/gtc/quaternion.hpp>
#include <string>

#include "data/DataSetter.h"
#include "data/SettingsKeys.h"
#include "data/UserInfo.h"
#include "data/VOXA_DataManager.h"
#include "engine/core/ComponentDefinition.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/pool/SpawnPool.h"
#include "engine/pool/SpawnPools.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/resources/AssetField.h"
#include "engine/resources/Template.h"
#include "engine/settings/Settings.h"
#include "engine/ui/Text.h"
#include "framework/VOXA_WObjectPool.h"
#include "game/VOXA_CameraManager.h"
#include "game/VOXA_GameController.h"
#include "game/VOXA_GlobalManager.h"
#include "game/VOXA_ResourcesManager.h"
#include "level/LevelPools.h"
#include "platform/AdPlacement.h"
#include "platform/PavorGame.h"
#include "presentation/ParticalesCtrl.h"
#include "presentation/VOXA_SoundManager.h"
#include "ui/LevelUI.h"
#include "ui/MainUI.h"
#include "ui/WinUI.h"

VOXA_DEFINE_COMPONENT(VOXA_PlayerBall)

using GameMode = VOXA_GameController::GameMode;
using GameState = VOXA_GameController::GameState;
using Source = VOXA_SoundManager::AudioSourceType;
using Clip = VOXA_SoundManager::Clips;
using AndroidInvoke::AdPlacement;
using AndroidInvoke::PavorGame;

namespace {

// The combo lengths at which the invincible look comes and goes, whatever the tuning says.
constexpr int kInvincibleLookCombo = 3;
// A combo of 2 lies between the two limits: it neither brings the invincible look nor takes it
// away, and VfxUpdate leaves the ball as it is.
constexpr int kPlainLookCombo = 1;
// A splash starts a little above the contact, so that it is not hidden in the ring.
constexpr float kSplashLift = 1.0f;
// The fastest the ball falls: a long combo would otherwise build up so much speed that the
// physics step carries it past a ring (4 units thick) between two steps.
constexpr float kMaxFallSpeed = 400.0f;
// Where the story's fireworks burst: behind the screens, far off the effect camera.
constexpr glm::vec3 kFireworksPosition{0.0f, 0.0f, 90.0f};
// These are the template names SpawnEffect looks up, and the spawned objects are given the same
// names.
constexpr const char* kFireworksName = "Background_Fireworks";
constexpr const char* kCelebrationName = "PlayerBall_celebrate";
// Score texts made together when none is free.
constexpr int kScoreTextsMadeAtOnce = 8;

VOXA_GameController* Controller() {
    return VOXA_GameController::Instance();
}

// Without a controller the answer is false for every mode, so a test such as !InMode(Story) passes
// then.
bool InMode(GameMode mode) {
    const VOXA_GameController* controller = Controller();
    return controller && controller->CurrentGameMode == mode;
}

}  // namespace

// Members are bound to strings here. A member can be renamed freely in C++, but changing a string
// breaks whatever refers to it by that name.
void VOXA_PlayerBall::Describe(engine::TypeBuilder<VOXA_PlayerBall>& type) {
    type.Field("normalMat", &VOXA_PlayerBall::normalMat)
        .Field("invincibleMat", &VOXA_PlayerBall::invincibleMat)
        .Field("normalTrailEffect", &VOXA_PlayerBall::normalTrailEffect)
        .Field("comboTrailEffect", &VOXA_PlayerBall::comboTrailEffect)
        .Field("invincibleTrailEffect", &VOXA_PlayerBall::invincibleTrailEffect)
        .Field("invincibleDuration", &VOXA_PlayerBall::invincibleDuration)
        .Field("playerVelocityY", &VOXA_PlayerBall::playerVelocityY)
        .Field("invincibleCombos", &VOXA_PlayerBall::invincibleCombos)
        .Field("scoreTxtObj", &VOXA_PlayerBall::scoreTxtObj)
        .Field("particalesPoint", &VOXA_PlayerBall::particalesPoint)
        .Field("camPosOffset", &VOXA_PlayerBall::camPosOffset)
        .Field("ballSplash", &VOXA_PlayerBall::ballSplash)
        .Field("ballBloodBlock", &VOXA_PlayerBall::ballBloodBlock)
        .Field("ballSplash_Combined", &VOXA_PlayerBall::ballSplash_Combined)
        .Field("ballBloodBlock_Combined", &VOXA_PlayerBall::ballBloodBlock_Combined)
        .Field("normalTrailEffect_Story", &VOXA_PlayerBall::normalTrailEffect_Story)
        .Field("comboTrailEffect_Story", &VOXA_PlayerBall::comboTrailEffect_Story)
        .Field("invincibleTrailEffect_Story", &VOXA_PlayerBall::invincibleTrailEffect_Story)
        .Field("combinedGirl", &VOXA_PlayerBall::combinedGirl)
        .Field("combineEffect", &VOXA_PlayerBall::combineEffect)
        .Field("emoji_Anxious", &VOXA_PlayerBall::emoji_Anxious)
        .Field("emoji_Adored", &VOXA_PlayerBall::emoji_Adored)
        // What the screens ask of the ball by name: the revive offer's answers.
        .Method("Revive", &VOXA_PlayerBall::Revive)
        .Method("VideoRevive", &VOXA_PlayerBall::VideoRevive)
        .Method("GameOver", &VOXA_PlayerBall::GameOver)
        .Method("StoryModeEnd", &VOXA_PlayerBall::StoryModeEnd);
}

// Relies on the ball's hierarchy: the normal trail is the first child of the first child. If
// either is absent the trail renderer stays null, and its later uses are guarded. Missing physics
// or rendering parts are logged but do not stop the component.
void VOXA_PlayerBall::OnCreate() {
    playerRigibody = Owner().GetComponent<engine::Rigidbody>();
    playerRenderer = Owner().GetComponent<engine::MeshRenderer>();
    playerCollider = Owner().GetComponent<engine::SphereCollider>();
    if (engine::Transform* effects = GetTransform().GetChild(0))
        if (engine::Transform* trail = effects->GetChild(0))
            normalTrailRenderer = trail->Owner().GetComponent<engine::TrailRenderer>();
    if (!playerRigibody || !playerRenderer || !playerCollider)
        spdlog::error("The ball {} lacks its rigid body, mesh renderer or sphere collider",
                      Owner().Name());
    currentNormalTrailEffect = normalTrailEffect;
    currentComboTrailEffect = comboTrailEffect;
    currentInvincibleTrailEffect = invincibleTrailEffect;
}

// Looks up what is still unknown and leaves the rest, so it can be called again. FindRigChildren
// and FollowWithCamera do so when the camera rig was not there the first time.
void VOXA_PlayerBall::OnEnable() {
    if (!globalMgr) globalMgr = VOXA_GlobalManager::Instance();
    if (!dataMgr) dataMgr = VOXA_DataManager::Instance();
    if (!mainUIScript)
        if (VOXA_ResourcesManager* resources = VOXA_ResourcesManager::Instance())
            if (resources->mainUIGO) mainUIScript = resources->mainUIGO->GetComponent<MainUI>();
    if (VOXA_CameraManager* camera = VOXA_CameraManager::Instance())
        if (camera->mainCamGo) mainCam = &camera->mainCamGo->GetTransform();
}

void VOXA_PlayerBall::FindScorePoint() {
    if (VOXA_ResourcesManager* resources = VOXA_ResourcesManager::Instance())
        if (resources->scorePointGO) scorePoint = &resources->scorePointGO->GetTransform();
}

void VOXA_PlayerBall::OnStart() {
    FindScorePoint();
    comboBlockCount = 0;
    // The ball gets its own generator, seeded from the global one with a value from 0 up to 2^30.
    // Until this has run rd is empty, and BounceOnGround uses a turn of 0 instead.
    rd.emplace(static_cast<std::uint32_t>(engine::Random::Global().Range(0, 1 << 30)));
    // A story's sprint waits for the end of its opening cut scene.
    if (globalMgr && globalMgr->isSprintOnStart && !InMode(GameMode::Story)) {
        ActivateInvincibleEffect();
        globalMgr->isSprintOnStart = false;
    }
}

bool VOXA_PlayerBall::IsPlaying() const {
    const VOXA_GameController* controller = Controller();
    return controller && controller->CurGameState() == GameState::Playing;
}

// With no global manager the ball counts as vulnerable.
bool VOXA_PlayerBall::IsInvincible() const {
    return globalMgr && globalMgr->IsPlayerInvincible;
}

// Undoes what an earlier run may have left: a sprint turns the collider into a trigger, and
// GameOver and StoryModeEnd make the body kinematic. Without these two resets the ball would pass
// through the floors or hang in the air.
void VOXA_PlayerBall::InitializePlayer() {
    if (playerCollider) playerCollider->SetIsTrigger(false);
    if (playerRigibody) playerRigibody->SetIsKinematic(false);
    SetPlayerVfx();
    if (dataMgr) dataMgr->PlayerBallMat = normalMat;
}

// Puts the per-run state back to its start. The part after the mode test is for the story, with
// its countdown and the effects on the camera rig.
void VOXA_PlayerBall::InitializeGameData() {
    gameTime = 0.0f;
    comboBlockCount = 0;
    const DataSetter* tuning = DataSetter::Instance();
    // The tuning replaces the values set on the component and also undoes earlier AdjustVelocityY
    // and AdjustInvincibleComboCondition calls. Without tuning those values stay as they are.
    if (tuning) {
        playerVelocityY = tuning->playerBounceVelocityY;
        invincibleCombos = tuning->invincibleComboCondition;
    }
    // The price list sets the number of revives: three prices allow three offers in a run, and no
    // tuning allows none.
    totalReviveTimes = tuning ? static_cast<int>(tuning->diamond_RevivePrizes.size()) : 0;
    currentReviveTimes = totalReviveTimes;
    currentRevivePrize = 0;
    // OnFinish starts no ending while this is set, so a new run has to clear it.
    isLevelPass = false;
    CurrentCollectedDiamond = 0;
    StopEndingSequences();
    PrepareScoreTexts();
    if (!InMode(GameMode::Story)) return;
    if (globalMgr && tuning) globalMgr->PlayerRemainTime = tuning->playTime;
    if (LevelUI* hud = LevelScreen(); hud && globalMgr)
        hud->UpdateRemainTime(globalMgr->PlayerRemainTime);
    FindRigChildren();
    // Gives back the fireworks and the celebration if the last story ended in a pass. On a first
    // run there is nothing to give back.
    SetLevelPassEffectActive(false);
}

void VOXA_PlayerBall::StopEndingSequences() {
    // A game started over from the win screen must not be replaced by the next level a few
    // seconds later, nor a new story cut short by the last one's result.
    if (nextLevelSequence_) StopSequence(nextLevelSequence_);
    if (storyEndSequence_) StopSequence(storyEndSequence_);
    nextLevelSequence_ = {};
    storyEndSequence_ = {};
}

// Finds the emoji and the pass effect under the camera rig by child name. Each is searched for
// only while it is unknown, so a failed search is repeated at the next call and a found object is
// kept.
void VOXA_PlayerBall::FindRigChildren() {
    if (!mainCam) OnEnable();
    if (!mainCam) return;
    if (!emojiImage)
        if (engine::Transform* emoji = mainCam->FindChild("PlayerEmoji"))
            emojiImage = emoji->Owner().GetComponent<engine::SpriteRenderer>();
    if (!levelPassEffect)
        if (engine::Transform* pass = mainCam->FindChild("levelPass_Story"))
            levelPassEffect = &pass->Owner();
}

void VOXA_PlayerBall::SetShown(const engine::Ref<engine::SceneObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

// A null material is ignored, so the ball keeps its present look rather than losing its material.
void VOXA_PlayerBall::SetBallMaterial(const MaterialPtr& material) {
    if (playerRenderer && material) playerRenderer->sharedMaterial = material;
}

// Restores the base look for a new run: the base trails become the current set again after a
// SetCombineVfx, only the normal one is shown, and both look flags are cleared to match.
void VOXA_PlayerBall::SetPlayerVfx() {
    if (InMode(GameMode::Story)) {
        if (dataMgr) {
            dataMgr->CurrentBallSplash = ballSplash;
            dataMgr->CurrentBallBloodBlock = ballBloodBlock;
            // In the story the ball's own material is recorded as the current one, so that
            // ResetPlayerMatAndVfx and VfxUpdate can return to it after the invincible look. In
            // the other modes the copying goes the other way, from the data manager to the ball.
            if (playerRenderer) dataMgr->CurrentBallMat = playerRenderer->sharedMaterial;
        }
        SetShown(normalTrailEffect_Story, false);
        SetShown(comboTrailEffect_Story, false);
        SetShown(invincibleTrailEffect_Story, false);
        SetShown(combinedGirl, false);
    } else if (dataMgr) {
        SetBallMaterial(dataMgr->CurrentBallMat);
        if (normalTrailRenderer && dataMgr->CurrentBallEffMat)
            normalTrailRenderer->material = dataMgr->CurrentBallEffMat;
    }
    if (dataMgr) SetBallMaterial(dataMgr->CurrentBallMat);
    // SetLevelPassEffectActive hides the ball's mesh when a story is passed; this shows it again.
    if (playerRenderer) playerRenderer->SetEnabled(true);
    SetShown(normalTrailEffect, true);
    SetShown(comboTrailEffect, false);
    SetShown(invincibleTrailEffect, false);
    currentNormalTrailEffect = normalTrailEffect;
    currentComboTrailEffect = comboTrailEffect;
    currentInvincibleTrailEffect = invincibleTrailEffect;
    isComboVfx = false;
    isInvincibleVfx = false;
    // Drops the trail points already laid, which would otherwise draw a streak from where the ball
    // was before.
    if (normalTrailRenderer) normalTrailRenderer->Clear();
}

// Exchanges the set of trails that the current pointers name. VfxUpdate and ResetPlayerMatAndVfx
// work through these pointers, so they drive the story trails from here on without a test of their
// own. The new splash and splat templates take effect at the next landing, when LandingEffect sees
// that the template has changed.
void VOXA_PlayerBall::SetCombineVfx() {
    if (dataMgr) {
        dataMgr->CurrentBallSplash = ballSplash_Combined;
        dataMgr->CurrentBallBloodBlock = ballBloodBlock_Combined;
    }
    SetShown(normalTrailEffect, false);
    SetShown(comboTrailEffect, false);
    SetShown(invincibleTrailEffect, false);
    currentNormalTrailEffect = normalTrailEffect_Story;
    currentComboTrailEffect = comboTrailEffect_Story;
    currentInvincibleTrailEffect = invincibleTrailEffect_Story;
    SetShown(combinedGirl, true);
}

// The flags and the trails have to change together, because VfxUpdate acts only when a flag
// disagrees with the state it wants. The invincible flag itself is not cleared: if it is still
// set, the next VfxUpdate brings the invincible look back.
void VOXA_PlayerBall::ResetPlayerMatAndVfx() {
    isComboVfx = false;
    isInvincibleVfx = false;
    SetShown(currentNormalTrailEffect, true);
    SetShown(currentComboTrailEffect, false);
    SetShown(currentInvincibleTrailEffect, false);
    if (dataMgr) SetBallMaterial(dataMgr->CurrentBallMat);
}

// Entered from the sprint prop and from a start with a sprint. The sound is played in the story
// only.
void VOXA_PlayerBall::ActivateInvincibleEffect() {
    StartSequence(SprintSequence(invincibleDuration));
    if (InMode(GameMode::Story))
        if (VOXA_SoundManager* sound = VOXA_SoundManager::Instance())
            sound->PlaySfx(Source::SFX_Effects_1, Clip::PropAcquiredUniversal, false);
}

// As a trigger the ball passes through floors without contacts, while OnTriggerEnter still reports
// gaps and the finish. The speed is set to zero first, so the sprint falls from rest whether the
// ball was rising or falling when it began.
engine::Sequence VOXA_PlayerBall::SprintSequence(float duration) {
    if (playerCollider) playerCollider->SetIsTrigger(true);
    if (playerRigibody) playerRigibody->SetVelocity(glm::vec3(0.0f));
    if (globalMgr) globalMgr->IsPlayerInvincible = true;
    co_await engine::WaitSeconds(duration);
    // The flag stays: the next floor the ball lands on is smashed and clears it.
    if (playerCollider) playerCollider->SetIsTrigger(false);
}

// Also makes the ball solid again, so a sprint that is still running loses its passage through
// floors at once.
void VOXA_PlayerBall::ResetComboCount() {
    comboBlockCount = 0;
    if (playerCollider) playerCollider->SetIsTrigger(false);
}

void VOXA_PlayerBall::SetKinematic(bool isKinematic) {
    if (playerRigibody) playerRigibody->SetIsKinematic(isKinematic);
}

// Scales the present value, so calls multiply: 0.5 twice leaves a quarter of the bounce speed. The
// new speed is used from the next landing on.
void VOXA_PlayerBall::AdjustVelocityY(float ratio) {
    playerVelocityY *= ratio;
}

void VOXA_PlayerBall::AdjustInvincibleComboCondition(int comboCondition) {
    invincibleCombos = comboCondition;
}

// Tries once more to find the emoji on the rig if it is still unknown, and gives up quietly if it
// is not there. An emoji with no case here leaves the picture and its visibility unchanged.
void VOXA_PlayerBall::DisplayEmoji(EmojiType emoji) {
    if (!emojiImage) FindRigChildren();
    if (!emojiImage) return;
    switch (emoji) {
        case EmojiType::Adored:
            emojiImage->sprite = emoji_Adored;
            break;
        case EmojiType::Anxious:
            emojiImage->sprite = emoji_Anxious;
            break;
        default:
            return;
    }
    emojiImage->Owner().SetActive(true);
}

// Does not search for the emoji: one that was never found cannot have been shown from here.
void VOXA_PlayerBall::DisableEmoji() {
    if (emojiImage) emojiImage->Owner().SetActive(false);
}

void VOXA_PlayerBall::SetCombineEffectActive(bool isActive) {
    SetShown(combineEffect, isActive);
}

// Handles solid contacts, which need the collider not to be a trigger; OnTriggerEnter covers the
// rest. Contacts outside play are ignored, so a ball that touches something after the end does not
// bounce or finish again.
void VOXA_PlayerBall::OnCollisionEnter(const engine::Collision& collision) {
    if (!IsPlaying()) return;
    const engine::SceneObject* hit = collision.Object();
    if (hit && hit->CompareTag("Ground")) {
        BounceOnGround(collision);
    } else if (hit && hit->CompareTag("Finish")) {
        OnFinish();
    }
    // Copied after the handlers, because both a bounce and the finish set the combo to zero and
    // the data manager has to see that zero.
    if (dataMgr) dataMgr->CurrentComboBlockCount = comboBlockCount;
}

// Answers a landing with splash, splat and sound, ends the combo and sends the ball up again. The
// missing parts of an effect are skipped one by one, so a ball without a splash template still
// bounces.
void VOXA_PlayerBall::BounceOnGround(const engine::Collision& collision) {
    VOXA_SoundManager* sound = VOXA_SoundManager::Instance();
    if (sound) sound->StopSfx(Source::SFX_Player);
    // A collision may carry no contact points; the ball's own position then stands in for the
    // place of impact.
    const glm::vec3 point =
        collision.contacts.empty() ? GetTransform().Position() : collision.contacts.front().point;
    const glm::vec3 at{point.x, point.y + kSplashLift, point.z};
    // The holder for splashes is made at the first landing and reused. It is not a child of the
    // ball, so the splash stays where the ball hit instead of following it up.
    if (!parPoint && particalesPoint) {
        engine::SceneObject& holder = particalesPoint->Instantiate();
        holder.SetName("parPoint");
        parPoint = &holder.GetTransform();
    }
    if (dataMgr && dataMgr->CurrentBallSplash) {
        engine::SceneObject& splash = LandingEffect(keptSplash_, keptSplashFrom_,
                                                    *dataMgr->CurrentBallSplash, parPoint.Get());
        splash.GetTransform().SetPosition(at);
        splash.GetTransform().SetRotation(engine::QuatFromEuler({-90.0f, 0.0f, 0.0f}));
        ps = splash.GetComponent<engine::ParticleSystem>();
    }
    if (dataMgr && dataMgr->CurrentBallBloodBlock) {
        const float turn = static_cast<float>(rd ? rd->Range(0, 360) : 0);
        // The splat sticks to the ground, so that it turns with the tower.
        engine::Transform* stuckTo =
            collision.Object() ? collision.Object()->GetTransform().GetChild(0) : nullptr;
        // Taken without a parent, which also frees a kept splat from the last ground it stuck to.
        // It is placed and turned before it is attached to the new ground.
        engine::SceneObject& splat =
            LandingEffect(keptSplat_, keptSplatFrom_, *dataMgr->CurrentBallBloodBlock, nullptr);
        splat.GetTransform().SetPosition(at);
        splat.GetTransform().SetRotation(engine::QuatFromEuler({0.0f, turn, 0.0f}));
        if (stuckTo) splat.GetTransform().SetParent(stuckTo, true);
        if (auto* splatParticles = splat.GetComponent<engine::ParticleSystem>()) {
            // A kept splat may still be playing from the last landing, so it is stopped first to
            // make the burst begin anew.
            splatParticles->Stop();
            splatParticles->Play();
        }
        bloodBlock = splat.GetComponent<engine::ParticleSystem>();
    }
    if (ps) ps->Stop();
    if (sound) sound->PlaySfx(Source::SFX_Player, Clip::PlayerJump, false);
    if (ps) ps->Play();
    // The combo counts gaps passed without a landing: after three gaps and this bounce, the next
    // gap counts as 1 again.
    comboBlockCount = 0;
    // Every bounce reaches the same height, whatever the speed of the fall.
    if (playerRigibody) playerRigibody->SetVelocity({0.0f, playerVelocityY, 0.0f});
}

// Returns one kept object per kind of effect, so that frequent landings do not each create one. It
// is reused only if it still exists, is not about to be destroyed and came from the same template.
// keptFrom is compared by address and never read through, so an outdated pointer there does no
// harm.
engine::SceneObject& VOXA_PlayerBall::LandingEffect(engine::Ref<engine::SceneObject>& kept,
                                                    const engine::Template*& keptFrom,
                                                    const engine::Template& from,
                                                    engine::Transform* parent) {
    if (kept && keptFrom == &from && !kept->IsPendingDestroy()) {
        kept->GetTransform().SetParent(parent, false);
        kept->SetActive(true);  // switched off by the ground it stuck to, if that broke
        return *kept;
    }
    // Reached with a live object when the template has changed, for example after SetCombineVfx;
    // the old one is destroyed before its handle is overwritten, or nothing would refer to it any
    // more.
    if (kept && !kept->IsPendingDestroy()) engine::Destroy(*kept);
    engine::SceneObject& made = from.Instantiate(parent);
    // Switched off in the kept copy, whose reuse and replacement are decided here.
    if (auto* ender = made.GetComponentInChildren<ParticalesCtrl>(true)) ender->SetEnabled(false);
    kept = &made;
    keptFrom = &from;
    return made;
}

void VOXA_PlayerBall::OnDestroy() {
    // Read through the kept handles only: the scene may be going away with its managers.
    const VOXA_GameController* controller = globalMgr ? globalMgr->gameCtrl.Get() : nullptr;
    if (controller && controller->CurrentGameMode == GameMode::Story) {
        DisableEmoji();
        SetLevelPassEffectActive(false);
    }
    // The kept effects hang under the holder or a piece of ground, not under the ball, so they
    // would not go away with it.
    for (engine::Ref<engine::SceneObject>* kept : {&keptSplash_, &keptSplat_})
        if (*kept && !(*kept)->IsPendingDestroy()) engine::Destroy(**kept);
}

// Gaps, deadly obstacles, the sprint prop and the finish arrive here. The events count only during
// play, so a ball already stopped by a revive offer or an ending cannot score or die again.
void VOXA_PlayerBall::OnTriggerEnter(engine::Collider& other) {
    if (!IsPlaying()) return;
    const engine::SceneObject& hit = other.Owner();
    if (hit.CompareTag("BreakTrigger")) {
        // Raised before the scoring, so the first gap after a landing is worth a combo of 1, not
        // 0. The data manager's counters are raised after it, so CaculateScore still sees their
        // values from before this gap.
        ++comboBlockCount;
        CaculateScore();
        if (dataMgr) {
            ++dataMgr->CurrentBlockCount;
            ++dataMgr->CurrentIniBlockCount;
            ++dataMgr->CurrentComboBlockCount;
        }
    } else if (hit.CompareTag("Obstacle_Death")) {
        // An invincible ball ignores the obstacle and stays invincible; touching it does not use
        // the flag up.
        if (IsInvincible()) return;
        if (InMode(GameMode::Story))
            CheckStoryRevive();
        else
            CheckRevive();
    } else if (hit.CompareTag("Prop_Invincible")) {
        ActivateInvincibleEffect();
    } else if (hit.CompareTag("Finish")) {
        // The sprint makes the ball a trigger: it meets the finish without touching it, and
        // would fall on forever.
        OnFinish();
    }
}

// Turns the combo into points for the current mode and sets the invincible flag once the combo is
// long enough. With invincibleCombos at 3, the third gap in a row sets it. Story gaps can bring
// invincibility but no points.
void VOXA_PlayerBall::CaculateScore() {
    const int combo = comboBlockCount;
    // Both are cleared first, so at most one of the two texts below appears and no value from an
    // earlier gap or mode is shown again.
    score = 0;
    iniScore = 0;
    const VOXA_GameController* controller = Controller();
    if (!controller || !dataMgr || !globalMgr) return;
    const bool invincibleCombo = combo >= invincibleCombos;
    switch (controller->CurrentGameMode) {
        case GameMode::Level:
            // The points grow with both the combo and the level: three gaps in a row on level 5
            // give 1*5, 2*5 and 3*5, so 30 in all.
            score = combo * dataMgr->CurrentLevelID();
            if (invincibleCombo) globalMgr->IsPlayerInvincible = true;
            globalMgr->SetPlayerScore(globalMgr->playerScore + score);
            break;
        case GameMode::Infinite:
            iniScore = combo * dataMgr->CurrentIniComboCount;
            iniBlockCount = dataMgr->CurrentIniBlockCount;
            // The multiplier rises after this gap's points: every 15 gaps of the game.
            if (iniBlockCount >= 15) {
                // The counter is raised only after this call. Starting from 0, gap 16 is the first
                // to read 15: it still scores with the old multiplier, then the counter restarts
                // and the caller raises it to 1. The next rise therefore comes at gap 31.
                iniBlockCount = 0;
                dataMgr->CurrentIniBlockCount = 0;
                ++dataMgr->CurrentIniComboCount;
            }
            if (invincibleCombo) globalMgr->IsPlayerInvincible = true;
            globalMgr->SetPlayerIniScore(globalMgr->playerIniScore + iniScore);
            break;
        case GameMode::Story:
            if (invincibleCombo) globalMgr->IsPlayerInvincible = true;
            break;
    }
    if (score > 0) ShowScoreText(score);
    if (iniScore > 0) ShowScoreText(iniScore);
}

// Without a template or a score point no text is shown, but the points have already been added. A
// reused text may have been moved and turned since its last use, so position and rotation are set
// again; the quaternion is the identity.
void VOXA_PlayerBall::ShowScoreText(int points) {
    if (!scoreTxtObj || !scorePoint) return;
    engine::SceneObject& text = FreeScoreText();
    text.SetActive(true);
    text.GetTransform().SetPosition(scorePoint->Position());
    text.GetTransform().SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    if (auto* label = text.GetComponentInChildren<engine::ui::Text>(true))
        label->SetText("+" + std::to_string(points));
}

// Leaves the list with live texts of the present template only. The other score text methods call
// it first, and that is why they can use the entries without testing them.
void VOXA_PlayerBall::DropStaleScoreTexts() {
    if (scoreTextsFrom_ != scoreTxtObj.get()) {
        for (const engine::Ref<engine::SceneObject>& text : scoreTexts_)
            if (text && !text->IsPendingDestroy()) engine::Destroy(*text);
        scoreTexts_.clear();
        scoreTextsFrom_ = scoreTxtObj.get();
    }
    // Handles of texts destroyed elsewhere, for instance together with their parent, are removed
    // here.
    std::erase_if(scoreTexts_, [](const engine::Ref<engine::SceneObject>& text) {
        return !text || text->IsPendingDestroy();
    });
}

// Makes the texts at the start of a run, so that the first gaps do not have to create them during
// play.
void VOXA_PlayerBall::PrepareScoreTexts() {
    if (!scoreTxtObj) return;
    // The first run starts before the ball's OnStart: the texts are made where they show.
    if (!scorePoint) FindScorePoint();
    DropStaleScoreTexts();
    // Only the shortfall is made: with five texts still alive from the last run, three are added.
    while (scoreTexts_.size() < static_cast<std::size_t>(kScoreTextsMadeAtOnce)) {
        engine::SceneObject& text = scoreTxtObj->Instantiate(scorePoint.Get());
        text.SetActive(false);
        scoreTexts_.emplace_back(&text);
    }
}

// An inactive text counts as free. The caller has to check scoreTxtObj beforehand, as it is used
// here without a test, and has to activate the text, or the next call would hand out the same one.
engine::SceneObject& VOXA_PlayerBall::FreeScoreText() {
    DropStaleScoreTexts();
    for (const engine::Ref<engine::SceneObject>& text : scoreTexts_)
        if (!text->ActiveSelf()) {
            // Put back under the score point, since the text may have been given another parent
            // while it was in use.
            text->GetTransform().SetParent(scorePoint.Get(), false);
            return *text;
        }
    // None is free: a few are made at once, the others hidden, so that a run of quick breaks
    // does not make one in each of its frames.
    for (int k = 1; k < kScoreTextsMadeAtOnce; ++k) {
        engine::SceneObject& spare = scoreTxtObj->Instantiate(scorePoint.Get());
        spare.SetActive(false);
        scoreTexts_.emplace_back(&spare);
    }
    // The eighth of the batch is the one handed out: the loop above made seven spares, so a full
    // list of 8 grows to 16.
    engine::SceneObject& made = scoreTxtObj->Instantiate(scorePoint.Get());
    scoreTexts_.emplace_back(&made);
    return made;
}

// Limits the fall only: a vertical speed of -450 becomes -400, while rising and sideways motion
// stay as they are. A kinematic body is left alone, as its motion does not come from its velocity
// in the same way.
void VOXA_PlayerBall::OnFixedStep() {
    if (!playerRigibody || playerRigibody->IsKinematic()) return;
    glm::vec3 velocity = playerRigibody->Velocity();
    if (velocity.y >= -kMaxFallSpeed) return;
    velocity.y = -kMaxFallSpeed;
    playerRigibody->SetVelocity(velocity);
}

// The look is updated in every state, so that a change made during a pause or an ending still
// shows; the clocks run only during play.
void VOXA_PlayerBall::OnUpdate() {
    VfxUpdate();
    if (IsPlaying()) UpdateClocks();
}

// Compares the combo and the invincible flag with the look now shown and switches objects only on
// a change, not in each frame. The combo look is settled first and the invincible look second, so
// the latter wins when both apply.
void VOXA_PlayerBall::VfxUpdate() {
    const bool invincible = IsInvincible();
    // The combo trail comes one gap before invincibility: with invincibleCombos at 3 it appears at
    // a combo of 2, as a sign that the next gap will bring it.
    if (comboBlockCount < invincibleCombos - 1) {
        if (!invincible && isComboVfx) {
            SetShown(currentNormalTrailEffect, true);
            SetShown(currentComboTrailEffect, false);
            isComboVfx = false;
        }
    } else if (!isComboVfx) {
        SetShown(currentNormalTrailEffect, false);
        SetShown(currentComboTrailEffect, true);
        isComboVfx = true;
    }
    if (invincible || comboBlockCount >= kInvincibleLookCombo) {
        if (!isInvincibleVfx) {
            SetShown(currentNormalTrailEffect, false);
            SetShown(currentComboTrailEffect, false);
            SetShown(currentInvincibleTrailEffect, true);
            SetBallMaterial(invincibleMat);
            // The combo flag is set too, although its trail is hidden: otherwise the branch above
            // would switch the combo trail on again in the next frame.
            isComboVfx = true;
            isInvincibleVfx = true;
        }
    } else if (comboBlockCount <= kPlainLookCombo && isInvincibleVfx) {
        // Reached once the flag has been cleared and the combo is down to 1 or 0. Both conditions
        // are needed, so an invincible ball keeps its look through a landing that sets the combo
        // to zero.
        SetShown(currentNormalTrailEffect, true);
        SetShown(currentComboTrailEffect, false);
        SetShown(currentInvincibleTrailEffect, false);
        if (dataMgr) SetBallMaterial(dataMgr->CurrentBallMat);
        isComboVfx = false;
        isInvincibleVfx = false;
    }
}

// Counts up in the endless mode and down in the story, where IsCountDown can hold the clock.
// Without an engine the step is 0 and time stands still.
void VOXA_PlayerBall::UpdateClocks() {
    if (!globalMgr) return;
    const engine::Engine* engine = GetEngine();
    const float frameSec = engine ? static_cast<float>(engine->GetTime().deltaTime) : 0.0f;
    if (InMode(GameMode::Infinite)) {
        gameTime += frameSec;
        globalMgr->PlayerIniTime = gameTime;
    } else if (InMode(GameMode::Story) && globalMgr->IsCountDown) {
        globalMgr->PlayerRemainTime -= frameSec;
        if (LevelUI* hud = LevelScreen()) hud->UpdateRemainTime(globalMgr->PlayerRemainTime);
        // The story ends with less than one second left, not at zero: 1.02 minus a frame of 0.03
        // leaves 0.99 and ends it.
        if (globalMgr->PlayerRemainTime < 1.0f) StoryModeEnd();
    }
}

// Runs after the updates, so the camera follows the position the ball has reached in this frame.
void VOXA_PlayerBall::OnLateUpdate() {
    FollowWithCamera();
}

void VOXA_PlayerBall::FollowWithCamera() {
    if (!globalMgr || !globalMgr->IsCameraFollowing || !IsPlaying()) return;
    if (!mainCam) OnEnable();
    if (!mainCam) return;
    // The rig never rises: it only comes down to keep its height above a falling ball.
    const float height =
        std::min(mainCam->Position().y, GetTransform().Position().y + camPosOffset);
    // With the rig at 20, the ball at 12 and an offset of 5, the rig drops to 17. If the ball then
    // bounces to 16, the sum is 21 and the rig stays at 17. Its x and z are fixed.
    mainCam->SetPosition({0.0f, height, kCamRigZ});
}

LevelUI* VOXA_PlayerBall::LevelScreen() const {
    VOXA_ResourcesManager* resources = VOXA_ResourcesManager::Instance();
    return resources && resources->levelUIGO ? resources->levelUIGO->GetComponent<LevelUI>()
                                             : nullptr;
}

// Kept after the first success and searched for again while it is missing; the result can be null.
WinUI* VOXA_PlayerBall::WinScreen() {
    if (!winUIScript)
        if (VOXA_ResourcesManager* resources = VOXA_ResourcesManager::Instance())
            if (resources->winUIGO) winUIScript = resources->winUIGO->GetComponent<WinUI>();
    return winUIScript.Get();
}

void VOXA_PlayerBall::ShowLevelItems(bool shown) const {
    if (VOXA_ResourcesManager* resources = VOXA_ResourcesManager::Instance())
        if (resources->levelItemsGO) resources->levelItemsGO->SetActive(shown);
}

void VOXA_PlayerBall::SetTimeScale(double scale) const {
    if (engine::Engine* engine = GetEngine()) engine->GetTime().timeScale = scale;
}

// Decides whether the player may go on and, if so, opens the panel and stops the game until
// Revive, VideoRevive or an ending answers it. The callers choose the ending when no offer is
// made, because it differs between the story and the other modes.
VOXA_PlayerBall::ReviveOffer VOXA_PlayerBall::OfferRevive() {
    if (currentReviveTimes <= 0) return ReviveOffer::NoneLeft;
    const DataSetter* tuning = DataSetter::Instance();
    // The number of revives already offered is the index of the next price: with three prices and
    // two left, 3 - 2 = 1 picks the second.
    const int revive = totalReviveTimes - currentReviveTimes;
    if (!tuning || revive < 0 || revive >= static_cast<int>(tuning->diamond_RevivePrizes.size())) {
        // The prizes changed since the game started: no price, so no offer.
        spdlog::error("Revive {} has no price among the revive prizes", revive + 1);
        return ReviveOffer::NoneLeft;
    }
    currentRevivePrize = tuning->diamond_RevivePrizes[static_cast<std::size_t>(revive)];
    // Enough diamonds or a ready video is sufficient for an offer. The test comes before the count
    // is lowered, so a refusal here uses up no revive.
    const bool canPay = engine::Settings::GetInt(SettingsKeys::DiamondNum) >= currentRevivePrize;
    if (!canPay && !PavorGame::IsAdReady()) return ReviveOffer::CannotPay;
    if (LevelUI* hud = LevelScreen()) hud->EnableRevivePanel(std::to_string(currentRevivePrize));
    // Used up by the offer itself, not by its acceptance.
    --currentReviveTimes;
    SetTimeScale(0.0);
    if (VOXA_GameController* controller = Controller())
        controller->SetCurGameState(GameState::Pause);
    return ReviveOffer::Offered;
}

void VOXA_PlayerBall::CheckRevive() {
    switch (OfferRevive()) {
        case ReviveOffer::Offered:
            spdlog::info("Revive checked, is able to revive!");
            break;
        case ReviveOffer::NoneLeft:
            GameOver();
            spdlog::info("Revive checked, can't revive, ran out of reviveTimes.");
            break;
        case ReviveOffer::CannotPay:
            GameOver();
            spdlog::info("Revive checked, can't revive, insufficient Diamonds.");
            break;
    }
}

// In the story both refusals lead to the same ending, which counts as a failure because
// isLevelPass is not set.
void VOXA_PlayerBall::CheckStoryRevive() {
    if (OfferRevive() != ReviveOffer::Offered) StoryModeEnd();
}

// Pays with diamonds at the price OfferRevive stored. A balance of 50 and a price of 50 is enough
// and leaves 0. The display is refreshed after the new balance has been saved.
void VOXA_PlayerBall::Revive() {
    const int diamonds = engine::Settings::GetInt(SettingsKeys::DiamondNum);
    // Possible when only a ready video made the offer: the game stays paused.
    if (diamonds - currentRevivePrize < 0) {
        PavorGame::ShowToast("钻石不足");
        return;
    }
    engine::Settings::SetInt(SettingsKeys::DiamondNum, diamonds - currentRevivePrize);
    PlayOnAfterRevive();
    if (LevelUI* hud = LevelScreen()) hud->UpdateDiamondNum();
}

// Takes no diamonds: the video stands in for the price. It does not check that one was watched, so
// the caller must call it only after that.
void VOXA_PlayerBall::VideoRevive() {
    PlayOnAfterRevive();
}

// The common end of both ways to revive: play resumes and the ball is lifted away from the place
// of its death.
void VOXA_PlayerBall::PlayOnAfterRevive() {
    if (VOXA_GameController* controller = Controller()) controller->OnPlayGame();
    // The ball is never turned, so its own up is the world's.
    GetTransform().Translate({0.0f, kReviveLift, 0.0f});
    // Through the obstacle that killed it; the next floor it lands on is smashed and ends this.
    if (globalMgr) globalMgr->IsPlayerInvincible = true;
}

// Ends a run of the level or endless mode with the fail screen; StoryModeEnd is its counterpart
// for the story. The body is made kinematic first, so the ball no longer falls behind the screen.
void VOXA_PlayerBall::GameOver() {
    SetKinematic(true);
    comboBlockCount = 0;
    if (dataMgr) {
        // The multiplier goes back to 1, not 0, because the endless points are a product and would
        // otherwise all be 0.
        dataMgr->CurrentIniComboCount = 1;
        dataMgr->CurrentComboBlockCount = 0;
        dataMgr->CurrentIniBlockCount = 0;
    }
    if (VOXA_GameController* controller = Controller()) controller->OnGameEnd();
    if (InMode(GameMode::Infinite)) {
        if (globalMgr && gameTime >= 0.0f) globalMgr->PlayerIniTime = gameTime;
        gameTime = 0.0f;
    }
    ShowLevelItems(false);
    if (VOXA_ResourcesManager* resources = VOXA_ResourcesManager::Instance())
        if (resources->failUIGO) resources->failUIGO->SetActive(true);
}

// Reached from a contact or, during a sprint, from a trigger. The common part ends the game at
// once; what follows depends on the mode and waits for a delay, so that the player sees the result
// first.
void VOXA_PlayerBall::OnFinish() {
    comboBlockCount = 0;
    ResetPlayerMatAndVfx();
    if (VOXA_GameController* controller = Controller()) controller->OnGameEnd();
    ShowLevelItems(false);
    spdlog::info("Level/Mode finished!");
    const VOXA_GameController* controller = Controller();
    if (!controller) return;
    switch (controller->CurrentGameMode) {
        case GameMode::Level:
            if (VOXA_ResourcesManager* resources = VOXA_ResourcesManager::Instance())
                if (resources->winUIGO) resources->winUIGO->SetActive(true);
            // A second contact with the finish must not start a second next level.
            if (isLevelPass) break;
            isLevelPass = true;
            SetShown(currentNormalTrailEffect, true);
            // The handle is kept so that StopEndingSequences can cancel the wait if the player
            // starts another game from the win screen.
            nextLevelSequence_ = StartSequence(StartNextLevel(kNextLevelDelaySec));
            break;
        case GameMode::Story:
            if (isLevelPass) break;
            isLevelPass = true;
            // The celebration shows at once, while the result follows after the delay.
            // StoryModeEnd later reads isLevelPass to tell this pass from a failure.
            SetLevelPassEffectActive(true);
            storyEndSequence_ = StartSequence(StoryEndAfter(kStoryResultDelaySec));
            spdlog::info("Story Mode passed!");
            break;
        case GameMode::Infinite:
            break;
    }
}

engine::Sequence VOXA_PlayerBall::StoryEndAfter(float delaySec) {
    co_await engine::WaitSeconds(delaySec);
    // Cleared before the result is shown: the wait is over, and a later StopEndingSequences must
    // not try to stop a sequence that has already run on.
    storyEndSequence_ = {};
    StoryModeEnd();
}

// After the delay it passes at most one interruption, an ad or the rating offer, and then starts
// the next level. The tests are in order of priority, and the first that holds decides.
engine::Sequence VOXA_PlayerBall::StartNextLevel(float time) {
    co_await engine::WaitSeconds(time);
    spdlog::info("=============================StartNextLevel Coroutine=========================");
    const int highestLevel = engine::Settings::GetInt(SettingsKeys::HighestLevel);
    spdlog::info("HighestLevel = {} UserInfo's score = {}", highestLevel,
                 dataMgr ? dataMgr->GetUserInfo().score_all : std::string());
    const bool hasEndlessBest = dataMgr && dataMgr->HasInfinteHighScore();
    if (AdPlacement::OnNextLevelAfterPass(highestLevel, hasEndlessBest)) {
        // A player who has been here before gets an interstitial, and no rating offer.
    } else if (!PavorGame::IsAdReady()) {
        spdlog::info("All conditions not matched!");
    } else if (engine::Settings::GetInt(SettingsKeys::SkinUnlockShow(kRatingOfferSkin)) != 0) {
        spdlog::info("User has unlocked Minions but the data are not recorded.");
    } else if (WinUI* win = WinScreen()) {
        win->EnableCommentTip(true);
        spdlog::info("Comment Tip enabled.");
        // Holds the next level back until the tip is closed. A win screen that has gone away also
        // ends the wait, since nothing could close the tip any more and the sequence would never
        // finish.
        co_await engine::WaitUntil(
            [this] { return !winUIScript || winUIScript->IsCommentTipClosed; });
        spdlog::info("Comment Tip disabled.");
    } else {
        spdlog::error(
            "The win screen has no WinUI to make the rating offer; the next level starts");
    }
    // The restart below would otherwise stop this very sequence as one left from before.
    nextLevelSequence_ = {};
    // Raised before the restart, so whatever the restart reads from it belongs to the next level:
    // after passing level 7 it finds 8.
    if (dataMgr) dataMgr->SetCurrentLevelID(dataMgr->CurrentLevelID() + 1);
    if (VOXA_GameController* controller = Controller()) controller->OnRestartGame();
    if (VOXA_ResourcesManager* resources = VOXA_ResourcesManager::Instance())
        if (resources->winUIGO) resources->winUIGO->SetActive(false);
    // Opens the finish again for the new level; while this stays set, OnFinish would start no
    // further next level.
    isLevelPass = false;
}

// Ends the story for a pass, a run-out clock and a refused revive alike. isLevelPass tells them
// apart: a pass earns the diamonds and the winning sound, anything else the failing music. Both
// show the same win screen.
void VOXA_PlayerBall::StoryModeEnd() {
    SetKinematic(true);
    SetShown(currentNormalTrailEffect, true);
    ResetComboCount();
    AdPlacement::OnStoryEnd();
    VOXA_SoundManager* sound = VOXA_SoundManager::Instance();
    if (isLevelPass) {
        const DataSetter* tuning = DataSetter::Instance();
        if (globalMgr && tuning) globalMgr->AddDiamond(tuning->levelPassAward);
        if (sound) sound->PlaySfx(Source::SFX_Effects_2, Clip::GameWinStory, 0);
    } else if (sound) {
        sound->PlaySfx(Source::BgMusic, Clip::GameFailStory, false);
    }
    if (VOXA_GameController* controller = Controller()) controller->OnGameEnd();
    ShowLevelItems(false);
    if (VOXA_ResourcesManager* resources = VOXA_ResourcesManager::Instance())
        if (resources->winUIGO) resources->winUIGO->SetActive(true);
}

// Takes an effect from the particle pool and returns null if the pool, the template or a free
// object is missing, so callers have to test the result. With a null parent the effect stands on
// its own in the scene.
engine::SceneObject* VOXA_PlayerBall::SpawnEffect(const char* name, engine::Transform* parent) {
    engine::SpawnPool* pool = engine::SpawnPools::Find(LevelPools::kParticles);
    const auto effect = VOXA_WObjectPool::GetTemplate(name);
    if (!pool || !effect) {
        spdlog::error("The effect '{}' cannot be spawned from the pool '{}'", name,
                      LevelPools::kParticles);
        return nullptr;
    }
    engine::SceneObject* spawned = pool->Spawn(*effect);
    if (!spawned) return nullptr;
    spawned->GetTransform().SetParent(parent, false);
    spawned->SetName(name);
    return spawned;
}

// Switching on replaces the ball by a celebration at its place and adds fireworks; switching off
// hands both back to the pool. The ball's mesh is not shown again here: SetPlayerVfx does that for
// the next run.
void VOXA_PlayerBall::SetLevelPassEffectActive(bool isActive) {
    if (isActive) {
        if (!levelPassEffect) FindRigChildren();
        SetShown(levelPassEffect, true);
        engine::Transform* behindScreens = mainUIScript && mainUIScript->bgEffectParent
                                               ? &mainUIScript->bgEffectParent->GetTransform()
                                               : nullptr;
        if (!behindScreens)
            spdlog::warn(
                "The main menu has no background-effect parent; the fireworks go to the "
                "scene");
        if (engine::SceneObject* fireworks = SpawnEffect(kFireworksName, behindScreens)) {
            fireworks->GetTransform().SetPosition(kFireworksPosition);
            currentLevelPassBgEffect = &fireworks->GetTransform();
        }
        SetShown(combinedGirl, false);
        if (engine::SceneObject* burst = SpawnEffect(kCelebrationName, nullptr)) {
            burst->GetTransform().SetPosition(GetTransform().Position());
            burst->GetTransform().SetRotation(GetTransform().Rotation());
            playerCelebrateAnim = &burst->GetTransform();
        }
        if (playerRenderer) playerRenderer->SetEnabled(false);
        // All three current trails are hidden, as any of them may be showing at the finish, and a
        // trail without its ball would be left in view.
        SetShown(currentNormalTrailEffect, false);
        SetShown(currentComboTrailEffect, false);
        SetShown(currentInvincibleTrailEffect, false);
        if (VOXA_SoundManager* sound = VOXA_SoundManager::Instance())
            sound->PlaySfx(Source::SFX_Effects_1, Clip::GameWinStory, 1);
        return;
    }
    SetShown(levelPassEffect, false);
    // Without active fireworks there is nothing to hand back, which makes repeated calls harmless,
    // such as one at the start of a run and another when the ball is destroyed.
    if (!currentLevelPassBgEffect || !currentLevelPassBgEffect->Owner().ActiveInHierarchy()) return;
    // With the scene going away the pool may be gone before the effects: they go with it.
    engine::SpawnPool* pool = engine::SpawnPools::Find(LevelPools::kParticles);
    if (!pool) return;
    for (engine::Ref<engine::Transform>* effect :
         {&currentLevelPassBgEffect, &playerCelebrateAnim}) {
        engine::SceneObject* object = *effect ? &(*effect)->Owner() : nullptr;
        // Only an object the pool still counts as spawned is returned, so one already handed back
        // or being destroyed is not returned twice. The handle is reset in either case, because
        // the pool may give the object to someone else.
        if (object && !object->IsPendingDestroy() && pool->IsSpawned(*object))
            pool->Despawn(*object);
        effect->Reset();
    }
}
