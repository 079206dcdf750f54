// The report files and their record: a report replaces unasked only what its
// own earlier report of the model wrote and nobody changed since (or what an
// earlier build's report of the model shows to be its own); for anything
// else the host decides, and a file kept is listed. Each case in a folder of
// its own, with a host that notes the questions and gives the answer asked.
#include "common/core/ReportFiles.h"

#include "common/core/EngineHost.h"
#include "common/testing/TestFiles.h"
#include "common/testing/UnprivilegedRun.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using common::testing::ReadBytes;
using common::testing::WriteBytes;
using Outcome = common::ReportFiles::Outcome;

class AskingHost : public common::EngineHostBase {
  public:
    common::MessageAnswer MessageBox(std::string_view text, common::MessageStyle) override
    {
        told.emplace_back(text);
        return common::MessageAnswer::Ok;
    }
    bool EscPressed() override { return false; }
    bool ReplaceOtherReportFile(const std::string& path) override
    {
        asked.push_back(path);
        return yes;
    }

    bool yes = false;
    std::vector<std::string> asked, told;
};

class ReportFilesTest : public common::testing::OwnFolderTest {};

// A record as this build leaves it: of the user's, writable by the user alone.
void PlantRecord(const std::string& dataFile, const std::string& program, const std::string& lines,
                 fs::perms perms = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                                   fs::perms::others_read)
{
    const std::string record = common::ReportRecordPath(dataFile, program);
    WriteBytes(record, program + " report of " + fs::path(dataFile).filename().string() + "\r\n" + lines + "\r\n");
    fs::permissions(record, perms);
}

