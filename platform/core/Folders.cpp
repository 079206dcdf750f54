// Program and working folders.
#include "platform/core/Folders.h"

#include <fcntl.h>
#include <filesystem>
#include <unistd.h>

namespace platform {

std::string ProgramFolder()
{
    std::error_code ec;
    // The link /proc/self/exe names the running executable; when it cannot be read, the working
    // folder is used.
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec)
        return WorkingFolder();
    return exe.parent_path().string();
}

std::string WorkingFolder()
{
    std::error_code ec;
    auto p = std::filesystem::current_path(ec);
    // When the current folder cannot be told, "." is used.
    return ec ? std::string(".") : p.string();
}

bool SetWorkingFolder(const std::string& folder)
{
    std::error_code ec;
    std::filesystem::current_path(folder, ec);
    return !ec;
}

std::string EnterFolderOf(const std::string& path)
{
    std::error_code ec;
    std::filesystem::path absolute = std::filesystem::absolute(path, ec);
    if (ec)
        return path;
    // Dropping "." and ".." steps leaves parent_path as the model's folder: "a/./m.dat" from
    // /home/u gives /home/u/a/m.dat.
    absolute = absolute.lexically_normal();
    SetWorkingFolder(absolute.parent_path().string());
    return absolute.string();
}

std::string FolderOf(const std::string& path)
{
    size_t slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return {};
    // "/m" gives "/", and "a/b/m" gives "a/b".
    return slash == 0 ? std::string("/") : path.substr(0, slash);
}

// Opened only as a handle for fchdir; when it fails, m_fd stays negative and the destructor
// changes nothing.
ReturnToCurrentFolder::ReturnToCurrentFolder() : m_fd(::open(".", O_PATH | O_DIRECTORY | O_CLOEXEC)) {}

ReturnToCurrentFolder::~ReturnToCurrentFolder()
{
    if (m_fd < 0)
        return;
    (void)::fchdir(m_fd);
    ::close(m_fd);
}

} // namespace platform
