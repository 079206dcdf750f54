// Opening a model by its extension, Save's writing, the start-up, and the
// examples.
#include "dralo/model/files/BmpFiles.h"
#include "dralo/model/files/DataFile.h"
#include "dralo/model/files/ModelFiles.h"
#include "dralo/model/store/Errors.h"
#include "dralo/model/tests/ModelFixture.h"
#include "common/testing/ChildRun.h"

#include <filesystem>

namespace dralo::test {
namespace {

class ModelFilesTest : public ModelTest {
  protected:
    void WriteBitmap(const std::string& path, std::vector<std::vector<std::uint8_t>> rows)
    {
        BmpBytes b;
        b.width = static_cast<std::int32_t>(rows[0].size());
        b.height = static_cast<std::int32_t>(rows.size());
        b.palette.assign(256, {9, 9, 9});
        b.pixels = UncompressedRows(rows);
        WriteBytes(path, b.Bytes());
    }
    DxfImportState dxf{"."};
};

TEST_F(ModelFilesTest, OpeningByExtension)
{
    WriteBitmap("wall.bmp", {{170, 1, 1, 174}, {170, 1, 1, 174}});
    WriteBytes("wall.drl", "bmpf=wall\r\ncycl=7\r\n");
    WriteBytes("old.dat", "bmp wall\ncol 1 0 3 0.5 0 0 0 brick\n");
    WriteBitmap("MODEL.BMP", {{2, 2}});

    ASSERT_TRUE(OpenModelFile(s, engine.startup, "wall.drl", dxf, "."));
    EXPECT_EQ(model.calc.cycl, 7);
    EXPECT_EQ(model.width, 4);
    EXPECT_EQ(model.dataFilePath, "wall.drl");
    EXPECT_FALSE(host.modified);
    EXPECT_EQ(undo.Count(), 1u);
    EXPECT_EQ(undo.Current()->kind, kUndoBase);

    model.colours[2].lamb = 0.3f;
    ASSERT_TRUE(OpenModelFile(s, engine.startup, "MODEL.BMP", dxf, "."))
        << "the extension without regard to case";
    EXPECT_EQ(model.dataFilePath, "MODEL.drl");
    EXPECT_EQ(model.bitmapPath, "MODEL.BMP");
    EXPECT_EQ(model.colours[2].lamb, engine.startup.colours[2].lamb)
        << "a bitmap starts from the start-up colour table, not the model before";
    EXPECT_TRUE(host.modified);

    ASSERT_TRUE(OpenModelFile(s, engine.startup, "old.dat", dxf, "."));
    EXPECT_EQ(model.colours[1].name, "brick");
    EXPECT_EQ(model.width, 4);
    EXPECT_TRUE(host.modified);
    EXPECT_FALSE(model.fromDxf);

    WriteBytes("plan.dxf", "0\nSECTION\n2\nENTITIES\n0\nLINE\n8\n003_0_a\n10\n0\n20\n0\n11\n10\n21\n5\n0\nENDSEC\n0\nEOF\n");
    ASSERT_TRUE(OpenModelFile(s, engine.startup, "plan.dxf", dxf, "."));
    EXPECT_TRUE(model.fromDxf);
    EXPECT_EQ(model.bitmapPath, "plan.bmp");
    EXPECT_EQ(model.dataFilePath, "plan.drl");
    EXPECT_EQ(model.colours[3].present, 1);
    EXPECT_FALSE(model.edges.empty());
}

TEST_F(ModelFilesTest, AReadIsAllOrNothing)
{
    // The open model: a data file with distances, a psi switch and a report
    // setting, and colour 20 of its own.
    WriteBitmap("a.bmp", {{170, 20, 20, 174}, {170, 20, 20, 174}});
    const std::string aData =
        "bmpf=a\r\ncolr=20\r\nname=Concrete\r\nlamb=2.3\r\nndis=1\r\ndisi=0\r\ndix1=0\r\n"
        "diy1=0\r\ndix2=3\r\ndiy2=0\r\nrpsi=1\r\nflk1=1\r\nrptf=1\r\n";
    WriteBytes("a.drl", aData);
    ASSERT_TRUE(OpenModelFile(s, engine.startup, "a.drl", dxf, "."));
    const std::string aSaved = FormatDataFile(model, engine.startup.colours);

    WriteBitmap("b.bmp", {{1, 2}});
    struct Case {
        const char* name;
        std::string data;
        std::string message;
    };
    const Case cases[] = {
        {"a bad value at line 7",
         "bmpf=b\r\ncolr=20\r\nlamb=0.5\r\nndis=1\r\ndisi=0\r\nrpsi=1\r\ncycl=0\r\nrptf=1\r\n",
         SyntaxErrorText("b.drl", 7)},
        {"a bitmap that is missing", "bmpf=lost\r\ncolr=20\r\nlamb=0.5\r\n", FileOpenText("lost.bmp")},
    };
    // An old data file stops at a line holding a NUL byte.
    WriteBytes("b.dat", "bmp b\npix 0.004\n" + std::string("p\0p\n", 4));
    EXPECT_FALSE(OpenModelFile(s, engine.startup, "b.dat", dxf, "."));
    EXPECT_EQ(host.messages, std::vector<std::string>{SyntaxErrorText("b.dat", 3)});
    EXPECT_EQ(model.dataFilePath, "a.drl");
    EXPECT_EQ(FormatDataFile(model, engine.startup.colours), aSaved);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteBytes("b.drl", c.data);
        host.messages.clear();
        host.calls.clear();
        EXPECT_FALSE(OpenModelFile(s, engine.startup, "b.drl", dxf, "."));
        EXPECT_EQ(host.messages, std::vector<std::string>{c.message});
        // Nothing of the failed file: the open model is whole, under its own name.
        EXPECT_EQ(model.dataFilePath, "a.drl");
        EXPECT_EQ(model.width, 4);
        EXPECT_EQ(model.colours[20].lamb, 2.3f);
        EXPECT_EQ(FormatDataFile(model, engine.startup.colours), aSaved);
        EXPECT_TRUE(host.calls.empty()) << "the modified mark is not touched";
    }
    // Save after the failed read writes the model that is open, whole.
    ASSERT_TRUE(SaveModelFiles(s, engine.startup.colours));
    EXPECT_EQ(ReadBytes("a.drl"), aSaved);
    EXPECT_NE(aSaved.find("ndis=1"), std::string::npos);
    EXPECT_NE(aSaved.find("rpsi=1"), std::string::npos);
    EXPECT_NE(aSaved.find("rptf=1"), std::string::npos);
    EXPECT_EQ(ReadBytes("b.drl"), cases[1].data) << "the failed file is left alone";
}

// A bitmap that is a pipe, a device or a link to one is refused at once as
// a file that cannot be opened, never waited on or read for ever: as the
// data file's bitmap and as a bitmap opened itself.
TEST_F(ModelFilesTest, PipesAndDevicesAsBitmapsAreRefusedAtOnce)
{
    ASSERT_EQ(common::testing::MakeNonRegularFiles("bmp").size(), 3u);
    for (const char* name : {"pipe", "zero", "link"}) {
        WriteBytes("b.drl", std::string("bmpf=") + name + "\r\ncolr=20\r\nlamb=0.5\r\n");
        for (const std::string& path : {std::string("b.drl"), std::string(name) + ".bmp"}) {
            const auto told = common::testing::RunInChild([&] {
                host.messages.clear();
                const bool opened = OpenModelFile(s, engine.startup, path, dxf, ".");
                return opened ? std::string("opened") : host.messages.empty() ? std::string() : host.messages[0];
            });
            ASSERT_TRUE(told.has_value()) << path << " was waited on or read for ever";
            EXPECT_EQ(*told, FileOpenText(std::string(name) + ".bmp")) << path;
        }
    }
}

TEST_F(ModelFilesTest, EveryOpenStartsFromTheStartUpColourTable)
{
    // Model A defines colour 20; B uses colour 20 without defining it, and
    // so does a bitmap, an old data file and a drawing.
    WriteBitmap("a.bmp", {{20, 21}});
    WriteBytes("a.drl", "bmpf=a\r\ncolr=20\r\nname=Concrete\r\nlamb=2.3\r\ncolr=21\r\ntype=3\r\n");
    WriteBitmap("b.bmp", {{20, 21}});
    WriteBytes("b.drl", "bmpf=b\r\n");
    WriteBytes("b.dat", "bmp b\n");
    WriteBytes(
        "b.dxf",
        "0\nSECTION\n2\nENTITIES\n0\nLINE\n8\n020_0_a\n10\n0\n20\n0\n11\n10\n21\n5\n0\nENDSEC\n0\nEOF\n");
    engine.startup.colours[20].name = "Start-up";
    engine.startup.colours[20].lamb = 0.9f;
    for (const char* b : {"b.drl", "b.bmp", "b.dat", "b.dxf"}) {
        SCOPED_TRACE(b);
        ASSERT_TRUE(OpenModelFile(s, engine.startup, b, dxf, "."));
        const auto alone = model.colours;
        const std::string aloneSaved = FormatDataFile(model, engine.startup.colours);
        ASSERT_TRUE(OpenModelFile(s, engine.startup, "a.drl", dxf, "."));
        ASSERT_EQ(model.colours[20].lamb, 2.3f);
        ASSERT_TRUE(OpenModelFile(s, engine.startup, b, dxf, "."));
        EXPECT_EQ(model.colours[20].lamb, 0.9f);
        EXPECT_EQ(model.colours[20].name, "Start-up");
        EXPECT_EQ(model.colours[21].type, alone[21].type);
        EXPECT_EQ(FormatDataFile(model, engine.startup.colours), aloneSaved);
    }
}

// A bitmap or a drawing starts from the start-up model's pixel size, mesh
// sizes, calculation parameters and options, as a program just started
// would, whatever the model opened before had; so does a data file for what
// it does not set itself.
TEST_F(ModelFilesTest, EachFileStartsFromTheStartupModelNotFromTheModelBefore)
{
    WriteBitmap("wall.bmp", {{170, 1, 1, 174}, {170, 1, 1, 174}});
    WriteBytes("wall.drl", "bmpf=wall\r\ntitl=Wall\r\npixs=0.005\r\ntris=4\r\ncolr=1\r\ntric=2\r\niter=5\r\n"
                           "cycl=2\r\ntmax=35\r\nrpsi=1\r\nulfc=2\r\ngrep=1 1 0 0 0 0 3 1\r\n");
    WriteBitmap("plain.bmp", {{1, 1}});
    WriteBytes("bare.drl", "bmpf=plain\r\n");
    WriteBytes("plan.dxf",
               "0\nSECTION\n2\nENTITIES\n0\nLINE\n8\n003_0_a\n10\n0\n20\n0\n11\n10\n21\n5\n0\nENDSEC\n0\nEOF\n");
    defaults.iter = 900;
    defaults.tmax = 25;
    engine.startup = StartupModel(model);
    for (const char* file : {"plain.bmp", "plan.dxf", "bare.drl"}) {
        SCOPED_TRACE(file);
        ASSERT_TRUE(OpenModelFile(s, engine.startup, "wall.drl", dxf, "."));
        ASSERT_EQ(model.pixs, 0.005f);
        ASSERT_EQ(model.calc.iter, 5);
        ASSERT_TRUE(OpenModelFile(s, engine.startup, file, dxf, "."));
        EXPECT_EQ(model.pixs, engine.startup.pixs);
        EXPECT_EQ(model.tris, engine.startup.tris);
        EXPECT_EQ(model.colours[1].tric, engine.startup.colours[1].tric);
        EXPECT_EQ(model.calc.iter, 900) << "the program's defaults";
        EXPECT_EQ(model.calc.cycl, defaults.cycl);
        EXPECT_EQ(model.display.tmax, 25.0f);
        EXPECT_EQ(model.title, engine.startup.title);
        EXPECT_TRUE(model.report == ReportSettings{});
        EXPECT_EQ(model.graphicReport[0].flags, 0);
        EXPECT_EQ(model.view.bitmapModified, 0);
    }
}

// A data file whose reading stopped at a short graphic-report line opens
// with what was read; the message names the line.
TEST_F(ModelFilesTest, AFileThatStoppedAtAShortGrepLineOpensWithWhatWasRead)
{
    WriteBitmap("wall.bmp", {{170, 1, 1, 174}});
    WriteBytes("wall.drl", "bmpf=wall\r\ncycl=7\r\ngrep=1 1\r\niter=5\r\n");
    host.messages.clear();
    ASSERT_TRUE(OpenModelFile(s, engine.startup, "wall.drl", dxf, "."));
    EXPECT_EQ(host.messages, std::vector<std::string>{ReadingStoppedText("wall.drl", 3)});
    EXPECT_EQ(model.width, 4);
    EXPECT_EQ(model.calc.cycl, 7);
    EXPECT_EQ(model.calc.iter, defaults.iter);
    EXPECT_EQ(model.dataFilePath, "wall.drl");
    EXPECT_FALSE(host.modified) << "the file on disk stays as it is unless the user saves";
}

TEST_F(ModelFilesTest, FilesThatCannotBeOpenedSayWhich)
{
    const std::pair<const char*, std::string> cases[] = {
        {"missing.drl", "missing.drl"}, {"nobitmap.drl", "lost.bmp"}, {"missing.bmp", "missing.bmp"},
        {"missing.dat", "missing.dat"}, {"missing.dxf", "missing.dxf"},
    };
    WriteBytes("nobitmap.drl", "bmpf=lost\n");
    for (const auto& [file, named] : cases) {
        host.messages.clear();
        EXPECT_FALSE(OpenModelFile(s, engine.startup, file, dxf, ".")) << file;
        EXPECT_EQ(host.messages, std::vector<std::string>{FileOpenText(named)}) << file;
    }
}

TEST_F(ModelFilesTest, SaveWritesBothFilesAndStartsTheUndoListAgain)
{
    WriteBitmap("m.bmp", {{1, 2}, {3, 4}});
    ASSERT_TRUE(OpenModelFile(s, engine.startup, "m.bmp", dxf, "."));
    SetPixelColour(model, 0, 9);
    CommitPixelEdit(s);
    ASSERT_TRUE(host.modified);
    const auto startup = model.colours;
    model.dataFilePath = "out.drl";
    model.bitmapPath = "out.bmp";
    ASSERT_TRUE(SaveModelFiles(s, startup));
    EXPECT_FALSE(host.modified);
    EXPECT_EQ(model.view.bitmapModified, 0);
    EXPECT_EQ(undo.Count(), 1u);
    EXPECT_EQ(ReadBytes("out.drl"), FormatDataFile(model, startup));
    BitmapModel back;
    back.bitmapPath = "out.bmp";
    ASSERT_TRUE(ReadBmpFile(back, back.bitmapPath));
    EXPECT_EQ(back.pixels, model.pixels);
}

TEST_F(ModelFilesTest, AFailedSaveShowsTheFileAndLeavesTheModelModified)
{
    WriteBitmap("m.bmp", {{1, 2}});
    ASSERT_TRUE(OpenModelFile(s, engine.startup, "m.bmp", dxf, "."));
    const auto startup = model.colours;
    WriteBytes("kept.drl", "old contents");
    model.dataFilePath = "kept.drl";
    model.bitmapPath = ""; // the data file is the first file written
    host.messages.clear();
    {
        common::testing::FailingWrites full;
        EXPECT_FALSE(SaveModelFiles(s, startup));
    }
    EXPECT_EQ(host.messages, std::vector<std::string>{FileOpenText("kept.drl")});
    EXPECT_TRUE(host.modified);
    EXPECT_EQ(ReadBytes("kept.drl"), "old contents");
    model.bitmapPath = "no/such/folder/m.bmp";
    host.messages.clear();
    EXPECT_FALSE(SaveModelFiles(s, startup));
    EXPECT_EQ(host.messages, std::vector<std::string>{FileOpenText("no/such/folder/m.bmp")});
}

TEST_F(ModelFilesTest, StartUpReadsTheDefaultDataFileAndTheParameterFile)
{
    std::filesystem::create_directory("program");
    WriteBytes("program/Dralo.drl", "colr=170\r\nname=Exterior\r\ntype=2\r\ncycl=2\r\ntris=6\r\n");
    WriteBytes("program/Dralo.prm", "cycl=8\r\nszcs=200\r\n");
    WriteBytes("tmp.sol", "x");
    ProgramParameters p;
    const ColourTable startup = StartUp(model, p, session, "program", ".", host);
    EXPECT_EQ(startup[170].name, "Exterior");
    EXPECT_EQ(model.colours[170].type, BC_SIMPL);
    EXPECT_EQ(model.colours[3].tric, 6.0f);
    EXPECT_EQ(p.cycl, 8);
    EXPECT_EQ(model.calc.cycl, 8) << "the parameter file's defaults come after the default data file";
    EXPECT_EQ(session.split.szcs, 200);
    EXPECT_TRUE(model.dataFilePath.empty());
    EXPECT_TRUE(host.messages.empty());
    // Without either file the colour table keeps its defaults.
    BitmapModel fresh;
    const ColourTable plain = StartUp(fresh, p, session, "nothing", ".", host);
    EXPECT_EQ(plain[170].type, MATERIAL);
    EXPECT_TRUE(host.messages.empty());
}

TEST_F(ModelFilesTest, TheExamplesOpenAndSaveTheirOwnBytesAgain)
{
    const ColourTable startup = StartUp(model, defaults, session, SUITE_EXAMPLES_DIR, ".", host);
    EXPECT_EQ(startup[170].type, BC_SIMPL);
    EXPECT_EQ(startup[174].temp, 20.0f);
    EXPECT_EQ(startup[182].rule, HI_REDUC);
    EXPECT_EQ(startup[8].lamb, 0.13f);
    const BitmapModel started = StartupModel(model);
    for (const char* example : {"wall.drl", "Dralo.drl"}) {
        ASSERT_TRUE(OpenModelFile(s, started, std::string(SUITE_EXAMPLES_DIR) + "/" + example, dxf, "."))
            << example;
        EXPECT_TRUE(host.messages.empty()) << example;
        model.dataFilePath = std::string("saved-") + example;
        model.bitmapPath = ReplaceExtension(model.dataFilePath, ".bmp");
        ASSERT_TRUE(SaveModelFiles(s, startup));
        const std::string first = ReadBytes(model.dataFilePath);
        ASSERT_TRUE(OpenModelFile(s, started, model.dataFilePath, dxf, "."));
        EXPECT_EQ(FormatDataFile(model, startup), first) << example;
    }
    ASSERT_TRUE(OpenModelFile(s, started, SUITE_EXAMPLES_DIR "/wall.drl", dxf, "."));
    EXPECT_EQ(model.width, 56);
    EXPECT_EQ(model.ndis, 2);
    EXPECT_EQ(model.colours[15].name, "Steel tie");
}

} // namespace
} // namespace dralo::test
