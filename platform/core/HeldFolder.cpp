// Held and known folders, and the folder a file is written in.
#include "platform/core/HeldFolder.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <filesystem>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace platform {

// A folder's name in full and the folder it is to lead to; fd is the folder
// held open, or -1 where it is known by its device and inode only.
struct FolderBinding {
    std::string fullName;
    FolderId id;
    int fd = -1;
};

namespace {

// The bindings alive, in the order they were made: where two bind one name,
// the later one counts (a Save's own look-up over the model's folder).
std::mutex g_lock;
std::vector<const FolderBinding*> g_bindings;

void Bind(const FolderBinding* binding)
{
    const std::lock_guard<std::mutex> hold(g_lock);
    g_bindings.push_back(binding);
}

void Unbind(const FolderBinding* binding)
{
    const std::lock_guard<std::mutex> hold(g_lock);
    g_bindings.erase(std::remove(g_bindings.begin(), g_bindings.end(), binding), g_bindings.end());
}

// A folder's name spelt out in full against the current folder, without
// "." and ".." steps or a trailing separator ("" is the current folder).
std::string FullName(const std::string& folder)
{
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::path full = fs::absolute(folder.empty() ? fs::path(".") : fs::path(folder), ec).lexically_normal();
    if (ec)
        return folder;
    std::string text = full.string();
    while (text.size() > 1 && text.back() == '/')
        text.pop_back();
    return text;
}

// Whether the folder named `name` is the one of `id`.
bool LeadsTo(const std::string& name, const FolderId& id)
{
    const std::optional<FolderId> now = FolderIdOf(name);
    return now && *now == id;
}

// Opens a folder for use as the base of *at() calls only.
int OpenFolder(int at, const char* name)
{
    return ::openat(at, name, O_PATH | O_DIRECTORY | O_CLOEXEC);
}

// The part of `full` below the binding's name: "" for the folder itself,
// nullopt where `full` is not the bound folder or below it.
std::optional<std::string> PathBelow(const std::string& full, const std::string& bound)
{
    if (full == bound)
        return std::string();
    if (bound == "/")
        return full.substr(1);
    if (full.size() > bound.size() && full.compare(0, bound.size(), bound) == 0 && full[bound.size()] == '/')
        return full.substr(bound.size() + 1);
    return std::nullopt;
}

} // namespace

std::optional<FolderId> FolderIdOf(const std::string& folder)
{
    struct stat st {};
    if (::stat(folder.empty() ? "." : folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
        return std::nullopt;
    return FolderId{st.st_dev, st.st_ino};
}

HeldFolder::HeldFolder(const std::string& folder) : m_name(folder)
{
    const int fd = OpenFolder(AT_FDCWD, folder.empty() ? "." : folder.c_str());
    struct stat st {};
    if (fd < 0)
        return;
    if (::fstat(fd, &st) != 0) {
        ::close(fd);
        return;
    }
    m_binding = new FolderBinding{FullName(folder), FolderId{st.st_dev, st.st_ino}, fd};
    Bind(m_binding);
}

HeldFolder::~HeldFolder()
{
    if (!m_binding)
        return;
    Unbind(m_binding);
    ::close(m_binding->fd);
    delete m_binding;
}

bool HeldFolder::IsOpen() const
{
    return m_binding != nullptr;
}

FolderId HeldFolder::Id() const
{
    return m_binding ? m_binding->id : FolderId{};
}

bool HeldFolder::AtItsName() const
{
    return m_binding && LeadsTo(m_binding->fullName, m_binding->id);
}

std::optional<std::string> HeldFolder::NameNow() const
{
    if (!m_binding)
        return std::nullopt;
    if (AtItsName())
        return m_binding->fullName;
    char name[PATH_MAX];
    const std::string link = "/proc/self/fd/" + std::to_string(m_binding->fd);
    const ssize_t length = ::readlink(link.c_str(), name, sizeof name);
    if (length <= 0 || static_cast<std::size_t>(length) >= sizeof name || name[0] != '/')
        return std::nullopt;
    // A removed folder's record ends in " (deleted)", which leads nowhere.
    const std::string now(name, static_cast<std::size_t>(length));
    if (!LeadsTo(now, m_binding->id))
        return std::nullopt;
    return now;
}

bool HeldFolder::Enter() const
{
    return m_binding && ::fchdir(m_binding->fd) == 0;
}

KnownFolder::KnownFolder(const std::string& folder, FolderId id)
    : m_binding(new FolderBinding{FullName(folder), id, -1})
{
    Bind(m_binding);
}

KnownFolder::~KnownFolder()
{
    Unbind(m_binding);
    delete m_binding;
}

FolderId KnownFolder::Id() const
{
    return m_binding->id;
}

FolderOfFile::FolderOfFile(const std::string& path)
{
    const std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) {
        // A bare name: the current folder's, which the process holds.
        m_name = path;
        m_fd = OpenFolder(AT_FDCWD, ".");
        m_error = m_fd < 0 ? errno : 0;
        return;
    }
    const std::string folder = slash == 0 ? std::string("/") : path.substr(0, slash);
    m_name = path.substr(slash + 1);
    const std::string full = FullName(folder);
    // The binding of the longest name the folder lies in, taken under the
    // lock: a held folder's descriptor is copied before it can go.
    std::string below;
    int base = -1;
    {
        const std::lock_guard<std::mutex> hold(g_lock);
        const FolderBinding* best = nullptr;
        for (auto it = g_bindings.rbegin(); it != g_bindings.rend(); ++it)
            if (const std::optional<std::string> rest = PathBelow(full, (*it)->fullName);
                rest && (!best || (*it)->fullName.size() > best->fullName.size())) {
                best = *it;
                below = *rest;
            }
        if (best) {
            m_boundName = best->fullName;
            m_boundId = best->id;
            if (best->fd >= 0 && (base = ::fcntl(best->fd, F_DUPFD_CLOEXEC, 0)) < 0) {
                m_error = errno;
                return;
            }
        }
    }
    if (m_boundName.empty()) {
        m_fd = OpenFolder(AT_FDCWD, folder.c_str());
        m_error = m_fd < 0 ? errno : 0;
        return;
    }
    if (base < 0) {
        // Known by its device and inode: looked up once now, and taken only
        // when it is that folder.
        base = OpenFolder(AT_FDCWD, m_boundName.c_str());
        struct stat st {};
        if (base >= 0 && (::fstat(base, &st) != 0 || FolderId{st.st_dev, st.st_ino} != m_boundId)) {
            ::close(base);
            base = -1;
            errno = ESTALE;
        }
    } else if (!StillAtItsName()) {
        ::close(base);
        base = -1;
        errno = ESTALE;
    }
    if (base < 0) {
        m_error = errno;
        return;
    }
    if (below.empty()) {
        m_fd = base;
        return;
    }
    m_fd = OpenFolder(base, below.c_str());
    m_error = m_fd < 0 ? errno : 0;
    ::close(base);
}

FolderOfFile::~FolderOfFile()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

bool FolderOfFile::StillAtItsName() const
{
    return m_boundName.empty() || LeadsTo(m_boundName, m_boundId);
}

} // namespace platform
