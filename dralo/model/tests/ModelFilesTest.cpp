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
    // Save against the colour table as it is, answering every question
    // with `yes`; `asked` takes the files asked about.
    bool SaveAnswering(SavedBitmap which, bool yes, std::vector<std::string>& asked)
    {
        const auto startup = model.colours;
        return SaveModelFiles(s, startup, which, [&](const std::string& path) {
            asked.push_back(path);
            return yes;
        });
    }
    DxfImportState dxf{"."};
};

TEST_F(ModelFilesTest, OpeningByExtension)
{
    WriteBitmap("wall.bmp", {{170, 1, 1, 174}, {170, 1, 1, 174}});
    WriteBytes("wall.drl", "bmpf=wall\r\ncycl=7\r\n");
    WriteBytes("old.dat", "bmp wall\ncol 1 0 3 0.5 0 0 0 brick\n");
    WriteBitmap("MODEL.BMP", {{2, 2}});

    ASSERT_TRUE(OpenModelFile(s, engine.startup, "wall.drl", dxf, common::WorkFolder::CurrentFolder()));
    EXPECT_EQ(model.calc.cycl, 7);
    EXPECT_EQ(model.width, 4);
    EXPECT_EQ(model.dataFilePath, "wall.drl");
    EXPECT_FALSE(host.modified);
    EXPECT_EQ(undo.Count(), 1u);
    EXPECT_EQ(undo.Current()->kind, kUndoBase);

    model.colours[2].lamb = 0.3f;
    ASSERT_TRUE(OpenModelFile(s, engine.startup, "MODEL.BMP", dxf, common::WorkFolder::CurrentFolder()))
        << "the extension without regard to case";
    EXPECT_EQ(model.dataFilePath, "MODEL.drl");
    EXPECT_EQ(model.bitmapPath, "MODEL.BMP");
    EXPECT_EQ(model.colours[2].lamb, engine.startup.colours[2].lamb)
        << "a bitmap starts from the start-up colour table, not the model before";
    EXPECT_TRUE(host.modified);

    ASSERT_TRUE(OpenModelFile(s, engine.startup, "old.dat", dxf, common::WorkFolder::CurrentFolder()));
    EXPECT_EQ(model.colours[1].name, "brick");
    EXPECT_EQ(model.width, 4);
    EXPECT_TRUE(host.modified);
    EXPECT_FALSE(model.fromDxf);

    WriteBytes("plan.dxf", "0\nSECTION\n2\nENTITIES\n0\nLINE\n8\n003_0_a\n10\n0\n20\n0\n11\n10\n21\n5\n0\nENDSEC\n0\nEOF\n");
    ASSERT_TRUE(OpenModelFile(s, engine.startup, "plan.dxf", dxf, common::WorkFolder::CurrentFolder()));
    EXPECT_TRUE(model.fromDxf);
    EXPECT_EQ(model.bitmapPath, "plan.bmp");
    EXPECT_EQ(model.dataFilePath, "plan.drl");
    EXPECT_EQ(model.colours[3].present, 1);
    EXPECT_FALSE(model.edges.empty());
}

