#include "player/VOXA_PlayerBall.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <glm/gtc/quaternion.hpp>
#include <string>

#include "data/DataSetter.h"
#include "data/VOXA_DataManager.h"
#include "engine/core/ComponentDefinition.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/resources/AssetField.h"
#include "engine/resources/Template.h"
#include "engine/ui/Text.h"
#include "game/VOXA_CameraManager.h"
#include "game/VOXA_GameController.h"
#include "game/VOXA_GlobalManager.h"
#include "game/VOXA_ResourcesManager.h"
#include "presentation/ParticalesCtrl.h"
#include "presentation/VOXA_SoundManager.h"
#include "ui/LevelUI.h"

VOXA_DEFINE_COMPONENT(VOXA_PlayerBall)

using GameMode = VOXA_GameController::GameMode;
using GameState = VOXA_GameController::GameState;
using Source = VOXA_SoundManager::AudioSourceType;
using Clip = VOXA_SoundManager::Clips;

namespace {

// The combo lengths at which the invincible look comes and goes, whatever the tuning says.
constexpr int kInvincibleLookCombo = 3;
constexpr int kPlainLookCombo = 1;
// A splash starts a little above the contact, so that it is not hidden in the ring.
constexpr float kSplashLift = 1.0f;
// The fastest the ball falls: a long combo would otherwise build up so much speed that the
// physics step carries it past a ring (4 units thick) between two steps.
constexpr float kMaxFallSpeed = 400.0f;

VOXA_GameController* Controller() {
    return VOXA_GameController::Instance();
}

bool InMode(GameMode mode) {
    const VOXA_GameController* controller = Controller();
    return controller && controller->CurrentGameMode == mode;
}

}  // namespace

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
        .Field("emoji_Adored", &VOXA_PlayerBall::emoji_Adored);
}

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

void VOXA_PlayerBall::OnEnable() {
    if (!globalMgr) globalMgr = VOXA_GlobalManager::Instance();
    if (!dataMgr) dataMgr = VOXA_DataManager::Instance();
    if (VOXA_CameraManager* camera = VOXA_CameraManager::Instance())
        if (camera->mainCamGo) mainCam = &camera->mainCamGo->GetTransform();
}

