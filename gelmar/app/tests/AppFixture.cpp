// The scratch program of the window tests.
#include "AppFixture.h"

#include "common/core/ErrorCode.h"
#include "gelmar/app/ModelSeams.h"
#include "gelmar/app/TableLinks.h"
#include "gelmar/graphics/AppState.h"
#include "gelmar/model/Engine.h"
#include "gelmar/model/WorkArrays.h"
#include "gelmar/model/editing/UndoRedo.h"
#include "gelmar/model/store/Errors.h"
#include "gelmar/model/store/ModelStore.h"
#include "gelmar/model/store/ProgramParameters.h"
#include "resources/gelmar/GelmarIds.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace gelmar::test {

// Writes the text byte for byte, so "\r\n" line ends stay as given, and replaces any earlier file
// at the path.
void WriteFile(const std::string& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    // Copies the whole stream buffer, so the string holds the file's bytes unchanged, "\r\n"
    // included.
    s << in.rdbuf();
    return s.str();
}

std::string CopyWall(const std::string& name)
{
    const std::string path = ScratchFolder() + "/work/" + name;
    // overwrite_existing lets a test copy the wall again under a name it has used before.
    fs::copy_file(fs::path(SUITE_EXAMPLES_DIR) / "wall.glm", path, fs::copy_options::overwrite_existing);
    return path;
}

std::string CopyRampedWall(const std::string& name)
{
    const std::string path = CopyWall(name);
    std::string text = ReadFile(path);
    // 9 is the length of "temp=20\r\n", so the new line goes right after it: found at 100,
    // "tmpf=T01\r\n" is inserted at 109.
    const std::size_t inside = text.find("temp=20\r\n");
    text.insert(inside + 9, "tmpf=T01\r\n");
    // Appends the function record T01, which names ramp.fte as its file.
    text += "funt=1 0\r\nfunr=T01\r\nfunn=ramp.fte\r\n";
    WriteFile(path, text);
    // The table goes into the work folder beside the model.
    WriteFile(ScratchFolder() + "/work/ramp.fte", "TIM 0 1200 2\nFTE 0 10 20\n");
    return path;
}

// Clears the seams, table links, global app state and error code, so that nothing an earlier test
// left carries into this one.
void AppFixture::SetUp()
{
    ScratchProgramFixture::SetUp();
    ResetSeams();
    ResetTableLinks();
    g_app = AppState{};
    common::ResetErrorCode();
}

void AppFixture::TearDown()
{
    ScratchProgramFixture::TearDown();
    ResetSeams();
    ResetTableLinks();
    common::ResetErrorCode();
    g_app = AppState{};
}

void AppFixture::PrepareProgramFolder(bool withMaterials)
{
    const fs::path bin = m_programFolder;
    const fs::path examples = SUITE_EXAMPLES_DIR;
    fs::create_directories(bin);
    for (const char* name :
         {"Gelmar.prm", "MatColor.rgb", "RainbowColor.rgb", "RainbowGray.rgb", "Patterns.pat"})
        fs::copy_file(examples / name, bin / name, fs::copy_options::overwrite_existing);
    fs::copy_file(fs::path(SUITE_SOURCE_DIR) / "resources/gelmar/Gelmar.str", bin / "Gelmar.str",
                  fs::copy_options::overwrite_existing);
    // A one-block, one-cell model with 1-wide axes, written as the program's default model.
    WriteFile((bin / "Gelmar.glm").string(), "titl=Default model\r\nnxwi=1\r\nxwid=1\r\nnywi=1\r\nywid=1\r\n"
                                             "nzwi=1\r\nzwid=1\r\nnblk=1\r\nblok=0 1 0 1 0 1 0 1\r\n");
    // The database goes into the parent of the program folder, beside it, not inside it.
    if (withMaterials)
        fs::copy(examples / "Materials", bin.parent_path() / "Materials", fs::copy_options::recursive);
}

void AppFixture::CalculateSavingSteps(int duration, int step, int frequency)
{
    TheEngine().model.calcDuration = duration;
    TheEngine().model.timeStep = step;
    TheEngine().model.saveResults = 1;
    TheEngine().model.saveFrequency = frequency;
    // A failed ASSERT here ends only this helper; the calling test goes on unless it checks
    // HasFatalFailure.
    ASSERT_TRUE(Main()->ExecuteCommand(ID_CALC_SYSTEM));
    ASSERT_TRUE(TheEngine().run.solutionValid);
}

void AppFixture::GiveProgramFolder(CGelmarApp&)
{
    // The program folder goes into g_app before the application reads it.
    g_app.programFolder = m_programFolder;
}

CGelmarDoc* AppFixture::Doc() const
{
    // nullptr while no application has been started.
    return m_app ? m_app->ActiveGelmarDoc() : nullptr;
}

} // namespace gelmar::test
