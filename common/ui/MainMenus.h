// The parts that the programs' main menus have alike, and the registration of
// a program's main menu with its accelerators, toolbar, button images and
// icon. Where the programs number a command otherwise, the program passes
// its id.
#pragma once
#include "platform/ui/Resources.h"

#include <array>
#include <initializer_list>
#include <string>
#include <vector>

namespace common {

// The line between two groups of items.
platform::MenuItem MenuSeparator();

// The groups given, one after the other.
std::vector<platform::MenuItem> JoinMenuItems(std::initializer_list<std::vector<platform::MenuItem>> groups);

// Open, Close, Save and Save As: the document commands that every File menu
// has after its New.
std::vector<platform::MenuItem> DocumentMenuItems();

// The Language submenu under its caption: English, Nederlands, Français and
// Deutsch under the program's ids, in that order.
platform::MenuItem LanguageMenu(const char* caption, const std::array<UINT, 4>& languages);

// The output windows of a Calculation menu under the program's ids: a
// separator, Graphic Output and Text Output.
std::vector<platform::MenuItem> OutputMenuItems(UINT graphicOutput, UINT textOutput);

// The last items of a View menu: a separator, Toolbar and Status Bar.
std::vector<platform::MenuItem> BarMenuItems();

// The last items of a Windows menu: a separator, Cascade and Tile.
std::vector<platform::MenuItem> ArrangeMenuItems();

// The kinds of an accelerator's key: with Ctrl, with Ctrl and Alt, with Ctrl
// and Shift, or alone.
inline constexpr BYTE kCtrlKey = platform::FVIRTKEY | platform::FCONTROL;
inline constexpr BYTE kCtrlAltKey = platform::FVIRTKEY | platform::FCONTROL | platform::FALT;
inline constexpr BYTE kCtrlShiftKey = platform::FVIRTKEY | platform::FCONTROL | platform::FSHIFT;
inline constexpr BYTE kPlainKey = platform::FVIRTKEY;

// A program's main menu, its accelerators and its toolbar of 16 x 15 buttons,
// all under one id; the button images and the icon are paths among the
// program's built-in files.
struct MainMenuResources {
    UINT id = 0;
    std::vector<platform::MenuItem> menus;
    std::vector<platform::Accelerator> accelerators;
    std::vector<UINT> buttons;
    std::string buttonImages;
    std::string icon;
};

void RegisterMainMenus(const MainMenuResources& resources);

} // namespace common
