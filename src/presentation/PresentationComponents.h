#pragma once

// Registers the display effect components, so that templates can name them.
void RegisterPresentationComponents();
