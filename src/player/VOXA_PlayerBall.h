#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"

namespace engine {
class Collider;
class Material;
class MeshRenderer;
class ParticleSystem;
class Rigidbody;
class SceneObject;
class SphereCollider;
class Sprite;
class SpriteRenderer;
class Template;
class TrailRenderer;
class Transform;
}  // namespace engine

class VOXA_GlobalManager;
class VOXA_DataManager;
class VOXA_GameController;
class LevelUI;
class MainUI;
class WinUI;

// The player's ball. Physics moves it under gravity; this component decides what each contact
// means: a ground bounces it back up at a fixed speed with a splash, every floor gap it falls
// through adds to the combo and scores, a long combo makes it invincible, a deadly obstacle or
// the finish ends the run: a revive offer or the result screens, the next level, the story's
// end. Every frame it shows the combo in its trail and material, runs the
// endless clock and the story countdown, and brings the camera rig down after it.
class VOXA_PlayerBall : public engine::Component {
    VOXA_COMPONENT(VOXA_PlayerBall, engine::Component)

public:
    enum class EmojiType { Anxious = 1, Adored = 2 };

    using MaterialPtr = std::shared_ptr<const engine::Material>;
    using TemplatePtr = std::shared_ptr<const engine::Template>;
    using SpritePtr = std::shared_ptr<const engine::Sprite>;

    static void Describe(engine::TypeBuilder<VOXA_PlayerBall>& type);

    void OnCreate() override;
    void OnEnable() override;
    void OnStart() override;
    void OnFixedStep() override;
    void OnUpdate() override;
    void OnLateUpdate() override;
    void OnDestroy() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnTriggerEnter(engine::Collider& other) override;

    // Solid, not kinematic, the looks of the game's skin.
    void InitializePlayer();
    // Counters, tuning and revive allowance of a fresh game.
    void InitializeGameData();
    void SetPlayerVfx();
    void SetCombineVfx();
    void ResetPlayerMatAndVfx();
    // The sprint: falls through everything for `invincibleDuration` seconds.
    void ActivateInvincibleEffect();
    void ResetComboCount();
    void SetKinematic(bool isKinematic);
    void AdjustVelocityY(float ratio);
    void AdjustInvincibleComboCondition(int comboCondition);
    void DisplayEmoji(EmojiType emoji);
    void DisableEmoji();
    void SetCombineEffectActive(bool isActive);
    void CaculateScore();
    void VfxUpdate();

    // A deadly contact in a Level or Infinite game: a revive offer while revives are left and
    // the player can pay (diamonds, or a rewarded video ready), otherwise the end of the game.
    void CheckRevive();
    // The same in a Story game; a refused revive ends the story.
    void CheckStoryRevive();
    // Pays the offer's price in diamonds and plays on; without enough diamonds only a toast.
    void Revive();
    // Plays on after a watched video, for free.
    void VideoRevive();
    // Ends a Level or Infinite game on its fail screen.
    void GameOver();
    // Ends a Story game, passed or not, on the story result.
    void StoryModeEnd();
    // The story's celebration at the finish: fireworks behind the screens, the ball bursting.
    void SetLevelPassEffectActive(bool isActive);
    // Waits `time` seconds of game time with the win screen up, then starts the next level;
    // on a new player's first pass the rating offer comes first and is waited for.
    engine::Sequence StartNextLevel(float time);

    bool IsLevelPass() const { return isLevelPass; }
    int CurrentCollectedDiamond = 0;