// A model read from anything but a data file takes the data file of its
// name only where no file stands there: beside another model's data file
// (wall.drl, whose bitmap it may be) it keeps the path it was read from,
// which Save takes through Save As. A data file is its own, in any case.
TEST_F(ModelFilesTest, AModelReadBesideAnotherModelsDataFileKeepsThePathItWasReadFrom)
{
    WriteBitmap("wall.bmp", {{170, 1, 1, 174}, {170, 1, 1, 174}});
    WriteBytes("wall.dat", "bmp wall\ncol 1 0 3 0.5 0 0 0 brick\n");
    WriteBytes("wall.dxf", "0\nSECTION\n2\nENTITIES\n0\nLINE\n8\n003_0_a\n10\n0\n20\n0\n11\n10\n21\n5\n0\nENDSEC\n0\nEOF\n");
    WriteBytes("WALL.DRL", "bmpf=wall\r\n");
    const struct {
        const char* file;
        bool dataFileThere;
        const char* dataFile;
    } cases[] = {
        {"wall.bmp", false, "wall.drl"}, {"wall.dat", false, "wall.drl"}, {"wall.dxf", false, "wall.drl"},
        {"wall.bmp", true, "wall.bmp"},  {"wall.dat", true, "wall.dat"},  {"wall.dxf", true, "wall.dxf"},
        {"WALL.DRL", true, "WALL.DRL"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.file) + (c.dataFileThere ? " beside wall.drl" : ""));
        std::filesystem::remove("wall.drl");
        if (c.dataFileThere)
            WriteBytes("wall.drl", "bmpf=wall\r\ncolr=1\r\nlamb=2\r\n");
        ASSERT_TRUE(OpenModelFile(s, engine.startup, c.file, dxf, common::WorkFolder::CurrentFolder()));
        EXPECT_EQ(model.dataFilePath, c.dataFile);
    }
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
    ASSERT_TRUE(OpenModelFile(s, engine.startup, "a.drl", dxf, common::WorkFolder::CurrentFolder()));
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
    EXPECT_FALSE(OpenModelFile(s, engine.startup, "b.dat", dxf, common::WorkFolder::CurrentFolder()));
    EXPECT_EQ(host.messages, std::vector<std::string>{SyntaxErrorText("b.dat", 3)});
    EXPECT_EQ(model.dataFilePath, "a.drl");
    EXPECT_EQ(FormatDataFile(model, engine.startup.colours), aSaved);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteBytes("b.drl", c.data);
        host.messages.clear();
        host.calls.clear();
        EXPECT_FALSE(OpenModelFile(s, engine.startup, "b.drl", dxf, common::WorkFolder::CurrentFolder()));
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
                const bool opened =
                    OpenModelFile(s, engine.startup, path, dxf, common::WorkFolder::CurrentFolder());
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
        ASSERT_TRUE(OpenModelFile(s, engine.startup, b, dxf, common::WorkFolder::CurrentFolder()));
        const auto alone = model.colours;
        const std::string aloneSaved = FormatDataFile(model, engine.startup.colours);
        ASSERT_TRUE(OpenModelFile(s, engine.startup, "a.drl", dxf, common::WorkFolder::CurrentFolder()));
        ASSERT_EQ(model.colours[20].lamb, 2.3f);
        ASSERT_TRUE(OpenModelFile(s, engine.startup, b, dxf, common::WorkFolder::CurrentFolder()));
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
        ASSERT_TRUE(OpenModelFile(s, engine.startup, "wall.drl", dxf, common::WorkFolder::CurrentFolder()));
        ASSERT_EQ(model.pixs, 0.005f);
        ASSERT_EQ(model.calc.iter, 5);
        ASSERT_TRUE(OpenModelFile(s, engine.startup, file, dxf, common::WorkFolder::CurrentFolder()));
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
    ASSERT_TRUE(OpenModelFile(s, engine.startup, "wall.drl", dxf, common::WorkFolder::CurrentFolder()));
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
        EXPECT_FALSE(OpenModelFile(s, engine.startup, file, dxf, common::WorkFolder::CurrentFolder()))
            << file;
        EXPECT_EQ(host.messages, std::vector<std::string>{FileOpenText(named)}) << file;
    }
}

