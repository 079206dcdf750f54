// Writing through a fresh temporary file, and reading regular files only.
#include "platform/core/FileAccess.h"

#include "platform/core/StopSignals.h"

#include <cerrno>
#include <fcntl.h>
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

std::FILE* OpenRegularFile(const std::string& path)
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
    std::FILE* f = ::fdopen(fd, "rb");
    if (!f)
        ::close(fd);
    return f;
}

bool ReadRegularFile(const std::string& path, std::string& bytes)
{
    std::FILE* f = OpenRegularFile(path);
    if (!f)
        return false;
    bytes.clear();
    char buffer[1 << 16];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0)
        bytes.append(buffer, n);
    bool good = !std::ferror(f);
    std::fclose(f);
    return good;
}

} // namespace platform
