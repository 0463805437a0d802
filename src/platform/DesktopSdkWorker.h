#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace AndroidInvoke {

// The desktop SDK's own thread: runs each posted job once its delay has passed, in due order, as
// a phone's SDK answers from threads of its own. Jobs still waiting at destruction never run.
class DesktopSdkWorker {
public:
    DesktopSdkWorker();
    ~DesktopSdkWorker();
    DesktopSdkWorker(const DesktopSdkWorker&) = delete;
    DesktopSdkWorker& operator=(const DesktopSdkWorker&) = delete;

    // Any thread.
    void Post(double delaySec, std::function<void()> job);
    // Blocks until every job posted so far has run, waiting out their delays (tests).
    void Drain();

private:
    using Clock = std::chrono::steady_clock;
    struct Job {
        Clock::time_point due;
        std::uint64_t order;
        std::function<void()> run;
    };

    void Loop();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::vector<Job> jobs_;
    std::uint64_t nextOrder_ = 0;
    bool running_ = false;  // a job runs now, outside the lock
    bool stop_ = false;
    std::thread thread_;
};

}  // namespace AndroidInvoke
