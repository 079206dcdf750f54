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
#include <functional>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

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

// The records as text, a record a line, of the fields given (enumerations
// as their numbers): what the keys typed into another table may not change.
template <class Records, class... Fields> std::string RecordsText(const Records& records, Fields... fields)
{
    const auto text = [](const auto& v) {
        using T = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<T, std::string>)
            return v;
        else if constexpr (std::is_enum_v<T>)
            return std::to_string(static_cast<long long>(v));
        else
            return std::to_string(v);
    };
    std::string out;
    for (const auto& r : records) {
        ((out += text(r.*fields) + " "), ...);
        out += "\n";
    }
    return out;
}

// The program's table of the class, opened (or activated) by its command.
template <class T, class App> T& OpenTable(App& app, CFrameWnd& main, UINT command)
{
    EXPECT_TRUE(main.ExecuteCommand(command)) << command;
    T* view = app.template FindView<T>();
    EXPECT_NE(view, nullptr) << command;
    return *view;
}

// A record inserted after the table's first row by its Insert After command.
inline void InsertAfterFirstRow(CFrameWnd& main, common::CTableView& table, UINT insertAfter)
{
    table.SetGridFocus(1, table.GetGrid()->GetFixedColumnCount());
    ASSERT_TRUE(main.ExecuteCommand(insertAfter));
}

// The table becomes the window the user works in, at the cell.
inline void WorkIn(CMDIFrameWnd& main, common::CTableView& table, int row, int col)
{
    table.SetGridFocus(row, col);
    main.MDIActivate(table.GetParentFrame());
    table.GetGrid()->SetFocus();
    QApplication::processEvents();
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

// One link between tables: the table typed in, made ready; what the user
// does there that shows something in another table (a value typed, an
// arrow key); whether the other table shows it; the keys that follow and
// whether they did what they do in the table typed in.
struct TableLink {
    std::string name;
    std::function<common::CTableView&()> open;
    std::function<void(common::CTableView&)> reach;
    std::function<bool()> shown;
    std::function<void()> keys;
    std::function<bool()> typed;
    // The keys edit a colour (the Colours table's own links).
    bool editsColours = false;
};

// The lines of two texts, one a line, agree; else the lines that differ.
inline void ExpectSameLines(const std::string& before, const std::string& after, const std::string& what)
{
    std::istringstream a(before), b(after);
    for (int line = 0; a || b; ++line) {
        std::string x, y;
        std::getline(a, x);
        std::getline(b, y);
        EXPECT_EQ(y, x) << what << ": line " << line;
    }
}

// Each link in turn: the other table follows, the table typed in keeps the
// keyboard before and after the keys, the keys reach it, and no colour
// changes (colours: the program's colours as text). after: what puts the
// tables back for the next link.
inline void ExpectEveryLinkKeepsTheKeyboard(CMDIFrameWnd& main, const std::vector<TableLink>& links,
                                            const std::function<std::string()>& colours,
                                            const std::function<void()>& after = {})
{
    for (const TableLink& link : links) {
        SCOPED_TRACE(link.name);
        common::CTableView& table = link.open();
        const std::string before = colours();
        link.reach(table);
        EXPECT_TRUE(link.shown()) << "the other table did not follow";
        ExpectKeyboardIn(main, table, link.name);
        link.keys();
        ExpectKeyboardIn(main, table, link.name + ", the keys after it");
        EXPECT_TRUE(link.typed()) << "the keys did not reach the table";
        if (!link.editsColours)
            ExpectSameLines(before, colours(), "a colour changed");
        if (after)
            after();
    }
}

} // namespace common::testing
