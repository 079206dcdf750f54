// A survey of a running program's commands: for every item of the menus,
// toolbars and accelerator tables of each of its windows, whether some
// target on the window's command route has a command handler (the CN_QUERY
// the platform greys an item by), and whether the item's update handler
// enables it in at least one of the states the test sets up (the model
// before and after a calculation, each window active, each state of a
// window). A command that no route handles is greyed for good; one that is
// handled but never enabled cannot run either. The program hands over its
// windows and how to open them; the tests compare the two lists with lists
// of their own, each entry with its reason. Header-only; used by the tests,
// never by a program.
#pragma once
#include "platform/core/StringTable.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/Frame.h"
#include "platform/ui/Resources.h"
#include "platform/ui/TestHook.h"

#include <QCoreApplication>
#include <QKeySequence>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <sstream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace common::testing {

// The menus, toolbars and accelerator tables (by resource id) of one window
// that carries them, such as the main window or an output window, under the
// name the survey's lists give that window.
struct CommandBars {
    std::string window;
    std::vector<UINT> menus;
    std::vector<UINT> toolbars;
    std::vector<UINT> accelerators;
};

// Called by a window's opener with the target whose route the window's
// commands take, once for every state of the window the opener sets up.
using VisitRoute = std::function<void(CCmdTarget& route)>;

// One window of the program: its name in messages, the bars whose commands
// its route serves (several windows may share the main window's bars) and
// how it opens. The opener calls the visit while the window is open and
// active, and not at all when the window cannot open in the model's state.
struct SurveyedWindow {
    std::string name;
    const CommandBars* bars = nullptr;
    std::function<void(const VisitRoute&)> open;
};

// A state of the model the windows are opened in ("without results").
struct SurveyState {
    std::string name;
    std::function<void()> setUp;
};

// An item in one of the survey's lists: the window whose bars hold it and
// its caption (the menu path, else the tool tip, else the key).
struct SurveyItem {
    std::string window;
    std::string caption;
    bool operator==(const SurveyItem&) const = default;
    bool operator<(const SurveyItem& o) const
    {
        return std::tie(window, caption) < std::tie(o.window, o.caption);
    }
};

struct CommandSurvey {
    // No target on any route that carries the item has a command handler.
    std::vector<SurveyItem> withoutHandler;
    // Some target handles the command, but its update handler disabled it
    // in every state and window the survey reached.
    std::vector<SurveyItem> neverEnabled;
};

