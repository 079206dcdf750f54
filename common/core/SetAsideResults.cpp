// Setting a run's earlier result files aside under its lock, putting them
// back at its end or stop, and putting back those of runs that were stopped
// where no handler could.
#include "common/core/SetAsideResults.h"

#include "platform/core/FileAccess.h"
#include "platform/core/RegularOpen.h"
#include "platform/core/StopSignals.h"
#include "platform/core/WrittenFiles.h"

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

// The run's folder is held open from the moment it is made, and so is the
// working folder: every file is moved and removed relative to the two, never
// by a path. Anyone who may write the working folder may rename the
// run's folder and put a link to another folder at its name; the files then
// still come back from the folder the run made, and nothing is moved or
// removed in the linked one. Everything the end of a run needs is made
// before the files move, so that putting them back only tests, renames and
// removes files relative to held folders and writes a message made
// beforehand, which a signal handler may do as well. The names to set aside
// are fixed before the first is moved, so that the stop handler knows each
// (one not moved after all is simply not found in the run's folder).
struct SetAsideFolder {
    std::vector<std::string> names; // the working folder's files
    std::vector<std::string> moves; // those set aside, under their own names (known before the first moves)
    // The note of each, once it goes for good, among the files the run
    // removed (made before the first moves, for the stop handler too).
    std::vector<platform::RemovalNote> notes;
    std::string folder;             // the run's folder's name in the working folder
    std::string replaced;           // what a run says when that name is another's at its end
    int here = -1;                  // the working folder
    int held = -1;                  // the run's folder
    struct stat made {};            // the run's folder as it was made
    bool locked = false;            // the lock file is in the run's folder
    int lockFile = -1;
};

