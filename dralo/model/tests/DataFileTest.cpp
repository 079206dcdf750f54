// The .drl reader and writer: the keys and their checks, the three ways of
// reading, every kind of bad input, and the writer as the reader's inverse.
#include "dralo/model/files/DataFile.h"
#include "dralo/model/files/DataKeys.h"
#include "dralo/model/store/Errors.h"
#include "dralo/model/tests/ModelFixture.h"
#include "common/testing/LineEndVariants.h"

#include <functional>

namespace dralo::test {
namespace {

// A fixture over the model test base that feeds the data-file reader text through a real file.
// Each read works on the same `model`, `defaults` and `host`, so a test that reads more than once
// must clear `host.messages` or reload the colour table itself between reads.
class DataFileTest : public ModelTest {
  protected:
    // Writes `text` unchanged as "model.drl" in the current folder, then reads that file back into
    // the fixture's model.
    ReadStatus Read(const std::string& text, bool quiet = false, bool templateMode = false)
    {
        WriteBytes("model.drl", text);
        // Template is checked before quiet, so Read(text, true, true) reads as Template, and
        // Template never gets Quiet's silence.
        const ReadMode mode = templateMode ? ReadMode::Template : quiet ? ReadMode::Quiet : ReadMode::Open;
        return ReadDataFile(model, "model.drl", mode, defaults, host);
    }
};

// Joins the given lines, ending each with CRLF as the writer does: {"a", "b"} gives "a\r\nb\r\n",
// and an empty list gives an empty string.
std::string Lines(std::initializer_list<const char*> lines)
{
    std::string s;
    for (const char* l : lines)
        s += std::string(l) + "\r\n";
    return s;
}

// Each case reads one small file and compares its status. Where status is not Read, `check` is
// null and the model's state is not examined.
TEST_F(DataFileTest, KeysAndTheirChecks)
{
    struct Case {
        const char* name;
        std::string text;
        ReadStatus status;
        std::function<bool(const BitmapModel&)> check;
    };
    const std::vector<Case> cases = {
        {"keys match without regard to case", Lines({"COLR=3", "Lamb=0.5"}), ReadStatus::Read,
         [](const BitmapModel& m) { return m.colours[3].lamb == 0.5f; }},
        {"pattern 0 is stored as 1", Lines({"colr=4", "patt=0"}), ReadStatus::Read,
         [](const BitmapModel& m) { return m.colours[4].patt == 1; }},
        {"a negative pattern", Lines({"colr=4", "patt=-1"}), ReadStatus::SyntaxError, nullptr},
        {"a negative side value is ignored", Lines({"sid1=-1", "sid2=3"}), ReadStatus::Read,
         [](const BitmapModel& m) { return m.report.sid1 == 0 && m.report.sid2 == 3; }},
        {"zero cycles", Lines({"cycl=0"}), ReadStatus::SyntaxError, nullptr},
        {"tris sets every colour's mesh size", Lines({"colr=7", "tric=3", "tris=5"}), ReadStatus::Read,
         [](const BitmapModel& m) {
             // tric=3 for colour 7 comes before tris=5, yet colour 7 ends with 5, and so does
             // colour 255, the last index. tris overwrites every colour's own size when it is
             // read.
             return m.tris == 5.0f && m.colours[7].tric == 5.0f && m.colours[255].tric == 5.0f;
         }},
        {"a ninth grep line is ignored, even short",
         Lines({"grep=1 0 0 0 0 0 0 0", "grep=1 0 0 0 0 0 0 0", "grep=1 0 0 0 0 0 0 0", "grep=1 0 0 0 0 0 0 0",
                "grep=1 0 0 0 0 0 0 0", "grep=1 0 0 0 0 0 0 0", "grep=1 0 0 0 0 0 0 0", "grep=1 1 1 1 1 1 5 1",
                "grep=1", "cycl=7"}),
         ReadStatus::Read,
         [](const BitmapModel& m) { return m.graphicReport[7].flags == 0x7F && m.graphicReport[7].fill == 5 && m.calc.cycl == 7; }},
        {"grep numbers set flag bits 0..5, the fill and bit 6", Lines({"grep=1 0 1 0 1 0 2 1"}), ReadStatus::Read,
         [](const BitmapModel& m) { return m.graphicReport[0].flags == (1 | 4 | 16 | 64) && m.graphicReport[0].fill == 2; }},
        {"backquote and tilde make a title of two lines", Lines({"titl=First`~Second"}), ReadStatus::Read,
         [](const BitmapModel& m) { return m.title == "First\r\nSecond"; }},
        {"titl lines are appended", Lines({"titl=ab", "titl=cd"}), ReadStatus::Read,
         [](const BitmapModel& m) { return m.title == "abcd"; }},
        {"an integer key truncates its real", Lines({"iter=12.9"}), ReadStatus::Read,
         [](const BitmapModel& m) { return m.calc.iter == 12; }},
        {"a conductivity of 0: a material that passes no heat", Lines({"colr=5", "lamb=0"}), ReadStatus::Read,
         [](const BitmapModel& m) { return m.colours[5].lamb == 0.0f; }},
        {"text after the number is not read", Lines({"lamb=0.25 W/mK"}), ReadStatus::Read,
         [](const BitmapModel& m) { return m.colours[0].lamb == 0.25f; }},
        {"unknown keys are skipped", Lines({"zzzz=1", "# comment", "rays=3"}), ReadStatus::Read,
         [](const BitmapModel& m) { return m.calc.rays == 3; }},
        {"bmpf names a bitmap in the data file's folder", Lines({"bmpf=section"}), ReadStatus::Read,
         [](const BitmapModel& m) { return m.bitmapPath == "section.bmp"; }},
        {"selecting a colour empties its name", Lines({"colr=9", "name=old", "colr=9"}), ReadStatus::Read,
         [](const BitmapModel& m) { return m.colours[9].name.empty(); }},
        {"a distance selector resets the record", Lines({"ndis=1", "disi=0", "dix1=4", "disi=0"}),
         ReadStatus::Read, [](const BitmapModel& m) { return m.distances[0].x1 == -1; }},
        {"an enforced U value of 0 is ignored", Lines({"ulfc=0", "urfc=1.5"}), ReadStatus::Read,
         [](const BitmapModel& m) { return m.report.ulfc == 0 && m.report.urfc == 1.5f; }},
        {"vwfc above 1", Lines({"vwfc=1.5"}), ReadStatus::SyntaxError, nullptr},
        {"mxod above 300", Lines({"mxod=301"}), ReadStatus::SyntaxError, nullptr},
        {"a type above 7", Lines({"type=8"}), ReadStatus::SyntaxError, nullptr},
        {"a rule above 6", Lines({"rule=7"}), ReadStatus::SyntaxError, nullptr},
        {"a colour above 255", Lines({"colr=256"}), ReadStatus::SyntaxError, nullptr},
        {"a zero pixel size", Lines({"pixs=0"}), ReadStatus::SyntaxError, nullptr},
        {"an emissivity above 1", Lines({"epsi=1.01"}), ReadStatus::SyntaxError, nullptr},
        {"object lines 0 wide", Lines({"wiob=0"}), ReadStatus::SyntaxError, nullptr},
        {"bori beyond nbor", Lines({"nbor=1", "bori=1"}), ReadStatus::SyntaxError, nullptr},
        {"bor1 before any bori", Lines({"nbor=1", "bor1=3"}), ReadStatus::SyntaxError, nullptr},
        {"a negative count", Lines({"ndis=-1"}), ReadStatus::SyntaxError, nullptr},
        {"a value that is no number", Lines({"hglo=abc"}), ReadStatus::SyntaxError, nullptr},
        {"an empty value", Lines({"tmin="}), ReadStatus::SyntaxError, nullptr},
    };
    // The read carries colour values over from before it, so the material table is reloaded first.
    // Otherwise one case's colour values would reach the next case.
    for (const Case& c : cases) {
        LoadMaterialColours(model);
        // Cleared so that the check below sees only this case's messages.
        host.messages.clear();
        EXPECT_EQ(Read(c.text), c.status) << c.name;
        if (c.check) {
            EXPECT_TRUE(c.check(model)) << c.name;
        }
        // In Open mode a Read status comes with no message, and every other status here must have
        // shown at least one.
        EXPECT_EQ(host.messages.empty(), c.status == ReadStatus::Read) << c.name;
    }
}

// Each bad value is put on the fourth line, after three good ones. This pins three things: the
// line number in the message, that earlier values are kept, and that later ones are dropped.
TEST_F(DataFileTest, ValuesBeyondTheirFieldAreSyntaxErrorsAtTheirLine)
{
    const std::pair<const char*, const char*> cases[] = {
        {"a fill above 5", "grep=1 1 1 1 1 1 6 1"},
        {"a negative fill", "grep=1 1 1 1 1 1 -1 1"},
        {"an infinite conductivity", "lamb=inf"},
        {"a negative conductivity", "lamb=-0.5"},
        {"not a number", "temp=nan"},
        {"beyond the float range", "temp=1e40"},
        {"an integer beyond its range", "cycl=1e12"},
        {"a distance point beyond 32767", "dix1=32768"},
        {"a distance point below -1", "diy2=-2"},
        {"a colour line beyond 32 bits", "crob=99999999999"},
    };
    for (const auto& [name, line] : cases) {
        LoadMaterialColours(model);
        host.messages.clear();
        const std::string text = Lines({"ndis=1", "disi=0", "cycl=3", line, "iter=77"});
        EXPECT_EQ(Read(text), ReadStatus::SyntaxError) << name;
        EXPECT_EQ(host.messages, std::vector<std::string>{SyntaxErrorText("model.drl", 4)}) << name;
        EXPECT_EQ(model.calc.cycl, 3) << name << ": what came before stays";
        // iter=77 follows the bad line, so iter must still hold the default the read reset it to.
        EXPECT_EQ(model.calc.iter, defaults.iter) << name << ": nothing after it is read";
    }
}

// A graphic-report line with fewer than eight numbers ends the reading
// there: what came before it stays, nothing after it is read, and the
// message names the line and says that the rest was not read (none when
// quiet).
TEST_F(DataFileTest, AShortGrepLineEndsTheReadingThereAndSaysSo)
{
    // Three forms count as short: seven numbers, no numbers at all, and a non-number in third
    // place, after which fewer than eight numbers can be read.
    for (const char* line : {"grep=1 1 1 1 1 1 1", "grep=", "grep=1 0 x 0 0 0 0 0"}) {
        SCOPED_TRACE(line);
        LoadMaterialColours(model);
        host.messages.clear();
        // The full grep line before the short one sets bits 0 and 1 and bit 6, with fill 3. It
        // shows that a complete graphic-report line is kept when a later one stops the reading.
        const std::string text = Lines({"ndis=1", "grep=1 1 0 0 0 0 3 1", "cycl=3", line, "iter=77"});
        EXPECT_EQ(Read(text), ReadStatus::StoppedAtGrep);
        EXPECT_EQ(host.messages, std::vector<std::string>{ReadingStoppedText("model.drl", 4)});
        EXPECT_NE(host.messages[0].find("The rest of the file was not read."), std::string::npos);
        EXPECT_EQ(model.calc.cycl, 3) << "what came before stays";
        // 1 | 2 | 64 is 67, taken from the first three numbers (1 1 0) and the eighth (1) of the
        // good grep line.
        EXPECT_EQ(model.graphicReport[0].flags, 1 | 2 | 64);
        EXPECT_EQ(model.ndis, 1);
        EXPECT_EQ(model.calc.iter, defaults.iter) << "nothing after it is read";
    }
    host.messages.clear();
    // The second argument selects Quiet mode: the same stop status, no message, and cycl=4 from
    // before the stop kept.
    EXPECT_EQ(Read(Lines({"cycl=4", "grep=1"}), true), ReadStatus::StoppedAtGrep);
    EXPECT_TRUE(host.messages.empty());
    EXPECT_EQ(model.calc.cycl, 4);
}

// Capacity overflow first shows a message of its own, then the ordinary syntax error for the same
// line.
TEST_F(DataFileTest, CapacitiesShowTheirMessageBeforeTheSyntaxError)
{
    EXPECT_EQ(Read(Lines({"rays=7", "nbor=101"})), ReadStatus::SyntaxError);
    EXPECT_EQ(host.messages, (std::vector<std::string>{kMsgBorderlineCapacity, SyntaxErrorText("model.drl", 2)}));
    EXPECT_EQ(model.calc.rays, 7);
    host.messages.clear();
    EXPECT_EQ(Read(Lines({"ndis=100", "ndis=200"})), ReadStatus::SyntaxError);
    EXPECT_EQ(host.messages, (std::vector<std::string>{kMsgDistanceCapacity, SyntaxErrorText("model.drl", 2)}));
    host.messages.clear();
    // Quiet suppresses both the capacity message and the syntax-error message.
    EXPECT_EQ(Read(Lines({"nbor=101"}), true), ReadStatus::SyntaxError);
    EXPECT_TRUE(host.messages.empty()) << "quiet";
}

// Each case gives raw bytes and the line the reader must reject. That line is the first one it
// refuses: in the garbage case the second line passes as an unknown key and the third fails on its
// value.
TEST_F(DataFileTest, BadFilesGiveTheirMessageAndNeverReadPastTheBadLine)
{
    struct Case {
        const char* name;
        std::string bytes;
        int line;
    };
    const Case cases[] = {
        {"a line holding a NUL byte", "rays=4\r\ntitl=x" + std::string(1, '\0') + "y\r\ncycl=9\r\n", 2},
        {"a file cut inside a value", "rays=4\ncycl=", 2},
        {"binary garbage", "rays=4\n\xff\xfe\x01\x02\ntemp=\x80\x81\ncycl=9\n", 3},
        {"a file cut inside its first line", "rays=", 1},
    };
    for (const Case& c : cases) {
        host.messages.clear();
        LoadMaterialColours(model);
        // Called directly because these bytes are not CRLF lines built by Lines, and the file has
        // its own name.
        WriteBytes("bad.drl", c.bytes);
        EXPECT_EQ(ReadDataFile(model, "bad.drl", ReadMode::Open, defaults, host), ReadStatus::SyntaxError)
            << c.name;
        EXPECT_EQ(host.messages, std::vector<std::string>{SyntaxErrorText("bad.drl", c.line)}) << c.name;
        // cycl=9 stands after the rejected line in the cases that hold it, so seeing 9 would mean
        // reading went on past the bad line.
        EXPECT_NE(model.calc.cycl, 9) << c.name;
    }
}

// A missing file is reported by throwing, not by a status or a host message, and the read must not
// touch the model or the result files.
TEST_F(DataFileTest, AMissingFileShowsItsNameAndChangesNothing)
{
    model.title = "kept";
    model.calc.cycl = 9;
    WriteBytes("tmp.sol", "results");
    // Returns the thrown EngineError's message, or "read" when no exception comes, so a read that
    // does not throw fails the comparison.
    const auto readMissing = [&](ReadMode mode) {
        try {
            ReadDataFile(model, "missing.drl", mode, defaults, host);
        } catch (const EngineError& e) {
            return e.Message();
        }
        return std::string("read");
    };
    // The thrown message is FileOpenText for the name asked for, and the host is left to show it.
    EXPECT_EQ(readMissing(ReadMode::Open), FileOpenText("missing.drl"));
    EXPECT_TRUE(host.messages.empty()) << "the caller shows the message";
    EXPECT_EQ(model.title, "kept");
    EXPECT_EQ(model.calc.cycl, 9);
    EXPECT_TRUE(std::filesystem::exists("tmp.sol")) << "the results stay with the model";
    host.messages.clear();
    EXPECT_EQ(readMissing(ReadMode::Quiet), FileOpenText("missing.drl"));
    EXPECT_TRUE(host.messages.empty());
}

// The read resets the model and removes no file: the results of the folder
// go where the model is opened, through the folder its opener holds
// (OpenModelFile).
TEST_F(DataFileTest, OpeningResetsTheModelAndTheReadRemovesNoFile)
{
    // The four result files exist before the read, to prove it deletes none of them.
    for (const char* f : {"tmp.tri", "tmp.sol", "tmp.flw", "tmp.flx"})
        WriteBytes(f, "x");
    // Every field set here differs from what a reset gives, so each expectation below shows that
    // the reset reached that field.
    model.title = "old";
    model.calc.cycl = 9;
    model.ndis = 3;
    model.report.ulfc = 2;
    model.colours[5].present = 1;
    model.colours[5].lamb = 0.3f;
    // flags 0xFF with fill 3. After the reset only bit 7 (0x80) survives, and bits 0 to 6 and the
    // fill are cleared.
    model.graphicReport[2] = {0xFF, 3};
    ASSERT_EQ(Read(Lines({"rays=4"})), ReadStatus::Read);
    for (const char* f : {"tmp.tri", "tmp.sol", "tmp.flw", "tmp.flx"})
        EXPECT_TRUE(std::filesystem::exists(f)) << f;
    EXPECT_EQ(model.title, "");
    EXPECT_EQ(model.calc.cycl, defaults.cycl);
    EXPECT_EQ(model.ndis, 0);
    EXPECT_EQ(model.report.ulfc, 0);
    EXPECT_EQ(model.colours[5].present, 0);
    // The reset clears each colour's `present` mark but keeps its material values, such as lamb
    // 0.3.
    EXPECT_EQ(model.colours[5].lamb, 0.3f) << "colour values carry over";
    EXPECT_EQ(model.graphicReport[2].flags, 0x80) << "bit 7 kept";
    EXPECT_EQ(model.graphicReport[2].fill, 0);
}

// Template mode applies only colour keys and bmpf. cycl, titl and tric are skipped, and the result
// files stay.
TEST_F(DataFileTest, TemplateModeTakesOnlyTheColourAndBitmapKeys)
{
    WriteBytes("tmp.sol", "results");
    model.calc.cycl = 9;
    model.title = "kept";
    ASSERT_EQ(Read(Lines({"cycl=2", "titl=template", "bmpf=frame", "colr=12", "name=Glass", "lamb=1.0", "type=0",
                          "tric=4", "hglo=3"}),
                   false, true),
              ReadStatus::Read);
    EXPECT_EQ(model.calc.cycl, 9);
    EXPECT_EQ(model.title, "kept");
    EXPECT_EQ(model.bitmapPath, "frame.bmp");
    EXPECT_EQ(model.colours[12].name, "Glass");
    EXPECT_EQ(model.colours[12].hglo, 3.0f);
    // tric=4 is skipped, so colour 12 keeps the 10 it had before the read.
    EXPECT_EQ(model.colours[12].tric, 10.0f) << "tric is no template key";
    EXPECT_TRUE(std::filesystem::exists("tmp.sol"));
}

// A file that uses all 98 keys with values other than the defaults.
std::string EveryKey()
{
    // Phrases 0 to 9 are 29 characters each and 10 to 39 are 30, 1190 in all. That is enough for
    // two titl lines of 240 characters, the second ending in the backquote-tilde break.
    std::string title;
    for (int i = 0; i < 40; ++i)
        title += "Section " + std::to_string(i) + " of a window frame, ";
    // The third titl line holds single Windows-1252 bytes, so the test also covers the reader's
    // conversion of such text.
    return Lines({("titl=" + title.substr(0, 240)).c_str(), ("titl=" + title.substr(240, 240) + "`~").c_str(),
                  "titl=\xe9t\xe9 \xb0" "C", "bmpf=frame", "rays=40", "cycl=7", "iter=500", "crob=1", "crgr=2",
                  "crt1=3", "crt2=4", "crq1=5", "crq2=6", "wiob=2", "wigr=3", "wit1=0", "wit2=2", "wiq1=3",
                  "wiq2=4", "linr=0", "ccen=0", "rptf=1", "rpsi=1", "flk1=0", "flk2=1", "rufr=1", "pixs=0.0005",
                  "strm=0.5", "hrbl=4.5", "vwfc=0.001", "mxdt=0.002", "mxod=0.5", "mxnd=2", "tmin=-10",
                  "tmax=25", "tin1=0.5", "tin2=2.5", "qmin=1", "qmax=80", "qic1=2", "qin1=0.2", "qin2=3",
                  "dtas=15", "pan1=0", "pan2=1", "usol=0", "bsym=1", "ulfc=1.1", "urfc=1.2", "utfc=1.3",
                  "ubfc=1.4", "tsin=12.5", "lcts=7", "lwts=2", "tris=6", "colr=3", "name=Aluminium alloy",
                  "patt=5", "type=1", "rule=2", "lamb=0.1", "epsi=0.3", "temp=1.5", "hglo=2.5", "flux=3.5",
                  "tair=4.5", "hcon=5.5", "qcon=6.5", "trad=7.5", "con1=0.03", "con2=0.8", "con3=0.25",
                  "tric=2.75", "colr=174", "type=2", "rule=1", "temp=20", "nbor=2", "bori=0", "bor1=3",
                  "bor2=174", "bory=1", "bort=5", "borq=12.25", "bori=1", "bor1=3", "ndis=3", "disi=0",
                  "dism=1", "disd=1", "diss=1", "dix1=2", "diy1=3", "dix2=2", "diy2=30", "diuc=0.9", "disi=2",
                  "disd=2", "dix1=-1", "diy1=0", "dix2=5", "diy2=5", "sid1=4", "dis1=3", "sid2=2", "dis2=1",
                  "sidp=1", "dipa=2", "difr=3", "sip2=5", "dip2=2", "grep=1 1 0 1 0 0 3 1",
                  "grep=0 0 0 0 0 0 0 0", "grep=1 1 1 1 1 1 5 1"});
}

TEST_F(DataFileTest, WriteThenReadGivesTheSameModelAndTheSameBytes)
{
    // The start-up table as the default data file left it.
    model.colours[170].type = BC_SIMPL;
    model.colours[170].name = "Exterior";
    model.colours[174].type = BC_SIMPL;
    model.colours[174].name = "Interior";
    // Copied before the read and handed to every FormatDataFile call. The same table is put into
    // `again`, so both writes compare against one start-up table.
    const auto startup = model.colours;
    // On failure the first host message is printed, which names the rejected line.
    ASSERT_EQ(Read(EveryKey()), ReadStatus::Read) << (host.messages.empty() ? "" : host.messages[0]);
    const BitmapModel first = model;
    const std::string bytes = FormatDataFile(first, startup);
    // Every key the reader knows is written.
    for (std::size_t k = 0; k < kDataKeyCount; ++k) {
        // kDataKeys is one string of fixed-width keys, so key k starts at k * kDataKeyLength.
        // Searching for CRLF plus the key means the key must start a line after the first.
        const std::string key(kDataKeys.substr(k * kDataKeyLength, kDataKeyLength));
        EXPECT_NE(bytes.find("\r\n" + key), std::string::npos) << key;
    }
    // This checks only the first line end: the first LF must sit right after a CR.
    EXPECT_EQ(bytes.find('\n'), bytes.find("\r\n") + 1) << "CRLF line ends";

    // A fresh start, the written file read.
    BitmapModel again;
    // Set up as `first` was before its read: material colours, then the start-up table over them.
    LoadMaterialColours(again);
    again.colours = startup;
    WriteBytes("saved.drl", bytes);
    ASSERT_EQ(ReadDataFile(again, "saved.drl", ReadMode::Open, defaults, host), ReadStatus::Read);
    // Formatting the re-read model must give the same bytes, so a second save of a saved file
    // changes nothing.
    EXPECT_EQ(FormatDataFile(again, startup), bytes);
    EXPECT_EQ(again.title, first.title);
    // 480 is 240 plus 240 characters from the first two titl lines. The backquote-tilde pair
    // became the CRLF found there.
    EXPECT_EQ(again.title.find("\r\n"), 480u);
    EXPECT_EQ(again.bitmapPath, first.bitmapPath);
    EXPECT_EQ(again.pixs, first.pixs);
    EXPECT_EQ(again.tris, first.tris);
    EXPECT_EQ(again.calc, first.calc);
    EXPECT_EQ(again.display, first.display);
    EXPECT_EQ(again.report, first.report);
    EXPECT_EQ(again.graphicReport, first.graphicReport);
    EXPECT_EQ(again.nbor, first.nbor);
    EXPECT_EQ(again.ndis, first.ndis);
    EXPECT_TRUE(again.borderlineBcs == first.borderlineBcs);
    EXPECT_TRUE(again.distances == first.distances);
    for (int c = 0; c < kColourCount; ++c)
        EXPECT_TRUE(again.colours[static_cast<std::size_t>(c)] == first.colours[static_cast<std::size_t>(c)])
            << "colour " << c;
    EXPECT_EQ(first.colours[3].name, "Aluminium alloy");
    EXPECT_TRUE(first.title.ends_with("\r\n\u00e9t\u00e9 \u00b0C")) << "Windows-1252 text read as UTF-8";
}

// Each value is written and read back and must compare equal. The values include fractions with no
// short decimal form, a value near the float maximum and the smallest normal float.
TEST_F(DataFileTest, WrittenFloatsKeepEveryBit)
{
    const float awkward[] = {0.1f, 1.0f / 3.0f, 1e-7f, 123456.79f, 3.4e38f, 1.17549435e-38f, 0.0f};
    for (float v : awkward) {
        // Copied before colour 9 changes, so the table handed to the writer holds the old value,
        // and colour 9 always differs from it.
        const auto startup = model.colours;
        model.colours[9].lamb = v;
        model.colours[9].temp = -v;
        const std::string bytes = FormatDataFile(model, startup);
        BitmapModel again;
        LoadMaterialColours(again);
        WriteBytes("f.drl", bytes);
        ASSERT_EQ(ReadDataFile(again, "f.drl", ReadMode::Open, defaults, host), ReadStatus::Read) << v;
        EXPECT_EQ(again.colours[9].lamb, v);
        EXPECT_EQ(again.colours[9].temp, -v);
    }
}

TEST_F(DataFileTest, LongNamesAndLineBreaksInNamesStillWriteOneLineEach)
{
    const auto startup = model.colours;
    // 400 characters written are read back as 250, so names are cut to 250 characters.
    model.colours[2].name = std::string(400, 'n');
    // The CRLF inside the name comes back as two spaces, so the name stays on one line and does
    // not break the file.
    model.colours[3].name = "two\r\nlines";
    const std::string bytes = FormatDataFile(model, startup);
    BitmapModel again;
    LoadMaterialColours(again);
    WriteBytes("n.drl", bytes);
    ASSERT_EQ(ReadDataFile(again, "n.drl", ReadMode::Open, defaults, host), ReadStatus::Read);
    EXPECT_EQ(again.colours[2].name, std::string(250, 'n'));
    EXPECT_EQ(again.colours[3].name, "two  lines");
}

// Every damaged form of the line ends of a model reads as its LF file: the
// same model, and no name or title holding a CR.
TEST_F(DataFileTest, DamagedLineEndsReadAsTheLfFile)
{
    // The first variant is the reference. The others are the same model with damaged line ends.
    const auto variants = common::testing::LineEndVariants(ReadBytes(SUITE_EXAMPLES_DIR "/wall.drl"));
    const auto startup = model.colours;
    ASSERT_EQ(Read(variants[0].bytes), ReadStatus::Read);
    const std::string lf = FormatDataFile(model, startup);
    // Confirms the reference read really parsed the model, so an empty read cannot make every
    // variant match trivially.
    EXPECT_EQ(model.colours[15].name, "Steel tie");
    EXPECT_EQ(model.colours[15].lamb, 50.0f);
    for (const auto& v : variants) {
        SCOPED_TRACE(v.name);
        host.messages.clear();
        // Each variant is read over the same model, and its formatted bytes must equal the
        // reference's.
        ASSERT_EQ(Read(v.bytes), ReadStatus::Read) << (host.messages.empty() ? "" : host.messages[0]);
        EXPECT_EQ(FormatDataFile(model, startup), lf);
    }
}

} // namespace
} // namespace dralo::test
