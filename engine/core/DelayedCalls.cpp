/*
 * Holds calls by method name until game time reaches them, then makes them on the main thread.
 * Requests from other threads wait in one list until Run gives them a due time, while those from
 * the main thread are scheduled at once. Run moves what is due into a list of its own and works
 * through it in time order, and cancelling reaches all three lists.
 */
#include "engine/core/DelayedCalls.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/core/Component.h"

namespace engine {
namespace {

struct Call {
    ObjectId target;
    std::string method;
    double delaySec = 0.0;
    double dueTime = 0.0;
    std::uint64_t order = 0;
};

struct State {
    std::mutex mutex;
    std::vector<Call> requested;  // guarded by mutex; from any thread
    std::vector<Call> scheduled;  // main thread only
    std::thread::id mainThread;
    std::vector<Call>* running = nullptr;  // calls being run now; guarded by mutex
    std::uint64_t nextOrder = 0;
    double lastTime = 0.0;  // game time of the last Run, for requests made on the main thread
};

State& S() {
    static State state;
    return state;
}

bool Matches(const Call& c, ObjectId target, std::string_view method) {
    return c.target == target && c.method == method;
}

}  // namespace

void DelayedCalls::SetMainThread() {
    S().mainThread = std::this_thread::get_id();
}

void DelayedCalls::Request(ObjectId target, std::string method, double delaySec) {
    State& s = S();
    std::lock_guard lock(s.mutex);
    Call call{target, std::move(method), std::max(0.0, delaySec), 0.0, s.nextOrder++};
    if (std::this_thread::get_id() == s.mainThread) {
        // Counts from the last Run: after a Run at 10.0, a delay of 0.5 falls due at 10.5. A
        // request made from inside a delayed call waits for the next Run even with delay 0, since
        // the current due list has already been taken.
        call.dueTime = s.lastTime + call.delaySec;
        s.scheduled.push_back(std::move(call));
    } else {
        s.requested.push_back(std::move(call));
    }
}

void DelayedCalls::Cancel(ObjectId target, std::string_view method) {
    State& s = S();
    std::lock_guard lock(s.mutex);
    std::erase_if(s.requested, [&](const Call& c) { return Matches(c, target, method); });
    // Blanked rather than erased: a null target counts as due, so the next Run drops the entry
    // whatever its time. In the running list, erasing would also shift the entries that Run is
    // indexing.
    for (Call& c : s.scheduled)
        if (Matches(c, target, method)) c.target = {};
    if (s.running)
        for (Call& c : *s.running)
            if (Matches(c, target, method)) c.target = {};
}

void DelayedCalls::CancelAll(ObjectId target) {
    State& s = S();
    std::lock_guard lock(s.mutex);
    std::erase_if(s.requested, [&](const Call& c) { return c.target == target; });
    for (Call& c : s.scheduled)
        if (c.target == target) c.target = {};
    if (s.running)
        for (Call& c : *s.running)
            if (c.target == target) c.target = {};
}

// Calls that Run has already taken are in neither list, so a method asking about itself while it
// runs gets false unless another such call is waiting.
bool DelayedCalls::IsPending(ObjectId target, std::string_view method) {
    State& s = S();
    std::lock_guard lock(s.mutex);
    auto match = [&](const Call& c) { return Matches(c, target, method); };
    return std::any_of(s.requested.begin(), s.requested.end(), match) ||
           std::any_of(s.scheduled.begin(), s.scheduled.end(), match);
}

void DelayedCalls::Run(const Time& time) {
    State& s = S();
    std::vector<Call> due;
    {
        std::lock_guard lock(s.mutex);
        s.lastTime = time.time;
        for (Call& c : s.requested) {
            // The delay starts here: 0.5 requested on another thread and taken at 10.2 falls due
            // at 10.7, however long the request waited.
            c.dueTime = time.time + c.delaySec;
            s.scheduled.push_back(std::move(c));
        }
        s.requested.clear();
        // Waiting calls keep their order at the front; due and cancelled ones are cut off the end.
        auto notDue = std::stable_partition(
            s.scheduled.begin(), s.scheduled.end(),
            [&](const Call& c) { return !c.target.IsNull() && c.dueTime > time.time; });
        due.assign(std::make_move_iterator(notDue), std::make_move_iterator(s.scheduled.end()));
        s.scheduled.erase(notDue, s.scheduled.end());
    }
    std::stable_sort(due.begin(), due.end(), [](const Call& a, const Call& b) {
        return a.dueTime != b.dueTime ? a.dueTime < b.dueTime : a.order < b.order;
    });
    // Calls run outside the lock, so that they may request or cancel others (a call cancelled by
    // an earlier one of the same frame does not run).
    {
        std::lock_guard lock(s.mutex);
        s.running = &due;
    }
    for (std::size_t i = 0; i < due.size(); ++i) {
        ObjectId target;
        {
            // Read afresh for each call, since an earlier call or another thread may have
            // cancelled this one.
            std::lock_guard lock(s.mutex);
            target = due[i].target;
        }
        // The component may have gone since the request; holding an id instead of a pointer turns
        // that into a skip.
        auto* component = static_cast<Component*>(ObjectSlots::Resolve(target));
        if (!component) continue;
        if (const MethodInfo* m = component->Type().FindMethod(due[i].method))
            m->call(*component);
        else
            spdlog::error("Delayed call '{}' has no method on {}", due[i].method,
                          component->Type().name);
    }
    std::lock_guard lock(s.mutex);
    s.running = nullptr;
}

void DelayedCalls::Clear() {
    State& s = S();
    std::lock_guard lock(s.mutex);
    s.requested.clear();
    s.scheduled.clear();
    // Otherwise requests made before the next engine's first Run would count from the old game
    // time.
    s.lastTime = 0.0;
}

}  // namespace engine
