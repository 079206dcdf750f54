// A Parven program started in a scratch folder of the test's own: a program
// folder with the parameter, colour, pattern and string files and the
// start-up model, the material database beside it, settings in the scratch
// folder, and scripted answers for every message box and file dialog.
#pragma once
#include "common/testing/ScratchProgram.h"
#include "common/testing/TestFiles.h"
#include "parven/app/AppEngineHost.h"
#include "parven/app/MainFrame.h"
#include "parven/app/OpenWindows.h"
#include "parven/app/ParvenApp.h"
#include "parven/app/ParvenDoc.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace parven::test {

using common::testing::ReadBytes;
using common::testing::ScratchFolder;
using common::testing::WriteBytes;

// examples/<example> copied to the path.
std::string CopyExampleTo(const std::string& example, const std::string& path);
// Runs parven-calc with the arguments in the folder; true on status 0.
bool RunParvenCalc(const std::string& folder, const std::string& arguments);

class AppFixture : public common::testing::ScratchProgramFixture<CParvenApp, CMainFrame> {
  protected:
    void GiveProgramFolder(CParvenApp& app) override;
    // Fills the program folder but for the files named.
    void PrepareProgramFolder(const std::vector<std::string>& without = {});

    CParvenDoc* Doc() const;
    // The texts of the message boxes shown so far, but for the 3D view's
    // OpenGL message, which the offscreen platform always gives.
    std::vector<std::string> Messages() const { return MessageTexts(true); }
};

} // namespace parven::test
