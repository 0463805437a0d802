#pragma once

#include <cstdint>

namespace engine {

// Names one timer of a TimerQueue. Ids are unique for the whole process, so a stale handle, or one
// from another queue, never clears somebody else's timer.
struct TimerHandle {
    std::uint64_t id = 0;

    bool IsNull() const { return id == 0; }
    explicit operator bool() const { return id != 0; }
    friend bool operator==(TimerHandle, TimerHandle) = default;
};

}  // namespace engine
