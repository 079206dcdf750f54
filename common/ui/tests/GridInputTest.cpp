// Keys, mouse and in-place editing of the grid, with the notifications its
// parent receives, in order.
#include "GridTestSupport.h"
#include "common/ui/GridInPlaceEdit.h"
#include "platform/ui/App.h"
#include "platform/ui/TestHook.h"

#include <QAction>
#include <QWindow>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>

using namespace common;
using namespace common::test;

namespace {

// Returns the midpoint of the cell's rectangle, so a cell spanning x 60 to 120 and y 40 to 60
// gives (90, 50). GetCellRect's failure is only reported, not fatal, so a hidden cell still yields
// a point.
CPoint CellCentre(CGridCtrl& grid, int row, int col)
{
    CRect r;
    EXPECT_TRUE(grid.GetCellRect(row, col, &r));
    return CPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2);
}

// QTest mouse calls take a QPoint, so the grid's CPoint is converted field by field.
QPoint Q(CPoint p)
{
    return QPoint(p.x, p.y);
}

// Looks up the in-place editor by its dialog item ID. A null result, meaning no such child or one
// that is not a CEdit, is how every test below checks that no editor is open.
CEdit* OpenEditor(CGridCtrl& grid)
{
    return dynamic_cast<CEdit*>(grid.GetDlgItem(IDC_INPLACE_EDIT));
}

} // namespace

TEST(GridKeys, ArrowsStayOutOfTheFixedBandAndInsideTheTable)
{
    // Row 0 and column 0 form the fixed band, so the movable cells of this 5 by 4 table are rows 1
    // to 4 and columns 1 to 3.
    GridFixture f(5, 4);
    ASSERT_EQ(f.Focus(), CCellID(1, 1)); // the focus starts at the first non-fixed cell
    // Up and Left from (1,1) would enter the fixed band, so the focus must not move.
    f.Key(VK_UP);
    f.Key(VK_LEFT);
    EXPECT_EQ(f.Focus(), CCellID(1, 1));
    f.Key(VK_RIGHT);
    f.Key(VK_DOWN);
    EXPECT_EQ(f.Focus(), CCellID(2, 2));
    f.Key(VK_END);
    EXPECT_EQ(f.Focus(), CCellID(2, 3));
    // End has already reached column 3, the last one, so Right there keeps the focus in place.
    f.Key(VK_RIGHT);
    EXPECT_EQ(f.Focus(), CCellID(2, 3));
    f.Key(VK_HOME);
    EXPECT_EQ(f.Focus(), CCellID(2, 1));
    // Each move tells the old cell first, then the new one.
    f.parent.notes.clear();
    f.Key(VK_DOWN);
    EXPECT_EQ(f.parent.notes, (std::vector<Note>{{GVN_FOCUSCHANGING, 2, 1, 0}, {GVN_FOCUSCHANGED, 3, 1, 0}}));
    // The focused state flag follows the focus: it is set on the new cell and cleared from the old
    // one.
    EXPECT_EQ(f.grid.GetItemState(3, 1) & GVIS_FOCUSED, GVIS_FOCUSED);
    EXPECT_EQ(f.grid.GetItemState(2, 1) & GVIS_FOCUSED, 0u);
}

TEST(GridKeys, CtrlArrowsGoToTheEndsAndScroll)
{
    // The table is large enough to need both scroll ranges, so each jump with Ctrl also has to
    // scroll the target into view.
    GridFixture f(200, 30);
    f.Key(VK_DOWN, true);
    EXPECT_EQ(f.Focus(), CCellID(199, 1));
    EXPECT_TRUE(f.grid.IsCellVisible(199, 1));
    EXPECT_EQ(f.grid.GetScrollPos32(SB_VERT), f.grid.GetScrollMax(SB_VERT));
    f.Key(VK_RIGHT, true);
    EXPECT_EQ(f.Focus(), CCellID(199, 29));
    EXPECT_TRUE(f.grid.IsCellVisible(199, 29));
    // Ctrl+Home returns the focus to (1,1) and resets both scroll positions to 0.
    f.Key(VK_HOME, true);
    EXPECT_EQ(f.Focus(), CCellID(1, 1));
    EXPECT_EQ(f.grid.GetScrollPos32(SB_VERT), 0);
    EXPECT_EQ(f.grid.GetScrollPos32(SB_HORZ), 0);
    f.Key(VK_END, true);
    EXPECT_EQ(f.Focus(), CCellID(199, 29));
    f.Key(VK_UP, true);
    EXPECT_EQ(f.Focus(), CCellID(1, 29));
    f.Key(VK_LEFT, true);
    EXPECT_EQ(f.Focus(), CCellID(1, 1));
    // Other keys with Ctrl do nothing.
    f.parent.notes.clear();
    // Plain Delete empties a cell and sends an end-edit (see DeleteEmptiesWithoutBeginEdit). With
    // Ctrl held, no note at all may arrive.
    f.Key(VK_DELETE, true);
    EXPECT_TRUE(f.parent.notes.empty());
}

