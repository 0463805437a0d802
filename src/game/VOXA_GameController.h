#pragma once

#include <array>
#include <string>

#include "data/EnumNames.h"
#include "engine/core/Ref.h"
#include "framework/WSingleton.h"

class LevelUI;
class VOXA_GlobalManager;

// Holds the mode chosen on the menu and the state of the running game, and carries out every
// move between states. Pausing is the engine's time scale: each transition sets it, except the
// end of a game, which keeps whatever the revive offer left.
class VOXA_GameController : public WSingleton<VOXA_GameController> {
    VOXA_COMPONENT(VOXA_GameController, WSingleton<VOXA_GameController>)

public:
    enum class GameMode { Level = 0, Infinite = 1, Story = 2 };
    enum class GameState { Normal = 0, Playing = 1, Pause = 2, End = 3, Exit = 4, CutScene = 5 };
    // Declared with the controller; no operation stores or reads it.
    enum class EndGameType { Normal = 0, Win = 1, Fail = 2 };

    void OnSingletonInit() override;
    // Takes the level HUD of the user interface, unless one was given.
    void OnStart() override;
    // The level HUD; taken from the user interface when it was not there yet at the first frame.
    LevelUI* LevelHud();

    // Back to the menu: no level, no ball, no banner.
    void OnNormal();
    // Starts (or starts over) a level in the current mode.
    void OnRestartGame();
    // Play goes on after a pause, a cut scene or a revive; a pending start sprint is taken here.
    void OnPlayGame();
    void OnPauseGame();
    void OnResumeGame();
    void OnCutScene();
    // The level is over; the time scale stays as it is.
    void OnGameEnd();
    // Asks the SDK for its exit dialogue; the application quits when the player confirms.
    void OnGameExit();

    GameState CurGameState() const { return curGameState; }
    // For the few places outside the controller that pause or resume by hand (the revive
    // checks, the HUD's pause button); they set the time scale themselves.
    void SetCurGameState(GameState state) { curGameState = state; }

    engine::Ref<LevelUI> levelUI;
    engine::Ref<VOXA_GlobalManager> glbMgr;
    GameMode CurrentGameMode = GameMode::Level;

private:
    // The SDK's answers to the exit request; they touch nothing but the application and a toast.
    static void EixtSuccess(int action, const std::string& json);
    static void ExitFail(int action, const std::string& json, int code);
    void SetTimeScale(double scale);
    void SetState(GameState state, double timeScale);

    GameState curGameState = GameState::Normal;
};

template <>
struct EnumNameTable<VOXA_GameController::GameMode> {
    using E = VOXA_GameController::GameMode;
    static constexpr std::array<EnumEntry<E>, 3> entries{{
        {E::Level, "Level"},
        {E::Infinite, "Infinite"},
        {E::Story, "Story"},
    }};
};

template <>
struct EnumNameTable<VOXA_GameController::GameState> {
    using E = VOXA_GameController::GameState;
    static constexpr std::array<EnumEntry<E>, 6> entries{{
        {E::Normal, "Normal"},
        {E::Playing, "Playing"},
        {E::Pause, "Pause"},
        {E::End, "End"},
        {E::Exit, "Exit"},
        {E::CutScene, "CutScene"},
    }};
};
