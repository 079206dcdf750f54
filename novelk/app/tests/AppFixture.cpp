// The scratch program of the window tests.
#include "AppFixture.h"

#include "common/testing/TableSupport.h"
#include "novelk/app/ColorView.h"

#include <filesystem>

namespace fs = std::filesystem;

namespace novelk::test {

std::string CopyExample(const std::string& example, const std::string& name)
{
    // overwrite_existing lets a test copy the same name again. copy_file throws if the example or
    // the work folder is missing.
    const std::string path = ScratchFolder() + "/work/" + name;
    fs::copy_file(fs::path(SUITE_EXAMPLES_DIR) / example, path, fs::copy_options::overwrite_existing);
    return path;
}

bool RunDriver(const std::string& folder, const std::string& arguments)
{
    // The driver's path is the build's NOVELK_CALC_EXE.
    return common::testing::RunInFolder(NOVELK_CALC_EXE, folder, arguments);
}

void TypeLambda(int colour, const std::string& text)
{
    auto* colours = AfxGetApp()->FindView<CColorView>();
    // ASSERT_NE leaves only this function on failure; the calling test goes on unless it checks
    // for a fatal failure.
    ASSERT_NE(colours, nullptr);
    colours->GoToCell(colour, 6);
    // Types into the row the table actually focused, in the conductivity column 6 that GoToCell
    // went to.
    common::testing::TypeInto(*colours, colours->FocusRow(), 6, text);
}

void AppFixture::PrepareProgramFolder(const std::vector<std::string>& leaveOut)
{
    // The string file comes from the source tree's resources rather than the examples.
    FillProgramFolder(SUITE_EXAMPLES_DIR, {"Novelk.prm", "Novelk.nvk", "MatColor.rgb", "RainbowColor.rgb", "Patterns.pat"},
                      fs::path(SUITE_SOURCE_DIR) / "resources/novelk/Novelk.str", leaveOut);
}

void AppFixture::GiveProgramFolder(CNovelkApp& app)
{
    app.programFolder = m_programFolder;
}

CNovelkDoc* AppFixture::Doc() const
{
    // Null while no application object is running.
    return m_app ? m_app->ActiveNovelkDoc() : nullptr;
}

} // namespace novelk::test
