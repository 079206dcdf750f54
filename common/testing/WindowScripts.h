// Test helpers over a program's modal windows (the output windows above all):
// the script a test runs inside the next window that opens, a menu item of
// the window after its update handler ran, the enable and check table of a
// window's commands, and the lines of a listing as a test compares them.
// Header-only; used by the programs' window tests.
#pragma once
#include "platform/ui/Dialog.h"
#include "platform/ui/TestHook.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <functional>
#include <gtest/gtest.h>
#include <initializer_list>
#include <sstream>
#include <string>
#include <vector>

namespace common::testing {

// Runs `script` inside the next modal window, a `Dlg`, that opens; the window
// then ends with `endCode` unless the script ended it. `ran` (when given)
// tells whether a window opened.
template <class Dlg> void PushWindowScript(std::function<void(Dlg&)> script, int endCode, bool* ran = nullptr)
{
    platform::TestHook::Get().PushDialogScript([script = std::move(script), endCode, ran](CDialog& d) {
        auto& dlg = static_cast<Dlg&>(d);
        if (ran)
            *ran = true;
        script(dlg);
        if (!dlg.IsEnded())
            dlg.EndDialog(endCode);
    });
}

// A menu item of the window after its popup opened (its update handler ran);
// null when the menu has none.
inline QAction* WindowMenuItem(CDialog& dlg, UINT id)
{
    for (QAction* top : dlg.GetMenuBar()->actions()) {
        QMenu* menu = top->menu();
        if (!menu)
            continue;
        emit menu->aboutToShow();
        for (QAction* a : menu->actions())
            if (a->data().toUInt() == id)
                return a;
    }
    return nullptr;
}

// One row of a command table: the command, whether it is enabled, and its
// check mark (-1: not asked).
struct CommandRow {
    UINT id;
    bool enabled;
    int checked;
};

// Checks each row against the window's own command state (`CommandState`).
template <class Dlg> void ExpectCommandRows(const Dlg& dlg, std::initializer_list<CommandRow> rows)
{
    for (const CommandRow& r : rows) {
        bool enable = false;
        int check = -1;
        dlg.CommandState(r.id, enable, check);
        EXPECT_EQ(enable, r.enabled) << r.id;
        if (r.checked >= 0) {
            EXPECT_EQ(check, r.checked) << r.id;
        }
    }
}

// The lines of a text with the characters of `trailing` left out at their
// ends and the empty lines at both ends of the text left out.
inline std::vector<std::string> TextLines(const std::string& text, const std::string& trailing = " \r")
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        while (!line.empty() && trailing.find(line.back()) != std::string::npos)
            line.pop_back();
        lines.push_back(line);
    }
    while (!lines.empty() && lines.front().empty())
        lines.erase(lines.begin());
    while (!lines.empty() && lines.back().empty())
        lines.pop_back();
    return lines;
}

} // namespace common::testing
