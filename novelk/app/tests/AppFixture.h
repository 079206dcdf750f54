// A Novelk program started in a scratch folder: a program folder with the
// parameter, colour, pattern and string files and the start-up model, the
// material database beside it, settings in the scratch folder, and scripted
// answers for every message box and file dialog.
#pragma once
#include "common/testing/ScratchProgram.h"
#include "common/testing/TestFiles.h"
#include "novelk/app/AppEngineHost.h"
#include "novelk/app/MainFrame.h"
#include "novelk/app/NovelkApp.h"
#include "novelk/app/NovelkDoc.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace novelk::test {

using common::testing::ScratchFolder;
using common::testing::ReadBytes;
using common::testing::WriteBytes;
// A copy of examples/<example> in the scratch folder's work folder, under
// the given name.
std::string CopyExample(const std::string& example, const std::string& name);
// Runs novelk-calc with the arguments in the folder; true on status 0.
bool RunDriver(const std::string& folder, const std::string& arguments);
// Types the colour's conductivity into the open Colours table, as a user
// edits it.
void TypeLambda(int colour, const std::string& text);

class AppFixture : public common::testing::ScratchProgramFixture<CNovelkApp, CMainFrame> {
  protected:
    void GiveProgramFolder(CNovelkApp& app) override;
    // Prepares the program folder (without the files named in leaveOut).
    void PrepareProgramFolder(const std::vector<std::string>& leaveOut = {});

    CNovelkDoc* Doc() const;
};

} // namespace novelk::test
