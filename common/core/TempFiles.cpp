// Temporary result files of the working folder.
#include "common/core/TempFiles.h"

#include "platform/core/Ascii.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <utility>

namespace common {

bool FileExists(const std::string& path)
{
    std::error_code ec;
    // An empty path is refused before the file system is asked; any error, such as a missing path,
    // counts as no file.
    return !path.empty() && std::filesystem::is_regular_file(std::filesystem::path(path), ec);
}

std::string PathWithoutExtension(const std::string& path)
{
    // Both separators count, so a point before the last one lies in a folder name: "dir.x/name"
    // gives dot 3 < slash 5 and is returned whole, while "dir/m.nvk" gives "dir/m".
    const std::size_t slash = path.find_last_of("/\\");
    const std::size_t dot = path.find_last_of('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return path;
    return path.substr(0, dot);
}

std::string LowerCaseExtension(const std::string& path)
{
    return platform::AsciiLower(std::filesystem::path(path).extension().string());
}

std::string CompanionFilePath(const std::string& dataFilePath, std::string_view ext)
{
    if (dataFilePath.empty())
        return {};
    // "m.nvk" with "sol" gives "m.sol", and "m" gives "m.sol".
    return PathWithoutExtension(dataFilePath) + "." + std::string(ext);
}

std::string SelectResultFile(const RunFolder& workFolder, const std::string& dataFilePath,
                             std::string_view name, std::string_view ext)
{
    // A temporary file in the run's folder takes precedence over the data file's companion.
    if (std::optional<std::string> temporary = workFolder.ExistingFile(name))
        return *std::move(temporary);
    return CompanionFilePath(dataFilePath, ext);
}

bool LiesInDataFolder(const std::string& path, const std::string& dataFilePath)
{
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path folder = fs::weakly_canonical(fs::absolute(fs::path(dataFilePath), ec).parent_path(), ec);
    if (ec)
        return false;
    const fs::path file = fs::absolute(fs::path(path), ec);
    if (ec || !file.has_filename())
        return false;
    // Only the file's parent folder is resolved, so a link that is the file itself stays
    // unfollowed.
    const fs::path within = fs::weakly_canonical(file.parent_path(), ec);
    if (ec)
        return false;
    // Paths compare by whole components: "/d/x" holds "/d/x/sub" but not "/d/xy".
    return std::mismatch(folder.begin(), folder.end(), within.begin(), within.end()).first == folder.end();
}

} // namespace common
