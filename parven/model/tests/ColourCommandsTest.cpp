// The Colours table's commands: the list modes and their rows, the Type
// cell's eight clicks, the rule cycle with an out-of-range rule, typed names
// and numbers refused as the data file would refuse them, Make Property
// Global, Load Material and Split Colour's checks.
#include "parven/model/editing/ColourCommands.h"
#include "parven/model/tests/EditingFixture.h"

#include <cmath>
#include <limits>

namespace {

using namespace parven;
using namespace parven::testing;

// Colours 3, 7 and 200 are in use and only 50 has a name, so Present lists 3, 7, 200 and Defined
// lists 3, 7, 50, 200, which puts 200 on row 3 there; All maps each row to the colour of the same
// number.
TEST(ColourCommands, ListModesCountTheirRows)
{
    ShapeModel m = FreshModel();
    for (int c : {3, 7, 200})
        m.colours[std::size_t(c)].inUse = 1;
    m.colours[50].name = "named";
    EXPECT_EQ(ListedColourCount(m, kListAll), 256);
    EXPECT_EQ(ListedColourCount(m, kListPresent), 3);
    EXPECT_EQ(ListedColourCount(m, kListDefined), 4);
    EXPECT_EQ(ColourOfRow(m, kListPresent, 1), 7);
    // Row 3 is past the three Present rows, so the lookup gives -1, as does colour 50 below, which
    // is named but not in use.
    EXPECT_EQ(ColourOfRow(m, kListPresent, 3), -1);
    EXPECT_EQ(RowOfColour(m, kListPresent, 200), 2);
    EXPECT_EQ(RowOfColour(m, kListPresent, 50), -1);
    EXPECT_EQ(RowOfColour(m, kListDefined, 200), 3);
    EXPECT_EQ(RowOfColour(m, kListAll, 100), 100);
    EXPECT_EQ(ColourOfRow(m, kListAll, 255), 255);
}

TEST(ColourCommands, TypeAndRuleClicks)
{
    ShapeModel m = FreshModel();
    ColourRecord& c = m.colours[5];
    // Eight clicks bring the type back; the flag marks the crossings between
    // the material and the boundary types.
    const int types[] = {EQUIMAT, BC_SIMPL, BC_FRE_S, BC_FREE, BC_SKY, BC_NOSKY, TRANSMAT, MATERIAL};
    // True only on the clicks from MATERIAL to BC_SIMPL's side and from BC_NOSKY back to TRANSMAT,
    // where a colour moves between a material and a boundary type.
    const bool crossing[] = {false, true, false, false, false, false, true, false};
    // A rule of 9 is set first so that each non-material type is seen to clear it back to 0.
    c.rule = 9;
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(CycleColourType(m, 5), crossing[i]) << i;
        EXPECT_EQ(c.type, types[i]) << i;
        if (c.type != MATERIAL && c.type != TRANSMAT)
            EXPECT_EQ(c.rule, 0) << i;
    }
    // A BC_SIMPL colour cycles its rule through four values including "HE".
    c.type = BC_SIMPL;
    std::vector<std::string> names;
    for (int i = 0; i < 4; ++i) {
        // Four clicks from the current rule give these names in this order, and each click reports
        // a change.
        ASSERT_TRUE(CycleColourRule(m, 5));
        names.push_back(ColourRuleText(c));
    }
    EXPECT_EQ(names, (std::vector<std::string>{"HI_NORML", "HI_REDUC", "HE", "NIHIL"}));
    // A rule outside the list shows a blank cell and cycles from 0.
    c.rule = 40;
    EXPECT_EQ(ColourRuleText(c), "");
    ASSERT_TRUE(CycleColourRule(m, 5));
    EXPECT_EQ(c.rule, 0);
    // A negative rule is out of range just as 40 is, and also restarts the cycle at 0.
    c.rule = -3;
    ASSERT_TRUE(CycleColourRule(m, 5));
    EXPECT_EQ(c.rule, 0);
    c.type = MATERIAL;
    // A MATERIAL colour has no rule to cycle, so the click is refused.
    EXPECT_FALSE(CycleColourRule(m, 5));
    ToggleRasterMode(m, 5);
    EXPECT_EQ(c.swell, 1);
    PickColour(m, 5, 10, 20, 30);
    EXPECT_EQ(c.packed, RGB(10, 20, 30));
}

