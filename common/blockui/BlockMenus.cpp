// The shared parts of the block programs' main menus (see BlockMenus.h).
#include "common/blockui/BlockMenus.h"

#include "resources/common/BlockCommandIds.h"

#include <utility>

namespace common {

using platform::MenuItem;
using namespace block_commands;

// The File menu joins three groups in order: New, the document items, then the program-specific
// and closing items. Import Data and Batch Calculation take the program's ids.
std::vector<MenuItem> BlockFileMenu(UINT importData, UINT batchCalculation)
{
    return JoinMenuItems({{{"&New\tCtrl+N", ID_FILE_NEW}},
                          DocumentMenuItems(),
                          {MenuSeparator(),
                           {"&Import Data...", importData},
                           {"&Batch Calculation...", batchCalculation},
                           MenuSeparator(),
                           {"P&rint Setup...", ID_FILE_PRINT_SETUP},
                           MenuSeparator(),
                           {"Recent File", ID_FILE_MRU_FILE1},
                           MenuSeparator(),
                           {"E&xit", ID_APP_EXIT}}});
}

// The leading separator sets these two items apart from whatever precedes them in the Windows
// menu.
std::vector<MenuItem> ClipWindowItems(UINT clipObject, UINT clipColours)
{
    return {MenuSeparator(),
            {"C&lip Object\tCtrl+Alt+L", clipObject},
            {"Clip Colo&urs\tCtrl+Alt+U", clipColours}};
}

// Delete keeps the shared ID_DELETE; only its caption is the program's.
std::vector<MenuItem> BlockEditMenuTop(const char* deleteCaption)
{
    return {{"Undo\tCtrl+Z", ID_EDIT_UNDO},
            {"Redo\tCtrl+Y", ID_EDIT_REDO},
            MenuSeparator(),
            {"Insert Before\tIns", ID_INSERT_BEFORE},
            {"&Insert After", ID_INSERT_AFTER},
            {deleteCaption, ID_DELETE}};
}

// Only Select All (3x) and Split take the program's ids. Grid Unit and Create Minimum Grid use the
// shared ones.
std::vector<MenuItem> BlockGridMenuTop(UINT selectAll, UINT split)
{
    return {{"Grid &Unit...", ID_GRID_UNIT},
            {"Create &Minimum Grid...", ID_MIN_GRID_CREATE},
            {"Select &All (3x)\tCtrl+Shift+A", selectAll},
            {"&Split...\tCtrl+I", split}};
}

// Two separators split the items into three groups: Image; the grid tables; then the block, colour
// and node-BC tables.
std::vector<MenuItem> BlockTableWindowItems()
{
    return {{"Image\tCtrl+Alt+I", ID_IMAGE},
            MenuSeparator(),
            {"&Grid\tCtrl+Alt+G", ID_GRID},
            {"Minimum G&rid\tCtrl+Alt+R", ID_MIN_GRID},
            {"Co&ordinates\tCtrl+Alt+O", ID_COORDINATES},
            MenuSeparator(),
            {"&Blocks\tCtrl+Alt+B", ID_BLOCKS},
            {"&Colours\tCtrl+Alt+C", ID_COLOURS},
            {"&Node BCs\tCtrl+Alt+N", ID_NODE_BCS}};
}

// Zoom In is the only navigation item without a keyboard shortcut.
std::vector<MenuItem> BlockNavigationItems()
{
    return {{"&Rotate\tCtrl+R", ID_ROTATE},
            {"&Pan\tCtrl+M", ID_PAN},
            {"Zoom &Window\tCtrl+W", ID_ZOOM_WINDOW},
            {"&Zoom In", ID_ZOOM_IN},
            {"Zoom O&ut\tCtrl+U", ID_ZOOM_OUT},
            {"Zoom Tot&al\tCtrl+T", ID_ZOOM_TOTAL},
            {"Pr&evious View\tCtrl+E", ID_PREVIOUS_VIEW},
            {"Zoom &Numbers...", ID_ZOOM_NUMBERS}};
}

// Show RCL and Clip Off come first, followed by the bar items.
std::vector<MenuItem> BlockViewMenuEnd()
{
    return JoinMenuItems({{{"Show &RCL", ID_SHOW_RCL}, {"Clip &Off", ID_CLIP_OFF}}, BarMenuItems()});
}

// Each submenu is moved into a top-level item with id 0, which carries the popup. The order is
// fixed as File through Calculation, then the last menu under lastCaption.
std::vector<MenuItem> BlockMenuBar(std::vector<MenuItem> file, std::vector<MenuItem> edit,
                                   std::vector<MenuItem> grid, std::vector<MenuItem> windows,
                                   std::vector<MenuItem> view, std::vector<MenuItem> calculation,
                                   const char* lastCaption, std::vector<MenuItem> last)
{
    return {{"&File", 0, std::move(file)},    {"&Edit", 0, std::move(edit)},
            {"&Grid", 0, std::move(grid)},    {"&Windows", 0, std::move(windows)},
            {"&View", 0, std::move(view)},    {"&Calculation", 0, std::move(calculation)},
            {lastCaption, 0, std::move(last)}};
}

} // namespace common
