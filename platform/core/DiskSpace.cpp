// Room on a folder's file system through statvfs, and what files take of it.
#include "platform/core/DiskSpace.h"

#include <algorithm>
#include <sys/stat.h>
#include <sys/statvfs.h>

namespace platform {

std::optional<DiskRoom> FreeDiskRoom(const std::string& folder)
{
    struct statvfs s {};
    if (::statvfs(folder.empty() ? "." : folder.c_str(), &s) != 0)
        return std::nullopt;
    DiskRoom room;
    // Free blocks are counted in fragments, the unit of allocation.
    room.blockSize = s.f_frsize != 0 ? s.f_frsize : s.f_bsize;
    if (room.blockSize == 0)
        return std::nullopt;
    room.freeBlocks = s.f_bavail;
    // A file system that gives no total of entries (f_files 0) limits none.
    if (s.f_files != 0)
        room.freeEntries = s.f_favail;
    return room;
}

std::uint64_t FileBlocks(std::uint64_t bytes, std::uint64_t blockSize)
{
    if (bytes == 0 || blockSize == 0)
        return 0;
    const std::uint64_t data = (bytes + blockSize - 1) / blockSize;
    const std::uint64_t perMapBlock = std::max<std::uint64_t>(1, blockSize / 4);
    const std::uint64_t map = data > 12 ? (data - 12 + perMapBlock - 1) / perMapBlock : 0;
    return data + map;
}

std::uint64_t FolderBlocks(std::uint64_t entries, std::size_t nameLength, std::uint64_t blockSize)
{
    if (entries == 0 || blockSize == 0)
        return 0;
    const std::uint64_t entryBytes = (8 + nameLength + 3) / 4 * 4;
    return (entries * entryBytes + blockSize - 1) / blockSize;
}

DiskUse SpaceFreedByRemoving(const std::string& path, std::uint64_t blockSize)
{
    struct stat st {};
    if (blockSize == 0 || ::lstat(path.c_str(), &st) != 0)
        return {};
    if (!S_ISLNK(st.st_mode) && !(S_ISREG(st.st_mode) && st.st_nlink == 1))
        return {};
    // st_blocks counts 512-byte units of what the file holds on the disk.
    return {static_cast<std::uint64_t>(st.st_blocks) * 512 / blockSize, 1};
}

} // namespace platform
