// Replacements for the global allocation functions that count calls while an AllocationCounter
// is open. Linked only into the binaries that check for allocations; the rest of the suite keeps
// the library's own. The malloc family goes to glibc's own entry points underneath.
#include <execinfo.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <new>

#include "tests/support/AllocationCounter.h"

extern "C" {
// The replacements below must call these and not malloc or free, which would lead straight back
// into themselves.
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* p, std::size_t size);
void* __libc_memalign(std::size_t alignment, std::size_t size);
void __libc_free(void* p);
}

namespace {

constexpr std::size_t kSizesKept = 16;

// These are ready before any constructor runs, which matters because malloc is called long before
// main. They are shared by the whole process, so a second counter would reset the first one's
// count: keep one open at a time.
std::atomic<bool> counting{false};
std::atomic<bool> onlyNew{false};
std::atomic<std::uint64_t> allocations{0};
std::array<std::atomic<std::size_t>, kSizesKept> firstSizes{};

// An allocation through operator new or through the malloc family.
enum class Via { New, Malloc };

// VOXA_ALLOCATION_TRACE set: the call stack of every counted allocation goes to standard error
// (addresses with their module's offset, for addr2line), to find where it comes from.
std::atomic<bool> tracing{false};
// One flag per thread, so a trace on one thread does not hide allocations on another.
thread_local bool inTrace = false;

void Trace(std::size_t size) {
    if (inTrace) return;  // the tracing's own allocations
    inTrace = true;
    void* frames[24];
    const int n = backtrace(frames, 24);
    char line[64];
    const int length = std::snprintf(line, sizeof line, "allocation of %zu bytes:\n", size);
    // Writes to the descriptor directly, as backtrace_symbols_fd does, because buffered output
    // could allocate in the middle of an allocation.
    if (length > 0) (void)!write(2, line, static_cast<std::size_t>(length));
    backtrace_symbols_fd(frames, n, 2);
    inTrace = false;
}

void Note(std::size_t size, Via via) {
    if (!counting.load(std::memory_order_relaxed) || inTrace) return;
    if (via == Via::Malloc && onlyNew.load(std::memory_order_relaxed)) return;
    // fetch_add returns the old count, so each allocation gets its own slot even across threads.
    // The first 16 fill slots 0 to 15; the 17th is counted, but its size is not kept.
    const std::uint64_t n = allocations.fetch_add(1, std::memory_order_relaxed);
    if (n < kSizesKept) firstSizes[n].store(size, std::memory_order_relaxed);
    if (tracing.load(std::memory_order_relaxed)) Trace(size);
}

void* NewOrThrow(std::size_t size) {
    Note(size, Via::New);
    // A request for 0 bytes takes 1, because operator new must not return null. Going past malloc
    // also keeps one allocation from being counted twice.
    if (void* p = __libc_malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}

void* AlignedNewOrThrow(std::size_t size, std::align_val_t alignment) {
    Note(size, Via::New);
    if (void* p = __libc_memalign(static_cast<std::size_t>(alignment), size ? size : 1)) return p;
    throw std::bad_alloc();
}

}  // namespace

namespace voxa::test {

AllocationCounter::AllocationCounter(HeapCalls counted) {
    if (std::getenv("VOXA_ALLOCATION_TRACE")) {
        void* frame;
        backtrace(&frame, 1);  // loads the unwinder now, uncounted
        tracing = true;
    }
    // The mode and the zeroed count are set before counting starts. The old sizes stay in place,
    // as FirstSizes() reads only as many as the new count covers.
    onlyNew = counted == HeapCalls::OperatorNew;
    allocations = 0;
    counting = true;
}

AllocationCounter::~AllocationCounter() {
    counting = false;
}

std::uint64_t AllocationCounter::Count() const {
    return allocations.load();
}

void AllocationCounter::Pause() {
    counting = false;
}

// Carries on from the total so far; only a new counter starts at zero.
void AllocationCounter::Resume() {
    counting = true;
}

std::vector<std::size_t> AllocationCounter::FirstSizes() const {
    // The exchange also remembers whether counting was on, so a paused counter is still paused
    // afterwards.
    const bool was = counting.exchange(false);  // the answer's own vector is not counted
    std::vector<std::size_t> sizes;
    // May be larger than the number of sizes kept, hence the two bounds in the loop.
    const std::uint64_t n = allocations.load();
    for (std::size_t i = 0; i < kSizesKept && i < n; ++i)
        sizes.push_back(firstSizes[i].load());
    counting = was;
    return sizes;
}

}  // namespace voxa::test

extern "C" {

void* malloc(std::size_t size) {
    Note(size, Via::Malloc);
    return __libc_malloc(size);
}

void* calloc(std::size_t count, std::size_t size) {
    Note(count * size, Via::Malloc);
    return __libc_calloc(count, size);
}

// Every call counts with its full new size, even one that shrinks the block or leaves it in place.
void* realloc(void* p, std::size_t size) {
    Note(size, Via::Malloc);
    return __libc_realloc(p, size);
}

void* memalign(std::size_t alignment, std::size_t size) {
    Note(size, Via::Malloc);
    return __libc_memalign(alignment, size);
}

void* aligned_alloc(std::size_t alignment, std::size_t size) {
    Note(size, Via::Malloc);
    return __libc_memalign(alignment, size);
}

// Reports failure through its return value and then leaves *out untouched.
int posix_memalign(void** out, std::size_t alignment, std::size_t size) {
    Note(size, Via::Malloc);
    void* p = __libc_memalign(alignment, size);
    if (!p) return ENOMEM;
    *out = p;
    return 0;
}

// Frees are not counted. All the allocators here draw on glibc's heap, so this one call can
// release a block from each of them.
void free(void* p) {
    __libc_free(p);
}

}  // extern "C"

void* operator new(std::size_t size) {
    return NewOrThrow(size);
}
void* operator new[](std::size_t size) {
    return NewOrThrow(size);
}
// The nothrow forms count like the others but hand a failure back as null.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    Note(size, Via::New);
    return __libc_malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    Note(size, Via::New);
    return __libc_malloc(size ? size : 1);
}
void* operator new(std::size_t size, std::align_val_t alignment) {
    return AlignedNewOrThrow(size, alignment);
}
void* operator new[](std::size_t size, std::align_val_t alignment) {
    return AlignedNewOrThrow(size, alignment);
}
// All the delete forms end in the same call, which needs neither size nor alignment. They must
// stay paired with the operators above, which take their memory from the same heap.
void operator delete(void* p) noexcept {
    __libc_free(p);
}
void operator delete[](void* p) noexcept {
    __libc_free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    __libc_free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    __libc_free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
    __libc_free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    __libc_free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    __libc_free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    __libc_free(p);
}
