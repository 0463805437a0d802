#pragma once

#include <memory>
#include <string_view>

#include "engine/java/JavaBridge.h"

namespace engine {

// The process-wide Java back-end.
class Java {
public:
    // The engine's Java player class, whose static field holds the host activity.
    static constexpr std::string_view kPlayerClass = "org.voxa.player.VoxaPlayer";
    static constexpr std::string_view kCurrentActivityField = "currentActivity";

    // The installed back-end; never null: without one, an absent back-end that fails every
    // operation with a logged error. Holding the pointer keeps the back-end alive across the call,
    // so other threads may use it while the main thread installs another.
    static std::shared_ptr<JavaBridge> Current();
    static bool IsInstalled();

    // Makes `bridge` the back-end (null uninstalls). Main thread, at start-up or in tests.
    static void Install(std::unique_ptr<JavaBridge> bridge);
};

}  // namespace engine
