// Save writes only a model that reads back: a model with an STL block in a
// folder whose path is longer than a line of the file saves and reads back
// with its STL geometry, and a title the file cannot hold is refused before
// the data file or a block's STL file is written.
#include "parven/model/tests/ParvenFixture.h"
#include "parven/model/tests/StlTestFiles.h"

namespace {

using namespace parven;
using parven::testing::BinaryStl;
using parven::testing::Cube;
using parven::testing::ParvenTest;
using parven::testing::ReadBytes;
using parven::testing::WriteBytes;

constexpr const char* kParvenStlModel = "titl=\xC9tude\ncolr=1\nctyp=0\nlamb=1\n"
                                        "nxwi=1\nnywi=1\nnzwi=1\nxwid=10\nywid=10\nzwid=10\n"
                                        "nblk=1\nblok=0\nbclr=1\nbsol=1\nbstl=cube\n";

using ParvenSaveWholeTest = ParvenTest;

TEST_F(ParvenSaveWholeTest, AModelWithAnStlBlockInAFolderPastALineReadsBack)
{
    const std::string folder =
        (std::filesystem::current_path() / std::string(130, 'a') / std::string(130, 'b')).string();
    ASSERT_GT(folder.size(), 250u);
    WriteBytes(folder + "/cube.stl", BinaryStl(Cube(3)));
    OpenText(kParvenStlModel, folder + "/model.pvn");
    ASSERT_TRUE(host.messages.empty()) << host.messages[0];
    ASSERT_EQ(engine.model.blocks[0].triangleCount, 12u);
    const std::string bytes = Format();
    SaveDataFile(engine.model, engine.startColours, folder + "/saved.pvn");
    EXPECT_EQ(ReadBytes(folder + "/saved.pvn"), bytes);
    Open(folder + "/saved.pvn");
    EXPECT_TRUE(host.messages.empty()) << host.messages[0];
    EXPECT_EQ(engine.model.blocks[0].triangleCount, 12u);
    EXPECT_EQ(engine.model.title, "\xC3\x89tude");
    EXPECT_EQ(Format(), bytes);
}

TEST_F(ParvenSaveWholeTest, ATitleOutsideWindows1252IsRefusedAndTheOldFileKept)
{
    WriteBytes("cube.stl", BinaryStl(Cube(3)));
    OpenText(kParvenStlModel);
    const std::string before = ReadBytes("model.pvn");
    // A block whose STL file is gone has its triangles written anew at Save.
    std::filesystem::remove("cube.stl");
    for (const char* title : {"\xC5\x9A" "ciana", "\xD0\xA1\xD1\x82\xD0\xB5\xD0\xBD\xD0\xB0"}) {
        engine.model.title = title;
        try {
            SaveDataFile(engine.model, engine.startColours, "model.pvn");
            ADD_FAILURE() << "saved";
        } catch (const EngineError& e) {
            EXPECT_EQ(e.Message().rfind(std::string("Not saved: model.pvn\nThe title \"") + title + "\"", 0), 0u)
                << e.Message();
            EXPECT_NE(e.Message().find("Use letters of Windows-1252 instead"), std::string::npos);
        }
        EXPECT_EQ(ReadBytes("model.pvn"), before);
        EXPECT_FALSE(std::filesystem::exists("cube.stl"));
    }
}

} // namespace
