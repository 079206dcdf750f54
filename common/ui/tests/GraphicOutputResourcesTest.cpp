// The graphic output window's resources under a program's numbers: the
// drawing surface's dialog, the Ctrl keys in their order with the arrow keys
// after them, and the toolbar's buttons with and without Rotate.
#include "common/ui/GraphicOutputResources.h"

#include <gtest/gtest.h>
#include <string>

using namespace common;

namespace {

// A window numbered as the programs number theirs: Save As, Print, Exit in a
// row; Rotate just before Pan, Zoom Window, Zoom In, Zoom Out, Zoom Total,
// Previous View.
constexpr UINT kSaveAs = 40100, kPrint = 40101, kRotate = 40110, kPan = 40111, kZoomWindow = 40112,
               kZoomIn = 40113, kZoomOut = 40114, kZoomTotal = 40115, kPreviousView = 40116;
constexpr UINT kKeyLeft = 40200;

std::string KeysOf(const platform::AcceleratorTable& table)
{
    std::string text;
    for (const platform::Accelerator& a : table.entries)
        text += std::to_string(a.flags) + ":" + std::to_string(a.key) + "=" + std::to_string(a.command) + " ";
    return text;
}

} // namespace

TEST(GraphicOutputResources, TheDialogHoldsTheDrawingSurfaceUnderTheProgramsNumbers)
{
    auto& r = platform::Resources::Get();
    RegisterGraphicOutputDialog(r, 64020, 1098);
    const platform::DialogTemplate* t = r.FindDialog(64020);
    ASSERT_NE(t, nullptr);
    ASSERT_EQ(t->controls.size(), 1u);
    EXPECT_EQ(t->controls[0].id, 1098u);
    EXPECT_EQ(t->controls[0].kind, platform::Ctl::Custom);
}

TEST(GraphicOutputResources, EveryKeyGivesItsCommandAndTheArrowKeysFollow)
{
    constexpr BYTE C = platform::FVIRTKEY | platform::FCONTROL;
    const auto row = [](BYTE flags, WORD key, UINT command) {
        return platform::Accelerator{flags, key, command};
    };
    struct Case {
        const char* name;
        std::vector<CtrlKey> keys;
        std::vector<platform::Accelerator> expected;
    };
    const std::vector<platform::Accelerator> arrows = {
        row(platform::FVIRTKEY, VK_LEFT, kKeyLeft), row(platform::FVIRTKEY, VK_RIGHT, kKeyLeft + 1),
        row(platform::FVIRTKEY, VK_UP, kKeyLeft + 2), row(platform::FVIRTKEY, VK_DOWN, kKeyLeft + 3)};
    const Case cases[] = {
        {"without Rotate",
         GraphicOutputCtrlKeys(kSaveAs, 0, kPan),
         {row(C, 'A', kZoomTotal), row(C, 'E', kPreviousView), row(C, 'M', kPan), row(C, 'P', kPrint),
          row(C, 'S', kSaveAs), row(C, 'U', kZoomOut), row(C, 'W', kZoomWindow), row(C, 'Z', kZoomIn)}},
        {"with Rotate",
         GraphicOutputCtrlKeys(kSaveAs, kRotate, kPan),
         {row(C, 'A', kZoomTotal), row(C, 'E', kPreviousView), row(C, 'M', kPan), row(C, 'P', kPrint),
          row(C, 'R', kRotate), row(C, 'S', kSaveAs), row(C, 'U', kZoomOut), row(C, 'W', kZoomWindow),
          row(C, 'Z', kZoomIn)}},
        // A program's own keys keep the order it gives them, digits too.
        {"in the program's order",
         {{'R', kRotate}, {'2', 40300}, {'A', kZoomTotal}},
         {row(C, 'R', kRotate), row(C, '2', 40300), row(C, 'A', kZoomTotal)}},
    };
    auto& r = platform::Resources::Get();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RegisterGraphicOutputKeys(r, 64021, c.keys, kKeyLeft);
        const platform::AcceleratorTable* table = r.FindAccelerators(64021);
        ASSERT_NE(table, nullptr);
        platform::AcceleratorTable expected{64021, c.expected};
        expected.entries.insert(expected.entries.end(), arrows.begin(), arrows.end());
        EXPECT_EQ(KeysOf(*table), KeysOf(expected));
    }
}

