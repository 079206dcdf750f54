// The data-file type written for the desktop: the MIME type of the
// extension, the desktop entry that opens such files with the program
// (its path quoted), the icon; a second registration of the same type
// writes nothing, a changed one rewrites what changed.
#include "common/testing/ChildRun.h"
#include "common/testing/TestFiles.h"
#include "platform/ui/ShellFileTypes.h"

#include <QImage>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

namespace fs = std::filesystem;
using common::testing::ReadBytes;

class ShellFileTypesTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        home = common::testing::EnterOwnFolder();
        data = fs::current_path() / "data";
        setenv("XDG_DATA_HOME", data.c_str(), 1);
    }
    void TearDown() override { fs::current_path(home); }
    static QImage Icon(Qt::GlobalColor colour)
    {
        QImage icon(32, 32, QImage::Format_RGB32);
        icon.fill(colour);
        return icon;
    }
    // The files a registration writes for the program named `id`.
    static std::vector<std::string> Written(const std::string& id)
    {
        return {"mime/packages/" + id + ".xml", "applications/" + id + ".desktop",
                "icons/hicolor/48x48/apps/" + id + ".png"};
    }
    fs::path home, data;
};

TEST_F(ShellFileTypesTest, TypeEntryAndIconAreWrittenOnceAndAgainWhenChanged)
{
    const QImage icon = Icon(Qt::red);
    const platform::ShellFileType type{"Gelmar.Document", "GELMAR Data File", "glm"};
    const platform::ShellProgram program{"GELMAR", "/opt/my \"suite\"/gelmar"};
    ASSERT_TRUE(platform::RegisterShellFileType(type, program, icon));
    EXPECT_EQ(platform::UserDataFolder(), data.string());

    const std::string mime = ReadBytes((data / "mime/packages/gelmar.xml").string());
    EXPECT_NE(mime.find("<mime-type type=\"application/x-gelmar\">"), std::string::npos);
    EXPECT_NE(mime.find("<glob pattern=\"*.glm\"/>"), std::string::npos);
    EXPECT_NE(mime.find("<icon name=\"gelmar\"/>"), std::string::npos);
    const std::string entry = ReadBytes((data / "applications/gelmar.desktop").string());
    EXPECT_NE(entry.find("Exec=\"/opt/my \\\"suite\\\"/gelmar\" %f\n"), std::string::npos);
    EXPECT_NE(entry.find("MimeType=application/x-gelmar;\n"), std::string::npos);
    EXPECT_NE(entry.find("Icon=gelmar\n"), std::string::npos);
    const QImage written((data / "icons/hicolor/48x48/apps/gelmar.png").c_str());
    EXPECT_EQ(written.size(), QSize(48, 48));

    // Nothing new: nothing is written (the files keep an old time).
    const auto old = fs::file_time_type::clock::now() - std::chrono::hours(24);
    for (const std::string& f : Written("gelmar"))
        fs::last_write_time(data / f, old);
    ASSERT_TRUE(platform::RegisterShellFileType(type, program, icon));
    EXPECT_EQ(fs::last_write_time(data / "applications/gelmar.desktop"), old);
    EXPECT_EQ(fs::last_write_time(data / "mime/packages/gelmar.xml"), old);

    // The program moved: its entry is written again, the type is not.
    ASSERT_TRUE(platform::RegisterShellFileType(type, {"GELMAR", "/usr/bin/gelmar"}, icon));
    EXPECT_NE(ReadBytes((data / "applications/gelmar.desktop").string()).find("Exec=\"/usr/bin/gelmar\" %f"),
              std::string::npos);
    EXPECT_EQ(fs::last_write_time(data / "mime/packages/gelmar.xml"), old);
}

TEST_F(ShellFileTypesTest, ProgramWithoutADataFileTypeWritesNothing)
{
    ASSERT_TRUE(platform::RegisterShellFileType({}, {"GELMAR", "/usr/bin/gelmar"}, QImage()));
    EXPECT_FALSE(fs::exists(data));
}

// A link at a file the registration writes (to a file elsewhere, or to
// nothing) is replaced by the file; what it pointed to stays as it was.
TEST_F(ShellFileTypesTest, ALinkAtAWrittenFileIsReplacedNeverWrittenThrough)
{
    const QImage icon = Icon(Qt::blue);
    const platform::ShellFileType type{"Novelk.Document", "NOVELK Data File", "nvk"};
    const std::vector<std::string> written = Written("novelk");
    for (const bool dangling : {false, true}) {
        SCOPED_TRACE(dangling ? "a link to nothing" : "a link to a file elsewhere");
        fs::remove_all(data);
        fs::remove_all("elsewhere");
        fs::create_directories("elsewhere");
        int n = 0;
        for (const std::string& f : written) {
            const fs::path target = fs::absolute("elsewhere") / std::to_string(++n);
            if (!dangling)
                common::testing::WriteBytes(target.string(), "elsewhere\n");
            fs::create_directories((data / f).parent_path());
            fs::create_symlink(target, data / f);
        }
        ASSERT_TRUE(platform::RegisterShellFileType(type, {"NOVELK", "/usr/bin/novelk"}, icon));
        n = 0;
        for (const std::string& f : written) {
            SCOPED_TRACE(f);
            EXPECT_FALSE(fs::is_symlink(data / f));
            EXPECT_TRUE(fs::is_regular_file(data / f));
            const fs::path target = fs::absolute("elsewhere") / std::to_string(++n);
            if (dangling)
                EXPECT_FALSE(fs::exists(target));
            else
                EXPECT_EQ(ReadBytes(target.string()), "elsewhere\n");
        }
    }
}

// What lies at a written file's name is read only as a regular file no
// larger than the file to write: a pipe, a file that reads without end or a
// huge one there is never waited on or read, and the file is written in its
// place; a folder there is left, and the registration fails (each in a
// child that could not outlast a reader that waited or read on).
TEST_F(ShellFileTypesTest, WhatCannotBeReadAtAWrittenFileIsReplacedAtOnce)
{
    const QImage icon = Icon(Qt::green);
    const platform::ShellFileType type{"Parven.Document", "PARVEN Data File", "pvn"};
    const std::vector<std::string> written = Written("parven");
    for (const std::string kind : {"pipe", "folder", "endless", "huge"}) {
        SCOPED_TRACE(kind);
        fs::remove_all(data);
        for (const std::string& f : written) {
            fs::create_directories((data / f).parent_path());
            if (kind == "pipe")
                ASSERT_EQ(::mkfifo((data / f).c_str(), 0600), 0);
            else if (kind == "folder")
                fs::create_directory(data / f);
            else if (kind == "endless")
                fs::create_symlink("/proc/self/pagemap", data / f);
            else {
                common::testing::WriteBytes((data / f).string(), "");
                fs::resize_file(data / f, std::uint64_t{8} << 30);
            }
        }
        const auto result = common::testing::RunInChild(
            [&] {
                return platform::RegisterShellFileType(type, {"PARVEN", "/usr/bin/parven"}, icon) ? "written"
                                                                                                  : "failed";
            },
            60, std::uint64_t{512} << 20);
        ASSERT_TRUE(result.has_value()) << "a file was waited on or read without end";
        EXPECT_EQ(*result, kind == "folder" ? "failed" : "written");
        for (const std::string& f : written) {
            if (kind == "folder")
                break;
            SCOPED_TRACE(f);
            EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(data / f)));
            EXPECT_LT(fs::file_size(data / f), 100000u);
        }
    }
}

} // namespace
