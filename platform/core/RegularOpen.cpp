// Opening a regular file for reading after its kind is known.
#include "platform/core/RegularOpen.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace platform {

namespace {

// Closes a descriptor keeping errno as it was.
void CloseKeepingError(int fd)
{
    const int error = errno;
    ::close(fd);
    errno = error;
}

// The error a file of that kind is refused with.
int KindError(mode_t mode)
{
    return S_ISDIR(mode) ? EISDIR : EINVAL;
}

} // namespace

int OpenRegularForReading(int folder, const char* name, AtLink link, struct stat* st)
{
    const int noFollow = link == AtLink::Refuse ? O_NOFOLLOW : 0;
    // Only a place in the file system: nothing is read, and no driver's or
    // pipe's open runs.
    const int place = ::openat(folder, name, O_PATH | O_CLOEXEC | noFollow);
    if (place < 0)
        return -1;
    struct stat seen {};
    if (::fstat(place, &seen) != 0) {
        CloseKeepingError(place);
        return -1;
    }
    if (!S_ISREG(seen.st_mode)) {
        ::close(place);
        errno = KindError(seen.st_mode);
        return -1;
    }
    // Without O_NONBLOCK the open of a pipe waits for a writer: the open by
    // name below may meet one that took the file's place meanwhile.
    constexpr int kRead = O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
    char self[40];
    std::snprintf(self, sizeof self, "/proc/self/fd/%d", place);
    int fd = ::open(self, kRead);
    if (fd < 0 && (errno == ENOENT || errno == ENOTDIR) && ::access("/proc/self/fd", F_OK) != 0)
        fd = ::openat(folder, name, kRead | noFollow);
    if (fd < 0) {
        CloseKeepingError(place);
        return -1;
    }
    ::close(place);
    // The file opened is the one looked at (always so through /proc; by
    // name another may have taken its place).
    struct stat opened {};
    if (::fstat(fd, &opened) != 0) {
        CloseKeepingError(fd);
        return -1;
    }
    if (!S_ISREG(opened.st_mode) || opened.st_dev != seen.st_dev || opened.st_ino != seen.st_ino) {
        ::close(fd);
        errno = KindError(opened.st_mode);
        return -1;
    }
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0)
        ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    if (st)
        *st = opened;
    return fd;
}

} // namespace platform