namespace {

// Whether the working folder's entry `name` is the folder `made`, not
// another file (a link, a folder put at its name).
bool IsTheFolder(int here, const char* name, const struct stat& made)
{
    struct stat there {};
    return ::fstatat(here, name, &there, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(there.st_mode) &&
           there.st_dev == made.st_dev && there.st_ino == made.st_ino;
}

// The end of a run: a failed run that wrote none of its own files gets the
// earlier ones back; otherwise they go. The run's folder goes too, by its
// name while that is still the folder; otherwise what has its name now is
// left alone, and named.
void PutBack(const SetAsideFolder& s, bool failed)
{
    bool wrote = false;
    for (const std::string& name : s.names) {
        struct stat file {};
        wrote = wrote || ::fstatat(s.here, name.c_str(), &file, AT_SYMLINK_NOFOLLOW) == 0;
    }
    for (std::size_t i = 0; i < s.moves.size(); ++i) {
        const char* name = s.moves[i].c_str();
        if (failed && !wrote)
            ::renameat(s.held, name, s.here, name);
        else if (::unlinkat(s.held, name, 0) == 0 && i < s.notes.size())
            s.notes[i].Removed();
    }
    if (s.locked)
        ::unlinkat(s.held, kLockName, 0);
    // rmdir removes only an empty folder, never a link or what a link names.
    if (IsTheFolder(s.here, s.folder.c_str(), s.made)) {
        ::unlinkat(s.here, s.folder.c_str(), AT_REMOVEDIR);
        return;
    }
    // Said where standard error still goes; nothing else is done either way.
    [[maybe_unused]] const ssize_t said = ::write(STDERR_FILENO, s.replaced.data(), s.replaced.size());
}

std::atomic<const SetAsideFolder*> g_running{nullptr};

// A run stopped by a signal fails as any failed run does.
void PutBackOnStop()
{
    if (const SetAsideFolder* s = g_running.load())
        PutBack(*s, true);
}

// Locks the folder for the life of the run with a lock file, which is what
// earlier builds look for (the folder itself is locked as soon as it is
// made, HoldFolder). Without a lock (a file system that takes none) the
// folder has no lock file.
void LockFolder(SetAsideFolder& s)
{
    const int file = ::openat(s.held, kLockMaking, O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (file < 0)
        return;
    if (::flock(file, LOCK_EX | LOCK_NB) != 0 || ::renameat(s.held, kLockMaking, s.held, kLockName) != 0) {
        ::close(file);
        ::unlinkat(s.held, kLockMaking, 0);
        return;
    }
    s.locked = true;
    s.lockFile = file;
}

// Lets go of the folders and the lock.
void Release(SetAsideFolder& s)
{
    for (int* fd : {&s.lockFile, &s.held, &s.here}) {
        if (*fd >= 0)
            ::close(*fd);
        *fd = -1;
    }
    s.locked = false;
}

// Locks the folder just made, held open, for the life of the run: from
// then on a later run tells by that lock alone whether the run is over,
// even while the folder is still empty. False when someone holds it
// already: a later run that found it unlocked before, which is removing it.
bool HoldFolder(int held)
{
    int result;
    do
        result = ::flock(held, LOCK_EX | LOCK_NB);
    while (result != 0 && errno == EINTR);
    // A file system that takes no lock: later runs name the folder.
    return result == 0 || errno != EWOULDBLOCK;
}

// Whether the folder held is the one mkdtemp made: the user's own, private
// and empty (nothing else took its name before it was opened).
bool IsFreshFolder(int held, const struct stat& made)
{
    if (!S_ISDIR(made.st_mode) || made.st_uid != ::geteuid() || (made.st_mode & 077) != 0 ||
        made.st_nlink == 0)
        return false;
    const int copy = ::dup(held);
    DIR* d = copy < 0 ? nullptr : ::fdopendir(copy);
    if (!d) {
        if (copy >= 0)
            ::close(copy);
        return false;
    }
    bool empty = true;
    while (const dirent* e = ::readdir(d))
        empty = empty && (std::strcmp(e->d_name, ".") == 0 || std::strcmp(e->d_name, "..") == 0);
    ::closedir(d);
    return empty;
}

} // namespace

SetAsideResults::SetAsideResults(const char* driver, const std::vector<std::string>& names)
    : m_set(std::make_unique<SetAsideFolder>())
{
    SetAsideFolder& set = *m_set;
    set.names = names;
    set.here = ::open(".", O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (set.here < 0) {
        m_error = std::strerror(errno);
        return;
    }
    std::vector<std::string> present;
    for (const std::string& name : names) {
        struct stat file {};
        if (::fstatat(set.here, name.c_str(), &file, 0) == 0 && S_ISREG(file.st_mode))
            present.push_back(name);
    }
    if (present.empty()) {
        Release(set);
        return;
    }
    std::string pattern = "." + std::string(driver) + "-" + std::to_string(::getpid()) + ".kept.XXXXXX";
    // From the folder's making until the stop handler knows it and every
    // name moved into it, a stop waits: in between it would leave the
    // folder, and the files moved, where no one puts them back.
    const platform::HeldStops held;
    if (::mkdtemp(pattern.data()) == nullptr) {
        m_error = std::strerror(errno);
        Release(set);
        return;
    }
    platform::StopTestPoint("a folder made to set files aside");
    set.held = ::openat(set.here, pattern.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (set.held < 0 || !HoldFolder(set.held) || ::fstat(set.held, &set.made) != 0 ||
        !IsFreshFolder(set.held, set.made)) {
        // Someone who may write the working folder took the name at once
        // (or a later run removed the folder, still empty and unlocked):
        // what is there is not ours to use or remove.
        m_error = "the folder " + pattern + " it made there was replaced at once";
        Release(set);
        return;
    }
    set.folder = pattern;
    set.replaced =
        std::string(driver) + ": " + pattern +
        " is no longer the folder this run set the earlier result files aside in: it is left alone\n";
    LockFolder(set);
    set.moves = present;
    for (const std::string& name : present)
        set.notes.emplace_back(name);
    g_running.store(&set);
    platform::SetStopAction(PutBackOnStop);
    bool moved = false;
    for (const std::string& name : present) {
        if (::renameat(set.here, name.c_str(), set.held, name.c_str()) != 0)
            continue;
        if (!moved)
            platform::StopTestPoint("the first file set aside");
        moved = true;
    }
    if (!moved) {
        platform::SetStopAction(nullptr);
        g_running.store(nullptr);
        PutBack(set, false);
        Release(set);
        set.moves.clear();
    }
}

SetAsideResults::~SetAsideResults()
{
    Finish(true);
}

void SetAsideResults::Finish(bool failed)
{
    if (m_set->moves.empty())
        return;
    // A stop waits while the files go back (or go), as while they were set
    // aside: it comes once they are all back and the run's folder is gone,
    // never with one of them left hidden in it until the next run.
    const platform::HeldStops held;
    platform::SetStopAction(nullptr);
    g_running.store(nullptr);
    PutBack(*m_set, failed);
    Release(*m_set);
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
bool PutBackFile(int here, int folder, const std::string& name)
{
    return platform::MoveUnlessTaken(folder, name, here, name) == 0;
}

// Puts back the files of a stopped run's folder (already locked by the
// caller); false when any stays there.
bool PutBackFolder(const char* driver, int here, const std::string& name, int folder)
{
    std::vector<std::string> files;
    bool strange = false; // an entry no run of ours put there
    for (const std::string& entry : FolderEntries(folder)) {
        struct stat file {};
        if (entry == kLockName || entry == kLockMaking)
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
        if (::fstatat(here, file.c_str(), &there, AT_SYMLINK_NOFOLLOW) == 0 || errno != ENOENT)
            newer += (newer.empty() ? "" : ", ") + file;
    }
    if (newer.empty())
        for (const std::string& file : files)
            strange |= !PutBackFile(here, folder, file);
    if (!newer.empty() || strange) {
        std::fprintf(
            stderr, "%s: the earlier result files that a stopped run set aside stay in %s%s%s\n", driver,
            name.c_str(),
            newer.empty() ? "" : ": newer files of their names are in the working folder: ", newer.c_str());
        return false;
    }
    return true;
}

} // namespace

void PutBackStoppedRunsResults(const char* driver)
{
    // The working folder and each folder found are held while their files
    // move: no link put at a name on the way leads elsewhere.
    const int here = ::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (here < 0)
        return;
    for (const std::string& name : FolderEntries(here)) {
        if (!IsSetAsideFolderName(name))
            continue;
        const int folder = ::openat(here, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (folder < 0)
            continue;
        // The run that made the folder holds it locked from its making to
        // its end, however that comes (the kernel drops the lock even at
        // SIGKILL, while a process id may be reused): a folder that this
        // run can lock is a stopped run's, empty or not.
        if (::flock(folder, LOCK_EX | LOCK_NB) != 0) {
            if (errno != EWOULDBLOCK && errno != EINTR)
                std::fprintf(stderr,
                             "%s: %s, where a run may have set earlier result files aside, is left as it is: "
                             "its file system takes no lock, which would tell whether that run is over\n",
                             driver, name.c_str());
            ::close(folder);
            continue;
        }
        // An earlier build's run locked only the lock file in it. That
        // file is opened only when it is a regular file, never a pipe or a
        // device put at its name; a lock file, or a folder, taken off its
        // name has been dealt with by another run that held it before.
        struct stat held {};
        struct stat file {};
        int lock = -1;
        bool over = ::fstat(folder, &held) == 0 && held.st_nlink > 0;
        if (over && ::fstatat(folder, kLockName, &file, AT_SYMLINK_NOFOLLOW) == 0) {
            lock = platform::OpenRegularForReading(folder, kLockName, platform::AtLink::Refuse, &file);
            over = lock >= 0 && ::flock(lock, LOCK_EX | LOCK_NB) == 0 && ::fstat(lock, &file) == 0 &&
                   file.st_nlink > 0;
        } else {
            over = over && errno == ENOENT;
        }
        if (over && PutBackFolder(driver, here, name, folder)) {
            ::unlinkat(folder, kLockName, 0);
            ::unlinkat(folder, kLockMaking, 0);
            if (IsTheFolder(here, name.c_str(), held))
                ::unlinkat(here, name.c_str(), AT_REMOVEDIR);
        }
        if (lock >= 0)
            ::close(lock);
        ::close(folder);
    }
    ::close(here);
}

} // namespace common
