// The desktop SDK's own thread: delayed jobs, posted from any thread, run once each in due order.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "platform/DesktopSdkWorker.h"

namespace {

using AndroidInvoke::DesktopSdkWorker;
using Clock = std::chrono::steady_clock;

Clock::duration Seconds(double sec) {
    return std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(sec));
}

// When a job falls due lies between the clock reads just before and just after its Post.
struct DueWindow {
    Clock::time_point earliest;
    Clock::time_point latest;
};

// Posts made while the worker sleeps towards a later job grow its job list past its capacity
// many times over; the sleeping worker must neither lose a job nor run one early or out of turn.
TEST(DesktopSdkWorkerTest, JobsPostedFromManyThreadsWhileItWaitsRunOnceEachInDueOrder) {
    constexpr int kThreads = 4;
    constexpr int kRounds = 60;
    constexpr double kDelaysSec[] = {0.16, 0.08, 0.0};  // latest first: each post wakes it
    constexpr std::size_t kJobs = 1 + kThreads * kRounds * std::size(kDelaysSec);

    // Each poster writes only its own jobs' windows; they are read once every poster has joined.
    std::vector<DueWindow> windows(kJobs);
    std::mutex mutex;
    std::vector<std::pair<std::size_t, Clock::time_point>> ran;  // job and when, in run order
    DesktopSdkWorker worker;
    const auto post = [&](std::size_t job, double delaySec) {
        windows[job].earliest = Clock::now() + Seconds(delaySec);
        worker.Post(delaySec, [&, job] {
            const auto now = Clock::now();
            std::lock_guard lock(mutex);
            ran.emplace_back(job, now);
        });
        windows[job].latest = Clock::now() + Seconds(delaySec);
    };

    post(0, 0.3);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));  // the worker now waits for it

    std::atomic<bool> go{false};
    std::vector<std::thread> posters;
    for (int t = 0; t < kThreads; ++t) {
        posters.emplace_back([&, t] {
            while (!go)
                std::this_thread::yield();
            std::size_t job = 1 + static_cast<std::size_t>(t) * kRounds * std::size(kDelaysSec);
            for (int i = 0; i < kRounds; ++i)
                for (double delay : kDelaysSec)
                    post(job++, delay);
        });
    }
    go = true;
    for (std::thread& poster : posters)
        poster.join();
    worker.Drain();

    std::lock_guard lock(mutex);
    ASSERT_EQ(ran.size(), kJobs);
    std::vector<int> runs(kJobs, 0);
    // A job that ran after another cannot have fallen due surely before it.
    Clock::time_point latestDueSoFar = Clock::time_point::min();
    for (const auto& [job, when] : ran) {
        ++runs[job];
        EXPECT_GE(when, windows[job].earliest) << "job " << job << " ran before it was due";
        EXPECT_LE(latestDueSoFar, windows[job].latest) << "job " << job << " ran out of turn";
        latestDueSoFar = std::max(latestDueSoFar, windows[job].earliest);
    }
    EXPECT_EQ(std::count(runs.begin(), runs.end(), 1), static_cast<std::ptrdiff_t>(kJobs));
}

TEST(DesktopSdkWorkerTest, AnEarlierJobPostedWhileItWaitsWakesItAndJobsLeftAtTheEndNeverRun) {
    std::atomic<bool> lateRan{false};
    std::atomic<bool> soonRan{false};
    const auto start = Clock::now();
    {
        DesktopSdkWorker worker;
        worker.Post(30.0, [&] { lateRan = true; });
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        worker.Post(0.0, [&] { soonRan = true; });
        const auto deadline = Clock::now() + std::chrono::seconds(5);
        while (!soonRan && Clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        ASSERT_TRUE(soonRan) << "the job due now waited behind the one due in 30 s";
    }  // the worker stops with the 30 s job still waiting
    EXPECT_LT(Clock::now() - start, std::chrono::seconds(10));
    EXPECT_FALSE(lateRan);
}

}  // namespace
