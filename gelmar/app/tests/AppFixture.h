// A Gelmar program started in a scratch folder: a program folder with the
// parameter, colour, pattern and string files and the default model, the material
// database beside it (unless a test leaves it out), settings in the scratch
// folder, and scripted answers for every message box and file dialog.
#pragma once
#include "common/testing/ScratchProgram.h"
#include "gelmar/app/AppEngineHost.h"
#include "gelmar/app/GelmarApp.h"
#include "gelmar/app/GelmarDoc.h"
#include "gelmar/app/MainFrame.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace gelmar::test {

using common::testing::ScratchFolder;
// Writes a text file.
void WriteFile(const std::string& path, const std::string& text);
std::string ReadFile(const std::string& path);
// A copy of examples/wall.glm in the scratch folder, under the given name.
std::string CopyWall(const std::string& name);
// The wall whose inside temperature rises from 0 to 20 °C over the first
// 40 minutes (a function of time from "ramp.fte" beside it), so that every
// saved step of a run holds other temperatures.
std::string CopyRampedWall(const std::string& name);

class AppFixture : public common::testing::ScratchProgramFixture<CGelmarApp, CMainFrame> {
  protected:
    void SetUp() override;
    void TearDown() override;
    // Each start begins with the engine state of a new program: the new
    // application object's own engine.
    void GiveProgramFolder(CGelmarApp&) override;
    // Prepares the program folder; withMaterials puts the database beside it.
    void PrepareProgramFolder(bool withMaterials);
    // Calc System on the open model for the duration, its time step and the
    // steps between its saved results (seconds; every step by default).
    void CalculateSavingSteps(int duration, int step = 600, int frequency = 1);

    CGelmarDoc* Doc() const;
};

} // namespace gelmar::test
