#pragma once

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

namespace engine {

// A first-in, first-out queue over one vector that keeps its storage: once it has held its most,
// pushing and popping take no heap memory (a std::deque gives its blocks back as it empties them
// and takes new ones as it fills, however steady its size).
template <class T>
class ReusingQueue {
public:
    bool empty() const { return head_ == items_.size(); }
    std::size_t size() const { return items_.size() - head_; }
    T& front() { return items_[head_]; }
    // Room for `count` items however the pushes and pops go.
    std::size_t capacity() const { return items_.capacity(); }
    void reserve(std::size_t count) { items_.reserve(count); }

    void pop_front() {
        items_[head_++] = T{};
        if (head_ == items_.size()) {
            items_.clear();
            head_ = 0;
        }
    }

    template <class... Args>
    void emplace_back(Args&&... args) {
        // The places popped at the front are taken back before the vector grows.
        if (items_.size() == items_.capacity()) Compact();
        items_.emplace_back(std::forward<Args>(args)...);
    }

    template <class Predicate>
    void erase_if(Predicate predicate) {
        Compact();
        std::erase_if(items_, predicate);
    }

    auto begin() const { return items_.begin() + static_cast<std::ptrdiff_t>(head_); }
    auto end() const { return items_.end(); }

private:
    void Compact() {
        items_.erase(items_.begin(), items_.begin() + static_cast<std::ptrdiff_t>(head_));
        head_ = 0;
    }

    std::vector<T> items_;
    std::size_t head_ = 0;
};

}  // namespace engine
