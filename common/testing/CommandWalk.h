// A walk through a modal window's commands as a user would give them: every
// item of its menus, toolbars and accelerator tables, in that order, each
// given to the open window when its update rule enables it; the walk must
// come back from every one (no crash, no hang). Header-only; used by the
// tests, never by a program.
#pragma once
#include "common/testing/CommandSurvey.h"

#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QTimer>
#include <functional>
#include <string>
#include <vector>

namespace common::testing {

struct CommandWalk {
    // The captions of the commands given, in the order given.
    std::vector<std::string> given;
    // Those whose update rule disabled them each time the walk came by.
    std::vector<std::string> neverEnabled;
};

namespace detail {

// The check mark the command's update rule gives it in the window.
inline int CheckOf(CDialog& dlg, UINT id)
{
    CCmdUI ui(id);
    ui.DoUpdate(&dlg, TRUE);
    return ui.m_nCheck;
}

// Gives the command to the window when its update rule enables it; true
// when it ran. A command that runs until Esc (Play, a continuous rotation)
// gets the Esc key as a user gives it, every 100 ms while the command keeps
// the events going.
inline bool GiveCommand(CDialog& dlg, UINT id)
{
    QTimer esc;
    esc.setInterval(100);
    QObject::connect(&esc, &QTimer::timeout, [&dlg] {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(dlg.GetWidget(), &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(dlg.GetWidget(), &release);
    });
    esc.start();
    const bool ran = dlg.ExecuteCommand(id);
    esc.stop();
    QCoreApplication::processEvents();
    return ran;
}

} // namespace detail

// The answers of a walk's windows: every dialog confirmed with what it
// shows (OK), every file dialog on its proposal, printing into the PDF file.
inline platform::TestHook::StandingAnswers ConfirmingAnswers(const std::string& printPdf)
{
    return {[](CDialog& d) { d.ClickButton(IDOK); }, true, printPdf};
}

// Opens the modal window of class Dlg by the main window's command and
// gives it every command of its bars, in rounds: first as the window opens,
// then in each of `windowStates` (set on the window as it opens), then as
// it opens once more; each round gives the commands that no round before
// could, as they may need a state or an earlier command. A switch that a
// command turns on (its item checked after it) is given again, so that the
// window goes on as it was. A command that ends the window (Exit, Esc) is
// given once; the window then opens again for the commands after it. The
// windows the commands open take `answers` (TestHook::SetStandingAnswers: a
// dialog script, file names, a printer); the hook's standing answers are
// dropped afterwards.
template <class Dlg>
CommandWalk WalkModalWindowCommands(CFrameWnd& main, UINT command, const CommandBars& bars,
                                    const platform::TestHook::StandingAnswers& answers,
                                    std::vector<std::function<void(Dlg&)>> windowStates = {})
{
    // The bars are read once the window is up: a window may register its
    // resources as it first opens.
    std::vector<std::pair<UINT, std::string>> commands;
    std::vector<bool> given;
    bool read = false;
    CommandWalk walk;
    auto& hook = platform::TestHook::Get();
    hook.SetStandingAnswers(answers);
    windowStates.insert(windowStates.begin(), [](Dlg&) {});
    windowStates.push_back([](Dlg&) {});
    for (const auto& state : windowStates) {
        std::size_t next = 0;
        while (!read || next < commands.size()) {
            const std::size_t from = next;
            bool opened = false;
            hook.PushDialogScript([&](CDialog& d) {
                auto* dlg = dynamic_cast<Dlg*>(&d);
                if (!dlg)
                    return;
                opened = true;
                if (!read) {
                    commands = detail::BarCommands(bars);
                    given.assign(commands.size(), false);
                    read = true;
                }
                state(*dlg);
                QCoreApplication::processEvents();
                for (; next < commands.size() && !dlg->IsEnded(); ++next) {
                    const UINT id = commands[next].first;
                    const int check = detail::CheckOf(*dlg, id);
                    if (given[next] || !detail::GiveCommand(*dlg, id))
                        continue;
                    given[next] = true;
                    walk.given.push_back(commands[next].second);
                    if (!dlg->IsEnded() && check == 0 && detail::CheckOf(*dlg, id) == 1)
                        detail::GiveCommand(*dlg, id);
                }
            });
            main.ExecuteCommand(command);
            QCoreApplication::processEvents();
            if (!opened) {
                hook.NextDialogScript(); // the window did not open: its script goes
                ADD_FAILURE() << bars.window << " did not open";
                break;
            }
            if (next == from && !commands.empty()) {
                ADD_FAILURE() << bars.window << " ended before any command";
                break;
            }
        }
    }
    hook.SetStandingAnswers({});
    for (std::size_t k = 0; k < commands.size(); ++k)
        if (!given[k])
            walk.neverEnabled.push_back(commands[k].second);
    return walk;
}

} // namespace common::testing
