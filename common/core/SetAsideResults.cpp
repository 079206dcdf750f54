// Setting a run's earlier result files aside under its lock, putting them
// back at its end or stop, and putting back those of runs that were stopped
// where no handler could.
#include "common/core/SetAsideResults.h"

#include "platform/core/StopSignals.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <string_view>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace common {

namespace {

// The lock file of a set-aside folder, and the name it is made under: it
// takes its name only once it is locked, so that a later run never finds it
// unlocked while its run lives.
constexpr const char* kLockName = ".lock";
constexpr const char* kLockMaking = ".lock.new";

} // namespace

// The paths are made before the files move, so that putting them back only
// tests, renames and removes files by name, which a signal handler may do as
// well.
struct SetAsideFolder {
    std::vector<std::string> names;                         // the working folder's files
    std::vector<std::pair<std::string, std::string>> moves; // set-aside path, its own name
    std::string folder;
    std::string lock; // the lock file's path; "" when no lock could be had
    int lockFile = -1;
};

namespace {

// The end of a run: a failed run that wrote none of its own files gets the
// earlier ones back; otherwise they go.
void PutBack(const SetAsideFolder& s, bool failed)
{
    bool wrote = false;
    for (const std::string& name : s.names)
        wrote = wrote || ::access(name.c_str(), F_OK) == 0;
    for (const auto& [aside, name] : s.moves) {
        if (failed && !wrote)
            ::rename(aside.c_str(), name.c_str());
        else
            ::unlink(aside.c_str());
    }
    if (!s.lock.empty())
        ::unlink(s.lock.c_str());
    ::rmdir(s.folder.c_str());
}

std::atomic<const SetAsideFolder*> g_running{nullptr};

// A run stopped by Ctrl+C, a timeout or a closed terminal fails as any
// failed run does.
void PutBackOnStop()
{
    if (const SetAsideFolder* s = g_running.load())
        PutBack(*s, true);
}

// Locks the folder for the life of the run. Without a lock (a file system
// that takes none) the folder has no lock file, and later runs leave it
// alone as they would a run just starting.
void LockFolder(SetAsideFolder& s)
{
    const std::string making = s.folder + "/" + kLockMaking;
    const int file = ::open(making.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (file < 0)
        return;
    const std::string lock = s.folder + "/" + kLockName;
    if (::flock(file, LOCK_EX | LOCK_NB) != 0 || ::rename(making.c_str(), lock.c_str()) != 0) {
        ::close(file);
        ::unlink(making.c_str());
        return;
    }
    s.lock = lock;
    s.lockFile = file;
}

void Unlock(SetAsideFolder& s)
{
    if (s.lockFile >= 0)
        ::close(s.lockFile);
    s.lockFile = -1;
    s.lock.clear();
}

} // namespace

SetAsideResults::SetAsideResults(const char* driver, const std::vector<std::string>& names)
    : m_set(std::make_unique<SetAsideFolder>())
{
    SetAsideFolder& set = *m_set;
    set.names = names;
    std::vector<std::string> present;
    for (const std::string& name : names) {
        struct stat file {};
        if (::stat(name.c_str(), &file) == 0 && S_ISREG(file.st_mode))
            present.push_back(name);
    }
    if (present.empty())
        return;
    std::string pattern = "." + std::string(driver) + "-" + std::to_string(::getpid()) + ".kept.XXXXXX";
    if (::mkdtemp(pattern.data()) == nullptr) {
        m_error = std::strerror(errno);
        return;
    }
    set.folder = pattern;
    LockFolder(set);
    for (const std::string& name : present) {
        const std::string aside = set.folder + "/" + name;
        if (::rename(name.c_str(), aside.c_str()) == 0)
            set.moves.emplace_back(aside, name);
    }
    if (set.moves.empty()) {
        PutBack(set, false);
        Unlock(set);
        return;
    }
    g_running.store(&set);
    platform::SetStopAction(PutBackOnStop);
}

SetAsideResults::~SetAsideResults()
{
    Finish(true);
}

void SetAsideResults::Finish(bool failed)
{
    if (m_set->moves.empty())
        return;
    platform::SetStopAction(nullptr);
    g_running.store(nullptr);
    // A stop from here on leaves the folder, which the next run puts back
    // once the lock is gone with this process.
    PutBack(*m_set, failed);
    Unlock(*m_set);
    m_set->moves.clear();
}

namespace {

// ".<driver>-<pid>.kept.XXXXXX", as SetAsideResults names its folders.
bool IsSetAsideFolderName(std::string_view name)
{
    constexpr std::string_view kKept = ".kept.";
    const std::size_t kept = name.rfind(kKept);
    if (name.size() < 2 || name[0] != '.' || kept == std::string_view::npos ||
        name.size() != kept + kKept.size() + 6)
        return false;
    const std::size_t dash = name.rfind('-', kept);
    if (dash == std::string_view::npos || dash < 2 || dash + 1 == kept)
        return false;
    for (std::size_t i = dash + 1; i < kept; ++i)
        if (name[i] < '0' || name[i] > '9')
            return false;
    return true;
}

// The entries of a folder, but "." and "..".
std::vector<std::string> FolderEntries(int folder)
{
    std::vector<std::string> names;
    const int copy = ::dup(folder);
    DIR* d = copy < 0 ? nullptr : ::fdopendir(copy);
    if (!d) {
        if (copy >= 0)
            ::close(copy);
        return names;
    }
    while (const dirent* e = ::readdir(d)) {
        const std::string_view name = e->d_name;
        if (name != "." && name != "..")
            names.emplace_back(name);
    }
    ::closedir(d);
    return names;
}

// Moves a file of the folder to its name in the working folder, never over
// a file written there since.
bool PutBackFile(int folder, const std::string& name)
{
    if (::renameat2(folder, name.c_str(), AT_FDCWD, name.c_str(), RENAME_NOREPLACE) == 0)
        return true;
    // A file system that cannot rename so: a test first.
    struct stat there {};
    return (errno == EINVAL || errno == ENOSYS) && ::fstatat(AT_FDCWD, name.c_str(), &there, AT_SYMLINK_NOFOLLOW) != 0 &&
           errno == ENOENT && ::renameat(folder, name.c_str(), AT_FDCWD, name.c_str()) == 0;
}

// Puts back the files of a stopped run's folder (already locked by the
// caller); false when any stays there.
bool PutBackFolder(const char* driver, const std::string& name, int folder)
{
    std::vector<std::string> files;
    bool strange = false; // an entry no run of ours put there
    for (const std::string& entry : FolderEntries(folder)) {
        struct stat file {};
        if (entry == kLockName)
            continue;
        if (entry[0] != '.' && ::fstatat(folder, entry.c_str(), &file, AT_SYMLINK_NOFOLLOW) == 0 &&
            S_ISREG(file.st_mode))
            files.push_back(entry);
        else
            strange = true;
    }
    // The run had moved each of them away from its name: a file there now
    // was written since.
    std::string newer;
    for (const std::string& file : files) {
        struct stat there {};
        if (::fstatat(AT_FDCWD, file.c_str(), &there, AT_SYMLINK_NOFOLLOW) == 0 || errno != ENOENT)
            newer += (newer.empty() ? "" : ", ") + file;
    }
    if (newer.empty())
        for (const std::string& file : files)
            strange |= !PutBackFile(folder, file);
    if (!newer.empty() || strange) {
        std::fprintf(stderr,
                     "%s: the earlier result files that a stopped run set aside stay in %s%s%s\n", driver,
                     name.c_str(), newer.empty() ? "" : ": newer files of their names are in the working folder: ",
                     newer.c_str());
        return false;
    }
    return true;
}

} // namespace

void PutBackStoppedRunsResults(const char* driver)
{
    const int here = ::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (here < 0)
        return;
    std::vector<std::string> names = FolderEntries(here);
    ::close(here);
    for (const std::string& name : names) {
        if (!IsSetAsideFolderName(name))
            continue;
        const int folder = ::open(name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (folder < 0)
            continue;
        // A folder without its lock file is a run's that is just starting,
        // or one that this build did not make: not ours to judge.
        const int lock = ::openat(folder, kLockName, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        struct stat file {};
        // A lock file taken off its folder has been dealt with by another
        // run that held it before.
        const bool over = lock >= 0 && ::fstat(lock, &file) == 0 && S_ISREG(file.st_mode) &&
                          ::flock(lock, LOCK_EX | LOCK_NB) == 0 && ::fstat(lock, &file) == 0 &&
                          file.st_nlink > 0;
        if (over && PutBackFolder(driver, name, folder)) {
            ::unlinkat(folder, kLockName, 0);
            ::unlinkat(AT_FDCWD, name.c_str(), AT_REMOVEDIR);
        }
        if (lock >= 0)
            ::close(lock);
        ::close(folder);
    }
}

} // namespace common