TEST(GridKeys, PageKeysMoveByTheScrolledRowsAndDownKeepsTheFocusVisible)
{
    // Thirty Down presses from (1,1) put the focus on row 31, which forces the view to scroll.
    GridFixture f(200, 3);
    for (int i = 0; i < 30; ++i)
        f.Key(VK_DOWN);
    EXPECT_EQ(f.Focus(), CCellID(31, 1));
    EXPECT_TRUE(f.grid.IsCellVisible(31, 1));
    const int top = f.grid.GetTopLeftNonFixedCell().row;
    f.Key(VK_NEXT);
    // Page Down moves the focus by as many rows as the view scrolled. If the top row went from 10
    // to 30, moved is 20 and the focus lands on row 51.
    const int moved = f.grid.GetTopLeftNonFixedCell().row - top;
    // The page must move more than a few rows, or the comparison that follows would prove little.
    EXPECT_GT(moved, 5);
    EXPECT_EQ(f.Focus().row, 31 + moved);
    // Three Page Up presses must bring the vertical scroll back to 0.
    f.Key(VK_PRIOR);
    f.Key(VK_PRIOR);
    f.Key(VK_PRIOR);
    EXPECT_EQ(f.grid.GetScrollPos32(SB_VERT), 0);
    f.Key(VK_PRIOR); // the view no longer moves: the first non-fixed row
    EXPECT_EQ(f.Focus().row, 1);
}

TEST(GridKeys, TabWrapsAlongRowsAndLeavesTheLastCell)
{
    // Rows 1 and 2 and columns 1 and 2 are the movable cells, so (2,2) is the last cell reached by
    // Tab.
    GridFixture f(3, 3);
    f.Key(VK_TAB);
    EXPECT_EQ(f.Focus(), CCellID(1, 2));
    f.Key(VK_TAB);
    EXPECT_EQ(f.Focus(), CCellID(2, 1));
    // With the third flag set, Tab moves backwards: from (2,1) back to (1,2).
    f.Key(VK_TAB, false, true);
    EXPECT_EQ(f.Focus(), CCellID(1, 2));
    f.grid.SetFocusCell(CCellID(2, 2));
    f.parent.notes.clear();
    // Tab on the last cell leaves the key to default handling, so no focus notes are sent.
    f.Key(VK_TAB); // the last cell: default handling, the focus cell stays
    EXPECT_EQ(f.Focus(), CCellID(2, 2));
    EXPECT_TRUE(f.parent.notes.empty());
    // With m_bTabAlongRows off, Tab walks down each column: (1,1), then (2,1), then the top of the
    // next column, (1,2).
    f.grid.m_bTabAlongRows = FALSE;
    f.grid.SetFocusCell(CCellID(1, 1));
    f.Key(VK_TAB);
    EXPECT_EQ(f.Focus(), CCellID(2, 1));
    f.Key(VK_TAB);
    EXPECT_EQ(f.Focus(), CCellID(1, 2));
}

TEST(GridEdit, TypingEditsAndNotifiesBeginChangeEndInOrder)
{
    GridFixture f(4, 3);
    f.grid.SetItemText(1, 1, "12");
    // A printable first key replaces the cell's "12" instead of adding to it.
    f.Type("7");
    CEdit* edit = OpenEditor(f.grid);
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->GetWindowText(), "7");
    f.Type("5");
    f.Key(VK_RETURN);
    EXPECT_EQ(f.grid.GetItemText(1, 1), "75");
    EXPECT_TRUE(f.grid.m_bModified);
    // The focus was already on (1,1), so no focus notes appear. The begin-edit carries the first
    // key, '7', as its extra value.
    EXPECT_EQ(f.parent.notes, (std::vector<Note>{{GVN_BEGINEDIT, 1, 1, '7'}, {GVN_ENDEDIT, 1, 1, 0}}));
    // Events are processed before checking that the editor is gone and that keyboard focus has
    // returned to the grid's widget.
    QApplication::processEvents();
    EXPECT_EQ(OpenEditor(f.grid), nullptr);
    EXPECT_EQ(QApplication::focusWidget(), f.grid.GetWidget());
}

