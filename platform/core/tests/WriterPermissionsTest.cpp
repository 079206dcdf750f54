// Whatever writes a file in place of another keeps what the user set on it
// (its permission bits and its group), refuses a file the user may not
// write, and the Save of a model writes a file of the user's in place where
// its folder takes no new file.
#include "common/testing/TestFiles.h"
#include "common/testing/UnprivilegedRun.h"
#include "platform/core/FileAccess.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;
using common::testing::GiveToUnprivileged;
using common::testing::OwnFolderTest;
using common::testing::ReadBytes;
using common::testing::RunUnprivileged;
using common::testing::WriteBytes;

namespace {

// Each way a file takes another's place.
struct Writer {
    const char* name;
    std::function<bool(const std::string& path, const std::string& bytes)> write;
};

const std::vector<Writer>& Writers()
{
    static const std::vector<Writer> writers = {
        {"WriteFileParts",
         [](const std::string& path, const std::string& bytes) {
             return bool(platform::WriteFileParts(path, {bytes}));
         }},
        {"SaveFileParts",
         [](const std::string& path, const std::string& bytes) {
             return static_cast<bool>(platform::SaveFileParts(path, {bytes}));
         }},
        {"CopyRegularFile",
         [](const std::string& path, const std::string& bytes) {
             WriteBytes("copy-source", bytes);
             return platform::CopyRegularFile("copy-source", path);
         }},
        {"ReplacingFile",
         [](const std::string& path, const std::string& bytes) {
             platform::ReplacingFile file(path);
             return file.IsOpen() && std::fputs(bytes.c_str(), file.Stream()) >= 0 && file.Commit();
         }},
    };
    return writers;
}

struct stat Stat(const std::string& path)
{
    struct stat st {};
    EXPECT_EQ(::lstat(path.c_str(), &st), 0) << path;
    return st;
}

unsigned Mode(const std::string& path)
{
    return Stat(path).st_mode & 07777;
}

// The names of the current folder but those given: what a writer left.
std::string OtherNames(std::vector<std::string> given)
{
    given.push_back("copy-source");
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator("."))
        if (std::find(given.begin(), given.end(), e.path().filename().string()) == given.end())
            names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    std::string text;
    for (const std::string& n : names)
        text += n + " ";
    return text;
}

class WriterPermissionsTest : public OwnFolderTest {};

TEST_F(WriterPermissionsTest, TheNewFileKeepsThePermissionBitsOfTheFileItReplaces)
{
    const mode_t mask = ::umask(022);
    for (const Writer& w : Writers()) {
        for (unsigned mode : {0600u, 0640u, 0755u}) {
            SCOPED_TRACE(std::string(w.name) + " " + std::to_string(mode));
            WriteBytes("model.glm", "old");
            ::chmod("model.glm", mode);
            ASSERT_TRUE(w.write("model.glm", "new"));
            EXPECT_EQ(ReadBytes("model.glm"), "new");
            EXPECT_EQ(Mode("model.glm"), mode);
            fs::remove("model.glm");
        }
        SCOPED_TRACE(w.name);
        // A new file, and one in place of a link (what the link names is
        // not the file replaced): the permissions of a new file.
        ASSERT_TRUE(w.write("new.glm", "new"));
        EXPECT_EQ(Mode("new.glm"), 0644u);
        WriteBytes("private.glm", "private");
        ::chmod("private.glm", 0600);
        fs::create_symlink("private.glm", "link.glm");
        ASSERT_TRUE(w.write("link.glm", "new"));
        EXPECT_FALSE(fs::is_symlink("link.glm"));
        EXPECT_EQ(Mode("link.glm"), 0644u);
        EXPECT_EQ(ReadBytes("private.glm"), "private");
        EXPECT_EQ(OtherNames({"new.glm", "private.glm", "link.glm"}), "");
        for (const char* name : {"new.glm", "private.glm", "link.glm"})
            fs::remove(name);
    }
    ::umask(mask);
}

