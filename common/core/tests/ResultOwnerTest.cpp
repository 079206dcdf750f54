/*
 * Checks the owner record that marks a result file as written for one program, format and
 * fingerprint. OwnerRecordLine builds the line; IsOwnerRecord matches a line against an owner and
 * a record letter; FileRecordsOwner applies that match to a file's first line. Fingerprint with
 * AddFileContents is tested separately, on how file contents change its value. The tests share
 * only kOwner, and each file test makes and then removes its own directory.
 */
#include "common/core/ResultOwner.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>

namespace {

// The owner's fields are program, format and fingerprint, in that order, as the table of
// mismatching owners below relies on.
const common::ResultOwner kOwner{"novelk", "sol", "0123456789abcdef"};

void WriteFile(const std::string& path, const std::string& bytes)
{
    // Binary mode keeps "\r\n" as written. The temporary stream closes at the end of the
    // statement, so the file is complete before it is read.
    std::ofstream(path, std::ios::binary) << bytes;
}

TEST(ResultOwnerTest, ARecordIsTakenOnlyForItsOwnProgramFormatAndFingerprint)
{
    // The layout is letter, program, format, fingerprint and name, each separated by one space.
    const std::string line = common::OwnerRecordLine('M', kOwner, "wall.nvk");
    EXPECT_EQ(line, "M novelk sol 0123456789abcdef wall.nvk");
    EXPECT_TRUE(common::IsOwnerRecord(line, 'M', kOwner));
    // A trailing CR LF is ignored, so a line read unchanged from a CRLF file still matches.
    EXPECT_TRUE(common::IsOwnerRecord(line + "\r\n", 'M', kOwner));
    // Matching stops at the fingerprint, so a record without a name still counts.
    EXPECT_TRUE(common::IsOwnerRecord("M novelk sol 0123456789abcdef", 'M', kOwner));
    struct Other {
        const char* why;
        common::ResultOwner owner;
        char letter;
    } others[] = {
        {"another program", {"gelmar", "sol", kOwner.fingerprint}, 'M'},
        {"another format", {"novelk", "flx", kOwner.fingerprint}, 'M'},
        {"another model", {"novelk", "sol", "0123456789abcdee"}, 'M'},
        {"another letter", kOwner, 'F'},
        {"no fingerprint", {"novelk", "sol", ""}, 'M'},
    };
    // Each entry differs from the record in exactly one part, and the reason is printed if it is
    // wrongly accepted.
    for (const Other& o : others)
        EXPECT_FALSE(common::IsOwnerRecord(line, o.letter, o.owner)) << o.why;
    // A longer fingerprint that starts with this one is another.
    EXPECT_FALSE(common::IsOwnerRecord("M novelk sol 0123456789abcdef0 wall.nvk", 'M', kOwner));
    // The layout an earlier build wrote: the fingerprint without program and format.
    EXPECT_FALSE(common::IsOwnerRecord("M 0123456789abcdef wall.nvk", 'M', kOwner));
}

TEST(ResultOwnerTest, TheRecordKeepsWithinTheLineLimitForAnyName)
{
    // The head "M novelk sol 0123456789abcdef " takes 30 bytes, and the lengths probe around where
    // the name must be cut. The record must still match after cutting, so only the name is ever
    // shortened.
    for (std::size_t length : {0u, 1u, 200u, 225u, 226u, 237u, 251u, 255u, 4096u}) {
        std::string name(length, 'n');
        const std::string line = common::OwnerRecordLine('M', kOwner, name);
        EXPECT_LE(line.size(), common::kOwnerRecordLimit) << length;
        EXPECT_TRUE(common::IsOwnerRecord(line, 'M', kOwner)) << length;
    }
    // A name of two-byte characters is cut between characters, never inside one.
    std::string greek;
    // 200 copies of a two-byte character give a 400-byte name.
    for (int i = 0; i < 200; ++i)
        greek += "\xce\xbb";
    const std::string line = common::OwnerRecordLine('M', kOwner, greek);
    EXPECT_LE(line.size(), common::kOwnerRecordLimit);
    const std::string head = "M novelk sol 0123456789abcdef ";
    // With the 30-byte head removed, the name part has an even length only if no character was
    // split.
    EXPECT_EQ((line.size() - head.size()) % 2, 0u);
    // A line break in a name never ends the record early.
    EXPECT_EQ(common::OwnerRecordLine('M', kOwner, "a\nb\rc"), "M novelk sol 0123456789abcdef a?b?c");
}

TEST(ResultOwnerTest, AFileIsItsOwnersOnlyWhenItsFirstLineIsTheRecord)
{
    // The directory is relative to the working directory, and it is cleared first so that
    // leftovers from an earlier failed run cannot affect the cases.
    const std::string dir = "result_owner_files";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directory(dir);
    const std::string record = common::OwnerRecordLine('M', kOwner, "wall.nvk");
    struct Case {
        const char* name;
        std::string bytes;
        bool owned;
    } cases[] = {
        {"own.sol", record + "\r\nR 1 1 0 0 0\r\n", true},
        {"own_lf.sol", record + "\nR 1 1 0 0 0\n", true},
        {"own_only.sol", record, true},
        {"second_line.sol", "R 1 1 0 0 0\r\n" + record + "\r\n", false},
        {"none.sol", "R 1 1 0 0 0\r\n", false},
        {"empty.sol", "", false},
    };
    for (const Case& c : cases) {
        WriteFile(dir + "/" + c.name, c.bytes);
        EXPECT_EQ(common::FileRecordsOwner(dir + "/" + c.name, 'M', kOwner), c.owned) << c.name;
    }
    EXPECT_FALSE(common::FileRecordsOwner(dir + "/missing.sol", 'M', kOwner));
    EXPECT_FALSE(common::FileRecordsOwner(dir, 'M', kOwner));
    // The absolute target keeps the link valid, since a relative target would be resolved from the
    // link's own folder.
    std::filesystem::create_directory_symlink(std::filesystem::absolute(dir), dir + "/folder_link");
    EXPECT_FALSE(common::FileRecordsOwner(dir + "/folder_link", 'M', kOwner));
    // Opening a FIFO for reading would block with no writer, so a call that returns at all shows
    // the pipe is not read.
    ASSERT_EQ(mkfifo((dir + "/pipe.sol").c_str(), 0600), 0);
    EXPECT_FALSE(common::FileRecordsOwner(dir + "/pipe.sol", 'M', kOwner)); // and does not wait
    std::filesystem::remove_all(dir);
}

TEST(ResultOwnerTest, AnInputFileCountsByItsContents)
{
    const std::string dir = "result_owner_inputs";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directory(dir);
    // Each print is a fresh Fingerprint fed by one file, so only that file's contents decide the
    // value.
    auto print = [](const std::string& path) {
        common::Fingerprint f;
        common::AddFileContents(f, path);
        return f.Value();
    };
    WriteFile(dir + "/a.fte", "0 20\r\n3600 20\r\n");
    WriteFile(dir + "/b.fte", "0 20\r\n3600 20\r\n");
    WriteFile(dir + "/c.fte", "0 30\r\n3600 30\r\n");
    WriteFile(dir + "/empty.fte", "");
    EXPECT_EQ(print(dir + "/a.fte"), print(dir + "/b.fte")); // the name does not count
    EXPECT_NE(print(dir + "/a.fte"), print(dir + "/c.fte"));
    // A missing file, an empty file and a directory all give different values, so an absent input
    // is never confused with zero bytes.
    EXPECT_NE(print(dir + "/empty.fte"), print(dir + "/missing.fte"));
    EXPECT_NE(print(dir), print(dir + "/empty.fte"));
    // A file that reads without end (a kernel's) is read no more than a
    // missing one.
    if (std::filesystem::exists("/proc/self/pagemap"))
        EXPECT_EQ(print("/proc/self/pagemap"), print(dir + "/missing.fte"));
    std::filesystem::remove_all(dir);
}

} // namespace
