#pragma once

#include <string>
#include <string_view>

#include "engine/core/Object.h"
#include "engine/core/Time.h"

namespace engine {

// Calls of a component's method by its registered name, later, on the main thread, in game time.
// Requests are accepted from any thread (platform SDKs answer on threads of their own); a request
// from another thread counts its delay from the frame in which the main thread takes it.
class DelayedCalls {
public:
    static void Request(ObjectId target, std::string method, double delaySec);
    static void Cancel(ObjectId target, std::string_view method);
    static void CancelAll(ObjectId target);
    static bool IsPending(ObjectId target, std::string_view method);
    // Main thread: takes new requests and runs every call that is due at `time.time`.
    static void Run(const Time& time);
    // Main thread: forgets every request (engine tear-down).
    static void Clear();
    // Marks the calling thread as the main thread.
    static void SetMainThread();
};

}  // namespace engine
