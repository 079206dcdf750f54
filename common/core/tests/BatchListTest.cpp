// The list that closes a batch: only the files not calculated or said
// something of, each with its outcome's text and the reason given.
#include "common/core/BatchList.h"

#include <gtest/gtest.h>

namespace common {
namespace {

TEST(BatchListTest, NamesEachFileNotCalculatedOrRemarkedWithItsReason)
{
    const std::vector<std::string> texts = {"unreadable", "failed", "stopped", "kept"};
    struct Case {
        const char* name;
        std::vector<BatchEntry> entries;
        std::string list;
    };
    const Case cases[] = {
        {"all calculated", {{"a", BatchOutcome::Calculated}, {"b", BatchOutcome::Calculated}}, ""},
        {"outcomes alone",
         {{"a", BatchOutcome::Calculated}, {"b", BatchOutcome::Unreadable}, {"c", BatchOutcome::Kept}},
         "H\nb: unreadable\nc: kept"},
        {"outcomes with reasons",
         {{"b", BatchOutcome::Unreadable, "no such file"}, {"c", BatchOutcome::Failed, "out of memory"},
          {"d", BatchOutcome::Stopped, ""}},
         "H\nb: unreadable: no such file\nc: failed: out of memory\nd: stopped"},
        {"calculated with a remark",
         {{"a", BatchOutcome::Calculated, "criteria not met"}, {"e", BatchOutcome::Calculated}},
         "H\na: criteria not met"},
        {"a reason of two lines", {{"a", BatchOutcome::Calculated, "first\nsecond"}}, "H\na: first\nsecond"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BatchFailureList("H", c.entries, texts), c.list) << c.name;
}

} // namespace
} // namespace common
