// The attributes of a file that the system holds to for every user, root
// included: immutable (chattr +i: no change, no new name, no removal) and
// append-only (chattr +a: it may only grow). A test sets one to show the
// refusal it causes, and clears it again, so that its folder can go.
// Header-only; used by the tests, never by a program.
#pragma once
#include <fcntl.h>
#include <filesystem>
#include <linux/fs.h>
#include <string>
#include <sys/ioctl.h>
#include <unistd.h>
#include <vector>

namespace common::testing {

// Sets (on) or clears the flag (FS_IMMUTABLE_FL, FS_APPEND_FL) of the file
// or folder at path (a link is not followed); false where the user (only
// root may) or the file system cannot.
inline bool SetFileFlag(const std::string& path, int flag, bool on)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return false;
    int flags = 0;
    bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    if (done) {
        flags = on ? flags | flag : flags & ~flag;
        done = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    ::close(fd);
    return done;
}

// The flags a test set, cleared again at its end (also where it failed on
// the way), in the order they were set.
class FileFlags {
  public:
    FileFlags() = default;
    FileFlags(const FileFlags&) = delete;
    FileFlags& operator=(const FileFlags&) = delete;
    ~FileFlags()
    {
        for (auto it = m_set.rbegin(); it != m_set.rend(); ++it)
            SetFileFlag(it->first, it->second, false);
    }
    // Sets the flag of the file at path; false where it cannot be.
    bool Set(const std::string& path, int flag)
    {
        if (!SetFileFlag(path, flag, true))
            return false;
        m_set.emplace_back(path, flag);
        return true;
    }

  private:
    std::vector<std::pair<std::string, int>> m_set;
};

// Sets the flag of each hidden file in the folder under which a Save of
// several files keeps an old file (".<name>.old") while it goes on; the
// paths of those set.
inline std::vector<std::string> SetFlagOfHiddenOldFiles(const std::string& folder, int flag, FileFlags& flags)
{
    std::vector<std::string> set;
    for (const std::filesystem::directory_entry& e : std::filesystem::directory_iterator(folder))
        if (e.path().extension() == ".old" && flags.Set(e.path().string(), flag))
            set.push_back(e.path().string());
    return set;
}

// Why a test that needs the flags does not run here: they need root, and a
// file system that keeps them. "" where it runs.
inline std::string FileFlagsRefused(const std::string& probePath)
{
    if (::geteuid() != 0)
        return "only root may set a file's immutable or append-only flag";
    const int fd = ::open(probePath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd >= 0)
        ::close(fd);
    const bool kept = SetFileFlag(probePath, FS_APPEND_FL, true);
    SetFileFlag(probePath, FS_APPEND_FL, false);
    ::unlink(probePath.c_str());
    return kept ? "" : "the file system here keeps no immutable or append-only flag";
}

} // namespace common::testing
