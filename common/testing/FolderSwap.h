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
#include <gtest/gtest.h>
#include <iterator>
#include <sys/stat.h>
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

// A model in the folder "shared/out" below `work`, "shared" being shared
// with another user (0777, not sticky), and beside it the user's private
// folder "priv" holding a file of the model's name and the files `planted`
// (the temporary files a program removes, say). A window test opens the
// model, lets the other user swap "shared/out" for a link to "priv" (or the
// user alone move it away and make another folder, holding files of the
// planted names, at its name), saves or quits, and sees that nothing was
// written or removed.
class SharedModelFolder {
  public:
    SharedModelFolder(const std::string& work, const std::string& name,
                      const std::vector<std::string>& planted = {})
        : m_work(work), m_name(name), m_planted(planted)
    {
        std::filesystem::create_directories(m_work + "/shared/out");
        std::filesystem::create_directories(m_work + "/priv");
        ::chmod((m_work + "/shared").c_str(), 0777);
        ::chmod((m_work + "/priv").c_str(), 0700);
        std::ofstream(m_work + "/priv/" + m_name, std::ios::binary) << "the user's own model";
        Plant(m_work + "/priv");
    }
    // Where the model is to be put and opened from.
    std::string Model() const { return m_work + "/shared/out/" + m_name; }
    // The other user's move ("shared/out" goes to "shared/gone"); false when
    // no such user can make it here (WhyNot() tells why: the test is then
    // skipped), a failure of the test when the move itself fails.
    bool Swap()
    {
        m_before = FolderListing(m_work + "/shared/out");
        m_now = m_work + "/priv";
        m_private = FolderListing(m_now);
        const FolderSwap swap = SwapFolderForLink(m_work + "/shared", "out", "gone", m_work + "/priv");
        m_whyNot = swap.why;
        EXPECT_TRUE(!swap.ran || swap.why.empty()) << swap.why;
        return swap.ran;
    }
    // The user's own move: "shared/out" goes to "shared/gone", and a new
    // folder at its name holds files of the planted names.
    void MoveAway()
    {
        namespace fs = std::filesystem;
        m_before = FolderListing(m_work + "/shared/out");
        fs::rename(m_work + "/shared/out", m_work + "/shared/gone");
        fs::create_directory(m_work + "/shared/out");
        m_now = m_work + "/shared/out";
        Plant(m_now);
        m_private = FolderListing(m_now);
    }
    const std::string& WhyNot() const { return m_whyNot; }
    // Where the folder the model came from lies after the move.
    std::string Gone() const { return m_work + "/shared/gone"; }
    // Nothing was written or removed since the move: neither in the folder
    // the name leads to now, nor in the folder the model came from.
    void ExpectNothingWritten() const
    {
        ExpectNothingWrittenAtTheName();
        EXPECT_EQ(FolderListing(Gone()), m_before);
    }
    // Nothing was written or removed since the move in the folder the name
    // leads to now, whatever went into the folder the model came from.
    void ExpectNothingWrittenAtTheName() const { EXPECT_EQ(FolderListing(m_now), m_private); }

  private:
    void Plant(const std::string& folder) const
    {
        for (const std::string& name : m_planted)
            std::ofstream(folder + "/" + name, std::ios::binary) << "the user's own " << name;
    }

    std::string m_work, m_name, m_whyNot, m_now;
    std::vector<std::string> m_planted;
    std::vector<std::string> m_before, m_private;
};

// The ways a model folder's name is taken while a program holds the model:
// the user alone moves the folder away and makes another at its name, or
// another user swaps it for a link to the user's private folder; each with
// the model closed (File > Close) before Exit, and without.
struct TakenFolderCase {
    const char* what;
    bool otherUser; // the link of another user's, else the user's own move
    bool closeFirst;
};
inline constexpr TakenFolderCase kTakenFolderCases[] = {
    {"moved away and another folder made at its name", false, false},
    {"the same, the model closed before Exit", false, true},
    {"swapped for a link to the private folder", true, false},
    {"the same, the model closed before Exit", true, true},
};

} // namespace common::testing
