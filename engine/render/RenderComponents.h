#pragma once

namespace engine {

// Registers the render module's components (cameras, lights, render settings, mesh filters and
// renderers, sprite renderers, and the particle, trail and animation components) so that data
// files can name them. The mesh module's components (MeshFilter) come with them.
void RegisterRenderComponents();

}  // namespace engine
