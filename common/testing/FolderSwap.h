// Another user's move in a folder the two share: whoever may write the
// folder above a folder (0777, not sticky) renames that folder and puts a
// link to another folder (the user's private one) at its name. The tests
// of the programs' saves make that move while a program holds the folder.
// Header-only; used by the tests, never by a program.
#pragma once
#include "common/testing/UnprivilegedRun.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

namespace common::testing {

struct FolderSwap {
    bool ran = false; // false: no such user could make the move here, and why tells why (a skip)
    std::string why;  // or why the move failed (a failure)
    bool Done() const { return ran && why.empty(); }
};

// In the folder `shared`, renames `name` to `aside` and puts a link to
// `target` (an absolute path) at `name`: as the user without privileges
// (UnprivilegedRun.h) where the test runs as root, else as the test's own
// user, who may write `shared` all the same.
inline FolderSwap SwapFolderForLink(const std::string& shared, const std::string& name,
                                    const std::string& aside, const std::string& target)
{
    const UnprivilegedRun run = RunUnprivileged(shared, [&]() -> std::string {
        if (::rename(name.c_str(), aside.c_str()) != 0)
            return std::string("rename: ") + std::strerror(errno);
        if (::symlink(target.c_str(), name.c_str()) != 0)
            return std::string("symlink: ") + std::strerror(errno);
        return {};
    });
    return {run.ran, run.text};
}

// The entries below a folder, one a line and sorted: a file with its bytes
// ("name: bytes"), a link with where it leads, a folder with a separator;
// what a test compares before and after a program ran.
inline std::vector<std::string> FolderListing(const std::filesystem::path& folder)
{
    namespace fs = std::filesystem;
    std::vector<std::string> lines;
    std::error_code ec;
    for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().lexically_relative(folder).string();
        if (it->is_symlink())
            lines.push_back(name + " -> " + fs::read_symlink(it->path()).string());
        else if (it->is_directory())
            lines.push_back(name + "/");
        else {
            std::ifstream in(it->path(), std::ios::binary);
            lines.push_back(name + ": " + std::string(std::istreambuf_iterator<char>(in), {}));
        }
    }
    std::sort(lines.begin(), lines.end());
    return lines;
}

} // namespace common::testing