void VOXA_PlayerBall::OnStart() {
    if (VOXA_ResourcesManager* resources = VOXA_ResourcesManager::Instance())
        if (resources->scorePointGO) scorePoint = &resources->scorePointGO->GetTransform();
    comboBlockCount = 0;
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

bool VOXA_PlayerBall::IsInvincible() const {
    return globalMgr && globalMgr->IsPlayerInvincible;
}

void VOXA_PlayerBall::InitializePlayer() {
    if (playerCollider) playerCollider->SetIsTrigger(false);
    if (playerRigibody) playerRigibody->SetIsKinematic(false);
    SetPlayerVfx();
    if (dataMgr) dataMgr->PlayerBallMat = normalMat;
}

void VOXA_PlayerBall::InitializeGameData() {
    gameTime = 0.0f;
    comboBlockCount = 0;
    const DataSetter* tuning = DataSetter::Instance();
    if (tuning) {
        playerVelocityY = tuning->playerBounceVelocityY;
        invincibleCombos = tuning->invincibleComboCondition;
    }
    totalReviveTimes = tuning ? static_cast<int>(tuning->diamond_RevivePrizes.size()) : 0;
    currentReviveTimes = totalReviveTimes;
    currentRevivePrize = 0;
    isLevelPass = false;
    CurrentCollectedDiamond = 0;
    if (!InMode(GameMode::Story)) return;
    if (globalMgr && tuning) globalMgr->PlayerRemainTime = tuning->playTime;
    ShowRemainTime();
    FindRigChildren();
    SetShown(levelPassEffect, false);
}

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

void VOXA_PlayerBall::SetBallMaterial(const MaterialPtr& material) {
    if (playerRenderer && material) playerRenderer->sharedMaterial = material;
}

void VOXA_PlayerBall::SetPlayerVfx() {
    if (InMode(GameMode::Story)) {
        if (dataMgr) {
            dataMgr->CurrentBallSplash = ballSplash;
            dataMgr->CurrentBallBloodBlock = ballBloodBlock;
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
    if (playerRenderer) playerRenderer->SetEnabled(true);
    SetShown(normalTrailEffect, true);
    SetShown(comboTrailEffect, false);
    SetShown(invincibleTrailEffect, false);
    currentNormalTrailEffect = normalTrailEffect;
    currentComboTrailEffect = comboTrailEffect;
    currentInvincibleTrailEffect = invincibleTrailEffect;
    isComboVfx = false;
    isInvincibleVfx = false;
    if (normalTrailRenderer) normalTrailRenderer->Clear();
}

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

void VOXA_PlayerBall::ResetPlayerMatAndVfx() {
    isComboVfx = false;
    isInvincibleVfx = false;
    SetShown(currentNormalTrailEffect, true);
    SetShown(currentComboTrailEffect, false);
    SetShown(currentInvincibleTrailEffect, false);
    if (dataMgr) SetBallMaterial(dataMgr->CurrentBallMat);
}

void VOXA_PlayerBall::ActivateInvincibleEffect() {
    StartSequence(SprintSequence(invincibleDuration));
    if (InMode(GameMode::Story))
        if (VOXA_SoundManager* sound = VOXA_SoundManager::Instance())
            sound->PlaySfx(Source::SFX_Effects_1, Clip::PropAcquiredUniversal, false);
}

engine::Sequence VOXA_PlayerBall::SprintSequence(float duration) {
    if (playerCollider) playerCollider->SetIsTrigger(true);
    if (playerRigibody) playerRigibody->SetVelocity(glm::vec3(0.0f));
    if (globalMgr) globalMgr->IsPlayerInvincible = true;
    co_await engine::WaitSeconds(duration);
    // The flag stays: the next floor the ball lands on is smashed and clears it.
    if (playerCollider) playerCollider->SetIsTrigger(false);
}

void VOXA_PlayerBall::ResetComboCount() {
    comboBlockCount = 0;
    if (playerCollider) playerCollider->SetIsTrigger(false);
}

void VOXA_PlayerBall::SetKinematic(bool isKinematic) {
    if (playerRigibody) playerRigibody->SetIsKinematic(isKinematic);
}

void VOXA_PlayerBall::AdjustVelocityY(float ratio) {
    playerVelocityY *= ratio;
}

void VOXA_PlayerBall::AdjustInvincibleComboCondition(int comboCondition) {
    invincibleCombos = comboCondition;
}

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

void VOXA_PlayerBall::DisableEmoji() {
    if (emojiImage) emojiImage->Owner().SetActive(false);
}

void VOXA_PlayerBall::SetCombineEffectActive(bool isActive) {
    SetShown(combineEffect, isActive);
}

void VOXA_PlayerBall::OnCollisionEnter(const engine::Collision& collision) {
    if (!IsPlaying()) return;
    const engine::SceneObject* hit = collision.Object();
    if (hit && hit->CompareTag("Ground")) {
        BounceOnGround(collision);
    } else if (hit && hit->CompareTag("Finish")) {
        HandOverFinish();
    }
    if (dataMgr) dataMgr->CurrentComboBlockCount = comboBlockCount;
}

void VOXA_PlayerBall::BounceOnGround(const engine::Collision& collision) {
    VOXA_SoundManager* sound = VOXA_SoundManager::Instance();
    if (sound) sound->StopSfx(Source::SFX_Player);
    const glm::vec3 point =
        collision.contacts.empty() ? GetTransform().Position() : collision.contacts.front().point;
    const glm::vec3 at{point.x, point.y + kSplashLift, point.z};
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
        engine::SceneObject& splat =
            LandingEffect(keptSplat_, keptSplatFrom_, *dataMgr->CurrentBallBloodBlock, nullptr);
        splat.GetTransform().SetPosition(at);
        splat.GetTransform().SetRotation(engine::QuatFromEuler({0.0f, turn, 0.0f}));
        if (stuckTo) splat.GetTransform().SetParent(stuckTo, true);
        if (auto* splatParticles = splat.GetComponent<engine::ParticleSystem>()) {
            splatParticles->Stop();
            splatParticles->Play();
        }
        bloodBlock = splat.GetComponent<engine::ParticleSystem>();
    }
    if (ps) ps->Stop();
    if (sound) sound->PlaySfx(Source::SFX_Player, Clip::PlayerJump, false);
    if (ps) ps->Play();
    comboBlockCount = 0;
    // Every bounce reaches the same height, whatever the speed of the fall.
    if (playerRigibody) playerRigibody->SetVelocity({0.0f, playerVelocityY, 0.0f});
}

engine::SceneObject& VOXA_PlayerBall::LandingEffect(engine::Ref<engine::SceneObject>& kept,
                                                    const engine::Template*& keptFrom,
                                                    const engine::Template& from,
                                                    engine::Transform* parent) {
    if (kept && keptFrom == &from && !kept->IsPendingDestroy()) {
        kept->GetTransform().SetParent(parent, false);
        return *kept;
    }
    if (kept && !kept->IsPendingDestroy()) engine::Destroy(*kept);
    engine::SceneObject& made = from.Instantiate(parent);
    if (auto* ender = made.GetComponentInChildren<ParticalesCtrl>(true)) ender->SetEnabled(false);
    kept = &made;
    keptFrom = &from;
    return made;
}

void VOXA_PlayerBall::OnDestroy() {
    for (engine::Ref<engine::SceneObject>* kept : {&keptSplash_, &keptSplat_})
        if (*kept && !(*kept)->IsPendingDestroy()) engine::Destroy(**kept);
}

void VOXA_PlayerBall::OnTriggerEnter(engine::Collider& other) {
    if (!IsPlaying()) return;
    const engine::SceneObject& hit = other.Owner();
    if (hit.CompareTag("BreakTrigger")) {
        ++comboBlockCount;
        CaculateScore();
        if (dataMgr) {
            ++dataMgr->CurrentBlockCount;
            ++dataMgr->CurrentIniBlockCount;
            ++dataMgr->CurrentComboBlockCount;
        }
    } else if (hit.CompareTag("Obstacle_Death")) {
        if (!IsInvincible()) HandOverDeath();
    } else if (hit.CompareTag("Prop_Invincible")) {
        ActivateInvincibleEffect();
    } else if (hit.CompareTag("Finish")) {
        // The sprint makes the ball a trigger: it meets the finish without touching it, and
        // would fall on forever.
        HandOverFinish();
    }
}

void VOXA_PlayerBall::CaculateScore() {
    const int combo = comboBlockCount;
    score = 0;
    iniScore = 0;
    const VOXA_GameController* controller = Controller();
    if (!controller || !dataMgr || !globalMgr) return;
    const bool invincibleCombo = combo >= invincibleCombos;
    switch (controller->CurrentGameMode) {
        case GameMode::Level:
            score = combo * dataMgr->CurrentLevelID();
            if (invincibleCombo) globalMgr->IsPlayerInvincible = true;
            globalMgr->SetPlayerScore(globalMgr->playerScore + score);
            break;
        case GameMode::Infinite:
            iniScore = combo * dataMgr->CurrentIniComboCount;
            iniBlockCount = dataMgr->CurrentIniBlockCount;
            // The multiplier rises after this gap's points: every 15 gaps of the game.
            if (iniBlockCount >= 15) {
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

void VOXA_PlayerBall::ShowScoreText(int points) {
    if (!scoreTxtObj || !scorePoint) return;
    engine::SceneObject& text = scoreTxtObj->Instantiate(scorePoint.Get());
    text.GetTransform().SetPosition(scorePoint->Position());
    text.GetTransform().SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    if (auto* label = text.GetComponentInChildren<engine::ui::Text>(true))
        label->SetText("+" + std::to_string(points));
}

void VOXA_PlayerBall::OnFixedStep() {
    if (!playerRigibody || playerRigibody->IsKinematic()) return;
    glm::vec3 velocity = playerRigibody->Velocity();
    if (velocity.y >= -kMaxFallSpeed) return;
    velocity.y = -kMaxFallSpeed;
    playerRigibody->SetVelocity(velocity);
}

void VOXA_PlayerBall::OnUpdate() {
    VfxUpdate();
    if (IsPlaying()) UpdateClocks();
}

void VOXA_PlayerBall::VfxUpdate() {
    const bool invincible = IsInvincible();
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
            isComboVfx = true;
            isInvincibleVfx = true;
        }
    } else if (comboBlockCount <= kPlainLookCombo && isInvincibleVfx) {
        SetShown(currentNormalTrailEffect, true);
        SetShown(currentComboTrailEffect, false);
        SetShown(currentInvincibleTrailEffect, false);
        if (dataMgr) SetBallMaterial(dataMgr->CurrentBallMat);
        isComboVfx = false;
        isInvincibleVfx = false;
    }
}

void VOXA_PlayerBall::UpdateClocks() {
    if (!globalMgr) return;
    const engine::Engine* engine = GetEngine();
    const float frameSec = engine ? static_cast<float>(engine->GetTime().deltaTime) : 0.0f;
    if (InMode(GameMode::Infinite)) {
        gameTime += frameSec;
        globalMgr->PlayerIniTime = gameTime;
    } else if (InMode(GameMode::Story) && globalMgr->IsCountDown) {
        globalMgr->PlayerRemainTime -= frameSec;
        ShowRemainTime();
        if (globalMgr->PlayerRemainTime < 1.0f) HandOverStoryTimeUp();
    }
}

void VOXA_PlayerBall::ShowRemainTime() {
    VOXA_GameController* controller = Controller();
    LevelUI* hud = controller ? controller->LevelHud() : nullptr;
    if (hud && globalMgr) hud->UpdateRemainTime(globalMgr->PlayerRemainTime);
}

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
    mainCam->SetPosition({0.0f, height, kCamRigZ});
}

void VOXA_PlayerBall::HandOverDeath() {
    spdlog::info("Run ended by a deadly segment; revive comes with the revive screens");
    if (VOXA_GameController* controller = Controller()) controller->OnGameEnd();
}

void VOXA_PlayerBall::HandOverFinish() {
    comboBlockCount = 0;
    ResetPlayerMatAndVfx();
    // An endless game has no finish to pass.
    if (!InMode(GameMode::Infinite)) isLevelPass = true;
    spdlog::info("Level/Mode finished!");
    if (VOXA_GameController* controller = Controller()) controller->OnGameEnd();
}

void VOXA_PlayerBall::HandOverStoryTimeUp() {
    spdlog::info("The story's time is up; the story result comes with the result screens");
    if (VOXA_GameController* controller = Controller()) controller->OnGameEnd();
}
