// Writing through a fresh temporary file, and reading regular files only.
#include "platform/core/FileAccess.h"

#include "platform/core/InPlaceWrite.h"
#include "platform/core/Memory.h"
#include "platform/core/RegularOpen.h"
#include "platform/core/StopSignals.h"
#include "platform/core/WrittenFiles.h"

#include <cerrno>
#include <fcntl.h>
#include <memory>
#include <new>
#include <random>
#include <sys/mman.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

std::string UnguessableName()
{
    static const char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    unsigned char bytes[12];
    if (getrandom(bytes, sizeof bytes, 0) != static_cast<ssize_t>(sizeof bytes)) {
        std::random_device device;
        for (unsigned char& b : bytes)
            b = static_cast<unsigned char>(device());
    }
    std::string name;
    for (unsigned char b : bytes)
        name += kLetters[b % 36];
    return name;
}

namespace {

// Whether a failure to create a file says that its folder takes no new one.
bool FolderRefuses(int error)
{
    return error == EACCES || error == EPERM;
}

// Whether the user may write the file that `folder` was opened for, as
// WriteRefusal tells it. The check is made on the file itself: a link there is replaced,
// never written through, so what it names does not count. `seen`, when
// given, receives the status of the file there (a zero st_mode for none).
FileSave WriteRefusalIn(const FolderOfFile& folder, struct stat* seen = nullptr)
{
    FileSave outcome;
    struct stat own {};
    struct stat& st = seen ? *seen : own;
    st = {};
    if (folder.Error() == ESTALE) {
        outcome.error = ESTALE;
        return outcome;
    }
    const int at = folder.Descriptor();
    const char* name = folder.Name().c_str();
    const bool there = at >= 0 && ::fstatat(at, name, &st, AT_SYMLINK_NOFOLLOW) == 0;
    if (!there)
        st = {};
    if (there &&
        ::faccessat(at, name, W_OK, AT_EACCESS | AT_SYMLINK_NOFOLLOW) != 0 &&
        (errno == EACCES || errno == EPERM || errno == EROFS || errno == ETXTBSY)) {
        outcome.error = errno;
        outcome.refused = true;
    } else if (there && SharedFolderRefuses(at, st)) {
        // The new file could be written beside it, and then not take its
        // place: the rename would fail as an unlink would.
        outcome.error = EPERM;
        outcome.refused = true;
        outcome.ownerOnly = true;
    }
    return outcome;
}

} // namespace

bool SharedFolderRefuses(int folder, const struct stat& file)
{
    const uid_t user = ::geteuid();
    if (user == 0 || file.st_uid == user)
        return false;
    struct stat shared {};
    return ::fstat(folder, &shared) == 0 && (shared.st_mode & S_ISVTX) != 0 && shared.st_uid != user;
}

FileSave WriteRefusal(const std::string& path)
{
    return WriteRefusalIn(FolderOfFile(path));
}

FileSave WriteRefusal(const FolderOfFile& folder)
{
    return WriteRefusalIn(folder);
}

FileSave SaveRefusal(const std::string& path)
{
    const FolderOfFile folder(path);
    struct stat st {};
    FileSave outcome = WriteRefusalIn(folder, &st);
    if (!outcome)
        return outcome;
    if (folder.Descriptor() < 0) {
        outcome.error = folder.Error();
        return outcome;
    }
    const int at = folder.Descriptor();
    if (::faccessat(at, ".", W_OK | X_OK, AT_EACCESS) == 0)
        return outcome;
    const int error = errno;
    // The file itself, never what a link there names, is written in place.
    if (S_ISREG(st.st_mode)) {
        outcome.inPlace = true;
        if (HasOtherNames(st)) {
            outcome.error = EMLINK;
            outcome.linked = true;
        }
    } else {
        outcome.error = error;
    }
    return outcome;
}

