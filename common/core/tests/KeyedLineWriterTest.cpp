// The keyed-line writer never writes a text other than the one it was given:
// what its file cannot hold refuses the whole file before anything is
// written, and a file named by a path too long for its line is written by
// its bare name when it lies in the folder of the file being written.
#include "common/core/KeyedLineWriter.h"

#include "common/testing/TestFiles.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace {

using common::testing::ReadBytes;
using common::testing::WriteBytes;

class KeyedLineWriterTest : public ::testing::Test {
  protected:
    void SetUp() override { m_home = common::testing::EnterOwnFolder(); }
    void TearDown() override { std::filesystem::current_path(m_home); }

  private:
    std::filesystem::path m_home;
};

// A program's error type over the kit's.
struct SaverError : common::EngineError {
    explicit SaverError(const common::EngineError& e) : common::EngineError(e) {}
    static SaverError FileOpen(std::string path) { return SaverError(common::EngineError::FileOpen(path)); }
};

// A folder whose path alone passes the 250 bytes of a line.
std::string FolderPastALine()
{
    const std::string folder = std::string(130, 'a') + "/" + std::string(130, 'b');
    std::filesystem::create_directories(folder);
    return folder;
}

TEST_F(KeyedLineWriterTest, TextsTheFileCannotHoldRefuseItBeforeAnythingIsWritten)
{
    struct Case {
        const char* what;
        std::string key, text;
        bool longText;
        const char* named; // the start of the message's second line
    };
    const Case cases[] = {
        {"a title with a Polish letter", "titl=",
         "\xC5\x9A"
         "ciana",
         true,
         "The title \"\xC5\x9A"
         "ciana\""},
        {"a colour name in Cyrillic", "name=", "\xD0\x9A\xD0\xB8", false,
         "The colour name \"\xD0\x9A\xD0\xB8\""},
        {"a one-line text with a line break", "name=", "a\nb", false, "The colour name \"a b\""},
        {"a name longer than its line", "name=", std::string(251, 'n'), false, "The colour name \""},
        {"a text of an unnamed key", "xyzw=", "\xE2\x82\xAC \xE2\x84\x96", false, "The text of \"xyzw=\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteBytes("m.dat", "old");
        common::KeyedLineWriter out;
        out.Line("grun=", 1);
        c.longText ? out.LongText(c.key, c.text) : out.Text(c.key, c.text);
        out.Text("name=", "\xC3\xA9"
                          "tude"); // a later text that fits changes nothing
        EXPECT_FALSE(out.Save("m.dat"));
        EXPECT_EQ(ReadBytes("m.dat"), "old");
        EXPECT_FALSE(std::filesystem::exists("m.dat.part"));
        try {
            out.SaveOrThrow<SaverError>("m.dat");
            ADD_FAILURE() << "saved";
        } catch (const SaverError& e) {
            EXPECT_EQ(e.CodeValue(), common::kErrorNotSaved);
            EXPECT_EQ(e.Path(), "m.dat");
            EXPECT_EQ(e.Message().rfind(std::string("Not saved: m.dat\n") + c.named, 0), 0u) << e.Message();
            // It says what the user can do.
            EXPECT_NE(e.Message().find(", then save again."), std::string::npos) << e.Message();
        }
        EXPECT_EQ(ReadBytes("m.dat"), "old");
    }
    // The euro sign and the other letters of Windows-1252 are written as
    // their bytes; a title's line breaks travel as "`" and "~".
    common::KeyedLineWriter out;
    out.Text("name=", "\xE2\x82\xAC \xC5\x93 \xC3\xBF");
    out.LongText("titl=", "a\r\nb");
    EXPECT_EQ(out.Refusal(), "");
    out.SaveOrThrow("m.dat");
    EXPECT_EQ(ReadBytes("m.dat"), "name=\x80 \x9C \xFF\r\ntitl=a`~b\r\n");
}

TEST_F(KeyedLineWriterTest, AFileTooLongToNameWholeIsNamedByItsNameBesideTheFileWritten)
{
    const std::string folder = FolderPastALine();
    const std::string beside = folder + "/T01.fte";
    const std::string shortPath = "fun/T02.fte";
    const std::string elsewhere = folder + "/../T03.fte"; // the same length, another folder
    ASSERT_GT(beside.size(), common::KeyedLineWriter::kMaxTextValue);

    // Written into that folder: the name alone, which a reader completes
    // with the data file's folder; a path that fits stays whole.
    common::KeyedLineWriter out;
    out.SetTargetPath(folder + "/model.dat");
    out.FilePath("funn=", beside);
    out.FilePath("funn=", shortPath);
    EXPECT_EQ(out.Refusal(), "");
    out.SaveOrThrow(folder + "/model.dat");
    EXPECT_EQ(ReadBytes(folder + "/model.dat"), "funn=T01.fte\r\nfunn=fun/T02.fte\r\n");

    // The same folder named otherwise ("./", an absolute path) is the same folder.
    common::KeyedLineWriter absolute;
    absolute.SetTargetPath((std::filesystem::current_path() / "." / folder / "model.dat").string());
    absolute.FilePath("funn=", beside);
    EXPECT_EQ(absolute.Bytes(), "funn=T01.fte\r\n");

    // From another folder the name alone would name another file: refused,
    // with the path named and a shorter folder proposed.
    for (const std::string& target : {std::string("model.dat"), std::string()}) {
        common::KeyedLineWriter other;
        other.SetTargetPath(target);
        other.FilePath("funn=", beside);
        EXPECT_FALSE(other.Save("model.dat"));
        EXPECT_FALSE(std::filesystem::exists("model.dat"));
        EXPECT_NE(other.Refusal().find("The function file \""), std::string::npos);
        EXPECT_NE(other.Refusal().find("folder with a shorter path"), std::string::npos) << other.Refusal();
    }
    common::KeyedLineWriter up;
    up.SetTargetPath(folder + "/model.dat");
    up.FilePath("funn=", elsewhere);
    EXPECT_NE(up.Refusal(), "");

    // A name of the current folder, written into another folder, keeps its
    // folder: a reader would look for it beside the file written.
    common::KeyedLineWriter bare;
    bare.SetTargetPath(folder + "/model.dat");
    bare.FilePath("funn=", "T04.fte");
    EXPECT_EQ(bare.Bytes(), "funn=" + (std::filesystem::current_path() / "T04.fte").string() + "\r\n");
    bare.SetTargetPath("model.dat");
    bare.FilePath("funn=", "T04.fte");
    EXPECT_EQ(bare.Bytes().substr(bare.Bytes().find("\r\n") + 2), "funn=T04.fte\r\n");

    // A folder named outside Windows-1252: a file in it is named by its
    // name from there, and refused from elsewhere for the folder's letters.
    common::KeyedLineWriter cyrillic;
    cyrillic.SetTargetPath("\xD0\x9F/model.dat");
    cyrillic.FilePath("funn=", "\xD0\x9F/T01.fte");
    EXPECT_EQ(cyrillic.Bytes(), "funn=T01.fte\r\n");
    cyrillic.SetTargetPath("model.dat");
    cyrillic.FilePath("funn=", "\xD0\x9F/T01.fte");
    EXPECT_NE(cyrillic.Refusal().find("Move the file to a folder named in letters of Windows-1252"),
              std::string::npos)
        << cyrillic.Refusal();
}

} // namespace
