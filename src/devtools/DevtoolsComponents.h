#pragma once

// Registers the developer scenes' component classes so that their scene files can name them.
void RegisterDevtoolsComponents();
