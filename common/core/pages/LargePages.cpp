// The programs' allocation functions: large arrays (the equation system and
// its pattern, the factor, the solver's vectors, the work arrays of a run)
// are asked to live on transparent huge pages. One page-table entry then
// covers 2 MiB instead of 4 KiB, so the gathers of the matrix product and of
// the substitutions miss the address cache far less, and a first touch
// faults once per 2 MiB instead of once per 4 KiB. The system only grants
// huge pages to ranges that ask for them (its usual setting), so the request
// is made here, once per large block, before the block is first touched.
//
// Every block still comes from malloc and goes back through free, exactly
// as the library's own functions do; only the advice is added, and a system
// that declines it changes nothing but the speed.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <new>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace {

// Blocks below this size are left to the allocator as they are: they hold
// at most one whole huge page, and most small blocks never reach it.
constexpr std::size_t kLargeBlock = std::size_t{4} << 20;
constexpr std::uintptr_t kHugePage = std::uintptr_t{2} << 20;

void AdviseHugePages(void* block, std::size_t size)
{
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    if (size < kLargeBlock)
        return;
    const std::uintptr_t begin = reinterpret_cast<std::uintptr_t>(block);
    const std::uintptr_t first = (begin + kHugePage - 1) & ~(kHugePage - 1);
    const std::uintptr_t last = (begin + size) & ~(kHugePage - 1);
    if (last > first)
        madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
#else
    (void)block;
    (void)size;
#endif
}

void* Allocate(std::size_t size)
{
    void* block = std::malloc(size == 0 ? 1 : size);
    if (block != nullptr)
        AdviseHugePages(block, size);
    return block;
}

void* AllocateOrThrow(std::size_t size)
{
    for (;;) {
        if (void* block = Allocate(size))
            return block;
        std::new_handler handler = std::get_new_handler();
        if (handler == nullptr)
            throw std::bad_alloc();
        handler();
    }
}

} // namespace

void* operator new(std::size_t size)
{
    return AllocateOrThrow(size);
}

void* operator new[](std::size_t size)
{
    return AllocateOrThrow(size);
}

void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    try {
        return AllocateOrThrow(size);
    } catch (...) {
        return nullptr;
    }
}

void* operator new[](std::size_t size, const std::nothrow_t&) noexcept
{
    try {
        return AllocateOrThrow(size);
    } catch (...) {
        return nullptr;
    }
}

void operator delete(void* block) noexcept
{
    std::free(block);
}

void operator delete[](void* block) noexcept
{
    std::free(block);
}

void operator delete(void* block, std::size_t) noexcept
{
    std::free(block);
}

void operator delete[](void* block, std::size_t) noexcept
{
    std::free(block);
}

void operator delete(void* block, const std::nothrow_t&) noexcept
{
    std::free(block);
}

void operator delete[](void* block, const std::nothrow_t&) noexcept
{
    std::free(block);
}
