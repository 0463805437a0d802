#include "engine/app/AppOptions.h"

namespace engine {

void AddEngineOptions(CLI::App& cli, AppOptions& options) {
    CLI::Option* headless =
        cli.add_flag("--headless", options.headless,
                     "Run without a window or audio device, stepping a fixed frame time");
    cli.add_option("--frames", options.frames, "Stop after N frames")
        ->check(CLI::NonNegativeNumber);
    cli.add_option("--seed", options.seed, "Seed of the game's random numbers");
    cli.add_option("--data-dir", options.dataDir,
                   "Folder of the settings store (default: $VOXA_DATA_DIR, else "
                   "$XDG_DATA_HOME/voxa, else ~/.local/share/voxa)");
    cli.add_option("--assets", options.assetsDir,
                   "Mount this assets folder (or archive) in place of the shipped one");
    cli.add_option("--scene", options.scene, "Start in the named scene");
    cli.add_option("--screenshot", options.screenshot,
                   "Draw offscreen, without a display, and write the last frame to this PNG file "
                   "(one frame unless --frames says otherwise)")
        ->excludes(headless);
    cli.add_flag("--state", options.printState,
                 "On exit, print the game's state as one JSON object on standard output");
}

}  // namespace engine
