// The shared layout of a text output window's resources (see
// TextOutputResources.h).
#include "common/ui/TextOutputResources.h"

#include "common/ui/DlgDecimals.h"

namespace common {

// The output dialog, its menu, accelerators, toolbar with its bitmap, and the Decimals dialog are
// all registered under the ids given. The rich-edit control is declared 1 by 1 in the dialog
// template.
void RegisterTextOutputWindow(platform::Resources& r, const TextOutputIds& ids, UINT menu,
                              const std::vector<platform::MenuItem>& listings, int buttonHeight)
{
    using platform::Ctl;
    using platform::MenuItem;
    platform::DialogTemplate window{ids.dialog, ""};
    window.controls = {{Ctl::RichEdit, ids.richEdit, "", 0, 0, 1, 1, ES_READONLY}};
    window.menu = menu;
    r.AddDialog(window);

    // Empty text with id 0 serves as the separator, and it is used twice in the File menu.
    const MenuItem separator{"", 0};
    r.AddMenu({menu,
               {{"&File",
                 0,
                 {{"&Save As...\tCtrl+S", ids.saveAs},
                  separator,
                  {"&Print...\tCtrl+P", ids.print},
                  separator,
                  {"E&xit", ids.exit}}},
                {"&Edit", 0, {{"&Copy\tCtrl+C", ids.copy}}},
                {"&View", 0, listings},
                {"&Settings", 0, {{"&Decimals...", ids.decimals}}}}});

    // All three accelerators are Ctrl plus a virtual-key letter, matching the shortcut texts of
    // the menu items.
    constexpr BYTE C = platform::FVIRTKEY | platform::FCONTROL;
    r.AddAccelerators({ids.accelerators, {{C, 'C', ids.copy}, {C, 'P', ids.print}, {C, 'S', ids.saveAs}}});
    std::vector<UINT> buttons = {ids.saveAs, ids.print, ID_SEPARATOR, ids.copy, ID_SEPARATOR};
    // View items with id 0 get no button. Listings A, separator, B add two buttons after the five
    // fixed entries (Save As, Print, separator, Copy, separator).
    for (const MenuItem& item : listings)
        if (item.id != 0)
            buttons.push_back(item.id);
    // The button width is fixed at 16; only the height changes from program to program.
    r.AddToolBar({ids.toolBar, 16, buttonHeight, buttons});
    // Built into the shared windows (see common/ui/CMakeLists.txt).
    r.AddBitmap(ids.toolBar, ":/common/TextOutputToolBar.xpm");
    r.AddDialog(DecimalsDialogTemplate(ids.decimalsDialog, ids.viewFactorDecimals, ids.decimalsFields));
}

} // namespace common
