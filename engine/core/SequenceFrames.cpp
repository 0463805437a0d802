#include "engine/core/SequenceFrames.h"

#include <array>
#include <new>

namespace engine {
namespace {

// Under the address sanitizer every frame goes to the heap and back, so that a use of a frame
// after its sequence ended is still reported.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kKeepFrames = false;
#else
constexpr bool kKeepFrames = true;
#endif

constexpr std::size_t kGrain = 64;
constexpr std::size_t kClasses = 64;  // frames up to 4 KiB are kept
constexpr std::size_t kFramesMadeAtOnce = 32;

struct FreeFrame {
    FreeFrame* next;
};

struct FrameLists {
    std::array<FreeFrame*, kClasses> heads{};
    std::array<std::size_t, kClasses> waiting{};
    ~FrameLists();
};

// Set once the thread's lists are gone: frames ended during thread teardown go to the heap.
thread_local bool listsGone = false;
thread_local FrameLists lists;

FrameLists::~FrameLists() {
    listsGone = true;
    for (FreeFrame*& head : heads)
        while (FreeFrame* frame = head) {
            head = frame->next;
            ::operator delete(frame);
        }
}

std::size_t ClassOf(std::size_t size) {
    return size == 0 ? 0 : (size - 1) / kGrain;
}

void MakeFrames(std::size_t c, std::size_t count) {
    for (std::size_t k = 0; k < count; ++k) {
        auto* made = static_cast<FreeFrame*>(::operator new((c + 1) * kGrain));
        made->next = lists.heads[c];
        lists.heads[c] = made;
    }
    lists.waiting[c] += count;
}

}  // namespace

void* TakeSequenceFrame(std::size_t size) {
    const std::size_t c = ClassOf(size);
    if (!kKeepFrames || c >= kClasses || listsGone) return ::operator new(size);
    // A size met for the first time (or all of its frames running) gets several at once: many
    // floors breaking in one frame each start a sequence of the same kind, and that frame should
    // not be the one that takes heap memory for them.
    if (!lists.heads[c]) MakeFrames(c, kFramesMadeAtOnce);
    FreeFrame* frame = lists.heads[c];
    lists.heads[c] = frame->next;
    --lists.waiting[c];
    return frame;
}

void GiveBackSequenceFrame(void* frame, std::size_t size) {
    const std::size_t c = ClassOf(size);
    if (!kKeepFrames || c >= kClasses || listsGone) {
        ::operator delete(frame);
        return;
    }
    auto* kept = static_cast<FreeFrame*>(frame);
    kept->next = lists.heads[c];
    lists.heads[c] = kept;
    ++lists.waiting[c];
}

void KeepSequenceFramesWaiting(std::span<const SequenceFrameNeed> needs) {
    if (!kKeepFrames || listsGone) return;
    std::array<std::size_t, kClasses> wanted{};
    for (const SequenceFrameNeed& need : needs) {
        const std::size_t c = ClassOf(need.frameBytes);
        // A size not known yet (0) asks for nothing.
        if (need.frameBytes > 0 && c < kClasses) wanted[c] += need.count;
    }
    for (std::size_t c = 0; c < kClasses; ++c)
        if (wanted[c] > lists.waiting[c]) MakeFrames(c, wanted[c] - lists.waiting[c]);
}

}  // namespace engine
