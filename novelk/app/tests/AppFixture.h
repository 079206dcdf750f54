// A Novelk program started in a scratch folder: a program folder with the
// parameter, colour, pattern and string files and the start-up model, the
// material database beside it, settings in the scratch folder, and scripted
// answers for every message box and file dialog.
#pragma once
#include "common/testing/TestFiles.h"
#include "novelk/app/AppEngineHost.h"
#include "novelk/app/MainFrame.h"
#include "novelk/app/NovelkApp.h"
#include "novelk/app/NovelkDoc.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace novelk::test {

// The scratch folder of one test.
std::string ScratchFolder();
using common::testing::ReadBytes;
using common::testing::WriteBytes;
// A copy of examples/<example> in the scratch folder's work folder, under
// the given name.
std::string CopyExample(const std::string& example, const std::string& name);
// Runs novelk-calc with the arguments in the folder; true on status 0.
bool RunDriver(const std::string& folder, const std::string& arguments);

class AppFixture : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;
    // Prepares the program folder (without the files named in leaveOut).
    void PrepareProgramFolder(const std::vector<std::string>& leaveOut = {});
    // Runs the start-up with the given command line.
    BOOL Start(const std::vector<std::string>& arguments = {});

    CMainFrame* Main() const;
    CNovelkDoc* Doc() const;
    // The texts of the message boxes shown so far (but the OpenGL set-up's
    // message where the platform has none).
    std::vector<std::string> Messages() const;
    // Whether the item of a top-level menu is enabled, as when its menu opens.
    bool MenuItemEnabled(UINT id) const;

    std::string m_programFolder;
    std::string m_work; // the working folder
    std::unique_ptr<CNovelkApp> m_app;
};

} // namespace novelk::test
