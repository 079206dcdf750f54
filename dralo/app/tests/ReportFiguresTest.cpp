// Make Report never replaces a file of another model unasked: the wall's
// figures are "wall1" and "wall2" beside it, where "wall2.bmp" may be the
// bitmap of a model "wall2.drl", and its text reports share their names
// with those of a Novelk model "wall.nvk" in the same folder. A file that
// the model's own earlier report wrote, unchanged since, is replaced
// unasked; before any other file is replaced the user is asked, naming it,
// No the default: No keeps the file, and the report definition then names
// no figure there; Yes replaces it. A batch keeps such a file unasked and
// names it in its closing list. The definition file holds the lines a
// document generator reads and no others.
#include "AppFixture.h"
#include "common/core/Fingerprint.h"
#include "common/core/ReportFiles.h"
#include "dralo/model/reports/TextReports.h"
#include "platform/ui/TestHook.h"
#include "resources/dralo/DraloIds.h"

#include <filesystem>
#include <functional>

namespace dralo::test {
namespace {

namespace fs = std::filesystem;

class ReportFiguresTest : public WallCopyFixture {
  protected:
    static std::string Question(const std::string& path)
    {
        return path + " already exists, and it is not a file that this model's last report wrote "
                      "(a file of another model, or changed since this program wrote it).\n"
                      "Do you want to replace it?";
    }
    // The lines of a file, without their CRLF.
    static std::vector<std::string> Lines(const std::string& bytes)
    {
        std::vector<std::string> lines;
        std::size_t from = 0;
        for (std::size_t end; (end = bytes.find("\r\n", from)) != std::string::npos; from = end + 2)
            lines.push_back(bytes.substr(from, end - from));
        EXPECT_EQ(from, bytes.size()) << "every line ends in CRLF";
        return lines;
    }
    void OpenAndCalculate()
    {
        ASSERT_NE(m_app->OpenDocumentFile(m_wall.c_str()), nullptr);
        Command(ID_CALC_SYSTEM);
        platform::TestHook::Get().ClearMessages();
    }
};

TEST_F(ReportFiguresTest, AFigureIsWrittenOverAnExistingFileOnlyWhenTheUserSaysYes)
{
    for (int imgt : {1, 0}) {
        const std::string ext = imgt == 1 ? ".bmp" : ".png";
        SCOPED_TRACE(ext);
        TheEngine().session.imgt = imgt;
        // The bitmap of another model, "wall2.drl", under the second figure's name.
        const std::string other = CopyExample("frame.bmp", m_work, "wall2" + ext);
        const std::string otherBytes = ReadBytes(other);
        fs::remove(m_work + "/wall1" + ext);
        OpenAndCalculate();
        platform::TestHook::Get().PushMessageBoxAnswer(IDNO);
        Command(ID_MAKE_REPORT);
        EXPECT_EQ(Messages(), std::vector<std::string>{Question(other)});
        EXPECT_EQ(ReadBytes(other), otherBytes) << "No keeps the file";
        EXPECT_TRUE(fs::exists(m_work + "/wall1" + ext)) << "the first figure was new";
        std::string definition = ReadBytes(m_work + "/wall.bri");
        EXPECT_EQ(definition.rfind("GRA1 wall1" + ext + "\r\n\r\n", 0), 0u)
            << "the definition names the figure written, not the file kept";

        // The figure the first report wrote is replaced unasked.
        platform::TestHook::Get().ClearMessages();
        platform::TestHook::Get().PushMessageBoxAnswer(IDYES);
        Command(ID_MAKE_REPORT);
        EXPECT_EQ(Messages(), (std::vector<std::string>{Question(other)}));
        EXPECT_NE(ReadBytes(other), otherBytes) << "Yes replaces it";
        definition = ReadBytes(m_work + "/wall.bri");
        EXPECT_EQ(definition.rfind("GRA1 wall1" + ext + "\r\nGRA2 wall2" + ext + "\r\n\r\n", 0), 0u);
        if (Doc()->IsModified())
            platform::TestHook::Get().PushMessageBoxAnswer(IDNO);
        ASSERT_TRUE(m_app->CloseActiveModel());
    }
}

// Make Report run again replaces the files its earlier report wrote unasked
// while they hold what the record of that report says; a file changed
// since, or one the record does not name, is asked about. A definition file
// of an earlier build, which kept the figures' stamps on "FIG" lines, still
// vouches for them, and is written again without those lines.
TEST_F(ReportFiguresTest, MakeReportAgainReplacesItsOwnUnchangedFilesUnasked)
{
    TheEngine().session.imgt = 0;
    OpenAndCalculate();
    Command(ID_MAKE_REPORT);
    ASSERT_TRUE(Messages().empty());
    const std::string wall1 = m_work + "/wall1.png", wall2 = m_work + "/wall2.png", res = m_work + "/wall_RES.txt";
    const std::string record = common::ReportRecordPath(m_wall, kReportProgram);
    ASSERT_TRUE(fs::exists(wall1) && fs::exists(wall2) && fs::exists(record));
    const std::string bri = ReadBytes(m_work + "/wall.bri");
    // The record without the figures' lines.
    const auto figuresUnrecorded = [&] {
        std::string kept;
        for (const std::string& line : Lines(ReadBytes(record)))
            if (line.find("wall1.png") == std::string::npos && line.find("wall2.png") == std::string::npos)
                kept += line + "\r\n";
        WriteBytes(record, kept);
    };
    // The report as an earlier build left it: no record, and the
    // definition file's lines followed by each figure's stamp. Its input
    // data and results name Dralo and the model in their headings, the
    // other text files hold what the report writes again.
    const auto earlierBuild = [&] {
        std::string lines = bri;
        for (const auto& [entry, path] : {std::pair{1, wall1}, std::pair{2, wall2}}) {
            const std::string bytes = ReadBytes(path);
            lines += "FIG" + std::to_string(entry) + " " + std::to_string(bytes.size()) + " " +
                     common::Fingerprint().AddText(bytes).Hex() + "\r\n";
        }
        WriteBytes(m_work + "/wall.bri", lines);
        fs::remove(record);
    };
    struct Case {
        const char* what;
        std::function<void()> change;
        std::vector<std::string> asked;
    } cases[] = {
        {"all unchanged", [] {}, {}},
        {"the second figure changed since", [&] { WriteBytes(wall2, ReadBytes(wall2) + "x"); }, {Question(wall2)}},
        {"the second figure of the same size, other bytes",
         [&] {
             std::string bytes = ReadBytes(wall2);
             bytes[bytes.size() / 2] = static_cast<char>(bytes[bytes.size() / 2] ^ 1);
             WriteBytes(wall2, bytes);
         },
         {Question(wall2)}},
        {"the results report edited", [&] { WriteBytes(res, ReadBytes(res) + "note\r\n"); }, {Question(res)}},
        {"the record naming no figure", figuresUnrecorded, {Question(wall1), Question(wall2)}},
        {"an earlier build's definition file with the figures' stamps", earlierBuild, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.change();
        platform::TestHook::Get().ClearMessages();
        for (std::size_t i = 0; i < c.asked.size(); ++i)
            platform::TestHook::Get().PushMessageBoxAnswer(IDYES);
        Command(ID_MAKE_REPORT);
        EXPECT_EQ(Messages(), c.asked);
        EXPECT_EQ(ReadBytes(m_work + "/wall.bri"), bri);
    }
}

// The definition file line by line: the figures' "GRA" lines, an empty
// line, the text reports' "T" lines, an empty line, the "V" lines, and
// nothing after them.
TEST_F(ReportFiguresTest, TheDefinitionFileHoldsItsLinesAndNoOthers)
{
    TheEngine().session.imgt = 0;
    OpenAndCalculate();
    Command(ID_MAKE_REPORT);
    ASSERT_TRUE(Messages().empty());
    const BitmapModel& m = TheEngine().model;
    std::vector<std::string> expected = {"GRA1 wall1.png", "GRA2 wall2.png", ""};
    for (const char* key : {"DAT", "RES", "MAT", "BOC", "EQM"})
        expected.push_back(std::string("T") + key + " wall_" + key + ".txt");
    if (m.report.rptf)
        expected.push_back("TTFC wall_TFC.txt");
    if (m.report.rpsi && (m.report.flk1 || m.report.flk2))
        expected.push_back("TPSI wall_PSI.txt");
    if (m.report.rufr)
        expected.push_back("TUFR wall_UFR.txt");
    expected.push_back("");
    const std::vector<std::string> keys = {"VBMP", "VPIX", "VTRI", "VNOD", "VTFC", "VPSI", "VUEQ", "VUF1", "VLF1",
                                           "VUF2", "VLF2", "VUFR", "VWFR", "VUP1", "VWP1", "VUP2", "VWP2"};
    const std::vector<std::string> lines = Lines(ReadBytes(m_work + "/wall.bri"));
    ASSERT_EQ(lines.size(), expected.size() + keys.size());
    for (std::size_t n = 0; n < expected.size(); ++n)
        EXPECT_EQ(lines[n], expected[n]) << n;
    for (std::size_t n = 0; n < keys.size(); ++n)
        EXPECT_EQ(lines[expected.size() + n].substr(0, 5), keys[n] + " ") << lines[expected.size() + n];
    EXPECT_EQ(lines[expected.size()], "VBMP wall.bmp");
}

// The report files of a Novelk model "wall.nvk" in the same folder share
// their names with the wall's: each is asked about, No keeps it; an earlier
// build's own report (its heading names Dralo and wall.drl) is replaced
// unasked.
TEST_F(ReportFiguresTest, TheReportsOfANovelkModelOfTheSameNameAreAskedAbout)
{
    TheEngine().session.imgt = 0;
    const std::string res = m_work + "/wall_RES.txt", mat = m_work + "/wall_MAT.txt",
                      dat = m_work + "/wall_DAT.txt";
    const std::string novelkRes = "\r\nNOVELK - Calculation Results\r\n\r\nNOVELK data file: wall.nvk\r\n\r\n";
    const std::string novelkMat = "\tCol.\tName                  \tlambda\teps\r\n";
    WriteBytes(res, novelkRes);
    WriteBytes(mat, novelkMat);
    WriteBytes(dat, "\r\nDRALO - Input Data\r\n\r\nDRALO data file: wall.drl\r\n");
    OpenAndCalculate();
    for (int n = 0; n < 2; ++n)
        platform::TestHook::Get().PushMessageBoxAnswer(IDNO);
    Command(ID_MAKE_REPORT);
    EXPECT_EQ(Messages(), (std::vector<std::string>{Question(res), Question(mat)}));
    EXPECT_EQ(ReadBytes(res), novelkRes);
    EXPECT_EQ(ReadBytes(mat), novelkMat);
    EXPECT_NE(ReadBytes(dat).find("1 pixel = "), std::string::npos) << "the earlier build's own, replaced";
    EXPECT_NE(ReadBytes(m_work + "/wall_BOC.txt").find("\tCol."), std::string::npos);
    // Asked again at the next report: they are still not the wall's.
    platform::TestHook::Get().ClearMessages();
    for (int n = 0; n < 2; ++n)
        platform::TestHook::Get().PushMessageBoxAnswer(IDNO);
    Command(ID_MAKE_REPORT);
    EXPECT_EQ(Messages(), (std::vector<std::string>{Question(res), Question(mat)}));
}

// A batch asks nothing: the file of another model stays as it is, and the
// batch's closing list names it.
TEST_F(ReportFiguresTest, ABatchKeepsAFileOfAnotherModelUnaskedAndNamesIt)
{
    const std::string other = CopyExample("frame.bmp", m_work, "wall2.png");
    const std::string otherBytes = ReadBytes(other);
    const std::string res = m_work + "/wall_RES.txt";
    WriteBytes(res, "NOVELK data file: wall.nvk\r\n");
    TheEngine().session.imgt = 0;
    const std::vector<BatchEntry> entries = m_app->RunBatch({m_wall});
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].outcome, BatchOutcome::Calculated);
    EXPECT_TRUE(Messages().empty());
    EXPECT_NE(entries[0].reason.find(common::NotWrittenText(other)), std::string::npos) << entries[0].reason;
    EXPECT_NE(entries[0].reason.find(common::NotWrittenText(res)), std::string::npos) << entries[0].reason;
    EXPECT_EQ(ReadBytes(other), otherBytes);
    EXPECT_EQ(ReadBytes(res), "NOVELK data file: wall.nvk\r\n");
    EXPECT_TRUE(fs::exists(m_work + "/wall1.png"));
    EXPECT_EQ(ReadBytes(m_work + "/wall.bri").find("wall2.png"), std::string::npos);
}

} // namespace
} // namespace dralo::test
