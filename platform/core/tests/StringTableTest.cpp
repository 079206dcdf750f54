/*
 * Tests for the string table. They load English text with ids, quoting and escapes, then apply an
 * override file that replaces only the ids it names. A load that fails, whether from a missing
 * file, a pipe, an endless file or a malformed line, leaves the table as it was. Errors name the
 * line at fault. FormatString2 fills the %1 and %2 placeholders.
 */
#include "platform/core/StringTable.h"

#include "common/testing/ChildRun.h"

#include <cstdio>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The text mixes CRLF and LF line ends and includes a comment line, a blank line, several spaces
// before a quote, escaped newline and quote sequences, and a text of spaces only; all of these
// must parse.
const char* kEnglish = "# English texts\r\n"
                       "368 \"Delete selected block(s) ?\"\r\n"
                       "369 \"Blocks\"\n"
                       "\n"
                       "365   \"No.\"\n"
                       "927 \"Current grid is minimum grid.\\nContinue \\\"now\\\" ?\"\n"
                       "17 \"   \"\n";

void WriteFile(const std::string& path, const std::string& text)
{
    // Binary mode keeps the CR and LF bytes as given; the temporary stream flushes and closes at
    // the end of the statement.
    std::ofstream(path, std::ios::binary) << text;
}

TEST(StringTable, EnglishTableResolvesIdsAndEscapes)
{
    platform::StringTable t;
    ASSERT_TRUE(t.LoadEnglish(kEnglish));
    EXPECT_EQ(t.Get(368), "Delete selected block(s) ?");
    EXPECT_EQ(t.Get(365), "No.");
    // In the table text, the two characters backslash-n become a newline and backslash-quote
    // becomes a quote.
    EXPECT_EQ(t.Get(927), "Current grid is minimum grid.\nContinue \"now\" ?");
    EXPECT_EQ(t.Get(17), "   ");
    // An unknown id reads as an empty string, so Has is what tells a missing id from a text that
    // is empty.
    EXPECT_EQ(t.Get(4), "");
    EXPECT_FALSE(t.Has(4));
}

TEST(StringTable, OverrideReplacesOnlyItsIds)
{
    platform::StringTable t;
    ASSERT_TRUE(t.LoadEnglish(kEnglish));
    // The relative path puts the file in the test's working folder.
    WriteFile("override_nl.txt", "369 \"Blokken\"\n368 \"Geselecteerde blok(ken) verwijderen ?\"\n");
    ASSERT_TRUE(t.LoadOverrideFile("override_nl.txt"));
    EXPECT_EQ(t.Get(369), "Blokken");
    EXPECT_EQ(t.Get(368), "Geselecteerde blok(ken) verwijderen ?");
    EXPECT_EQ(t.Get(365), "No."); // not in the override: English
}

TEST(StringTable, MissingOrBrokenOverrideKeepsEnglish)
{
    platform::StringTable t;
    ASSERT_TRUE(t.LoadEnglish(kEnglish));
    std::string error;
    EXPECT_FALSE(t.LoadOverrideFile("no_such_library.txt", &error));
    EXPECT_EQ(t.Get(369), "Blocks");

    WriteFile("broken.txt", "369 \"Blokken\"\n370 \"unterminated\n");
    EXPECT_FALSE(t.LoadOverrideFile("broken.txt", &error));
    EXPECT_EQ(error, "line 2: missing closing quote");
    EXPECT_EQ(t.Get(369), "Blocks");
}

// A language file beside the program that is a pipe or a file that reads
// without end is refused at once and English stays (in a child that could
// not outlast a reader that waited or read on).
TEST(StringTable, AnOverrideThatIsNoRegularFileIsRefusedAtOnce)
{
    // Names left over from an earlier run are removed first, because mkfifo and symlink fail when
    // the name already exists.
    std::remove("override_pipe.txt");
    ASSERT_EQ(::mkfifo("override_pipe.txt", 0600), 0);
    std::remove("override_endless.txt");
    ASSERT_EQ(::symlink("/proc/self/pagemap", "override_endless.txt"), 0);
    for (const char* path : {"override_pipe.txt", "override_endless.txt"}) {
        SCOPED_TRACE(path);
        // The load runs in a child process, so a blocking open or an endless read holds up the
        // child and not the test run; the child reports the load's outcome and the text now stored
        // for 369.
        const auto result = common::testing::RunInChild(
            [&] {
                platform::StringTable t;
                t.LoadEnglish(kEnglish);
                return std::string(t.LoadOverrideFile(path) ? "loaded " : "refused ") + t.Get(369);
            },
            30, std::uint64_t{256} << 20);
        ASSERT_TRUE(result.has_value()) << "the file was waited on or read without end";
        EXPECT_EQ(*result, "refused Blocks");
    }
}

TEST(StringTable, MalformedLinesAreReportedWithTheirNumber)
{
    struct Case {
        const char* text;
        const char* error;
    };
    // Each text fails on one line. For example, "12\"a\"" has no space between the id and the
    // quote, so it counts as missing quoted text, not as a bad id.
    const Case cases[] = {
        {"abc \"x\"\n", "line 1: missing id"},
        {"1 \"a\"\n2 x\n", "line 2: missing quoted text"},
        {"1 \"a\" b\n", "line 1: text after the closing quote"},
        {"1 \"a\\q\"\n", "line 1: unknown escape"},
        {"12\"a\"\n", "line 1: missing quoted text"},
    };
    for (const auto& c : cases) {
        platform::StringTable t;
        // A valid table is loaded first, so the check on 5 shows that a failed load keeps the
        // entries already there.
        ASSERT_TRUE(t.LoadEnglish("5 \"kept\"\n"));
        std::string error;
        EXPECT_FALSE(t.LoadEnglish(c.text, &error)) << c.text;
        EXPECT_EQ(error, c.error) << c.text;
        EXPECT_EQ(t.Get(5), "kept");
    }
}

TEST(StringTable, FormatString2ReplacesPlaceholders)
{
    EXPECT_EQ(platform::FormatString2("Please enter an integer between %1 and %2.", "0", "255"),
              "Please enter an integer between 0 and 255.");
    // A % that is not followed by a placeholder digit stays literal, and the unused argument is
    // dropped.
    EXPECT_EQ(platform::FormatString2("100%", "x"), "100%");
}

} // namespace
