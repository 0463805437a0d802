#pragma once

// Registers every component class of the game, so that scene and template files can name them.
void RegisterGameComponents();
