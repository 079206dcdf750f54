// The single-value edits of the tables (mesh widths, block colours and
// bounds, colour values, types and rules, each taken or refused) and the
// minimum grid with the stretching of its meshes.
#include "ModelFixture.h"
#include "novelk/model/editing/GridLines.h"
#include "novelk/model/editing/TableEdits.h"

#include <cmath>
#include <limits>

namespace novelk::test {
namespace {

using TableEditsTest = ModelTest;

// The expected values are the running sums of the new widths 1, 0.5 and 3: coords[1] = 1 + 0.5 =
// 1.5 and coords[2] = 1.5 + 3 = 4.5, which is also the new extent, so every line past the edited
// mesh moves by the same 1.5.
TEST_F(TableEditsTest, AWidthMovesTheLinesAboveItAndTheExtent)
{
    SetGrid({1, 2, 3}, {1}, {1});
    ASSERT_TRUE(SetMeshWidth(model, 0, 1, 0.5f));
    EXPECT_FLOAT_EQ(model.axes[0].widths[1], 0.5f);
    EXPECT_FLOAT_EQ(model.axes[0].coords[1], 1.5f);
    EXPECT_FLOAT_EQ(model.axes[0].coords[2], 4.5f);
    EXPECT_FLOAT_EQ(model.extent[0], 4.5f);
}

// Zero, negative, infinite and NaN widths are each refused, and each refusal must leave widths[0]
// at its old 1, so a false return also means the table was not touched.
TEST_F(TableEditsTest, AWidthThatIsNotAboveZeroOrNotFiniteIsRefused)
{
    SetGrid({1, 2}, {1}, {1});
    const float inf = std::numeric_limits<float>::infinity();
    for (float w : {0.0f, -1.0f, inf, std::nanf("")}) {
        SCOPED_TRACE(w);
        EXPECT_FALSE(SetMeshWidth(model, 0, 0, w));
        EXPECT_FLOAT_EQ(model.axes[0].widths[0], 1.0f);
    }
    EXPECT_FALSE(SetMeshWidth(model, 0, 1, 2.0f)); // the width it has: no edit
    EXPECT_FALSE(SetMeshWidth(model, 0, 2, 1.0f)); // no third mesh
    EXPECT_FALSE(SetMeshWidth(model, 3, 0, 1.0f)); // no fourth axis
}

// One row of the bound table: column picks the bound edited (0 and 1 the X low and high bounds, 4
// and 5 the third-axis pair when rcl is 1), value is the number entered, and the last four fields
// are the bounds expected afterwards, equal to the ones before when taken is false.
struct BoundCase {
    const char* what;
    int rcl;
    int x1, x2, z1, z2; // the block before
    int column, value;
    bool taken;
    int wx1, wx2, wz1, wz2; // after
};

// With 6 X meshes the lines run 0 to 6: low 5 above high 4 pulls high to 6, and high 2 below low 3
// pulls low to 1, so the block keeps one mesh. With 4 Z meshes, L min 2 gives z2 = 4 − 2 = 2, L
// max 1 gives z1 = 4 − 1 = 3, and L min 4 would give z2 = 0 and is refused.
TEST_F(TableEditsTest, BlockBoundsFollowTheTableRules)
{
    const BoundCase cases[] = {
        {"low above the high bound drags it along", 0, 2, 4, 0, 1, 0, 5, true, 5, 6, 0, 1},
        {"low at the last line is refused", 0, 2, 4, 0, 1, 0, 6, false, 2, 4, 0, 1},
        {"low below 0 is refused", 0, 2, 4, 0, 1, 0, -1, false, 2, 4, 0, 1},
        {"high 0 is refused", 0, 3, 5, 0, 1, 1, 0, false, 3, 5, 0, 1},
        {"high below the low bound drags it along", 0, 3, 5, 0, 1, 1, 2, true, 1, 2, 0, 1},
        {"high past the last line is refused", 0, 3, 5, 0, 1, 1, 7, false, 3, 5, 0, 1},
        {"L min sets the z high bound from the far end", 1, 0, 1, 1, 3, 4, 2, true, 0, 1, 1, 2},
        {"L max sets the z low bound from the far end", 1, 0, 1, 1, 3, 5, 1, true, 0, 1, 3, 4},
        {"L min at the last line is refused", 1, 0, 1, 1, 3, 4, 4, false, 0, 1, 1, 3},
    };
    SetUnitGrid(6, 1, 4);
    for (const BoundCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Emptying the list makes the AddBlock below land at index 0, the block that SetBlockBound
        // edits and the check reads.
        model.blocks.count = 0;
        // rcl decides whether columns 4 and 5 count the third axis from its far end, so it is set
        // for each row.
        model.rcl = c.rcl;
        AddBlock(1, c.x1, c.x2, 0, 1, c.z1, c.z2);
        EXPECT_EQ(SetBlockBound(model, 0, c.column, c.value), c.taken);
        const BlockRecord& b = model.blocks[0];
        EXPECT_EQ((std::array<int, 4>{b.x1, b.x2, b.z1, b.z2}), (std::array<int, 4>{c.wx1, c.wx2, c.wz1, c.wz2}));
    }
}

// Colours 0 to 255 are taken; 256, -1 and a block index past the only block are refused, and none
// of the refusals may overwrite the 255 already set.
TEST_F(TableEditsTest, ABlockColourIsOneOfTheTable)
{
    SetUnitGrid(1, 1, 1);
    AddBlock(1, 0, 1, 0, 1, 0, 1);
    EXPECT_TRUE(SetBlockColour(model, 0, 255));
    EXPECT_EQ(model.blocks[0].colour, 255);
    EXPECT_FALSE(SetBlockColour(model, 0, 256));
    EXPECT_FALSE(SetBlockColour(model, 0, -1));
    EXPECT_FALSE(SetBlockColour(model, 1, 2));
    EXPECT_EQ(model.blocks[0].colour, 255);
}

struct FieldCase {
    int field;
    float value;
    bool taken;
};

// The rows pin each field's range: lambda and h refuse negatives, epsilon must lie in 0 to 1, hc
// refuses -0.5, temperature and q take negatives, and NaN is refused for C3.
TEST_F(TableEditsTest, ColourValuesOutsideTheirRangeAreRefused)
{
    const FieldCase cases[] = {
        {kFieldLambda, 0.04f, true},  {kFieldLambda, 0.0f, true}, {kFieldLambda, -1.0f, false},
        {kFieldEpsilon, 1.0f, true},  {kFieldEpsilon, 0.0f, true}, {kFieldEpsilon, 1.1f, false},
        {kFieldEpsilon, -0.1f, false}, {kFieldH, 0.0f, true},      {kFieldH, -1.0f, false},
        {kFieldHc, -0.5f, false},     {kFieldTemperature, -20.0f, true}, {kFieldQ, -5.0f, true},
        {kFieldC3, std::nanf(""), false},
    };
    for (const FieldCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "field " << c.field << " value " << c.value);
        // Resetting for each row makes before the default of colour 3, not a value an earlier
        // accepted row wrote.
        ResetModel(model, parameters);
        const float before = ColourFieldValue(model.colours[3], c.field);
        EXPECT_EQ(SetColourField(model, 3, c.field, c.value), c.taken);
        // An accepted value must be stored as given; a refused one must leave the field as it was.
        EXPECT_FLOAT_EQ(ColourFieldValue(model.colours[3], c.field), c.taken ? c.value : before);
    }
}

// The types form a ring of eight: starting from MATERIAL, eight calls visit EQUIMAT through
// TRANSMAT and come back to MATERIAL.
TEST_F(TableEditsTest, TypeAndRuleCycles)
{
    ColourRecord& c = model.colours[5];
    c.type = MATERIAL;
    const int order[] = {EQUIMAT, BC_SIMPL, BC_FRE_S, BC_FREE, BC_SKY, BC_NOSKY, TRANSMAT, MATERIAL};
    for (int type : order) {
        CycleColourType(model, 5);
        EXPECT_EQ(c.type, type);
    }
    // A cavity with CEN_CON becomes an environment with NIHIL.
    c.type = BC_FREE;
    // Rule 7 is BC_FREE's last rule but past BC_SKY's, so the type change must drop it to 0 rather
    // than carry it over.
    c.rule = 7;
    EXPECT_STREQ(RuleName(c.type, c.rule), "CEN_CON");
    CycleColourType(model, 5);
    EXPECT_EQ(c.type, BC_SKY);
    EXPECT_EQ(c.rule, 0);
    // Rules wrap after the type's last one; materials have none.
    EXPECT_EQ(LastRule(BC_SIMPL), 3);
    EXPECT_EQ(LastRule(BC_FREE), 7);
    EXPECT_EQ(LastRule(EQUIMAT), 12);
    EXPECT_EQ(LastRule(BC_NOSKY), 1);
    // After the cycle above the colour is BC_SKY with rule 0, so the rule steps to 1 and then
    // wraps to 0, which makes 1 BC_SKY's last rule.
    ASSERT_TRUE(CycleColourRule(model, 5));
    EXPECT_EQ(c.rule, 1);
    ASSERT_TRUE(CycleColourRule(model, 5));
    EXPECT_EQ(c.rule, 0);
    c.type = MATERIAL;
    // A MATERIAL colour has no rules to cycle, so the call returns false.
    EXPECT_FALSE(CycleColourRule(model, 5));
}

} // namespace
} // namespace novelk::test

