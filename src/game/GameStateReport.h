#pragma once

#include <nlohmann/json.hpp>

// The running game for the state report: mode, state, time scale, level, scores, diamonds and
// the screens showing. Null when no game scene is running. Each part of the game adds its own
// members in GameStateReport.cpp.
nlohmann::json GameStateReport();
