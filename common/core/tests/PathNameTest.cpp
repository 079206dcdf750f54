// Path splitting, the special folders of this system and the wildcard file
// iterator.
#include "common/core/PathName.h"

#include "common/testing/ChildRun.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

using common::CFindFile;
using common::CPathName;

// The title runs from the last slash up to the last dot. So "archive.tar.gz" keeps "archive.tar",
// and a dot in a folder name such as "/a.b/" makes no extension.
TEST(PathName, SplitsPathsIntoFolderTitleAndExtension)
{
    CPathName p;
    p.SetPath("/opt/suite/bin/Gelmar.prm");
    EXPECT_EQ(p.Folder(), "/opt/suite/bin/");
    EXPECT_EQ(p.Title(), "Gelmar");
    EXPECT_EQ(p.Extension(), ".prm");
    EXPECT_EQ(p.GetPath(), "/opt/suite/bin/Gelmar.prm");
    p.SetPath("archive.tar.gz");
    EXPECT_EQ(p.Folder(), "");
    EXPECT_EQ(p.Title(), "archive.tar");
    EXPECT_EQ(p.Extension(), ".gz");
    p.SetPath("/a.b/noext");
    EXPECT_EQ(p.Title(), "noext");
    EXPECT_EQ(p.Extension(), "");
}

TEST(PathName, ProgramFolderIsTheExecutablesFolder)
{
    // /proc/self/exe links to the running test binary. The program folder is its parent, ending in
    // a slash.
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe");
    const CPathName folder(CPathName::kProgramFolder);
    EXPECT_EQ(folder.GetPath(), exe.parent_path().string() + "/");
    EXPECT_TRUE(folder.Title().empty());
    EXPECT_EQ(CPathName(CPathName::kProgramFile).GetPath(), exe.string());
}

TEST(PathName, TemporaryFolderAndNamesAndFoldersWithoutCounterpart)
{
    const std::string temp = CPathName(CPathName::kTempFolder).GetPath();
    ASSERT_FALSE(temp.empty());
    EXPECT_EQ(temp.back(), '/');
    // Two requests for a temporary file name must give different names, each starting with the
    // temporary folder followed by "~".
    const std::string a = CPathName(CPathName::kTempFileName).GetPath();
    const std::string b = CPathName(CPathName::kTempFileName).GetPath();
    EXPECT_NE(a, b);
    // rfind with a start of 0 finds the text only at the very beginning, so this checks that the
    // name starts with the prefix.
    EXPECT_EQ(a.rfind(temp + "~", 0), 0u);
    // The Windows folder, the Favorites folder and the unknown id 99 have no folder on this
    // system, and each gives an empty path.
    EXPECT_EQ(CPathName(CPathName::kWindowsFolder).GetPath(), "");
    EXPECT_EQ(CPathName(99).GetPath(), "");
    EXPECT_EQ(CPathName(CPathName::kFavoritesFolder).GetPath(), "");
}

TEST(PathName, DesktopComesFromTheUserDirsFile)
{
    namespace fs = std::filesystem;
    // The test makes its own home whose user-dirs file sets the desktop through $HOME.
    // XDG_CONFIG_HOME is removed so the file is looked for under HOME/.config.
    const fs::path home = fs::absolute("home");
    fs::create_directories(home / ".config");
    std::ofstream(home / ".config/user-dirs.dirs") << "# comment\nXDG_DESKTOP_DIR=\"$HOME/Schreibtisch\"\n";
    const char* oldHome = std::getenv("HOME");
    const std::string saved = oldHome ? oldHome : "";
    setenv("HOME", home.c_str(), 1);
    unsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(CPathName(CPathName::kDesktopFolder).GetPath(), home.string() + "/Schreibtisch/");
    setenv("HOME", saved.c_str(), 1);
}