namespace novelk::test {
namespace {

using MinimumGridTest = ModelTest;

TEST_F(MinimumGridTest, BlocksSharingTheirFacesGiveOneMeshPerFaceInterval)
{
    SetGrid({1, 2, 3, 4, 5}, {1, 1}, {2});
    AddBlock(1, 0, 2, 0, 2, 0, 1);
    AddBlock(2, 2, 5, 0, 2, 0, 1);
    const kernels::MinimumGridAxis x = BuildMinimumGridAxis(model, 0);
    EXPECT_EQ(x.map, (std::vector<std::size_t>{0, 0, 1, 1, 1}));
    EXPECT_EQ(x.widths, (std::vector<double>{3, 12}));
    EXPECT_EQ(BuildMinimumGridAxis(model, 1).widths, (std::vector<double>{2}));

    // Stretching the second minimum mesh to 24 doubles the meshes inside it.
    ASSERT_TRUE(ScaleMinimumMesh(model, 0, x, 1, 24));
    EXPECT_FLOAT_EQ(model.axes[0].widths[1], 2);
    EXPECT_FLOAT_EQ(model.axes[0].widths[2], 6);
    EXPECT_FLOAT_EQ(model.axes[0].widths[4], 10);
    EXPECT_FLOAT_EQ(model.extent[0], 27);
}

TEST_F(MinimumGridTest, AMeshOfWidthZeroStaysAndBadWidthsAreRefused)
{
    SetGrid({0, 0, 1}, {1}, {1});
    AddBlock(1, 0, 2, 0, 1, 0, 1);
    AddBlock(2, 2, 3, 0, 1, 0, 1);
    const kernels::MinimumGridAxis x = BuildMinimumGridAxis(model, 0);
    ASSERT_EQ(x.widths, (std::vector<double>{0, 1}));
    EXPECT_TRUE(ScaleMinimumMesh(model, 0, x, 0, 5));
    EXPECT_FLOAT_EQ(model.axes[0].widths[0], 0);
    EXPECT_FLOAT_EQ(model.axes[0].widths[1], 0);
    for (double w : {0.0, -1.0, std::nan("")}) {
        SCOPED_TRACE(w);
        EXPECT_FALSE(ScaleMinimumMesh(model, 0, x, 1, w));
        EXPECT_FLOAT_EQ(model.axes[0].widths[2], 1);
    }
    EXPECT_FALSE(ScaleMinimumMesh(model, 0, x, 2, 1)); // no third minimum mesh
}

} // namespace
} // namespace novelk::test
