// Listing fields: the printf forms against the C library's own printf,
// padding and cutting in whole characters, and the index columns.
#include "common/core/ListingText.h"

#include <clocale>
#include <cstdio>
#include <gtest/gtest.h>

using namespace common;

namespace {

// Formats one double with the C library's snprintf, the reference every FormatFixed and
// FormatGeneral result below is compared with; a result longer than 511 bytes would be cut by the
// buffer.
std::string Printf(const char* format, double value)
{
    char buf[512];
    std::snprintf(buf, sizeof buf, format, value);
    return buf;
}

TEST(ListingText, NumbersMatchPrintfInTheCLocale)
{
    // With LC_NUMERIC set to "C", printf writes '.' as its decimal point whatever locale the
    // process began in, so the strings can match byte for byte.
    ASSERT_NE(std::setlocale(LC_NUMERIC, "C"), nullptr);
    // The float literals widen to doubles that are not exactly 7.7 or 0.0001, and 999999.5 rounds
    // to 1e+06 under "%g", so these values reach digits beyond the float and the switch to
    // exponent form.
    const double values[] = {0.0,  0.25,        -0.75, 1.0 / 3.0, 2.5,      35.1234567, -1234.5678,
                             1e-7, 123456789.0, 1e15,  0.1,       999999.5, 7.7f,       0.0001f};
    for (double v : values) {
        SCOPED_TRACE(v);
        EXPECT_EQ(FormatFixed(v, 10, 3), Printf("%10.3f", v));
        EXPECT_EQ(FormatFixed(v, 8, 1), Printf("%8.1f", v));
        EXPECT_EQ(FormatFixed(v, 0, 4), Printf("%.4f", v));
        EXPECT_EQ(FormatFixed(v, 10, 0), Printf("%10.0f", v));
        EXPECT_EQ(FormatGeneral(v, 8), Printf("%8g", v));
        EXPECT_EQ(FormatGeneral(v), Printf("%g", v));
    }
    // A number wider than its width is never cut: 1234567 at width 3 keeps all seven digits.
    EXPECT_EQ(FormatInt(42, 6), "    42");
    EXPECT_EQ(FormatInt(-7, 3), " -7");
    EXPECT_EQ(FormatInt(1234567, 3), "1234567");
    EXPECT_EQ(FormatInt(5), "5");
}

// A value that rounds to zero at the digits shown has no minus sign, where
// printf writes "-0.000"; a value that rounds away from zero keeps it.
TEST(ListingText, AValueThatRoundsToZeroHasNoMinusSign)
{
    struct Case {
        double value;
        int width, decimals;
        const char* fixed;
    };
    // Zero is judged after rounding: -0.0004 at three decimals is "0.000", but -0.6 at none
    // becomes "-1" and keeps its sign.
    const Case cases[] = {
        {-0.0, 0, 3, "0.000"},
        {-0.0004, 0, 3, "0.000"},
        {-0.0005, 0, 3, "-0.001"},
        {0.0004, 0, 3, "0.000"},
        {-1e-12, 0, 3, "0.000"},
        {-0.00049, 0, 3, "0.000"},
        {-0.0006, 10, 3, "    -0.001"},
        {-0.0004, 10, 3, "     0.000"},
        {-0.25, 6, 0, "     0"},
        {-0.5, 0, 0, "0"},
        {-0.6, 0, 0, "-1"},
        {-0.04, 0, 1, "0.0"},
        {-1e-300, 0, 15, "0.000000000000000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        SCOPED_TRACE(c.decimals);
        EXPECT_EQ(FormatFixed(c.value, c.width, c.decimals), c.fixed);
    }
    // Only a result of zero loses its sign: "%g" shows significant digits, so -1e-12 stays
    // "-1e-12".
    EXPECT_EQ(FormatGeneral(-0.0), "0");
    EXPECT_EQ(FormatGeneral(-0.0, 4), "   0");
    EXPECT_EQ(FormatGeneral(-1e-12), "-1e-12");
    EXPECT_EQ(FormatGeneral(-0.0004), "-0.0004");
}

TEST(ListingText, PaddingAndCuttingCountCharactersNotBytes)
{
    // "°" takes two bytes, so these seven bytes are six characters; padding to 8 adds two spaces,
    // and padding to 3 leaves the longer line as it is.
    std::string line = "t [°C]";
    EXPECT_EQ(TextWidth(line), 6u);
    PadLineBuffer(line, 8);
    EXPECT_EQ(line, "t [°C]  ");
    PadLineBuffer(line, 3);
    EXPECT_EQ(line, "t [°C]  ");
    // The cut keeps whole characters: "Faça" is four characters but five bytes.
    EXPECT_EQ(CutText("Façade insulation layer", 4), "Faça");
    EXPECT_EQ(CutText("Wall", 15), "Wall");
    EXPECT_EQ(CutText("", 3), "");
    EXPECT_EQ(MakeBlankField(5), "     ");
    EXPECT_EQ(MakeBlankField(0), "");
    EXPECT_EQ(AlignRight("T01", 8), "     T01");
    EXPECT_EQ(AlignRight("°C", 4), "  °C");
    EXPECT_EQ(AlignRight("longer", 3), "longer");
}

TEST(ListingText, ReportFieldsHoldExactlyTheirWidth)
{
    struct Case {
        const char* text;
        std::size_t n;
        const char* fitted;
    };
    const Case cases[] = {
        {"MATERIAL", 8, "MATERIAL"},
        {"TEMP", 8, "TEMP    "},
        {"Outside air, north", 15, "Outside air, no"},
        {"t [°C]", 4, "t [°"},
        {"Aérogel", 9, "Aérogel  "},
        {"", 3, "   "},
        {"abc", 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::string line = c.text;
        // Both pads and cuts, so the field is always exactly n characters; "t [°C]" cut to 4 keeps
        // the whole "°".
        PadLineToColumn(line, c.n);
        EXPECT_EQ(line, c.fitted);
        EXPECT_EQ(TextWidth(line), c.n);
    }
    std::string line = "Brick wall (old)";
    PadLineToColumn(line, 15);
    UnderscoreBlanks(line);
    EXPECT_EQ(line, "Brick_wall_(old");
    // The line's text is dropped, not kept: it becomes n spaces.
    PadBlankField(line, 6);
    EXPECT_EQ(line, "      ");
    PadBlankField(line, 0);
    EXPECT_EQ(line, "");
}

TEST(ListingText, NodeIndexColumns)
{
    // With the flag set, the first and second values are 2i + 1 and the third is 2(extent - k) +
    // 1, so k = 0 with extent 2 gives 5.
    struct Case {
        IndexDisplay display;
        int i, j, k;
        const char* expected;
    } cases[] = {
        {{{4, 3, 2}, false}, 1, 2, 0, "     1     2     0"},
        // R/C/L: 2i + 1, the third counted from the top.
        {{{4, 3, 2}, true}, 1, 2, 0, "     3     5     5"},
        {{{4, 3, 2}, true}, 0, 0, 2, "     1     1     1"},
        // The one flat axis is blank: the third before the second, the
        // second before the first.
        {{{4, 3, 1}, false}, 1, 2, 0, "     1     2      "},
        {{{1, 1, 1}, false}, 1, 1, 1, "     1     1      "},
        {{{4, 1, 5}, false}, 3, 0, 4, "     3           4"},
        {{{1, 6, 5}, true}, 0, 5, 4, "          11     3"},
    };
    for (const Case& c : cases) {
        // Starting from "x" checks that the columns are appended after existing text.
        std::string line = "x";
        AppendNodeIndices(line, c.display, c.i, c.j, c.k);
        EXPECT_EQ(line, std::string("x") + c.expected);
    }
}

} // namespace
