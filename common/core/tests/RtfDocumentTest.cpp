// The RTF report writer: the complete text of small reports, escaping,
// manipulators, and writing or handing over the runs more than once.
#include "common/core/RtfDocument.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

using namespace common;

namespace {

// Every document opens with this: a font table holding only f0, a four-entry colour table (indices
// 0 to 3, as RGB triples) and the page setup. Tests append the closing brace themselves.
const std::string kHeader =
    "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deftab720{\\fonttbl{\\f0 Arial;}}"
    "{\\colortbl\\red0\\green0\\blue0;\\red255\\green0\\blue0;\\red0\\green255\\blue0;"
    "\\red0\\green0\\blue255;}"
    "\\paperw11909\\paperh16834\\margl1000\\margr1000\\margt1000\\margb1000 ";
// This is the default run's format: no switches, left aligned (\ql), font 0, size 35 in RTF
// half-points and colour index 0 for both background and foreground.
const std::string kPlain = "\\plain\\ql\\f0\\fs35\\cb0\\cf0 ";

// True when every group closes and nothing follows the outermost one;
// escaped braces and backslashes do not count.
bool WellFormed(const std::string& rtf)
{
    int depth = 0;
    for (std::size_t i = 0; i < rtf.size(); ++i) {
        const char c = rtf[i];
        if (c == '\\') {
            ++i;
            continue;
        }
        if (static_cast<unsigned char>(c) >= 0x80)
            return false; // RTF text is 7-bit
        if (c == '{')
            ++depth;
        if (c == '}' && --depth < 0)
            return false;
        if (depth == 0 && i + 1 != rtf.size())
            return false;
    }
    return depth == 0;
}

std::string ReadFile(const std::string& path)
{
    // Binary mode keeps the CR LF that the writer emits, so the file can be compared byte for
    // byte.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

} // namespace

TEST(RtfDocument, EmptyDocumentHasTheTablesAndPageSetup)
{
    CRtfDocument doc;
    // With no text there is no run prefix, only the header and the closing brace.
    EXPECT_EQ(doc.BuildCompleteText(), kHeader + "}");
    EXPECT_TRUE(WellFormed(doc.BuildCompleteText()));
}

TEST(RtfDocument, SmallReportMatchesTheExpectedText)
{
    CRtfDocument doc;
    RtfApply(doc, RtfFontSize(24));
    RtfApply(doc, RtfStyleFlagA(true));
    doc.AppendText("Title\n");
    RtfApply(doc, RtfStyleFlagA(false));
    RtfApply(doc, RtfStyleFlagB(true));
    RtfApply(doc, RtfFontName("Courier New"));
    doc.AppendText("a\nb");
    // Naming Courier New again reuses f1, and Arial maps back to f0.
    RtfApply(doc, RtfFontName("Courier New"));
    RtfApply(doc, RtfStyleFlagB(false));
    RtfApply(doc, RtfFontName("Arial"));
    doc.AppendText("U = 0.25 W/(m2K)");
    const std::string expected = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deftab720{\\fonttbl{\\f0 Arial;}"
                                 "{\\f1 Courier New;}}"
                                 "{\\colortbl\\red0\\green0\\blue0;\\red255\\green0\\blue0;"
                                 "\\red0\\green255\\blue0;\\red0\\green0\\blue255;}"
                                 "\\paperw11909\\paperh16834\\margl1000\\margr1000\\margt1000\\margb1000 "
                                 "\\plain\\b\\ql\\f0\\fs24\\cb0\\cf0 Title\r\n\\par \\pard "
                                 "\\plain\\ul\\ql\\f1\\fs24\\cb0\\cf0 a\r\n\\par \\pard b"
                                 "\\plain\\ql\\f0\\fs24\\cb0\\cf0 U = 0.25 W/(m2K)}";
    EXPECT_EQ(doc.BuildCompleteText(), expected);
    EXPECT_TRUE(WellFormed(expected));
    EXPECT_EQ(doc.Fonts().size(), 2u); // Courier New added once
}

TEST(RtfDocument, RunPrefixFollowsTheFormat)
{
    CRtfRun run;
    // A default run's prefix matches the plain format used by every document.
    EXPECT_EQ(run.Prefix(), kPlain);
    // The expected order is \plain, switches, alignment (2 gives \qr), font, size, \cb for the
    // background index, \cf for the foreground index, then \tx and \tab only while tabPosition is
    // nonzero.
    run.tabPosition = 1440;
    run.alignment = 2;
    run.switches[CRtfRun::kItalic].on = true;
    run.switches[CRtfRun::kStrike].on = true;
    run.foreground = 1;
    run.background = 3;
    EXPECT_EQ(run.Prefix(), "\\plain\\i\\strike\\qr\\f0\\fs35\\cb3\\cf1\\tx1440\\tab ");
    run.tabPosition = 0;
    EXPECT_EQ(run.Prefix().find("\\tx"), std::string::npos);
}

TEST(RtfDocument, SpecialAndNonAsciiCharactersAreEscaped)
{
    struct Case {
        const char* text;
        const char* rtf;
    } cases[] = {
        {"C:\\data {x}", "C:\\\\data \\{x\\}"},
        {"\xCE\xBB = 0.04", "\\u955? = 0.04"}, // Greek lambda: not in code page 1252
        {"20 \xC2\xB0"
         "C",
         "20 \\'b0C"},             // degree sign
        {"\xE2\x82\xAC", "\\'80"}, // euro sign
        {"m\xC2\xB2K", "m\\'b2K"},
        {"\xF0\x9F\x99\x82", "\\u-10179?\\u-8638?"}, // beyond the basic plane
        {"bad \xFF byte", "bad \\'ff byte"},         // not UTF-8: taken as 1252
        {"a\tb\r\n", "a\\tab b\r\n\\par \\pard "},
        {"}{", "\\}\\{"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RtfEscapeText(c.text), c.rtf) << c.text;

    CRtfDocument doc;
    // A font name containing braces must be escaped in the font table, or the well-formedness
    // check fails.
    RtfApply(doc, RtfFontName("Face {odd}"));
    for (const Case& c : cases)
        doc.AppendText(c.text);
    EXPECT_TRUE(WellFormed(doc.BuildCompleteText()));
}

TEST(RtfDocument, AppendingALineEqualsAppendingTheTextAndALineEnd)
{
    const char* const texts[] = {"",
                                 "  12  3.25",
                                 "C:\\{x}",
                                 ("20 \xC2\xB0"
                                  "C"),
                                 "\xCE\xBB\tq",
                                 "a\nb",
                                 "end\r"};
    // Both documents receive the same format changes; one appends each text through AppendLine,
    // the other through AppendText with "\n".
    CRtfDocument lines, texts2;
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        // A format change between two rows reaches the next row's prefix.
        for (CRtfDocument* doc : {&lines, &texts2}) {
            // Flag A is on only for the empty text, and the font alternates with the text's
            // length, so neighbouring rows often differ in format.
            RtfApply(*doc, RtfStyleFlagA(std::string(text).empty()));
            RtfApply(*doc, RtfFontName(std::string(text).size() % 2 ? "Courier New" : "Arial"));
        }
        lines.AppendLine(text);
        texts2.AppendText(std::string(text) + "\n");
        EXPECT_EQ(lines.BuildCompleteText(), texts2.BuildCompleteText());
        // Even when the format did not change, the body must end with the current prefix followed
        // by the escaped row.
        const std::string row = lines.CurrentFormat().Prefix() + RtfEscapeText(std::string(text) + "\n");
        ASSERT_GE(lines.Body().size(), row.size());
        EXPECT_EQ(lines.Body().substr(lines.Body().size() - row.size()), row);
    }
    // The two ways of appending must also hand over equal run texts and equal formats, pair by
    // pair.
    const auto a = lines.TakeRuns(), b = texts2.TakeRuns();
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].text, b[i].text);
        EXPECT_EQ(a[i].format.Prefix(), b[i].format.Prefix());
    }
}

