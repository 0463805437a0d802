#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "game/VOXA_GameController.h"

namespace engine {
class Component;
}

// A run asked for on the command line: the game scene starts it as soon as start-up is over,
// as the menu's mode buttons would.
namespace GameLaunch {

struct Request {
    std::optional<VOXA_GameController::GameMode> mode;
    std::optional<int> level;  // stored as the highest level before the run starts
    // The built-in player takes over the run, its variation drawn from this seed.
    std::optional<std::uint32_t> autoplaySeed;
};

// The command line's name of a mode: "level", "infinite" or "story".
std::optional<VOXA_GameController::GameMode> ModeFromOption(std::string_view name);

// Asks for a run (main, before the engine starts). Taken by the next game scene only.
void SetRequest(Request request);
const Request& PendingRequest();

// Called at the end of start-up by the start-up component: stores the level asked for and starts
// the run a few frames later, once the menu's own first frame has passed, with the built-in
// player when it was asked for. Does nothing when no run was asked for.
void StartRequestedRun(engine::Component& owner);

// "<width>x<height>" of the screen the user interface is laid out for.
std::string ScreenResolutionText();

}  // namespace GameLaunch
