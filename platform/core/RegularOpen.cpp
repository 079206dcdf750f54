// Opening a regular file for reading after its kind is known.
#include "platform/core/RegularOpen.h"

#include <cerrno>
#include <cstdio>
#include <cstdint>
#include <fcntl.h>
#include <sys/vfs.h>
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

// The file systems whose files are the kernel's own interfaces: a regular
// file there holds no data of its size, and its read may wait for an event
// (the kernel log) or take what was meant for another reader, as a device's
// does. Their magic numbers as statfs gives them.
constexpr std::uint32_t kKernelFileSystems[] = {
    0x9fa0,     // proc
    0x62656572, // sysfs
    0x64626720, // debugfs
    0x74726163, // tracefs
    0x73636673, // securityfs
    0xf97cff8c, // selinuxfs
    0x43415d53, // smackfs
    0x5a3c69f0, // apparmorfs
    0x27e0eb,   // cgroup
    0x63677270, // cgroup2
    0xcafe4a11, // bpf
    0x62656570, // configfs
    0x6165676c, // pstore
    0xde5e81e4, // efivarfs
    0x42494e4d, // binfmt_misc
    0x65735543, // fusectl
    0x6e736673, // nsfs
    0x19800202, // mqueue
    0x67596969, // rpc_pipefs
    0x6e667364, // nfsd
    0xabba1974, // xenfs
    0x9fa2,     // usbdevfs
    0x7655821,  // resctrl
};

// Whether the place lies on one of the kernel's file systems.
bool OnKernelFileSystem(int place)
{
    struct statfs fs {};
    if (::fstatfs(place, &fs) != 0)
        return false;
    const auto type = static_cast<std::uint32_t>(fs.f_type);
    for (const std::uint32_t kernel : kKernelFileSystems)
        if (type == kernel)
            return true;
    return false;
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
    if (!S_ISREG(seen.st_mode) || OnKernelFileSystem(place)) {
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
