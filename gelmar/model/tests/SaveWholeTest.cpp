// Save writes only a model that reads back: a function file beside the
// model in a folder whose path is too long for a line is named by its name,
// and a model with a text the file cannot hold is refused before anything
// is written.
#include "ModelBuilder.h"

namespace gelmar::test {
namespace {

using SaveWholeTest = EngineTest;

constexpr const char* kModelWithFunctionFile = "grun=1\nnxwi=1\nxwid=1\nnywi=1\nywid=1\nnzwi=1\nzwid=1\n"
                                               "colr=1\ntype=0\nnblk=1\nblok=0 1 0 1 0 1 0 1\n"
                                               "funt=1 0\nfunr=T01\nfunn=T01.fte\nfunp=0 0 0 0 0 0\n";

TEST_F(SaveWholeTest, AFunctionFileBesideAModelInALongFolderReadsBack)
{
    const std::string folder =
        (std::filesystem::current_path() / std::string(130, 'a') / std::string(130, 'b')).string();
    ASSERT_TRUE(ReadText(kModelWithFunctionFile, false, false, folder + "/model.glm"));
    ASSERT_EQ(engine.model.functions.count, 1u);
    const std::string function = engine.model.functions[0].filePath;
    ASSERT_EQ(function, folder + "/T01.fte");
    ASSERT_GT(function.size(), 250u);

    // Saved beside it, the file names the function file by its name, which
    // reading completes with the model's folder again.
    WriteDataFile(engine.model, folder + "/saved.glm");
    EXPECT_NE(ReadBytes(folder + "/saved.glm").find("\r\nfunn=T01.fte\r\n"), std::string::npos);
    ASSERT_TRUE(ReadFile(folder + "/saved.glm", ReadMode::Open)) << LastMessage();
    EXPECT_EQ(engine.model.functions[0].filePath, function);

    // Saved in another folder, the name alone would name another file, and
    // the whole path does not fit: refused, nothing written.
    try {
        WriteDataFile(engine.model, "elsewhere.glm");
        ADD_FAILURE() << "saved";
    } catch (const EngineError& e) {
        EXPECT_EQ(e.Message().rfind("Not saved: elsewhere.glm\nThe function file \"", 0), 0u) << e.Message();
        EXPECT_NE(e.Message().find("folder with a shorter path"), std::string::npos) << e.Message();
    }
    EXPECT_FALSE(std::filesystem::exists("elsewhere.glm"));
}

TEST_F(SaveWholeTest, ATitleOutsideWindows1252IsRefusedAndTheOldFileKept)
{
    ASSERT_TRUE(ReadText(kModelWithFunctionFile));
    const std::string before = ReadBytes("model.glm");
    for (const char* title : {"\xC5\x9A"
                              "ciana",
                              "\xD0\xA1\xD1\x82\xD0\xB5\xD0\xBD\xD0\xB0"}) {
        engine.model.title = title;
        try {
            WriteDataFile(engine.model, "model.glm");
            ADD_FAILURE() << "saved";
        } catch (const EngineError& e) {
            EXPECT_EQ(e.Message().rfind(std::string("Not saved: model.glm\nThe title \"") + title + "\"", 0),
                      0u)
                << e.Message();
            EXPECT_NE(e.Message().find("Use letters of Windows-1252 instead"), std::string::npos);
        }
        EXPECT_EQ(ReadBytes("model.glm"), before);
    }
    // Letters of Windows-1252 beyond ASCII are saved as they stand.
    engine.model.title = "\xC3\x89tude \xE2\x82\xAC";
    WriteDataFile(engine.model, "model.glm");
    ASSERT_TRUE(ReadFile("model.glm", ReadMode::Open)) << LastMessage();
    EXPECT_EQ(engine.model.title, "\xC3\x89tude \xE2\x82\xAC");
}

} // namespace
} // namespace gelmar::test
