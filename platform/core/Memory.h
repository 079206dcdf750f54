// The memory a process may still take, for work that can tell beforehand
// how much it needs and would rather refuse than run the machine out.
#pragma once
#include <cstdint>

namespace platform {

// Bytes the process can still have: the system's available memory with its
// free swap, within the memory limit of the process's control group and
// the process's own address-space limit less what it holds already.
std::uint64_t AvailableMemory();

} // namespace platform
