// Working a table as a user does: typing into a cell (the first key opens
// the editor, Enter or another key ends it), a key where the focus is,
// emptying a cell, clicking a cell (the action of a cell that takes no
// typing, until it shows a text), and reading what a cell shows; a number
// typed with a point and with a decimal comma.
#pragma once
#include "common/ui/GridInPlaceEdit.h"
#include "common/ui/TableView.h"
#include "platform/ui/Frame.h"
#include "platform/ui/TestHook.h"

#include <QApplication>
#include <QTest>
#include <QWidget>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace common::testing {

// The main window takes the keyboard, as when the user works in it.
inline void Activate(CWnd* main)
{
    QWidget* top = main->GetWidget()->window();
    top->show();
    QApplication::setActiveWindow(top);
    QApplication::processEvents();
}

inline common::CGridInPlaceEdit* OpenEditor(common::CTableView& view)
{
    return dynamic_cast<common::CGridInPlaceEdit*>(view.GetGrid()->GetDlgItem(common::IDC_INPLACE_EDIT));
}

// Types the text (its first character ASCII) into the cell and ends the edit with the key (Enter, Esc,
// or Ctrl and an arrow).
inline void TypeInto(common::CTableView& view, int row, int col, const std::string& text,
                     Qt::Key end = Qt::Key_Return, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    common::CGridCtrl* grid = view.GetGrid();
    view.SetGridFocus(row, col);
    grid->SetFocus();
    QApplication::processEvents();
    // The first character opens the editor, which then takes the keys.
    QTest::keyClicks(grid->GetWidget(), QString::fromStdString(text.substr(0, 1)));
    common::CGridInPlaceEdit* editor = OpenEditor(view);
    ASSERT_NE(editor, nullptr) << "no editor on " << row << "," << col;
    // Keys carry ASCII characters; other text is pasted into the editor.
    bool ascii = true;
    for (char ch : text)
        ascii = ascii && static_cast<unsigned char>(ch) < 0x80;
    if (!ascii)
        editor->SetWindowText(text);
    else if (text.size() > 1)
        QTest::keyClicks(editor->GetWidget(), QString::fromStdString(text.substr(1)));
    QTest::keyClick(editor->GetWidget(), end, modifiers);
    QApplication::processEvents();
}

// A key pressed where the keyboard focus is.
inline void PressKey(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTest::keyClick(QApplication::focusWidget(), key, modifiers);
    QApplication::processEvents();
}

// The editor of the cell, opened by typing a first character into it.
inline common::CGridInPlaceEdit* StartTyping(common::CTableView& view, int row, int col, char first)
{
    view.SetGridFocus(row, col);
    view.GetGrid()->SetFocus();
    QApplication::processEvents();
    QTest::keyClick(view.GetGrid()->GetWidget(), first);
    return OpenEditor(view);
}

// The cell's text typed away to nothing, and the edit ended by Enter.
inline void EmptyCell(common::CTableView& view, int row, int col)
{
    ASSERT_NE(StartTyping(view, row, col, '1'), nullptr) << row << "," << col;
    PressKey(Qt::Key_Backspace);
    ASSERT_EQ(OpenEditor(view)->GetWindowText(), "");
    PressKey(Qt::Key_Return);
}

// The action of a cell: as a double click on it.
inline void Click(common::CTableView& view, int row, int col)
{
    view.SetGridFocus(row, col);
    view.GetGrid()->OnEditCell(row, col, 1);
    QApplication::processEvents();
}

inline std::string Text(common::CTableView& view, int row, int col)
{
    return view.GetGrid()->GetItemText(row, col);
}

// Types the text (ASCII) into the cell; each plain arrow and page key then
// leaves it in its editor, the table's focus on the cell. The editor.
inline common::CGridInPlaceEdit* ExpectPlainArrowsKeepTheEditor(common::CTableView& view, int row, int col,
                                                                const std::string& text)
{
    common::CGridInPlaceEdit* editor = StartTyping(view, row, col, text.at(0));
    EXPECT_NE(editor, nullptr);
    if (!editor)
        return nullptr;
    QTest::keyClicks(editor->GetWidget(), QString::fromStdString(text.substr(1)));
    for (Qt::Key key : {Qt::Key_Down, Qt::Key_Up, Qt::Key_PageDown, Qt::Key_PageUp}) {
        PressKey(key);
        EXPECT_EQ(view.GetGrid()->GetFocusCell(), common::CCellID(row, col)) << key;
        // An editor the key closed is gone.
        EXPECT_EQ(OpenEditor(view), editor) << key;
        if (OpenEditor(view) != editor)
            return nullptr;
        EXPECT_EQ(view.FocusRow(), row) << key;
        EXPECT_EQ(editor->GetWindowText(), text) << key;
    }
    return editor;
}

