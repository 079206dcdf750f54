// The scratch program of the window tests (see AppFixture.h).
#include "AppFixture.h"

#include <filesystem>

namespace fs = std::filesystem;

namespace parven::test {

std::string CopyExampleTo(const std::string& example, const std::string& path)
{
    // The parent folders are made first; overwrite lets a test copy the same example to one path
    // twice.
    fs::create_directories(fs::path(path).parent_path());
    fs::copy_file(fs::path(SUITE_EXAMPLES_DIR) / example, path, fs::copy_options::overwrite_existing);
    return path;
}

bool RunParvenCalc(const std::string& folder, const std::string& arguments)
{
    return common::testing::RunInFolder(PARVEN_CALC_EXE, folder, arguments);
}

void AppFixture::PrepareProgramFolder(const std::vector<std::string>& without)
{
    // Five files come from the examples folder and the string file from the source tree; a name in
    // `without` is left out, so a test can start without it.
    FillProgramFolder(SUITE_EXAMPLES_DIR, {"Parven.prm", "Parven.pvn", "MatColor.rgb", "RainbowColor.rgb", "Patterns.pat"},
                      fs::path(SUITE_SOURCE_DIR) / "resources/parven/Parven.str", without);
}

void AppFixture::GiveProgramFolder(CParvenApp& app)
{
    app.programFolder = m_programFolder;
}

CParvenDoc* AppFixture::Doc() const
{
    // Null before the program has started or while no document is active.
    return m_app ? m_app->ActiveParvenDoc() : nullptr;
}

} // namespace parven::test
