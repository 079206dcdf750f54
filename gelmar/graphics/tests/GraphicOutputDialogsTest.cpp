// Gelmar's rows of the checks every program's graphic output passes: Save
// Image offers the next free figure and writes the kind of the name it is
// given (or says why not), Line Styles' Set As Default is kept, a range
// changed in the window marks the model.
#include "GraphicOutputFixture.h"

namespace gelmar::test {
namespace {

TEST_F(GraphicOutputDialogsTest, SaveImageProposesTheNextFreeFigure)
{
    Calculate(1200);
    common::testing::CheckSaveImageOffersTheImageSizesFormat(Program());
}

TEST_F(GraphicOutputDialogsTest, SaveImageWritesTheKindOfTheNameOrSaysWhyNot)
{
    Calculate(1200);
    common::testing::CheckSaveImageWritesTheNamedKindOrSaysWhyNot(Program());
}

TEST_F(GraphicOutputDialogsTest, PrintToAFileThatCannotBeWrittenSaysSo)
{
    Calculate(1200);
    auto p = Program();
    p.printImage = ID_GRAPHIC_PRINT_IMAGE;
    common::testing::CheckPrintToAFileSaysWhenItCannotBeWritten(p);
}

TEST_F(GraphicOutputDialogsTest, LineStylesSetAsDefaultIsWrittenAndKeptByANewModel)
{
    common::testing::CheckLineStylesSetAsDefaultIsKept(Program(), ScratchFolder());
}

TEST_F(GraphicOutputDialogsTest, ARangeChangedInTheWindowMarksTheModel)
{
    Calculate(1200);
    common::testing::CheckARangeChangeMarksTheModel(Program());
}

} // namespace
} // namespace gelmar::test
