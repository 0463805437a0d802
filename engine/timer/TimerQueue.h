#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/timer/TimerHandle.h"

namespace engine {

// One-shot and repeating callbacks on a clock that only moves when Advance is called (the timer
// system moves it by the scaled frame time, so paused games fire nothing).
//
// A timer is due `delaySec` after the queue time at which it was made. A repeating timer that
// falls behind by several intervals in one advance fires once per interval, so that "every 21
// seconds" keeps its count whatever the frame rate. Callbacks may clear any timer (their own
// included) and add new ones; timers added by a callback wait for the next advance, which keeps
// a callback that re-arms itself with no delay from looping forever. A timer may be linked to an
// object: once that object is destroyed the timer is dropped without firing, so a callback that
// captured a component never runs after the component is gone. Main thread only.
class TimerQueue {
public:
    using Callback = std::function<void()>;

    TimerQueue() = default;
    TimerQueue(const TimerQueue&) = delete;
    TimerQueue& operator=(const TimerQueue&) = delete;

    // Fires once, `delaySec` from now (a delay of 0 or less fires at the next advance).
    TimerHandle Once(double delaySec, Callback callback, const Object* link = nullptr);
    // Fires every `intervalSec`, first `intervalSec` from now. An interval that is not positive is
    // refused with an error (null handle): it would fire without end.
    TimerHandle Every(double intervalSec, Callback callback, const Object* link = nullptr);

    // Stops a timer; false when it was not waiting (already fired, cleared, or never here).
    bool Clear(TimerHandle handle);
    void ClearAll();
    bool IsActive(TimerHandle handle) const;
    std::size_t ActiveCount() const;

    // Moves the clock on by `deltaSec` and fires what fell due, earliest first (timers due at the
    // same moment fire in the order they were made). Nothing fires when the clock does not move.
    void Advance(double deltaSec);
    double Now() const { return now_; }

private:
    struct Timer {
        std::uint64_t id = 0;
        double dueSec = 0.0;
        double intervalSec = 0.0;  // 0: one-shot
        std::shared_ptr<Callback> callback;
        bool hasLink = false;
        Ref<Object> link;
        bool cleared = false;
    };

    TimerHandle Add(double delaySec, double intervalSec, Callback callback, const Object* link);
    // The earliest live timer made before the current advance that is due by now; null if none.
    Timer* NextDue(std::uint64_t madeBefore);
    void RemoveCleared();

    std::vector<Timer> timers_;
    double now_ = 0.0;
    int advancing_ = 0;
};

}  // namespace engine
