// The fixed tiling of the child windows: the group rectangles for the cases
// that matter.
#include "common/ui/ViewLayout.h"

#include <gtest/gtest.h>

#include <initializer_list>

using namespace common;

namespace {

using G = ViewGroup;

std::array<bool, 5> Open(std::initializer_list<G> groups)
{
    std::array<bool, 5> open{};
    for (G g : groups)
        open[size_t(g)] = true;
    return open;
}

TEST(ViewLayoutTest, GroupRectanglesForTheOpenGroups)
{
    struct Case {
        std::initializer_list<G> open;
        G group;
        FractionRect expected;
    };
    const Case cases[] = {
        // Alone, a group fills the client area.
        {{G::BlockTables}, G::BlockTables, {0, 1, 0, 1}},
        {{G::Graphics}, G::Graphics, {0, 1, 0, 1}},
        // 3D view, Grid and Blocks.
        {{G::Graphics, G::AxisTables, G::BlockTables}, G::Graphics, {0, 0.7f, 0, 0.75f}},
        {{G::Graphics, G::AxisTables, G::BlockTables}, G::AxisTables, {0.7f, 1, 0, 0.75f}},
        {{G::Graphics, G::AxisTables, G::BlockTables}, G::BlockTables, {0, 1, 0.75f, 1}},
        // Adding the Colours table splits the lower band.
        {{G::Graphics, G::AxisTables, G::BlockTables, G::ColourTables}, G::BlockTables, {0, 0.43f, 0.75f, 1}},
        {{G::Graphics, G::AxisTables, G::BlockTables, G::ColourTables},
         G::ColourTables,
         {0.43f, 1, 0.75f, 1}},
        // A list table under the axis tables in the right column.
        {{G::Graphics, G::AxisTables, G::ListTables, G::BlockTables}, G::AxisTables, {0.7f, 1, 0, 0.5f}},
        {{G::Graphics, G::AxisTables, G::ListTables, G::BlockTables}, G::ListTables, {0.7f, 1, 0.5f, 0.75f}},
        // Without graphics the tables take the left edge.
        {{G::AxisTables, G::ListTables}, G::ListTables, {0, 1, 0.5f, 1}},
        {{G::ColourTables}, G::ColourTables, {0, 1, 0, 1}},
    };
    for (const Case& c : cases) {
        const auto r = ComputeViewLayout(Open(c.open));
        ASSERT_TRUE(r[size_t(c.group)].has_value());
        EXPECT_EQ(*r[size_t(c.group)], c.expected) << int(c.group) << " of " << c.open.size();
        for (int g = 0; g < 5; ++g)
            EXPECT_EQ(r[size_t(g)].has_value(), Open(c.open)[size_t(g)]);
    }
}

// Windows side by side in a group: equal columns that together cover the
// group's rectangle exactly, one window keeping the whole of it.
TEST(ViewLayoutTest, ColumnsOfAGroupCoverItInOrder)
{
    const FractionRect band{0, 0.43f, 0.75f, 1};
    EXPECT_EQ(ColumnOfGroup(band, 0, 1), band);
    for (int count = 2; count <= 3; ++count) {
        float left = band.x0;
        for (int i = 0; i < count; ++i) {
            const FractionRect c = ColumnOfGroup(band, i, count);
            EXPECT_FLOAT_EQ(c.x0, left) << i << " of " << count;
            EXPECT_NEAR(c.x1 - c.x0, (band.x1 - band.x0) / float(count), 1e-6f);
            EXPECT_EQ(c.y0, band.y0);
            EXPECT_EQ(c.y1, band.y1);
            left = c.x1;
        }
        EXPECT_EQ(left, band.x1);
    }
}

} // namespace