TEST(RtfDocument, WritingTwiceGivesTheSameFileWithoutNesting)
{
    CRtfDocument doc;
    doc.AppendText("first\n");
    ASSERT_TRUE(doc.WriteFile("report.doc"));
    // Building wraps the body without storing the wrapper, so a second write produces the same
    // file rather than a nested header.
    ASSERT_TRUE(doc.WriteFile("report.doc"));
    const std::string once = ReadFile("report.doc");
    EXPECT_EQ(once, kHeader + kPlain + "first\r\n\\par \\pard }");
    doc.AppendText("second");
    ASSERT_TRUE(doc.WriteFile("report2.doc"));
    const std::string twice = ReadFile("report2.doc");
    EXPECT_TRUE(WellFormed(twice));
    // The search starts past the opening "{\rtf1", so any second header would be found.
    EXPECT_EQ(twice.find("\\rtf1", 2), std::string::npos);
    EXPECT_NE(twice.find("second"), std::string::npos);
    EXPECT_FALSE(doc.WriteFile("no-such-folder/report.doc"));
}

TEST(RtfDocument, TakingTheRunsEmptiesTheBody)
{
    // TakeRuns hands over every run and clears the body, so building afterwards gives an empty
    // document and later text starts a new list of runs.
    CRtfDocument doc;
    RtfApply(doc, RtfStyleFlagA(true));
    doc.AppendText("one");
    RtfApply(doc, RtfStyleFlagA(false));
    doc.AppendText("two \xC2\xB0");
    auto runs = doc.TakeRuns();
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_TRUE(runs[0].format.switches[CRtfRun::kBold].on);
    EXPECT_FALSE(runs[1].format.switches[CRtfRun::kBold].on);
    EXPECT_EQ(runs[1].text, "two \xC2\xB0");
    EXPECT_TRUE(doc.Body().empty());
    EXPECT_EQ(doc.BuildCompleteText(), kHeader + "}");
    doc.AppendText("three");
    runs = doc.TakeRuns();
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].text, "three");

    // A document only written keeps the same RTF but no runs.
    CRtfDocument written;
    // With runs switched off, the RTF is still built exactly as usual.
    written.KeepRuns(false);
    written.AppendText("three");
    EXPECT_EQ(written.BuildCompleteText(), kHeader + kPlain + "three}");
    EXPECT_TRUE(written.TakeRuns().empty());

    // A document only shown hands over the same runs and builds no RTF.
    CRtfDocument shown;
    // With the body switched off, runs keep the raw unescaped text, including the "\n" added by
    // AppendLine.
    shown.KeepBody(false);
    RtfApply(shown, RtfStyleFlagA(true));
    shown.AppendLine("four {\\}");
    RtfApply(shown, RtfStyleFlagA(false));
    shown.AppendText("five");
    EXPECT_TRUE(shown.Body().empty());
    runs = shown.TakeRuns();
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_TRUE(runs[0].format.switches[CRtfRun::kBold].on);
    EXPECT_EQ(runs[0].text, "four {\\}\n");
    EXPECT_EQ(runs[1].text, "five");
}
