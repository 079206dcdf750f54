// File New and the wall example built from it in the windows: the new
// document is the smallest model with the Grid, Blocks and Colours tables
// open; the wall's grid, blocks, colours, areas, U line and derived-property
// settings typed and clicked into the tables and dialogs, saved and opened
// again, give the store of examples/wall.nvk, its U line the series resistance of the layers, and Calc
// System on it the example's solution file.
#include "AppFixture.h"
#include "common/testing/DecoyFiles.h"
#include "common/testing/EnabledCommands.h"
#include "common/testing/TableSupport.h"
#include "novelk/app/AreaView.h"
#include "novelk/app/BlockView.h"
#include "novelk/app/ColorView.h"
#include "novelk/app/GridView.h"
#include "novelk/app/UView.h"
#include "novelk/model/editing/UndoRedo.h"
#include "novelk/model/files/DataFile.h"
#include "platform/ui/TestHook.h"
#include "resources/novelk/NovelkIds.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace novelk::test {
namespace {

using common::testing::Click;
using common::testing::Text;
using common::testing::TypeInto;

class NewModelTest : public AppFixture {
  protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        PrepareProgramFolder();
        // The wall is drawn in millimetres: the default grid unit of the
        // parameter file is the one a new model takes.
        const std::string prm = m_programFolder + "/Novelk.prm";
        std::string text = ReadBytes(prm);
        const std::size_t at = text.find("grun=");
        ASSERT_NE(at, std::string::npos);
        text.replace(at, text.find_first_of("\r\n", at) - at, "grun=0.001");
        WriteBytes(prm, text);
        ASSERT_TRUE(Start());
        common::testing::Activate(Main());
    }
    template <class TView> TView& Active(UINT command)
    {
        EXPECT_TRUE(Main()->ExecuteCommand(command));
        auto* view = dynamic_cast<TView*>(Main()->MDIGetActive()->GetActiveView());
        EXPECT_NE(view, nullptr);
        return *view;
    }
};

TEST_F(NewModelTest, ANewDocumentIsOneCellOfOneBlockWithItsTablesOpen)
{
    ASSERT_TRUE(Main()->ExecuteCommand(ID_FILE_NEW));
    ASSERT_NE(Doc(), nullptr);
    const ModelStore& m = TheEngine().model;
    for (std::size_t a = 0; a < 3; ++a) {
        SCOPED_TRACE(a);
        EXPECT_EQ(m.axes[a].n, 1);
        EXPECT_FLOAT_EQ(m.axes[a].widths[0], 1.0f);
        EXPECT_EQ(m.clipLo[a], 0);
        EXPECT_EQ(m.clipHi[a], 1);
    }
    EXPECT_FLOAT_EQ(m.gridUnit, 0.001f);
    ASSERT_EQ(m.blocks.count, 1);
    const BlockRecord& b = m.blocks[0];
    EXPECT_EQ((std::array<int, 7>{b.colour, b.x1, b.x2, b.y1, b.y2, b.z1, b.z2}),
              (std::array<int, 7>{0, 0, 1, 0, 1, 0, 1}));
    EXPECT_TRUE(m.colours[0].inUse);
    for (int k = 1; k < kColourCount; ++k)
        EXPECT_FALSE(m.colours[static_cast<std::size_t>(k)].inUse) << k;
    EXPECT_NE(m_app->FindView<CGridView>(), nullptr);
    EXPECT_NE(m_app->FindView<CBlockView>(), nullptr);
    EXPECT_NE(m_app->FindView<CColorView>(), nullptr);
    // Nothing to undo: the new model is the history's base.
    EXPECT_FALSE(TheEngine().history.CanUndo());
    EXPECT_TRUE(m.dataFilePath.empty());
}

// Insert File into a new model, which has no file, reads a file in a folder
// the user only reads from, which the file dialog made current: nothing of
// that folder goes or changes, whether the insert is taken or fails.
TEST_F(NewModelTest, InsertFileRemovesNothingInTheFolderOfTheFileInserted)
{
    ASSERT_TRUE(Main()->ExecuteCommand(ID_FILE_NEW));
    const std::string shared = ScratchFolder() + "/shared";
    common::testing::WriteDecoys(shared);
    const std::string part = shared + "/part.nvk";
    const std::string bad = shared + "/bad.nvk";
    {
        std::ofstream(part) << "nxwi=1\r\nxwid=1\r\nnywi=1\r\nywid=1\r\nnzwi=1\r\nzwid=1\r\n"
                               "colr=4\r\nnblk=1\r\nblok=0 4 0 1 0 1 0 1\r\n";
        std::ofstream(bad) << "nxwi=1\r\nxwid=1\r\nnblk=1\r\nblok=7 4 0 1 0 1 0 1\r\n";
    }
    const auto theirs = common::testing::FolderContents(shared);
    const std::size_t before = TheEngine().model.blocks.count;
    ASSERT_TRUE(Main()->ExecuteCommand(ID_BLOCKS));
    for (const std::string& file : {bad, part}) {
        SCOPED_TRACE(file);
        platform::TestHook::Get().PushFileDialogAnswer({file});
        ASSERT_TRUE(Main()->ExecuteCommand(ID_INSERT_FILE));
        EXPECT_EQ(common::testing::FolderContents(shared), theirs);
    }
    EXPECT_EQ(TheEngine().model.blocks.count, before + 1);
}

