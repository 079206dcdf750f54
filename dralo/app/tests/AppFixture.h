// A Dralo program started in a scratch folder: a program folder with the
// default data file, the parameter, pattern and string files, the material
// database beside it, settings in the scratch folder, and scripted answers
// for every message box and file dialog.
#pragma once
#include "common/testing/ScratchProgram.h"
#include "common/testing/TestFiles.h"
#include "dralo/app/BitmapView.h"
#include "dralo/app/DraloApp.h"
#include "dralo/app/DraloDoc.h"
#include "dralo/app/MainFrame.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace dralo::test {

using common::testing::ScratchFolder;
using common::testing::ReadBytes;
using common::testing::WriteBytes;
// A copy of examples/<example> in the folder under the given name.
std::string CopyExample(const std::string& example, const std::string& folder, const std::string& name);
// examples/<name>.drl copied into the folder as <as>.drl, beside its bitmap
// <name>.bmp; the data file's path.
std::string CopyModel(const std::string& name, const std::string& folder, const std::string& as);
// Runs dralo-calc with the arguments in the folder; true on status 0.
bool RunDriver(const std::string& folder, const std::string& arguments);

class AppFixture : public common::testing::ScratchProgramFixture<CDraloApp, CMainFrame> {
  protected:
    void GiveProgramFolder(CDraloApp& app) override;
    // Prepares the program folder (without the files named in leaveOut).
    void PrepareProgramFolder(const std::vector<std::string>& leaveOut = {});

    CDraloDoc* Doc() const;
    std::string MainTitle() const;
    // Whether the command is enabled, as when its menu opens.
    bool CommandEnabled(UINT id) const;
    // Runs a command as the menu does.
    void Command(UINT id) const;
    // The program started on a copy of the wall example, its model open.
    void StartWithWall();
    // The next dialog runs the script.
    static void Script(std::function<void(CDialog&)> script);
    // Closes the model without saving and ends the program as File > Exit
    // does ("Dralo.prm" is written when the settings changed).
    void ExitProgram();
    // The text of the Text Output window's Results page.
    std::string ResultsPage() const;

    // A field's entry: taken or refused (with one message) as OK checks it.
    struct FieldCase {
        UINT command, control;
        const char* text;
        bool taken;
    };
    // Types the entry, leaves the field, checks the dialog's fields and
    // cancels; the entries that went otherwise than expected.
    static void CheckField(CDialog& d, const FieldCase& c, std::vector<std::string>& unexpected);
    // Each case in its command's dialog; the cases that went otherwise.
    std::vector<std::string> CheckFields(const std::vector<FieldCase>& cases) const;
};

// The program started without a model, and a copy of the wall example
// (with its bitmap) in the working folder, m_wall its data file.
class WallCopyFixture : public AppFixture {
  protected:
    void SetUp() override;

    std::string m_wall;
};

} // namespace dralo::test