TEST(GraphicOutputResources, TheToolBarPutsTheNavigationBetweenTheProgramsButtons)
{
    struct Case {
        const char* name;
        std::vector<UINT> buttons;
        std::vector<UINT> expected;
    };
    const Case cases[] = {
        {"without Rotate",
         GraphicOutputButtons({kSaveAs, kPrint}, 0, kPan, {40400, 40401}),
         {kSaveAs, kPrint, ID_SEPARATOR, kPan, kZoomWindow, kZoomIn, kZoomOut, kZoomTotal, kPreviousView,
          ID_SEPARATOR, 40400, 40401}},
        {"with Rotate and a group of the program's own",
         GraphicOutputButtons({kSaveAs, kPrint, ID_SEPARATOR, 40500}, kRotate, kPan, {40400}),
         {kSaveAs, kPrint, ID_SEPARATOR, 40500, ID_SEPARATOR, kRotate, kPan, kZoomWindow, kZoomIn, kZoomOut,
          kZoomTotal, kPreviousView, ID_SEPARATOR, 40400}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.buttons, c.expected);
    }

    // Each toolbar id gets the buttons and the images.
    auto& r = platform::Resources::Get();
    RegisterGraphicOutputToolBar(r, {64022, 64023}, cases[0].buttons, ":/test/Images.xpm");
    for (UINT id : {64022u, 64023u}) {
        SCOPED_TRACE(id);
        const platform::ToolBarTemplate* bar = r.FindToolBar(id);
        ASSERT_NE(bar, nullptr);
        EXPECT_EQ(bar->buttons, cases[0].expected);
        EXPECT_EQ(bar->buttonWidth, 16);
        EXPECT_EQ(bar->buttonHeight, 15);
        EXPECT_EQ(r.FindBitmap(id), ":/test/Images.xpm");
    }
}

// The Zoom menu shows each command's key as the accelerators give it, with
// Rotate only where the window has it, and Numbers under the program's
// caption last.
TEST(GraphicOutputResources, TheZoomMenuShowsTheKeysTheAcceleratorsGive)
{
    constexpr UINT kNumbers = 40117;
    for (UINT rotate : {0u, kRotate}) {
        SCOPED_TRACE(rotate);
        const platform::MenuItem menu = GraphicOutputZoomMenu(rotate, kPan, "Zoom &Numbers...");
        const std::vector<CtrlKey> keys = GraphicOutputCtrlKeys(kSaveAs, rotate, kPan);
        EXPECT_EQ(menu.text, "&Zoom");
        ASSERT_EQ(menu.popup.size(), rotate ? 9u : 8u);
        EXPECT_EQ(menu.popup.front().id, rotate ? kRotate : kPan);
        EXPECT_EQ(menu.popup[menu.popup.size() - 2].id, 0u); // the separator
        EXPECT_EQ(menu.popup.back().text, "Zoom &Numbers...");
        EXPECT_EQ(menu.popup.back().id, kNumbers);
        int shown = 0;
        for (const platform::MenuItem& item : menu.popup) {
            const std::size_t tab = item.text.find("\tCtrl+");
            if (tab == std::string::npos)
                continue;
            ++shown;
            const char key = item.text[tab + 6];
            SCOPED_TRACE(item.text);
            int found = 0;
            for (const CtrlKey& k : keys)
                if (k.key == key) {
                    ++found;
                    EXPECT_EQ(k.command, item.id);
                }
            EXPECT_EQ(found, 1);
        }
        // Every key but Save As and Print (the File menu's) is shown here.
        EXPECT_EQ(shown + 2, static_cast<int>(keys.size()));
    }
}
