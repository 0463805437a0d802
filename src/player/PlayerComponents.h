#pragma once

// Registers the components of the player's ball, so that templates can name them.
void RegisterPlayerComponents();
