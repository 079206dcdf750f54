// The cause of a refused write or removal, decided from the file and its folder.
#include "common/core/FileRefusal.h"

#include "platform/core/HeldFolder.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace common {

namespace {

// The attribute flags (FS_IMMUTABLE_FL, FS_APPEND_FL) of the entry `name`
// of the folder `at` ("" for the folder itself), not followed when a link:
// from its status where the file system gives them there, else from the
// file itself, opened only when it is a regular file or a folder.
unsigned AttributeFlags(int at, const char* name)
{
    const int follow = name[0] == '\0' ? AT_EMPTY_PATH : AT_SYMLINK_NOFOLLOW;
    struct statx st {};
    if (::statx(at, name, follow, STATX_TYPE, &st) != 0)
        return 0;
    const std::uint64_t known = STATX_ATTR_IMMUTABLE | STATX_ATTR_APPEND;
    if ((st.stx_attributes_mask & known) == known)
        return ((st.stx_attributes & STATX_ATTR_IMMUTABLE) ? FS_IMMUTABLE_FL : 0u) |
               ((st.stx_attributes & STATX_ATTR_APPEND) ? FS_APPEND_FL : 0u);
    if (!S_ISREG(st.stx_mode) && !S_ISDIR(st.stx_mode))
        return 0;
    const int fd = name[0] == '\0' ? ::openat(at, ".", O_RDONLY | O_CLOEXEC | O_DIRECTORY)
                                   : ::openat(at, name, O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY);
    if (fd < 0)
        return 0;
    int flags = 0;
    const bool got = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    ::close(fd);
    return got ? static_cast<unsigned>(flags) : 0u;
}

bool PermissionRefused(const platform::FileSave& outcome)
{
    return outcome.ownerOnly || outcome.error == EACCES || outcome.error == EPERM;
}

} // namespace

FileRefusal DecideFileRefusal(const std::string& path, const platform::FileSave& outcome, bool goes)
{
    if (!PermissionRefused(outcome))
        return FileRefusal::None;
    const platform::FolderOfFile folder(path);
    const int at = folder.Descriptor();
    if (at < 0)
        return outcome.ownerOnly ? FileRefusal::OtherUsersFile : FileRefusal::None;
    const char* name = folder.Name().c_str();
    struct stat st {};
    const bool there = ::fstatat(at, name, &st, AT_SYMLINK_NOFOLLOW) == 0;
    if (there) {
        const unsigned flags = AttributeFlags(at, name);
        if (flags & FS_IMMUTABLE_FL)
            return FileRefusal::Immutable;
        if (flags & FS_APPEND_FL)
            return FileRefusal::AppendOnly;
        if (outcome.ownerOnly || platform::SharedFolderRefuses(at, st))
            return FileRefusal::OtherUsersFile;
        if (!goes && !S_ISLNK(st.st_mode) && ::faccessat(at, name, W_OK, AT_EACCESS | AT_SYMLINK_NOFOLLOW) != 0)
            return FileRefusal::ReadOnly;
    } else if (outcome.ownerOnly) {
        return FileRefusal::OtherUsersFile;
    }
    const unsigned folderFlags = AttributeFlags(at, "");
    if (folderFlags & FS_IMMUTABLE_FL)
        return FileRefusal::FolderImmutable;
    if (folderFlags & FS_APPEND_FL)
        return FileRefusal::FolderAppendOnly;
    if (::faccessat(at, ".", W_OK | X_OK, AT_EACCESS) != 0)
        return FileRefusal::FolderClosed;
    return FileRefusal::None;
}

std::string FileRefusalClause(const std::string& path, const platform::FileSave& outcome, bool goes)
{
    return FileRefusalClause(DecideFileRefusal(path, outcome, goes), outcome, goes);
}

std::string FileRefusalClause(FileRefusal decided, const platform::FileSave& outcome, bool goes)
{
    switch (decided) {
    case FileRefusal::Immutable:
        return "the file is immutable: the system lets no one change, replace or remove it";
    case FileRefusal::AppendOnly:
        return "the file is append-only: the system lets it only grow, and lets no one replace or remove it";
    case FileRefusal::OtherUsersFile:
        return std::string("the file belongs to another user, and its folder lets only a file's owner ") +
               (goes ? "remove" : "replace") + " it";
    case FileRefusal::ReadOnly:
        return "the file is read-only: you may not write it";
    case FileRefusal::FolderImmutable:
        return "its folder is immutable: the system lets no file in it be made, replaced or removed";
    case FileRefusal::FolderAppendOnly:
        return "its folder is append-only: the system lets no file in it be replaced or removed";
    case FileRefusal::FolderClosed:
        return goes ? "its folder lets you remove no file: you may not write it"
                    : "you may not make a new file in its folder";
    case FileRefusal::None:
        break;
    }
    switch (outcome.error) {
    case EROFS:
        return "it lies on a disk that is read-only";
    case ENOENT:
        return "its folder does not exist";
    case ESTALE:
        return "its folder is no longer the one looked at before: another folder or a link has taken its name";
    case EISDIR:
        return "a folder has its name";
    default:
        return outcome.error != 0 ? std::strerror(outcome.error) : "the reason is not known";
    }
}

std::string FlagRefusalClause(const std::string& path, bool goes)
{
    platform::FileSave change;
    change.error = EPERM;
    switch (const FileRefusal decided = DecideFileRefusal(path, change, goes)) {
    case FileRefusal::Immutable:
    case FileRefusal::AppendOnly:
    case FileRefusal::FolderImmutable:
    case FileRefusal::FolderAppendOnly:
        return FileRefusalClause(decided, change, goes);
    default:
        return {};
    }
}

std::string FileRefusalSentence(const std::string& path, const platform::FileSave& outcome, bool goes)
{
    return FileRefusalSentence(DecideFileRefusal(path, outcome, goes), outcome, goes);
}

std::string FileRefusalSentence(FileRefusal decided, const platform::FileSave& outcome, bool goes)
{
    std::string sentence = FileRefusalClause(decided, outcome, goes);
    if (!sentence.empty() && sentence[0] >= 'a' && sentence[0] <= 'z')
        sentence[0] = static_cast<char>(sentence[0] - 'a' + 'A');
    return sentence + ".";
}

} // namespace common
