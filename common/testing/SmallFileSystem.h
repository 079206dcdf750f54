// A small file system of a test's own, to show what a write does when the
// disk is full: a tmpfs, or an ext4 or ext2 file system in an image file,
// mounted in a mount namespace of a child process (so that no other process
// sees it and it goes with the child), then filled. It needs root (or the
// capability to mount), and for an image mkfs and a loop device; a test
// skips where the machine gives neither. Header-only; used by the tests, never by a program.
#pragma once
#include "common/testing/ChildRun.h"

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <sched.h>
#include <string>
#include <sys/mount.h>
#include <sys/statvfs.h>
#include <unistd.h>
#include <vector>

namespace common::testing {

// ext2 reserves no blocks for a file (no fallocate) and has blocks of 1 kB
// here.
enum class SmallFileSystemKind { Tmpfs, Ext4, Ext2 };

inline const char* SmallFileSystemName(SmallFileSystemKind kind)
{
    switch (kind) {
    case SmallFileSystemKind::Tmpfs:
        return "tmpfs";
    case SmallFileSystemKind::Ext4:
        return "ext4";
    case SmallFileSystemKind::Ext2:
        break;
    }
    return "ext2";
}

struct SmallFileSystemRun {
    bool ran = false; // false: no such file system could be had here, and text says why
    std::string text; // what the work returned
};

// Runs work in a child process with a file system of that kind and size
// mounted at `folder` (made first when missing; the image of an ext4 one
// lies beside it), seen only by that child and its children.
inline SmallFileSystemRun RunOnSmallFileSystem(SmallFileSystemKind kind, const std::string& folder,
                                               unsigned kilobytes, const std::function<std::string()>& work)
{
    namespace fs = std::filesystem;
    constexpr char kCannot = '\x01';
    std::error_code ec;
    fs::create_directories(folder, ec);
    const std::string image = folder + ".img";
    const std::optional<std::string> out = RunInChild([&]() -> std::string {
        const auto cannot = [](const std::string& why) { return std::string(1, kCannot) + why; };
        if (::unshare(CLONE_NEWNS) != 0)
            return cannot("no mount namespace can be made here (not root?)");
        if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
            return cannot("the mounts cannot be made private");
        if (kind == SmallFileSystemKind::Tmpfs) {
            const std::string options = "size=" + std::to_string(kilobytes) + "k,mode=0755";
            if (::mount("tmpfs", folder.c_str(), "tmpfs", 0, options.c_str()) != 0)
                return cannot("a tmpfs cannot be mounted here");
        } else {
            const std::string quiet = " >/dev/null 2>&1";
            const std::string name = SmallFileSystemName(kind);
            const std::string mkfs = kind == SmallFileSystemKind::Ext2 ? "mkfs.ext2 -b 1024" : "mkfs.ext4";
            const std::string make = "truncate -s " + std::to_string(kilobytes) + "k '" + image + "' && " +
                                     mkfs + " -q -F -m 0 '" + image + "'" + quiet;
            if (std::system(make.c_str()) != 0)
                return cannot("no " + name + " image can be made here (" + mkfs + ")");
            const std::string mount =
                "mount -t " + name + " -o loop '" + image + "' '" + folder + "'" + quiet;
            if (std::system(mount.c_str()) != 0)
                return cannot("an " + name + " image cannot be mounted here (no loop device?)");
            ::chmod(folder.c_str(), 0755);
        }
        return work();
    }, 120);
    fs::remove(image, ec);
    if (!out)
        return {false, "the child process did not end normally"};
    if (!out->empty() && out->front() == kCannot)
        return {false, out->substr(1)};
    return {true, *out};
}

// Fills the file system of the file `path` (made) until it takes no more,
// then gives back `leave` bytes of it; the free room it then has (bytes, as
// a user without privileges sees it).
inline std::uint64_t FillFileSystem(const std::string& path, std::uint64_t leave)
{
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0)
        return 0;
    const std::vector<char> zeros(4096, '\x5a');
    off_t size = 0;
    for (;;) {
        const ssize_t n = ::write(fd, zeros.data(), zeros.size());
        if (n <= 0)
            break;
        size += n;
    }
    ::fsync(fd);
    // Whatever a delayed allocation still held back.
    while (::write(fd, zeros.data(), 1) == 1)
        ++size;
    ::fsync(fd);
    (void)::ftruncate(fd, size > static_cast<off_t>(leave) ? size - static_cast<off_t>(leave) : 0);
    ::fsync(fd);
    struct statvfs st {};
    ::fstatvfs(fd, &st);
    ::close(fd);
    return static_cast<std::uint64_t>(st.f_bavail) * st.f_frsize;
}

} // namespace common::testing