TEST_F(ReportFilesTest, OnlyItsOwnUnchangedFileIsReplacedUnasked)
{
    const std::string data = "wall.drl", res = "wall_RES.txt";
    const std::string own = "\r\nDRALO Calculation Results\r\n\r\nDRALO data file: wall.drl\r\n";
    const common::EarlierOwn earlier{.headingLine = "DRALO data file: wall.drl"};
    struct Case {
        const char* what;
        std::function<void(AskingHost&)> before; // what stands at the name
        bool asked;
        bool yes = false; // the answer
    } cases[] = {
        {"nothing there", [](AskingHost&) {}, false},
        {"its own report, unchanged",
         [&](AskingHost& h) { common::ReportFiles(data, "dralo", h).Write(res, "first\r\n"); },
         false},
        {"its own report, changed since",
         [&](AskingHost& h) {
             common::ReportFiles(data, "dralo", h).Write(res, "first\r\n");
             WriteBytes(res, "first\r\nnote\r\n");
         },
         true},
        {"its own report, other bytes of the same size",
         [&](AskingHost& h) {
             common::ReportFiles(data, "dralo", h).Write(res, "first\r\n");
             WriteBytes(res, "firsT\r\n");
         },
         true},
        {"another program's report of a model of the same name",
         [&](AskingHost& h) { common::ReportFiles("wall.nvk", "novelk", h).Write(res, "novelk's\r\n"); },
         true},
        {"this program's report of another data file",
         [&](AskingHost& h) { common::ReportFiles("other/wall.drl", "dralo", h).Write(res, "first\r\n"); },
         true},
        {"the user's file", [&](AskingHost&) { WriteBytes(res, "mine\r\n"); }, true},
        {"a file of the very bytes the report writes", [&](AskingHost&) { WriteBytes(res, "second\r\n"); }, false},
        {"the user's file, replaced on Yes", [&](AskingHost&) { WriteBytes(res, "mine\r\n"); }, true, true},
        {"an earlier build's report of the model (its heading)", [&](AskingHost&) { WriteBytes(res, own); }, false},
        {"an earlier build's report of another model",
         [&](AskingHost&) { WriteBytes(res, "\r\nDRALO Calculation Results\r\n\r\nDRALO data file: roof.drl\r\n"); },
         true},
        {"an earlier build's report, changed since it was recorded",
         [&](AskingHost& h) {
             common::ReportFiles(data, "dralo", h).Write(res, "first\r\n");
             WriteBytes(res, own);
         },
         true},
        // A file kept stays kept, whatever its heading says: the user's
        // change of a report, and another model's file.
        {"its own report, changed since and kept at the last report",
         [&](AskingHost& h) {
             common::ReportFiles(data, "dralo", h).Write(res, "first\r\n");
             WriteBytes(res, own + "checked\r\n");
             common::ReportFiles(data, "dralo", h).Write(res, "first\r\n", earlier);
             h.asked.clear();
         },
         true},
        {"a file kept at the last report, then given the model's heading",
         [&](AskingHost& h) {
             WriteBytes(res, "mine\r\n");
             common::ReportFiles(data, "dralo", h).Write(res, "first\r\n", earlier);
             WriteBytes(res, own);
             h.asked.clear();
         },
         true},
        {"a file kept at the last report, replaced on Yes",
         [&](AskingHost& h) {
             WriteBytes(res, own + "checked\r\n");
             common::ReportFiles(data, "dralo", h).Write(res, "first\r\n");
             h.asked.clear();
         },
         true, true},
        {"a file kept at the last report, then removed by the user",
         [&](AskingHost& h) {
             WriteBytes(res, "mine\r\n");
             common::ReportFiles(data, "dralo", h).Write(res, "first\r\n");
             fs::remove(res);
             h.asked.clear();
         },
         false},
        // No report writes a link: one at the name is someone else's, kept
        // or, on Yes, replaced as every writer replaces it, never followed.
        {"a link to a file",
         [&](AskingHost&) {
             WriteBytes("target.txt", "first\r\n");
             fs::create_symlink("target.txt", res);
         },
         true},
        {"a link to a file of the very bytes the report writes",
         [&](AskingHost&) {
             WriteBytes("same.txt", "second\r\n");
             fs::create_symlink("same.txt", res);
         },
         true},
        {"a link to the report's own earlier file, which its record names",
         [&](AskingHost& h) {
             common::ReportFiles(data, "dralo", h).Write("target.txt", "first\r\n");
             fs::rename("target.txt", "other/target.txt");
             fs::create_symlink("other/target.txt", res);
         },
         true},
        {"a dangling link", [&](AskingHost&) { fs::create_symlink("nowhere.txt", res); }, true},
        {"a link to a file, replaced on Yes",
         [&](AskingHost&) {
             WriteBytes("target.txt", "first\r\n");
             fs::create_symlink("target.txt", res);
         },
         true, true},
        {"a pipe", [&](AskingHost&) { ASSERT_EQ(::mkfifo(res.c_str(), 0644), 0); }, true},
        // Two models of one name can write the same bytes: the file another
        // model's record names as written, as it stands, is not this one's
        // because its bytes are the same (the bitmap's table beside the
        // data file of its name, another program's report).
        {"another model's report of the very bytes the report writes",
         [&](AskingHost& h) { common::ReportFiles("wall.bmp", "dralo", h).Write(res, "second\r\n"); }, true},
        {"another program's report of the very bytes the report writes",
         [&](AskingHost& h) { common::ReportFiles("wall.nvk", "novelk", h).Write(res, "second\r\n"); }, true},
        // A folder an earlier run left with the file in both records.
        {"its own report, unchanged, that another model's record names as written too",
         [&](AskingHost&) {
             WriteBytes(res, "first\r\n");
             const std::string line = common::StampText(common::StampOf("first\r\n")) + " " + res;
             PlantRecord(data, "dralo", line);
             PlantRecord("wall.bmp", "dralo", line);
         },
         true},
        {"its own report of the very bytes, that another model's record names as written too",
         [&](AskingHost&) {
             WriteBytes(res, "second\r\n");
             const std::string line = common::StampText(common::StampOf("second\r\n")) + " " + res;
             PlantRecord(data, "dralo", line);
             PlantRecord("wall.bmp", "dralo", line);
         },
         true},
        {"its own report, unchanged, that another model's record names with other bytes",
         [&](AskingHost&) {
             WriteBytes(res, "first\r\n");
             PlantRecord(data, "dralo", common::StampText(common::StampOf("first\r\n")) + " " + res);
             PlantRecord("wall.bmp", "dralo", common::StampText(common::StampOf("older\r\n")) + " " + res);
         },
         false},
        {"its own report, unchanged, that another model's record names as kept",
         [&](AskingHost&) {
             WriteBytes(res, "first\r\n");
             PlantRecord(data, "dralo", common::StampText(common::StampOf("first\r\n")) + " " + res);
             PlantRecord("wall.bmp", "dralo", "kept " + res);
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::path folder = fs::current_path();
        fs::create_directory(c.what);
        fs::current_path(c.what);
        fs::create_directory("other");
        AskingHost host;
        c.before(host);
        const std::string before = fs::is_regular_file(res) ? ReadBytes(res) : std::string();
        host.yes = c.yes;
        common::ReportFiles files(data, "dralo", host);
        const Outcome outcome = files.Write(res, "second\r\n", earlier);
        EXPECT_EQ(host.asked, c.asked ? std::vector<std::string>{res} : std::vector<std::string>{});
        const bool written = !c.asked || c.yes;
        EXPECT_EQ(outcome, written ? Outcome::Written : Outcome::Kept);
        EXPECT_EQ(files.Kept(), written ? std::vector<std::string>{} : std::vector<std::string>{res});
        if (written) {
            EXPECT_EQ(ReadBytes(res), "second\r\n");
            EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(res)));
            // Now its own: the next report replaces it unasked.
            host.asked.clear();
            EXPECT_EQ(common::ReportFiles(data, "dralo", host).Write(res, "third\r\n", earlier), Outcome::Written);
            EXPECT_TRUE(host.asked.empty());
        } else {
            // Kept it stays: the next report asks again.
            const fs::file_type kind = fs::symlink_status(res).type();
            host.asked.clear();
            EXPECT_EQ(common::ReportFiles(data, "dralo", host).Write(res, "third\r\n", earlier), Outcome::Kept);
            EXPECT_EQ(host.asked, std::vector<std::string>{res});
            EXPECT_EQ(fs::symlink_status(res).type(), kind);
            if (kind == fs::file_type::regular)
                EXPECT_EQ(ReadBytes(res), before);
        }
        EXPECT_FALSE(fs::exists("nowhere.txt")) << "a link's target is never made";
        for (const char* target : {"target.txt", "other/target.txt"})
            if (fs::exists(target))
                EXPECT_EQ(ReadBytes(target), "first\r\n") << "a link's target is never written";
        if (fs::exists("same.txt"))
            EXPECT_EQ(ReadBytes("same.txt"), "second\r\n") << "a link's target is never written";
        EXPECT_TRUE(host.told.empty());
        fs::current_path(folder);
    }
}

