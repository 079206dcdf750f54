// Path splitting, special folders and the wildcard file iterator.
#include "common/core/PathName.h"

#include "platform/core/Ascii.h"
#include "platform/core/FileAccess.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <system_error>
#include <unistd.h>

namespace fs = std::filesystem;

namespace common {
namespace {

// The user-dirs file names a dozen folders, each path at most PATH_MAX
// (4096 bytes): a larger file is no such list.
constexpr std::uint64_t kLargestUserDirsFile = std::uint64_t{1} << 20;

// Appends a slash to a non-empty folder that lacks one, so "/tmp" becomes "/tmp/"; an empty folder
// stays empty rather than becoming the root "/".
std::string WithSeparator(std::string folder)
{
    if (!folder.empty() && folder.back() != '/')
        folder += '/';
    return folder;
}

std::string ExecutablePath()
{
    std::error_code ec;
    // /proc/self/exe is a link to the running program; reading it through the error_code overload
    // never throws, and any error gives an empty path.
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : exe.string();
}

std::string TempFolder()
{
    const char* dir = std::getenv("TMPDIR");
    // An unset or empty TMPDIR falls back to /tmp, and the result always ends in a slash.
    return WithSeparator(dir && *dir ? dir : "/tmp");
}

// The desktop from XDG_DESKTOP_DIR in the user-dirs file, else ~/Desktop
// when it exists.
std::string DesktopFolder()
{
    const char* homeEnv = std::getenv("HOME");
    if (!homeEnv || !*homeEnv)
        return {};
    const std::string home = homeEnv;
    const char* config = std::getenv("XDG_CONFIG_HOME");
    const std::string dirs =
        (config && *config ? std::string(config) : home + "/.config") + "/user-dirs.dirs";
    // A regular file only (the open never waits on a pipe), as large as a
    // list of the user's folders can be.
    std::string bytes;
    platform::ReadRegularFile(dirs, bytes, kLargestUserDirsFile);
    std::istringstream in(bytes);
    std::string line;
    while (std::getline(in, line)) {
        const std::string key = "XDG_DESKTOP_DIR=";
        // rfind with position 0 only tests whether the line starts with the key.
        if (line.rfind(key, 0) != 0)
            continue;
        std::string value = line.substr(key.size());
        // One pair of surrounding double quotes is stripped, so "\"$HOME/Desk\"" becomes
        // "$HOME/Desk".
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
            value = value.substr(1, value.size() - 2);
        // substr(5) drops exactly the five characters of "$HOME": with HOME=/home/u, "$HOME/Desk"
        // becomes "/home/u/Desk".
        if (value.rfind("$HOME", 0) == 0)
            value = home + value.substr(5);
        // Only an absolute value is taken; a relative or empty one falls through to the next
        // XDG_DESKTOP_DIR line, then to ~/Desktop.
        if (!value.empty() && value[0] == '/')
            return WithSeparator(value);
    }
    std::error_code ec;
    if (fs::is_directory(home + "/Desktop", ec))
        return home + "/Desktop/";
    return {};
}

// A file name in the temporary folder that no file has yet, prefix "~".
std::string NewTempFileName()
{
    // Shared by every call in the process; fetch_add hands each call its own number, so
    // "/tmp/~1234_7" for pid 1234 and counter 7.
    static std::atomic<unsigned> counter{0};
    const std::string folder = TempFolder();
    for (;;) {
        const std::string name =
            folder + "~" + std::to_string(::getpid()) + "_" + std::to_string(counter.fetch_add(1));
        std::error_code ec;
        // An error while checking counts as "does not exist", so that name is returned.
        if (!fs::exists(name, ec))
            return name;
    }
}

char Lower(char c)
{
    return platform::AsciiLower(c);
}

} // namespace

void CPathName::SetFolder(const std::string& folder)
{
    // Drive, title and extension are cleared, so the object names the folder alone.
    m_drive.clear();
    m_folder = folder;
    m_title.clear();
    m_extension.clear();
}

void CPathName::Init(int kind)
{
    // Everything is reset first, so a kind with no case here leaves every part empty.
    SetFolder({});
    switch (kind) {
    case kProgramFile:
        SetPath(ExecutablePath());
        break;
    case kProgramFolder:
        SetPath(ExecutablePath());
        // Only the folder of the executable's path is kept, with the trailing slash SetPath leaves
        // on it.
        m_title.clear();
        m_extension.clear();
        break;
    case kTempFolder:
        SetFolder(TempFolder());
        break;
    case kDesktopFolder:
        GetShellFolder("Desktop");
        break;
    case kFavoritesFolder:
        // GetShellFolder yields an empty folder for any name but "Desktop".
        GetShellFolder("Favorites");
        break;
    case kTempFileName:
        SetPath(NewTempFileName());
        break;
    default:
        // The Windows and system folders have no counterpart here.
        break;
    }
}

void CPathName::SetPath(const std::string& path)
{
    // Splits at the last slash, and the folder keeps that slash; "/a/b.tar.gz" gives folder "/a/",
    // title "b.tar" and extension ".gz".
    const std::size_t slash = path.rfind('/');
    const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    m_drive.clear();
    m_folder = path.substr(0, nameStart);
    const std::string name = path.substr(nameStart);
    // The dot is searched in the name only, so a dot in a folder name is never taken; ".bashrc"
    // gives an empty title and extension ".bashrc".
    const std::size_t dot = name.rfind('.');
    m_title = dot == std::string::npos ? name : name.substr(0, dot);
    m_extension = dot == std::string::npos ? std::string() : name.substr(dot);
}

void CPathName::GetShellFolder(const std::string& name)
{
    SetFolder(name == "Desktop" ? DesktopFolder() : std::string());
}

bool MatchWildcard(const std::string& pattern, const std::string& name)
{
    // Greedy matching with one back-track point for the last "*".
    std::size_t p = 0, n = 0, star = std::string::npos, mark = 0;
    while (n < name.size()) {
        // '?' matches any one character, and letters match whatever their ASCII case.
        if (p < pattern.size() && (pattern[p] == '?' || Lower(pattern[p]) == Lower(name[n]))) {
            ++p;
            ++n;
        } else if (p < pattern.size() && pattern[p] == '*') {
            // The star first matches an empty run; mark records where the name stood when it was
            // seen.
            star = p++;
            mark = n;
        } else if (star != std::string::npos) {
            // On a mismatch the last star takes one more name character and the pattern restarts
            // after it: "*.txt" against "a.txt" fails '.' against 'a', then matches from n = 1.
            p = star + 1;
            n = ++mark;
        } else {
            return false;
        }
    }
    // Trailing stars match the empty rest, so "ab*" matches "ab".
    while (p < pattern.size() && pattern[p] == '*')
        ++p;
    return p == pattern.size();
}

CFindFile::CFindFile(const std::string& pattern) : m_pattern(pattern)
{
    // The mask is the pattern after its last slash; FindNext takes it as the text beyond m_folder.
    const std::size_t slash = pattern.rfind('/');
    m_folder = slash == std::string::npos ? std::string() : pattern.substr(0, slash + 1);
}

BOOL CFindFile::FindNext()
{
    // The folder is read once, on the first call; later calls only step through the stored
    // matches.
    if (!m_scanned) {
        m_scanned = true;
        const std::string mask = m_pattern.substr(m_folder.size());
        const fs::path dir = m_folder.empty() ? fs::path(".") : fs::path(m_folder);
        std::error_code ec;
        // A missing folder just ends the search; an error opening or reading an existing one
        // throws CFileException.
        if (!fs::is_directory(dir, ec))
            return FALSE;
        fs::directory_iterator it(dir, ec);
        if (ec)
            throw CFileException{ec.message(), m_folder};
        for (; it != fs::directory_iterator(); it.increment(ec)) {
            const std::string name = it->path().filename().string();
            if (MatchWildcard(mask, name))
                m_matches.push_back(name);
        }
        if (ec)
            throw CFileException{ec.message(), m_folder};
        // Sorting by byte order makes the results independent of the order the directory lists its
        // entries.
        std::sort(m_matches.begin(), m_matches.end());
    }
    // Past the last match the name is cleared, and every later call returns FALSE.
    if (m_next >= m_matches.size()) {
        m_name.clear();
        return FALSE;
    }
    m_name = m_matches[m_next++];
    return TRUE;
}

std::string FullPath(const std::string& path)
{
    std::error_code ec;
    const fs::path absolute = fs::absolute(path, ec);
    // The path is made absolute against the working directory, and "." and ".." are removed by
    // text alone, without resolving links; on an error the input comes back unchanged.
    return ec ? path : absolute.lexically_normal().string();
}

int GetWindowsVersionClass()
{
    // Always 0 here.
    return 0;
}

} // namespace common
