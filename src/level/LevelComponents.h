#pragma once

// Registers the tower's component classes, so that templates can name them.
void RegisterLevelComponents();