TEST_F(ReportFilesTest, AStampAnEarlierBuildKeptVouchesForTheFile)
{
    AskingHost host;
    WriteBytes("wall1.png", "figure");
    common::ReportFiles files("wall.drl", "dralo", host);
    EXPECT_TRUE(files.MayWrite("wall1.png", {.stamp = common::StampOf("figure")}));
    EXPECT_FALSE(files.MayWrite("wall1.png", {.stamp = common::StampOf("figurE")}));
    EXPECT_EQ(host.asked, std::vector<std::string>{"wall1.png"});
    EXPECT_EQ(common::StampOfFile("wall1.png"), common::StampOf("figure"));
    EXPECT_EQ(common::ParseStampText(common::StampText(common::StampOf("figure"))), common::StampOf("figure"));
    for (const char* bad : {"", "6", "6 abc", "x 0123456789abcdef", "6 0123456789abcdeg", "6  0123456789abcdef"})
        EXPECT_FALSE(common::ParseStampText(bad).has_value()) << bad;
}

TEST_F(ReportFilesTest, AFolderAtTheNameIsAFailedWriteNotAFileOfAnotherModel)
{
    AskingHost host;
    fs::create_directory("wall_MAT.txt");
    common::ReportFiles files("wall.drl", "dralo", host);
    EXPECT_EQ(files.Write("wall_MAT.txt", "table\r\n"), Outcome::Failed);
    EXPECT_TRUE(host.asked.empty());
    EXPECT_TRUE(files.Kept().empty());
}

