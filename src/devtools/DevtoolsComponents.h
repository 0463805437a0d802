#pragma once

#include <nlohmann/json.hpp>

// Registers the developer scenes' component classes so that their scene files can name them.
void RegisterDevtoolsComponents();

// What the developer scenes have to say in the --state report (null when none is running).
nlohmann::json DevtoolsState();
// The UI gallery's widgets that a click changes: the toggle and the slider.
nlohmann::json UiGalleryState();
// The SDK gallery's status and ready lines.
nlohmann::json SdkGalleryState();