TEST_F(WriterPermissionsTest, TheNewFileKeepsTheGroupOfTheFileItReplaces)
{
    // A group the user belongs to that a new file would not take: any for
    // root, else one of the user's other groups.
    gid_t group = 65534;
    if (::geteuid() != 0) {
        std::vector<gid_t> groups(static_cast<std::size_t>(std::max(::getgroups(0, nullptr), 0)));
        groups.resize(static_cast<std::size_t>(
            std::max(::getgroups(static_cast<int>(groups.size()), groups.data()), 0)));
        const auto other =
            std::find_if(groups.begin(), groups.end(), [](gid_t g) { return g != ::getegid(); });
        if (other == groups.end())
            GTEST_SKIP() << "the user belongs to no group but the one a new file takes";
        group = *other;
    }
    ASSERT_NE(group, ::getegid());
    for (const Writer& w : Writers()) {
        SCOPED_TRACE(w.name);
        WriteBytes("shared.glm", "old");
        ASSERT_EQ(::chown("shared.glm", static_cast<uid_t>(-1), group), 0);
        ::chmod("shared.glm", 0660);
        ASSERT_TRUE(w.write("shared.glm", "new"));
        EXPECT_EQ(Stat("shared.glm").st_gid, group);
        EXPECT_EQ(Mode("shared.glm"), 0660u);
        EXPECT_EQ(ReadBytes("shared.glm"), "new");
    }
}

// What each writer did to each file, as the user without privileges: "ok",
// or the reason it was refused, and what the file then holds.
std::string WriteEach(const std::vector<std::string>& names)
{
    std::string text;
    for (const Writer& w : Writers())
        for (const std::string& name : names) {
            errno = 0;
            const bool written = w.write(name, "new");
            const int error = errno;
            text += std::string(w.name) + " " + name + ": " +
                    (written           ? std::string("ok")
                     : error == EACCES ? "EACCES"
                                       : std::to_string(error)) +
                    " " + ReadBytes(name) + "\n";
        }
    return text;
}

TEST_F(WriterPermissionsTest, AFileTheUserMayNotWriteIsRefusedAndLeftAsItWas)
{
    const std::string folder = fs::current_path().string();
    GiveToUnprivileged(folder);
    // The user's own file made read-only, and another's file in the user's
    // folder: a new file could take either's place, but the user may not
    // write them.
    WriteBytes("read-only.glm", "old");
    ::chmod("read-only.glm", 0400);
    GiveToUnprivileged("read-only.glm");
    WriteBytes("others.glm", "old");
    ::chmod("others.glm", 0644);
    // The user's file of a group the user does not belong to (as root: the
    // user nobody, a file of group 0), which the user may write.
    WriteBytes("foreign-group.glm", "old");
    ::chmod("foreign-group.glm", 0664);
    GiveToUnprivileged("foreign-group.glm");
    if (::geteuid() == 0)
        ASSERT_EQ(::chown("foreign-group.glm", static_cast<uid_t>(-1), 0), 0);
    // A link to the read-only file is the user's to replace.
    fs::create_symlink("read-only.glm", "link.glm");
    GiveToUnprivileged("link.glm");

    const auto run = RunUnprivileged(folder, [] {
        std::string text = WriteEach({"read-only.glm", "others.glm"});
        const platform::FileSave saved = platform::SaveFileParts("read-only.glm", {"new"});
        text += std::string("refused ") + (saved.refused ? "yes" : "no") + "\n";
        text +=
            "left: " + OtherNames({"read-only.glm", "others.glm", "foreign-group.glm", "link.glm"}) + "\n";
        text += "group: " +
                std::string(platform::WriteFileParts("foreign-group.glm", {"new"}) ? "ok " : "failed ") +
                ReadBytes("foreign-group.glm") + " " + std::to_string(Stat("foreign-group.glm").st_gid) +
                " " + std::to_string(Mode("foreign-group.glm")) + "\n";
        text += "link: " + std::string(platform::WriteFileParts("link.glm", {"new"}) ? "ok" : "failed") +
                (fs::is_symlink("link.glm") ? " a link" : " a file") + " " + ReadBytes("read-only.glm") +
                "\n";
        return text;
    });
    if (!run.ran)
        GTEST_SKIP() << run.text;
    std::string expected;
    for (const Writer& w : Writers())
        for (const char* name : {"read-only.glm", "others.glm"})
            expected += std::string(w.name) + " " + name + ": EACCES old\n";
    expected += "refused yes\nleft: \n";
    expected += "group: ok new " + std::to_string(common::testing::UnprivilegedGroup()) + " " +
                std::to_string(0664) + "\n";
    expected += "link: ok a file old\n";
    EXPECT_EQ(run.text, expected);
    EXPECT_EQ(Mode("read-only.glm"), 0400u);
}

