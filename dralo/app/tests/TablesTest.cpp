// The six tables on the wall example: a value typed into a table changes
// the model as the engine's edit does, with one undo record of the table's
// kind that Undo takes back to the cell; refused entries say why and keep
// the stored value; borderline BCs and distances are inserted, edited and
// deleted; the graphic report's clicks are saved and read back; and a bare
// bitmap becomes a calculable model through the tables alone; the open
// tables tile beside the bitmap window without covering each other.
#include "AppFixture.h"
#include "common/core/TableText.h"
#include "common/testing/DesktopLocale.h"
#include "common/testing/ModifiedMarkCases.h"
#include "common/testing/TableSupport.h"
#include "common/ui/MainFrame.h"
#include "dralo/app/BitmapView.h"
#include "dralo/app/BorderView.h"
#include "dralo/app/DistView.h"
#include "dralo/app/GrepView.h"
#include "dralo/app/MeasureView.h"
#include "dralo/app/ThermView.h"
#include "dralo/app/UvalView.h"
#include "dralo/model/editing/TableEdits.h"
#include "dralo/model/editing/UndoRedo.h"
#include "dralo/model/files/DataFile.h"
#include "dralo/model/lines/Distances.h"
#include "dralo/model/rules/SurfaceRules.h"
#include "dralo/model/store/ColourQueries.h"
#include "platform/ui/TestHook.h"
#include "resources/dralo/DraloIds.h"

#include <QApplication>
#include <QMdiArea>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <set>
#include <string>

namespace dralo::test {
namespace {

using common::testing::Click;
using common::testing::OpenEditor;
using common::testing::Text;
using common::testing::TypeInto;

class TablesTest : public AppFixture {
  protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        PrepareProgramFolder();
        ASSERT_TRUE(Start());
        m_drl = CopyModel("wall", m_work, "wall");
        ASSERT_NE(m_app->OpenDocumentFile(m_drl.c_str()), nullptr);
        common::testing::Activate(Main());
    }
    template <class TView> TView* View() const { return m_app->FindView<TView>(); }
    common::CTableView* Open(UINT command) const
    {
        Command(command);
        return dynamic_cast<common::CTableView*>(Main()->MDIGetActive()->GetActiveView());
    }
    std::string DataFile() const { return FormatDataFile(TheEngine().model, TheEngine().startup.colours); }
    std::string DataFileOf(const BitmapModel& m) const { return FormatDataFile(m, TheEngine().startup.colours); }