// A model without a file saved with Save As in a folder of another model's
// result files, and refused there (a folder has the name): the dialog made
// that folder current and the model has no folder of its own; every command
// then enabled for it leaves that folder's files as they were.
TEST_F(NewModelTest, NoCommandTouchesTheFolderOfARefusedSaveAs)
{
    ASSERT_TRUE(Main()->ExecuteCommand(ID_FILE_NEW));
    common::testing::ExpectNoCommandTouchesTheFolderOfARefusedSaveAs(
        *Main(), {"Main window", {IDR_MAINFRAME}, {IDR_MAINFRAME}, {IDR_MAINFRAME}},
        ScratchFolder() + "/shared", "taken.nvk", {ID_APP_EXIT});
    EXPECT_TRUE(TheEngine().model.dataFilePath.empty());
}

TEST_F(NewModelTest, TheWallBuiltInTheWindowsIsTheExamplesStore)
{
    ASSERT_TRUE(Main()->ExecuteCommand(ID_FILE_NEW));

    // Grid: eleven meshes on x (the layers and their subdivisions), 1 m on
    // y and z.
    CGridView& grid = Active<CGridView>(ID_GRID);
    grid.SetGridFocus(1, 1);
    for (int k = 0; k < 10; ++k)
        ASSERT_TRUE(Main()->ExecuteCommand(ID_INSERT_AFTER));
    const char* widths[] = {"50", "15", "47.5", "47.5", "47.5", "47.5", "50", "50", "50", "50", "50"};
    for (int r = 0; r < 11; ++r)
        TypeInto(grid, r + 1, 1, widths[r]);
    TypeInto(grid, 1, 2, "1000");
    TypeInto(grid, 1, 3, "1000");
    ASSERT_EQ(TheEngine().model.axes[0].n, 11);

    // Blocks: interior air, plaster, brick, insulation, brick, exterior air,
    // each its upper bound typed before its lower one.
    CBlockView& blocks = Active<CBlockView>(ID_BLOCKS);
    blocks.SetGridFocus(1, 2);
    for (int k = 0; k < 5; ++k)
        ASSERT_TRUE(Main()->ExecuteCommand(ID_INSERT_AFTER));
    struct Block {
        const char* colour;
        const char* x1;
        const char* x2;
    };
    const Block layers[] = {{"10", "0", "1"}, {"4", "1", "2"}, {"2", "2", "6"},
                            {"3", "6", "8"},  {"2", "8", "10"}, {"12", "10", "11"}};
    for (int r = 0; r < 6; ++r) {
        SCOPED_TRACE(r);
        TypeInto(blocks, r + 1, 2, layers[r].colour);
        TypeInto(blocks, r + 1, 4, layers[r].x2);
        TypeInto(blocks, r + 1, 3, layers[r].x1);
        EXPECT_EQ(Text(blocks, r + 1, 3), layers[r].x1);
        EXPECT_EQ(Text(blocks, r + 1, 4), layers[r].x2);
    }

    // Colours: the three materials, the interior and the exterior surface
    // (simplified boundaries whose rules set h). The types and rules are
    // clicked on from what the start-up palette gave them.
    CColorView& colours = Active<CColorView>(ID_COLOURS);
    struct Material {
        int colour;
        const char* name;
        const char* lambda;
    };
    for (const Material& mat : {Material{2, "Brick", "0.9"}, Material{3, "Insulation", "0.035"},
                                Material{4, "Plaster", "0.57"}}) {
        TypeInto(colours, mat.colour + 1, 4, mat.name);
        TypeInto(colours, mat.colour + 1, 6, mat.lambda);
    }
    struct Surface {
        int colour;
        const char* name;
        const char* rule;
        const char* temperature;
    };
    for (const Surface& s : {Surface{10, "Interior", "HI_NORML", "20"}, Surface{12, "Exterior", "HE", "0"}}) {
        SCOPED_TRACE(s.name);
        for (int k = 0; k < 8 && Text(colours, s.colour + 1, 2) != "BC_SIMPL"; ++k)
            Click(colours, s.colour + 1, 2);
        EXPECT_EQ(Text(colours, s.colour + 1, 2), "BC_SIMPL");
        for (int k = 0; k < 4 && Text(colours, s.colour + 1, 3) != s.rule; ++k)
            Click(colours, s.colour + 1, 3);
        TypeInto(colours, s.colour + 1, 4, s.name);
        TypeInto(colours, s.colour + 1, 8, s.temperature);
    }
    EXPECT_EQ(Text(colours, 11, 3), "HI_NORML");
    EXPECT_EQ(Text(colours, 13, 3), "HE");

    // A1 on the plaster's inside face, the U line through the whole wall
    // (the windows propose others as they open).
    CAreaView& areas = Active<CAreaView>(ID_AREAS);
    TypeInto(areas, 1, 1, "1");
    TypeInto(areas, 1, 2, "1");
    CUView& lines = Active<CUView>(ID_U_VALUES);
    TypeInto(lines, 1, 1, "0");
    TypeInto(lines, 1, 2, "11");
    // The report gives the element's U value under its name.
    platform::TestHook::Get().PushDialogScript([](CDialog& d) {
        d.CheckDlgButton(IDC_ELEMENT_U, 1);
        d.SetDlgItemText(IDC_ELEMENT_NAME, "Uwall");
        d.ClickButton(IDOK);
    });
    ASSERT_TRUE(Main()->ExecuteCommand(ID_DERIVED_PROPERTIES));
    EXPECT_TRUE(Messages().empty());

    // The title, whose change is one undo record.
    platform::TestHook::Get().PushDialogScript([](CDialog& d) {
        d.SetDlgItemText(1018, "Layered wall");
        d.ClickButton(IDOK);
    });
    const std::size_t records = TheEngine().history.Count();
    ASSERT_TRUE(Main()->ExecuteCommand(ID_TITLE));
    EXPECT_EQ(TheEngine().model.title, "Layered wall");
    EXPECT_EQ(TheEngine().history.Count(), records + 1);
    EXPECT_EQ(TheEngine().history.Current()->kind, kUndoTitle);

    // Saved and opened again: the example's store.
    const std::string saved = ScratchFolder() + "/work/built.nvk";
    platform::TestHook::Get().PushFileDialogAnswer({saved});
    ASSERT_TRUE(Main()->ExecuteCommand(ID_FILE_SAVE_AS));
    platform::TestHook::Get().PushFileDialogAnswer({saved});
    ASSERT_TRUE(Main()->ExecuteCommand(ID_FILE_OPEN));
    EXPECT_EQ(TheEngine().model.dataFilePath, saved);
    const std::string built = FormatDataFile(TheEngine().model);
    platform::TestHook::Get().PushFileDialogAnswer({CopyExample("wall.nvk", "wall.nvk")});
    ASSERT_TRUE(Main()->ExecuteCommand(ID_FILE_OPEN));
    EXPECT_EQ(built, FormatDataFile(TheEngine().model));
    platform::TestHook::Get().PushFileDialogAnswer({saved});
    ASSERT_TRUE(Main()->ExecuteCommand(ID_FILE_OPEN));

    // The U line: the inverse of the layers' and surfaces' resistances in
    // series.
    const double u = 1 / (1 / 7.7 + 0.015 / 0.57 + 0.19 / 0.9 + 0.1 / 0.035 + 0.1 / 0.9 + 1 / 25.0);
    EXPECT_NEAR(TheEngine().model.elements[0].value, u, 5e-4);
    EXPECT_NEAR(u, 0.296, 5e-4);

    // Calc System on the built model writes the solution the driver writes
    // for the example, recorded as the results of the same model under
    // another name.
    const std::string driver = ScratchFolder() + "/driver";
    std::filesystem::create_directories(driver);
    std::filesystem::copy_file(std::string(SUITE_EXAMPLES_DIR) + "/wall.nvk", driver + "/wall.nvk");
    ASSERT_TRUE(RunDriver(driver, "wall.nvk"));
    EXPECT_TRUE(Main()->ExecuteCommand(ID_CALC_SYSTEM));
    EXPECT_TRUE(Messages().empty());
    const std::string solution = ScratchFolder() + "/work/tmp.sol";
    ASSERT_TRUE(std::filesystem::exists(solution));
    const std::string windows = ReadBytes(solution), drivers = ReadBytes(driver + "/tmp.sol");
    const std::size_t name = windows.find(" built.nvk\r\n");
    ASSERT_NE(name, std::string::npos);
    EXPECT_EQ(windows.substr(0, name) + " wall.nvk" + windows.substr(name + 10), drivers);
}

} // namespace
} // namespace novelk::test