    MaterialPtr normalMat;
    MaterialPtr invincibleMat;
    engine::Ref<engine::SceneObject> normalTrailEffect;
    engine::Ref<engine::SceneObject> comboTrailEffect;
    engine::Ref<engine::SceneObject> invincibleTrailEffect;
    float invincibleDuration = 3.0f;
    float playerVelocityY = 118.0f;
    int invincibleCombos = 3;
    int comboBlockCount = 0;
    int blockCount = 0;
    int score = 0;
    int iniScore = 0;
    int iniBlockCount = 0;
    float gameTime = 0.0f;
    TemplatePtr scoreTxtObj;
    engine::Ref<engine::Transform> scorePoint;
    engine::Ref<engine::Rigidbody> playerRigibody;
    engine::Ref<engine::SphereCollider> playerCollider;
    engine::Ref<engine::MeshRenderer> playerRenderer;
    engine::Ref<VOXA_GlobalManager> globalMgr;
    engine::Ref<VOXA_DataManager> dataMgr;
    engine::Ref<MainUI> mainUIScript;
    engine::Ref<WinUI> winUIScript;
    engine::Ref<engine::SceneObject> currentNormalTrailEffect;
    engine::Ref<engine::SceneObject> currentComboTrailEffect;
    engine::Ref<engine::SceneObject> currentInvincibleTrailEffect;
    engine::Ref<engine::ParticleSystem> ps;
    engine::Ref<engine::ParticleSystem> bloodBlock;
    engine::Ref<engine::TrailRenderer> normalTrailRenderer;
    TemplatePtr particalesPoint;
    engine::Ref<engine::Transform> parPoint;
    std::optional<engine::Random> rd;
    bool isComboVfx = false;
    bool isInvincibleVfx = false;
    engine::Ref<engine::Transform> mainCam;
    float camPosOffset = 50.0f;
    int totalReviveTimes = 0;
    int currentReviveTimes = 0;
    int currentRevivePrize = 0;
    engine::Ref<engine::SpriteRenderer> emojiImage;
    engine::Ref<engine::SceneObject> levelPassEffect;
    engine::Ref<engine::Transform> currentLevelPassBgEffect;
    engine::Ref<engine::Transform> playerCelebrateAnim;
    TemplatePtr ballSplash;
    TemplatePtr ballBloodBlock;
    TemplatePtr ballSplash_Combined;
    TemplatePtr ballBloodBlock_Combined;
    engine::Ref<engine::SceneObject> normalTrailEffect_Story;
    engine::Ref<engine::SceneObject> comboTrailEffect_Story;
    engine::Ref<engine::SceneObject> invincibleTrailEffect_Story;
    engine::Ref<engine::SceneObject> combinedGirl;
    engine::Ref<engine::SceneObject> combineEffect;
    SpritePtr emoji_Anxious;
    SpritePtr emoji_Adored;

    // The camera rig's fixed distance from the tower while it follows the ball.
    static constexpr float kCamRigZ = 127.0f;
    // How far a revive lifts the ball out of what killed it.
    static constexpr float kReviveLift = 16.4f;
    // Game seconds the win screen shows before the next level.
    static constexpr float kNextLevelDelaySec = 3.8f;
    // Game seconds of the story's celebration before its result.
    static constexpr float kStoryResultDelaySec = 3.0f;
    // The skin that the rating offer gives.
    static constexpr const char* kRatingOfferSkin = "Minions";

private:
    bool IsPlaying() const;
    bool IsInvincible() const;
    void BounceOnGround(const engine::Collision& collision);
    // The effect of the last landing made from `from`, kept to play again at the next landing
    // instead of a fresh clone each time; made anew when it is gone or the template changed.
    // Its ParticalesCtrl is off: the ball, not the effect's end, decides when it goes.
    engine::SceneObject& LandingEffect(engine::Ref<engine::SceneObject>& kept,
                                       const engine::Template*& keptFrom,
                                       const engine::Template& from, engine::Transform* parent);
    // A floating score text: one that has finished showing is used again, a new one made only
    // when all are showing.
    void ShowScoreText(int points);
    engine::SceneObject& FreeScoreText();
    // Forgets the texts of an earlier template and those destroyed from outside.
    void DropStaleScoreTexts();
    // A run starts with a few score texts made and hidden: its first scores make none.
    void PrepareScoreTexts();
    void FindScorePoint();
    void UpdateClocks();
    void FollowWithCamera();
    void FindRigChildren();
    enum class ReviveOffer { Offered, NoneLeft, CannotPay };
    // Opens the revive panel and pauses when a revive is left and can be paid for.
    ReviveOffer OfferRevive();
    // Both revives: play on from 16.4 units higher, invincible through what killed the ball.
    void PlayOnAfterRevive();
    // The finish platform, met solid or, during a sprint, as a trigger.
    void OnFinish();
    engine::Sequence StoryEndAfter(float delaySec);
    // Stops a next-level or story-result wait left from the game before.
    void StopEndingSequences();
    LevelUI* LevelScreen() const;
    WinUI* WinScreen();
    void ShowLevelItems(bool shown) const;
    void SetTimeScale(double scale) const;
    // An effect out of the pool "Particles" under `parent` (null: the scene's root).
    static engine::SceneObject* SpawnEffect(const char* name, engine::Transform* parent);
    engine::Sequence SprintSequence(float duration);
    static void SetShown(const engine::Ref<engine::SceneObject>& object, bool shown);
    void SetBallMaterial(const MaterialPtr& material);

    bool isLevelPass = false;
    engine::SequenceHandle nextLevelSequence_;
    engine::SequenceHandle storyEndSequence_;
    engine::Ref<engine::SceneObject> keptSplash_;
    engine::Ref<engine::SceneObject> keptSplat_;
    const engine::Template* keptSplashFrom_ = nullptr;
    const engine::Template* keptSplatFrom_ = nullptr;
    std::vector<engine::Ref<engine::SceneObject>> scoreTexts_;
    const engine::Template* scoreTextsFrom_ = nullptr;
};
