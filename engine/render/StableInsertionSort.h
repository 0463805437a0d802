#pragma once

#include <cstddef>
#include <utility>
#include <vector>

namespace engine {

// Sorts a short list in place, equal elements in their order: what std::stable_sort does, without
// the buffer it takes from the heap. Quadratic: for the handful of cameras or lights of a frame.
template <class T, class Less>
void StableInsertionSort(std::vector<T>& items, Less less) {
    for (std::size_t i = 1; i < items.size(); ++i) {
        T item = std::move(items[i]);
        std::size_t j = i;
        for (; j > 0 && less(item, items[j - 1]); --j)
            items[j] = std::move(items[j - 1]);
        items[j] = std::move(item);
    }
}

}  // namespace engine