// Ctrl+Down ends the open edit of the cell and moves the focus to the next
// row; the editor it opens there (where the cell takes typing) is given up.
inline void EndByCtrlDown(common::CTableView& view, int row, int col)
{
    PressKey(Qt::Key_Down, Qt::ControlModifier);
    EXPECT_EQ(view.GetGrid()->GetFocusCell(), common::CCellID(row + 1, col));
    if (OpenEditor(view))
        PressKey(Qt::Key_Escape);
}

// Types an entry the cell refuses (its editor stays open), then clicks
// another cell of the row that the table shows, which says why again and
// moves the table's focus there while the editor stays; the corrected text
// then ends the edit by Enter. The column clicked (-1 when none could be).
inline int CorrectAfterAClickElsewhere(common::CTableView& view, int row, int col, const std::string& refused,
                                       const std::string& corrected)
{
    TypeInto(view, row, col, refused);
    common::CGridInPlaceEdit* editor = OpenEditor(view);
    EXPECT_NE(editor, nullptr) << refused;
    CRect cell;
    int clicked = view.GetGrid()->GetColumnCount() - 1;
    while (clicked >= view.GetGrid()->GetFixedColumnCount() &&
           (clicked == col || !view.GetGrid()->GetCellRect(row, clicked, &cell)))
        --clicked;
    if (!editor || clicked < view.GetGrid()->GetFixedColumnCount())
        return -1;
    QTest::mouseClick(view.GetGrid()->GetWidget(), Qt::LeftButton, {},
                      QPoint((cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2));
    QApplication::processEvents();
    EXPECT_EQ(OpenEditor(view), editor);
    EXPECT_EQ(view.GetGrid()->GetFocusCell(), common::CCellID(row, clicked));
    editor->SetWindowText(corrected);
    QTest::keyClick(editor->GetWidget(), Qt::Key_Return);
    QApplication::processEvents();
    return clicked;
}

// The undo record names the edit's kind and cell (its two arguments); Undo,
// asked while the table's focus is on another cell, brings the table back to
// the cell (row, col).
template <class Record>
void ExpectUndoBackAt(const Record* record, int kind, int a1, int a2, common::CTableView& view, int row,
                      int col, const std::function<bool()>& undo)
{
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->kind, kind);
    EXPECT_EQ(record->a1, a1);
    EXPECT_EQ(record->a2, a2);
    view.SetGridFocus(row == 1 ? 2 : 1, col == 1 ? 2 : 1);
    ASSERT_TRUE(undo());
    EXPECT_EQ(view.FocusRow(), row);
    EXPECT_EQ(view.FocusColumn(), col);
}

// An entry that leaves the model as it was: refused (with a message or
// without a word), or the value the cell holds.
struct UnchangingEntry {
    const char* what;
    UINT open; // the table's window command
    int row, col;
    const char* text;
};

// Each entry typed into its table (an editor a refusal keeps open is given
// up by Esc): the cell shows what it showed, and the caller's check of the
// model, its undo history and its mark holds.
inline void ExpectEntriesChangeNothing(const std::vector<UnchangingEntry>& entries,
                                       const std::function<common::CTableView*(UINT)>& open,
                                       const std::function<void()>& unchanged)
{
    for (const UnchangingEntry& e : entries) {
        SCOPED_TRACE(e.what);
        common::CTableView* view = open(e.open);
        ASSERT_NE(view, nullptr);
        const std::string shown = Text(*view, e.row, e.col);
        TypeInto(*view, e.row, e.col, e.text);
        if (OpenEditor(*view))
            PressKey(Qt::Key_Escape);
        EXPECT_EQ(Text(*view, e.row, e.col), shown);
        unchanged();
    }
}

// An index or colour column emptied in row 1 of its table.
struct EmptiedCellCase {
    const char* column;
    UINT open;                                      // the table's window command
    std::vector<std::pair<int, const char*>> first; // typed into row 1 first
    int col;                                        // the column emptied
    std::function<int()> stored;                    // what the model then holds
    int expected;
    std::string shown;
};