// Without windows the host keeps the file and names it.
TEST_F(ReportFilesTest, AHostWithoutWindowsKeepsTheFileAndNamesIt)
{
    common::NullHost<common::EngineHostBase> host;
    WriteBytes("wall_RES.txt", "novelk's\r\n");
    common::ReportFiles files("wall.drl", "dralo", host);
    EXPECT_EQ(files.Write("wall_RES.txt", "dralo's\r\n"), Outcome::Kept);
    EXPECT_EQ(ReadBytes("wall_RES.txt"), "novelk's\r\n");
    EXPECT_EQ(host.messages, std::vector<std::string>{"not written: wall_RES.txt, a file of another model, or "
                                                      "changed since this program wrote it"});
}

// Where the record names no file at a report's name, an earlier build's
// report shows by itself that it is the model's: by its heading, only when
// that names the very file the model was read from (the data file the
// report's files were given); by a line of a kind of file only the program
// writes; or by a list of the model's reports that that build wrote, while
// nobody changed the file after it. Where the record names the file, none
// of these counts.
TEST_F(ReportFilesTest, AnEarlierBuildsFileVouchesForItselfOnlyWhereTheRecordNamesNone)
{
    using Time = fs::file_time_type;
    const Time listed = fs::file_time_type::clock::now() - std::chrono::hours(1);
    const std::string report = "report.txt";
    struct Case {
        const char* what;
        std::string dataFile;       // the file the model was read from
        common::EarlierOwn earlier; // what the writer knows of an earlier build's report
        std::string held;           // what the file at the report's name holds
        std::optional<Time> changed; // when it was changed last
        std::string record;         // the record's line of the file ("" none)
        bool asked;
    } cases[] = {
        {"a heading naming the data file", "wall.glm", {.headingLine = "GELMAR data file: wall.glm"},
         "GELMAR - Report Output\r\n\r\nGELMAR data file: wall.glm\r\n", {}, "", false},
        {"a heading naming a model of another program's file", "wall.nvk",
         {.headingLine = "GELMAR data file: wall.nvk"}, "GELMAR - Report Output\r\n\r\nGELMAR data file: wall.glm\r\n",
         {}, "", true},
        {"a heading line that names another file than the model was read from", "wall.nvk",
         {.headingLine = "GELMAR data file: wall.glm"}, "GELMAR - Report Output\r\n\r\nGELMAR data file: wall.glm\r\n",
         {}, "", true},
        {"a heading naming a data file of a longer name", "wall.glm", {.headingLine = "GELMAR data file: wall.glm"},
         "GELMAR data file: my wall.glm\r\n", {}, "", true},
        {"a heading in Windows-1252", "w\xC3\xA4rme.drl", {.headingLine = "DRALO data file: w\xE4rme.drl"},
         "\r\nDRALO data file: w\xE4rme.drl\r\n", {}, "", false},
        {"a line of the program's own kind of file", "wall.drl", {.ownKindLine = "TDAT wall_DAT.txt"},
         "\r\nTDAT wall_DAT.txt\r\n", {}, "", false},
        {"listed by an earlier build's list, unchanged after it", "wall.drl", {.listedAt = listed}, "table\r\n",
         listed - std::chrono::seconds(5), "", false},
        {"listed by an earlier build's list, written at the same time", "wall.drl", {.listedAt = listed},
         "table\r\n", listed, "", false},
        {"listed by an earlier build's list, changed after it", "wall.drl", {.listedAt = listed}, "table\r\n",
         listed + std::chrono::seconds(5), "", true},
        {"a heading naming the data file, the record naming the file as kept", "wall.glm",
         {.headingLine = "GELMAR data file: wall.glm"}, "GELMAR data file: wall.glm\r\n", {}, "kept report.txt", true},
        {"listed by an earlier build's list, the record naming the file as kept", "wall.drl",
         {.listedAt = listed}, "table\r\n", listed - std::chrono::seconds(5), "kept report.txt", true},
        {"a heading naming the data file, the record naming other bytes", "wall.glm",
         {.headingLine = "GELMAR data file: wall.glm"}, "GELMAR data file: wall.glm\r\n", {},
         common::StampText(common::StampOf("other")) + " report.txt", true},
        // A record an earlier build wrote, its lines without the model.
        {"a record line of an earlier build naming these bytes", "wall.glm", {},
         "GELMAR data file: roof.glm\r\n", {},
         common::StampText(common::StampOf("GELMAR data file: roof.glm\r\n")) + " report.txt", false},
    };
    const fs::path home = fs::current_path();
    int row = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path folder = home / ("row" + std::to_string(++row));
        fs::create_directory(folder);
        fs::current_path(folder);
        WriteBytes(report, c.held);
        if (c.changed)
            fs::last_write_time(report, *c.changed);
        if (!c.record.empty())
            PlantRecord(c.dataFile, "gelmar", c.record);
        AskingHost host;
        common::ReportFiles files(c.dataFile, "gelmar", host);
        EXPECT_EQ(files.Records(report), !c.record.empty());
        EXPECT_EQ(files.Write(report, "new\r\n", c.earlier), c.asked ? Outcome::Kept : Outcome::Written);
        EXPECT_EQ(host.asked, c.asked ? std::vector<std::string>{report} : std::vector<std::string>{});
        EXPECT_EQ(ReadBytes(report), c.asked ? c.held : "new\r\n");
        EXPECT_TRUE(files.Records(report));
        fs::current_path(home);
    }
}