// A user-dirs file that is a pipe, a folder, or a file that reads without
// end is read as none, at once: the desktop is then ~/Desktop when it is
// there (each in a child that could not outlast a reader that waited).
TEST(PathName, AUserDirsFileThatCannotBeReadIsNone)
{
    namespace fs = std::filesystem;
    const fs::path home = fs::absolute("kinds_home");
    fs::remove_all(home);
    fs::create_directories(home / ".config");
    fs::create_directories(home / "Desktop");
    const fs::path dirs = home / ".config/user-dirs.dirs";
    const char* oldHome = std::getenv("HOME");
    const std::string saved = oldHome ? oldHome : "";
    setenv("HOME", home.c_str(), 1);
    unsetenv("XDG_CONFIG_HOME");
    // The three kinds are a pipe, which blocks a reader while no writer opens it, a folder, and a
    // link to /proc/self/pagemap, which reads without end.
    const std::vector<std::function<void()>> kinds = {
        [&] { ASSERT_EQ(::mkfifo(dirs.c_str(), 0600), 0); },
        [&] { fs::create_directory(dirs); },
        [&] { fs::create_symlink("/proc/self/pagemap", dirs); },
    };
    for (const auto& make : kinds) {
        // The previous kind must go first, since mkfifo and create_symlink both fail where the
        // name already exists.
        fs::remove_all(dirs);
        make();
        // The lambda runs in a child under the limits passed. An empty result means the child did
        // not finish within them, which is how a reader that waited or read without end shows up.
        const auto desktop = common::testing::RunInChild(
            [] { return CPathName(CPathName::kDesktopFolder).GetPath(); }, 30, std::uint64_t{256} << 20);
        ASSERT_TRUE(desktop.has_value()) << "the user-dirs file was waited on or read without end";
        EXPECT_EQ(*desktop, home.string() + "/Desktop/");
    }
    setenv("HOME", saved.c_str(), 1);
}

TEST(FindFile, MatchesWildcardsWithoutRegardToCaseInNameOrder)
{
    namespace fs = std::filesystem;
    // sub.qkm is a folder, yet it matches and is listed. c.qkm.bak is left out because the pattern
    // must match the whole name.
    fs::create_directories("find/sub.qkm");
    for (const char* name : {"b.qkm", "A.QKM", "c.qkm.bak", "d.txt"})
        std::ofstream(std::string("find/") + name) << "x";
    CFindFile finder("find/*.qkm");
    std::vector<std::string> names;
    while (finder.FindNext())
        names.push_back(finder.GetFileName());
    // The names come in name order regardless of case, so A.QKM comes before b.qkm.
    EXPECT_EQ(names, (std::vector<std::string>{"A.QKM", "b.qkm", "sub.qkm"}));
    // Once the matches are used up, further calls keep returning false.
    EXPECT_FALSE(finder.FindNext());

    CFindFile none("find/*.xyz");
    EXPECT_FALSE(none.FindNext());
    // A folder that does not exist gives no match, just as a pattern with no matches does.
    CFindFile missing("no-such-folder/*.qkm");
    EXPECT_FALSE(missing.FindNext());
}

TEST(FindFile, WildcardMatching)
{
    struct Case {
        const char* pattern;
        const char* name;
        bool match;
    } cases[] = {
        {"*.qkm", "walls.qkm", true},
        {"*.qkm", "walls.qkmx", false},
        {"*", "", true},
        {"a?c", "abc", true},
        {"a?c", "ac", false},
        {"*a*b", "xxaYYb", true},
        {"*a*b", "xxaYYbc", false},
        {"Pat*.PAT", "patterns.pat", true},
    };
    // '*' may match nothing and '?' exactly one character. The last case shows that matching
    // ignores case.
    for (const Case& c : cases)
        EXPECT_EQ(common::MatchWildcard(c.pattern, c.name), c.match) << c.pattern << " " << c.name;
}

TEST(PathName, FullPathResolvesDotParts)
{
    // The ".." part is removed and the wildcard is kept as it stands. A relative path is taken
    // from the current folder.
    EXPECT_EQ(common::FullPath("/opt/suite/bin/../Materials/*.qkm"), "/opt/suite/Materials/*.qkm");
    const std::string here = std::filesystem::current_path().string();
    EXPECT_EQ(common::FullPath("./a/b.txt"), here + "/a/b.txt");
}