TEST(GridEdit, FirstKeyDecidesTheStartingText)
{
    struct Case {
        UINT firstKey;
        const char* text;
    };
    // Each first key gives a starting text. '7' replaces the text, Backspace drops the last
    // character ("12" becomes "1"), and 1 or Down keep the whole text. That is why the other tests
    // open editors with 1.
    for (const Case& c : {Case{'7', "7"}, Case{VK_BACK, "1"}, Case{1, "12"}, Case{VK_DOWN, "12"}}) {
        // A fresh fixture for each case keeps one editor from carrying over into the next case.
        GridFixture f(3, 3);
        f.grid.SetItemText(1, 1, "12");
        f.grid.OnEditCell(1, 1, c.firstKey);
        CEdit* edit = OpenEditor(f.grid);
        ASSERT_NE(edit, nullptr);
        EXPECT_EQ(edit->GetWindowText(), c.text) << c.firstKey;
    }
}

TEST(GridEdit, EscapeKeepsTheTextButStillEnds)
{
    GridFixture f(3, 3);
    f.grid.SetItemText(1, 1, "abc");
    f.grid.OnEditCell(1, 1, 1);
    f.Type("xyz");
    // Escape discards "xyz" and leaves m_bModified unset. An end-edit is still the last note, so
    // every begin-edit the parent saw is matched by an end.
    f.Key(VK_ESCAPE);
    EXPECT_EQ(f.grid.GetItemText(1, 1), "abc");
    EXPECT_FALSE(f.grid.m_bModified);
    ASSERT_FALSE(f.parent.notes.empty());
    EXPECT_EQ(f.parent.notes.back(), (Note{GVN_ENDEDIT, 1, 1, 0}));
}

TEST(GridEdit, ArrowContinuationStopsAtCellsThatTakeNoTyping)
{
    // Ctrl+Down ends the edit and moves on; the next cell is a click cell
    // (read-only), whose begin-edit is an action a passing key must not run.
    for (UINT state : {UINT(GVIS_READONLY), UINT(GVIS_TOGGLE)}) {
        GridFixture f(4, 3);
        // SetItemState sets the cell's whole state to just this flag.
        f.grid.SetItemState(2, 1, state);
        f.grid.OnEditCell(1, 1, 1);
        f.Type("5");
        // Ctrl+Down stores the edit of (1,1) and moves the focus to (2,1), but must not begin an
        // edit there.
        f.Key(VK_DOWN, true);
        QApplication::processEvents(); // the first editor closes
        EXPECT_EQ(f.Focus(), CCellID(2, 1));
        EXPECT_EQ(OpenEditor(f.grid), nullptr);
        // Every note is scanned, so a begin-edit for row 2 sent at any point in the sequence fails
        // the test.
        for (const Note& n : f.parent.notes)
            EXPECT_FALSE(n.code == GVN_BEGINEDIT && n.row == 2) << state;
    }
    // A cell that takes typing is edited on.
    GridFixture f(4, 3);
    f.grid.OnEditCell(1, 1, 1);
    f.Key(VK_DOWN, true);
    // The continuing edit's begin-edit carries VK_DOWN as its first key, and per
    // FirstKeyDecidesTheStartingText that key keeps the cell's text.
    EXPECT_EQ(f.parent.notes.back(), (Note{GVN_BEGINEDIT, 2, 1, VK_DOWN}));
}

TEST(GridEdit, TheOpenEditorTakesKeysBeforeTheWindowsShortcuts)
{
    GridFixture f(3, 3);
    int fired = 0;
    // A window-wide Insert shortcut on the grid's top-level window counts how often the window
    // receives the key.
    QAction shortcut(f.parent.GetOuterWidget()->window());
    shortcut.setShortcut(QKeySequence(Qt::Key_Insert));
    shortcut.setShortcutContext(Qt::WindowShortcut);
    QObject::connect(&shortcut, &QAction::triggered, [&] { ++fired; });
    f.parent.GetOuterWidget()->window()->addAction(&shortcut);
    f.Key(VK_INSERT);
    EXPECT_EQ(fired, 1); // the grid itself lets the window have it
    f.grid.OnEditCell(1, 1, 1);
    ASSERT_NE(OpenEditor(f.grid), nullptr);
    // With the editor open, Insert goes to the editor, so the count stays at 1.
    f.Key(VK_INSERT);
    EXPECT_EQ(fired, 1);
    // The action is detached from the window before this local action is destroyed at the end of
    // the test.
    f.parent.GetOuterWidget()->window()->removeAction(&shortcut);
}

