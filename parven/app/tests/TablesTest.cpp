// Parven's table windows on the wall example: Open shows Blocks, Block
// Points and Colours; every table's edit is one undo record of its kind
// (none for Clip Colours), marks the title, and Undo gives the opened file
// back with the table showing the cell, Redo the edit; a refused entry says
// why and keeps the model; the click cycles wrap; the clip box stays valid.
#include "TablesFixture.h"
#include "common/testing/DesktopLocale.h"
#include "common/testing/TableSupport.h"
#include "parven/app/AreaViews.h"
#include "parven/app/BlockView.h"
#include "parven/app/BorderView.h"
#include "parven/app/BpntView.h"
#include "parven/app/ClipViews.h"
#include "parven/app/ColorView.h"
#include "parven/app/CoordView.h"
#include "parven/app/GridView.h"
#include "parven/app/MaterView.h"
#include "parven/app/ParvenDoc.h"
#include "parven/app/core/ContextHelp.h"
#include "parven/model/editing/BlockPointCommands.h"
#include "parven/model/editing/GridCommands.h"
#include "parven/model/editing/GridOperations.h"
#include "parven/model/files/DataFile.h"
#include "parven/model/mesh/FillColumns.h"
#include "parven/model/store/CoordinateText.h"
#include "platform/ui/TestHook.h"
#include "resources/parven/ParvenIds.h"

#include <QApplication>
#include <QCoreApplication>
#include <QTest>
#include <QWidget>
#include <cstdio>
#include <functional>

