// The memory a process may still take, for work that can tell beforehand
// how much it needs and would rather refuse than run the machine out.
#pragma once
#include <cstdint>
#include <string>

namespace platform {

// Bytes the process can still have: the system's available memory with its
// free swap, within the memory limit of the process's control group and
// the process's own address-space limit less what it holds already, each
// less what the process keeps (KeepMemory).
std::uint64_t AvailableMemory();

// What a process keeps from the work that asks AvailableMemory first, for
// what takes its memory without asking: the memory it fills (`memory`) and
// the address space it reserves without filling it (`addressSpace`: the
// stacks and heaps of threads that start later), which only an
// address-space limit counts.
struct KeptMemory {
    std::uint64_t memory = 0;
    std::uint64_t addressSpace = 0;
};

// From now on AvailableMemory answers beyond `kept` (nothing is kept until
// a program says so; an empty value keeps nothing again).
void KeepMemory(KeptMemory kept);

// The largest number: nothing limits the memory there.
inline constexpr std::uint64_t kNoMemoryLimit = ~std::uint64_t{0};

// What the memory controller of the process's control group still lets the
// process have, read from the files under `root` ("/" for the system's
// own): the controller's line of proc/self/cgroup (a version-1 hierarchy
// that holds the memory controller, else the version-2 one), its mount in
// proc/self/mountinfo, wherever the layout put it, and from the group's
// folder up to the mount's, each group's limit less its usage (version 1:
// memory.limit_in_bytes and memory.usage_in_bytes; version 2: memory.max and
// memory.current), the usage less the inactive file cache that the kernel
// takes back before it fails an allocation (memory.stat). The least of them
// binds. kNoMemoryLimit where no group limits memory or nothing tells.
std::uint64_t ControlGroupMemoryLeft(const std::string& root);

// The root AvailableMemory reads the control-group files under: "/", or the
// made-up system a test has put in a folder of its own (a test cannot make
// a control group, and a limit the allocator does not see is what shows a
// check made before the memory is taken).
void SetControlGroupRoot(const std::string& root);

} // namespace platform
