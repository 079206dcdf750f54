// A Dralo program started in a scratch folder: a program folder with the
// default data file, the parameter, pattern and string files, the material
// database beside it, settings in the scratch folder, and scripted answers
// for every message box and file dialog.
#pragma once
#include "common/testing/TestFiles.h"
#include "dralo/app/BitmapView.h"
#include "dralo/app/DraloApp.h"
#include "dralo/app/DraloDoc.h"
#include "dralo/app/MainFrame.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace dralo::test {

// The scratch folder of one test.
std::string ScratchFolder();
using common::testing::ReadBytes;
using common::testing::WriteBytes;
// A copy of examples/<example> in the folder under the given name.
std::string CopyExample(const std::string& example, const std::string& folder, const std::string& name);
// examples/<name>.drl copied into the folder as <as>.drl, beside its bitmap
// <name>.bmp; the data file's path.
std::string CopyModel(const std::string& name, const std::string& folder, const std::string& as);
// Runs dralo-calc with the arguments in the folder; true on status 0.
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
    CDraloDoc* Doc() const;
    std::string MainTitle() const;
    // The texts of the message boxes shown so far (but the OpenGL set-up's
    // message where the platform has none).
    std::vector<std::string> Messages() const;
    // Whether the command is enabled, as when its menu opens.
    bool CommandEnabled(UINT id) const;
    // Runs a command as the menu does.
    void Command(UINT id) const;

    std::string m_work;
    std::string m_programFolder;
    std::unique_ptr<CDraloApp> m_app;
};

} // namespace dralo::test