ReplacingFile::ReplacingFile(std::string target, WhereNoNewFile whereNone)
    : m_target(std::move(target)), m_folder(std::make_unique<FolderOfFile>(m_target))
{
    struct stat old {};
    if (const FileSave refusal = WriteRefusalIn(*m_folder, &old); !refusal) {
        m_outcome = refusal;
        errno = refusal.error;
        return;
    }
    const int at = m_folder->Descriptor();
    if (at < 0) {
        Fail(m_folder->Error());
        return;
    }
    // A folder at the name takes no file: nothing is made.
    if (S_ISDIR(old.st_mode)) {
        Fail(EISDIR);
        return;
    }
    // In place of a regular file the new one starts private and then takes
    // the old one's group and permission bits, so its bytes are never
    // readable by more users than the old file's were.
    const bool keep = S_ISREG(old.st_mode);
    for (int attempt = 0; attempt < 32; ++attempt) {
        std::string temp = "." + UnguessableName() + ".new";
        // Entered before it exists, so that a stop at any point after the
        // create removes it.
        m_stopSlot = RegisterUnfinishedFile(at, temp);
        // Exclusive create never opens an existing file or follows a link;
        // 0666 is reduced by the umask as for any new file.
        int fd = ::openat(at, temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                          keep ? 0600 : 0666);
        if (fd < 0) {
            const int error = errno;
            ForgetStopSlot();
            errno = error;
            if (error == EEXIST)
                continue;
            // The model's Save writes a file the user may write in place
            // where its folder takes no new file.
            if (keep && whereNone == WhereNoNewFile::WriteInPlace && FolderRefuses(error)) {
                const int memory = ::memfd_create("saved", MFD_CLOEXEC);
                if (memory >= 0) {
                    m_file = ::fdopen(memory, "w+b");
                    if (m_file) {
                        m_outcome.inPlace = true;
                        m_outcome.opened = true;
                        return;
                    }
                    ::close(memory);
                }
            }
            Fail(error);
            return;
        }
        if (keep) {
            // The group only where the user belongs to it (the call fails
            // otherwise, and the file keeps the user's group).
            (void)::fchown(fd, static_cast<uid_t>(-1), old.st_gid);
            (void)::fchmod(fd, old.st_mode & 0777);
        }
        m_file = ::fdopen(fd, "wb");
        if (!m_file) {
            int error = errno;
            ::close(fd);
            ::unlinkat(at, temp.c_str(), 0);
            ForgetStopSlot();
            Fail(error);
            return;
        }
        m_temp = std::move(temp);
        m_outcome.opened = true;
        return;
    }
    Fail(EEXIST);
}

ReplacingFile::~ReplacingFile()
{
    Discard();
}

bool ReplacingFile::Fail(int error)
{
    m_outcome.error = error != 0 ? error : EIO;
    errno = m_outcome.error;
    return false;
}

bool ReplacingFile::Write(std::string_view bytes)
{
    if (!m_file || m_failed)
        return false;
    if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), m_file) != bytes.size()) {
        m_failed = true;
        Fail(errno);
    }
    return !m_failed;
}

bool ReplacingFile::Commit()
{
    if (!m_file)
        return m_outcome.error == 0 ? Fail(EBADF) : false;
    bool good = !m_failed && std::fflush(m_file) == 0 && !std::ferror(m_file);
    int error = good ? 0 : (m_outcome.error != 0 ? m_outcome.error : errno);
    if (m_outcome.inPlace) {
        // The bytes are all there: only now is the file itself written.
        if (good)
            WriteInPlace(*m_folder, ::fileno(m_file), m_outcome);
        else
            Fail(error);
        std::fclose(m_file);
        m_file = nullptr;
        if (m_outcome.error == 0)
            NoteWrittenFile(m_target, m_folder->Descriptor(), m_folder->Name(), true);
        errno = m_outcome.error;
        return m_outcome.error == 0;
    }
    if (std::fclose(m_file) != 0 && good) {
        good = false;
        error = errno;
    }
    m_file = nullptr;
    const int at = m_folder->Descriptor();
    if (good && !m_folder->StillAtItsName()) {
        good = false;
        error = ESTALE;
    }
    struct stat before {};
    const bool replaces = good && ::fstatat(at, m_folder->Name().c_str(), &before, AT_SYMLINK_NOFOLLOW) == 0;
    if (good && ::renameat(at, m_temp.c_str(), at, m_folder->Name().c_str()) == 0) {
        m_temp.clear();
        ForgetStopSlot();
        NoteWrittenFile(m_target, at, m_folder->Name(), replaces);
        return true;
    }
    if (good)
        error = errno;
    ::unlinkat(at, m_temp.c_str(), 0);
    m_temp.clear();
    ForgetStopSlot();
    return Fail(error);
}

