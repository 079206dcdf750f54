// Writing through a fresh temporary file, and reading regular files only.
#include "platform/core/FileAccess.h"

#include "platform/core/Memory.h"
#include "platform/core/StopSignals.h"

#include <cerrno>
#include <fcntl.h>
#include <memory>
#include <new>
#include <random>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

// The folder part of a path with its separator ("" for a bare name).
std::string FolderOf(const std::string& path)
{
    std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// A name of 12 letters and digits that no one can know in advance.
std::string RandomName()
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

} // namespace

ReplacingFile::ReplacingFile(std::string target) : m_target(std::move(target))
{
    const std::string folder = FolderOf(m_target);
    for (int attempt = 0; attempt < 32; ++attempt) {
        const std::string name = "." + RandomName() + ".new";
        std::string temp = folder + name;
        // Entered before it exists, so that a stop at any point after the
        // create removes it.
        m_stopSlot = RegisterUnfinishedFile(folder, name);
        // Exclusive create never opens an existing file or follows a link;
        // 0666 is reduced by the umask as for any new file.
        int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd < 0) {
            const int error = errno;
            ForgetStopSlot();
            errno = error;
            if (error == EEXIST)
                continue;
            return;
        }
        m_file = ::fdopen(fd, "wb");
        if (!m_file) {
            int error = errno;
            ::close(fd);
            ::unlink(temp.c_str());
            ForgetStopSlot();
            errno = error;
            return;
        }
        m_temp = std::move(temp);
        return;
    }
}

ReplacingFile::~ReplacingFile()
{
    Discard();
}

bool ReplacingFile::Write(std::string_view bytes)
{
    if (!m_file || m_failed)
        return false;
    if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), m_file) != bytes.size())
        m_failed = true;
    return !m_failed;
}

bool ReplacingFile::Commit()
{
    if (!m_file)
        return false;
    bool good = !m_failed && std::fflush(m_file) == 0 && !std::ferror(m_file);
    good = std::fclose(m_file) == 0 && good;
    m_file = nullptr;
    if (good && ::rename(m_temp.c_str(), m_target.c_str()) == 0) {
        m_temp.clear();
        ForgetStopSlot();
        return true;
    }
    int error = errno;
    ::unlink(m_temp.c_str());
    m_temp.clear();
    ForgetStopSlot();
    errno = error;
    return false;
}

void ReplacingFile::ForgetStopSlot()
{
    ForgetUnfinishedFile(m_stopSlot);
    m_stopSlot = -1;
}

void ReplacingFile::Discard()
{
    if (m_file) {
        std::fclose(m_file);
        m_file = nullptr;
    }
    if (!m_temp.empty()) {
        ::unlink(m_temp.c_str());
        m_temp.clear();
        ForgetStopSlot();
    }
}

bool WriteFileParts(const std::string& path, const std::vector<std::string_view>& parts)
{
    ReplacingFile file(path);
    if (!file.IsOpen())
        return false;
    for (std::string_view part : parts)
        if (!file.Write(part))
            return false;
    return file.Commit();
}

bool CopyRegularFile(const std::string& from, const std::string& to)
{
    std::FILE* in = OpenRegularFile(from);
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

namespace {

// A regular file read through its descriptor at the position the stream
// keeps, no further than the size the file had at the open.
struct BoundedFile {
    int fd = -1;
    std::uint64_t size = 0;
    std::uint64_t position = 0;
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
        // that was opened.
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

std::FILE* OpenRegularFile(const std::string& path, std::uint64_t* size)
{
    // Without O_NONBLOCK the open of a pipe waits for a writer.
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return nullptr;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        int error = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
        ::close(fd);
        errno = error;
        return nullptr;
    }
    int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0)
        ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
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
