#pragma once

// Registers the presentation components that layouts and templates name.
void RegisterPresentationComponents();
