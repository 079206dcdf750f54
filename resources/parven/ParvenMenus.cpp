// Parven's main menu, its accelerator keys, the toolbar with its button
// images and the program's icon: the commands of the document, the
// application and the main frame, grouped by what they act on.
#include "common/blockui/BlockMenus.h"
#include "common/ui/MainMenus.h"
#include "resources/parven/ParvenIds.h"

namespace parven {

namespace {

using common::JoinMenuItems;
using common::MenuSeparator;
using platform::MenuItem;

// Builds the Edit menu, which mixes the general edit commands with the table windows' commands
// from ParvenIds.h. The text after a tab only shows the key. The key itself is bound in the
// accelerator list in RegisterParvenMenus, so a shortcut changed here must also be changed there.
std::vector<MenuItem> EditMenu()
{
    // Two items read Copy but send different commands: the Ctrl+C one sends ID_EDIT_COPY, and the
    // later one sends ID_BLOCKS_COPY, which has no key. Separators split the list into groups:
    // undo and redo, clipboard, insert and delete, selection, block operations, shape making,
    // listing and properties, and point linking.
    return {{"Undo\tCtrl+Z", ID_EDIT_UNDO},
            {"Redo\tCtrl+Y", ID_EDIT_REDO},
            MenuSeparator(),
            {"Copy\tCtrl+C", ID_EDIT_COPY},
            {"Paste\tCtrl+V", ID_EDIT_PASTE},
            MenuSeparator(),
            {"&Insert Before\tIns", ID_INSERT_BEFORE},
            {"I&nsert After", ID_INSERT_AFTER},
            {"&Delete\tDel", ID_DELETE},
            MenuSeparator(),
            {"Switch &Select Downward", ID_SWITCH_SELECT_DOWN},
            {"Switch S&elect Upward", ID_SWITCH_SELECT_UP},
            {"Deselec&t All", ID_DESELECT_ALL},
            {"Select &All\tCtrl+A", ID_EDIT_SELECT_ALL},
            {"Switch Select\tCtrl+L", ID_SWITCH_SELECT},
            MenuSeparator(),
            {"&Copy", ID_BLOCKS_COPY},
            {"&Move Selection To", ID_BLOCKS_MOVE_SELECTION},
            {"&Transform Coordinates...\tCtrl+F", ID_TRANSFORM_COORDINATES},
            {"&Insert File...", ID_INSERT_FILE},
            {"Convert &Void to Blocks...", ID_CONVERT_VOID},
            MenuSeparator(),
            {"Make &Box", ID_MAKE_BOX},
            {"Make &Parallelepiped", ID_MAKE_PARALLELEPIPED},
            {"Make &Hexahedron", ID_MAKE_HEXAHEDRON},
            {"&Switch Base", ID_SWITCH_BASE},
            {"Set &Origin", ID_SET_ORIGIN},
            {"&Grid Number Coordinates", ID_GRID_NUMBERS},
            MenuSeparator(),
            {"List &All", ID_LIST_ALL},
            {"List &Present", ID_LIST_PRESENT},
            {"List &Defined", ID_LIST_DEFINED},
            {"Make Property &Global", ID_MAKE_GLOBAL},
            {"Load &Material...", ID_LOAD_MATERIAL},
            {"Recalc &CEN Values", ID_RECALC_CEN},
            {"&Split Colour...", ID_SPLIT_COLOUR},
            MenuSeparator(),
            {"&Link Equal Points", ID_LINK_EQUAL_POINTS},
            {"&Link to Block Points", ID_LINK_TO_BLOCK_POINTS}};
}

std::vector<MenuItem> GridMenu()
{
    return {{"&Minimum Grid...", ID_MINIMUM_GRID},
            {"Select &All (3x)\tCtrl+Shift+A", ID_GRID_SELECT_ALL},
            {"Mer&ge\tCtrl+G", ID_GRID_MERGE},
            {"Spl&it...\tCtrl+I", ID_GRID_SPLIT},
            {"Aut&o Split...\tCtrl+Q", ID_AUTO_SPLIT},
            {"Insert &STL Coordinates...", ID_INSERT_STL_COORDINATES},
            {"M&erge Small Meshes...", ID_MERGE_SMALL_MESHES},
            {"A&uto Merge...", ID_AUTO_MERGE},
            {"Auto Mes&h Generation...", ID_AUTO_MESH},
            MenuSeparator(),
            {"&Fill Blocks", ID_FILL_BLOCKS},
            {"F&ill Grid", ID_FILL_GRID},
            {"Fit Grid", ID_FIT_GRID},
            {"Fill &Option...", ID_FILL_OPTION}};
}

// Builds the Windows menu with JoinMenuItems from four lists, in this order: the program's own
// table windows, the clip windows from common::ClipWindowItems, Areas and U Values behind a
// separator, and the shared arrange items.
std::vector<MenuItem> WindowsMenu()
{
    // The clip windows' labels come from the shared helper, but their keys, Ctrl+Alt+L and
    // Ctrl+Alt+U, are bound in the accelerator list here. Each other Ctrl+Alt key opens a window
    // from this first group.
    return JoinMenuItems({{{"Image\tCtrl+Alt+I", ID_IMAGE},
                           MenuSeparator(),
                           {"&Grid\tCtrl+Alt+G", ID_GRID},
                           {"Grid Co&ordinates\tCtrl+Alt+O", ID_GRID_COORDINATES},
                           {"&Blocks\tCtrl+Alt+B", ID_BLOCKS},
                           {"Block &Points\tCtrl+Alt+P", ID_BLOCK_POINTS},
                           {"&Colours\tCtrl+Alt+C", ID_COLOURS},
                           {"Border&face BCs\tCtrl+Alt+F", ID_BORDER_BCS},
                           {"&Material BCs\tCtrl+Alt+M", ID_MATERIAL_BCS}},
                          common::ClipWindowItems(ID_CLIP_OBJECT, ID_CLIP_COLOURS),
                          {MenuSeparator(), {"Areas", ID_AREAS}, {"U Values", ID_U_VALUES}},
                          common::ArrangeMenuItems()});
}

// Builds the View menu: the navigation commands, then Fill Off and the three Show modes on Ctrl+1
// to Ctrl+4, then what is drawn, then Coordinates, followed by the items from
// common::BarMenuItems.
std::vector<MenuItem> ViewMenu()
{
    // Zoom In and Pick Coordinates show no key, and the accelerator list binds none for them.
    return JoinMenuItems({{{"Rotate\tCtrl+R", ID_ROTATE},
                           {"Zoom &Window\tCtrl+W", ID_ZOOM_WINDOW},
                           {"&Pan\tCtrl+M", ID_PAN},
                           {"&Zoom In", ID_ZOOM_IN},
                           {"&Drag Point\tCtrl+D", ID_DRAG_POINT},
                           {"Set Blac&k Point\tCtrl+K", ID_SET_BLACK_POINT},
                           {"Pick Coordinates", ID_PICK_COORDINATES},
                           {"Zoom O&ut\tCtrl+U", ID_ZOOM_OUT},
                           {"Zoom Tot&al\tCtrl+T", ID_ZOOM_TOTAL},
                           {"Pr&evious View\tCtrl+E", ID_PREVIOUS_VIEW},
                           {"Zoom &Numbers...\tCtrl+Shift+N", ID_ZOOM_NUMBERS},
                           MenuSeparator(),
                           {"Fill &Off\tCtrl+1", ID_FILL_OFF},
                           {"Show Blocks\tCtrl+2", ID_SHOW_BLOCKS},
                           {"Show Grid\tCtrl+3", ID_SHOW_GRID},
                           {"Show Fit\tCtrl+4", ID_SHOW_FIT},
                           MenuSeparator(),
                           {"Show &Materials", ID_SHOW_MATERIALS},
                           {"Show &BCs", ID_SHOW_BCS},
                           {"Show &Temperatures", ID_SHOW_TEMPERATURES},
                           {"Temperature Ran&ge...", ID_TEMPERATURE_RANGE},
                           {"Hide Selection Outline\tCtrl+H", ID_HIDE_OUTLINE},
                           MenuSeparator(),
                           {"&Coordinates...", ID_COORDINATES}},
                          common::BarMenuItems()});
}

// Builds the Calculation menu: the set-up dialogs, the two calculation commands, then the output
// items that common::OutputMenuItems builds from the graphic and text output ids. Calc System is
// also the toolbar's last button.
std::vector<MenuItem> CalculationMenu()
{
    return JoinMenuItems({{{"Title...", ID_TITLE},
                           {"Calc Pa&rameters...", ID_CALC_PARAMETERS},
                           {"Derived T&hermal Properties...", ID_DERIVED_PROPERTIES},
                           MenuSeparator(),
                           {"Calc &System", ID_CALC_SYSTEM},
                           {"Calc &View Factors", ID_CALC_VIEW_FACTORS}},
                          common::OutputMenuItems(ID_GRAPHIC_OUTPUT, ID_TEXT_OUTPUT)});
}

// Builds the Settings menu: the language choice that common::LanguageMenu builds from the four
// language ids, passed as English, Dutch, French, German, followed by Drag Mode.
std::vector<MenuItem> SettingsMenu()
{
    return {
        common::LanguageMenu("Language", {ID_LANG_ENGLISH, ID_LANG_DUTCH, ID_LANG_FRENCH, ID_LANG_GERMAN}),
        {"&Drag Mode...", ID_DRAG_MODE}};
}

} // namespace

// Registers the whole main-window set under IDR_MAINFRAME. BlockMenuBar takes the shared file
// menu, built with the import and batch commands, then the program's menus in bar order. Settings
// is the only menu passed with its own title beside its items.
void RegisterParvenMenus()
{
    using namespace common;
    // Short names for the modifier sets, so that each accelerator fits on one line. kPlainKey
    // marks the Ins and Del entries, which need no modifier.
    constexpr BYTE C = kCtrlKey, CA = kCtrlAltKey, CS = kCtrlShiftKey;
    // Each accelerator is a modifier set, a key and a command. Letters are given as upper-case
    // characters and other keys as VK_ codes. A letter can recur under another modifier set as a
    // separate key: C copies with Ctrl but opens Colours with Ctrl+Alt, and A sends
    // ID_EDIT_SELECT_ALL with Ctrl but ID_GRID_SELECT_ALL with Ctrl+Shift. In the button list,
    // ID_SEPARATOR splits the toolbar into four groups: file, view, fill and calculation.
    RegisterMainMenus(
        {.id = IDR_MAINFRAME,
         .menus = BlockMenuBar(BlockFileMenu(ID_IMPORT_DATA, ID_BATCH_CALCULATION), EditMenu(), GridMenu(),
                               WindowsMenu(), ViewMenu(), CalculationMenu(), "&Settings", SettingsMenu()),
         .accelerators = {{C, 'N', ID_FILE_NEW},
                          {C, 'O', ID_FILE_OPEN},
                          {C, 'S', ID_FILE_SAVE},
                          {C, 'Z', ID_EDIT_UNDO},
                          {C, 'C', ID_EDIT_COPY},
                          {C, 'V', ID_EDIT_PASTE},
                          {C, 'A', ID_EDIT_SELECT_ALL},
                          {C, 'L', ID_SWITCH_SELECT},
                          {kPlainKey, VK_INSERT, ID_INSERT_BEFORE},
                          {kPlainKey, VK_DELETE, ID_DELETE},
                          {C, 'Y', ID_EDIT_REDO},
                          {C, 'F', ID_TRANSFORM_COORDINATES},
                          {CS, 'A', ID_GRID_SELECT_ALL},
                          {C, 'G', ID_GRID_MERGE},
                          {C, 'I', ID_GRID_SPLIT},
                          {C, 'Q', ID_AUTO_SPLIT},
                          {CA, 'I', ID_IMAGE},
                          {CA, 'C', ID_COLOURS},
                          {CA, 'B', ID_BLOCKS},
                          {CA, 'G', ID_GRID},
                          {CA, 'O', ID_GRID_COORDINATES},
                          {CA, 'L', ID_CLIP_OBJECT},
                          {CA, 'U', ID_CLIP_COLOURS},
                          {CA, 'F', ID_BORDER_BCS},
                          {CA, 'M', ID_MATERIAL_BCS},
                          {CA, 'P', ID_BLOCK_POINTS},
                          {C, 'R', ID_ROTATE},
                          {C, 'W', ID_ZOOM_WINDOW},
                          {C, 'M', ID_PAN},
                          {C, 'D', ID_DRAG_POINT},
                          {C, 'K', ID_SET_BLACK_POINT},
                          {C, 'U', ID_ZOOM_OUT},
                          {C, 'T', ID_ZOOM_TOTAL},
                          {C, 'E', ID_PREVIOUS_VIEW},
                          {CS, 'N', ID_ZOOM_NUMBERS},
                          {C, 'H', ID_HIDE_OUTLINE},
                          {C, '1', ID_FILL_OFF},
                          {C, '2', ID_SHOW_BLOCKS},
                          {C, '3', ID_SHOW_GRID},
                          {C, '4', ID_SHOW_FIT}},
         .buttons = {ID_FILE_NEW, ID_FILE_OPEN, ID_FILE_SAVE, ID_SEPARATOR, ID_IMAGE, ID_ZOOM_TOTAL,
                     ID_SEPARATOR, ID_FILL_BLOCKS, ID_FILL_GRID, ID_FIT_GRID, ID_SEPARATOR, ID_CALC_SYSTEM},
         // Built into the program (see parven/app/CMakeLists.txt).
         .buttonImages = ":/parven/MainToolBar.xpm",
         .icon = ":/parven/Parven.xpm"});
}

} // namespace parven
