#pragma once

#include <string>
#include <vector>

#include "engine/java/JavaValue.h"

namespace AndroidInvoke {

// Reads the arguments of the SDK's calls on the listener proxies. An SDK may send null or
// arguments of another kind: a missing string reads as empty, a missing int as 0, and anything
// else than null that is of the wrong kind is logged.
class SdkArgs {
public:
    static std::string String(const std::vector<engine::JavaValue>& args, std::size_t index,
                              const char* where);
    static int Int(const std::vector<engine::JavaValue>& args, std::size_t index,
                   const char* where);
};

}  // namespace AndroidInvoke
