// The keyed line reader: key matching, line ends and the line-length limit.
#include "common/core/KeywordLineReader.h"
#include "common/core/LineEnds.h"
#include "common/testing/ChildRun.h"

#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

struct ReadLine {
    common::LineStatus status;
    int key;
    std::string value;
    int line;
};

std::vector<ReadLine> ReadKeyedLines(const std::string& bytes,
                                     std::string_view keys = "colr=name=", std::size_t n = 5,
                                     common::LeadingSpaces spaces = common::LeadingSpaces::Keep,
                                     common::LongLines longLines = common::LongLines::Pieces)
{
    // Tests run in parallel in one folder: one file per test.
    const std::string path =
        std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + ".txt";
    std::ofstream(path, std::ios::binary) << bytes;
    common::KeywordLineReader reader(spaces, longLines);
    EXPECT_TRUE(reader.Open(path));
    std::vector<ReadLine> out;
    int key = 0;
    for (;;) {
        const common::LineStatus st = reader.ReadKeywordLine(keys, n, key);
        if (st == common::LineStatus::End)
            break;
        out.push_back({st, key, std::string(reader.ValueView()), reader.LineCounter()});
    }
    return out;
}

TEST(KeywordLineReader, MatchesKeysWithoutRegardToCase)
{
    const auto lines = ReadKeyedLines("COLR=5\nname=Brick wall\ncol\n\nxxxx=1\n");
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0].key, 0);
    EXPECT_EQ(lines[0].value, "5");
    EXPECT_EQ(lines[1].key, 1);
    EXPECT_EQ(lines[1].value, "Brick wall");
    EXPECT_EQ(lines[2].key, -1); // shorter than the key
    EXPECT_EQ(lines[2].value, "col");
    EXPECT_EQ(lines[3].key, -1); // empty line
    EXPECT_EQ(lines[4].key, -1);
    EXPECT_EQ(lines[4].value, "xxxx=1");
    EXPECT_EQ(lines[4].line, 5);
}

TEST(KeywordLineReader, StripsOnlyTheLineEnd)
{
    struct Case {
        const char* bytes;
        std::vector<std::string> values;
    };
    const Case cases[] = {
        {"name=a\r\nname=b\r\n", {"a", "b"}},
        {"name=a\nname=b\n", {"a", "b"}},
        {"name=a\nname=b", {"a", "b"}}, // final line without line end is whole
        {"name=x \t\n", {"x \t"}}, // trailing blanks are kept
    };
    for (const Case& c : cases) {
        const auto lines = ReadKeyedLines(c.bytes);
        ASSERT_EQ(lines.size(), c.values.size()) << c.bytes;
        for (std::size_t i = 0; i < lines.size(); ++i)
            EXPECT_EQ(lines[i].value, c.values[i]) << c.bytes;
    }
}

// The lines of a text, each with the end given by ends (cycled), and a last
// line with or without one.
std::string JoinLines(const std::vector<std::string>& lines, const std::vector<std::string>& ends, bool lastEnd)
{
    std::string bytes;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        bytes += lines[i];
        if (i + 1 < lines.size() || lastEnd)
            bytes += ends[i % ends.size()];
    }
    return bytes;
}

