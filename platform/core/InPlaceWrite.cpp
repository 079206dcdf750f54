// Writing a file over its own bytes with its room reserved first.
#include "platform/core/InPlaceWrite.h"

#include "platform/core/StopSignals.h"

#include <cerrno>
#include <cstdint>
#include <fcntl.h>
#include <sys/statfs.h>
#include <sys/statvfs.h>
#include <unistd.h>
#include <vector>

namespace platform {

namespace {

// File systems that write every changed block anew (copy on write): bytes
// written over a file's own need room of their own until the old ones go.
bool CopiesOnWrite(int fd)
{
    struct statfs fs {};
    if (::fstatfs(fd, &fs) != 0)
        return false;
    switch (static_cast<std::uint64_t>(static_cast<std::uint32_t>(fs.f_type))) {
    case 0x9123683Eu: // btrfs
    case 0x2FC12FC1u: // zfs
    case 0xCA451A4Eu: // bcachefs
    case 0x3434u:     // nilfs
        return true;
    default:
        return false;
    }
}

// Whether the free room of the file system holds what writing `length`
// bytes over the file of status `old` needs: on a file system that writes
// in place only the blocks it does not have yet, else all of them; with
// `mapped`, where nothing could be reserved, the blocks that map a file's
// data as well (MappedFileBlocks), which the file system takes as it
// writes. ENOSPC when it does not; 0 when it does or the file system tells
// no room (it counts no blocks).
int CheckRoom(int fd, const struct stat& old, off_t length, bool copiesOnWrite, bool mapped)
{
    struct statvfs fs {};
    if (::fstatvfs(fd, &fs) != 0 || fs.f_blocks == 0)
        return 0;
    const std::uint64_t unit = fs.f_frsize != 0 ? fs.f_frsize : fs.f_bsize;
    if (unit == 0)
        return 0;
    std::uint64_t need = (static_cast<std::uint64_t>(length) + unit - 1) / unit;
    if (mapped)
        need = MappedFileBlocks(need, unit);
    if (!copiesOnWrite) {
        // The file's blocks, its mapping blocks among them.
        const std::uint64_t have = static_cast<std::uint64_t>(old.st_blocks) * 512 / unit;
        need = need > have ? need - have : 0;
    }
    // Root may use the blocks kept for it; any other user only those left.
    const std::uint64_t free = ::geteuid() == 0 ? fs.f_bfree : fs.f_bavail;
    return need > free ? ENOSPC : 0;
}

// Reserves the blocks of the first `length` bytes of the file without
// changing its length; 0, or why not (EOPNOTSUPP where the file system
// reserves nothing).
int Reserve(int fd, off_t length)
{
    if (length == 0)
        return 0;
    int result;
    do
        result = ::fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, length);
    while (result != 0 && errno == EINTR);
    if (result == 0)
        return 0;
    return errno == ENOSYS ? EOPNOTSUPP : errno;
}

// Puts the old length back (dropping any block reserved beyond it); with
// `untouched`, when no byte was written, the time of the last change too,
// where the user may set it, so that the file is as it was.
void PutBack(int fd, const struct stat& old, bool untouched)
{
    int result;
    do
        result = ::ftruncate(fd, old.st_size);
    while (result != 0 && errno == EINTR);
    if (untouched) {
        const struct timespec times[2] = {{0, UTIME_OMIT}, old.st_mtim};
        (void)::futimens(fd, times);
    }
}

// Writes the bytes of `from` over the file from its start; 0, or why not,
// with `at` the count written.
int CopyOver(int from, int fd, off_t& at)
{
    std::vector<char> buffer(1 << 20);
    for (;;) {
        const ssize_t got = ::pread(from, buffer.data(), buffer.size(), at);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return errno;
        if (got == 0)
            return 0;
        for (ssize_t done = 0; done < got;) {
            const ssize_t n = ::pwrite(fd, buffer.data() + done, static_cast<std::size_t>(got - done), at);
            if (n > 0) {
                done += n;
                at += n;
                if (at == n)
                    StopTestPoint("the first bytes written in place");
            } else if (n == 0) {
                return EIO;
            } else if (errno != EINTR) {
                return errno;
            }
        }
    }
}

} // namespace

std::uint64_t MappedFileBlocks(std::uint64_t dataBlocks, std::uint64_t blockSize)
{
    // Twelve blocks in the file's own record, then one block of block
    // numbers (four bytes each), a block of such blocks, and a block of
    // those: each level maps `per` times the blocks of the one before.
    constexpr std::uint64_t kDirect = 12;
    const std::uint64_t per = blockSize / 4;
    if (per == 0)
        return dataBlocks;
    std::uint64_t total = dataBlocks;
    std::uint64_t left = dataBlocks > kDirect ? dataBlocks - kDirect : 0;
    std::uint64_t reach = per; // the data blocks one top block of this level maps
    for (int level = 1; level <= 3 && left > 0; ++level) {
        const std::uint64_t here = left < reach ? left : reach;
        // The blocks of this level's tree over `here` data blocks: one
        // per `per` of them, one per `per` of those, ... up to its top.
        for (std::uint64_t blocks = here, span = 1; span < reach; span *= per) {
            blocks = (blocks + per - 1) / per;
            total += blocks;
        }
        left -= here;
        if (reach > UINT64_MAX / per)
            break;
        reach *= per;
    }
    return total;
}

