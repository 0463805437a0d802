#pragma once

namespace engine {

// Registers the mesh module's component classes so that data files can name them.
void RegisterMeshComponents();

}  // namespace engine
