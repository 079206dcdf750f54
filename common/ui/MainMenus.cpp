// The shared parts of the main menus (see MainMenus.h).
#include "common/ui/MainMenus.h"

namespace common {

using platform::MenuItem;

MenuItem MenuSeparator()
{
    // An empty caption with id 0 is the separator line; no other field is given.
    return {"", 0};
}

std::vector<MenuItem> JoinMenuItems(std::initializer_list<std::vector<MenuItem>> groups)
{
    std::vector<MenuItem> items;
    // Groups are appended in the order given, with duplicates kept. For example, DocumentMenuItems
    // and then BarMenuItems give 4 + 3 = 7 items. An empty list gives an empty vector.
    for (const std::vector<MenuItem>& group : groups)
        items.insert(items.end(), group.begin(), group.end());
    return items;
}

std::vector<MenuItem> DocumentMenuItems()
{
    return {{"&Open...\tCtrl+O", ID_FILE_OPEN},
            {"&Close", ID_FILE_CLOSE},
            {"&Save\tCtrl+S", ID_FILE_SAVE},
            {"Save &As...", ID_FILE_SAVE_AS}};
}

MenuItem LanguageMenu(const char* caption, const std::array<UINT, 4>& languages)
{
    // The submenu item itself has id 0. Its four entries take the ids of languages by index, so
    // languages[2] is the command of Français.
    return {caption,
            0,
            {{"&English", languages[0]},
             {"&Nederlands", languages[1]},
             {"&Français", languages[2]},
             {"&Deutsch", languages[3]}}};
}

std::vector<MenuItem> OutputMenuItems(UINT graphicOutput, UINT textOutput)
{
    return {MenuSeparator(), {"&Graphic Output", graphicOutput}, {"&Text Output", textOutput}};
}

std::vector<MenuItem> BarMenuItems()
{
    return {MenuSeparator(), {"&Toolbar", ID_VIEW_TOOLBAR}, {"&Status Bar", ID_VIEW_STATUS_BAR}};
}

std::vector<MenuItem> ArrangeMenuItems()
{
    return {MenuSeparator(), {"&Cascade", ID_WINDOW_CASCADE}, {"&Tile", ID_WINDOW_TILE_HORZ}};
}

void RegisterMainMenus(const MainMenuResources& r)
{
    platform::Resources& resources = platform::Resources::Get();
    resources.AddMenu({r.id, r.menus});
    resources.AddAccelerators({r.id, r.accelerators});
    // All five resources are registered under the same r.id, in this order; 16 and 15 are the
    // button size, the 16 x 15 of the toolbar in the header.
    resources.AddToolBar({r.id, 16, 15, r.buttons});
    resources.AddBitmap(r.id, r.buttonImages);
    resources.AddIcon(r.id, r.icon);
}

} // namespace common
