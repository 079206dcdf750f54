// The scratch program of the window tests (see AppFixture.h).
#include "AppFixture.h"

#include <algorithm>
#include <filesystem>

namespace fs = std::filesystem;

namespace parven::test {

std::string CopyExampleTo(const std::string& example, const std::string& path)
{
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
    const fs::path bin = m_programFolder;
    const fs::path examples = SUITE_EXAMPLES_DIR;
    fs::create_directories(bin);
    const auto copy = [&](const fs::path& from, const std::string& name) {
        if (std::find(without.begin(), without.end(), name) == without.end())
            fs::copy_file(from / name, bin / name, fs::copy_options::overwrite_existing);
    };
    for (const char* name : {"Parven.prm", "Parven.pvn", "MatColor.rgb", "RainbowColor.rgb", "Patterns.pat"})
        copy(examples, name);
    copy(fs::path(SUITE_SOURCE_DIR) / "resources/parven", "Parven.str");
    if (!fs::exists(bin.parent_path() / "Materials"))
        fs::copy(examples / "Materials", bin.parent_path() / "Materials", fs::copy_options::recursive);
}

void AppFixture::GiveProgramFolder(CParvenApp& app)
{
    app.programFolder = m_programFolder;
}

CParvenDoc* AppFixture::Doc() const
{
    return m_app ? m_app->ActiveParvenDoc() : nullptr;
}

} // namespace parven::test