void ReplacingFile::ForgetStopSlot()
{
    ForgetUnfinishedFile(m_stopSlot);
    m_stopSlot = -1;
}

void ReplacingFile::Discard()
{
    // The failure that led here is what errno tells the caller.
    const int error = errno;
    if (m_file) {
        std::fclose(m_file);
        m_file = nullptr;
    }
    if (!m_temp.empty()) {
        ::unlinkat(m_folder->Descriptor(), m_temp.c_str(), 0);
        m_temp.clear();
        ForgetStopSlot();
    }
    errno = error;
}

namespace {

FileSave WriteParts(const std::string& path, const std::vector<std::string_view>& parts,
                    WhereNoNewFile whereNone)
{
    ReplacingFile file(path, whereNone);
    bool good = file.IsOpen();
    for (std::size_t i = 0; good && i < parts.size(); ++i)
        good = file.Write(parts[i]);
    if (good)
        file.Commit();
    return file.Outcome();
}

} // namespace

FileSave WriteFileParts(const std::string& path, const std::vector<std::string_view>& parts)
{
    return WriteParts(path, parts, WhereNoNewFile::Fail);
}

FileSave SaveFileParts(const std::string& path, const std::vector<std::string_view>& parts)
{
    return WriteParts(path, parts, WhereNoNewFile::WriteInPlace);
}

bool CopyRegularFile(const std::string& from, const std::string& to)
{
    const FolderOfFile source(from);
    if (source.Descriptor() < 0) {
        errno = source.Error();
        return false;
    }
    std::FILE* in = OpenRegularFileAt(source.Descriptor(), source.Name());
    if (!in)
        return false;
    ReplacingFile out(to);
    bool good = out.IsOpen();
    std::vector<char> buffer(1 << 20);
    while (good) {
        std::size_t n = std::fread(buffer.data(), 1, buffer.size(), in);
        if (n == 0) {
            good = !std::ferror(in);
            break;
        }
        good = out.Write(std::string_view(buffer.data(), n));
    }
    std::fclose(in);
    return good && out.Commit();
}

bool RemoveFile(const std::string& path)
{
    const FolderOfFile folder(path);
    if (folder.Descriptor() < 0) {
        errno = folder.Error();
        return false;
    }
    struct stat removed {};
    const bool there = ::fstatat(folder.Descriptor(), folder.Name().c_str(), &removed, AT_SYMLINK_NOFOLLOW) == 0;
    if (::unlinkat(folder.Descriptor(), folder.Name().c_str(), 0) != 0)
        return false;
    if (there)
        NoteRemovedFile(path, removed);
    return true;
}

int MoveUnlessTaken(int fromFolder, const std::string& from, int toFolder, const std::string& to)
{
    if (::renameat2(fromFolder, from.c_str(), toFolder, to.c_str(), RENAME_NOREPLACE) == 0)
        return 0;
    if (errno != EINVAL && errno != ENOSYS)
        return errno;
    struct stat there {};
    if (::fstatat(toFolder, to.c_str(), &there, AT_SYMLINK_NOFOLLOW) == 0)
        return EEXIST;
    if (errno != ENOENT)
        return errno;
    return ::renameat(fromFolder, from.c_str(), toFolder, to.c_str()) == 0 ? 0 : errno;
}

