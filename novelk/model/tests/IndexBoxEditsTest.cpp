// The bound edits of the area and flanking-element boxes in both axis
// namings: the range of an entered index, the other bound pushed along and
// the third axis counted from its far end in R/C/L naming.
#include "ModelFixture.h"
#include "novelk/model/editing/IndexBoxEdits.h"

namespace novelk::test {
namespace {

using IndexBoxEditsTest = ModelTest;

struct BoundCase {
    const char* what;
    bool rcl;
    const char* typed;
    int column;
    bool taken;
    AreaRecord after; // x1 x2 y1 y2 z1 z2
};

TEST_F(IndexBoxEditsTest, AnEnteredBoundIsTakenInRangeAndPushesTheOtherBound)
{
    SetUnitGrid(5, 4, 6);
    const AreaRecord start{1, 2, 0, 4, 2, 3};
    const BoundCase cases[] = {
        {"x low beyond the meshes", false, "7", 1, false, start},
        {"x low negative", false, "-1", 1, false, start},
        {"x low above x high raises it", false, "3", 1, true, {3, 3, 0, 4, 2, 3}},
        {"x high below x low lowers it", false, "0", 2, true, {0, 0, 0, 4, 2, 3}},
        {"y high at the mesh count", false, "4", 4, true, start},
        {"z low in XYZ", false, "6", 5, true, {1, 2, 0, 4, 6, 6}},
        {"Rmin 5 stores index 2", true, "5", 1, true, {2, 2, 0, 4, 2, 3}},
        {"Lmin sets z high from the far end", true, "3", 5, true, {1, 2, 0, 4, 2, 5}},
        {"Lmin lowers z low", true, "11", 5, true, {1, 2, 0, 4, 1, 1}},
        {"Lmax sets z low from the far end", true, "1", 6, true, {1, 2, 0, 4, 6, 6}},
        {"Lmax beyond the meshes", true, "15", 6, false, start},
    };
    for (const BoundCase& c : cases) {
        SCOPED_TRACE(c.what);
        model.rcl = c.rcl ? 1 : 0;
        AreaRecord box = start;
        EXPECT_EQ(SetBoxBound(model, box, c.column, EnteredBoxIndex(model, c.typed)), c.taken);
        EXPECT_EQ(box, c.after);
    }
}

TEST_F(IndexBoxEditsTest, TheColumnsShowTheBoundsInTheAxisNaming)
{
    SetUnitGrid(5, 4, 6);
    const AreaRecord box{1, 2, 0, 4, 2, 3};
    const int xyz[] = {1, 2, 0, 4, 2, 3};
    const int rcl[] = {3, 5, 1, 9, 7, 9}; // L: 2(6-3)+1 and 2(6-2)+1
    for (int column = 1; column <= 6; ++column) {
        model.rcl = 0;
        EXPECT_EQ(BoxColumnNumber(model, box, column), xyz[column - 1]) << column;
        model.rcl = 1;
        EXPECT_EQ(BoxColumnNumber(model, box, column), rcl[column - 1]) << column;
    }
}

} // namespace
} // namespace novelk::test
