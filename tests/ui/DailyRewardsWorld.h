#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Clock.h"
#include "tests/game/GameFlowWorld.h"

class RoundUI;
class SignInUI;

namespace voxa::test {

// The game scene played headless on a clock the test moves, with the sign-in panel and the
// turntable found and pressed the way a player would.
class DailyRewardsWorld {
public:
    // The clock starts at 09:00 on 5 January 2026, before the game starts.
    DailyRewardsWorld();
    ~DailyRewardsWorld();

    // Starts the game scene; false if it never came up.
    bool Start();

    GameFlowWorld& Flow() { return *flow_; }
    TestWorld& World() { return flow_->World(); }
    engine::ManualClock& Clock() { return clock_; }
    void NextDay(int days = 1) { clock_.Advance(std::chrono::hours(24 * days)); }

    SignInUI& SignIn() const { return *signIn_; }
    RoundUI& Round() const { return *round_; }

    // What the menu does when it starts: shows the panel and lets it decide whether it stays.
    void PopOutSignIn();
    // What the menu's sign-in button does.
    void OpenSignInByHand();
    void OpenTurntable();
    bool SignInShown() const;
    bool TurntableShown() const;

    // Presses the object of that name below `screen` in its middle, after checking that it is
    // what lies on top there; use inside ASSERT_NO_FATAL_FAILURE.
    void Click(const std::string& screenName, const std::string& name);
    // Steps frames (and waits a little real time for the SDK's thread) until `done` holds, at
    // most `seconds` of frames.
    bool StepUntil(const std::function<bool()>& done, double seconds = 10.0);

    int Diamonds() const;

private:
    engine::ManualClock clock_;
    std::unique_ptr<GameFlowWorld> flow_;
    SignInUI* signIn_ = nullptr;
    RoundUI* round_ = nullptr;
};

}  // namespace voxa::test
