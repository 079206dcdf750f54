// Gelmar's main menu, its accelerator keys, the toolbar with its button
// images and the program's icon: the commands of the document, the
// application and the main frame, grouped by what they act on (files, edits,
// grid, windows, 3D view, calculation, options).
#include "common/blockui/BlockMenus.h"
#include "common/ui/MainMenus.h"
#include "resources/gelmar/GelmarIds.h"

namespace gelmar {

namespace {

using common::JoinMenuItems;
using common::MenuSeparator;
using platform::MenuItem;

// Builds the Edit menu by joining the shared block edit items (typed by EditMenuCommand) with
// Gelmar's Colours table commands and block commands. Text after a tab is only the shortcut shown
// in the menu. "Set Origin\tCtrl+0" matches the {C, '0', ID_SET_ORIGIN} accelerator, and the two
// must be kept in step by hand.
std::vector<MenuItem> EditMenu()
{
    return JoinMenuItems({common::BlockEditMenuTop("Delete\tDel"),
                          common::BlockEditItems<EditMenuCommand>(),
                          {MenuSeparator(),
                           {"Load &Material...", ID_LOAD_MATERIAL},
                           {"&Copy Row", ID_COPY_ROW},
                           {"Paste &Row", ID_PASTE_ROW},
                           {"Cavity &Emissivities...", ID_CAVITY_EMISSIVITIES},
                           {"Split &Zones...", ID_SPLIT_ZONES},
                           MenuSeparator(),
                           {"&Arrange Blocks...", ID_ARRANGE_BLOCKS},
                           {"R&educe to Clip...", ID_REDUCE_TO_CLIP},
                           {"Convert &Void to Blocks...", ID_CONVERT_VOID},
                           {"&Revolve 90°...", ID_REVOLVE},
                           MenuSeparator(),
                           {"Set Origin\tCtrl+0", ID_SET_ORIGIN}}});
}

// Passes Gelmar's select-all and split ids to the shared grid part, then adds Merge and Auto
// Split. The "Ctrl+G" shown here matches the Ctrl+G accelerator for ID_GRID_MERGE.
std::vector<MenuItem> GridMenu()
{
    return JoinMenuItems({common::BlockGridMenuTop(ID_GRID_SELECT_ALL, ID_GRID_SPLIT),
                          {{"Mer&ge\tCtrl+G", ID_GRID_MERGE}, {"Aut&o Split...", ID_GRID_AUTO_SPLIT}}});
}

// The Ctrl+Alt and Ctrl+Shift labels here repeat entries of the accelerator table in
// RegisterGelmarMenus. If only one side is changed, the menu text and the real keys stop agreeing.
// An item with command 0 and a child list, such as Colours or Blocks, becomes a submenu.
std::vector<MenuItem> WindowsMenu()
{
    return JoinMenuItems(
        {common::BlockTableWindowItems(),
         {{"Bor&derface BCs\tCtrl+Alt+D", ID_BORDER_BCS},
          {"&Material BCs\tCtrl+Alt+M", ID_MATERIAL_BCS},
          {"&Ventilation Flows\tCtrl+Alt+V", ID_VENTILATION_FLOWS},
          {"&Functions\tCtrl+Alt+F", ID_FUNCTIONS},
          {"Controls\tCtrl+Shift+K", ID_CONTROLS},
          {"Sun Obstacles\tCtrl+Alt+S", ID_SUN_OBSTACLES}},
         common::ClipWindowItems(ID_CLIP_OBJECT, ID_CLIP_COLOURS),
         {MenuSeparator(),
          {"Output Nodes\tCtrl+Shift+N", ID_OUTPUT_NODES},
          {"Output Blocks\tCtrl+Shift+B", ID_OUTPUT_BLOCKS},
          {"Report Definition\tCtrl+Shift+R", ID_REPORT_DEFINITION},
          MenuSeparator(),
          {"Colours",
           0,
           {{"List &All", ID_COLOURS_LIST_ALL},
            {"List &Present", ID_COLOURS_LIST_PRESENT},
            {"List &Defined", ID_COLOURS_LIST_DEFINED}}},
          {"Blocks",
           0,
           {{"&List All", ID_BLOCKS_LIST_ALL}, {"List &Same Colour", ID_BLOCKS_LIST_SAME_COLOUR}}}}});
}

// Places the function-graph scale commands and the display toggles between the shared navigation
// items and the shared end of the View menu.
std::vector<MenuItem> ViewMenu()
{
    return JoinMenuItems({common::BlockNavigationItems(),
                          {{"&X Scale...", ID_X_SCALE},
                           {"&Y Scale...", ID_Y_SCALE},
                           MenuSeparator(),
                           {"Show &Materials", ID_SHOW_MATERIALS},
                           {"Show Transparent", ID_SHOW_TRANSPARENT},
                           {"Show &BCs", ID_SHOW_BCS},
                           {"Show &Temperatures", ID_SHOW_TEMPERATURES},
                           MenuSeparator(),
                           {"&Hide Selection Outline\tCtrl+H", ID_HIDE_OUTLINE},
                           {"&Show North", ID_SHOW_NORTH}},
                          common::BlockViewMenuEnd()});
}

// Orders the items as setup dialogs first, then the three calculation commands, then the shared
// output items built from Gelmar's graphic and text output ids, and finally Temperature Range.
std::vector<MenuItem> CalculationMenu()
{
    return JoinMenuItems({{{"Title...", ID_TITLE},
                           {"Calc &Parameters...", ID_CALC_PARAMETERS},
                           {"S&ave Frequency...", ID_SAVE_FREQUENCY},
                           {"&Report Frequency...", ID_REPORT_FREQUENCY},
                           {"Solar Data...", ID_SOLAR_DATA},
                           MenuSeparator(),
                           {"&Calc System", ID_CALC_SYSTEM},
                           {"Calc &View Factors", ID_CALC_VIEW_FACTORS},
                           {"Calc &Solar Fluxes", ID_CALC_SOLAR_FLUXES}},
                          common::OutputMenuItems(ID_GRAPHIC_OUTPUT, ID_TEXT_OUTPUT),
                          {{"Temperature Ran&ge...", ID_TEMPERATURE_RANGE}}});
}

// Returns a plain list with no JoinMenuItems, since it has no shared parts. The Language submenu
// lists the four language commands in menu order.
std::vector<MenuItem> OptionsMenu()
{
    return {
        common::LanguageMenu("Language", {ID_LANG_ENGLISH, ID_LANG_DUTCH, ID_LANG_FRENCH, ID_LANG_GERMAN}),
        {"&Drag Mode...", ID_DRAG_MODE}};
}

} // namespace

void RegisterGelmarMenus()
{
    using namespace common;
    // Short names for the modifier sets. K stands for a key pressed alone, used for Insert and
    // Delete.
    constexpr BYTE C = kCtrlKey, CA = kCtrlAltKey, CS = kCtrlShiftKey, K = kPlainKey;
    // The menu bar gets the file menu built with Gelmar's import and batch ids, then the menus in
    // display order. Options gets its title passed separately because OptionsMenu builds only the
    // items. In the accelerators, Ctrl+A selects everything in the edit context, while
    // Ctrl+Shift+A selects the whole grid. In the buttons, ID_SEPARATOR splits the toolbar into
    // file, view and calculation/output groups.
    RegisterMainMenus(
        {.id = IDR_MAINFRAME,
         .menus = BlockMenuBar(BlockFileMenu(ID_IMPORT_DATA, ID_BATCH_CALCULATION), EditMenu(), GridMenu(),
                               WindowsMenu(), ViewMenu(), CalculationMenu(), "&Options", OptionsMenu()),
         .accelerators = {{C, 'N', ID_FILE_NEW},       {C, 'O', ID_FILE_OPEN},
                          {C, 'S', ID_FILE_SAVE},      {C, 'Z', ID_EDIT_UNDO},
                          {C, 'Y', ID_EDIT_REDO},      {C, 'F', ID_TRANSFORM_COORDINATES},
                          {C, '0', ID_SET_ORIGIN},     {CS, 'A', ID_GRID_SELECT_ALL},
                          {C, 'I', ID_GRID_SPLIT},     {C, 'G', ID_GRID_MERGE},
                          {CA, 'I', ID_IMAGE},         {CA, 'G', ID_GRID},
                          {CA, 'R', ID_MIN_GRID},      {CA, 'O', ID_COORDINATES},
                          {CA, 'B', ID_BLOCKS},        {CA, 'C', ID_COLOURS},
                          {CA, 'N', ID_NODE_BCS},      {CA, 'D', ID_BORDER_BCS},
                          {CA, 'M', ID_MATERIAL_BCS},  {CA, 'V', ID_VENTILATION_FLOWS},
                          {CA, 'F', ID_FUNCTIONS},     {CS, 'K', ID_CONTROLS},
                          {CA, 'S', ID_SUN_OBSTACLES}, {CA, 'L', ID_CLIP_OBJECT},
                          {CA, 'U', ID_CLIP_COLOURS},  {CS, 'N', ID_OUTPUT_NODES},
                          {CS, 'B', ID_OUTPUT_BLOCKS}, {CS, 'R', ID_REPORT_DEFINITION},
                          {C, 'R', ID_ROTATE},         {C, 'M', ID_PAN},
                          {C, 'W', ID_ZOOM_WINDOW},    {C, 'U', ID_ZOOM_OUT},
                          {C, 'T', ID_ZOOM_TOTAL},     {C, 'E', ID_PREVIOUS_VIEW},
                          {C, 'H', ID_HIDE_OUTLINE},   {K, VK_INSERT, ID_INSERT_BEFORE},
                          {K, VK_DELETE, ID_DELETE},   {C, 'C', ID_EDIT_COPY},
                          {C, 'V', ID_EDIT_PASTE},     {C, 'L', ID_SWITCH_SELECT},
                          {C, 'A', ID_EDIT_SELECT_ALL}},
         .buttons = {ID_FILE_NEW, ID_FILE_OPEN, ID_FILE_SAVE, ID_SEPARATOR, ID_ROTATE, ID_PAN, ID_ZOOM_WINDOW,
                     ID_ZOOM_OUT, ID_ZOOM_TOTAL, ID_PREVIOUS_VIEW, ID_SEPARATOR, ID_CALC_SYSTEM,
                     ID_GRAPHIC_OUTPUT, ID_TEXT_OUTPUT},
         // Built into the program (see gelmar/app/CMakeLists.txt).
         .buttonImages = ":/gelmar/MainToolBar.xpm",
         .icon = ":/gelmar/Gelmar.xpm"});
}

} // namespace gelmar
