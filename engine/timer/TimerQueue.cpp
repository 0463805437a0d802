/*
 * Keeps timers in an unsorted vector and fires them against a clock that Advance moves. Once and
 * Every both go through Add, which stamps the due time; Advance then asks NextDue for the earliest
 * timer until nothing is due. Clearing marks a timer, and RemoveCleared erases marked ones only
 * while no advance is running.
 */
#include "engine/timer/TimerQueue.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <atomic>

namespace engine {
namespace {

std::uint64_t NextTimerId() {
    // Starts at 1 because id 0 is the null handle.
    static std::atomic<std::uint64_t> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}

}  // namespace

TimerHandle TimerQueue::Once(double delaySec, Callback callback, const Object* link) {
    // With 0.0 as the first argument a NaN delay also becomes 0, since 0.0 < NaN is false.
    return Add(std::max(0.0, delaySec), 0.0, std::move(callback), link);
}

TimerHandle TimerQueue::Every(double intervalSec, Callback callback, const Object* link) {
    // Written as a negation so that NaN is refused too.
    if (!(intervalSec > 0.0)) {
        spdlog::error("A repeating timer needs a positive interval (got {}); it was not started",
                      intervalSec);
        return {};
    }
    return Add(intervalSec, intervalSec, std::move(callback), link);
}

TimerHandle TimerQueue::Add(double delaySec, double intervalSec, Callback callback,
                            const Object* link) {
    if (!callback) {
        spdlog::error("A timer was asked for without a callback; it was not started");
        return {};
    }
    Timer timer;
    timer.id = NextTimerId();
    timer.dueSec = now_ + delaySec;
    timer.intervalSec = intervalSec;
    timer.callback = std::make_shared<Callback>(std::move(callback));
    // Kept apart from the link itself: an empty link alone could mean either "never linked" or
    // "linked object destroyed".
    timer.hasLink = link != nullptr;
    timer.link = Ref<Object>(const_cast<Object*>(link));
    timers_.push_back(std::move(timer));
    return TimerHandle{timers_.back().id};
}

bool TimerQueue::Clear(TimerHandle handle) {
    if (handle.IsNull()) return false;
    for (Timer& t : timers_) {
        if (t.id != handle.id || t.cleared) continue;
        t.cleared = true;
        RemoveCleared();
        return true;
    }
    return false;
}

void TimerQueue::ClearAll() {
    for (Timer& t : timers_)
        t.cleared = true;
    RemoveCleared();
}

bool TimerQueue::IsActive(TimerHandle handle) const {
    return std::any_of(timers_.begin(), timers_.end(), [&](const Timer& t) {
        return t.id == handle.id && !t.cleared && (!t.hasLink || t.link);
    });
}

std::size_t TimerQueue::ActiveCount() const {
    return static_cast<std::size_t>(
        std::count_if(timers_.begin(), timers_.end(),
                      [](const Timer& t) { return !t.cleared && (!t.hasLink || t.link); }));
}

// The pointer leads into timers_, so it holds only until a callback adds a timer.
TimerQueue::Timer* TimerQueue::NextDue(std::uint64_t madeBefore) {
    Timer* best = nullptr;
    for (Timer& t : timers_) {
        if (t.cleared || t.id >= madeBefore || t.dueSec > now_) continue;
        if (t.hasLink && !t.link) {
            t.cleared = true;
            continue;
        }
        if (!best || t.dueSec < best->dueSec || (t.dueSec == best->dueSec && t.id < best->id))
            best = &t;
    }
    return best;
}

void TimerQueue::Advance(double deltaSec) {
    if (!(deltaSec > 0.0)) return;
    if (advancing_ > 0) {
        spdlog::error("A timer callback tried to advance its own timer queue; ignored");
        return;
    }
    now_ += deltaSec;
    ++advancing_;
    // Taking an id from the timers' own counter draws a line: timers already waiting have smaller
    // ids, those added by callbacks below have larger ones and are passed over.
    const std::uint64_t madeBefore = NextTimerId();
    while (Timer* t = NextDue(madeBefore)) {
        // Held here: the callback may clear its own timer or add timers (which may move the
        // vector), and it must not be freed while it runs.
        std::shared_ptr<Callback> callback = t->callback;
        // Rescheduled before the call, because t may dangle after it. Counting from the old due
        // time avoids drift: with an interval of 2, a clock going from 0 to 5 fires for 2 and 4,
        // then waits for 6.
        if (t->intervalSec > 0.0)
            t->dueSec += t->intervalSec;
        else
            t->cleared = true;
        (*callback)();
    }
    --advancing_;
    RemoveCleared();
}

void TimerQueue::RemoveCleared() {
    // A clear from inside a callback stops here; Advance erases the marked timers once its loop is
    // done.
    if (advancing_ > 0) return;
    std::erase_if(timers_, [](const Timer& t) { return t.cleared || (t.hasLink && !t.link); });
}

}  // namespace engine