TEST(GridEdit, RefusedBeginEditKeepsTheCellReadOnly)
{
    GridFixture f(3, 3);
    f.grid.SetItemText(1, 1, "keep");
    // The parent's begin-edit handler makes the cell read-only. The grid then opens no editor and
    // sends no end-edit.
    f.parent.onBeginEdit = [](CGridCtrl* g, const GridNotify& nm) {
        g->SetItemState(nm.iRow, nm.iColumn, g->GetItemState(nm.iRow, nm.iColumn) | GVIS_READONLY);
    };
    f.Type("x");
    EXPECT_EQ(OpenEditor(f.grid), nullptr);
    EXPECT_EQ(f.grid.GetItemText(1, 1), "keep");
    // Codes() compares only the note codes, not their cells or extra values.
    EXPECT_EQ(f.parent.Codes(), (std::vector<int>{GVN_BEGINEDIT}));
    // Delete on a read-only cell does nothing.
    f.parent.notes.clear();
    f.Key(VK_DELETE);
    EXPECT_EQ(f.grid.GetItemText(1, 1), "keep");
    EXPECT_TRUE(f.parent.notes.empty());
}

TEST(GridEdit, DeleteEmptiesWithoutBeginEdit)
{
    GridFixture f(3, 3);
    f.grid.SetItemText(1, 1, "x");
    // Delete on an editable cell empties it directly: no editor opens and no begin-edit is sent,
    // but the end-edit tells the parent the cell changed.
    f.Key(VK_DELETE);
    EXPECT_EQ(f.grid.GetItemText(1, 1), "");
    EXPECT_TRUE(f.grid.m_bModified);
    EXPECT_EQ(f.parent.notes, (std::vector<Note>{{GVN_ENDEDIT, 1, 1, 0}}));
    EXPECT_EQ(f.Focus(), CCellID(1, 1));
}

TEST(GridEdit, CtrlDownInTheLastRowEndsAndReopensTheSameCell)
{
    GridFixture f(3, 3);
    // Row 2 is the last movable row of this 3 by 3 table.
    f.grid.SetFocusCell(CCellID(2, 1));
    f.grid.OnEditCell(2, 1, 1);
    f.Type("9");
    f.parent.notes.clear();
    // The focus cannot move down, so the edit is stored and then a new edit begins on the same
    // cell, carrying VK_DOWN as its first key.
    f.Key(VK_DOWN, true);
    EXPECT_EQ(f.grid.GetItemText(2, 1), "9");
    EXPECT_EQ(f.Focus(), CCellID(2, 1));
    EXPECT_EQ(f.parent.notes, (std::vector<Note>{{GVN_ENDEDIT, 2, 1, 0}, {GVN_BEGINEDIT, 2, 1, VK_DOWN}}));
    ASSERT_NE(OpenEditor(f.grid), nullptr);
}

TEST(GridEdit, CtrlRightContinuesEditingInTheNextCell)
{
    GridFixture f(3, 4);
    f.grid.OnEditCell(1, 1, 1);
    f.Type("a");
    f.parent.notes.clear();
    f.Key(VK_RIGHT, true);
    EXPECT_EQ(f.grid.GetItemText(1, 1), "a");
    // The old edit is stored before the focus moves, and the new edit begins only after the focus
    // has changed.
    EXPECT_EQ(f.parent.Codes(),
              (std::vector<int>{GVN_ENDEDIT, GVN_FOCUSCHANGING, GVN_FOCUSCHANGED, GVN_BEGINEDIT}));
    EXPECT_EQ(f.Focus(), CCellID(1, 2));
    CEdit* edit = OpenEditor(f.grid);
    ASSERT_NE(edit, nullptr);
    f.Type("b");
    f.Key(VK_RETURN);
    EXPECT_EQ(f.grid.GetItemText(1, 2), "b");
}

// An open editor keeps every key but those that end it: a plain arrow or
// page key is the editor's own (a single-line edit moves its caret or does
// nothing), so the focus stays on the cell being edited and nothing is
// stored; Ctrl with the arrow then ends the edit and moves on.
TEST(GridEdit, PlainArrowsAndPageKeysStayWithTheOpenEditor)
{
    // Each key gets a fresh fixture, so an effect of one key cannot carry into the next.
    for (UINT key : {VK_UP, VK_DOWN, VK_PRIOR, VK_NEXT, VK_LEFT, VK_RIGHT, VK_HOME, VK_END}) {
        GridFixture f(6, 4);
        f.grid.SetItemText(2, 2, "5");
        f.grid.SetFocusCell(CCellID(2, 2));
        // Typing "4" on the focus cell opens the editor with "4" replacing "5".
        f.Type("4");
        CEdit* edit = OpenEditor(f.grid);
        ASSERT_NE(edit, nullptr) << key;
        f.parent.notes.clear();
        f.Key(key);
        QApplication::processEvents();
        EXPECT_EQ(f.Focus(), CCellID(2, 2)) << key;
        // It must be the same editor object, not one that was closed and reopened.
        ASSERT_EQ(OpenEditor(f.grid), edit) << key;
        EXPECT_EQ(edit->GetWindowText(), "4") << key;
        EXPECT_EQ(f.grid.GetItemText(2, 2), "5") << key;
        EXPECT_TRUE(f.parent.notes.empty()) << key;
        f.Key(VK_DOWN, true);
        EXPECT_EQ(f.grid.GetItemText(2, 2), "4") << key;
        EXPECT_EQ(f.parent.notes.front(), (Note{GVN_ENDEDIT, 2, 2, 0})) << key;
        EXPECT_EQ(f.Focus(), CCellID(3, 2)) << key;
    }
}

