// The available memory from /proc, the control group and the limits.
#include "platform/core/Memory.h"

#include <algorithm>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <unistd.h>

namespace platform {

namespace {

constexpr std::uint64_t kUnlimited = std::numeric_limits<std::uint64_t>::max();

// MemAvailable and SwapFree of /proc/meminfo (kB there), in bytes.
std::uint64_t SystemAvailable()
{
    std::ifstream in("/proc/meminfo");
    std::string key;
    std::uint64_t kb = 0, available = 0, swap = 0;
    bool found = false;
    while (in >> key >> kb) {
        if (key == "MemAvailable:")
            available = kb, found = true;
        else if (key == "SwapFree:")
            swap = kb;
        in.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
    }
    return found ? (available + swap) * 1024 : kUnlimited;
}

// A number read from a file, kUnlimited when there is none ("max").
std::uint64_t NumberIn(const std::string& path)
{
    std::ifstream in(path);
    std::uint64_t value = 0;
    return in >> value ? value : kUnlimited;
}

// memory.max less memory.current of the process's control group (version 2).
std::uint64_t GroupAvailable()
{
    std::ifstream in("/proc/self/cgroup");
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("0::", 0) != 0)
            continue;
        const std::string folder = "/sys/fs/cgroup" + line.substr(3);
        const std::uint64_t limit = NumberIn(folder + "/memory.max");
        if (limit == kUnlimited)
            return kUnlimited;
        const std::uint64_t used = NumberIn(folder + "/memory.current");
        return used == kUnlimited ? limit : limit - std::min(limit, used);
    }
    return kUnlimited;
}

// The address-space limit less the process's present size.
std::uint64_t AddressSpaceLeft()
{
    rlimit limit{};
    if (getrlimit(RLIMIT_AS, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY)
        return kUnlimited;
    std::ifstream statm("/proc/self/statm");
    std::uint64_t pages = 0;
    statm >> pages;
    const std::uint64_t used = pages * std::uint64_t(sysconf(_SC_PAGESIZE));
    return limit.rlim_cur - std::min<std::uint64_t>(limit.rlim_cur, used);
}

} // namespace

std::uint64_t AvailableMemory()
{
    return std::min({SystemAvailable(), GroupAvailable(), AddressSpaceLeft()});
}

} // namespace platform