// Whether a file is the report of the model as it stands: the record keeps,
// with every file written, the fingerprint of the model it was written for.
TEST_F(ReportFilesTest, AFileIsTheModelsReportOnlyWhereTheRecordListsItForTheModelAsItStands)
{
    const std::string data = "wall.glm", report = "wall.txt", heading = "GELMAR data file: wall.glm";
    const std::string earlierReport = "GELMAR - Report Output\r\n\r\n" + heading + "\r\n";
    const common::EarlierOwn earlier{.headingLine = heading};
    struct Case {
        const char* what;
        std::function<void(AskingHost&)> before;
        std::string model; // the model as it stands ("" edited since)
        bool shown;
    } cases[] = {
        {"written for the model",
         [&](AskingHost& h) {
             common::ReportFiles files(data, "gelmar", h);
             files.SetModel("aaaa");
             files.Write(report, earlierReport + "1\r\n");
         },
         "aaaa", true},
        {"written for the model before an edit",
         [&](AskingHost& h) {
             common::ReportFiles files(data, "gelmar", h);
             files.SetModel("aaaa");
             files.Write(report, earlierReport + "1\r\n");
         },
         "bbbb", false},
        {"written for the model, which is edited and not yet calculated",
         [&](AskingHost& h) {
             common::ReportFiles files(data, "gelmar", h);
             files.SetModel("aaaa");
             files.Write(report, earlierReport + "1\r\n");
         },
         "", false},
        {"written for the model, changed since",
         [&](AskingHost& h) {
             common::ReportFiles files(data, "gelmar", h);
             files.SetModel("aaaa");
             files.Write(report, earlierReport + "1\r\n");
             WriteBytes(report, earlierReport + "2\r\n");
         },
         "aaaa", false},
        {"the user's notes, kept by a report",
         [&](AskingHost& h) {
             WriteBytes(report, "notes\r\n");
             common::ReportFiles files(data, "gelmar", h);
             files.SetModel("aaaa");
             files.Write(report, earlierReport + "1\r\n", earlier);
         },
         "aaaa", false},
        {"an earlier build's report, changed and kept by a report",
         [&](AskingHost& h) {
             WriteBytes(report, earlierReport + "checked\r\n");
             common::ReportFiles(data, "gelmar", h).Write(report, earlierReport + "1\r\n");
         },
         "aaaa", false},
        {"an earlier build's report, in no record", [&](AskingHost&) { WriteBytes(report, earlierReport); }, "aaaa",
         true},
        {"an earlier build's report, the model edited since", [&](AskingHost&) { WriteBytes(report, earlierReport); },
         "", true},
        {"the user's notes, in no record", [&](AskingHost&) { WriteBytes(report, "notes\r\n"); }, "aaaa", false},
        {"a report of the earlier build's heading that another record lists as written",
         [&](AskingHost& h) { common::ReportFiles("wall.nvk", "gelmar", h).Write(report, earlierReport); }, "aaaa",
         false},
        {"an earlier build's report that another record lists as kept",
         [&](AskingHost& h) {
             WriteBytes(report, earlierReport);
             common::ReportFiles("wall.nvk", "gelmar", h).Write(report, "other\r\n");
         },
         "aaaa", true},
        {"a record line of an earlier build, which names no model",
         [&](AskingHost& h) { common::ReportFiles(data, "gelmar", h).Write(report, "1\r\n"); }, "aaaa", true},
    };
    const fs::path home = fs::current_path();
    int row = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path folder = home / ("row" + std::to_string(++row));
        fs::create_directory(folder);
        fs::current_path(folder);
        AskingHost host;
        c.before(host);
        common::ReportFiles files(data, "gelmar", host);
        files.SetModel(c.model);
        EXPECT_EQ(files.IsModelsReport(report, ReadBytes(report), earlier), c.shown);
        fs::current_path(home);
    }
}