TEST(GridEdit, TabInTheEditorEndsItAndMovesOn)
{
    GridFixture f(3, 4);
    f.grid.OnEditCell(1, 1, 1);
    f.Type("t");
    // Tab stores "t" and moves the focus along the row to (1,2).
    f.Key(VK_TAB);
    QApplication::processEvents();
    EXPECT_EQ(f.grid.GetItemText(1, 1), "t");
    EXPECT_EQ(f.Focus(), CCellID(1, 2));
}

// Qt can hold no window active while the window system gives the table's
// window the keys (after a file dialog confirmed from its name completion):
// an edit typed there ends by its keys or a click on another cell, as in an
// active window, and the cell holds what was typed.
TEST(GridEdit, EndsWhileTheWindowIsNotTheActiveOne)
{
    // A case holds a failure label, the action that ends the edit, the expected cell text and the
    // expected focus.
    struct Case {
        const char* how;
        std::function<void(GridFixture&, QWindow*)> end;
        const char* text;
        CCellID focus;
    };
    // Builds an ending action that sends one key click, with optional modifiers, straight to the
    // QWindow rather than to a widget.
    const auto key = [](Qt::Key k, Qt::KeyboardModifiers m = {}) {
        return [k, m](GridFixture&, QWindow* window) { QTest::keyClick(window, k, m); };
    };
    const std::vector<Case> cases = {
        {"Return", key(Qt::Key_Return), "75", CCellID(1, 1)},
        {"Tab", key(Qt::Key_Tab), "75", CCellID(1, 2)},
        {"Ctrl+Down", key(Qt::Key_Down, Qt::ControlModifier), "75", CCellID(2, 1)},
        {"Esc", key(Qt::Key_Escape), "12", CCellID(1, 1)},
        {"click",
         [](GridFixture& f, QWindow*) {
             QTest::mouseClick(f.grid.GetWidget(), Qt::LeftButton, {}, Q(CellCentre(f.grid, 2, 2)));
         },
         "75", CCellID(2, 2)},
    };
    for (const Case& c : cases) {
        GridFixture f(4, 4);
        f.grid.SetItemText(1, 1, "12");
        QWidget* top = f.grid.GetWidget()->window();
        // Clears Qt's active window. The assertion then confirms that the grid's window really is
        // inactive before keys are sent.
        QApplication::setActiveWindow(nullptr);
        ASSERT_FALSE(top->isActiveWindow());
        QWindow* window = top->windowHandle();
        // The keys are sent to the native window handle, not to the focus widget, and must still
        // open the editor on (1,1).
        QTest::keyClick(window, '7');
        QTest::keyClick(window, '5');
        ASSERT_NE(OpenEditor(f.grid), nullptr) << c.how;
        f.parent.notes.clear();
        c.end(f, window);
        QApplication::processEvents();
        EXPECT_EQ(f.grid.GetItemText(1, 1), c.text) << c.how;
        ASSERT_FALSE(f.parent.notes.empty()) << c.how;
        EXPECT_EQ(f.parent.notes.front(), (Note{GVN_ENDEDIT, 1, 1, 0})) << c.how;
        EXPECT_EQ(f.Focus(), c.focus) << c.how;
        // Ctrl+Down goes on editing the next cell; the others end.
        EXPECT_EQ(OpenEditor(f.grid) != nullptr, c.focus == CCellID(2, 1)) << c.how;
    }
}

TEST(GridEdit, NumericKindsFilterTypedCharacters)
{
    GridFixture f(3, 3);
    // The positive-real kind filters what is typed. In "-1e-5x" the leading minus and the 'x' are
    // dropped while the exponent's minus is kept, leaving "1e-5".
    f.grid.SetItemStyleFlags(1, 1, GVIS_POSITIVE_REAL);
    f.grid.OnEditCell(1, 1, 1);
    f.Type("-1e-5x");
    f.Key(VK_RETURN);
    EXPECT_EQ(f.grid.GetItemText(1, 1), "1e-5");
}

