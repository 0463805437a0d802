#pragma once

namespace engine {
class Engine;
}

namespace engine::ui {

// Makes the UI's component classes known to data files.
void RegisterUiComponents();

}  // namespace engine::ui

namespace engine {
using ui::RegisterUiComponents;
}