namespace detail {

// A menu caption without its mnemonic marks and accelerator text.
inline std::string PlainCaption(const std::string& text)
{
    std::string plain;
    for (size_t i = 0; i < text.size() && text[i] != '\t'; ++i) {
        if (text[i] == '&' && i + 1 < text.size() && text[i + 1] != '&')
            continue;
        plain += text[i];
    }
    return plain;
}

inline std::string KeyCaption(const platform::Accelerator& a)
{
    int mods = 0;
    if (a.flags & platform::FCONTROL)
        mods |= Qt::ControlModifier;
    if (a.flags & platform::FSHIFT)
        mods |= Qt::ShiftModifier;
    if (a.flags & platform::FALT)
        mods |= Qt::AltModifier;
    const int key = platform::QtKeyFromVirtualKey(a.key);
    if (!key)
        return "key " + std::to_string(a.key);
    return "key " + QKeySequence(mods | key).toString().toStdString();
}

// The commands of a window's bars, each once, in the order of the menus,
// then the toolbars, then the accelerators, with the caption of the first
// place it appears.
inline std::vector<std::pair<UINT, std::string>> BarCommands(const CommandBars& bars)
{
    std::vector<std::pair<UINT, std::string>> commands;
    const auto add = [&](UINT id, const std::string& caption) {
        if (id == 0 || id == ID_SEPARATOR)
            return;
        for (const auto& c : commands)
            if (c.first == id)
                return;
        commands.emplace_back(id, caption);
    };
    const auto& resources = platform::Resources::Get();
    std::function<void(const std::vector<platform::MenuItem>&, const std::string&)> walk =
        [&](const std::vector<platform::MenuItem>& items, const std::string& path) {
            for (const auto& item : items) {
                const std::string caption = path + PlainCaption(item.text);
                if (!item.popup.empty())
                    walk(item.popup, caption + " > ");
                else
                    add(item.id, caption);
            }
        };
    for (UINT menu : bars.menus) {
        const platform::MenuTemplate* t = resources.FindMenu(menu);
        EXPECT_NE(t, nullptr) << bars.window << ": no menu " << menu;
        if (t)
            walk(t->items, "");
    }
    for (UINT toolbar : bars.toolbars) {
        const platform::ToolBarTemplate* t = resources.FindToolBar(toolbar);
        EXPECT_NE(t, nullptr) << bars.window << ": no toolbar " << toolbar;
        if (!t)
            continue;
        for (UINT id : t->buttons) {
            const std::string prompt = platform::LoadString(id);
            const size_t tip = prompt.find('\n');
            add(id, "toolbar " + (tip == std::string::npos ? std::to_string(id) : prompt.substr(tip + 1)));
        }
    }
    for (UINT table : bars.accelerators) {
        const platform::AcceleratorTable* t = resources.FindAccelerators(table);
        EXPECT_NE(t, nullptr) << bars.window << ": no accelerator table " << table;
        if (t)
            for (const auto& a : t->entries)
                add(a.command, KeyCaption(a));
    }
    return commands;
}

} // namespace detail

// Opens every window in every state and asks each window's route about
// every command of its bars.
inline CommandSurvey SurveyCommands(const std::vector<SurveyedWindow>& windows,
                                    const std::vector<SurveyState>& states)
{
    struct Seen {
        bool handled = false;
        bool enabled = false;
    };
    std::map<const CommandBars*, std::map<UINT, Seen>> seen;
    std::map<std::string, bool> visited;
    for (const SurveyState& state : states) {
        state.setUp();
        QCoreApplication::processEvents();
        for (const SurveyedWindow& w : windows) {
            // The bars are read once the window is up: a window may
            // register its resources as it first opens.
            w.open([&](CCmdTarget& route) {
                visited[w.name] = true;
                for (const auto& [id, caption] : detail::BarCommands(*w.bars)) {
                    Seen& s = seen[w.bars][id];
                    s.handled = s.handled || route.OnCmdMsg(id, CN_QUERY, nullptr);
                    CCmdUI ui(id);
                    ui.DoUpdate(&route, TRUE);
                    s.enabled = s.enabled || ui.m_bEnabled;
                }
            });
            QCoreApplication::processEvents();
        }
    }
    CommandSurvey survey;
    std::vector<const CommandBars*> done;
    for (const SurveyedWindow& w : windows) {
        EXPECT_TRUE(visited[w.name]) << w.name << " did not open in any state";
        if (std::find(done.begin(), done.end(), w.bars) != done.end())
            continue;
        done.push_back(w.bars);
        for (const auto& [id, caption] : detail::BarCommands(*w.bars)) {
            const Seen s = seen[w.bars][id];
            if (!s.handled)
                survey.withoutHandler.push_back({w.bars->window, caption});
            else if (!s.enabled)
                survey.neverEnabled.push_back({w.bars->window, caption});
        }
    }
    return survey;
}