// LF, CR LF, CR CR LF, a lone CR and any mix end a line alike, in the
// keyed reader and in a text split whole: the same values, the same line
// numbers, never a CR in a value; blocks of the reader end anywhere in them.
TEST(KeywordLineReader, EveryLineEndReadsAlike)
{
    std::vector<std::string> lines = {"name=Concrete", "colr=2", "", "name=a b", "", "", "colr=7"};
    // Enough lines that the reader's blocks end within line ends of each kind.
    for (int i = 0; i < 9000; ++i)
        lines.push_back("colr=" + std::to_string(i));
    const std::vector<std::vector<std::string>> endings = {
        {"\n"}, {"\r\n"}, {"\r\r\n"}, {"\r"}, {"\r", "\n", "\r\n", "\r\r\n", "\r\r\r\n"}, {"\r\n", "\r\r\n", "\n"},
    };
    // (A lone CR before an empty line that ends in an LF would be CR CR LF,
    // one line end: the mixes above keep clear of that.)
    for (const auto& ends : endings)
        for (bool lastEnd : {true, false}) {
            const std::string bytes = JoinLines(lines, ends, lastEnd);
            const auto read = ReadKeyedLines(bytes);
            ASSERT_EQ(read.size(), lines.size()) << ends.size() << ends[0].size() << lastEnd;
            common::TextLines whole(bytes);
            std::string_view line;
            for (std::size_t i = 0; i < lines.size(); ++i) {
                // The value after the key; an empty line has none.
                const std::string_view expected = std::string_view(lines[i]).substr(lines[i].empty() ? 0 : 5);
                ASSERT_EQ(read[i].value, expected) << i;
                ASSERT_EQ(read[i].line, static_cast<int>(i + 1));
                ASSERT_TRUE(whole.Next(line));
                ASSERT_EQ(line, lines[i]) << i;
                ASSERT_EQ(whole.LineNumber(), static_cast<int>(i + 1));
            }
            EXPECT_FALSE(whole.Next(line));
        }
}

// A run of CRs that an LF ends is one line end; one that no LF ends gives an
// empty line for each CR after its first, however long the run.
TEST(KeywordLineReader, RunsOfCarriageReturns)
{
    struct Case {
        std::string bytes;
        std::size_t lines;
        std::string last;
    };
    const std::size_t run = 200000; // longer than a block of the reader
    const Case cases[] = {
        {"name=a" + std::string(run, '\r') + "\nname=b\n", 2, "b"},
        {"name=a" + std::string(run, '\r') + "name=b", run + 1, "b"},
        {"name=a" + std::string(run, '\r'), run, ""},
        {"name=a\r\rname=b\r\r\r\n", 3, "b"},
        {"\r\r\n\r\n\n\r", 4, ""},
    };
    for (const Case& c : cases) {
        const auto read = ReadKeyedLines(c.bytes);
        ASSERT_EQ(read.size(), c.lines) << c.bytes.size();
        EXPECT_EQ(read.back().value, c.last);
        EXPECT_EQ(read.back().line, static_cast<int>(c.lines));
        EXPECT_EQ(read[0].value, c.bytes[0] == 'n' ? "a" : "");
        common::TextLines whole(c.bytes);
        std::size_t count = 0;
        for (std::string_view line; whole.Next(line);)
            ++count;
        EXPECT_EQ(count, c.lines);
    }
}

// A NUL byte refuses its line (the key still told, for the message), and
// the lines after it read as ever.
TEST(KeywordLineReader, ALineHoldingANulByteIsRefused)
{
    const std::string nul(1, '\0');
    const auto read = ReadKeyedLines("name=x\r\nname=Heated" + nul + "patch\r\n" + nul + "\ncolr=3\n" +
                                     std::string(100, 'a') + nul + std::string(200, 'b') + "\n");
    ASSERT_EQ(read.size(), 6u);
    EXPECT_EQ(read[0].status, common::LineStatus::Line);
    EXPECT_EQ(read[1].status, common::LineStatus::Refused);
    EXPECT_EQ(read[1].key, 1);
    EXPECT_EQ(read[1].line, 2);
    EXPECT_EQ(read[2].status, common::LineStatus::Refused);
    EXPECT_EQ(read[2].line, 3);
    EXPECT_EQ(read[3].status, common::LineStatus::Line);
    EXPECT_EQ(read[3].value, "3");
    EXPECT_EQ(read[4].status, common::LineStatus::Refused); // the piece that holds it
    EXPECT_EQ(read[4].line, 5);
    EXPECT_EQ(read[5].status, common::LineStatus::Line);
}

// The statuses and line numbers of the reads of a file up to its end, at
// most `most` of them.
std::string Statuses(common::KeywordLineReader& reader, int most)
{
    std::string out;
    int key = -1;
    for (int n = 0; n < most; ++n) {
        const common::LineStatus st = reader.ReadKeywordLine("colr=", 5, key);
        if (st == common::LineStatus::End)
            return out + "end";
        out += (st == common::LineStatus::Line ? "line " : st == common::LineStatus::Refused ? "refused " : "other ") +
               std::to_string(reader.LineCounter()) + (key >= 0 ? "+key " : " ");
    }
    return out;
}