// A folder may be shared with another user, and anyone who can read a file
// can compute its fingerprint: a record vouches for the files it names only
// where it is a regular file of the user's that no one else may write. One
// that the group or others may write names nothing, and the user's notes at
// a report's name are asked about; the program replaces it (it is the
// user's) with a record that only the user may write. A link at the
// record's name, even to a record of the user's, is no record of the
// program's: it names nothing and is itself asked about before it is
// replaced.
TEST_F(ReportFilesTest, ARecordVouchesOnlyWhereItIsTheUsersAndNoOneElseMayWriteIt)
{
    using P = fs::perms;
    const std::string data = "wall.drl", res = "wall_RES.txt", notes = "my notes\r\n";
    const std::string listsNotes = common::StampText(common::StampOf(notes)) + " " + res;
    const std::string record = common::ReportRecordPath(data, "dralo");
    const P ownerOnly = P::owner_read | P::owner_write | P::group_read | P::others_read;
    const struct Case {
        const char* what;
        std::function<void()> plant;
        bool believed;
    } cases[] = {
        {"a record of the user's that no one else may write", [&] { PlantRecord(data, "dralo", listsNotes); },
         true},
        {"a record of the user's that the group may write",
         [&] { PlantRecord(data, "dralo", listsNotes, ownerOnly | P::group_write); }, false},
        {"a record of the user's that others may write",
         [&] { PlantRecord(data, "dralo", listsNotes, ownerOnly | P::others_write); }, false},
        {"a link at the record's name to a record of the user's",
         [&] {
             fs::create_directory("elsewhere");
             PlantRecord("elsewhere/" + data, "dralo", listsNotes);
             fs::create_symlink(fs::path("elsewhere") / fs::path(record).filename(), record);
         },
         false},
    };
    const fs::path home = fs::current_path();
    int row = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path folder = home / ("trust" + std::to_string(++row));
        fs::create_directory(folder);
        fs::current_path(folder);
        WriteBytes(res, notes);
        c.plant();
        const bool link = fs::is_symlink(record);
        AskingHost host;
        common::ReportFiles files(data, "dralo", host);
        EXPECT_EQ(files.Write(res, "report\r\n"), c.believed ? Outcome::Written : Outcome::Kept);
        EXPECT_EQ(ReadBytes(res), c.believed ? "report\r\n" : notes);
        std::vector<std::string> asked;
        if (!c.believed)
            asked.push_back(res);
        if (link)
            asked.push_back(record);
        EXPECT_EQ(host.asked, asked);
        EXPECT_EQ(files.Kept(), asked);
        if (link) {
            EXPECT_TRUE(fs::is_symlink(record));
            EXPECT_NE(ReadBytes("elsewhere/" + fs::path(record).filename().string()).find(listsNotes),
                      std::string::npos);
        } else {
            // The record written in its place: the user's alone to write,
            // and believed by the next report.
            EXPECT_EQ(fs::symlink_status(record).permissions() & (P::group_write | P::others_write), P::none);
            host.asked.clear();
            common::ReportFiles next(data, "dralo", host);
            EXPECT_EQ(next.IsOwnFile(res), c.believed);
            EXPECT_EQ(next.Write(res, "next report\r\n"), c.believed ? Outcome::Written : Outcome::Kept);
        }
        fs::current_path(home);
    }
}

