#pragma once

// Registers the component classes of the platform bridge, so that scenes can name them.
void RegisterPlatformComponents();
