// A folder of another model's (or another user's) result files that a
// command only reads from or looks into: the temporary and step result
// files of the four programs, each with contents of its own, so that a test
// can tell whether any of them was removed or written. Header-only; used by
// the tests, never by a program.
#pragma once
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>

namespace common::testing {

// The result files a window program could take for its own in a folder.
inline const char* const kDecoyNames[] = {"tmp.sol", "tmp.flx", "tmp.vwf", "tmp0000.sol", "tmp.tri"};

// Writes the decoys into folder (made where missing).
inline void WriteDecoys(const std::string& folder)
{
    std::filesystem::create_directories(folder);
    for (const char* name : kDecoyNames)
        std::ofstream((std::filesystem::path(folder) / name).string(), std::ios::binary)
            << "not this model's " << name << "\n";
}

// Every regular file of the folder with its bytes: equal before and after a
// command when it removed or wrote none of them.
inline std::map<std::string, std::string> FolderContents(const std::string& folder)
{
    std::map<std::string, std::string> files;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        if (!entry.is_regular_file())
            continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        files[entry.path().filename().string()] = bytes.str();
    }
    return files;
}

} // namespace common::testing