void WriteInPlace(const std::string& path, int from, FileSave& outcome)
{
    WriteInPlace(FolderOfFile(path), from, outcome);
}

void WriteInPlace(const FolderOfFile& folder, int from, FileSave& outcome)
{
    outcome.inPlace = true;
    // The file is found relative to its folder: under a held folder's name
    // that folder, and none once the name leads elsewhere.
    const int in = folder.Descriptor();
    if (in < 0) {
        outcome.error = folder.Error();
        return;
    }
    if (!folder.StillAtItsName()) {
        outcome.error = ESTALE;
        return;
    }
    struct stat before {};
    if (::fstatat(in, folder.Name().c_str(), &before, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(before.st_mode)) {
        outcome.error = EACCES; // another kind of file took the name: the folder's refusal stands
        return;
    }
    struct stat source {};
    if (::fstat(from, &source) != 0) {
        outcome.error = errno;
        return;
    }
    const off_t length = source.st_size;
    // Not cut at the open: the file keeps its bytes until the new ones go
    // over them.
    const int fd = ::openat(in, folder.Name().c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        outcome.error = errno;
        outcome.refused = errno == EACCES || errno == EPERM;
        return;
    }
    struct stat old {};
    if (::fstat(fd, &old) != 0 || !S_ISREG(old.st_mode) || old.st_dev != before.st_dev ||
        old.st_ino != before.st_ino) {
        ::close(fd);
        outcome.error = EACCES;
        return;
    }
    if (HasOtherNames(old)) {
        ::close(fd);
        outcome.error = EMLINK;
        outcome.linked = true;
        return;
    }
    // From here to the close a stop waits: it would leave the new bytes
    // over the old ones, not yet cut to their length.
    const HeldStops held;
    // The room first, then the reservation: a file system that cannot hold
    // the new bytes refuses them before the file is touched.
    const bool copiesOnWrite = CopiesOnWrite(fd);
    int error = CheckRoom(fd, old, length, copiesOnWrite, false);
    if (error == 0) {
        error = Reserve(fd, length);
        if (error == EOPNOTSUPP) // the room is held against the free room
            error = CheckRoom(fd, old, length, copiesOnWrite, true);
        else if (error != 0)
            PutBack(fd, old, true);
    }
    if (error != 0) {
        ::close(fd);
        outcome.error = error;
        return;
    }
    off_t at = 0;
    error = CopyOver(from, fd, at);
    // Cut to the new length only once the new bytes are there.
    bool changed = at > 0;
    if (error == 0) {
        if (::ftruncate(fd, at) != 0)
            error = errno;
        else
            changed = true;
    }
    if (error == 0 && ::fsync(fd) != 0)
        error = errno;
    if (error != 0) {
        PutBack(fd, old, !changed);
        ::close(fd);
    } else {
        // A close flushes what a network file system still holds; a second
        // descriptor keeps the file open to put it back when that fails.
        const int spare = ::dup(fd);
        if (::close(fd) != 0) {
            error = errno;
            if (spare >= 0)
                PutBack(spare, old, false);
        }
        if (spare >= 0)
            ::close(spare);
    }
    outcome.error = error;
    outcome.incomplete = error != 0 && changed;
}

namespace {

// Opens the file of the folder for writing over its bytes; -1 with errno.
int OpenInPlace(const FolderOfFile& folder)
{
    if (folder.Descriptor() < 0) {
        errno = folder.Error();
        return -1;
    }
    return ::openat(folder.Descriptor(), folder.Name().c_str(),
                    O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
}

} // namespace

int HoldRoomInPlace(const FolderOfFile& folder, off_t length, HeldRoom& held)
{
    const int fd = OpenInPlace(folder);
    if (fd < 0)
        return errno;
    int error = 0;
    if (::fstat(fd, &held.old) != 0)
        error = errno;
    else if (!S_ISREG(held.old.st_mode))
        error = EACCES;
    else if (HasOtherNames(held.old))
        error = EMLINK;
    else if (CopiesOnWrite(fd))
        error = EOPNOTSUPP; // a reservation holds no room for blocks written anew
    else if ((error = CheckRoom(fd, held.old, length, false, false)) == 0 && (error = Reserve(fd, length)) != 0 &&
             error != EOPNOTSUPP)
        PutBack(fd, held.old, true);
    ::close(fd);
    return error;
}

void ReleaseRoomInPlace(const FolderOfFile& folder, const HeldRoom& held)
{
    const int fd = OpenInPlace(folder);
    if (fd < 0)
        return;
    struct stat now {};
    if (::fstat(fd, &now) == 0 && now.st_dev == held.old.st_dev && now.st_ino == held.old.st_ino &&
        now.st_size == held.old.st_size)
        PutBack(fd, held.old, true);
    ::close(fd);
}

} // namespace platform
