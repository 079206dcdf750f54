// An array of fixed-size records with a count and a capacity, as the
// programs' model stores keep their block and boundary-condition lists.
#pragma once
#include "common/core/MemoryNeeds.h"

#include <algorithm>
#include <cstddef>
#include <limits>
#include <new>
#include <vector>

namespace common {

// An array of records with a count (records in use) and a capacity (records
// allocated); Size is the width of both, as the files and tables rely on it.
template <typename T, typename Size> struct RecordArray {
    std::vector<T> data;
    Size count = 0;
    Size capacity = 0;

    // Grows to n records, keeping the old ones; never shrinks, never changes
    // the count; a failed allocation leaves the array as it was.
    bool Grow(std::size_t n)
    {
        if (n <= static_cast<std::size_t>(capacity))
            return true;
        try {
            // A count read from a file can ask for more than the process may
            // have: the new array is held against the memory left before it
            // is made.
            RequireAllocation(ArrayBytes(n, sizeof(T)));
            data.resize(n);
        } catch (const std::bad_alloc&) {
            return false;
        }
        capacity = static_cast<Size>(n);
        return true;
    }
    void Free()
    {
        std::vector<T>().swap(data);
        count = 0;
        capacity = 0;
    }
    // The record at index `at` (clamped to 0..count; the later records move
    // down), a full array first grown to count + 1 + margin records, at
    // most `limit`; false, nothing changed, when the memory cannot be had.
    bool Insert(std::size_t at, std::size_t margin, std::size_t limit, const T& record)
    {
        const std::size_t n = static_cast<std::size_t>(count);
        if (n + 1 > static_cast<std::size_t>(capacity) && !Grow(std::min(n + 1 + margin, limit)))
            return false;
        at = std::min(at, n);
        std::move_backward(data.begin() + static_cast<std::ptrdiff_t>(at), data.begin() + static_cast<std::ptrdiff_t>(n),
                           data.begin() + static_cast<std::ptrdiff_t>(n + 1));
        data[at] = record;
        count = static_cast<Size>(n + 1);
        return true;
    }
    // Removes record `at` (the later records move up); false when there is
    // none.
    bool Remove(std::size_t at)
    {
        const std::size_t n = count > 0 ? static_cast<std::size_t>(count) : 0;
        if (at >= n)
            return false;
        std::move(data.begin() + static_cast<std::ptrdiff_t>(at + 1), data.begin() + static_cast<std::ptrdiff_t>(n),
                  data.begin() + static_cast<std::ptrdiff_t>(at));
        count = static_cast<Size>(n - 1);
        return true;
    }
    // A record at index `at` (0..count), the later ones one place up; the
    // array grows by `growBy` records when it is full. False, nothing
    // changed, when the memory cannot be had or the count would overflow.
    bool InsertAt(std::size_t at, std::size_t growBy, const T& record = T{})
    {
        constexpr std::size_t kLargest = std::numeric_limits<Size>::max();
        if (at > static_cast<std::size_t>(count) || static_cast<std::size_t>(count) == kLargest)
            return false;
        return Insert(at, growBy > 0 ? growBy - 1 : 0, kLargest, record);
    }
    // Removes record `at` (< count); the later ones move down.
    void EraseAt(std::size_t at) { Remove(at); }
    T& operator[](std::size_t i) { return data[i]; }
    const T& operator[](std::size_t i) const { return data[i]; }
};

} // namespace common
