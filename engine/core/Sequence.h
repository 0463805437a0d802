#pragma once

#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/SequenceFrames.h"
#include "engine/core/Time.h"

namespace engine {

// A timed sequence: a C++20 coroutine that waits in game seconds, real seconds, for a condition,
// for the next frame, or for another sequence.
//   Sequence Blink() { co_await WaitSeconds(0.5f); light.SetActive(false); }
// It starts when handed to Component::StartSequence, runs at once up to its first wait, and then
// resumes in the engine's sequence phase of the frame in which its wait is over.
class Sequence {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct WaitState {
        enum class Kind { NextFrame, GameTime, RealTime, Condition, Child } kind = Kind::NextFrame;
        double until = 0.0;
        std::function<bool()> condition;
    };

    struct promise_type {
        WaitState wait;
        const Time* time = nullptr;
        std::unique_ptr<Sequence> child;
        // The frame is allocated just before the promise in it is made.
        std::size_t frameBytes = LastFrameBytes();

        Sequence get_return_object() { return Sequence(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
        // Frames are kept for reuse (SequenceFrames.h).
        static void* operator new(std::size_t size);
        static void operator delete(void* frame, std::size_t size);
        static std::size_t LastFrameBytes();
    };

    Sequence() = default;
    explicit Sequence(Handle h) : handle_(h) {}
    Sequence(Sequence&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Sequence& operator=(Sequence&& other) noexcept;
    ~Sequence();

    bool IsValid() const { return static_cast<bool>(handle_); }
    bool IsDone() const { return !handle_ || handle_.done(); }
    // The bytes this sequence's frame takes, the same for every call of its function: a sequence
    // made and not begun tells what room its kind needs (KeepSequenceFramesWaiting).
    std::size_t FrameBytes() const { return handle_ ? handle_.promise().frameBytes : 0; }

    // Runs the sequence up to its first wait, using `time` for all of its waits.
    void Begin(const Time& time);
    // Resumes the sequence if its wait is over. Answers true once it has finished.
    bool Advance(const Time& time);

    // Awaiting another sequence runs it at once and resumes this one when it has finished.
    bool await_ready() const noexcept { return IsDone(); }
    bool await_suspend(Handle parent);
    void await_resume() const noexcept {}

private:
    Handle handle_;
};

namespace detail {
struct WaitAwaiter {
    Sequence::WaitState state;
    double delay = 0.0;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h);
    void await_resume() const noexcept {}
};
}  // namespace detail

// Waits `seconds` of game time (stands still while the time scale is 0).
detail::WaitAwaiter WaitSeconds(double seconds);
// Waits `seconds` of real time.
detail::WaitAwaiter WaitRealSeconds(double seconds);
// Waits until `condition` holds; tested once a frame, from the next frame on.
detail::WaitAwaiter WaitUntil(std::function<bool()> condition);
// Waits for the next frame.
detail::WaitAwaiter NextFrame();

struct SequenceHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    friend bool operator==(SequenceHandle, SequenceHandle) = default;
};

// Runs the sequences of every component. Owned by the engine; main thread only.
class SequenceRunner {
public:
    SequenceHandle Start(ObjectId owner, Sequence sequence, const Time& time);
    void Stop(SequenceHandle handle);
    void StopAllOf(ObjectId owner);
    bool IsRunning(SequenceHandle handle) const;
    // Advances every sequence whose wait is over.
    void Tick(const Time& time);
    std::size_t Count() const;
    // Room for `count` running sequences, taken now.
    void Reserve(std::size_t count) { entries_.reserve(count); }
    // Room for the sequences of `needs` to run all at once beside those running now, taken now:
    // their frames wait and the list has a place for each.
    void Reserve(std::span<const SequenceFrameNeed> needs);

private:
    struct Entry {
        std::uint64_t id;
        ObjectId owner;
        Sequence sequence;
        bool stopped = false;
    };
    void Collect();

    std::vector<Entry> entries_;
    std::uint64_t nextId_ = 1;
    int ticking_ = 0;
};

}  // namespace engine