TEST_F(WriterPermissionsTest, TheSaveOfAModelWritesItInPlaceWhereItsFolderTakesNoNewFile)
{
    const fs::path home = fs::current_path();
    fs::create_directory("locked");
    fs::create_directory("outside");
    WriteBytes("outside/elsewhere.glm", "elsewhere");
    WriteBytes("locked/model.glm", "the old bytes, longer than the new");
    ::chmod("locked/model.glm", 0640);
    WriteBytes("locked/read-only.glm", "old");
    ::chmod("locked/read-only.glm", 0400);
    fs::create_symlink("../outside/elsewhere.glm", "locked/link.glm");
    for (const char* path : {"locked", "outside", "outside/elsewhere.glm", "locked/model.glm",
                             "locked/read-only.glm", "locked/link.glm"})
        GiveToUnprivileged(path);
    const ino_t inode = Stat("locked/model.glm").st_ino;
    ::chmod("locked", 0555);

    const auto run = RunUnprivileged((home / "locked").string(), [] {
        const auto outcome = [](const char* name, const platform::FileSave& s) {
            return std::string(name) + ": " +
                   (s                   ? "ok"
                    : s.error == EACCES ? "EACCES"
                                        : std::to_string(s.error)) +
                   (s.inPlace ? " in place" : "") + (s.refused ? " refused" : "") +
                   (s.incomplete ? " incomplete" : "") + "\n";
        };
        // What a Save there is told before it writes.
        std::string text;
        for (const char* name : {"model.glm", "link.glm", "new.glm", "read-only.glm"})
            text += outcome((std::string("before ") + name).c_str(), platform::SaveRefusal(name));
        // Another writer fails there, and leaves the file as it was.
        text += std::string("WriteFileParts: ") +
                           (platform::WriteFileParts("model.glm", {"x"}) ? "ok " : "failed ") +
                           ReadBytes("model.glm") + "\n";
        text += outcome("model.glm", platform::SaveFileParts("model.glm", {"new ", "bytes"}));
        text += outcome("link.glm", platform::SaveFileParts("link.glm", {"new"}));
        text += outcome("new.glm", platform::SaveFileParts("new.glm", {"new"}));
        text += outcome("read-only.glm", platform::SaveFileParts("read-only.glm", {"new"}));
        for (const char* name : {"model.glm", "read-only.glm", "link.glm"})
            text += std::string(name) + " holds \"" + ReadBytes(name) + "\"\n";
        text += "link: " + std::string(fs::is_symlink("link.glm") ? "a link" : "no link") + "\n";
        text += "left: " + OtherNames({"model.glm", "read-only.glm", "link.glm"}) + "\n";
        return text;
    });
    ::chmod("locked", 0755);
    if (!run.ran)
        GTEST_SKIP() << run.text;
    EXPECT_EQ(run.text, "before model.glm: ok in place\n"
                        "before link.glm: EACCES\n"
                        "before new.glm: EACCES\n"
                        "before read-only.glm: EACCES refused\n"
                        "WriteFileParts: failed the old bytes, longer than the new\n"
                        "model.glm: ok in place\n"
                        "link.glm: EACCES\n"
                        "new.glm: EACCES\n"
                        "read-only.glm: EACCES refused\n"
                        "model.glm holds \"new bytes\"\n"
                        "read-only.glm holds \"old\"\n"
                        "link.glm holds \"elsewhere\"\n"
                        "link: a link\n"
                        "left: \n");
    // The same file, written over: what the user set on it stays.
    EXPECT_EQ(Stat("locked/model.glm").st_ino, inode);
    EXPECT_EQ(Mode("locked/model.glm"), 0640u);
    EXPECT_EQ(ReadBytes("outside/elsewhere.glm"), "elsewhere");
}

} // namespace
