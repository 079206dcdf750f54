// The context help of the tables' cells by table, column and what the row
// holds, against the rules of each table; a case no rule names leaves the
// pane empty.
#include "parven/app/core/ContextHelp.h"

#include <gtest/gtest.h>

namespace parven {
namespace {

struct HelpCase {
    HelpTable table;
    int column, kind, rule, records;
    bool gridNumbers, radiating;
    unsigned expected;
};

TEST(ContextHelpTest, EachTableAnswersByColumnAndRow)
{
    using T = HelpTable;
    const HelpCase cases[] = {
        {T::None, 2, 0, 0, 1, false, false, 0},
        {T::BlockPoints, 3, 0, 0, 1, false, false, 281},
        {T::BlockPoints, 3, 0, 0, 1, true, false, 0},
        {T::Blocks, 2, -1, 0, 1, false, false, 275},
        {T::Blocks, 4, 0, 0, 1, false, false, 276},
        {T::Blocks, 4, 4, 0, 1, false, false, 280},
        {T::Blocks, 4, -1, 0, 1, false, false, 0}, // an STL block has no shape
        {T::Blocks, 5, 0, 0, 1, false, false, 0},
        {T::MaterialBcs, 3, 0, 0, 0, false, false, 331},
        {T::MaterialBcs, 2, 0, 0, 1, false, false, 332},
        {T::MaterialBcs, 3, 1, 0, 1, false, false, 334},
        {T::MaterialBcs, 4, 1, 0, 1, false, false, 0},
        {T::MaterialBcs, 5, 1, 0, 1, false, false, 336},
        {T::BorderBcs, 6, 0, 0, 0, false, false, 325},
        {T::BorderBcs, 4, 0, 0, 2, false, false, 326},
        {T::BorderBcs, 5, 1, 0, 2, false, false, 328},
        {T::BorderBcs, 6, 0, 0, 2, false, false, 329},
        {T::BorderBcs, 7, 0, 0, 2, false, false, 0},
        // Colours: the type's text in the order of the types.
        {T::Colours, 2, 1, 0, 1, false, false, 284},
        {T::Colours, 2, 5, 0, 1, false, false, 283},
        {T::Colours, 2, 7, 0, 1, false, false, 371},
        // The rule's text by type; rule 0 and a rule beyond the type's.
        {T::Colours, 3, 5, 12, 1, false, false, 301},
        {T::Colours, 3, 6, 3, 1, false, false, 304},
        {T::Colours, 3, 2, 7, 1, false, false, 311},
        {T::Colours, 3, 4, 1, 1, false, false, 312},
        {T::Colours, 3, 3, 0, 1, false, false, 289},
        {T::Colours, 3, 1, 4, 1, false, false, 0},
        {T::Colours, 9, 0, 0, 1, false, true, 316},
        {T::Colours, 9, 0, 0, 1, false, false, 0},
        {T::Colours, 6, 3, 0, 1, false, false, 314},
        {T::Colours, 17, 2, 7, 1, false, false, 0},
        {T::Colours, 17, 2, 6, 1, false, false, 324},
        {T::Colours, 18, 4, 1, 1, false, false, 324},
        {T::Colours, 19, 6, 1, 1, false, false, 0},
        {T::Colours, 4, 0, 0, 1, false, false, 0},
        {T::Colours, 7, 0, 0, 1, false, false, 0},
        {T::Colours, 2, 8, 0, 1, false, false, 0}, // an out-of-range type
    };
    for (const HelpCase& c : cases) {
        HelpCell cell;
        cell.table = c.table;
        cell.column = c.column;
        cell.kind = c.kind;
        cell.rule = c.rule;
        cell.records = c.records;
        cell.gridNumbers = c.gridNumbers;
        cell.radiating = c.radiating;
        EXPECT_EQ(ContextHelpString(cell), c.expected)
            << int(c.table) << " column " << c.column << " kind " << c.kind << " rule " << c.rule;
    }
}

} // namespace
} // namespace parven
