// Free space of a folder's file system through statvfs.
#include "platform/core/DiskSpace.h"

#include <sys/statvfs.h>

namespace platform {

std::optional<std::uint64_t> FreeDiskSpace(const std::string& folder)
{
    struct statvfs s {};
    if (::statvfs(folder.empty() ? "." : folder.c_str(), &s) != 0)
        return std::nullopt;
    return static_cast<std::uint64_t>(s.f_bavail) * static_cast<std::uint64_t>(s.f_frsize);
}

} // namespace platform
