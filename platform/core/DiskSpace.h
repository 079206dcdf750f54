// The free space of a folder's disk, for work that can tell beforehand how
// much it will write and would rather ask than fill the disk.
#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace platform {

// Bytes an unprivileged process may still write on the file system that
// holds the folder ("" is the current folder); nothing when it cannot be
// told.
std::optional<std::uint64_t> FreeDiskSpace(const std::string& folder);

} // namespace platform