// A number typed with a decimal comma reaches the end of its entry as typed
// and is refused there with the dialogs' message, the editor staying open,
// whatever the table: dropped as it was typed, "0,35" would become 35. A
// pasted one is refused the same way. Whether a cell that takes text
// refuses it is decided by what the cell holds: one that stands for a number
// (a value or a function's name) refuses a whole text that is such a number,
// which it would read as 12 of "12,5"; one that holds a name or free text
// takes it as typed. Any other comma is text in both.
TEST(GridEdit, ADecimalCommaIsRefusedWithTheDialogsMessage)
{
    // The hook is reset and enabled so that messages are recorded. said() returns the recorded
    // texts and clears them, so each check sees only new messages.
    platform::TestHook::Get().Reset();
    platform::TestHook::Get().Enable();
    const auto said = [] {
        std::vector<std::string> texts;
        for (const auto& m : platform::TestHook::Get().Messages())
            texts.push_back(m.text);
        platform::TestHook::Get().ClearMessages();
        return texts;
    };
    const std::vector<std::string> refused = {"Please enter a number."};
    for (UINT state : {GVIS_REAL, GVIS_POSITIVE_REAL}) {
        SCOPED_TRACE(state);
        GridFixture f(3, 3);
        f.grid.SetItemText(1, 1, "2");
        f.grid.SetItemStyleFlags(1, 1, state);
        f.grid.OnEditCell(1, 1, 1);
        // With first key 1 the editor holds "2", and Backspace removes it before "0,35" is typed.
        f.Key(VK_BACK);
        f.Type("0,35");
        f.Key(VK_RETURN);
        EXPECT_EQ(said(), refused);
        CEdit* edit = OpenEditor(f.grid);
        ASSERT_NE(edit, nullptr);
        EXPECT_EQ(edit->GetWindowText(), "0,35");
        // The refused entry leaves the stored value untouched.
        EXPECT_EQ(f.grid.GetItemText(1, 1), "2");
        // A second entry, written with a decimal point, is stored without any message.
        f.Type("0.35");
        f.Key(VK_RETURN);
        EXPECT_TRUE(said().empty());
        EXPECT_EQ(f.grid.GetItemText(1, 1), "0.35");
        // A pasted comma number is refused as well, and the cell keeps "0.35".
        platform::SetClipboardText("1,5");
        f.grid.OnEditPaste();
        EXPECT_EQ(said(), refused);
        EXPECT_EQ(f.grid.GetItemText(1, 1), "0.35");
    }
    struct TextCell {
        const char* holds;
        UINT state;
        bool refusesCommaNumbers;
    };
    const TextCell cells[] = {
        {"a number or a function's name", GVIS_TEXT | GVIS_NUMBER_TEXT, true},
        {"a name", GVIS_TEXT, false},
        {"a name, its state without an editor kind", 0, false},
    };
    for (const TextCell& c : cells) {
        SCOPED_TRACE(c.holds);
        GridFixture f(3, 3);
        f.grid.SetItemText(1, 1, "7");
        // SetItemState sets the cell's whole state, so the third row's cell has no editor kind at
        // all.
        f.grid.SetItemState(1, 1, c.state);
        // Opens the editor, sets its text directly so that no key filtering applies, and presses
        // Return.
        const auto enter = [&](const char* text) {
            f.grid.OnEditCell(1, 1, 1);
            CEdit* edit = OpenEditor(f.grid);
            ASSERT_NE(edit, nullptr) << text;
            edit->SetWindowText(text);
            f.Key(VK_RETURN);
            QApplication::processEvents();
        };
        // Comma numbers cover a leading space and sign, an exponent, and a leading comma.
        for (const char* number : {"12,5", " -0,35", "1,5e3", ",5"}) {
            enter(number);
            if (c.refusesCommaNumbers) {
                EXPECT_EQ(said(), refused) << number;
                ASSERT_NE(OpenEditor(f.grid), nullptr) << number;
                // Escape closes the editor that stayed open after the refusal, and the cell keeps
                // its "7".
                f.Key(VK_ESCAPE);
                QApplication::processEvents();
                EXPECT_EQ(f.grid.GetItemText(1, 1), "7") << number;
            } else {
                EXPECT_TRUE(said().empty()) << number;
                EXPECT_EQ(OpenEditor(f.grid), nullptr) << number;
                EXPECT_EQ(f.grid.GetItemText(1, 1), number);
            }
        }
        // Every other comma is plain text and is stored in all three kinds of cell.
        for (const char* text : {"a,b", "12,5 cm", "1,2,3", "12,"}) {
            enter(text);
            EXPECT_TRUE(said().empty()) << text;
            EXPECT_EQ(f.grid.GetItemText(1, 1), text);
        }
        platform::SetClipboardText("12,5");
        // Before pasting, the cell is given the focused and selected flags along with its own
        // state.
        f.grid.SetItemState(1, 1, c.state | GVIS_FOCUSED | GVIS_SELECTED);
        f.grid.OnEditPaste();
        if (c.refusesCommaNumbers) {
            EXPECT_EQ(said(), refused);
            // A refused paste leaves what the loop above stored last, "12,".
            EXPECT_EQ(f.grid.GetItemText(1, 1), "12,");
        } else {
            EXPECT_TRUE(said().empty());
            EXPECT_EQ(f.grid.GetItemText(1, 1), "12,5");
        }
    }
    // The hook is reset again so its recording does not reach later tests.
    platform::TestHook::Get().Reset();
}

