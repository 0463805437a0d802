#pragma once

#include <jni.h>

#include <string>

#include "engine/java/JniBridge.h"

namespace engine {

// The desktop's embedded JVM: loads the JVM library, creates the one JVM of the process (or finds
// the one that runs already) and sends what the JVM prints to the log. A JVM that failed to start
// is not tried again: the JVM cannot be created twice in one process.
class EmbeddedJvm {
public:
    // The running JVM; null with `error` set when none can be started.
    static JavaVM* Start(const JvmOptions& options, std::string& error);
};

}  // namespace engine