namespace parven::test {
namespace {

using common::testing::Click;
using common::testing::OpenEditor;
using common::testing::Text;
using common::testing::TypeInto;

TEST_F(TablesTest, OpenShowsTheBlocksTheirPointsAndTheColours)
{
    ASSERT_NE(View<CBlockView>(), nullptr);
    ASSERT_NE(View<CBpntView>(), nullptr);
    ASSERT_NE(View<CColorView>(), nullptr);
    CBlockView& blocks = *View<CBlockView>();
    EXPECT_EQ(blocks.GetGrid()->GetRowCount(), 7);
    const std::string block2[] = {"2", "", "2", "SOLID", "RECT", ""};
    for (int c = 0; c < 6; ++c)
        EXPECT_EQ(Text(blocks, 2, c), block2[c]) << c;
    // Block Points shows the focused block: a box's P1 and P8.
    CBpntView& points = *View<CBpntView>();
    ASSERT_EQ(points.GetGrid()->GetRowCount(), 3);
    EXPECT_EQ(Text(points, 2, 0), "Grey");
    EXPECT_EQ(Text(points, 1, 1), "-5.00");
    // Colours lists the colours in use: 1, 2, 3, 4, 10, 11.
    CColorView& colours = *View<CColorView>();
    EXPECT_EQ(colours.GetGrid()->GetRowCount(), 7);
    EXPECT_EQ(Text(colours, 3, 4), "Insulation");
    EXPECT_EQ(Text(colours, 3, 8), "0.035");
    EXPECT_EQ(Text(colours, 5, 2), "BC_SIMPL");
    EXPECT_EQ(Text(colours, 5, 10), "20.0");
    EXPECT_EQ(Text(colours, 5, 8), ""); // no conductivity for a BC
    // Grid and Grid Coordinates never show together.
    EXPECT_TRUE(Main()->ExecuteCommand(ID_GRID));
    ASSERT_NE(View<CGridView>(), nullptr);
    EXPECT_TRUE(Main()->ExecuteCommand(ID_GRID_COORDINATES));
    EXPECT_EQ(View<CGridView>(), nullptr);
    ASSERT_NE(View<CCoordView>(), nullptr);
    EXPECT_TRUE(Main()->ExecuteCommand(ID_GRID));
    EXPECT_EQ(View<CCoordView>(), nullptr);
    for (UINT id : {ID_CLIP_OBJECT, ID_CLIP_COLOURS, ID_BORDER_BCS})
        EXPECT_TRUE(Main()->ExecuteCommand(id));
    EXPECT_NE(View<CClipView>(), nullptr);
    EXPECT_NE(View<CClipColorView>(), nullptr);
    EXPECT_NE(View<CBorderView>(), nullptr);
}

TEST_F(TablesTest, AWidthIsOneGridRecord)
{
    GiveTheWallAGrid();
    EXPECT_TRUE(Main()->ExecuteCommand(ID_GRID));
    CGridView& grid = *View<CGridView>();
    ASSERT_EQ(Text(grid, 2, 1), "10.00");
    ExpectOneUndoRecord(grid, 2, 1, kUndoGrid, [&] { TypeInto(grid, 2, 1, "7.5"); },
                        [](ShapeModel& m) {
                            m.axes[0].widths[1] = 7.5f;
                            ComputeAxisCoordinates(m.axes[0]);
                        });
    EXPECT_EQ(Text(grid, 2, 1), "7.50");
}

TEST_F(TablesTest, ABlockColourAndTheTypeClicksAreBlockRecords)
{
    CBlockView& blocks = *View<CBlockView>();
    ExpectOneUndoRecord(blocks, 3, 2, kUndoBlocks, [&] { TypeInto(blocks, 3, 2, "4"); },
                        [](ShapeModel& m) {
                            m.blocks[2].colour = 4;
                            m.currentColour = 4;
                        });
    ExpectOneUndoRecord(blocks, 3, 3, kUndoBlocks, [&] { Click(blocks, 3, 3); },
                        [](ShapeModel& m) { m.blocks[2].kind = STL; });
    // The kind cycle wraps: SOLID, STL, POINT, SOLID.
    Click(blocks, 3, 3);
    EXPECT_EQ(Text(blocks, 3, 3), "POINT");
    Click(blocks, 3, 3);
    EXPECT_EQ(Text(blocks, 3, 3), "SOLID");
}

TEST_F(TablesTest, ABlockPointIsOneBlockPointsRecord)
{
    CBpntView& points = *View<CBpntView>();
    View<CBlockView>()->GoToCell(2, 2);
    points.FillTable();
    // The focused row's point becomes the block's current point (P8 here).
    TypeInto(points, 2, 1, "10");
    ASSERT_EQ(TheEngine().model.blocks[1].selectedPoint, 7);
    ExpectOneUndoRecord(points, 2, 1, kUndoBlockPoints, [&] { TypeInto(points, 2, 1, "12"); },
                        [](ShapeModel& m) {
                            m.blocks[1].points[7][0] = 12;
                            DeriveBlockCorners(m.blocks[1], false);
                            ComputeModelBounds(m);
                        });
}

// A click on a Block Points cell takes the Grid table to the point's mesh,
// far enough down the split grid that the Grid scrolls (and its grid takes
// the keyboard as it scrolls): the keyboard returns to Block Points, and a
// value typed goes to the point, never to a mesh width.
TEST_F(TablesTest, AValueTypedIntoBlockPointsAfterTheGridScrolledGoesToThePoint)
{
    ShapeModel& m = TheEngine().model;
    GiveTheWallAGrid();
    const bool xOnly[3] = {true, false, false};
    ASSERT_TRUE(AutoSplit(m, xOnly, 1, 1, 1.5));
    RefillOpenTables();
    CBpntView& points = *View<CBpntView>();
    CGridView* grid = View<CGridView>();
    ASSERT_NE(grid, nullptr);
    View<CBlockView>()->GoToCell(5, 2);
    points.FillTable();
    // The plaster's grey point lies on a line far down the X column.
    const float x = m.blocks[4].points[7][0];
    const int mesh = static_cast<int>(GridMeshOfCoordinate(m, 0, x)) + 1;
    ASSERT_GT(mesh, 20) << m.axes[0].n << " meshes";
    Main()->MDIActivate(points.GetParentFrame());
    points.GetGrid()->SetFocus();
    QCoreApplication::processEvents();
    const std::vector<float> widths = m.axes[0].widths;

    CRect cell;
    ASSERT_TRUE(points.GetGrid()->GetCellRect(2, 1, &cell));
    QTest::mouseClick(points.GetGrid()->GetWidget(), Qt::LeftButton, Qt::NoModifier, QPoint((cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2));
    QCoreApplication::processEvents();
    EXPECT_EQ(grid->FocusRow(), mesh);
    EXPECT_GT(grid->GetGrid()->GetTopLeftNonFixedCell().row, 1); // the Grid scrolled
    EXPECT_EQ(Main()->MDIGetActive()->GetActiveView(), &points);

    ASSERT_NE(QApplication::focusWidget(), nullptr);
    QTest::keyClicks(QApplication::focusWidget(), "9");
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(m.blocks[4].points[7][0], 9.0f);
    EXPECT_EQ(m.axes[0].widths, widths);
    EXPECT_TRUE(Messages().empty());
}

// Block Points shows the block the Blocks table focuses: when Blocks closes
// it shows none, so no cell there offers a value for a block it no longer
// names; Blocks opened again brings the points back.
TEST_F(TablesTest, BlockPointsEmptiesWhenBlocksCloses)
{
    CBpntView& points = *View<CBpntView>();
    ASSERT_EQ(points.GetGrid()->GetRowCount(), 3);
    const std::string file = File();
    View<CBlockView>()->GetParentFrame()->SendMessage(WM_CLOSE, 0, 0);
    QCoreApplication::processEvents();
    ASSERT_EQ(View<CBlockView>(), nullptr);
    EXPECT_EQ(points.GetGrid()->GetRowCount(), 1);
    EXPECT_EQ(File(), file);
    EXPECT_TRUE(Main()->ExecuteCommand(ID_BLOCKS));
    ASSERT_NE(View<CBlockView>(), nullptr);
    View<CBlockView>()->GoToCell(2, 2);
    EXPECT_EQ(points.GetGrid()->GetRowCount(), 3);
    TypeInto(points, 2, 1, "10");
    EXPECT_EQ(TheEngine().model.blocks[1].points[7][0], 10.0f);
    EXPECT_EQ(Text(points, 2, 1), "10.00");
}

// A colour whose type the Type cell's clicks turn from a material type to a
// boundary one loses its pattern swatch: every row shows a swatch exactly
// when its colour is of a material type.
TEST_F(TablesTest, APatternSwatchShowsOnlyInAMaterialRow)
{
    CColorView& colours = *View<CColorView>();
    const auto swatch = [&](int row) { return (colours.GetGrid()->GetItemState(row, 5) & common::GVIS_PATTERN) != 0; };
    ASSERT_TRUE(swatch(3));
    Click(colours, 3, 2);
    EXPECT_EQ(Text(colours, 3, 2), "EQUIMAT");
    EXPECT_TRUE(swatch(3));
    Click(colours, 3, 2);
    EXPECT_EQ(Text(colours, 3, 2), "BC_SIMPL");
    EXPECT_FALSE(swatch(3));
    for (int row = 1; row < colours.GetGrid()->GetRowCount(); ++row) {
        const int type = TheEngine().model.colours[static_cast<std::size_t>(colours.ColourFromRow(row))].type;
        EXPECT_EQ(swatch(row), type == MATERIAL || type == EQUIMAT || type == TRANSMAT) << row;
    }
}

TEST_F(TablesTest, AConductivityIsOneColoursRecord)
{
    CColorView& colours = *View<CColorView>();
    ExpectOneUndoRecord(colours, 3, 8, kUndoColours, [&] { TypeInto(colours, 3, 8, "0.04"); },
                        [](ShapeModel& m) { m.colours[3].lamb = 0.04f; });
}

// On a desktop of a decimal comma the tables show their numbers with a point,
// a number typed with a point reaches the saved file as typed, and one typed
// with a comma is refused with the dialogs' message.
TEST_F(TablesTest, ATypedValueIsSavedWithAPointOnADesktopOfADecimalComma)
{
    common::testing::DesktopLocale german("de_DE.UTF-8");
    if (!german.Available())
        GTEST_SKIP() << german.Missing();
    CColorView& colours = *View<CColorView>();
    EXPECT_EQ(Text(colours, 3, 8), "0.035");
    common::testing::ExpectPointTakenAndCommaRefused(colours, 3, 8, "0.04", "0.040");
    ASSERT_TRUE(Main()->ExecuteCommand(ID_FILE_SAVE));
    const std::string saved = common::testing::ReadBytes(m_work + "/wall.pvn");
    EXPECT_NE(saved.find("\nlamb=0.04\r\n"), std::string::npos) << saved;
    EXPECT_TRUE(Messages().empty()) << Messages().front();
}

// On a desktop of a decimal comma a colour's name that reads as a number
// with a comma is a name like any other: taken as typed and saved.
TEST_F(TablesTest, AColourNameMayHoldACommaOnADesktopOfADecimalComma)
{
    common::testing::DesktopLocale german("de_DE.UTF-8");
    if (!german.Available())
        GTEST_SKIP() << german.Missing();
    CColorView& colours = *View<CColorView>();
    common::testing::ExpectCommaNumbersTakenAsText(colours, 3, 4);
    EXPECT_EQ(TheEngine().model.colours[3].name, ",5");
    ASSERT_TRUE(Main()->ExecuteCommand(ID_FILE_SAVE));
    const std::string saved = common::testing::ReadBytes(m_work + "/wall.pvn");
    EXPECT_NE(saved.find("\ncnam=,5\r\n"), std::string::npos) << saved;
    EXPECT_TRUE(Messages().empty()) << Messages().front();
}

TEST_F(TablesTest, TheTypeCellsEightClicksGiveTheFirstTypeBack)
{
    CColorView& colours = *View<CColorView>();
    const char* const cycle[] = {"EQUIMAT", "BC_SIMPL", "BC_FRE_S", "BC_FREE", "BC_SKY", "BC_NOSKY", "TRANSMAT",
                                 "MATERIAL"};
    for (const char* type : cycle) {
        Click(colours, 3, 2);
        EXPECT_EQ(Text(colours, 3, 2), type);
    }
    EXPECT_EQ(TheEngine().history.Count(), 9u);
}

// A rule the type's list does not hold (a hand-written file) shows blank;
// a click starts the cycle again at its first rule.
TEST_F(TablesTest, AnOutOfRangeRuleShowsBlankAndAClickStartsAtNihil)
{
    CColorView& colours = *View<CColorView>();
    TheEngine().model.colours[10].rule = 40;
    colours.FillTable();
    EXPECT_EQ(Text(colours, 5, 3), "");
    Click(colours, 5, 3);
    EXPECT_EQ(TheEngine().model.colours[10].rule, 0);
    EXPECT_EQ(Text(colours, 5, 3), "NIHIL");
    for (const char* rule : {"HI_NORML", "HI_REDUC", "HE", "NIHIL"}) {
        Click(colours, 5, 3);
        EXPECT_EQ(Text(colours, 5, 3), rule);
    }
}

TEST_F(TablesTest, ABorderFaceBcIsOneBorderRecordAndItsColoursMustBeInUse)
{
    EXPECT_TRUE(Main()->ExecuteCommand(ID_BORDER_BCS));
    CBorderView& border = *View<CBorderView>();
    EXPECT_TRUE(Main()->ExecuteCommand(ID_INSERT_AFTER));
    ASSERT_EQ(TheEngine().model.borderBcs.count, 1u);
    ExpectOneUndoRecord(border, 1, 3, kUndoBorderBcs, [&] { TypeInto(border, 1, 3, "2"); },
                        [](ShapeModel& m) { m.borderBcs[0].colour1 = 2; });
    // The other row colour's number, or a colour no block uses, clears it.
    TypeInto(border, 1, 4, "2");
    EXPECT_EQ(TheEngine().model.borderBcs[0].colour2, -1);
    TypeInto(border, 1, 4, "7");
    EXPECT_EQ(TheEngine().model.borderBcs[0].colour2, -1);
    TypeInto(border, 1, 4, "3");
    EXPECT_EQ(Text(border, 1, 5), "TEMP");
    Click(border, 1, 5);
    EXPECT_EQ(Text(border, 1, 5), "FLUX");
    platform::TestHook::Get().PushMessageBoxAnswer(IDYES);
    EXPECT_TRUE(Main()->ExecuteCommand(ID_DELETE));
    EXPECT_EQ(TheEngine().model.borderBcs.count, 0u);
    EXPECT_EQ(border.GetGrid()->GetRowCount(), 1);
}

// Insert After puts the new BC below the focus row and Delete takes the
// focus row out: the rows keep showing their own records, numbered 1..n,
// and the value cells follow the type.
TEST_F(TablesTest, BorderFaceBcRowsFollowTheirRecordsThroughInsertAndDelete)
{
    EXPECT_TRUE(Main()->ExecuteCommand(ID_BORDER_BCS));
    CBorderView& border = *View<CBorderView>();
    for (const char* colour : {"1", "2", "3"}) {
        EXPECT_TRUE(Main()->ExecuteCommand(ID_INSERT_AFTER));
        TypeInto(border, border.FocusRow(), 3, colour);
    }
    border.GoToCell(2, 3);
    EXPECT_TRUE(Main()->ExecuteCommand(ID_INSERT_AFTER));
    ASSERT_EQ(TheEngine().model.borderBcs.count, 4u);
    EXPECT_EQ(border.FocusRow(), 3);
    const auto shown = [&](int col) {
        std::string s;
        for (int row = 1; row < border.GetGrid()->GetRowCount(); ++row)
            s += Text(border, row, col) + ";";
        return s;
    };
    EXPECT_EQ(shown(0), "1;2;3;4;");
    EXPECT_EQ(shown(3), "1;2;;3;");
    platform::TestHook::Get().PushMessageBoxAnswer(IDYES);
    border.GoToCell(2, 3);
    EXPECT_TRUE(Main()->ExecuteCommand(ID_DELETE));
    EXPECT_EQ(shown(0), "1;2;3;");
    EXPECT_EQ(shown(3), "1;;3;");
    EXPECT_EQ(TheEngine().model.borderBcs[1].colour1, -1);
    // With both colours the type applies: TEMP shows θ and greys q, FLUX
    // the other way round.
    TypeInto(border, 1, 4, "3");
    TypeInto(border, 1, 6, "21.5");
    EXPECT_EQ(TheEngine().model.borderBcs[0].temperature, 21.5f);
    EXPECT_EQ(Text(border, 1, 6), "21.5");
    EXPECT_TRUE(border.GetGrid()->GetItemState(1, 7) & common::GVIS_READONLY);
    Click(border, 1, 5);
    EXPECT_EQ(Text(border, 1, 6), "");
    EXPECT_FALSE(border.GetGrid()->GetItemState(1, 7) & common::GVIS_READONLY);
}

// Min. = Max. pushes Max. one line up; Clip Object saves a record of its
// kind without marking the model, and Clip Colours saves none.
TEST_F(TablesTest, TheClipBoxStaysValidAndClipColoursSavesNoRecord)
{
    GiveTheWallAGrid();
    EXPECT_TRUE(Main()->ExecuteCommand(ID_CLIP_OBJECT));
    CClipView& clip = *View<CClipView>();
    const int n = TheEngine().model.axes[0].n;
    ASSERT_GT(n, 3);
    ExpectOneUndoRecord(clip, 2, 1, kUndoClip, [&] { TypeInto(clip, 2, 1, "3"); },
                        [](ShapeModel& m) { m.clipHi[0] = 3; }, false);
    EXPECT_TRUE(Main()->ExecuteCommand(ID_EDIT_UNDO));
    TypeInto(clip, 1, 1, "3");
    TypeInto(clip, 2, 1, "3");
    EXPECT_EQ(TheEngine().model.clipHi[0], 3);
    EXPECT_EQ(TheEngine().model.clipLo[0], 2);
    TypeInto(clip, 1, 1, "3");
    EXPECT_EQ(TheEngine().model.clipLo[0], 3);
    EXPECT_EQ(TheEngine().model.clipHi[0], 4);

    EXPECT_TRUE(Main()->ExecuteCommand(ID_CLIP_COLOURS));
    CClipColorView& shown = *View<CClipColorView>();
    const std::size_t records = TheEngine().history.Count();
    Click(shown, 1, 5);
    EXPECT_EQ(Text(shown, 1, 5), "NO");
    EXPECT_EQ(TheEngine().model.colours[1].shown, 0);
    EXPECT_EQ(TheEngine().history.Count(), records);

    // A switch on the focused cell draws the cell anew at once, not only at
    // the grid's next repaint.
    common::CGridCtrl& grid = *shown.GetGrid();
    bool erase = false;
    grid.TakeInvalidRegion(&erase);
    grid.OnEditCell(1, 5, 1);
    CRect cell;
    ASSERT_TRUE(grid.GetCellRect(1, 5, &cell));
    EXPECT_TRUE(grid.TakeInvalidRegion(&erase).contains(
        QPoint((cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2)));
    EXPECT_EQ(Text(shown, 1, 5), "YES");
}

// A refused entry says why, keeps the stored value and leaves the editor
// open with the text typed.
TEST_F(TablesTest, BadValuesAreRefusedAndKeepTheModel)
{
    GiveTheWallAGrid();
    struct Case {
        UINT open;
        int row, col;
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {ID_BLOCK_POINTS, 1, 1, "1e999", "Please enter a number."},
        {ID_GRID, 2, 1, "0", "The width must be greater than 0."},
        {ID_GRID, 2, 1, "-5", "The width must be greater than 0."},
        {ID_GRID, 2, 1, "1e", "Please enter a number."},
        {ID_GRID, 2, 1, "1e40", "Please enter a number between 1e-09 and 1e+09."},
        {ID_COLOURS, 3, 6, "0", "The width must be greater than 0."},
        {ID_COLOURS, 3, 8, "-1", "The thermal conductivity must not be negative."},
        {ID_COLOURS, 3, 8, "-1e-12", "The thermal conductivity must not be negative."},
        {ID_BLOCKS, 3, 2, "300", "Please enter a number between 0 and 255."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " in column " + std::to_string(c.col));
        platform::TestHook::Get().ClearMessages();
        Main()->ExecuteCommand(c.open);
        auto* view = dynamic_cast<common::CTableView*>(Main()->MDIGetActive()->GetActiveView());
        ASSERT_NE(view, nullptr);
        const std::string file = File();
        const std::size_t records = TheEngine().history.Count();
        const std::string before = Text(*view, c.row, c.col);
        TypeInto(*view, c.row, c.col, c.text);
        EXPECT_EQ(Messages(), std::vector<std::string>{c.message});
        common::CGridInPlaceEdit* editor = OpenEditor(*view);
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(File(), file);
        QTest::keyClick(editor->GetWidget(), Qt::Key_Escape);
        QApplication::processEvents();
        EXPECT_EQ(Text(*view, c.row, c.col), before);
        EXPECT_EQ(TheEngine().history.Count(), records);
    }
}

TEST_F(TablesTest, BlocksInsertDeleteAndCopyKeepTheTableAndTheModelTogether)
{
    CBlockView& blocks = *View<CBlockView>();
    EXPECT_TRUE(Main()->ExecuteCommand(ID_BLOCKS));
    blocks.GoToCell(2, 2);
    EXPECT_TRUE(Main()->ExecuteCommand(ID_INSERT_AFTER));
    ASSERT_EQ(TheEngine().model.blocks.count, 7u);
    EXPECT_EQ(blocks.GetGrid()->GetRowCount(), 8);
    EXPECT_EQ(blocks.FocusRow(), 3);
    EXPECT_EQ(TheEngine().history.Current()->kind, kUndoBlocks);
    platform::TestHook::Get().PushMessageBoxAnswer(IDYES);
    EXPECT_TRUE(Main()->ExecuteCommand(ID_DELETE));
    EXPECT_EQ(TheEngine().model.blocks.count, 6u);
    EXPECT_EQ(blocks.GetGrid()->GetRowCount(), 7);
    // Copy with nothing selected copies the focused block after it.
    blocks.GoToCell(2, 2);
    EXPECT_TRUE(Main()->ExecuteCommand(ID_BLOCKS_COPY));
    ASSERT_EQ(TheEngine().model.blocks.count, 7u);
    EXPECT_EQ(TheEngine().model.blocks[2].colour, TheEngine().model.blocks[1].colour);
    EXPECT_EQ(Text(blocks, 3, 2), Text(blocks, 2, 2));
}

// The Blocks, Areas and U Values tables share the lower band side by side in
// the order they opened: none hides another, activating one moves none, and
// closing one gives its width to the others.
TEST_F(TablesTest, TheBlocksAreasAndUValuesTablesLieSideBySide)
{
    Main()->MoveWindow(0, 0, 1000, 800);
    EXPECT_TRUE(Main()->ExecuteCommand(ID_AREAS));
    EXPECT_TRUE(Main()->ExecuteCommand(ID_U_VALUES));
    CView* tables[] = {View<CBlockView>(), View<CAreaView>(), View<CUView>()};
    const auto place = [](CView* v) {
        const QRect g = v->GetParentFrame()->GetOuterWidget()->geometry();
        return CRect(g.left(), g.top(), g.left() + g.width(), g.top() + g.height());
    };
    const auto expectApart = [&] {
        for (int i = 0; i < 3; ++i) {
            ASSERT_NE(tables[i], nullptr);
            const CRect a = place(tables[i]);
            EXPECT_GT(a.Width(), 0) << i;
            EXPECT_GT(a.Height(), 0) << i;
            for (int j = i + 1; j < 3; ++j) {
                const CRect b = place(tables[j]);
                EXPECT_TRUE(a.right <= b.left || b.right <= a.left || a.bottom <= b.top || b.bottom <= a.top)
                    << i << " and " << j;
            }
        }
    };
    expectApart();
    EXPECT_LT(place(tables[0]).left, place(tables[1]).left);
    EXPECT_LT(place(tables[1]).left, place(tables[2]).left);
    EXPECT_EQ(place(tables[0]).top, place(tables[2]).top);
    // Activating the first one and a new size keep the order.
    tables[0]->GetParentFrame()->ActivateFrame();
    Main()->MoveWindow(0, 0, 1001, 800);
    expectApart();
    const CRect blocks = place(tables[0]), areas = place(tables[1]), u = place(tables[2]);
    EXPECT_LT(blocks.left, areas.left);
    EXPECT_LT(areas.left, u.left);
    // Without the Areas table the Blocks and U Values tables take the band.
    tables[1]->GetParentFrame()->SendMessage(WM_CLOSE);
    QCoreApplication::processEvents();
    EXPECT_EQ(View<CAreaView>(), nullptr);
    EXPECT_EQ(place(tables[0]).left, blocks.left);
    EXPECT_GT(place(tables[0]).Width(), blocks.Width());
    EXPECT_LE(place(tables[0]).right, place(tables[2]).left);
    EXPECT_GE(place(tables[0]).right + 1, place(tables[2]).left);
    EXPECT_NEAR(place(tables[2]).right, u.right, 1); // whole pixels of other fractions
}

// Three collinear points span no area; the area of a square of 10 by 10 cm
// is 0.01 m².
TEST_F(TablesTest, AnAreaIsOneAreasRecordAndCollinearPointsGiveNone)
{
    EXPECT_TRUE(Main()->ExecuteCommand(ID_AREAS));
    CAreaView& areas = *View<CAreaView>();
    TypeInto(areas, 1, 4, "10");
    TypeInto(areas, 1, 7, "20");
    EXPECT_EQ(TheEngine().model.areas[0].area, 0.0);
    EXPECT_EQ(Text(areas, 1, 10), "0");
    ExpectOneUndoRecord(areas, 1, 8, kUndoAreas, [&] { TypeInto(areas, 1, 8, "10"); },
                        [](ShapeModel& m) {
                            m.areas[0].points[2][1] = 10;
                            ComputeAreas(m);
                        });
    EXPECT_NEAR(TheEngine().model.areas[0].area, 0.01, 1e-9);
    EXPECT_EQ(Text(areas, 1, 10), "0.01");
}

// The Material BCs table's context help: how to add the first row, then the
// focused column's meaning by the row's type.
TEST_F(TablesTest, TheMaterialBcsTableHasItsContextHelp)
{
    EXPECT_TRUE(Main()->ExecuteCommand(ID_MATERIAL_BCS));
    HelpCell cell = ActiveHelpCell();
    EXPECT_EQ(cell.table, HelpTable::MaterialBcs);
    EXPECT_EQ(ContextHelpString(cell), 331u);
    EXPECT_TRUE(MenuItemEnabled(ID_INSERT_AFTER));
    EXPECT_TRUE(Main()->ExecuteCommand(ID_INSERT_AFTER));
    View<CMaterView>()->GoToCell(1, 3);
    cell = ActiveHelpCell();
    EXPECT_EQ(cell.records, 1);
    EXPECT_EQ(ContextHelpString(cell), 333u);
}

TEST_F(TablesTest, AMaterialBcAndAUValueRowAreRecordsOfTheirKinds)
{
    EXPECT_TRUE(Main()->ExecuteCommand(ID_MATERIAL_BCS));
    CMaterView& mater = *View<CMaterView>();
    EXPECT_TRUE(Main()->ExecuteCommand(ID_INSERT_AFTER));
    ASSERT_EQ(TheEngine().model.materialBcs.count, 1u);
    ExpectOneUndoRecord(mater, 1, 2, kUndoMaterialBcs, [&] { TypeInto(mater, 1, 2, "3"); },
                        [](ShapeModel& m) { m.materialBcs[0].colour = 3; });
    Click(mater, 1, 3);
    EXPECT_EQ(Text(mater, 1, 3), "POWER");
    EXPECT_EQ(Text(mater, 1, 4), "");

    EXPECT_TRUE(Main()->ExecuteCommand(ID_U_VALUES));
    CUView& u = *View<CUView>();
    const std::size_t records = TheEngine().history.Count();
    TypeInto(u, 2, 4, "43.5");
    EXPECT_EQ(TheEngine().model.uValues[1].values[3], 43.5f);
    EXPECT_EQ(TheEngine().history.Count(), records + 1);
    EXPECT_EQ(TheEngine().history.Current()->kind, kUndoUValues);
}

// Fill Blocks computes the U values again and the open table shows them:
// the segment across the wall gives its layers' U in series with the two
// surface coefficients.
TEST_F(TablesTest, FillBlocksRefillsTheUValuesTable)
{
    EXPECT_TRUE(Main()->ExecuteCommand(ID_U_VALUES));
    CUView& u = *View<CUView>();
    const float segment[6] = {-5, 50, 50, 43.5f, 50, 50};
    std::copy(segment, segment + 6, TheEngine().model.uValues[0].values);
    EXPECT_TRUE(Main()->ExecuteCommand(ID_FILL_BLOCKS));
    const double expected = 1 / (1 / 25.0 + 0.10 / 0.9 + 0.12 / 0.035 + 0.15 / 2 + 0.015 / 0.5 + 1 / 7.7);
    EXPECT_NEAR(TheEngine().model.uValues[0].u, expected, 1e-3);
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", TheEngine().model.uValues[0].u);
    EXPECT_EQ(Text(u, 1, 7), text);
}

// A new unit in the Coordinates dialog shows in the open tables at once, and
// so do the block and the colour that Convert Void to Blocks adds.
TEST_F(TablesTest, AUnitChangeAndConvertVoidRefillTheOpenTables)
{
    EXPECT_TRUE(Main()->ExecuteCommand(ID_COLOURS));
    CColorView& colours = *View<CColorView>();
    const std::string header = Text(colours, 0, 6);
    std::string units[2];
    platform::TestHook::Get().PushDialogScript([&units](CDialog& d) {
        units[0] = d.GetDlgItemText(IDC_MOUSE_STEP_UNIT);
        units[1] = d.GetDlgItemText(IDC_AXIS_LENGTH_UNIT);
        d.SetDlgItemText(IDC_COORDINATE_UNIT, "0.001");
        d.ClickButton(IDOK);
    });
    EXPECT_TRUE(Main()->ExecuteCommand(ID_COORDINATES));
    EXPECT_EQ(units[0], "[cm]"); // the wall's unit beside both lengths
    EXPECT_EQ(units[1], "[cm]");
    EXPECT_EQ(TheEngine().model.settings.scal, 0.001f);
    EXPECT_NE(Text(colours, 0, 6), header);
    EXPECT_NE(Text(colours, 0, 6).find(FormatGridUnitLabel(TheEngine().model.settings)), std::string::npos);

    EXPECT_TRUE(Main()->ExecuteCommand(ID_BLOCKS));
    CBlockView& blocks = *View<CBlockView>();
    const int blockRows = blocks.GetGrid()->GetRowCount(), colourRows = colours.GetGrid()->GetRowCount();
    EXPECT_TRUE(Main()->ExecuteCommand(ID_FILL_BLOCKS));
    EXPECT_TRUE(Main()->ExecuteCommand(ID_FILL_GRID));
    SetCellColour(TheEngine().mesh.fill, -1, 0, 0, 0);
    platform::TestHook::Get().PushDialogScript([](CDialog& d) {
        d.SetDlgItemText(IDC_VOID_COLOUR, "42");
        d.ClickButton(IDOK);
    });
    EXPECT_TRUE(Main()->ExecuteCommand(ID_CONVERT_VOID));
    EXPECT_EQ(blocks.GetGrid()->GetRowCount(), blockRows + 1);
    EXPECT_EQ(colours.GetGrid()->GetRowCount(), colourRows + 1);
}

// The Grid commands are offered from any window while the Grid table is
// open, and not once it is closed.
TEST_F(TablesTest, TheGridCommandsAreOfferedOnlyWithTheirRules)
{
    EXPECT_TRUE(Main()->ExecuteCommand(ID_GRID));
    EXPECT_TRUE(Main()->ExecuteCommand(ID_COLOURS));
    EXPECT_TRUE(MenuItemEnabled(ID_MINIMUM_GRID));
    EXPECT_TRUE(MenuItemEnabled(ID_AUTO_MERGE));
    EXPECT_TRUE(MenuItemEnabled(ID_AUTO_SPLIT));
    EXPECT_TRUE(MenuItemEnabled(ID_AUTO_MESH));
    View<CGridView>()->GetParentFrame()->SendMessage(WM_CLOSE);
    EXPECT_FALSE(MenuItemEnabled(ID_MINIMUM_GRID));
}

// Edit > Link to Block Points switches the flag that grid edits follow,
// offered while the Grid table is open.
TEST_F(TablesTest, LinkToBlockPointsSwitchesWhileTheGridTableIsOpen)
{
    if (CGridView* grid = View<CGridView>())
        grid->GetParentFrame()->SendMessage(WM_CLOSE);
    EXPECT_FALSE(MenuItemEnabled(ID_LINK_TO_BLOCK_POINTS));
    EXPECT_TRUE(Main()->ExecuteCommand(ID_GRID));
    EXPECT_TRUE(MenuItemEnabled(ID_LINK_TO_BLOCK_POINTS));
    const bool before = TheEngine().model.session.linkToBlockPoints;
    EXPECT_TRUE(Main()->ExecuteCommand(ID_LINK_TO_BLOCK_POINTS));
    EXPECT_EQ(TheEngine().model.session.linkToBlockPoints, !before);
    EXPECT_TRUE(Main()->ExecuteCommand(ID_LINK_TO_BLOCK_POINTS));
    EXPECT_EQ(TheEngine().model.session.linkToBlockPoints, before);
}

} // namespace
} // namespace parven::test