TEST(GridEdit, ToggleCellsToggleInsteadOfEditing)
{
    GridFixture f(3, 3);
    // A toggle cell opens no editor. A typed key flips its toggle flag and its image instead.
    f.grid.SetItemState(1, 1, GVIS_TOGGLE);
    f.grid.SetItemImage(1, 1, 4);
    f.Type("a");
    EXPECT_EQ(OpenEditor(f.grid), nullptr);
    EXPECT_EQ(f.grid.GetItemState(1, 1) & GVIS_TOGGLE_ON, GVIS_TOGGLE_ON);
    // Image 4 becomes 5 when the toggle turns on, and the space that follows turns both back.
    EXPECT_EQ(f.grid.GetItemImage(1, 1), 5);
    // The flip is reported only as an end-edit, with no begin-edit before it.
    EXPECT_EQ(f.parent.notes, (std::vector<Note>{{GVN_ENDEDIT, 1, 1, 0}}));
    f.Type(" ");
    EXPECT_EQ(f.grid.GetItemState(1, 1) & GVIS_TOGGLE_ON, 0u);
    EXPECT_EQ(f.grid.GetItemImage(1, 1), 4);
}

TEST(GridMouse, ClicksMoveTheFocusAndDoubleClickEdits)
{
    GridFixture f(5, 4);
    QWidget* w = f.grid.GetWidget();
    QTest::mouseClick(w, Qt::LeftButton, {}, Q(CellCentre(f.grid, 2, 2)));
    EXPECT_EQ(f.Focus(), CCellID(2, 2));
    EXPECT_EQ(f.parent.Codes(), (std::vector<int>{GVN_FOCUSCHANGING, GVN_FOCUSCHANGED}));
    // A fixed cell does not take the focus; the focus cell again starts nothing.
    f.parent.notes.clear();
    // A click on the fixed cell (0,3) takes no focus. A second click on the focus cell then starts
    // nothing.
    QTest::mouseClick(w, Qt::LeftButton, {}, Q(CellCentre(f.grid, 0, 3)));
    QTest::mouseClick(w, Qt::LeftButton, {}, Q(CellCentre(f.grid, 2, 2)));
    EXPECT_EQ(f.Focus(), CCellID(2, 2));
    EXPECT_TRUE(f.parent.notes.empty());
    EXPECT_EQ(OpenEditor(f.grid), nullptr);
    QTest::mouseDClick(w, Qt::LeftButton, {}, Q(CellCentre(f.grid, 2, 2)));
    EXPECT_EQ(f.parent.Codes(), (std::vector<int>{GVN_DBLCLICK, GVN_BEGINEDIT}));
    // The double-click's begin-edit carries 1, the same first key that keeps a cell's text.
    EXPECT_EQ(f.parent.notes.back().extra, 1u);
    EXPECT_NE(OpenEditor(f.grid), nullptr);
}

TEST(GridMouse, RightClickNotifiesFixedCellsToo)
{
    GridFixture f(5, 4);
    // A right-click on a fixed header cell still reports its row and column, and the focus stays
    // at (1,1).
    QTest::mouseClick(f.grid.GetWidget(), Qt::RightButton, {}, Q(CellCentre(f.grid, 0, 2)));
    EXPECT_EQ(f.parent.notes, (std::vector<Note>{{GVN_RCLICK, 0, 2, 0}}));
    EXPECT_EQ(f.Focus(), CCellID(1, 1));
}

TEST(GridScroll, HorizontalScrollingNotifiesTheTopLeftCell)
{
    GridFixture f(5, 30);
    // One line to the right makes column 2 the first visible movable column, and the note carries
    // that top-left cell.
    f.grid.SendMessage(WM_HSCROLL, SB_LINERIGHT, 0);
    ASSERT_EQ(f.parent.notes.size(), 1u);
    EXPECT_EQ(f.parent.notes[0], (Note{GVN_HSCROLL, 1, 2, 0}));
    f.parent.notes.clear();
    // Vertical scrolling sends the parent no note.
    f.grid.SendMessage(WM_VSCROLL, SB_LINEDOWN, 0);
    EXPECT_TRUE(f.parent.notes.empty());
}

