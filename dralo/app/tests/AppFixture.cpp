// The scratch program of the window tests.
#include "AppFixture.h"

#include <algorithm>
#include <filesystem>

namespace fs = std::filesystem;

namespace dralo::test {

std::string CopyExample(const std::string& example, const std::string& folder, const std::string& name)
{
    fs::create_directories(folder);
    const std::string path = folder + "/" + name;
    fs::copy_file(fs::path(SUITE_EXAMPLES_DIR) / example, path, fs::copy_options::overwrite_existing);
    return path;
}

std::string CopyModel(const std::string& name, const std::string& folder, const std::string& as)
{
    const std::string drl = CopyExample(name + ".drl", folder, as + ".drl");
    CopyExample(name + ".bmp", folder, name + ".bmp");
    return drl;
}

bool RunDriver(const std::string& folder, const std::string& arguments)
{
    return common::testing::RunInFolder(DRALO_CALC_EXE, folder, arguments);
}

void AppFixture::PrepareProgramFolder(const std::vector<std::string>& leaveOut)
{
    const fs::path bin = m_programFolder;
    const fs::path examples = SUITE_EXAMPLES_DIR;
    fs::create_directories(bin);
    const auto wanted = [&](const std::string& name) {
        return std::find(leaveOut.begin(), leaveOut.end(), name) == leaveOut.end();
    };
    for (const char* name : {"Dralo.prm", "Dralo.drl", "Dralo.bmp", "MatColor.rgb", "Patterns.pat"})
        if (wanted(name))
            fs::copy_file(examples / name, bin / name, fs::copy_options::overwrite_existing);
    fs::copy_file(fs::path(SUITE_SOURCE_DIR) / "resources/dralo/Dralo.str", bin / "Dralo.str",
                  fs::copy_options::overwrite_existing);
    if (!fs::exists(bin.parent_path() / "Materials"))
        fs::copy(examples / "Materials", bin.parent_path() / "Materials", fs::copy_options::recursive);
}

void AppFixture::GiveProgramFolder(CDraloApp& app)
{
    app.programFolder = m_programFolder;
}

CDraloDoc* AppFixture::Doc() const
{
    return m_app ? m_app->ActiveDraloDoc() : nullptr;
}

std::string AppFixture::MainTitle() const
{
    return Main()->GetWindowText();
}

bool AppFixture::CommandEnabled(UINT id) const
{
    CCmdUI ui(id);
    ui.DoUpdate(Main(), TRUE);
    return ui.m_bEnabled;
}

void AppFixture::Command(UINT id) const
{
    Main()->OnCmdMsg(id, CN_COMMAND, nullptr);
}

} // namespace dralo::test
