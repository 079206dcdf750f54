// Working a table as a user does: typing into a cell (the first key opens
// the editor, Enter or another key ends it), clicking a cell (the action of a
// cell that takes no typing), and reading what a cell shows; a number typed
// with a point and with a decimal comma.
#pragma once
#include "common/ui/GridInPlaceEdit.h"
#include "common/ui/TableView.h"
#include "platform/ui/Frame.h"
#include "platform/ui/TestHook.h"

#include <QApplication>
#include <QTest>
#include <QWidget>
#include <algorithm>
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