TEST(GridDraw, CellsInTheirColoursAndOutsideColourBeyond)
{
    GridFixture f(3, 2);
    f.grid.m_crOutsideColour = RGB(10, 20, 30);
    f.grid.m_crBkColour = RGB(200, 210, 220);
    f.grid.m_crFixedBkColour = RGB(90, 90, 90);
    // The focus is cleared with (-1,-1), because the focus cell is drawn differently from other
    // cells.
    f.grid.SetFocusCell(CCellID(-1, -1));
    // Invalidate followed by UpdateWindow repaints into the backing image before its pixels are
    // read.
    f.grid.Invalidate();
    f.grid.UpdateWindow();
    QImage* img = f.grid.BackingImage();
    ASSERT_NE(img, nullptr);
    // The expected colours show which area each point must fall in: outside the cells, the grid
    // background, or the fixed band.
    EXPECT_EQ(f.grid.GetScrollMax(SB_HORZ), 0); // the columns fit: no horizontal range
    EXPECT_EQ(img->pixelColor(300, 10), QColor(10, 20, 30));
    EXPECT_EQ(img->pixelColor(100, 200), QColor(10, 20, 30));
    EXPECT_EQ(img->pixelColor(62, 42), QColor(200, 210, 220));
    EXPECT_EQ(img->pixelColor(30, 50), QColor(90, 90, 90));
    // A cell of its own colour.
    f.grid.SetItemBkColour(2, 1, RGB(255, 0, 0));
    f.grid.Invalidate();
    f.grid.UpdateWindow();
    // The same backing image is read again after the repaint.
    EXPECT_EQ(img->pixelColor(90, 50), QColor(255, 0, 0));
}

TEST(GridDraw, FocusCellWithDefaultColourGetsTheGridColourAndAFrame)
{
    GridFixture f(3, 2);
    f.grid.m_crBkColour = RGB(200, 210, 220);
    f.grid.m_crTextColour = RGB(0, 0, 255);
    f.grid.Invalidate();
    f.grid.UpdateWindow();
    QImage* img = f.grid.BackingImage();
    CRect r;
    ASSERT_TRUE(f.grid.GetCellRect(1, 1, &r)); // the focus cell
    // Near the focus cell's left edge the frame is drawn in the text colour. A little further in,
    // the fill is the grid's background colour.
    EXPECT_EQ(img->pixelColor(r.left + 1, r.top + 5), QColor(0, 0, 255));
    EXPECT_EQ(img->pixelColor(r.left + 4, r.top + 5), QColor(200, 210, 220));
}

TEST(GridScroll, TheLastRowComesFullyIntoView)
{
    GridFixture f(500, 3);
    // SB_BOTTOM must bring the whole of the last row, 499, inside the client area.
    f.grid.SendMessage(WM_VSCROLL, SB_BOTTOM, 0);
    CRect r, client;
    f.grid.GetClientRect(&client);
    ASSERT_TRUE(f.grid.GetCellRect(499, 1, &r));
    EXPECT_LE(r.bottom, client.bottom);
    // Paging back lands at the top again.
    for (int i = 0; i < 1000 && f.grid.GetScrollPos32(SB_VERT) > 0; ++i)
        f.grid.SendMessage(WM_VSCROLL, SB_PAGEUP, 0);
    EXPECT_EQ(f.grid.GetTopLeftNonFixedCell(), CCellID(1, 1));
}

TEST(GridModel, NewFontSetsTheDefaultsAndEveryCell)
{
    // The grid is never shown here; only its model and row sizes are checked.
    CGridCtrl grid(2, 2);
    LOGFONT lf{};
    // A negative lfHeight in a LOGFONT gives the character height, here 30 units.
    lf.lfHeight = -30;
    std::strcpy(lf.lfFaceName, "Arial");
    CFont font;
    font.CreateFontIndirect(&lf);
    const int oldHeight = grid.GetDefaultRowHeight();
    // WM_SETFONT's lParam is its redraw flag, so FALSE asks for no repaint.
    grid.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(&font), FALSE);
    EXPECT_GT(grid.GetDefaultRowHeight(), oldHeight);
    EXPECT_EQ(grid.GetItemFont(1, 1)->lfHeight, -30);
    // Only the default row height grows; row 1 keeps the height it was given when the grid was
    // created.
    EXPECT_EQ(grid.GetRowHeight(1), oldHeight); // existing rows keep their height
}
