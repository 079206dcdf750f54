// The graphic output windows' shared resources (see GraphicOutputResources.h).
#include "common/ui/GraphicOutputResources.h"

#include <string>

namespace common {

// The dialog's caption stays empty here; the shell sets the window text when the dialog opens.
void RegisterGraphicOutputDialog(platform::Resources& r, UINT dialog, UINT view)
{
    platform::DialogTemplate window{dialog, ""};
    window.controls = {{platform::Ctl::Custom, view, "View", 0, 0}};
    r.AddDialog(window);
}

std::vector<platform::MenuItem> GraphicOutputProjectionItems(UINT perspective, UINT firstSection, bool rcl)
{
    // The ends and the axis letters are read at the same index, so item k pairs them: k = 0 gives
    // "&1: Section Xmin (Clip Object)" under firstSection, and k = 5 gives "&6: Section Zmax" (or
    // "Lmax" with rcl) under firstSection + 5.
    const char* const ends[6] = {"min", "max", "min", "max", "min", "max"};
    const char* const axes = rcl ? "RRCCLL" : "XXYYZZ";
    // Perspective takes the digit 0, so the sections' digits 1..6 follow the ids firstSection ..
    // firstSection + 5 in order.
    std::vector<platform::MenuItem> items = {{"&0: Perspective", perspective}};
    for (int k = 0; k < 6; ++k)
        items.push_back({"&" + std::to_string(k + 1) + ": Section " + axes[k] + ends[k] + " (Clip Object)",
                         firstSection + static_cast<UINT>(k)});
    return items;
}

platform::MenuItem GraphicOutputZoomMenu(UINT rotate, UINT pan, const char* numbers)
{
    std::vector<platform::MenuItem> items;
    // With rotate 0 the Rotate item is left out, and the remaining items keep their ids from pan.
    if (rotate != 0)
        items.push_back({"&Rotate\tCtrl+R", rotate});
    // The ids run pan .. pan + 6 in the same order that NumberNavigationCommands assigns them, so
    // the Numbers item is always pan + 6; the empty item with id 0 is the separator.
    items.insert(items.end(), {{"&Pan\tCtrl+M", pan},
                               {"Zoom &Window\tCtrl+W", pan + 1},
                               {"&Zoom In\tCtrl+Z", pan + 2},
                               {"Zoom O&ut\tCtrl+U", pan + 3},
                               {"Zoom Tot&al\tCtrl+A", pan + 4},
                               {"Pr&evious View\tCtrl+E", pan + 5},
                               {"", 0},
                               {numbers, pan + 6}});
    return {"&Zoom", 0, items};
}

std::vector<CtrlKey> GraphicOutputCtrlKeys(UINT saveAs, UINT rotate, UINT pan)
{
    // Pan, Zoom Window, Zoom In, Zoom Out, Zoom Total, Previous View.
    std::vector<CtrlKey> keys = {{'A', pan + 4}, {'E', pan + 5}, {'M', pan}, {'P', saveAs + 1}};
    // Rotate is inserted between P and S so that the list stays in letter order even when it is
    // absent.
    if (rotate != 0)
        keys.push_back({'R', rotate});
    keys.insert(keys.end(), {{'S', saveAs}, {'U', pan + 3}, {'W', pan + 1}, {'Z', pan + 2}});
    return keys;
}

void RegisterGraphicOutputKeys(platform::Resources& r, UINT table, const std::vector<CtrlKey>& ctrlKeys,
                               UINT keyLeft)
{
    // Each letter's character code is used as its virtual-key code, which holds for the uppercase
    // letters and the digits.
    constexpr BYTE kCtrl = platform::FVIRTKEY | platform::FCONTROL;
    platform::AcceleratorTable keys{table, {}};
    for (const CtrlKey& k : ctrlKeys)
        keys.entries.push_back({kCtrl, static_cast<WORD>(k.key), k.command});
    // The arrows carry no Ctrl and give keyLeft .. keyLeft + 3, the range the shell routes to
    // OnArrowKey.
    const WORD arrows[4] = {VK_LEFT, VK_RIGHT, VK_UP, VK_DOWN};
    for (UINT k = 0; k < 4; ++k)
        keys.entries.push_back({platform::FVIRTKEY, arrows[k], keyLeft + k});
    r.AddAccelerators(keys);
}

std::vector<UINT> GraphicOutputButtons(std::initializer_list<UINT> first, UINT rotate, UINT pan,
                                       std::initializer_list<UINT> last)
{
    // For example, first {a, b}, rotate 0 and last {c} give a, b, separator, pan .. pan + 5,
    // separator, c: ten entries. Numbers (pan + 6) never gets a button.
    std::vector<UINT> buttons(first);
    buttons.push_back(ID_SEPARATOR);
    if (rotate != 0)
        buttons.push_back(rotate);
    for (UINT k = 0; k < 6; ++k)
        buttons.push_back(pan + k);
    buttons.push_back(ID_SEPARATOR);
    buttons.insert(buttons.end(), last);
    return buttons;
}

void RegisterGraphicOutputToolBar(platform::Resources& r, std::initializer_list<UINT> ids,
                                  const std::vector<UINT>& buttons, const char* images)
{
    // Every id gets the same button list and the same images.
    for (UINT id : ids) {
        r.AddToolBar({id, 16, 15, buttons});
        r.AddBitmap(id, images);
    }
}

} // namespace common
