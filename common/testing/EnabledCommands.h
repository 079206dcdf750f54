// Every command a user can give a program's main window in the state it is
// in: each item of its menus, toolbars and accelerator tables that its
// update rule enables when the walk comes to it, given once, with every
// dialog and file dialog cancelled and every message box on its default
// button. Header-only; used by the tests, never by a program.
#pragma once
#include "common/testing/CommandSurvey.h"
#include "common/testing/DecoyFiles.h"
#include "platform/core/Folders.h"

#include <QCoreApplication>
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace common::testing {

// Gives the commands of the bars to the main window, but those in `skipped`
// (a command that ends the program); the captions of those given.
inline std::vector<std::string> GiveEnabledCommands(CFrameWnd& main, const CommandBars& bars,
                                                    const std::vector<UINT>& skipped)
{
    auto& hook = platform::TestHook::Get();
    hook.SetStandingAnswers({[](CDialog& d) { d.ClickButton(IDCANCEL); }, false, {}});
    std::vector<std::string> given;
    for (const auto& [id, caption] : detail::BarCommands(bars)) {
        if (std::find(skipped.begin(), skipped.end(), id) != skipped.end())
            continue;
        CCmdUI ui(id);
        ui.DoUpdate(&main, TRUE);
        if (!ui.m_bEnabled)
            continue;
        main.ExecuteCommand(id);
        QCoreApplication::processEvents();
        given.push_back(caption);
    }
    hook.SetStandingAnswers({});
    return given;
}

// A model without a file saved with Save As under `refused` in `folder`, a
// name a folder has (the dialog is accepted, so its folder becomes current,
// and the Save refused: the model stays without a file), then every command
// enabled for it given (GiveEnabledCommands): the result files of that
// folder (WriteDecoys) stay as they were.
inline void ExpectNoCommandTouchesTheFolderOfARefusedSaveAs(CFrameWnd& main, const CommandBars& bars,
                                                            const std::string& folder,
                                                            const std::string& refused,
                                                            const std::vector<UINT>& skipped)
{
    namespace fs = std::filesystem;
    WriteDecoys(folder);
    fs::create_directories(fs::path(folder) / refused);
    const auto before = FolderContents(folder);
    platform::TestHook::Get().PushFileDialogAnswer({(fs::path(folder) / refused).string()});
    main.ExecuteCommand(ID_FILE_SAVE_AS);
    QCoreApplication::processEvents();
    ASSERT_EQ(fs::canonical(platform::WorkingFolder()), fs::canonical(folder));
    EXPECT_FALSE(GiveEnabledCommands(main, bars, skipped).empty());
    EXPECT_EQ(FolderContents(folder), before);
}

} // namespace common::testing
