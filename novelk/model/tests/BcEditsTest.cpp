// The boundary-condition table edits: inserts that grow a full array by the
// list's step and keep the order, deletes, node indices in both axis
// namings, and the colour numbers of border-face and material BCs.
#include "ModelFixture.h"
#include "novelk/model/editing/BcEdits.h"

namespace novelk::test {
namespace {

using BcEditsTest = ModelTest;

TEST_F(BcEditsTest, InsertsGrowByTheListsStepAndKeepTheOrder)
{
    struct Case {
        BcList list;
        std::int32_t capacity;
    };
    // From empty arrays: the first insert grows each by its step.
    FreeNodeBcArray(model);
    FreeBorderBcArray(model);
    FreeMaterialBcArray(model);
    for (const Case& c : {Case{BcList::Node, 101}, Case{BcList::Border, 51}, Case{BcList::Material, 11}}) {
        ASSERT_TRUE(InsertBc(model, c.list, 0, host));
        EXPECT_EQ(BcCount(model, c.list), 1u);
        const std::int32_t capacity = c.list == BcList::Node     ? model.nodeBcs.capacity
                                      : c.list == BcList::Border ? model.borderBcs.capacity
                                                                 : model.materialBcs.capacity;
        EXPECT_EQ(capacity, c.capacity);
    }
    model.nodeBcs[0].power = 1;
    ASSERT_TRUE(InsertBc(model, BcList::Node, 0, host)); // before
    ASSERT_TRUE(InsertBc(model, BcList::Node, 2, host)); // after the last
    EXPECT_EQ(model.nodeBcs[0].power, 0);
    EXPECT_EQ(model.nodeBcs[1].power, 1);
    EXPECT_EQ(model.borderBcs[0].colour1, -1);
    EXPECT_EQ(model.materialBcs[0].colour, -1);
    EXPECT_TRUE(DeleteBc(model, BcList::Node, 0));
    EXPECT_EQ(model.nodeBcs[0].power, 1);
    EXPECT_FALSE(DeleteBc(model, BcList::Node, 2));
    EXPECT_TRUE(DeleteBc(model, BcList::Material, 0));
    EXPECT_EQ(BcCount(model, BcList::Material), 0u);
    EXPECT_FALSE(DeleteBc(model, BcList::Material, 0));
}

TEST_F(BcEditsTest, ANodeIndexIsTypedInEitherNaming)
{
    SetUnitGrid(4, 4, 6);
    ASSERT_TRUE(InsertBc(model, BcList::Node, 0, host));
    EXPECT_TRUE(SetNodeBcIndex(model, 0, 0, "4"));
    EXPECT_EQ(model.nodeBcs[0].i, 4);
    // Beyond the grid, or the index it has: nothing changes.
    EXPECT_FALSE(SetNodeBcIndex(model, 0, 0, "5"));
    EXPECT_FALSE(SetNodeBcIndex(model, 0, 0, "4"));
    EXPECT_EQ(model.nodeBcs[0].i, 4);
    // An emptied cell, like a text that does not begin with a number, is line 0.
    EXPECT_TRUE(SetNodeBcIndex(model, 0, 0, ""));
    EXPECT_EQ(model.nodeBcs[0].i, 0);
    EXPECT_TRUE(SetNodeBcIndex(model, 0, 0, "2"));
    EXPECT_TRUE(SetNodeBcIndex(model, 0, 0, "x"));
    EXPECT_EQ(model.nodeBcs[0].i, 0);
    EXPECT_TRUE(SetNodeBcIndex(model, 0, 0, "4"));
    model.rcl = 1;
    EXPECT_TRUE(SetNodeBcIndex(model, 0, 2, "3")); // L 3 is line 6 - 1
    EXPECT_EQ(model.nodeBcs[0].k, 5);
    EXPECT_EQ(NodeBcIndexNumber(model, model.nodeBcs[0], 2), 3);
    EXPECT_EQ(NodeBcIndexNumber(model, model.nodeBcs[0], 0), 9);
}

TEST_F(BcEditsTest, TypedColoursTakeColoursInUseOnly)
{
    SetUnitGrid(2, 1, 1);
    model.colours[5].inUse = 1;
    model.colours[7].inUse = 1;
    ASSERT_TRUE(InsertBc(model, BcList::Border, 0, host));
    ASSERT_TRUE(InsertBc(model, BcList::Material, 0, host));
    struct Case {
        const char* typed;
        int which;
        bool taken;
        int colour1, colour2;
    };
    // Read as atoi reads them: an emptied cell is colour 0, not in use here.
    // An entry that leaves the colour as it was is no change.
    const Case cases[] = {
        {"5", 0, true, 5, -1},   {"7", 1, true, 5, 7},    {"5", 1, true, 5, -1}, // the other colour clears
        {"7", 1, true, 5, 7},    {"300", 0, true, -1, 7}, {"5", 0, true, 5, 7},  {"6", 1, true, 5, -1},
        {"6", 1, false, 5, -1},  {"7", 1, true, 5, 7},    {"", 1, true, 5, -1},  {"7", 1, true, 5, 7},
        {"abc", 1, true, 5, -1}, {"5", 0, false, 5, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.typed) + " as colour " + std::to_string(c.which + 1));
        EXPECT_EQ(SetBorderBcColour(model, 0, c.which, c.typed), c.taken);
        EXPECT_EQ(model.borderBcs[0].colour1, c.colour1);
        EXPECT_EQ(model.borderBcs[0].colour2, c.colour2);
    }
    EXPECT_TRUE(SetMaterialBcColour(model, 0, "7"));
    EXPECT_EQ(model.materialBcs[0].colour, 7);
    EXPECT_FALSE(SetMaterialBcColour(model, 0, "7"));
    for (const char* cleared : {"300", "6", "-1", ""}) {
        model.materialBcs[0].colour = 7;
        EXPECT_TRUE(SetMaterialBcColour(model, 0, cleared));
        EXPECT_EQ(model.materialBcs[0].colour, -1) << cleared;
    }
    // With colour 0 in use, an emptied cell is that colour.
    model.colours[0].inUse = 1;
    EXPECT_TRUE(SetMaterialBcColour(model, 0, ""));
    EXPECT_EQ(model.materialBcs[0].colour, 0);
}

} // namespace
} // namespace novelk::test
