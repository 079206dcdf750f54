// The room left on a folder's file system, for work that can tell
// beforehand what it will write and would rather ask than fill the disk.
// A file system hands out space in whole blocks and gives every file an
// entry (an inode) of a limited stock: both are counted, never bare bytes.
#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace platform {

// Blocks and file entries: what files take of a file system, or what it
// has left.
struct DiskUse {
    std::uint64_t blocks = 0;
    std::uint64_t entries = 0;
};

struct DiskRoom {
    // Blocks an unprivileged process may still take, and their size in
    // bytes (the unit every file's space is counted in).
    std::uint64_t freeBlocks = 0;
    std::uint64_t blockSize = 0;
    // Files an unprivileged process may still make; nothing when the file
    // system keeps no count of its entries (and so sets no limit on them).
    std::optional<std::uint64_t> freeEntries;
};

// The room of the file system that holds the folder ("" is the current
// folder); nothing when it cannot be told.
std::optional<DiskRoom> FreeDiskRoom(const std::string& folder);

// The blocks a file of the given size takes: its bytes in whole blocks, at
// least one for a file that holds any, and the block map of a large file
// on the file systems that keep one (a block of pointers for every
// blockSize / 4 blocks beyond the first twelve).
std::uint64_t FileBlocks(std::uint64_t bytes, std::uint64_t blockSize);
// The blocks a folder grows by for that many new entries of names of that
// length (an entry holds 8 bytes and its name, in steps of 4 bytes).
std::uint64_t FolderBlocks(std::uint64_t entries, std::size_t nameLength, std::uint64_t blockSize);
// What removing the file or link at path gives back to its file system (a
// link is never followed): the whole blocks it holds and its entry.
// Nothing for a file that another link keeps, for anything other than a
// file or a link, and for what cannot be examined.
DiskUse SpaceFreedByRemoving(const std::string& path, std::uint64_t blockSize);

} // namespace platform
