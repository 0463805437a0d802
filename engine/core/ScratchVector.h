#pragma once

#include <cstddef>
#include <utility>
#include <vector>

namespace engine {

// A vector lent for the length of one scope and given back cleared with its storage kept, for the
// lists a walk gathers before it calls out (the components of a subtree, the children of an
// object). Nested scopes take vectors of their own, so a callback may start the same walk again;
// once the deepest nesting has been seen, taking one allocates nothing. One set of spares per
// thread and element type.
template <class T>
class ScratchVector {
public:
    ScratchVector() {
        std::vector<std::vector<T>>* spares = Spares();
        if (spares && !spares->empty()) {
            items_ = std::move(spares->back());
            spares->pop_back();
        } else {
            // Each nesting depth keeps the storage of the longest list it has held; room for a
            // small list from the start keeps a short walk met late at a depth (a ground slot
            // holding a prop and an obstacle) from growing it then.
            items_.reserve(kFirstRoom);
        }
    }
    ~ScratchVector() {
        items_.clear();
        if (std::vector<std::vector<T>>* spares = Spares()) spares->push_back(std::move(items_));
    }
    ScratchVector(const ScratchVector&) = delete;
    ScratchVector& operator=(const ScratchVector&) = delete;

    std::vector<T>& operator*() { return items_; }
    std::vector<T>* operator->() { return &items_; }

    static constexpr std::size_t kFirstRoom = 16;

private:
    struct SpareLists {
        std::vector<std::vector<T>> lists;
        ~SpareLists() { gone = true; }
        // Set when the thread's spares are torn down: walks run after that (objects destroyed by
        // static teardown) use vectors of their own.
        static inline thread_local bool gone = false;
    };

    static std::vector<std::vector<T>>* Spares() {
        if (SpareLists::gone) return nullptr;
        thread_local SpareLists spares;
        return &spares.lists;
    }

    std::vector<T> items_;
};

}  // namespace engine
