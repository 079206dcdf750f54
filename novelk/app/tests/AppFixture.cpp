// The scratch program of the window tests.
#include "AppFixture.h"

#include <algorithm>
#include <filesystem>

namespace fs = std::filesystem;

namespace novelk::test {

std::string CopyExample(const std::string& example, const std::string& name)
{
    const std::string path = ScratchFolder() + "/work/" + name;
    fs::copy_file(fs::path(SUITE_EXAMPLES_DIR) / example, path, fs::copy_options::overwrite_existing);
    return path;
}

bool RunDriver(const std::string& folder, const std::string& arguments)
{
    return common::testing::RunInFolder(NOVELK_CALC_EXE, folder, arguments);
}

void AppFixture::PrepareProgramFolder(const std::vector<std::string>& leaveOut)
{
    const fs::path bin = m_programFolder;
    const fs::path examples = SUITE_EXAMPLES_DIR;
    fs::create_directories(bin);
    const auto wanted = [&](const std::string& name) {
        return std::find(leaveOut.begin(), leaveOut.end(), name) == leaveOut.end();
    };
    for (const char* name : {"Novelk.prm", "Novelk.nvk", "MatColor.rgb", "RainbowColor.rgb", "Patterns.pat"})
        if (wanted(name))
            fs::copy_file(examples / name, bin / name, fs::copy_options::overwrite_existing);
    if (wanted("Novelk.str"))
        fs::copy_file(fs::path(SUITE_SOURCE_DIR) / "resources/novelk/Novelk.str", bin / "Novelk.str",
                      fs::copy_options::overwrite_existing);
    if (!fs::exists(bin.parent_path() / "Materials"))
        fs::copy(examples / "Materials", bin.parent_path() / "Materials", fs::copy_options::recursive);
}

void AppFixture::GiveProgramFolder(CNovelkApp& app)
{
    app.programFolder = m_programFolder;
}

CNovelkDoc* AppFixture::Doc() const
{
    return m_app ? m_app->ActiveNovelkDoc() : nullptr;
}

} // namespace novelk::test
