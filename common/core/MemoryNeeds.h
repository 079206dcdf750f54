// Work that can tell beforehand how much memory its arrays take checks it
// against what the process can still have, and is refused at once rather
// than after it has taken what it could (or, where the system promises
// more than it has, after the machine has run short).
#pragma once
#include "platform/core/Memory.h"

#include <cstdint>
#include <limits>
#include <new>

namespace common {

// Throws Error::Memory() when the process cannot have `bytes` more
// (platform::AvailableMemory: the system, its control group and the
// address-space limit of the process).
template <class Error> void RequireMemory(std::uint64_t bytes)
{
    if (bytes > platform::AvailableMemory())
        throw Error::Memory();
}

// The same check for code whose callers turn a failed allocation into their
// message (the kernels, the readers): std::bad_alloc, as the allocation
// itself would throw where the system says no at once.
inline void RequireAllocation(std::uint64_t bytes)
{
    if (bytes > platform::AvailableMemory())
        throw std::bad_alloc();
}

// The bytes of `count` elements of `size` bytes; the largest number when
// the product does not fit, which no process can have.
inline std::uint64_t ArrayBytes(std::uint64_t count, std::uint64_t size)
{
    return size != 0 && count > std::numeric_limits<std::uint64_t>::max() / size
               ? std::numeric_limits<std::uint64_t>::max()
               : count * size;
}

// The bytes of a block grid's cell raster (a 16-bit colour per cell) and of
// its node numbers (a 32-bit number per grid point).
inline std::uint64_t BlockGridArrayBytes(std::uint64_t nx, std::uint64_t ny, std::uint64_t nz)
{
    return nx * ny * nz * sizeof(std::uint16_t) + (nx + 1) * (ny + 1) * (nz + 1) * sizeof(std::int32_t);
}

} // namespace common
