// "Novelk.prm": its keys, what is ignored, and writing every default back.
#include "novelk/model/files/ParameterFile.h"

#include "ModelFixture.h"
#include "common/testing/KeyTableChecks.h"

namespace novelk::test {
namespace {

using ParameterFileTest = ModelTest;

ProgramParameters ReadParameters(const std::string& text, CurrentOutputSettings* current = nullptr)
{
    WriteBytes("Novelk.prm", text);
    ProgramParameters p;
    p.graphicReport[0].flags = 0; // the reader starts the entries from their reset
    CurrentOutputSettings c;
    ReadParameterFile(p, c, ".");
    if (current)
        *current = c;
    return p;
}

TEST_F(ParameterFileTest, ValuesAreReadAsRealsAndTruncated)
{
    ProgramParameters expected;
    expected.rays = 250;
    EXPECT_EQ(ReadParameters("rays=250.7\n"), expected);
    // Integers are read as reals first: exponent forms count; a bad value or
    // an unknown key leaves the default; keys ignore case.
    const ProgramParameters p = ReadParameters("LCGR=1.2632256e7\niter=x\nmxdc=0.5\nabcd=3\ndect=-3.9\n"
                                               "grun=1e39\nimgw=3e9\nexte=0\ntras=2.5\n");
    EXPECT_EQ(p.lcgr, 12632256);
    EXPECT_EQ(p.iter, 10000);
    EXPECT_EQ(p.mxdc, 0.5f);
    EXPECT_EQ(p.dect, -3);
    EXPECT_EQ(p.grun, 1.0f); // beyond a float: ignored
    EXPECT_EQ(p.imgw, 1200); // beyond an int: ignored
    EXPECT_EQ(p.exte, 0);
    EXPECT_EQ(p.tras, 2.5f);
}

TEST_F(ParameterFileTest, GraphicReportDefaults)
{
    std::string text = "grep=1 2 3\n"; // fewer than ten values: ignored
    for (int e = 0; e < 9; ++e)
        text += "grep=1 " + std::to_string(e) + " 15.5 -20 1 1 0 1 4 1\n";
    const ProgramParameters p = ReadParameters(text);
    for (int e = 0; e < 8; ++e) {
        const GraphicReportEntry& g = p.graphicReport[static_cast<std::size_t>(e)];
        EXPECT_EQ(g.projection, static_cast<unsigned>(e)); // the ninth line is ignored
        EXPECT_EQ(g.flags,
                  kReportCreate | kReportObjectLines | kReportGridLines | kReportIsoflux | kReportLegend);
        EXPECT_EQ(g.fill, 4);
        EXPECT_EQ(g.azimuth, 15.5f);
    }
}

TEST_F(ParameterFileTest, AMissingFileKeepsTheDefaultsAndSetsTheCurrentSettings)
{
    ProgramParameters p;
    p.dect = 5;
    p.imgh = 480;
    p.graphicReport[3].flags = 0;
    CurrentOutputSettings current;
    ReadParameterFile(p, current, "no such folder");
    EXPECT_EQ(p.graphicReport[3], GraphicReportEntry{});
    EXPECT_EQ(current, (CurrentOutputSettings{5, 2, 4, 1200, 480, 10, 0}));
}

TEST_F(ParameterFileTest, EveryDefaultWrittenReadsBack)
{
    // Values of every key away from the built-in defaults, with more digits
    // than six.
    ProgramParameters p;
    int n = 1;
    for (float* f :
         {&p.grun, &p.hrbl, &p.vwfc, &p.mxdt, &p.mxod, &p.mxnd, &p.tmin, &p.tmax, &p.tin1, &p.tin2,
          &p.qmin, &p.qmax, &p.qin1, &p.qin2, &p.dtas, &p.mxdc, &p.tras, &p.diss, &p.rats, &p.tsin})
        *f = 0.1234567f * static_cast<float>(n++);
    for (std::int32_t* i :
         {&p.linr, &p.rays, &p.ccen, &p.cycl, &p.iter, &p.lang, &p.lcob, &p.lcgr, &p.lct1, &p.lct2,
          &p.lcq1, &p.lcq2, &p.lwob, &p.lwgr, &p.lwt1, &p.lwt2, &p.lwq1, &p.lwq2, &p.dect, &p.decq,
          &p.decv, &p.drag, &p.exte, &p.imgw, &p.imgh, &p.imgf, &p.imgt, &p.lcts, &p.lwts})
        *i = 1000 + n++;
    // The switches as the dialogs set them; widths, decimals and the font
    // size the program uses.
    p.linr = 0;
    p.ccen = 0;
    for (std::int32_t* i : {&p.lwob, &p.lwgr, &p.lwt1, &p.lwt2, &p.lwq1, &p.lwq2, &p.lwts, &p.imgf})
        *i -= 900;
    p.dect = 3;
    p.decq = 4;
    p.decv = 5;
    for (int e = 0; e < 8; ++e)
        p.graphicReport[static_cast<std::size_t>(e)] =
            GraphicReportEntry{static_cast<std::uint8_t>(e * 7 % 64), static_cast<std::uint8_t>(e),
                               static_cast<std::uint32_t>(e + 1), 12.345678f * e, -1.5f * e};
    ASSERT_TRUE(WriteParameterFile(p, "."));
    const std::string bytes = ReadBytes("Novelk.prm");
    EXPECT_EQ(bytes.substr(0, bytes.find("\r\n") + 2), "grun=0.1234567\r\n");
    ProgramParameters back;
    CurrentOutputSettings current;
    ReadParameterFile(back, current, ".");
    EXPECT_EQ(back, p);
    EXPECT_EQ(current, (CurrentOutputSettings{p.dect, p.decq, p.decv, p.imgw, p.imgh, p.imgf, p.imgt}));
}

// Every key the reader accepts (the 50 keys of the file) is written, reads
// back to its value and resets to its built-in value.
TEST_F(ParameterFileTest, EveryKeyIsWrittenReadBackAndReset)
{
    common::testing::ExpectKeys(ParameterKeys(), "grun=linr=hrbl=vwfc=rays=ccen=cycl=iter=mxdt=mxod=mxnd=lang="
                                                 "tmin=tmax=tin1=tin2=qmin=qmax=qin1=qin2=lcob=lcgr=lct1=lct2="
                                                 "lcq1=lcq2=lwob=lwgr=lwt1=lwt2=lwq1=lwq2=dect=decq=decv=dtas="
                                                 "drag=mxdc=exte=tras=diss=rats=imgw=imgh=imgf=imgt=tsin="
                                                 "lcts=lwts=");
    ProgramParameters p;
    common::testing::ChangeEveryValue(ParameterKeys(), p, ProgramParameters{});
    p.graphicReport[2].projection = 3;
    ASSERT_TRUE(WriteParameterFile(p, "."));
    const std::string bytes = ReadBytes("Novelk.prm");
    common::testing::ExpectEveryKeyWritten(ParameterKeys(), bytes);
    EXPECT_TRUE(common::testing::HasKeyLine(bytes, "grep="));
    ProgramParameters back;
    CurrentOutputSettings current;
    ReadParameterFile(back, current, ".");
    EXPECT_EQ(back, p);
    ASSERT_TRUE(WriteParameterFile(back, "."));
    EXPECT_EQ(ReadBytes("Novelk.prm"), bytes);
    common::ResetKeys(ParameterKeys(), back, ProgramParameters{});
    ResetGraphicReportDefaults(back);
    EXPECT_EQ(back, ProgramParameters{});
}

// Bad and unsafe lines of the file, read without a word: a line without a
// number, a value beyond its field's type and one the program cannot use (a
// grid unit of 0 or less, more rays than a million, no cycle or iteration,
// a line wider than 1000 pixels, more than 9 decimals, an image without
// pixels or a font size outside 1 .. 1000, a range the pictures cannot
// draw) keep the built-in value; any other value is taken as it stands.
TEST_F(ParameterFileTest, BadAndUnsafeLinesKeepTheirDefaultsWithoutAWord)
{
    const common::testing::ParameterLine lines[] = {
        // Kept: no number, beyond the field's type, or a value the program
        // cannot use.
        {"rays=abc", 100},  {"qmax=abc", 50},   {"cycl=-3", 5},     {"iter=0", 10000}, {"grun=-1", 1},
        {"hrbl=inf", 5.1},  {"imgw=3e9", 1200}, {"rays=2e6", 100},  {"lwq1=5000", 1},  {"decv=12", 4},
        {"imgh=0", 900},    {"imgf=0", 10},     {"qin1=1e-9", 1},
        // Taken as they stand.
        {"linr=2", 2},      {"ccen=-1", -1},    {"mxdc=-0.1", -0.1}, {"dtas=-2", -2}, {"vwfc=7", 7},
        {"lwgr=0", 0},      {"dect=-3", -3},    {"tin1=0.01", 0.01}, {"exte=5", 5},   {"imgt=3", 3},
    };
    WriteBytes("Novelk.prm", common::testing::ParameterFileText(lines));
    ProgramParameters p;
    CurrentOutputSettings c;
    ReadParameterFile(p, c, ".");
    common::testing::ExpectParameterValues(ParameterKeys(), p, lines);
}

TEST_F(ParameterFileTest, TheExampleFileHoldsTheBuiltInDefaults)
{
    // dtas keeps its six decimals where they are exact.
    ASSERT_TRUE(WriteParameterFile(ProgramParameters{}, "."));
    EXPECT_NE(ReadBytes("Novelk.prm").find("\r\ndtas=10.000000\r\n"), std::string::npos);

    ProgramParameters p;
    CurrentOutputSettings current;
    ReadParameterFile(p, current, SUITE_EXAMPLES_DIR);
    EXPECT_EQ(p, ProgramParameters{});
    // Written again, the same bytes.
    ASSERT_TRUE(WriteParameterFile(p, "."));
    EXPECT_EQ(ReadBytes("Novelk.prm"), ReadBytes(SUITE_EXAMPLES_DIR "/Novelk.prm"));
}

} // namespace
} // namespace novelk::test