TEST_F(ModelFilesTest, SaveWritesBothFilesAndStartsTheUndoListAgain)
{
    WriteBitmap("m.bmp", {{1, 2}, {3, 4}});
    ASSERT_TRUE(OpenModelFile(s, engine.startup, "m.bmp", dxf, common::WorkFolder::CurrentFolder()));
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

// Save As whose bitmap step was cancelled names the model's bitmap again
// only while that file shows the model; an edited model goes to a bitmap of
// the data file's own name, which replaces a file of other pixels only
// after Yes. The bitmap the other data file names keeps its pixels.
TEST_F(ModelFilesTest, SaveAsWithTheBitmapStepCancelledNeverWritesOverTheModelsBitmap)
{
    const std::vector<std::uint8_t> original = {1, 2, 3, 4};
    struct Case {
        const char* what;
        bool edited;
        const char* existing; // copy.bmp before the Save: "other" pixels, the "same" as the model, or none
        bool yes;             // the answer to the question
        bool saved;
        bool asked;
        const char* named; // the data file's bmpf
    } cases[] = {
        {"pixels as in the file", false, nullptr, false, true, false, "wall"},
        {"pixels as in the file, a copy.bmp of other pixels", false, "other", false, true, false, "wall"},
        {"edited", true, nullptr, false, true, false, "copy"},
        {"edited, a copy.bmp of other pixels, No", true, "other", false, false, true, nullptr},
        {"edited, a copy.bmp of other pixels, Yes", true, "other", true, true, true, "copy"},
        {"edited, a copy.bmp of the model's pixels", true, "same", false, true, false, "copy"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove("copy.drl");
        std::filesystem::remove("copy.bmp");
        WriteBitmap("wall.bmp", {{1, 2}, {3, 4}});
        WriteBytes("wall.drl", "bmpf=wall\r\n");
        ASSERT_TRUE(OpenModelFile(s, engine.startup, "wall.drl", dxf, common::WorkFolder::CurrentFolder()));
        if (c.edited) {
            SetPixelColour(model, 0, 9);
            CommitPixelEdit(s);
        }
        if (c.existing && std::string(c.existing) == "other")
            WriteBitmap("copy.bmp", {{7, 7}, {7, 7}});
        else if (c.existing)
            ASSERT_TRUE(WriteModelBmp(model, "copy.bmp"));
        const std::string copyBefore = c.existing ? ReadBytes("copy.bmp") : "";
        model.dataFilePath = "copy.drl";
        std::vector<std::string> asked;
        const bool saved = SaveAnswering(SavedBitmap::KeptUnlessChanged, c.yes, asked);
        EXPECT_EQ(saved, c.saved);
        EXPECT_EQ(asked, c.asked ? std::vector<std::string>{"copy.bmp"} : std::vector<std::string>{});
        BitmapModel wall;
        ASSERT_TRUE(ReadBmpFile(wall, "wall.bmp"));
        EXPECT_EQ(wall.pixels, original) << "wall.drl's bitmap";
        if (!c.saved) {
            EXPECT_FALSE(std::filesystem::exists("copy.drl"));
            EXPECT_EQ(ReadBytes("copy.bmp"), copyBefore);
            EXPECT_EQ(model.bitmapPath, "wall.bmp");
            continue;
        }
        EXPECT_NE(("\n" + ReadBytes("copy.drl")).find("\nbmpf=" + std::string(c.named) + "\r\n"), std::string::npos);
        const std::string bitmap = std::string(c.named) + ".bmp";
        EXPECT_EQ(model.bitmapPath, bitmap);
        BitmapModel back;
        ASSERT_TRUE(ReadBmpFile(back, bitmap));
        EXPECT_EQ(back.pixels, model.pixels);
        if (!c.edited && c.existing)
            EXPECT_EQ(ReadBytes("copy.bmp"), copyBefore);
    }
}

// Save writes the bitmap where `bmpf` put it only inside the data file's
// folder (a subfolder too, its value kept); a value that leaves the folder,
// also through a linked subfolder, gets the bitmap written beside the data
// file under its name, which replaces a file of other pixels only after Yes.
TEST_F(ModelFilesTest, SaveWritesNoBitmapOutsideTheDataFilesFolder)
{
    namespace fs = std::filesystem;
    struct Case {
        const char* bmpf;
        bool besideExists; // model/wall.bmp of other pixels before the Save
        bool yes;
        bool saved;
        bool asked;
        const char* named;
    } cases[] = {
        {"pic", false, false, true, false, "pic"},
        {"sub/pic", false, false, true, false, "sub/pic"},
        {"../other/pic", false, false, true, false, "wall"},
        {"link/pic", false, false, true, false, "wall"},
        {"sub/../../other/pic", false, false, true, false, "wall"},
        {"../other/pic", true, false, false, true, nullptr},
        {"../other/pic", true, true, true, true, "wall"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.bmpf) + (c.besideExists ? (c.yes ? ", Yes" : ", No") : ""));
        fs::remove_all("model");
        fs::remove_all("other");
        fs::create_directories("model/sub");
        fs::create_directories("other");
        fs::create_directory_symlink("../other", "model/link");
        for (const char* path : {"other/pic.bmp", "model/pic.bmp", "model/sub/pic.bmp"})
            WriteBitmap(path, {{1, 2}, {3, 4}});
        if (c.besideExists)
            WriteBitmap("model/wall.bmp", {{7, 7}, {7, 7}});
        const std::string outside = ReadBytes("other/pic.bmp");
        const std::string beside = c.besideExists ? ReadBytes("model/wall.bmp") : "";
        WriteBytes("model/wall.drl", "bmpf=" + std::string(c.bmpf) + "\r\ncycl=7\r\n");
        ASSERT_TRUE(
            OpenModelFile(s, engine.startup, "model/wall.drl", dxf, common::WorkFolder::CurrentFolder()));
        SetPixelColour(model, 0, 9);
        CommitPixelEdit(s);
        std::vector<std::string> asked;
        const bool saved = SaveAnswering(SavedBitmap::Kept, c.yes, asked);
        EXPECT_EQ(saved, c.saved);
        EXPECT_EQ(asked, c.asked ? std::vector<std::string>{"model/wall.bmp"} : std::vector<std::string>{});
        EXPECT_EQ(ReadBytes("other/pic.bmp"), outside) << "the file outside the model's folder";
        if (!c.saved) {
            EXPECT_EQ(ReadBytes("model/wall.bmp"), beside);
            EXPECT_EQ(ReadBytes("model/wall.drl"), "bmpf=" + std::string(c.bmpf) + "\r\ncycl=7\r\n");
            continue;
        }
        EXPECT_NE(("\n" + ReadBytes("model/wall.drl")).find("\nbmpf=" + std::string(c.named) + "\r\n"),
                  std::string::npos);
        // The saved model opens again on the edited pixels.
        const std::vector<std::uint8_t> edited = model.pixels;
        ASSERT_TRUE(
            OpenModelFile(s, engine.startup, "model/wall.drl", dxf, common::WorkFolder::CurrentFolder()));
        EXPECT_EQ(model.pixels, edited);
        EXPECT_EQ(model.calc.cycl, 7);
    }
}

// Save writes over a bitmap of the model's name unasked only where it is
// the model's own: the bitmap it was read from, or the one the data file it
// replaces names. A model from a drawing has none yet, so a bitmap of its
// name that another model's data file names is asked about, and No writes
// nothing.
TEST_F(ModelFilesTest, SaveAsksBeforeItWritesOverABitmapNotTheModelsOwn)
{
    namespace fs = std::filesystem;
    struct Case {
        const char* opened;
        bool edited;
        bool asked;
    } cases[] = {
        {"wall.dxf", false, true},
        {"section.drl", true, false},
        {"wall.bmp", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.opened);
        fs::remove("wall.drl");
        WriteBitmap("wall.bmp", {{1, 2}, {3, 4}});
        WriteBytes("section.drl", "bmpf=wall\r\n");
        WriteBytes("wall.dxf",
                   "0\nSECTION\n2\nENTITIES\n0\nLINE\n8\n003_0_a\n10\n0\n20\n0\n11\n0.1\n21\n0.05\n0\nENDSEC\n0\nEOF\n");
        ASSERT_TRUE(OpenModelFile(s, engine.startup, c.opened, dxf, common::WorkFolder::CurrentFolder()));
        if (c.edited) {
            SetPixelColour(model, 0, 9);
            CommitPixelEdit(s);
        }
        const std::string bitmap = ReadBytes("wall.bmp"), section = ReadBytes("section.drl");
        std::vector<std::string> asked;
        EXPECT_EQ(SaveAnswering(SavedBitmap::Kept, false, asked), !c.asked);
        EXPECT_EQ(asked, c.asked ? std::vector<std::string>{"wall.bmp"} : std::vector<std::string>{});
        if (c.asked) {
            EXPECT_EQ(ReadBytes("section.drl"), section);
            EXPECT_EQ(ReadBytes("wall.bmp"), bitmap);
            EXPECT_FALSE(fs::exists(model.dataFilePath));
            continue;
        }
        BitmapModel back;
        ASSERT_TRUE(ReadBmpFile(back, "wall.bmp"));
        EXPECT_EQ(back.pixels, model.pixels);
    }
}

// A link at the name of the bitmap Save writes is no more the model's own
// than a file there: one to a file of other pixels or to nothing is asked
// about, and No leaves it and what it leads to as they were, with nothing
// written; the link the model was read through, and the one the data file
// being replaced names, are its own and replaced unasked, what they lead to
// kept.
TEST_F(ModelFilesTest, SaveAsksBeforeItReplacesALinkThatIsNotTheModelsBitmap)
{
    namespace fs = std::filesystem;
    struct Case {
        const char* what;
        const char* linkTo;   // where out/pic.bmp leads
        const char* opened;   // the model's file
        const char* saveTo;   // the data file saved, its bitmap out/pic.bmp
        const char* dataFile; // out/pic.drl before the Save, "" none
        bool asked;
    } cases[] = {
        {"to a file of other pixels", "../outside.bmp", "wall.drl", "out/pic.drl", "", true},
        {"to nothing", "../gone.bmp", "wall.drl", "out/pic.drl", "", true},
        {"named by the data file replaced", "../outside.bmp", "wall.drl", "out/pic.drl", "bmpf=pic\r\n", false},
        {"the model read through it", "sub/real.bmp", "out/pic.drl", "out/pic.drl", "bmpf=pic\r\n", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all("out");
        fs::create_directories("out/sub");
        WriteBitmap("wall.bmp", {{1, 2}, {3, 4}});
        WriteBytes("wall.drl", "bmpf=wall\r\n");
        WriteBitmap("outside.bmp", {{7, 7}, {7, 7}});
        WriteBitmap("out/sub/real.bmp", {{1, 2}, {3, 4}});
        fs::create_symlink(c.linkTo, "out/pic.bmp");
        if (c.dataFile[0])
            WriteBytes("out/pic.drl", c.dataFile);
        const std::string outside = ReadBytes("outside.bmp"), real = ReadBytes("out/sub/real.bmp");
        ASSERT_TRUE(OpenModelFile(s, engine.startup, c.opened, dxf, common::WorkFolder::CurrentFolder()));
        SetPixelColour(model, 0, 9);
        CommitPixelEdit(s);
        model.dataFilePath = c.saveTo;
        model.bitmapPath = "out/pic.bmp";
        std::vector<std::string> asked;
        EXPECT_EQ(SaveAnswering(SavedBitmap::Kept, false, asked), !c.asked);
        EXPECT_EQ(asked, c.asked ? std::vector<std::string>{"out/pic.bmp"} : std::vector<std::string>{});
        EXPECT_EQ(ReadBytes("outside.bmp"), outside);
        EXPECT_EQ(ReadBytes("out/sub/real.bmp"), real);
        EXPECT_FALSE(fs::exists("gone.bmp"));
        EXPECT_EQ(fs::is_symlink("out/pic.bmp"), c.asked);
        if (c.asked) {
            EXPECT_EQ(fs::exists("out/pic.drl"), c.dataFile[0] != 0);
            continue;
        }
        BitmapModel back;
        ASSERT_TRUE(ReadBmpFile(back, "out/pic.bmp"));
        EXPECT_EQ(back.pixels, model.pixels);
    }
}

// A bitmap name with a control byte (a NUL would cut ".bmp" off) is a bad
// line of the data file and of an old one: nothing opens.
TEST_F(ModelFilesTest, ABitmapNameWithAControlByteIsABadLine)
{
    WriteBitmap("pic.bmp", {{1, 2}});
    WriteBitmap("pic", {{1, 2}});
    const struct {
        const char* file;
        std::string data;
        int line;
    } cases[] = {
        {"nul.drl", std::string("cycl=7\r\nbmpf=pic\0.x\r\n", 22), 2},
        {"tab.drl", "bmpf=pi\tc\r\n", 1},
        {"escape.drl", "bmpf=pic\x1b\r\n", 1},
        {"delete.drl", "bmpf=pic\x7f\r\n", 1},
        {"nul.dat", std::string("bmp pic\0.x\n", 11), 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        WriteBytes(c.file, c.data);
        host.messages.clear();
        EXPECT_FALSE(OpenModelFile(s, engine.startup, c.file, dxf, common::WorkFolder::CurrentFolder()));
        EXPECT_EQ(host.messages, std::vector<std::string>{SyntaxErrorText(c.file, c.line)});
    }
}

TEST_F(ModelFilesTest, AFailedSaveShowsTheFileAndLeavesTheModelModified)
{
    WriteBitmap("m.bmp", {{1, 2}});
    ASSERT_TRUE(OpenModelFile(s, engine.startup, "m.bmp", dxf, common::WorkFolder::CurrentFolder()));
    const auto startup = model.colours;
    WriteBytes("kept.drl", "old contents");
    model.dataFilePath = "kept.drl";
    model.bitmapPath = ""; // the data file is the first file written
    host.messages.clear();
    {
        common::testing::FailingWrites full;
        EXPECT_FALSE(SaveModelFiles(s, startup));
    }
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].rfind("Not saved: kept.drl\n", 0), 0u) << host.messages[0];
    EXPECT_TRUE(host.modified);
    EXPECT_EQ(ReadBytes("kept.drl"), "old contents");
    model.bitmapPath = "no/such/folder/m.bmp";
    host.messages.clear();
    EXPECT_FALSE(SaveModelFiles(s, startup));
    EXPECT_EQ(host.messages, std::vector<std::string>{"Not saved: no/such/folder/m.bmp\nIts folder does not exist. "
                                                      "Nothing was written."});
}

// A model opened takes the temporary results of the folder it is given away
// (a driver's current folder), and none without one (a window program
// without a model's folder, whose current folder any file dialog moves).
TEST_F(ModelFilesTest, OpeningRemovesTheResultsOnlyThroughTheFolderGiven)
{
    WriteBitmap("wall.bmp", {{170, 1, 1, 174}, {170, 1, 1, 174}});
    WriteBytes("wall.drl", "bmpf=wall\r\ncycl=7\r\n");
    const char* const results[] = {"tmp.tri", "tmp.sol", "tmp.flw", "tmp.flx"};
    for (const char* name : results)
        WriteBytes(name, "results");
    ASSERT_TRUE(OpenModelFile(s, engine.startup, "wall.drl", dxf, common::WorkFolder()));
    for (const char* name : results)
        EXPECT_TRUE(std::filesystem::exists(name)) << name;
    ASSERT_TRUE(OpenModelFile(s, engine.startup, "wall.drl", dxf, common::WorkFolder::CurrentFolder()));
    for (const char* name : results)
        EXPECT_FALSE(std::filesystem::exists(name)) << name;
}

TEST_F(ModelFilesTest, StartUpReadsTheDefaultDataFileAndTheParameterFile)
{
    std::filesystem::create_directory("program");
    WriteBytes("program/Dralo.drl", "colr=170\r\nname=Exterior\r\ntype=2\r\ncycl=2\r\ntris=6\r\n");
    WriteBytes("program/Dralo.prm", "cycl=8\r\nszcs=200\r\n");
    WriteBytes("tmp.sol", "x");
    ProgramParameters p;
    const ColourTable startup = StartUp(model, p, session, "program", host);
    EXPECT_EQ(startup[170].name, "Exterior");
    EXPECT_EQ(model.colours[170].type, BC_SIMPL);
    EXPECT_EQ(model.colours[3].tric, 6.0f);
    EXPECT_EQ(p.cycl, 8);
    EXPECT_EQ(model.calc.cycl, 8) << "the parameter file's defaults come after the default data file";
    EXPECT_EQ(session.split.szcs, 200);
    EXPECT_TRUE(model.dataFilePath.empty());
    EXPECT_TRUE(host.messages.empty());
    // Nothing of the folder the program starts in is removed.
    EXPECT_TRUE(std::filesystem::exists("tmp.sol"));
    // Without either file the colour table keeps its defaults.
    BitmapModel fresh;
    const ColourTable plain = StartUp(fresh, p, session, "nothing", host);
    EXPECT_EQ(plain[170].type, MATERIAL);
    EXPECT_TRUE(host.messages.empty());
}

TEST_F(ModelFilesTest, TheExamplesOpenAndSaveTheirOwnBytesAgain)
{
    const ColourTable startup = StartUp(model, defaults, session, SUITE_EXAMPLES_DIR, host);
    EXPECT_EQ(startup[170].type, BC_SIMPL);
    EXPECT_EQ(startup[174].temp, 20.0f);
    EXPECT_EQ(startup[182].rule, HI_REDUC);
    EXPECT_EQ(startup[8].lamb, 0.13f);
    const BitmapModel started = StartupModel(model);
    for (const char* example : {"wall.drl", "Dralo.drl"}) {
        ASSERT_TRUE(OpenModelFile(s, started, std::string(SUITE_EXAMPLES_DIR) + "/" + example, dxf,
                                  common::WorkFolder::CurrentFolder()))
            << example;
        EXPECT_TRUE(host.messages.empty()) << example;
        model.dataFilePath = std::string("saved-") + example;
        model.bitmapPath = ReplaceExtension(model.dataFilePath, ".bmp");
        ASSERT_TRUE(SaveModelFiles(s, startup));
        const std::string first = ReadBytes(model.dataFilePath);
        ASSERT_TRUE(OpenModelFile(s, started, model.dataFilePath, dxf, common::WorkFolder::CurrentFolder()));
        EXPECT_EQ(FormatDataFile(model, startup), first) << example;
    }
    ASSERT_TRUE(
        OpenModelFile(s, started, SUITE_EXAMPLES_DIR "/wall.drl", dxf, common::WorkFolder::CurrentFolder()));
    EXPECT_EQ(model.width, 56);
    EXPECT_EQ(model.ndis, 2);
    EXPECT_EQ(model.colours[15].name, "Steel tie");
}

} // namespace
} // namespace dralo::test