TEST(ColourCommands, TypedValuesAreWhatTheDataFileTakesBack)
{
    ShapeModel m = FreshModel();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        int column;
        double value;
        bool taken;
    };
    // Width (6) must be positive and finite, conductivity (8) may be 0 but not negative or NaN, 10
    // takes negatives, 1e39 is refused because it does not fit a float, and column 4 takes
    // nothing.
    const Case cases[] = {
        {6, 2.5, true},    {6, 0, false},     {6, -1, false},  {6, nan, false},
        {8, 0.04, true},   {8, nan, false},   {8, 0, true},    {8, -0.5, false},
        {10, -12.5, true}, {12, 1e39, false}, {19, 0.5, true}, {4, 1, false},
    };
    for (const Case& c : cases) {
        // The cell is read before each write so a refused value can be checked to leave it as it
        // was.
        const float before = ColourNumber(m.colours[9], c.column);
        const EditResult r = SetColourNumber(m, 9, c.column, c.value);
        EXPECT_EQ(bool(r), c.taken) << c.column << " " << c.value;
        EXPECT_EQ(ColourNumber(m.colours[9], c.column), c.taken ? float(c.value) : before) << c.column;
    }
    EXPECT_EQ(SetColourNumber(m, 9, 6, 0).message, kWidthNotPositive);
    EXPECT_TRUE(SetColourNumber(m, 9, 8, 0));
    EXPECT_EQ(SetColourNumber(m, 9, 8, -1).message, kConductivityNotPositive);
    // Only a width edit needs the mesh rebuilt; a conductivity edit does not.
    EXPECT_TRUE(ColumnChangesMesh(6));
    EXPECT_FALSE(ColumnChangesMesh(8));

    // Non-ASCII text is accepted, but a line break or 251 characters is refused and keeps this
    // name.
    EXPECT_TRUE(SetColourName(m, 9, "Brick 1800 kg/m³"));
    EXPECT_FALSE(SetColourName(m, 9, "two\nlines"));
    EXPECT_FALSE(SetColourName(m, 9, std::string(251, 'a')));
    EXPECT_EQ(m.colours[9].name, "Brick 1800 kg/m³");
    // A pattern of 0 is stored as 1, as the reader stores it.
    EXPECT_TRUE(SetColourPattern(m, 9, 0));
    EXPECT_EQ(m.colours[9].pattern, 1);
}

TEST(ColourCommands, MakePropertyGlobalAndLoadMaterial)
{
    ShapeModel m = FreshModel();
    m.colours[4].type = BC_SKY;
    m.colours[4].tair = -5;
    // Property 2 copies the type and 13 copies tair from colour 4 to every colour; property 1 is
    // refused.
    ASSERT_TRUE(MakePropertyGlobal(m, 4, 2));
    ASSERT_TRUE(MakePropertyGlobal(m, 4, 13));
    for (const ColourRecord& c : m.colours) {
        EXPECT_EQ(c.type, BC_SKY);
        EXPECT_EQ(c.tair, -5.0f);
    }
    EXPECT_FALSE(MakePropertyGlobal(m, 4, 1));

    bool changed = false;
    ASSERT_TRUE(LoadMaterial(m, 4, "Concrete", 0, 2.1, changed));
    EXPECT_TRUE(changed);
    EXPECT_EQ(m.colours[4].type, MATERIAL);
    EXPECT_EQ(m.colours[4].pattern, 1);
    EXPECT_EQ(m.colours[4].lamb, 2.1f);
    // A second load is taken but reports no change, and the refused "Nothing" load below leaves
    // "Brick" as the name.
    ASSERT_TRUE(LoadMaterial(m, 4, "Brick", 7, 0.9, changed));
    EXPECT_FALSE(changed);
    EXPECT_FALSE(LoadMaterial(m, 4, "Nothing", 7, 0, changed));
    EXPECT_EQ(m.colours[4].name, "Brick");
}

TEST(ColourCommands, SplitColourNeedsAColourInUse)
{
    ShapeModel m = FreshModel();
    MeshState mesh;
    NullEngineHost host;
    // Colour 3 is not in use yet, so the split is refused; once it is, a negative minimum volume
    // is refused.
    EXPECT_FALSE(SplitColourCommand(m, mesh, host, 3, 10, 0));
    m.colours[3].inUse = 1;
    EXPECT_FALSE(SplitColourCommand(m, mesh, host, 3, 10, -1));
    // Without a filled grid nothing splits, but the settings are kept.
    EXPECT_TRUE(SplitColourCommand(m, mesh, host, 3, 10, 2.5));
    EXPECT_EQ(m.session.splitFirstColour, 10);
    EXPECT_EQ(m.session.splitMinimumVolume, 2.5);
}

} // namespace
