#pragma once

// Registers the presentation components (backgrounds and display effects) that layouts and
// templates name.
void RegisterPresentationComponents();