// A window of the main frame's client area that a command of the main
// window opens (or activates), or that opens with the window the command
// opens (then it is activated): its route is the main window's with the
// window's view active. `TView` is the class of the window's view;
// `windowStates` (none: the window as it opens) each set the view into one
// of its states before the route is visited.
template <class TView>
std::function<void(const VisitRoute&)>
OpenViewByCommand(CMDIFrameWnd& main, UINT command,
                  std::vector<std::function<void(TView&)>> windowStates = {})
{
    return [&main, command, windowStates](const VisitRoute& visit) {
        const auto active = [&main]() -> TView* {
            CMDIChildWnd* child = main.MDIGetActive();
            return child ? dynamic_cast<TView*>(child->GetActiveView()) : nullptr;
        };
        main.ExecuteCommand(command);
        QCoreApplication::processEvents();
        if (!active())
            for (CMDIChildWnd* child : main.GetMDIChildren())
                if (dynamic_cast<TView*>(child->GetActiveView())) {
                    child->MDIActivate();
                    QCoreApplication::processEvents();
                    break;
                }
        TView* view = active();
        if (!view)
            return;
        if (windowStates.empty())
            visit(main);
        for (const auto& state : windowStates) {
            state(*view);
            QCoreApplication::processEvents();
            visit(main);
        }
    };
}

// A modal window that a command of the main window opens; `windowStates`
// (none: the window as it opens) each set the window into one of its states
// before its route is visited. The window is then closed.
template <class Dlg>
std::function<void(const VisitRoute&)>
OpenModalByCommand(CFrameWnd& main, UINT command, std::vector<std::function<void(Dlg&)>> windowStates = {})
{
    return [&main, command, windowStates](const VisitRoute& visit) {
        bool ran = false;
        auto& hook = platform::TestHook::Get();
        hook.PushDialogScript([&](CDialog& d) {
            auto* dlg = dynamic_cast<Dlg*>(&d);
            if (!dlg)
                return;
            ran = true;
            if (windowStates.empty())
                visit(*dlg);
            for (const auto& state : windowStates) {
                state(*dlg);
                QCoreApplication::processEvents();
                visit(*dlg);
            }
            if (!dlg->IsEnded())
                dlg->EndDialog(IDCANCEL);
        });
        main.ExecuteCommand(command);
        QCoreApplication::processEvents();
        if (!ran)
            hook.NextDialogScript(); // the window did not open: its script goes
    };
}

// A state of a window: a command given to the open window, run when its
// update rule enables it.
template <class TWindow> std::function<void(TWindow&)> Given(UINT id)
{
    return [id](TWindow& w) { w.ExecuteCommand(id); };
}

// An entry of a test's own list: the item and why it is there.
struct ExpectedItem {
    std::string window;
    std::string caption;
    std::string reason;
};

// Expects the survey's list to hold exactly the expected items; what
// differs is named, and the list found is printed in the form of the test's
// own list.
inline void ExpectSurveyList(const std::vector<SurveyItem>& found, const std::vector<ExpectedItem>& expected,
                             const std::string& what)
{
    std::vector<SurveyItem> want;
    for (const ExpectedItem& e : expected)
        want.push_back({e.window, e.caption});
    bool same = true;
    for (const SurveyItem& f : found)
        if (std::find(want.begin(), want.end(), f) == want.end()) {
            ADD_FAILURE() << what << ", not expected: " << f.window << ": " << f.caption;
            same = false;
        }
    for (const SurveyItem& w : want)
        if (std::find(found.begin(), found.end(), w) == found.end()) {
            ADD_FAILURE() << what << ", expected but not found: " << w.window << ": " << w.caption;
            same = false;
        }
    if (!same) {
        std::ostringstream list;
        for (const SurveyItem& f : found)
            list << "    {\"" << f.window << "\", \"" << f.caption << "\", \"\"},\n";
        ADD_FAILURE() << what << " as found:\n" << list.str();
    }
}

// Expects the survey's items without a handler and its items never enabled
// to be exactly the test's own lists of each.
inline void ExpectSurveyLists(const CommandSurvey& survey, const std::vector<ExpectedItem>& withoutHandler,
                              const std::vector<ExpectedItem>& neverEnabled)
{
    ExpectSurveyList(survey.withoutHandler, withoutHandler, "items without a handler");
    ExpectSurveyList(survey.neverEnabled, neverEnabled, "items never enabled");
}

} // namespace common::testing
