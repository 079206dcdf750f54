// Novelk's main menu, its accelerator keys, the toolbar with its button
// images and the program's icon: the commands of the document, the
// application and the main frame, grouped by what they act on.
#include "common/blockui/BlockMenus.h"
#include "common/ui/MainMenus.h"
#include "resources/novelk/NovelkIds.h"

namespace novelk {

namespace {

using common::JoinMenuItems;
using common::MenuSeparator;
using platform::MenuItem;

// Edit menu: the shared block edit items come first, with Delete shown as Del, then Novelk's own
// commands in three groups split by separators. The text after a tab is only a label; the keys
// themselves come from the accelerator table in RegisterNovelkMenus, so a changed shortcut must be
// changed in both places.
std::vector<MenuItem> EditMenu()
{
    return JoinMenuItems({common::BlockEditMenuTop("&Delete\tDel"),
                          common::BlockEditItems<EditMenuCommand>(),
                          {{"&Revolve 90°...", ID_REVOLVE},
                           {"&Arrange Blocks...", ID_ARRANGE_BLOCKS},
                           {"R&educe to Clip...", ID_REDUCE_TO_CLIP},
                           {"Convert &Void to Blocks...", ID_CONVERT_VOID},
                           MenuSeparator(),
                           {"Load &Material...", ID_LOAD_MATERIAL},
                           {"Cavity &Emissivities...", ID_CAVITY_EMISSIVITIES},
                           {"Recalc &CEN Values", ID_RECALC_CEN},
                           {"Split &Zones...", ID_SPLIT_ZONES},
                           {"C&opy Row", ID_COPY_ROW},
                           {"Paste &Row", ID_PASTE_ROW},
                           MenuSeparator(),
                           {"Set Origin\tCtrl+0", ID_SET_ORIGIN},
                           {"Set &As Default", ID_SET_AS_DEFAULT}}});
}

// The shared top part gets Novelk's Select All and Split ids, which the accelerators bind to
// Ctrl+Shift+A and Ctrl+I. Auto Split and Merge follow, on the Ctrl+Q and Ctrl+G their labels
// name.
std::vector<MenuItem> GridMenu()
{
    return JoinMenuItems({common::BlockGridMenuTop(ID_GRID_SELECT_ALL, ID_GRID_SPLIT),
                          {{"Aut&o Split...\tCtrl+Q", ID_AUTO_SPLIT}, {"Mer&ge\tCtrl+G", ID_GRID_MERGE}}});
}

// Windows menu, in this order: the shared block table items, the two boundary-condition tables,
// the shared clip items under Novelk's Clip Object and Clip Colours ids, the reports, two submenus
// and the shared arrange items.
std::vector<MenuItem> WindowsMenu()
{
    // An item with id 0 and a third list is a submenu, so Colours and Blocks open their own lists
    // instead of sending a command.
    return JoinMenuItems(
        {common::BlockTableWindowItems(),
         {{"Border&face BCs\tCtrl+Alt+F", ID_BORDER_BCS}, {"&Material BCs\tCtrl+Alt+M", ID_MATERIAL_BCS}},
         common::ClipWindowItems(ID_CLIP_OBJECT, ID_CLIP_COLOURS),
         {MenuSeparator(),
          {"Areas", ID_AREAS},
          {"U Values", ID_U_VALUES},
          {"Graphic Report Definition", ID_REPORT_DEFINITION},
          MenuSeparator(),
          {"Colours",
           0,
           {{"List &All", ID_COLOURS_LIST_ALL},
            {"List &Defined", ID_COLOURS_LIST_DEFINED},
            {"List &Present", ID_COLOURS_LIST_PRESENT}}},
          {"Blocks", 0, {{"&List All", ID_BLOCKS_LIST_ALL}, {"List &Same Colour", ID_BLOCKS_LIST_SAME}}}},
         common::ArrangeMenuItems()});
}

// Novelk's display switches and voxel drawing sit between the shared navigation items and the
// shared end of the View menu. Ctrl+H for Hide Selection Outline is also bound in the accelerator
// table.
std::vector<MenuItem> ViewMenu()
{
    return JoinMenuItems({common::BlockNavigationItems(),
                          {MenuSeparator(),
                           {"Show &Materials", ID_SHOW_MATERIALS},
                           {"Show Tran&sparent", ID_SHOW_TRANSPARENT},
                           {"Show &BCs", ID_SHOW_BCS},
                           {"Show &Temperatures", ID_SHOW_TEMPERATURES},
                           {"Show S&ingle Temperature", ID_SHOW_SINGLE_TEMPERATURE},
                           {"Temperature Ran&ge...", ID_TEMPERATURE_RANGE},
                           MenuSeparator(),
                           {"Draw Voxel at &Front", ID_DRAW_VOXEL_FRONT},
                           {"Draw Voxel at &Back", ID_DRAW_VOXEL_BACK},
                           {"&Hide Selection Outline\tCtrl+H", ID_HIDE_OUTLINE}},
                          common::BlockViewMenuEnd()});
}

// Setup dialogs come first, then the three calculation steps, then the shared output items under
// Novelk's graphic and text output ids, which are also toolbar buttons. Make Report is last.
std::vector<MenuItem> CalculationMenu()
{
    return JoinMenuItems({{{"Title...", ID_TITLE},
                           {"Calc &Parameters...", ID_CALC_PARAMETERS},
                           {"Derived T&hermal Properties...", ID_DERIVED_PROPERTIES},
                           MenuSeparator(),
                           {"Calc &System", ID_CALC_SYSTEM},
                           {"Calc &View Factors", ID_CALC_VIEW_FACTORS},
                           {"Init &Areas && U Values", ID_INIT_AREAS_U}},
                          common::OutputMenuItems(ID_GRAPHIC_OUTPUT, ID_TEXT_OUTPUT),
                          {{"Make &Report", ID_MAKE_REPORT}}});
}

// Built as a plain list rather than joined groups. The language submenu takes its ids in the order
// English, Dutch, French, German.
std::vector<MenuItem> SettingsMenu()
{
    return {
        common::LanguageMenu("Language", {ID_LANG_ENGLISH, ID_LANG_DUTCH, ID_LANG_FRENCH, ID_LANG_GERMAN}),
        {"&Drag Mode...", ID_DRAG_MODE},
        {"&Flanking Elements...", ID_FLANKING_ELEMENTS}};
}

} // namespace

void RegisterNovelkMenus()
{
    using namespace common;
    // Short names for the modifier sets: C is Ctrl, CA is Ctrl+Alt, CS is Ctrl+Shift and K is a
    // key without modifiers.
    constexpr BYTE C = kCtrlKey, CA = kCtrlAltKey, CS = kCtrlShiftKey, K = kPlainKey;
    RegisterMainMenus(
        {.id = IDR_MAINFRAME,
         .menus = BlockMenuBar(BlockFileMenu(ID_IMPORT_DATA, ID_BATCH_CALCULATION), EditMenu(), GridMenu(),
                               WindowsMenu(), ViewMenu(), CalculationMenu(), "&Settings", SettingsMenu()),
         .accelerators =
             {{C, 'N', ID_FILE_NEW},      {C, 'O', ID_FILE_OPEN},        {C, 'S', ID_FILE_SAVE},
              {C, 'Z', ID_EDIT_UNDO},     {C, 'Y', ID_EDIT_REDO},        {C, 'F', ID_TRANSFORM_COORDINATES},
              {C, '0', ID_SET_ORIGIN},    {CS, 'A', ID_GRID_SELECT_ALL}, {C, 'I', ID_GRID_SPLIT},
              {C, 'Q', ID_AUTO_SPLIT},    {C, 'G', ID_GRID_MERGE},       {CA, 'I', ID_IMAGE},
              {CA, 'G', ID_GRID},         {CA, 'R', ID_MIN_GRID},        {CA, 'O', ID_COORDINATES},
              {CA, 'B', ID_BLOCKS},       {CA, 'C', ID_COLOURS},         {CA, 'N', ID_NODE_BCS},
              {CA, 'F', ID_BORDER_BCS},   {CA, 'M', ID_MATERIAL_BCS},    {CA, 'L', ID_CLIP_OBJECT},
              {CA, 'U', ID_CLIP_COLOURS}, {C, 'R', ID_ROTATE},           {C, 'M', ID_PAN},
              {C, 'W', ID_ZOOM_WINDOW},   {C, 'U', ID_ZOOM_OUT},         {C, 'T', ID_ZOOM_TOTAL},
              {C, 'E', ID_PREVIOUS_VIEW}, {C, 'H', ID_HIDE_OUTLINE},     {K, VK_INSERT, ID_INSERT_BEFORE},
              {K, VK_DELETE, ID_DELETE},  {C, 'C', ID_EDIT_COPY},        {C, 'V', ID_EDIT_PASTE},
              {C, 'L', ID_SWITCH_SELECT}, {C, 'A', ID_EDIT_SELECT_ALL}},
         .buttons = {ID_FILE_NEW, ID_FILE_OPEN, ID_FILE_SAVE, ID_SEPARATOR, ID_IMAGE, ID_ZOOM_TOTAL,
                     ID_SEPARATOR, ID_CALC_SYSTEM, ID_GRAPHIC_OUTPUT, ID_TEXT_OUTPUT},
         // Built into the program (see novelk/app/CMakeLists.txt).
         .buttonImages = ":/novelk/MainToolBar.xpm",
         .icon = ":/novelk/Novelk.xpm"});
}

} // namespace novelk
