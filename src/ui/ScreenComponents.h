#pragma once

// Registers the screens' components, which the user-interface layouts name.
void RegisterScreenComponents();
