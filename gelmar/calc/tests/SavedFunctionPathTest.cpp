// gelmar-calc --save writes the function file's path so that the saved
// model finds that file whatever folder it is read from: by its name when
// the file lies beside the saved model, else by its whole path.
#include "common/testing/DriverRefusals.h"

#include <filesystem>
#include <string>

namespace saved_function_path {

using common::testing::ExampleFile;
using common::testing::ReadBytes;
using common::testing::WriteBytes;
namespace fs = std::filesystem;

// The example wall with an inside temperature from the function file
// "ramp.fte" beside it.
std::string WallWithRamp()
{
    std::string text = ExampleFile("wall.glm");
    text.replace(text.find("temp=20"), 7, "temp=15\r\ntmpf=T01");
    return text + "funt=1 0\r\nfunr=T01\r\nfunn=ramp.fte\r\n";
}

// The value of the saved file's "funn=" line.
std::string FunctionPathOf(const fs::path& saved)
{
    const std::string text = ReadBytes(saved.string());
    const std::size_t at = text.find("funn=");
    return at == std::string::npos ? std::string() : text.substr(at + 5, text.find("\r\n", at) - at - 5);
}

using SavedFunctionPathTest = common::testing::OwnFolderTest;

TEST_F(SavedFunctionPathTest, TheSavedModelFindsItsFunctionFileFromAnyFolder)
{
    const fs::path root = fs::current_path();
    for (const char* folder : {"plain", "my plain", "other", "my other", "elsewhere"})
        fs::create_directories(root / folder);
    for (const char* folder : {"plain", "my plain"}) {
        WriteBytes((root / folder / "cube.glm").string(), WallWithRamp());
        WriteBytes((root / folder / "ramp.fte").string(), "TIM 0 3600 2\r\nFTE 20 20 20\r\n");
    }
    const struct {
        const char* what;
        const char* from; // the folder the driver is started in, below root
        const char* model;
        const char* saveTo;
        bool beside; // the saved model lies beside the function file
    } cases[] = {
        {"from the folder above", ".", "plain/cube.glm", "other/out.glm", false},
        {"paths with spaces", ".", "my plain/cube.glm", "my other/out.glm", false},
        {"from a folder beside", "other", "../plain/cube.glm", "out2.glm", false},
        {"from the model's folder", "plain", "cube.glm", "../other/out3.glm", false},
        {"saved beside the function file", ".", "plain/cube.glm", "plain/copy.glm", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::current_path(root / c.from);
        const common::testing::ProgramRun save =
            common::testing::RunProgram(GELMAR_CALC_EXE, {"--no-calc", "--save", c.saveTo, c.model});
        ASSERT_EQ(save.status, 0) << save.err;
        const fs::path saved = fs::absolute(c.saveTo).lexically_normal();
        const fs::path ramp = fs::absolute(fs::path(c.model).parent_path() / "ramp.fte").lexically_normal();
        EXPECT_EQ(FunctionPathOf(saved), c.beside ? std::string("ramp.fte") : ramp.string());
        // The saved model calculated from its own folder, from the root and
        // from another folder.
        const struct {
            fs::path folder;
            std::string file;
        } runs[] = {{saved.parent_path(), saved.filename().string()},
                    {root, fs::relative(saved, root).string()},
                    {root / "elsewhere", fs::relative(saved, root / "elsewhere").string()}};
        for (const auto& r : runs) {
            SCOPED_TRACE(r.folder.string() + " " + r.file);
            fs::current_path(r.folder);
            const common::testing::ProgramRun run = common::testing::RunProgram(GELMAR_CALC_EXE, {r.file});
            EXPECT_EQ(run.status, 0) << run.err;
            EXPECT_EQ(run.err.find("Failed to open file"), std::string::npos) << run.err;
        }
        fs::current_path(root);
    }
}

} // namespace saved_function_path
