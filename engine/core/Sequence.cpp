/*
 * Drives timed coroutines from a per-frame tick. Start runs a sequence to its first wait and files
 * it in the runner's list if it is unfinished; Tick then calls Advance on each entry, which
 * resumes the coroutine once the wait recorded in its promise is over. The promise is the shared
 * state: Begin and Advance put the current Time there before resuming, and the awaiters read it to
 * compute deadlines. Stopped and finished entries are only marked, then erased by Collect when
 * nothing is executing.
 */
#include "engine/core/Sequence.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <exception>

#include "engine/core/SequenceFrames.h"

namespace engine {

// Rethrows the current exception to learn its type, then swallows it. The coroutine goes on to its
// final suspend and counts as done, so a parent awaiting it continues as after a normal finish.
void Sequence::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        spdlog::error("A timed sequence stopped on an exception: {}", e.what());
    } catch (...) {
        spdlog::error("A timed sequence stopped on an unknown exception");
    }
}

namespace {
// Carries the size from operator new to the promise's frameBytes initializer, which runs right
// after it on the same thread.
thread_local std::size_t lastFrameBytes = 0;
}  // namespace

void* Sequence::promise_type::operator new(std::size_t size) {
    lastFrameBytes = size;
    return TakeSequenceFrame(size);
}

std::size_t Sequence::promise_type::LastFrameBytes() {
    return lastFrameBytes;
}

void Sequence::promise_type::operator delete(void* frame, std::size_t size) {
    GiveBackSequenceFrame(frame, size);
}

// Destroying the old frame also destroys its promise, and with it any child sequence held there.
Sequence& Sequence::operator=(Sequence&& other) noexcept {
    if (this != &other) {
        if (handle_) handle_.destroy();
        handle_ = std::exchange(other.handle_, {});
    }
    return *this;
}

Sequence::~Sequence() {
    if (handle_) handle_.destroy();
}

void Sequence::Begin(const Time& time) {
    // Resuming a finished coroutine is undefined behaviour, hence the done() test.
    if (!handle_ || handle_.done()) return;
    handle_.promise().time = &time;
    handle_.resume();
}

bool Sequence::Advance(const Time& time) {
    if (IsDone()) return true;
    promise_type& p = handle_.promise();
    p.time = &time;
    using Kind = WaitState::Kind;
    bool ready = false;
    switch (p.wait.kind) {
        case Kind::NextFrame:
            ready = true;
            break;
        case Kind::GameTime:
            ready = time.time >= p.wait.until;
            break;
        case Kind::RealTime:
            ready = time.realTime >= p.wait.until;
            break;
        case Kind::Condition:
            // An empty condition counts as met; calling it would throw.
            ready = !p.wait.condition || p.wait.condition();
            break;
        case Kind::Child:
            ready = !p.child || p.child->Advance(time);
            // Released before the parent resumes, because the parent may at once await another
            // sequence and fill this slot again.
            if (ready) p.child.reset();
            break;
    }
    // One resume per call: a new wait that is already over still holds until the next Advance.
    if (ready) handle_.resume();
    return handle_.done();
}

bool Sequence::await_suspend(Handle parent) {
    promise_type& pp = parent.promise();
    Begin(*pp.time);
    if (IsDone()) return false;  // finished at once: the parent goes on without waiting
    pp.wait = WaitState{WaitState::Kind::Child, 0.0, {}};
    // The parent's promise takes ownership, so stopping the parent destroys the child too.
    pp.child = std::make_unique<Sequence>(std::move(*this));
    return true;
}

void detail::WaitAwaiter::await_suspend(Sequence::Handle h) {
    Sequence::promise_type& p = h.promise();
    p.wait = state;
    using Kind = Sequence::WaitState::Kind;
    // With a delay of 0.5 at game time 10.0, until becomes 10.5, and the first tick at or past
    // that resumes.
    if (state.kind == Kind::GameTime) p.wait.until = p.time->time + delay;
    if (state.kind == Kind::RealTime) p.wait.until = p.time->realTime + delay;
}

detail::WaitAwaiter WaitSeconds(double seconds) {
    return {{Sequence::WaitState::Kind::GameTime, 0.0, {}}, seconds};
}
detail::WaitAwaiter WaitRealSeconds(double seconds) {
    return {{Sequence::WaitState::Kind::RealTime, 0.0, {}}, seconds};
}
detail::WaitAwaiter WaitUntil(std::function<bool()> condition) {
    return {{Sequence::WaitState::Kind::Condition, 0.0, std::move(condition)}, 0.0};
}
detail::WaitAwaiter NextFrame() {
    return {{Sequence::WaitState::Kind::NextFrame, 0.0, {}}, 0.0};
}

SequenceHandle SequenceRunner::Start(ObjectId owner, Sequence sequence, const Time& time) {
    if (!sequence.IsValid()) return {};
    const std::uint64_t id = nextId_++;
    ++ticking_;  // a sequence that stops others while it begins must not see entries vanish
    sequence.Begin(time);
    --ticking_;
    // The handle is non-empty even though no entry was made; IsRunning answers false for it.
    if (sequence.IsDone()) return SequenceHandle{id};
    entries_.push_back(Entry{id, owner, std::move(sequence)});
    return SequenceHandle{id};
}

void SequenceRunner::Stop(SequenceHandle handle) {
    for (Entry& e : entries_)
        if (e.id == handle.id) e.stopped = true;
    Collect();
}

void SequenceRunner::StopAllOf(ObjectId owner) {
    for (Entry& e : entries_)
        if (e.owner == owner) e.stopped = true;
    Collect();
}

bool SequenceRunner::IsRunning(SequenceHandle handle) const {
    return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) {
        return e.id == handle.id && !e.stopped && !e.sequence.IsDone();
    });
}

void SequenceRunner::Tick(const Time& time) {
    // A counter rather than a flag: a Start inside this pass takes it from 1 to 2 and back to 1,
    // which still holds Collect off.
    ++ticking_;
    // Sequences started during this pass begin at once and wait until the next frame.
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (entries_[i].stopped) continue;
        // Advance may start new sequences and reallocate the vector: re-index after the call.
        Sequence running = std::move(entries_[i].sequence);
        const bool done = running.Advance(time);
        entries_[i].sequence = std::move(running);
        // Only ever set to true, so a stop requested by the sequence itself during Advance is
        // kept.
        if (done) entries_[i].stopped = true;
    }
    --ticking_;
    Collect();
}

std::size_t SequenceRunner::Count() const {
    return static_cast<std::size_t>(
        std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.stopped; }));
}

void SequenceRunner::Reserve(std::span<const SequenceFrameNeed> needs) {
    std::size_t count = 0;
    for (const SequenceFrameNeed& need : needs)
        count += need.count;
    // With 3 entries and needs counting 2 and 4, this makes room for 9.
    Reserve(entries_.size() + count);
    KeepSequenceFramesWaiting(needs);
}

void SequenceRunner::Collect() {
    // A sequence may stop itself or others while it runs; frames are destroyed only once no
    // sequence is executing.
    if (ticking_ > 0) return;
    std::erase_if(entries_, [](const Entry& e) { return e.stopped; });
}

}  // namespace engine
