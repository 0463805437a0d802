#pragma once

#include <array>
#include <glm/vec3.hpp>
#include <memory>
#include <string>

#include "data/EnumNames.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "framework/WSingleton.h"
#include "player/VOXA_PlayerBall.h"

namespace engine {
class SceneObject;
class Template;
}  // namespace engine

class LevelUI;
class VOXA_DataManager;
class VOXA_ResourcesManager;
class VOXA_TerrainManager;
class VOXA_CameraManager;
class VOXA_GameController;
class VOXA_SoundManager;
class MainUI;
class VOXA_CutSceneController;
class LevelUI;

// The hub of a running game: it makes the other managers and holds them, the ball and the
// scores, the best scores (stored the moment they change), diamonds, the ball's skin, and the
// story's timed sequences (the opening, the joining of the two balls, the faces over the ball).
class VOXA_GlobalManager : public WSingleton<VOXA_GlobalManager> {
    VOXA_COMPONENT(VOXA_GlobalManager, WSingleton<VOXA_GlobalManager>)

public:
    // Operations that ground content may name (a ground's event id is the number).
    enum class EventType { DisableInvincible = 1 };

    static void Describe(engine::TypeBuilder<VOXA_GlobalManager>& t);

    // Makes the data, resources, terrain, camera and controller managers, in that order, then
    // loads the two best scores.
    void OnSingletonInit() override;

    // Builds the user interface and takes the main menu's component from it.
    void InitializeUI();
    // The menu's diamond count, from the store.
    void SetMainUIDiamondNum();
    // The chosen skin's materials and particle templates, and the ordinary ball template.
    void InitSkin();
    // Makes the ball from the current template when there is none, puts it at its start and
    // zeroes the scores of the game.
    void InitPlayer();
    void DisablePlayer();
    void AddDiamond(int diamondNum);

    void PlayOpeningCutScene();
    void CombineBalls();
    void DisableInvincible();
    // Runs the operation that `eventID` (decimal text) names, on the next pass over delayed
    // calls. Text that names none is logged and nothing runs.
    void CallEvent(const std::string& eventID);
    void StopScriptSequences();
    void PlayEmoji_Anxious();

    int PlayerScore() const { return playerScore; }
    void SetPlayerScore(int v);
    int PlayerIniScore() const { return playerIniScore; }
    void SetPlayerIniScore(int v);
    int PlayerHighestScore() const { return playerHighestScore; }
    // Takes v when it beats the best; stores the best in every case.
    void SetPlayerHighestScore(int v);
    int PlayerIniHighScr() const { return playerIniHighScr; }
    // Takes and stores v only when it beats the best.
    void SetPlayerIniHighScr(int v);

    bool isSprintOnStart = false;
    engine::Ref<engine::SceneObject> playerGO;
    engine::Ref<VOXA_PlayerBall> playerScript;
    engine::Ref<VOXA_ResourcesManager> resMgr;
    engine::Ref<VOXA_TerrainManager> terrMgr;
    engine::Ref<VOXA_DataManager> dataMgr;
    engine::Ref<VOXA_CameraManager> camMgr;
    engine::Ref<VOXA_GameController> gameCtrl;
    engine::Ref<VOXA_SoundManager> soundMgr;
    engine::Ref<MainUI> mainUiScript;  // the main menu; its levelUI is the level HUD

    int playerScore = 0;
    int playerIniScore = 0;
    float PlayerBeyondNum = 0.0f;
    float PlayerIniTime = 0.0f;  // seconds of the current endless game
    bool IsCameraFollowing = true;
    bool IsPlayerInvincible = false;
    bool IsCountDown = false;
    bool IsCombined = false;
    bool isEmojiPlaying = false;
    engine::SequenceHandle currentEmojiSequence;
    bool isMusicPlay = true;
    bool isSoundPlay = true;
    bool IsClassical = true;
    float PlayerRemainTime = 0.0f;  // story countdown, seconds left

    // The ball's start, where every game puts it back.
    static constexpr glm::vec3 kPlayerStart{0.0f, 16.4f, 17.5f};

private:
    bool IsStoryMode() const;
    // The level HUD, through the controller.
    LevelUI* LevelHud() const;
    // The level screen's cut-scene player; null (logged) when the screen has none.
    VOXA_CutSceneController* CutSceneCtrl();
    engine::Sequence OpeningSequence();
    engine::Sequence CombineSequence();
    engine::Sequence PlayEmoji(VOXA_PlayerBall::EmojiType emoji, float startDelay, float duration,
                               float loopInterval);
    void ShowEmoji(VOXA_PlayerBall::EmojiType emoji);
    void HideEmoji();
    engine::Sequence PlayEmoji_Adored();
    void EndEmoji();

    std::shared_ptr<const engine::Template> playerTemplate;
    int playerIniHighScr = 0;
    int playerHighestScore = 0;
};

template <>
struct EnumNameTable<VOXA_GlobalManager::EventType> {
    using E = VOXA_GlobalManager::EventType;
    static constexpr std::array<EnumEntry<E>, 1> entries{{
        {E::DisableInvincible, "DisableInvincible"},
    }};
};