// A file that gives more than the size it had at the open is damaged: its
// lines within that size are read, then it is refused at the line after
// them, without a key, and the reading ends. A file that grew after the
// open, and one that calls itself empty and reads without end (read in a
// child with little room, which a reader that went on could not outlast).
TEST(KeywordLineReader, AFileThatGivesMoreThanItsSizeIsRefusedAfterItsLines)
{
    std::ofstream("GivesMore-grown.txt", std::ios::binary) << "colr=1\ncolr=2\n";
    common::KeywordLineReader reader;
    ASSERT_TRUE(reader.Open("GivesMore-grown.txt"));
    std::ofstream("GivesMore-grown.txt", std::ios::binary | std::ios::app) << "colr=3\n";
    EXPECT_EQ(Statuses(reader, 10), "line 1+key line 2+key refused 3 end");
    EXPECT_TRUE(reader.Damaged());

    ASSERT_TRUE(common::testing::MakeEndlessFile("GivesMore-endless.txt"));
    const auto endless = common::testing::RunInChild(
        [] {
            common::KeywordLineReader reader(common::LeadingSpaces::Keep, common::LongLines::Refuse);
            return reader.Open("GivesMore-endless.txt") ? Statuses(reader, 10) : std::string("not opened");
        },
        30, std::uint64_t{256} << 20);
    ASSERT_TRUE(endless.has_value());
    // A kernel's file is not even opened.
    EXPECT_EQ(*endless, "not opened");
}

TEST(KeywordLineReader, IndentedKeysWhenLeadingSpacesAreSkipped)
{
    const std::string bytes = "  name=0.5\n\tname=1\n   \n  vertex 1 2 3\n";
    const auto kept = ReadKeyedLines(bytes);
    ASSERT_EQ(kept.size(), 4u);
    EXPECT_EQ(kept[0].key, -1);
    EXPECT_EQ(kept[0].value, "  name=0.5");
    const auto skipped = ReadKeyedLines(bytes, "name=", 5, common::LeadingSpaces::Skip);
    ASSERT_EQ(skipped.size(), 4u);
    EXPECT_EQ(skipped[0].key, 0);
    EXPECT_EQ(skipped[0].value, "0.5");
    EXPECT_EQ(skipped[1].key, -1); // a tab is no space
    EXPECT_EQ(skipped[1].value, "\tname=1");
    EXPECT_EQ(skipped[2].value, "");
    EXPECT_EQ(skipped[3].key, -1);
    EXPECT_EQ(skipped[3].value, "vertex 1 2 3");
    const auto vertex = ReadKeyedLines(bytes, "vertex", 6, common::LeadingSpaces::Skip);
    EXPECT_EQ(vertex[3].key, 0);
    EXPECT_EQ(vertex[3].value, " 1 2 3");
}

TEST(KeywordLineReader, KeysSharingTheirFirstLettersAndSecondTables)
{
    // Many keys alike in their first letters; the first of equal keys wins.
    const std::string keys = "blok=bclr=bsol=btyp=bshp=bipt=bpnt=bstl=bori=bor1=bor2=BPNT=colr=";
    const auto lines = ReadKeyedLines("bpnt=1\nBOR2=2\nbor1=3\nbolt=4\nc\ncolr=5\nB\n", keys);
    const int expected[] = {6, 10, 9, -1, -1, 12, -1};
    ASSERT_EQ(lines.size(), 7u);
    for (std::size_t i = 0; i < lines.size(); ++i)
        EXPECT_EQ(lines[i].key, expected[i]) << i;
    // One reader, two tables in turn.
    std::ofstream("Two.txt", std::ios::binary) << "colr=1\nname=2\ncolr=3\n";
    common::KeywordLineReader reader;
    ASSERT_TRUE(reader.Open("Two.txt"));
    int key = -1;
    reader.ReadKeywordLine("colr=name=", 5, key);
    EXPECT_EQ(key, 0);
    reader.ReadKeywordLine("name=colr=", 5, key);
    EXPECT_EQ(key, 0);
    reader.ReadKeywordLine("name=colr=", 5, key);
    EXPECT_EQ(key, 1);
}