// Under a umask that lets the group write new files, the record is still
// the user's alone to write, a new one and one that replaces an earlier
// record the group could write; the next report believes it.
TEST_F(ReportFilesTest, TheRecordIsWritableByItsOwnerAloneWhateverTheUmask)
{
    using P = fs::perms;
    const std::string data = "wall.nvk", res = "wall_RES.txt";
    const std::string record = common::ReportRecordPath(data, "novelk");
    const fs::path home = fs::current_path();
    for (const bool earlier : {false, true}) {
        SCOPED_TRACE(earlier ? "an earlier record the group may write" : "no record yet");
        const fs::path folder = home / (earlier ? "earlier" : "new");
        fs::create_directory(folder);
        fs::current_path(folder);
        if (earlier)
            PlantRecord(data, "novelk", common::StampText(common::StampOf("old\r\n")) + " " + res,
                        P::owner_read | P::owner_write | P::group_read | P::group_write | P::others_read);
        const mode_t before = ::umask(002);
        AskingHost host;
        const Outcome first = common::ReportFiles(data, "novelk", host).Write(res, "first\r\n");
        const P perms = fs::symlink_status(record).permissions();
        const Outcome second = common::ReportFiles(data, "novelk", host).Write(res, "second\r\n");
        ::umask(before);
        EXPECT_EQ(first, Outcome::Written);
        EXPECT_EQ(perms & (P::group_write | P::others_write), P::none);
        EXPECT_EQ(perms & P::owner_write, P::owner_write);
        EXPECT_EQ(second, Outcome::Written);
        EXPECT_TRUE(host.asked.empty());
        EXPECT_EQ(fs::symlink_status(res).permissions() & P::group_write, P::group_write)
            << "the reports themselves are written as the umask says";
        fs::current_path(home);
    }
}

