#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace voxa::test {

// Which heap calls a count takes in.
enum class HeapCalls {
    All,          // operator new and the malloc family
    OperatorNew,  // C++ allocations only: what C libraries underneath (a GL driver) take is left
                  // out
};

// Counts the heap allocations of the whole process while a counting scope is open. It is defined
// in tests/support/CountingAllocator.cpp, which replaces the global allocation functions: only a
// binary that links that file can use it.
class AllocationCounter {
public:
    explicit AllocationCounter(HeapCalls counted = HeapCalls::All);  // starts counting
    ~AllocationCounter();
    AllocationCounter(const AllocationCounter&) = delete;
    AllocationCounter& operator=(const AllocationCounter&) = delete;

    std::uint64_t Count() const;
    // Stops and restarts counting, for work of the test's own between counted stretches.
    void Pause();
    void Resume();
    // The sizes of the first allocations counted, to tell what they were.
    std::vector<std::size_t> FirstSizes() const;
};

}  // namespace voxa::test