TEST(KeywordLineReader, LongLineIsOneErrorNotTwoLinesWhenRefused)
{
    const std::string longest(255, 'a');
    for (const char* end : {"\n", "\r\n", "\r\r\n", "\r", ""}) {
        const auto ok = ReadKeyedLines(longest + end, "colr=name=", 5, common::LeadingSpaces::Keep,
                                       common::LongLines::Refuse);
        ASSERT_EQ(ok.size(), 1u);
        EXPECT_EQ(ok[0].status, common::LineStatus::Line);
        EXPECT_EQ(ok[0].value, longest);
    }
    for (std::size_t length : {256u, 257u, 100000u}) {
        const auto lines = ReadKeyedLines("name=x\n" + std::string(length, 'b') + "\r\r\nname=y\n", "colr=name=",
                                          5, common::LeadingSpaces::Keep, common::LongLines::Refuse);
        ASSERT_EQ(lines.size(), 3u) << length;
        EXPECT_EQ(lines[1].status, common::LineStatus::TooLong);
        EXPECT_EQ(lines[1].line, 2);
        EXPECT_EQ(lines[2].value, "y");
        EXPECT_EQ(lines[2].line, 3);
    }
}

// Read in pieces, a long line gives pieces of 255 characters and its rest,
// each counted, each telling the character that follows it on the line; a
// line end after a full piece adds no empty piece.
TEST(KeywordLineReader, LongLinesInPiecesTellWhatFollowsEachPiece)
{
    std::string line;
    for (int i = 0; i < 600; ++i)
        line += static_cast<char>('a' + i % 26);
    const std::string path = "pieces.txt";
    for (const char* end : {"\r\n", "\n", ""}) {
        std::ofstream(path, std::ios::binary) << "name=x\n" << line << end << std::string(255, 'c') << "\r\n";
        common::KeywordLineReader reader;
        ASSERT_TRUE(reader.Open(path));
        int key = 0;
        std::vector<std::string> values;
        std::string following;
        for (common::LineStatus st; (st = reader.ReadKeywordLine("name=", 5, key)) != common::LineStatus::End;) {
            EXPECT_EQ(st, common::LineStatus::Line);
            values.emplace_back(reader.ValueView());
            following += reader.Following() ? reader.Following() : '0';
        }
        // Without a line end the last line runs on: four pieces of one line.
        ASSERT_EQ(values.size(), 5u) << end;
        EXPECT_EQ(values[1], line.substr(0, 255));
        EXPECT_EQ(values[2], line.substr(255, 255));
        EXPECT_EQ(values[3], (line + (*end ? "" : std::string(255, 'c'))).substr(510, 255));
        EXPECT_EQ(following.substr(0, 4), std::string("0") + line[255] + line[510] + (*end ? '0' : 'c'));
        EXPECT_EQ(reader.LineCounter(), 5);
    }
}

TEST(KeywordLineReader, LinesAcrossBlockBoundaries)
{
    std::string bytes;
    for (int i = 0; i < 20000; ++i)
        bytes += "colr=" + std::to_string(i) + "\r\n";
    const auto lines = ReadKeyedLines(bytes);
    ASSERT_EQ(lines.size(), 20000u);
    for (int i = 0; i < 20000; ++i)
        ASSERT_EQ(lines[static_cast<std::size_t>(i)].value, std::to_string(i));
}

TEST(KeywordLineReader, OneCharacterKeysAndMissingFile)
{
    const auto lines = ReadKeyedLines("n 3\nC 1 2 3\nx\n", "NC", 1);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].key, 0);
    EXPECT_EQ(lines[1].key, 1);
    EXPECT_EQ(lines[1].value, " 1 2 3");
    EXPECT_EQ(lines[2].key, -1);
    common::KeywordLineReader reader;
    EXPECT_FALSE(reader.Open("no-such-file.txt"));
    EXPECT_FALSE(reader.Open(".")); // a folder is no file
}

} // namespace
