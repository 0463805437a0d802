#pragma once

#include <nlohmann/json.hpp>

// Registers the developer scenes' component classes so that their scene files can name them.
void RegisterDevtoolsComponents();

// What the developer scenes have to say in the --state report (null when none is running).
nlohmann::json DevtoolsState();