// Another user's record in a shared folder with the sticky bit (a temporary
// folder), made where the user had none: its lines that a file was written
// (the user's notes), kept (the model's own earlier report) or written for
// a model (another user's file shown as the model's report) all say
// nothing, and the record, not the user's, is asked about before it is
// replaced; where it cannot be replaced, that is named.
TEST_F(ReportFilesTest, ARecordOfAnotherUserVouchesForNothing)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "a file of another user can be made only by root; the test runs as user " << ::geteuid();
    const std::string data = "wall.glm", report = "wall.txt", notes = "my notes\r\n";
    const std::string own = "GELMAR - Report Output\r\n\r\nGELMAR data file: wall.glm\r\n";
    const common::EarlierOwn earlier{.headingLine = "GELMAR data file: wall.glm"};
    const std::string record = common::ReportRecordPath(data, "gelmar");
    const fs::path home = fs::current_path();
    const auto sharedFolder = [&](const std::string& name) {
        const fs::path folder = home / name;
        fs::create_directory(folder);
        fs::permissions(folder, fs::perms::all | fs::perms::sticky_bit);
        fs::current_path(folder);
    };
    const auto forge = [&](const std::string& line) {
        PlantRecord(data, "gelmar", line);
        ASSERT_EQ(::lchown(record.c_str(), 65534, 65534), 0);
    };
    {
        SCOPED_TRACE("a line that the user's notes were written");
        sharedFolder("written");
        WriteBytes(report, notes);
        forge(common::StampText(common::StampOf(notes)) + " " + report);
        AskingHost host;
        common::ReportFiles files(data, "gelmar", host);
        EXPECT_EQ(files.Write(report, own + "1\r\n", earlier), Outcome::Kept);
        EXPECT_EQ(ReadBytes(report), notes);
        EXPECT_EQ(host.asked, (std::vector<std::string>{report, record}));
        EXPECT_EQ(files.Kept(), (std::vector<std::string>{report, record}));
        struct stat st {};
        ASSERT_EQ(::lstat(record.c_str(), &st), 0);
        EXPECT_EQ(st.st_uid, 65534u) << "another user's record is left";
    }
    {
        SCOPED_TRACE("a line that the model's own earlier report was kept");
        sharedFolder("kept");
        WriteBytes(report, own);
        forge("kept " + report);
        AskingHost host;
        common::ReportFiles files(data, "gelmar", host);
        EXPECT_EQ(files.Write(report, own + "1\r\n", earlier), Outcome::Written);
        EXPECT_EQ(host.asked, std::vector<std::string>{record});
    }
    {
        SCOPED_TRACE("a line that another user's file was written for the model");
        sharedFolder("for");
        WriteBytes(report, notes);
        forge("for aaaa " + common::StampText(common::StampOf(notes)) + " " + report);
        AskingHost host;
        common::ReportFiles files(data, "gelmar", host);
        files.SetModel("aaaa");
        EXPECT_FALSE(files.IsModelsReport(report, notes, earlier));
        EXPECT_FALSE(files.IsOwnFile(report));
    }
    {
        SCOPED_TRACE("a record the user may not replace");
        sharedFolder("sticky");
        PlantRecord(data, "gelmar", "kept " + report); // root's
        const common::testing::UnprivilegedRun run = common::testing::RunUnprivileged(".", [&] {
            AskingHost host;
            host.yes = true;
            common::ReportFiles files(data, "gelmar", host);
            const Outcome outcome = files.Write(report, own + "1\r\n", earlier);
            std::string text = outcome == Outcome::Written ? "written" : "not written";
            if (!files.AllWritten())
                text += ", the record not";
            for (const std::string& told : host.told)
                text += "\n" + told;
            return text;
        });
        ASSERT_TRUE(run.ran) << run.text;
        EXPECT_EQ(run.text.rfind("written, the record not\nnot written: " + record +
                                     ", the record of the reports of wall.glm: ",
                                 0),
                  0u)
            << run.text;
        EXPECT_EQ(ReadBytes(record), "gelmar report of wall.glm\r\nkept " + report + "\r\n");
    }
    fs::current_path(home);
}

// The record is a hidden file beside the data file, of the program and the
// data file, within the longest name a file system takes.
TEST_F(ReportFilesTest, TheRecordLiesBesideTheDataFileUnderAHiddenName)
{
    EXPECT_EQ(common::ReportRecordPath("models/wall.drl", "dralo"), "models/.wall.drl.dralo-report");
    EXPECT_EQ(common::ReportRecordPath("wall.nvk", "novelk"), ".wall.nvk.novelk-report");
    const std::string a(240, 'a'), b = a + "b.drl", c = a + "c.drl";
    const std::string ra = common::ReportRecordPath(b, "dralo"), rc = common::ReportRecordPath(c, "dralo");
    EXPECT_LE(ra.size(), 255u);
    EXPECT_NE(ra, rc);
    AskingHost host;
    common::ReportFiles files(b, "dralo", host);
    ASSERT_EQ(files.Write("long_RES.txt", "first\r\n"), Outcome::Written);
    EXPECT_TRUE(fs::exists(ra));
    EXPECT_EQ(files.Write("long_RES.txt", "second\r\n"), Outcome::Written);
    EXPECT_TRUE(host.asked.empty());
}

} // namespace
