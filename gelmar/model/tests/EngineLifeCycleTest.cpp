// The engine's life cycle: one Engine that opens and calculates several
// models one after the other leaves, for each, the files that a separate
// run of gelmar-calc leaves; nothing of one model's run reaches the next.
#include "common/testing/TestFiles.h"
#include "gelmar/model/calc/CalcSystem.h"
#include "gelmar/model/files/DataFile.h"
#include "gelmar/model/files/ParameterFile.h"
#include "gelmar/model/store/ColourScale.h"
#include "gelmar/model/Engine.h"

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace gelmar::test {
namespace {

namespace fs = std::filesystem;
using common::testing::ReadBytes;

// The files a run left in a folder, but for its model file. A step file's
// first line is the record of the model as the engine read it, whose
// colours keep what the file does not give from the engine's colour table
// (the driver's start-up model, or the model the one engine read before):
// the results that follow it are compared.
std::map<std::string, std::string> FolderFiles(const fs::path& folder)
{
    std::map<std::string, std::string> files;
    for (const fs::directory_entry& e : fs::directory_iterator(folder)) {
        const std::string name = e.path().filename().string();
        if (name == "m.glm" || name == "driver.err")
            continue;
        std::string bytes = ReadBytes((folder / name).string());
        const std::string ext = e.path().extension().string();
        if (ext == ".sol" || ext == ".flx") {
            EXPECT_EQ(bytes.rfind("M ", 0), 0u) << name;
            bytes.erase(0, bytes.find('\n') + 1);
        }
        files[name] = bytes;
    }
    return files;
}

// Makes a folder holding a copy of the model as "m.glm".
fs::path ModelFolder(const fs::path& folder, const fs::path& model)
{
    fs::create_directories(folder);
    fs::copy_file(model, folder / "m.glm", fs::copy_options::overwrite_existing);
    return folder;
}

// The working folder for the life of a scope: the engine writes its result
// files into the current folder.
class InFolder {
  public:
    explicit InFolder(const fs::path& folder) : m_old(fs::current_path()) { fs::current_path(folder); }
    ~InFolder() { fs::current_path(m_old); }
    InFolder(const InFolder&) = delete;
    InFolder& operator=(const InFolder&) = delete;

  private:
    fs::path m_old;
};

TEST(EngineLifeCycleTest, ModelsInOneEngineGiveTheFilesOfSeparateRuns)
{
    const fs::path cavity = fs::path(SUITE_SOURCE_DIR) / "gelmar/calc/tests/cavity.glm";
    const fs::path wall = fs::path(SUITE_EXAMPLES_DIR) / "wall.glm";
    // The cavity model leaves view factors, zone tables and heat flows that
    // the wall model has none of; the last run shows the first left nothing
    // behind for a second run of itself.
    const std::vector<fs::path> models{cavity, wall, cavity};
    const fs::path root = fs::absolute("lifecycle");
    fs::remove_all(root);

    // One process, one engine, the models one after the other, each read as
    // File Open reads it and calculated as Calc System calculates it.
    NullEngineHost host;
    {
        Engine engine(host);
        // Its runs work in the folder each model is read in.
        engine.run.workFolder = common::RunFolder::Current();
        const std::string programFolder = fs::path(GELMAR_CALC_EXE).parent_path().string();
        ReadParameterFile(engine.parameters, engine.output, programFolder);
        LoadMaterialColours(engine.model, programFolder);
        for (std::size_t n = 0; n < models.size(); ++n) {
            const fs::path folder = ModelFolder(root / "one" / std::to_string(n), models[n]);
            InFolder in(folder);
            ASSERT_NO_THROW(ReadDataFile(engine.model, engine.run, engine.parameters, "m.glm", ReadMode::Open,
                                         engine.host))
                << n;
            ASSERT_EQ(RunCalcSystem(engine.model, engine.run, engine.history, engine.host), CalcResult::Done) << n;
        }
        FreeModel(engine);
    }
    EXPECT_TRUE(host.messages.empty()) << host.messages.front();

    // One process per model.
    for (std::size_t n = 0; n < models.size(); ++n) {
        const fs::path folder = ModelFolder(root / "each" / std::to_string(n), models[n]);
        const std::string command =
            "cd '" + folder.string() + "' && '" + GELMAR_CALC_EXE + "' m.glm 2> driver.err";
        ASSERT_EQ(std::system(command.c_str()), 0) << ReadBytes((folder / "driver.err").string());
    }

    for (std::size_t n = 0; n < models.size(); ++n) {
        const std::map<std::string, std::string> one = FolderFiles(root / "one" / std::to_string(n));
        const std::map<std::string, std::string> each = FolderFiles(root / "each" / std::to_string(n));
        EXPECT_FALSE(one.empty()) << n;
        ASSERT_EQ(one.size(), each.size()) << n;
        for (const auto& [name, bytes] : each) {
            ASSERT_EQ(one.count(name), 1u) << n << " " << name;
            EXPECT_TRUE(one.at(name) == bytes) << n << " " << name;
        }
    }
    fs::remove_all(root);
}

} // namespace
} // namespace gelmar::test
