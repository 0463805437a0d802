#pragma once

namespace voxa::test {

// Keeps every shared library loaded so far in memory until the process exits. The GL driver is
// loaded when a context is made and unloaded when the video subsystem shuts down; pinned, its
// globals stay mapped, so the leak checker still sees what they point to at exit and names the
// driver's frames.
void KeepLoadedLibrariesUntilExit();

}  // namespace voxa::test
