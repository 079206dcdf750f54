#include "platform/core/Settings.h"

#include "platform/core/Folders.h"

#include "common/testing/ChildRun.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <sys/stat.h>

namespace {

TEST(RecentFileList, KeepsFourNewestWithoutDuplicates)
{
    platform::RecentFileList list(4);
    for (const char* p : {"/a.glm", "/b.glm", "/c.glm", "/d.glm", "/e.glm"})
        list.Add(p);
    EXPECT_EQ(list.Entries(), (std::vector<std::string>{"/e.glm", "/d.glm", "/c.glm", "/b.glm"}));
    list.Add("/c.glm");
    EXPECT_EQ(list.Entries(), (std::vector<std::string>{"/c.glm", "/e.glm", "/d.glm", "/b.glm"}));
    list.Remove(1);
    list.Remove(7);
    EXPECT_EQ(list.Entries(), (std::vector<std::string>{"/c.glm", "/d.glm", "/b.glm"}));
}

TEST(RecentFileList, RoundTripsThroughTheSettingsFile)
{
    setenv("XDG_CONFIG_HOME", (platform::WorkingFolder() + "/config").c_str(), 1);
    std::string path = platform::SettingsFilePath("GELMAR");
    EXPECT_EQ(path, platform::WorkingFolder() + "/config/GELMAR/settings.ini");

    platform::IniFile ini;
    ASSERT_TRUE(ini.Load(path)); // missing file: empty settings
    ini.SetString("Settings", "Name", "x = y");
    platform::RecentFileList list;
    list.Add("/data/one.glm");
    list.Add("/data/two words.glm");
    list.WriteTo(ini);
    ASSERT_TRUE(ini.Save(path));

    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    EXPECT_NE(ss.str().find("[Recent File List]\r\nFile1=/data/two words.glm\r\n"), std::string::npos);

    platform::IniFile again;
    ASSERT_TRUE(again.Load(path));
    platform::RecentFileList read;
    read.ReadFrom(again);
    EXPECT_EQ(read.Entries(), list.Entries());
    EXPECT_EQ(again.GetString("Settings", "Name"), "x = y");
    EXPECT_EQ(again.GetInt("Settings", "Name", 7), 7);

    // Fewer entries than before: the stale keys go.
    read.Remove(0);
    read.WriteTo(again);
    EXPECT_EQ(again.GetString("Recent File List", "File2", "none"), "none");
}

// A name with a control byte would break the settings file's line, and the
// list would offer another file: such a name stays out of the list, as does
// one that a settings file holds.
TEST(RecentFileList, NamesWithAControlByteStayOut)
{
    platform::RecentFileList list(8);
    for (const char* p : {"/data/one.glm", "/data/x\ny.glm", "/data/tab\t.glm", "/data/cr\r.glm",
                          "/data/escape\x1b.glm", "/data/delete\x7f.glm", "/data/café.glm"})
        list.Add(p);
    EXPECT_EQ(list.Entries(), (std::vector<std::string>{"/data/café.glm", "/data/one.glm"}));

    const std::filesystem::path folder = std::filesystem::absolute("recent_control");
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "settings.ini", std::ios::binary)
        << "[Recent File List]\r\nFile1=/data/a\rb.glm\r\nFile2=/data/b\x01.glm\r\nFile3=/data/c.glm\r\n";
    platform::IniFile ini;
    ASSERT_TRUE(ini.Load((folder / "settings.ini").string()));
    platform::RecentFileList read;
    read.ReadFrom(ini);
    EXPECT_EQ(read.Entries(), std::vector<std::string>{"/data/c.glm"});
}

// The settings file is read as a regular file no larger than the programs
// write one: a pipe or a folder there, a file that reads without end or one
// far too large is read as no settings, at once (each in a child that could
// not outlast a reader that waited or read on); a missing file is an empty
// store.
TEST(IniFile, ASettingsFileThatCannotBeReadGivesNoSettingsAtOnce)
{
    namespace fs = std::filesystem;
    const fs::path folder = fs::absolute("settings_kinds");
    fs::remove_all(folder);
    fs::create_directories(folder / "folder");
    ASSERT_EQ(::mkfifo((folder / "pipe").c_str(), 0600), 0);
    fs::create_symlink("/proc/self/pagemap", folder / "endless");
    std::ofstream(folder / "huge", std::ios::binary) << "[Settings]\r\nName=x\r\n";
    fs::resize_file(folder / "huge", platform::kLargestSettingsFile + 1);
    std::ofstream(folder / "plain", std::ios::binary) << "[Settings]\r\nName=x\r\n";
    struct Case {
        const char* name;
        const char* result;
    } cases[] = {{"missing", "read "}, {"plain", "read x"}, {"pipe", "refused "}, {"folder", "refused "},
                 {"endless", "refused "}, {"huge", "refused "}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto result = common::testing::RunInChild(
            [&] {
                platform::IniFile ini;
                const bool read = ini.Load((folder / c.name).string());
                return std::string(read ? "read " : "refused ") + ini.GetString("Settings", "Name");
            },
            30, std::uint64_t{256} << 20);
        ASSERT_TRUE(result.has_value()) << "the settings file was waited on or read without end";
        EXPECT_EQ(*result, c.result);
    }
}

TEST(Folders, ProgramFolderHoldsTheExecutable)
{
    std::string folder = platform::ProgramFolder();
    EXPECT_TRUE(std::filesystem::exists(folder + "/platform_core_tests"));
    EXPECT_EQ(platform::FolderOf("/a/b/c.glm"), "/a/b");
    EXPECT_EQ(platform::FolderOf("c.glm"), "");
    std::string here = platform::WorkingFolder();
    ASSERT_TRUE(platform::SetWorkingFolder(folder));
    EXPECT_EQ(platform::WorkingFolder(), folder);
    ASSERT_TRUE(platform::SetWorkingFolder(here));
    EXPECT_FALSE(platform::SetWorkingFolder(here + "/does/not/exist"));
}

} // namespace
