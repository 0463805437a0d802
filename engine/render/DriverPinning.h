#pragma once

namespace engine {

// Keeps every shared library loaded so far (the GL driver among them, once a context is made) in
// memory until the process ends. Unloading the driver when the video subsystem shuts down gains
// nothing at exit, and it would unmap the globals through which the driver still reaches the
// memory it holds: leak checkers would then report that memory, in frames they cannot name.
void KeepLoadedLibrariesUntilExit();

}  // namespace engine
