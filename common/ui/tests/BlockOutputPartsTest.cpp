// The parts of Gelmar's and Novelk's graphic output window that live here:
// the profile line's dialog in the X/Y/Z and the R/C/L numbering of the grid
// points (R = 2 i + 1, C = 2 j + 1, L = 2 (nz - k) + 1, L counted from the
// top) and back, the shared dialogs registered under a program's own
// numbers, and the keys of the window.
#include "common/ui/BlockGraphicOutput.h"
#include "common/ui/BlockOutputResources.h"
#include "platform/ui/TestHook.h"

#include <gtest/gtest.h>
#include <string>

using namespace common;

namespace {

class BlockOutputParts : public ::testing::Test {
  protected:
    void SetUp() override
    {
        auto& r = platform::Resources::Get();
        r.AddDialog(TempProfileLineDialogTemplate(false));
        r.AddDialog(TempProfileLineDialogTemplate(true));
        platform::TestHook::Get().Reset();
        platform::TestHook::Get().Enable();
    }
    void TearDown() override
    {
        // The Clip Object dialogs go back to their own numbers for the
        // other tests.
        auto& r = platform::Resources::Get();
        r.AddDialog(ClipObjectDialogTemplate(false));
        r.AddDialog(ClipObjectDialogTemplate(true));
        platform::TestHook::Get().Reset();
    }
};

} // namespace

TEST_F(BlockOutputParts, TheProfileLineDialogShowsAndTakesTheEndsInTheModelsNumbering)
{
    // A grid of 4 x 5 x 6 cells; the line from (1, 0, 2) to (3, 0, 2).
    const int n[3] = {4, 5, 6};
    struct Case {
        bool rcl;
        // The six fields as the dialog opens: From x y z, To x y z.
        const char* shown;
        // Typed into the "To" field of x, and the index it stands for.
        const char* typed;
        int toIndex;
    };
    const Case cases[] = {
        // R 2 * 1 + 1, C 2 * 0 + 1, L 2 * (6 - 2) + 1; R 7 is i = 3.
        {true, "3 1 9 7 1 9 ", "9", 4},
        {false, "1 0 2 3 0 2 ", "4", 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rcl ? "R/C/L" : "X/Y/Z");
        kernels::ProfileLine line;
        line.a = {1, 0, 2};
        line.b = {3, 0, 2};
        std::string shown;
        platform::TestHook::Get().PushDialogScript([&](CDialog& d) {
            for (UINT id = IDC_PROFILE_FROM; id < IDC_PROFILE_TO + 3; ++id)
                shown += d.GetDlgItemText(id) + " ";
            d.SetDlgItemText(IDC_PROFILE_TO, c.typed);
            d.ClickButton(IDOK);
        });
        ASSERT_TRUE(EditProfileLine(line, n, c.rcl, 0, DefaultProfileLineLayout(c.rcl), nullptr));
        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(line.a.i, 1);
        EXPECT_EQ(line.b.i, c.toIndex);
        // The other axes come back to the same indices.
        EXPECT_EQ(line.a.k, 2);
        EXPECT_EQ(line.b.k, 2);
        EXPECT_EQ(line.b.j, 0);

        // Cancel leaves the line as it was.
        const kernels::ProfileLine kept = line;
        platform::TestHook::Get().PushDialogScript([](CDialog& d) {
            d.SetDlgItemText(IDC_PROFILE_TO, "1");
            d.ClickButton(IDCANCEL);
        });
        EXPECT_FALSE(EditProfileLine(line, n, c.rcl, 0, DefaultProfileLineLayout(c.rcl), nullptr));
        EXPECT_EQ(line.b.i, kept.b.i);
    }
}

TEST_F(BlockOutputParts, TheSharedDialogsAreRegisteredUnderTheProgramsNumbers)
{
    GraphicOutputSetup layouts;
    layouts.temperatureRange.dialog = 9301;
    layouts.heatFluxRange.dialog = 9302;
    layouts.lineStyles.dialog = 9303;
    layouts.imageSize.dialog = 9304;
    layouts.sectionNumbers.dialog = 9305;
    layouts.profileLine[0].dialog = 9306;
    layouts.profileLine[1].dialog = 9307;
    layouts.ids.clipObjectFirstField = 9400;
    auto& r = platform::Resources::Get();
    RegisterBlockOutputDialogs(r, layouts);
    for (UINT id : {9301u, 9302u, 9303u, 9304u, 9305u, 9306u, 9307u}) {
        SCOPED_TRACE(id);
        EXPECT_NE(r.FindDialog(id), nullptr);
    }
    // Both Clip Object dialogs name their first field by the program's id.
    for (UINT id : {UINT(IDD_CLIP_OBJECT), UINT(IDD_CLIP_OBJECT_RCL)}) {
        SCOPED_TRACE(id);
        const platform::DialogTemplate* clip = r.FindDialog(id);
        ASSERT_NE(clip, nullptr);
        bool hasField = false;
        for (const platform::ControlTemplate& control : clip->controls)
            hasField = hasField || control.id == 9400;
        EXPECT_TRUE(hasField);
    }
}

TEST_F(BlockOutputParts, TheKeysGiveTheCommandsTheMenusShowThemBy)
{
    // Gelmar's and Novelk's Save command; Print is the next number.
    constexpr UINT kSave = 32838;
    auto& r = platform::Resources::Get();
    RegisterBlockOutputWindow(r, kSave);
    const platform::AcceleratorTable* keys = r.FindAccelerators(block_output::IDR_GRAPHIC_OUTPUT_ACCEL);
    ASSERT_NE(keys, nullptr);
    constexpr BYTE C = platform::FVIRTKEY | platform::FCONTROL;
    struct Row {
        BYTE flags;
        WORD key;
        UINT command;
    };
    const UINT left = block_output::ID_GRAPHIC_KEY_LEFT;
    const Row rows[] = {
        {C, 'S', kSave},
        {C, 'P', kSave + 1},
        {C, 'W', block_output::ID_GRAPHIC_ZOOM_WINDOW},
        {C, 'U', block_output::ID_GRAPHIC_ZOOM_OUT},
        {platform::FVIRTKEY, VK_LEFT, left},
        {platform::FVIRTKEY, VK_RIGHT, left + 1},
        {platform::FVIRTKEY, VK_UP, left + 2},
        {platform::FVIRTKEY, VK_DOWN, left + 3},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.key);
        int found = 0;
        for (const platform::Accelerator& a : keys->entries)
            if (a.flags == row.flags && a.key == row.key) {
                ++found;
                EXPECT_EQ(a.command, row.command);
            }
        EXPECT_EQ(found, 1);
    }
}
