// The parts that the block programs' main menus have alike. The File menu
// and the clip tables' items take the program's ids; the others are made of
// the commands that Gelmar and Novelk number alike
// (resources/common/BlockCommandIds.h), save the edit commands, which each
// program numbers on its own.
#pragma once
#include "common/ui/MainMenus.h"
#include "platform/ui/Resources.h"

#include <vector>

namespace common {

// New, Open, Close, Save, Save As; Import Data and Batch Calculation under
// the program's ids; Print Setup, the recent files and Exit.
std::vector<platform::MenuItem> BlockFileMenu(UINT importData, UINT batchCalculation);

// A separator, Clip Object and Clip Colours of a Windows menu.
std::vector<platform::MenuItem> ClipWindowItems(UINT clipObject, UINT clipColours);

// Gelmar's and Novelk's Edit menu from its top: Undo, Redo, a separator,
// Insert Before, Insert After and Delete under its caption.
std::vector<platform::MenuItem> BlockEditMenuTop(const char* deleteCaption);

// Gelmar's and Novelk's Edit menu after its Delete: a separator, Copy and
// Paste of a cell; a separator, the switches of the selection, Select All and
// Deselect All; a separator, the blocks' Copy, Move Selection To, Transform
// Coordinates, Insert File and New Colour. Commands: the program's
// enumeration of those commands under the names the programs give them
// (ID_SWITCH_SELECT, ID_SWITCH_SELECT_DOWN, ID_SWITCH_SELECT_UP,
// ID_DESELECT_ALL, ID_BLOCKS_COPY, ID_BLOCKS_MOVE_SELECTION,
// ID_TRANSFORM_COORDINATES, ID_INSERT_FILE, ID_NEW_COLOUR).
template <class Commands> std::vector<platform::MenuItem> BlockEditItems()
{
    return {MenuSeparator(),
            {"Copy\tCtrl+C", ID_EDIT_COPY},
            {"Paste\tCtrl+V", ID_EDIT_PASTE},
            MenuSeparator(),
            {"Switch Select\tCtrl+L", Commands::ID_SWITCH_SELECT},
            {"Switch &Select Downward", Commands::ID_SWITCH_SELECT_DOWN},
            {"Switch S&elect Upward", Commands::ID_SWITCH_SELECT_UP},
            {"Select &All\tCtrl+A", ID_EDIT_SELECT_ALL},
            {"Deselec&t All", Commands::ID_DESELECT_ALL},
            MenuSeparator(),
            {"&Copy", Commands::ID_BLOCKS_COPY},
            {"&Move Selection To", Commands::ID_BLOCKS_MOVE_SELECTION},
            {"&Transform Coordinates...\tCtrl+F", Commands::ID_TRANSFORM_COORDINATES},
            {"&Insert File...", Commands::ID_INSERT_FILE},
            {"&New Colour...", Commands::ID_NEW_COLOUR}};
}

// Gelmar's and Novelk's Grid menu from its top: Grid Unit, Create Minimum
// Grid, then Select All (3x) and Split under the program's ids.
std::vector<platform::MenuItem> BlockGridMenuTop(UINT selectAll, UINT split);

// Gelmar's and Novelk's Windows menu from its top: Image; Grid, Minimum Grid
// and Coordinates; Blocks, Colours and Node BCs, the groups apart.
std::vector<platform::MenuItem> BlockTableWindowItems();

// Gelmar's and Novelk's View menu from its top: Rotate, Pan, Zoom Window,
// Zoom In, Zoom Out, Zoom Total, Previous View and Zoom Numbers.
std::vector<platform::MenuItem> BlockNavigationItems();

// Gelmar's and Novelk's View menu from Show RCL on: Show RCL and Clip Off,
// then the bars.
std::vector<platform::MenuItem> BlockViewMenuEnd();

// The block programs' menu bar: File, Edit, Grid, Windows, View and
// Calculation, then the last menu under its caption.
std::vector<platform::MenuItem>
BlockMenuBar(std::vector<platform::MenuItem> file, std::vector<platform::MenuItem> edit,
             std::vector<platform::MenuItem> grid, std::vector<platform::MenuItem> windows,
             std::vector<platform::MenuItem> view, std::vector<platform::MenuItem> calculation,
             const char* lastCaption, std::vector<platform::MenuItem> last);

} // namespace common
