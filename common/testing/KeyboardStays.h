// The keyboard stays where the user types: a table whose focus cell moves
// another table or view (a colour shown in the Colours table, a line in the
// Grid table) is still the active window afterwards, its grid has the
// keyboard, and the keys that follow go to it. Header-only; used by the
// programs' window tests.
#pragma once
#include "common/ui/TableView.h"
#include "platform/ui/Frame.h"

#include <QApplication>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>
#include <string>

namespace common::testing {

// The table's window is the active one and its grid (or the grid's editor)
// has the keyboard.
inline void ExpectKeyboardIn(CMDIFrameWnd& main, common::CTableView& table, const std::string& what)
{
    QApplication::processEvents();
    CMDIChildWnd* active = main.MDIGetActive();
    ASSERT_NE(active, nullptr) << what;
    EXPECT_EQ(active->GetActiveView(), &table) << what << ": another window became the active one";
    QWidget* grid = table.GetGrid()->GetWidget();
    QWidget* focus = QApplication::focusWidget();
    EXPECT_TRUE(focus && (focus == grid || grid->isAncestorOf(focus)))
        << what << ": the keyboard went to " << (focus ? focus->metaObject()->className() : "nothing");
}

// The table at its last row: a table of more rows than its window shows
// has to scroll to go to any of its first ones.
inline void ShowLastRow(common::CTableView& table)
{
    common::CGridCtrl* grid = table.GetGrid();
    table.SetGridFocus(grid->GetRowCount() - 1, grid->GetFixedColumnCount());
    QApplication::processEvents();
    ASSERT_GT(grid->GetTopLeftNonFixedCell().row, grid->GetFixedRowCount()) << "the table shows all its rows";
}

// A key typed where the keyboard is, as the user types it.
inline void KeyWhereTheKeyboardIs(Qt::Key key)
{
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    QTest::keyClick(focus, key);
    QApplication::processEvents();
}

// Text typed where the keyboard is, ended by Enter.
inline void TypeWhereTheKeyboardIs(const std::string& text)
{
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    // The first key opens the grid's editor, which takes the others.
    QTest::keyClicks(focus, QString::fromStdString(text.substr(0, 1)));
    QApplication::processEvents();
    if (text.size() > 1) {
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        QTest::keyClicks(QApplication::focusWidget(), QString::fromStdString(text.substr(1)));
    }
    KeyWhereTheKeyboardIs(Qt::Key_Return);
}

} // namespace common::testing