namespace {

// A regular file read through its descriptor at the position the stream
// keeps, no further than the size the file had at the open.
struct BoundedFile {
    int fd = -1;
    std::uint64_t size = 0;
    std::uint64_t position = 0;
    bool probing = false; // the descriptor was made non-blocking for the end's probe
};

ssize_t ReadAt(int fd, char* buffer, std::size_t n, std::uint64_t position)
{
    ssize_t got;
    do
        got = ::pread(fd, buffer, n, static_cast<off_t>(position));
    while (got < 0 && errno == EINTR);
    return got;
}

ssize_t ReadBounded(void* cookie, char* buffer, std::size_t n)
{
    auto* f = static_cast<BoundedFile*>(cookie);
    if (f->position >= f->size) {
        // The end, unless the file still gives bytes (or refuses a read
        // there, as a file of the kernel's may): then it is not the file
        // that was opened. The probe never waits: a file whose read would
        // wait for more is no file of its size either.
        if (!f->probing) {
            const int flags = ::fcntl(f->fd, F_GETFL);
            if (flags >= 0 && (flags & O_NONBLOCK) == 0)
                ::fcntl(f->fd, F_SETFL, flags | O_NONBLOCK);
            f->probing = true;
        }
        char probe[8];
        if (ReadAt(f->fd, probe, sizeof probe, f->position) == 0)
            return 0;
        errno = EFBIG;
        return -1;
    }
    const std::uint64_t left = f->size - f->position;
    const ssize_t got = ReadAt(f->fd, buffer, n < left ? n : static_cast<std::size_t>(left), f->position);
    if (got > 0)
        f->position += static_cast<std::uint64_t>(got);
    return got;
}

int SeekBounded(void* cookie, off64_t* offset, int whence)
{
    auto* f = static_cast<BoundedFile*>(cookie);
    const std::int64_t base = whence == SEEK_SET   ? 0
                              : whence == SEEK_CUR ? static_cast<std::int64_t>(f->position)
                              : whence == SEEK_END ? static_cast<std::int64_t>(f->size)
                                                   : -1;
    if (base < 0 || (*offset < 0 && -*offset > base)) {
        errno = EINVAL;
        return -1;
    }
    f->position = static_cast<std::uint64_t>(base + *offset);
    *offset = static_cast<off64_t>(f->position);
    return 0;
}

int CloseBounded(void* cookie)
{
    auto* f = static_cast<BoundedFile*>(cookie);
    const int result = ::close(f->fd);
    delete f;
    return result;
}

// Files read whole above this size are first checked against the memory
// the process can still have.
constexpr std::uint64_t kLargeRead = std::uint64_t{64} << 20;

} // namespace

std::FILE* OpenRegularFileAt(int folder, const std::string& name, std::uint64_t* size)
{
    struct stat st {};
    const int fd = OpenRegularForReading(folder, name.c_str(), AtLink::Follow, &st);
    if (fd < 0)
        return nullptr;
    auto* bounded = new BoundedFile{fd, static_cast<std::uint64_t>(st.st_size), 0};
    std::FILE* f = ::fopencookie(bounded, "r", cookie_io_functions_t{ReadBounded, nullptr, SeekBounded, CloseBounded});
    if (!f) {
        ::close(fd);
        delete bounded;
        return nullptr;
    }
    if (size)
        *size = bounded->size;
    return f;
}

std::FILE* OpenRegularFile(const std::string& path, std::uint64_t* size)
{
    return OpenRegularFileAt(AT_FDCWD, path, size);
}

bool ReadRegularFile(const std::string& path, std::string& bytes, std::uint64_t largest)
{
    bytes.clear();
    std::uint64_t size = 0;
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> f(OpenRegularFile(path, &size), std::fclose);
    if (!f)
        return false;
    if (size > largest) {
        errno = EFBIG;
        return false;
    }
    if (size > kLargeRead && size > AvailableMemory())
        throw std::bad_alloc();
    bytes.resize(static_cast<std::size_t>(size));
    bytes.resize(std::fread(bytes.data(), 1, bytes.size(), f.get()));
    // The read after the last byte finds the end, or a file that gives more.
    char after;
    return std::fread(&after, 1, 1, f.get()) == 0 && !std::ferror(f.get());
}

} // namespace platform