    std::string m_drl;
};

// Each edit through a table gives the data file of the engine's edit on a
// copy of the model; Undo gives the opened file back, unmodified, with the
// table at the cell, Redo the edit again.
TEST_F(TablesTest, EditsThroughTheTablesAreTheEnginesEditsAndUndoGivesBackTheOpenedFile)
{
    struct Case {
        UINT open;
        int row, col;
        const char* text;
        std::function<void(BitmapModel&)> edit;
    };
    const Case cases[] = {
        {ID_COLOURS, 16, 6, "0.25",
         [](BitmapModel& m) {
             SetColourField(m, 15, kFieldLambda, 0.25);
             ApplySurfaceRules(m, false);
         }},
        {ID_COLOURS, 16, 4, "Stainless tie", [](BitmapModel& m) { m.colours[15].name = "Stainless tie"; }},
        // A material that passes no heat.
        {ID_COLOURS, 22, 6, "0",
         [](BitmapModel& m) {
             SetColourField(m, 21, kFieldLambda, 0);
             ApplySurfaceRules(m, false);
         }},
        {ID_MEASURES, 2, 3, "0.4",
         [](BitmapModel& m) {
             SetLengthInMetres(m, 2, true, 0.4);
             ApplySurfaceRules(m, false);
         }},
        {ID_MEASURES, 2, 8, "3", [](BitmapModel& m) { SetMeshSize(m, 2, 3); }},
        {ID_DISTANCES, 2, 7, "25", [](BitmapModel& m) { SetDistanceCoordinate(m, 1, 0, 25); }},
        {ID_DISTANCES, 2, 12, "1.2", [](BitmapModel& m) { SetDistanceEnforcedU(m, 1, 1.2); }},
        {ID_BORDER_U_VALUES, 3, 2, "0.9", [](BitmapModel& m) { SetBorderEnforcedU(m, 2, 0.9); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " in column " + std::to_string(c.col));
        common::CTableView* view = Open(c.open);
        ASSERT_NE(view, nullptr);
        const std::string opened = DataFile();
        BitmapModel expected = TheEngine().model;
        c.edit(expected);
        ASSERT_NE(DataFileOf(expected), opened);
        TypeInto(*view, c.row, c.col, c.text);
        EXPECT_TRUE(Messages().empty());
        EXPECT_EQ(DataFile(), DataFileOf(expected));
        EXPECT_EQ(MainTitle(), "DRALO - wall.drl *");
        ASSERT_TRUE(TheEngine().history.CanUndo());
        Command(ID_EDIT_UNDO);
        EXPECT_EQ(DataFile(), opened);
        EXPECT_EQ(MainTitle(), "DRALO - wall.drl") << "back at the snapshot of the file opened";
        EXPECT_FALSE(TheEngine().history.CanUndo());
        EXPECT_EQ(view->FocusRow(), c.row);
        EXPECT_EQ(view->FocusColumn(), c.col);
        Command(ID_EDIT_REDO);
        EXPECT_EQ(DataFile(), DataFileOf(expected));
        Command(ID_EDIT_UNDO);
    }
}

// A refused entry says why, keeps the stored value and the editor open
// with the text typed; Esc gives it up and nothing is recorded.
TEST_F(TablesTest, RefusedEntriesSayWhyAndKeepTheStoredValue)
{
    const char* const kNumber = "Please enter a number.";
    struct Case {
        UINT open;
        int row, col;
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {ID_MEASURES, 2, 3, "0", "Please enter a number between 1e-09 and 1e+09."},
        {ID_MEASURES, 2, 5, "-0.2", "Please enter a number between 1e-09 and 1e+09."},
        {ID_MEASURES, 2, 8, "1e", kNumber},
        // A conductivity is not negative.
        {ID_COLOURS, 16, 6, "-1", "Please enter a number between 0 and 1e+09."},
        {ID_COLOURS, 16, 7, "1.5", "Please enter a number between 0 and 1."},
        {ID_COLOURS, 16, 9, "1e", kNumber},
        {ID_DISTANCES, 2, 12, "-2", "Please enter a number between 0 and 1e+09."},
        {ID_BORDER_U_VALUES, 1, 2, "-1", "Please enter a number between 0 and 1e+09."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " in column " + std::to_string(c.col));
        platform::TestHook::Get().ClearMessages();
        common::CTableView* view = Open(c.open);
        ASSERT_NE(view, nullptr);
        const std::string file = DataFile();
        const std::string before = Text(*view, c.row, c.col);
        TypeInto(*view, c.row, c.col, c.text);
        EXPECT_EQ(Messages(), std::vector<std::string>{c.message});
        common::CGridInPlaceEdit* editor = OpenEditor(*view);
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(editor->GetWindowText(), c.text);
        EXPECT_EQ(DataFile(), file);
        QTest::keyClick(editor->GetWidget(), Qt::Key_Escape);
        QApplication::processEvents();
        EXPECT_EQ(Text(*view, c.row, c.col), before);
        EXPECT_FALSE(TheEngine().history.CanUndo());
    }
}

// Colour cells take only a present colour meeting the other one; deleting
// the last record empties the table and disables Delete Row.
TEST_F(TablesTest, BorderlineBcsAreInsertedCheckedAndDeleted)
{
    auto* view = dynamic_cast<CBorderView*>(Open(ID_BORDERLINE_BCS));
    ASSERT_NE(view, nullptr);
    EXPECT_FALSE(CommandEnabled(ID_DELETE_ROW));
    ASSERT_TRUE(CommandEnabled(ID_INSERT_ROW));
    Command(ID_INSERT_ROW);
    const BitmapModel& m = TheEngine().model;
    ASSERT_EQ(m.nbor, 1);
    EXPECT_EQ(view->GetGrid()->GetRowCount(), 2);
    // Two colours that meet inside the bitmap.
    auto meet = *std::find_if(m.edges.begin(), m.edges.end(),
                              [](const BoundaryEdge& e) { return e.left >= 0 && e.right >= 0; });
    int absent = 0;
    while (m.colours[static_cast<std::size_t>(absent)].present)
        ++absent;
    TypeInto(*view, 1, 3, std::to_string(absent));
    EXPECT_EQ(Text(*view, 1, 3), "");
    EXPECT_EQ(m.borderlineBcs[0].bor1, -1);
    TypeInto(*view, 1, 3, std::to_string(std::max(meet.left, meet.right)));
    TypeInto(*view, 1, 4, std::to_string(std::min(meet.left, meet.right)));
    EXPECT_EQ(m.borderlineBcs[0].valid, 1);
    Click(*view, 1, 5);
    EXPECT_EQ(Text(*view, 1, 5), "FLUX");
    TypeInto(*view, 1, 7, "12.5");
    EXPECT_EQ(m.borderlineBcs[0].borq, 12.5f);
    // No keeps the record; Yes deletes it.
    view->SetGridFocus(1, 3);
    platform::TestHook::Get().PushMessageBoxAnswer(IDNO);
    Command(ID_DELETE_ROW);
    EXPECT_EQ(m.nbor, 1);
    platform::TestHook::Get().PushMessageBoxAnswer(IDYES);
    Command(ID_DELETE_ROW);
    EXPECT_EQ(Messages(), (std::vector<std::string>{"Delete borderline BC ?", "Delete borderline BC ?"}));
    EXPECT_EQ(m.nbor, 0);
    EXPECT_EQ(view->GetGrid()->GetRowCount(), 1);
    EXPECT_FALSE(CommandEnabled(ID_DELETE_ROW));
}

// The distance's toggles by click, a typed metre length elsewhere changing
// every length, and the U value of a distance across the wall.
TEST_F(TablesTest, DistancesToggleByClickAndFollowThePixelSize)
{
    auto* view = dynamic_cast<CDistView*>(Open(ID_DISTANCES));
    ASSERT_NE(view, nullptr);
    const BitmapModel& m = TheEngine().model;
    ASSERT_EQ(m.ndis, 2);
    EXPECT_EQ(Text(*view, 2, 1), "SELECT");
    EXPECT_EQ(Text(*view, 2, 5), "12");
    EXPECT_EQ(Text(*view, 2, 6), "0.0600");
    Click(*view, 2, 4);
    EXPECT_EQ(Text(*view, 2, 4), "INVERSE");
    EXPECT_EQ(Text(*view, 2, 5), std::to_string(m.width - 12));
    Click(*view, 2, 4);
    auto* measures = dynamic_cast<CMeasureView*>(Open(ID_MEASURES));
    ASSERT_NE(measures, nullptr);
    TypeInto(*measures, 1, 3, "0.01");
    EXPECT_EQ(Text(*view, 2, 6), "0.1200");
    Click(*view, 2, 2);
    EXPECT_EQ(Text(*view, 2, 2), "Y");
    EXPECT_EQ(Text(*view, 2, 7), "-1");
    Click(*view, 2, 1);
    EXPECT_EQ(Text(*view, 2, 1), "LOCKED");
    Click(*view, 2, 2);
    EXPECT_EQ(Text(*view, 2, 2), "Y");
}

// The graphic report's clicks are written as "grep" lines and read back.
TEST_F(TablesTest, GraphicReportClicksAreSavedAndReadBack)
{
    auto* view = dynamic_cast<CGrepView*>(Open(ID_GRAPHIC_REPORT));
    ASSERT_NE(view, nullptr);
    const BitmapModel& m = TheEngine().model;
    Click(*view, 3, 3); // Create not set: nothing
    EXPECT_EQ(m.graphicReport[2].flags, 0);
    Click(*view, 3, 1);
    Click(*view, 3, 3);
    Click(*view, 3, 8);
    Click(*view, 3, 7);
    Click(*view, 3, 7);
    Click(*view, 1, 2);
    EXPECT_EQ(Text(*view, 3, 7), "MATERIAL");
    EXPECT_EQ(Text(*view, 3, 8), "YES");
    EXPECT_EQ(MainTitle(), "DRALO - wall.drl *");
    const auto written = m.graphicReport;
    ASSERT_TRUE(Doc()->Save());
    ASSERT_TRUE(m_app->CloseActiveModel());
    ASSERT_NE(m_app->OpenDocumentFile(m_drl.c_str()), nullptr);
    EXPECT_EQ(TheEngine().model.graphicReport, written);
    EXPECT_EQ(TheEngine().model.graphicReport[2].flags, 0x45);
    EXPECT_EQ(TheEngine().model.graphicReport[2].fill, kFillMaterial);
}

// Copy Row remembers the focused colour; Paste Row asks and copies its
// type, rule, name, pattern and properties into the focused one.
TEST_F(TablesTest, PasteRowAsksAndCopiesTheColoursProperties)
{
    auto* colours = dynamic_cast<CThermView*>(Open(ID_COLOURS));
    ASSERT_NE(colours, nullptr);
    EXPECT_FALSE(CommandEnabled(ID_PASTE_ROW));
    colours->GoToCell(15, 4);
    Command(ID_COPY_ROW);
    EXPECT_FALSE(CommandEnabled(ID_PASTE_ROW));
    colours->GoToCell(20, 4);
    ASSERT_TRUE(CommandEnabled(ID_PASTE_ROW));
    const BitmapModel& m = TheEngine().model;
    const ColourRecord before = m.colours[20];
    platform::TestHook::Get().PushMessageBoxAnswer(IDNO);
    Command(ID_PASTE_ROW);
    EXPECT_EQ(m.colours[20], before);
    platform::TestHook::Get().PushMessageBoxAnswer(IDYES);
    Command(ID_PASTE_ROW);
    EXPECT_EQ(Messages()[0], "Overwrite properties of colour 20\nby properties of colour 15 ?");
    EXPECT_EQ(m.colours[20].name, "Steel tie");
    EXPECT_EQ(m.colours[20].lamb, 50.0f);
    EXPECT_EQ(m.colours[20].tric, before.tric);
    EXPECT_EQ(Text(*colours, 21, 6), "50.000");
    EXPECT_EQ(TheEngine().history.Current()->kind, kUndoColours);
}

// The "All" row's mesh size is every colour's: the rows of the colours that
// take a mesh size show the new one at once, and so after Undo and Redo.
TEST_F(TablesTest, TheAllRowsMeshSizeIsShownInEveryColoursRow)
{
    auto* measures = dynamic_cast<CMeasureView*>(Open(ID_MEASURES));
    ASSERT_NE(measures, nullptr);
    const BitmapModel& m = TheEngine().model;
    const int rows = measures->GetGrid()->GetRowCount();
    ASSERT_EQ(rows, 3 + CountPresentColours(m));
    // The colour rows' mesh cells, empty for a colour that takes none.
    const auto meshCells = [&] {
        std::vector<std::string> cells;
        for (int row = 3; row < rows; ++row)
            cells.push_back(Text(*measures, row, 8));
        return cells;
    };
    const std::vector<std::string> opened = meshCells();
    ASSERT_NE(std::count(opened.begin(), opened.end(), "1.00"), 0) << "the steel tie's own size";
    std::vector<std::string> expected = opened;
    for (std::string& cell : expected)
        if (!cell.empty())
            cell = "5.00";
    ASSERT_NE(expected, opened);

    TypeInto(*measures, 2, 8, "5");
    EXPECT_EQ(Text(*measures, 2, 8), "5.00");
    EXPECT_EQ(meshCells(), expected);
    Command(ID_EDIT_UNDO);
    EXPECT_EQ(meshCells(), opened);
    Command(ID_EDIT_REDO);
    EXPECT_EQ(meshCells(), expected);
}

// On a desktop of a decimal comma the tables show their numbers with a point,
// a number typed with a point reaches the saved file as typed, and one typed
// with a comma is refused with the dialogs' message.
TEST_F(TablesTest, ATypedValueIsSavedWithAPointOnADesktopOfADecimalComma)
{
    common::testing::DesktopLocale german("de_DE.UTF-8");
    if (!german.Available())
        GTEST_SKIP() << german.Missing();
    auto* colours = dynamic_cast<CThermView*>(Open(ID_COLOURS));
    ASSERT_NE(colours, nullptr);
    EXPECT_EQ(Text(*colours, 16, 6), "50.000");
    common::testing::ExpectPointTakenAndCommaRefused(*colours, 16, 6, "40.5", "40.500");
    Command(ID_FILE_SAVE);
    const std::string saved = common::testing::ReadBytes(m_drl);
    EXPECT_NE(saved.find("\nlamb=40.5\r\n"), std::string::npos) << saved;
    EXPECT_TRUE(Messages().empty()) << Messages().front();
}

// On a desktop of a decimal comma a colour's name that reads as a number
// with a comma is a name like any other: taken as typed and saved.
TEST_F(TablesTest, AColourNameMayHoldACommaOnADesktopOfADecimalComma)
{
    common::testing::DesktopLocale german("de_DE.UTF-8");
    if (!german.Available())
        GTEST_SKIP() << german.Missing();
    auto* colours = dynamic_cast<CThermView*>(Open(ID_COLOURS));
    ASSERT_NE(colours, nullptr);
    common::testing::ExpectCommaNumbersTakenAsText(*colours, 16, 4);
    EXPECT_EQ(TheEngine().model.colours[15].name, ",5");
    Command(ID_FILE_SAVE);
    const std::string saved = common::testing::ReadBytes(m_drl);
    EXPECT_NE(saved.find("\nname=,5\r\n"), std::string::npos) << saved;
    EXPECT_TRUE(Messages().empty()) << Messages().front();
}

// After a calculation, Undo of a Paste Row keeps the edit made before the
// calculation and the modified mark, and Close asks before dropping it.
TEST_F(TablesTest, UndoOfAPasteRowAfterACalculationKeepsTheModelMarkedModified)
{
    auto* colours = dynamic_cast<CThermView*>(Open(ID_COLOURS));
    ASSERT_NE(colours, nullptr);
    TypeInto(*colours, 16, 6, "40");
    const BitmapModel& m = TheEngine().model;
    ASSERT_EQ(m.colours[15].lamb, 40.0f);
    Command(ID_CALC_SYSTEM);
    EXPECT_EQ(MainTitle(), "DRALO - wall.drl *");
    colours->GoToCell(20, 4);
    Command(ID_COPY_ROW);
    colours->GoToCell(15, 4);
    platform::TestHook::Get().PushMessageBoxAnswer(IDYES);
    Command(ID_PASTE_ROW);
    ASSERT_EQ(m.colours[15].name, m.colours[20].name);
    Command(ID_EDIT_UNDO);
    EXPECT_EQ(m.colours[15].lamb, 40.0f);
    EXPECT_EQ(MainTitle(), "DRALO - wall.drl *");
    platform::TestHook::Get().ClearMessages();
    platform::TestHook::Get().PushMessageBoxAnswer(IDCANCEL);
    Command(ID_FILE_CLOSE);
    EXPECT_EQ(Messages(), std::vector<std::string>{"Save changes to wall.drl ?"});
    EXPECT_NE(Doc(), nullptr);
    platform::TestHook::Get().PushMessageBoxAnswer(IDNO);
    Command(ID_FILE_CLOSE);
    EXPECT_EQ(Doc(), nullptr);
}

// The modified mark follows the snapshot of the file last opened or saved:
// an edit before Calc System stays marked when an edit after it is undone,
// and Close asks about it; a calculation of the opened model, or Save,
// makes its base snapshot the file's, and undoing down to it clears the
// mark.
TEST_F(TablesTest, TheMarkFollowsTheSnapshotOfTheFileThroughEveryBaseSnapshot)
{
    const auto editColours = [this](int row, const char* lambda) {
        auto* colours = dynamic_cast<CThermView*>(Open(ID_COLOURS));
        ASSERT_NE(colours, nullptr);
        const std::size_t snapshots = TheEngine().history.Count();
        TypeInto(*colours, row, 6, lambda);
        ASSERT_EQ(TheEngine().history.Count(), snapshots + 1);
    };
    common::testing::MarkSequence s;
    s.open = [this] {
        if (Doc())
            m_app->CloseModelWindow();
        m_drl = CopyModel("wall", m_work, "wall");
        ASSERT_NE(m_app->OpenDocumentFile(m_drl.c_str()), nullptr);
        common::testing::Activate(Main());
    };
    s.firstEdit = [&] { editColours(16, "40"); };
    s.secondEdit = [&] { editColours(16, "45"); };
    s.execute = [this](unsigned command) {
        Command(command);
        return true;
    };
    s.undoCommand = ID_EDIT_UNDO;
    s.closeCommand = ID_FILE_CLOSE;
    s.canUndo = [] { return TheEngine().history.CanUndo(); };
    s.modified = [this] { return Doc()->IsModified() != FALSE; };
    s.title = [this] { return MainTitle(); };
    s.closeQuestion = "Save changes to wall.drl ?";
    s.messages = [this] { return Messages(); };
    s.isOpen = [this] { return Doc() != nullptr; };
    s.closeUnasked = [this] { m_app->CloseModelWindow(); };
    const auto calcSystem = [this] { Command(ID_CALC_SYSTEM); };
    const auto save = [this] { Command(ID_FILE_SAVE); };
    CheckMarkCases(s, {
                          {"Calc System", nullptr, calcSystem, true, true, true},
                          {"Calc System", nullptr, calcSystem, false, false, false},
                          {"Save", nullptr, save, true, false, false},
                      });
}

// Every value cell of the Colours table shows its value in its column's
// format (λ "%.3f"; ε, h and hc "%.2f"; temperatures "%.1f"; q, Pc, C1..C3
// "%g"): as the table fills, after a value is typed, after a calculation
// has given the frame's cavities their air temperatures and coefficients,
// and after Convert To TRANSMAT.
TEST_F(TablesTest, EveryColoursCellShowsItsValueInItsColumnsFormat)
{
    static const char* const kFormats[kColourFieldCount] = {"%.3f", "%.2f", "%.1f", "%.2f", "%g", "%.1f",
                                                            "%.2f", "%g",   "%.1f", "%g",   "%g", "%g"};
    auto* colours = dynamic_cast<CThermView*>(Open(ID_COLOURS));
    ASSERT_NE(colours, nullptr);
    const auto expectFormatted = [&](const char* when) {
        const BitmapModel& m = TheEngine().model;
        int checked = 0;
        for (int row = 1; row < colours->GetGrid()->GetRowCount(); ++row) {
            const int k = colours->RowToColour(row);
            ASSERT_GE(k, 0);
            for (int f = 0; f < kColourFieldCount; ++f) {
                const std::string expected =
                    common::FormatCellValue(kFormats[f], ColourFieldValue(m.colours[static_cast<std::size_t>(k)], f));
                EXPECT_EQ(Text(*colours, row, 6 + f), expected) << when << ": colour " << k << ", field " << f;
                ++checked;
            }
        }
        EXPECT_GT(checked, 0) << when;
    };
    BitmapModel& m = TheEngine().model;
    m.colours[20].lamb = 0.035f;
    m.colours[21].lamb = 1.2345f;
    colours->FillTable();
    expectFormatted("filled");
    EXPECT_EQ(Text(*colours, 21, 6), "0.035");
    TypeInto(*colours, 21, 7, "0.123456");
    EXPECT_EQ(Text(*colours, 21, 7), "0.12");
    EXPECT_FLOAT_EQ(m.colours[20].epsi, 0.123456f) << "the exact value is kept";

    platform::TestHook::Get().PushMessageBoxAnswer(IDNO);
    ASSERT_TRUE(m_app->CloseActiveModel());
    const std::string frame = CopyModel("frame", m_work, "frame");
    ASSERT_NE(m_app->OpenDocumentFile(frame.c_str()), nullptr);
    colours = dynamic_cast<CThermView*>(Open(ID_COLOURS));
    ASSERT_NE(colours, nullptr);
    Command(ID_LIST_PRESENT);
    const int cavity = colours->RowToColour(1);
    ASSERT_EQ(m.colours[static_cast<std::size_t>(cavity)].type, BC_FREE);
    const std::string before = Text(*colours, 1, 6 + 5);
    Command(ID_CALC_SYSTEM);
    EXPECT_NE(Text(*colours, 1, 6 + 5), before) << "the open table shows the cavity's new air temperature";
    expectFormatted("after the calculation");
    ASSERT_TRUE(CommandEnabled(ID_CONVERT_TRANSMAT));
    Command(ID_CONVERT_TRANSMAT);
    expectFormatted("after Convert To TRANSMAT");
}

// The list modes: each enabled in the others while the table is open; the
// focus stays on its colour when listed, else goes to the first listed one.
TEST_F(TablesTest, ListModesKeepTheCurrentColourOrTakeTheFirstListed)
{
    const BitmapModel& m = TheEngine().model;
    auto* colours = dynamic_cast<CThermView*>(Open(ID_COLOURS));
    ASSERT_NE(colours, nullptr);
    const int firstPresent = GetNthPresentColour(m, 0);
    ASSERT_TRUE(m.colours[15].present);
    ASSERT_FALSE(m.colours[200].present);
    EXPECT_FALSE(CommandEnabled(ID_LIST_ALL)) << "already listing all";
    EXPECT_TRUE(CommandEnabled(ID_LIST_PRESENT));
    EXPECT_TRUE(CommandEnabled(ID_LIST_DEFINED)) << "the wall defines the steel tie";
    colours->GoToCell(200, 6);
    Command(ID_LIST_PRESENT);
    EXPECT_EQ(colours->RowToColour(colours->FocusRow()), firstPresent);
    EXPECT_EQ(colours->FocusColumn(), 6);
    EXPECT_FALSE(CommandEnabled(ID_LIST_PRESENT));
    colours->GoToCell(15, 6);
    Command(ID_LIST_ALL);
    EXPECT_EQ(colours->RowToColour(colours->FocusRow()), 15);
    Command(ID_LIST_DEFINED);
    EXPECT_EQ(colours->RowToColour(colours->FocusRow()), 15) << "a defined colour stays";
    colours->GetParentFrame()->OnClose();
    QApplication::processEvents();
    for (UINT id : {ID_LIST_ALL, ID_LIST_PRESENT, ID_LIST_DEFINED})
        EXPECT_FALSE(CommandEnabled(id)) << id;
}

// The status bar explains the current cell: every column of the Colours
// table (the type and rule by the colour's own), every cell of the
// Measures table (the pixel, the bitmap, a colour's rectangle and mesh
// size, its first pixel), what to do in an empty Borderline BCs table and
// its columns once it has rows.
TEST_F(TablesTest, TheStatusBarExplainsTheCurrentCell)
{
    BitmapModel& m = TheEngine().model;
    const auto pane = [&] { return common::GetMainFrame()->m_wndStatusBar.GetPaneText(0); };
    m.colours[15].type = EQUIMAT;
    m.colours[15].rule = CEN_DIR_I;
    auto* colours = dynamic_cast<CThermView*>(Open(ID_COLOURS));
    ASSERT_NE(colours, nullptr);
    colours->FillTable();
    const struct {
        int col;
        const char* hint;
    } cells[] = {
        {2, "EQUIMAT = cavity with equivalent thermal conductivity"},
        {3, "CEN_DIR_I = unventilated (internal) air cavity with heat flow direction calculated from "
            "temperature field"},
        {6, "Thermal conductivity [W/(m.K)]"},
        {16, "Calculation parameter used in CEN formula"},
    };
    for (const auto& c : cells) {
        colours->GoToCell(15, c.col);
        EXPECT_EQ(pane(), c.hint) << c.col;
    }
    for (int col = 0; col < 18; ++col) {
        colours->GoToCell(15, col);
        EXPECT_FALSE(pane().empty()) << "Colours column " << col;
    }
    colours->GoToCell(15, 11);
    EXPECT_EQ(pane(), "Air temperature [°C]");
    // A click on the type steps it on (EQUIMAT to BC_SIMPL): the hint follows.
    colours->GoToCell(15, 2);
    Click(*colours, colours->FocusRow(), 2);
    ASSERT_EQ(m.colours[15].type, BC_SIMPL);
    EXPECT_EQ(pane(), "BC_SIMPL = simplified boundary condition (combined convection and radiation)");
    colours->GoToCell(0, 3);
    EXPECT_EQ(pane(), "NIHIL = no rule used");
    colours->GoToCell(0, 2);
    EXPECT_EQ(pane(), "MATERIAL = material with user defined thermal conductivity");

    auto* measures = dynamic_cast<CMeasureView*>(Open(ID_MEASURES));
    ASSERT_NE(measures, nullptr);
    int row = 3;
    while (measures->RowToColour(row) != 15 && row < 3 + kColourCount)
        ++row;
    measures->GoToCell(row, 0);
    const auto first = std::find(m.pixels.begin(), m.pixels.end(), 15) - m.pixels.begin();
    EXPECT_EQ(pane(), "Left top point : (" + std::to_string(first % m.width) + "," +
                          std::to_string(first / m.width) + ")");
    const struct {
        int row, col;
        const char* hint;
    } measureCells[] = {
        {1, 3, "Bitmap pixel size [m]"},
        {2, 2, "Bitmap width [pixels]"},
        {2, 5, "Bitmap height [m]"},
        {2, 8, "Default triangulation size for all bitmap colours [pixels]"},
        {row, 2, "Width of the rectangle surrounding current bitmap colour [pixels]"},
        {row, 5, "Height of the rectangle surrounding current bitmap colour [m]"},
        {row, 8, "Triangulation size for current bitmap colour [pixels]"},
    };
    for (const auto& c : measureCells) {
        measures->GoToCell(c.row, c.col);
        EXPECT_EQ(pane(), c.hint) << c.row << " " << c.col;
    }
    for (int r = 1; r <= 3; ++r)
        for (int col = 2; col < 9; ++col) {
            measures->GoToCell(r, col);
            EXPECT_FALSE(pane().empty() && !(r == 2 && col == 7)) << "Measures " << r << " " << col;
        }

    ASSERT_EQ(m.nbor, 0);
    auto* borders = dynamic_cast<CBorderView*>(Open(ID_BORDERLINE_BCS));
    ASSERT_NE(borders, nullptr);
    borders->SetFocus();
    QApplication::processEvents();
    EXPECT_EQ(pane(), "Insert a borderline BC by selecting Edit > Insert Row");
    Command(ID_INSERT_ROW);
    for (int col = 1; col < 8; ++col) {
        borders->GoToCell(1, col);
        EXPECT_FALSE(pane().empty()) << "Borderline BCs column " << col;
    }
    borders->GoToCell(1, 7);
    EXPECT_EQ(pane(), "Heat flux density through the borderline [W/m²]");
}

// The type column's hint describes the type the focused cell shows after
// every change of it: each step round the eight types by a click or a
// typed key, Undo and Redo, and Paste Row.
TEST_F(TablesTest, TheTypeColumnsHintFollowsTheCellsTypeThroughEveryChange)
{
    const std::map<std::string, std::string> descriptions = {
        {"MATERIAL", "MATERIAL = material with user defined thermal conductivity"},
        {"BC_SIMPL", "BC_SIMPL = simplified boundary condition (combined convection and radiation)"},
        {"BC_FREE",
         "BC_FREE = cavity with unknown (free) air temperature (separate convection and radiation)"},
        {"BC_SKY",
         "BC_SKY = environment with known air temperature and known radiation temperature (the sky)"},
        {"BC_NOSKY", "BC_NOSKY = environment with known air temperature and without external radiative heat "
                     "exchange (no sky)"},
        {"EQUIMAT", "EQUIMAT = cavity with equivalent thermal conductivity"},
        {"BC_FRE_S", "BC_FRE_S = cavity with unknown (free) temperature (combined convection and radiation)"},
        {"TRANSMAT", "TRANSMAT = transparent material (conduction + radiation)"},
    };
    const auto pane = [&] { return common::GetMainFrame()->m_wndStatusBar.GetPaneText(0); };
    auto* colours = dynamic_cast<CThermView*>(Open(ID_COLOURS));
    ASSERT_NE(colours, nullptr);
    // The exterior, BC_SIMPL.
    colours->GoToCell(170, 2);
    const int row = colours->FocusRow();
    const auto expectHintOfCell = [&](const std::string& how) {
        EXPECT_EQ(colours->RowToColour(colours->FocusRow()), 170) << how;
        EXPECT_EQ(colours->FocusColumn(), 2) << how;
        const std::string type = Text(*colours, row, 2);
        ASSERT_EQ(descriptions.count(type), 1u) << how << ": " << type;
        EXPECT_EQ(pane(), descriptions.at(type)) << how;
    };
    expectHintOfCell("focused");
    std::set<std::string> shown;
    for (int step = 1; step <= 8; ++step) {
        Click(*colours, row, 2);
        expectHintOfCell("click " + std::to_string(step));
        shown.insert(Text(*colours, row, 2));
    }
    EXPECT_EQ(shown.size(), descriptions.size()) << "the clicks went round every type";
    const std::string before = Text(*colours, row, 2);
    QTest::keyClicks(colours->GetGrid()->GetWidget(), " ");
    QApplication::processEvents();
    ASSERT_NE(Text(*colours, row, 2), before) << "a key steps the type on";
    expectHintOfCell("typed key");
    Command(ID_EDIT_UNDO);
    ASSERT_EQ(Text(*colours, row, 2), before);
    expectHintOfCell("Undo");
    Command(ID_EDIT_REDO);
    ASSERT_NE(Text(*colours, row, 2), before);
    expectHintOfCell("Redo");
    // The interior's row, BC_SIMPL, pasted over the exterior's.
    colours->GoToCell(174, 2);
    Command(ID_COPY_ROW);
    colours->GoToCell(170, 2);
    platform::TestHook::Get().PushMessageBoxAnswer(IDYES);
    Command(ID_PASTE_ROW);
    ASSERT_EQ(Text(*colours, row, 2), "BC_SIMPL");
    expectHintOfCell("Paste Row");
}

// A table's hint goes with the table: closed, or closed with its model, it
// gives way to the idle message; another window's text stays; a table
// focused with nothing to explain shows the idle message too.
TEST_F(TablesTest, AClosedTablesHintGivesWayToTheIdleMessage)
{
    const auto pane = [&] { return common::GetMainFrame()->m_wndStatusBar.GetPaneText(0); };
    auto* colours = dynamic_cast<CThermView*>(Open(ID_COLOURS));
    ASSERT_NE(colours, nullptr);
    colours->GoToCell(15, 6);
    ASSERT_EQ(pane(), "Thermal conductivity [W/(m.K)]");
    colours->GetParentFrame()->OnClose();
    QApplication::processEvents();
    EXPECT_EQ(pane(), "Ready");

    auto* measures = dynamic_cast<CMeasureView*>(Open(ID_MEASURES));
    ASSERT_NE(measures, nullptr);
    measures->GoToCell(1, 3);
    ASSERT_EQ(pane(), "Bitmap pixel size [m]");
    common::GetMainFrame()->SetMessageText("another window's text");
    measures->GetParentFrame()->OnClose();
    QApplication::processEvents();
    EXPECT_EQ(pane(), "another window's text");

    // A table with nothing to explain, focused after one that had a hint,
    // leaves the idle message rather than a blank bar.
    colours = dynamic_cast<CThermView*>(Open(ID_COLOURS));
    ASSERT_NE(colours, nullptr);
    colours->GoToCell(15, 6);
    ASSERT_EQ(pane(), "Thermal conductivity [W/(m.K)]");
    common::CTableView* borderU = Open(ID_BORDER_U_VALUES);
    ASSERT_NE(borderU, nullptr);
    borderU->SetFocus();
    QApplication::processEvents();
    EXPECT_EQ(pane(), "Ready");

    measures = dynamic_cast<CMeasureView*>(Open(ID_MEASURES));
    ASSERT_NE(measures, nullptr);
    measures->GoToCell(1, 3);
    ASSERT_EQ(pane(), "Bitmap pixel size [m]");
    ASSERT_TRUE(m_app->CloseActiveModel());
    QApplication::processEvents();
    EXPECT_EQ(pane(), "Ready");
}

// The focused table tells the bitmap window what to highlight; closing it
// clears that.
TEST_F(TablesTest, TheFocusedTableSetsTheBitmapWindowsHighlight)
{
    CBitmapView* bitmap = View<CBitmapView>();
    ASSERT_NE(bitmap, nullptr);
    const std::pair<UINT, int> cases[] = {
        {ID_MEASURES, 1}, {ID_COLOURS, 2}, {ID_BORDERLINE_BCS, 3}, {ID_DISTANCES, 4}, {ID_BORDER_U_VALUES, 4}};
    for (auto [command, kind] : cases) {
        common::CTableView* view = Open(command);
        ASSERT_NE(view, nullptr);
        view->SetFocus();
        QApplication::processEvents();
        EXPECT_EQ(bitmap->HighlightKind(), kind) << command;
    }
    View<CDistView>()->GetParentFrame()->OnClose();
    QApplication::processEvents();
    EXPECT_EQ(bitmap->HighlightKind(), 0);
}

// A click in the bitmap window moves the Measures and Colours tables to the
// colour there and gives the focused distance the clicked pixel.
TEST_F(TablesTest, AClickInTheBitmapGivesTheFocusedDistanceItsPoint)
{
    CBitmapView* bitmap = View<CBitmapView>();
    ASSERT_NE(bitmap, nullptr);
    auto* measures = dynamic_cast<CMeasureView*>(Open(ID_MEASURES));
    auto* colours = dynamic_cast<CThermView*>(Open(ID_COLOURS));
    auto* distances = dynamic_cast<CDistView*>(Open(ID_DISTANCES));
    ASSERT_TRUE(measures && colours && distances);
    distances->SetGridFocus(2, 9);
    distances->SetFocus();
    QApplication::processEvents();
    ASSERT_EQ(bitmap->HighlightKind(), 4);
    // The client point of pixel (40, 20).
    Viewport& v = bitmap->View();
    v.Fit();
    CPoint point(-1, -1);
    for (int px = 0; px < v.clientW && point.x < 0; ++px)
        if (static_cast<int>(std::floor(v.MapX(px))) == 40)
            point.x = px;
    for (int py = 0; py < v.clientH && point.y < 0; ++py)
        if (static_cast<int>(std::floor(v.MapY(py))) == 20)
            point.y = py;
    ASSERT_GE(point.x, 0);
    ASSERT_GE(point.y, 0);
    const int colour = GetPixelColour(TheEngine().model, 40, 20);
    bitmap->PickAt(point);
    EXPECT_EQ(TheEngine().model.distances[1].x2, 40);
    EXPECT_EQ(Text(*distances, 2, 9), "40");
    EXPECT_EQ(measures->RowToColour(measures->FocusRow()), colour);
    EXPECT_EQ(colours->RowToColour(colours->FocusRow()), colour);
    EXPECT_EQ(TheEngine().history.Current()->kind, kUndoDistances);
    EXPECT_EQ(MainTitle(), "DRALO - wall.drl *");
}

// The bitmap window and four tables open side by side: no frame covers
// another and all stand inside the client area; closing Border U Values
// gives Colours the whole lower row.
TEST_F(TablesTest, OpenTablesTileWithoutCoveringEachOther)
{
    Main()->MoveWindow(0, 0, 1000, 800);
    for (UINT command : {ID_MEASURES, ID_COLOURS, ID_DISTANCES, ID_BORDER_U_VALUES})
        ASSERT_NE(Open(command), nullptr) << command;
    QApplication::processEvents();
    const QRect client(QPoint(0, 0), Main()->GetMdiArea()->viewport()->size());
    const std::vector<CView*> views = {View<CBitmapView>(), View<CMeasureView>(), View<CThermView>(),
                                       View<CDistView>(), View<CUvalView>()};
    std::vector<QRect> frames;
    for (CView* v : views) {
        ASSERT_NE(v, nullptr);
        frames.push_back(v->GetParentFrame()->GetOuterWidget()->geometry());
    }
    for (std::size_t i = 0; i < frames.size(); ++i) {
        EXPECT_FALSE(frames[i].isEmpty()) << i;
        EXPECT_TRUE(client.contains(frames[i])) << i;
        for (std::size_t j = i + 1; j < frames.size(); ++j)
            EXPECT_FALSE(frames[i].intersects(frames[j])) << i << " and " << j;
    }
    // Measures over Distances, Colours beside Border U Values.
    EXPECT_LT(frames[1].bottom(), frames[3].top());
    EXPECT_LT(frames[2].right(), frames[4].left());

    View<CUvalView>()->GetParentFrame()->OnClose();
    QApplication::processEvents();
    EXPECT_EQ(View<CThermView>()->GetParentFrame()->GetOuterWidget()->geometry().width(), client.width());
}

} // namespace
} // namespace dralo::test