// An emptied index cell: index 0, which the cell shows.
inline EmptiedCellCase EmptiedIndex(const char* column, UINT open,
                                    std::vector<std::pair<int, const char*>> first, int col,
                                    std::function<int()> stored)
{
    return {column, open, std::move(first), col, std::move(stored), 0, "0"};
}
// An emptied colour cell of a model that does not use colour 0: no colour,
// an empty cell.
inline EmptiedCellCase EmptiedColour(const char* column, UINT open,
                                     std::vector<std::pair<int, const char*>> first, int col,
                                     std::function<int()> stored)
{
    return {column, open, std::move(first), col, std::move(stored), -1, ""};
}

// Each case's table opened (a record inserted into an empty one), its first
// texts typed, then its column emptied: the model holds the expected value,
// the cell shows its text, and the emptying is one undo record.
inline void ExpectEmptiedCells(const std::vector<EmptiedCellCase>& cases,
                               const std::function<common::CTableView*(UINT)>& open,
                               const std::function<void()>& insert,
                               const std::function<std::size_t()>& records)
{
    for (const EmptiedCellCase& c : cases) {
        SCOPED_TRACE(c.column);
        common::CTableView* view = open(c.open);
        ASSERT_NE(view, nullptr);
        if (view->GetGrid()->GetRowCount() < 2)
            insert();
        for (const auto& [col, text] : c.first)
            TypeInto(*view, 1, col, text);
        ASSERT_NE(c.stored(), c.expected);
        const std::size_t before = records();
        EmptyCell(*view, 1, c.col);
        EXPECT_EQ(c.stored(), c.expected);
        EXPECT_EQ(Text(*view, 1, c.col), c.shown);
        EXPECT_EQ(records(), before + 1);
    }
}

// Types a number written with a decimal comma into the cell, whose answer
// is decided by what the cell holds: one that holds a number (or a
// function's name in its place) refuses it with the dialogs' message and
// keeps its editor open, and Esc then leaves the cell as it was; one that
// holds a name or free text takes it without a word and closes its editor.
inline void ExpectCommaNumberAnsweredByWhatTheCellHolds(common::CTableView& view, int row, int col,
                                                        const std::string& comma, bool holdsNumber)
{
    const std::string before = Text(view, row, col);
    platform::TestHook::Get().ClearMessages();
    TypeInto(view, row, col, comma);
    std::vector<std::string> said;
    for (const auto& m : platform::TestHook::Get().Messages())
        said.push_back(m.text);
    platform::TestHook::Get().ClearMessages();
    common::CGridInPlaceEdit* editor = OpenEditor(view);
    if (!holdsNumber) {
        EXPECT_TRUE(said.empty()) << comma << ": " << said.front();
        EXPECT_EQ(editor, nullptr) << comma;
        return;
    }
    EXPECT_EQ(said, std::vector<std::string>{"Please enter a number."}) << comma;
    ASSERT_NE(editor, nullptr) << "the refused " << comma << " closed its editor";
    QTest::keyClick(editor->GetWidget(), Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_EQ(Text(view, row, col), before) << comma;
    platform::TestHook::Get().ClearMessages();
}

// Texts that are numbers written with a decimal comma.
inline const std::vector<std::string>& CommaNumbers()
{
    static const std::vector<std::string> texts = {"12,5", "-0,35", ",5"};
    return texts;
}

// Types each of CommaNumbers into a cell that holds a name or free text,
// which takes it without a word and shows it as typed.
inline void ExpectCommaNumbersTakenAsText(common::CTableView& view, int row, int col)
{
    for (const std::string& comma : CommaNumbers()) {
        ExpectCommaNumberAnsweredByWhatTheCellHolds(view, row, col, comma, false);
        EXPECT_EQ(Text(view, row, col), comma);
    }
}

// Clicks the cell until it shows the text (at most a whole cycle of eight).
inline void ClickUntil(common::CTableView& view, int row, int col, const std::string& text)
{
    for (int i = 0; i < 8 && Text(view, row, col) != text; ++i)
        Click(view, row, col);
    ASSERT_EQ(Text(view, row, col), text);
}

// Types the number with a point into the cell, which then shows `shown`, and
// the same number with a decimal comma, which is refused with the dialogs'
// message; Esc then leaves the cell as the first number left it.
inline void ExpectPointTakenAndCommaRefused(common::CTableView& view, int row, int col,
                                            const std::string& point, const std::string& shown)
{
    TypeInto(view, row, col, point);
    EXPECT_EQ(Text(view, row, col), shown);
    std::string comma = point;
    std::replace(comma.begin(), comma.end(), '.', ',');
    ExpectCommaNumberAnsweredByWhatTheCellHolds(view, row, col, comma, true);
}

} // namespace common::testing
