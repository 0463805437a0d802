/*
 * Runs delayed jobs one at a time on a single thread. Post adds a job with its due time to a list
 * under the mutex and wakes the loop, which picks the earliest job, sleeps until it is due and
 * runs it with the mutex released. Drain waits on a second condition until the list is empty and
 * no job runs, or the worker stops.
 */
#include "platform/DesktopSdkWorker.h"

#include <algorithm>

namespace AndroidInvoke {

// thread_ is declared last, so the mutex, the conditions and the list are built before Loop first
// touches them.
DesktopSdkWorker::DesktopSdkWorker() : thread_([this] { Loop(); }) {}

DesktopSdkWorker::~DesktopSdkWorker() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

void DesktopSdkWorker::Post(double delaySec, std::function<void()> job) {
    const auto delay = std::chrono::duration_cast<Clock::duration>(
        std::chrono::duration<double>(std::max(0.0, delaySec)));
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back(Job{Clock::now() + delay, nextOrder_++, std::move(job)});
    }
    wake_.notify_all();
}

void DesktopSdkWorker::Drain() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return stop_ || (!running_ && jobs_.empty()); });
}

void DesktopSdkWorker::Loop() {
    std::unique_lock lock(mutex_);
    while (!stop_) {
        auto next = std::min_element(jobs_.begin(), jobs_.end(), [](const Job& a, const Job& b) {
            // Jobs due at the same instant run in posting order.
            return a.due != b.due ? a.due < b.due : a.order < b.order;
        });
        if (next == jobs_.end()) {
            idle_.notify_all();
            wake_.wait(lock);
            continue;
        }
        if (next->due > Clock::now()) {
            // A copy: a Post during the wait may move the jobs, and the wait reads its time
            // point again when it wakes.
            const Clock::time_point due = next->due;
            idle_.notify_all();
            wake_.wait_until(lock, due);
            continue;
        }
        std::function<void()> run = std::move(next->run);
        jobs_.erase(next);
        running_ = true;
        lock.unlock();
        run();
        // Destroys the job's captures while the mutex is free, since a destructor among them may
        // call Post, which takes the same mutex. running_ is still true here, so Drain also waits
        // for them.
        run = nullptr;
        lock.lock();
        running_ = false;
    }
    idle_.notify_all();
}

}  // namespace AndroidInvoke
