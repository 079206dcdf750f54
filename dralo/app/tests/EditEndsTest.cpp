// How an edit in a table ends, as a user types it: a plain arrow or page
// key is the open editor's own and ends nothing, Ctrl with an arrow stores
// the entry and goes on in the next row, and Undo returns to the cell that
// was edited; a borderline BC colour that stays as it was records no undo
// step; an emptied borderline colour cell is colour 0, stored where colour
// 0 is present and meets the other colour.
#include "AppFixture.h"
#include "common/testing/TableSupport.h"
#include "dralo/app/BorderView.h"
#include "dralo/app/ThermView.h"
#include "dralo/model/editing/TableEdits.h"
#include "dralo/model/editing/UndoRedo.h"
#include "dralo/model/files/DataFile.h"
#include "platform/ui/TestHook.h"
#include "resources/dralo/DraloIds.h"

#include <algorithm>

namespace dralo::test {
namespace {

using namespace common::testing;

class EditEndsTest : public AppFixture {
  protected:
    void Open(const std::string& model)
    {
        PrepareProgramFolder();
        ASSERT_TRUE(Start());
        m_drl = CopyModel(model, m_work, model);
        ASSERT_NE(m_app->OpenDocumentFile(m_drl.c_str()), nullptr);
        common::testing::Activate(Main());
    }
    common::CTableView* Table(UINT command) const
    {
        Command(command);
        return dynamic_cast<common::CTableView*>(Main()->MDIGetActive()->GetActiveView());
    }
    bool Modified() const { return MainTitle().find(" *") != std::string::npos; }
    // Two colours that meet inside the bitmap, the first the given one when
    // it is set, the second not `besides`.
    static std::pair<int, int> Meeting(int colour = -1, int besides = -1)
    {
        const BitmapModel& m = TheEngine().model;
        for (const BoundaryEdge& e : m.edges) {
            if (e.left < 0 || e.right < 0 || e.left == e.right)
                continue;
            if (colour < 0)
                return {e.left, e.right};
            const int other = e.left == colour ? e.right : e.right == colour ? e.left : -1;
            if (other >= 0 && other != besides)
                return {colour, other};
        }
        return {-1, -1};
    }

    // Empties each colour cell of a borderline BC of the open model.
    void ExpectEmptiedColoursReadAsZero();

    std::string m_drl;
};

} // namespace

void EditEndsTest::ExpectEmptiedColoursReadAsZero()
{
    auto* view = dynamic_cast<CBorderView*>(Table(ID_BORDERLINE_BCS));
    ASSERT_NE(view, nullptr);
    const BitmapModel& m = TheEngine().model;
    const bool zeroPresent = m.colours[0].present != 0;
    const auto [first, second] = zeroPresent ? Meeting(0) : Meeting();
    ASSERT_GE(second, 0);
    for (int col : {3, 4}) {
        SCOPED_TRACE(col);
        if (m.nbor == 0)
            Command(ID_INSERT_ROW);
        // The other colour is one that colour 0 (or the first) meets; the
        // cell emptied holds a colour that meets it too.
        TypeInto(*view, 1, col == 3 ? 4 : 3, std::to_string(second));
        TypeInto(*view, 1, col, std::to_string(zeroPresent ? Meeting(second, 0).second : first));
        ASSERT_NE(Text(*view, 1, col), "");
        BitmapModel typedZero = m;
        SetBorderlineColour(typedZero, 0, col == 3 ? 1 : 2, 0);
        const std::size_t records = TheEngine().history.Count();
        EmptyCell(*view, 1, col);
        const int stored = col == 3 ? m.borderlineBcs[0].bor1 : m.borderlineBcs[0].bor2;
        EXPECT_EQ(stored, col == 3 ? typedZero.borderlineBcs[0].bor1 : typedZero.borderlineBcs[0].bor2);
        EXPECT_EQ(stored, zeroPresent ? 0 : -1);
        EXPECT_EQ(Text(*view, 1, col), zeroPresent ? "0" : "");
        EXPECT_EQ(TheEngine().history.Count(), records + 1);
    }
}

// Colour 15's conductivity, 0.25 typed: the plain arrows and page keys
// leave it in its editor; Ctrl+Down stores it and moves on; Undo gives the
// old value back at the cell where it was typed.
TEST_F(EditEndsTest, PlainArrowsStayInTheEditorAndCtrlArrowsEndIt)
{
    Open("wall");
    common::CTableView* colours = Table(ID_COLOURS);
    ASSERT_NE(colours, nullptr);
    const float lambda = TheEngine().model.colours[15].lamb;
    ASSERT_NE(ExpectPlainArrowsKeepTheEditor(*colours, 16, 6, "0.25"), nullptr);
    EXPECT_EQ(TheEngine().model.colours[15].lamb, lambda);
    EXPECT_FALSE(Modified());

    EndByCtrlDown(*colours, 16, 6);
    EXPECT_EQ(TheEngine().model.colours[15].lamb, 0.25f);
    EXPECT_TRUE(Modified());

    Command(ID_EDIT_UNDO);
    EXPECT_EQ(TheEngine().model.colours[15].lamb, lambda);
    EXPECT_FALSE(Modified());
    EXPECT_EQ(colours->FocusRow(), 16);
    EXPECT_EQ(colours->FocusColumn(), 6);
}

// A colour that is not present, typed into a cell that holds none, leaves
// the record as it was: no undo step, no mark.
TEST_F(EditEndsTest, ABorderlineColourThatStaysAsItWasIsNoEdit)
{
    Open("wall");
    auto* view = dynamic_cast<CBorderView*>(Table(ID_BORDERLINE_BCS));
    ASSERT_NE(view, nullptr);
    Command(ID_INSERT_ROW);
    Command(ID_FILE_SAVE);
    ASSERT_FALSE(Modified());
    const std::size_t records = TheEngine().history.Count();
    const std::string file = FormatDataFile(TheEngine().model, TheEngine().startup.colours);
    ASSERT_FALSE(TheEngine().model.colours[7].present);
    for (int col : {3, 4}) {
        TypeInto(*view, 1, col, "7");
        EXPECT_EQ(Text(*view, 1, col), "");
        EXPECT_EQ(TheEngine().history.Count(), records);
        EXPECT_TRUE(FormatDataFile(TheEngine().model, TheEngine().startup.colours) == file);
        EXPECT_FALSE(Modified());
    }
}

// In a bitmap that has colour 0, an emptied colour cell takes colour 0 when
// it meets the other colour, as a typed 0 does; in the wall, which has no
// colour 0, it clears the colour. One edit each.
TEST_F(EditEndsTest, AnEmptiedBorderlineColourReadsAsZero)
{
    Open("Dralo");
    ASSERT_TRUE(TheEngine().model.colours[0].present);
    ExpectEmptiedColoursReadAsZero();
    // The edited model goes unsaved.
    platform::TestHook::Get().PushMessageBoxAnswer(IDNO);
    m_drl = CopyModel("wall", m_work, "wall");
    ASSERT_NE(m_app->OpenDocumentFile(m_drl.c_str()), nullptr);
    ASSERT_FALSE(TheEngine().model.colours[0].present);
    ExpectEmptiedColoursReadAsZero();
}

} // namespace dralo::test
