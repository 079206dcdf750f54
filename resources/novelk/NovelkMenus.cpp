// Novelk's main menu, its accelerator keys, the toolbar with its button
// images and the program's icon: the commands of the document, the
// application and the main frame, grouped by what they act on.
#include "platform/ui/Resources.h"
#include "resources/novelk/NovelkIds.h"

namespace novelk {

namespace {

using platform::MenuItem;

MenuItem Separator()
{
    return {"", 0};
}

std::vector<MenuItem> FileMenu()
{
    return {{"&New\tCtrl+N", ID_FILE_NEW},
            {"&Open...\tCtrl+O", ID_FILE_OPEN},
            {"&Close", ID_FILE_CLOSE},
            {"&Save\tCtrl+S", ID_FILE_SAVE},
            {"Save &As...", ID_FILE_SAVE_AS},
            Separator(),
            {"&Import Data...", ID_IMPORT_DATA},
            {"&Batch Calculation...", ID_BATCH_CALCULATION},
            Separator(),
            {"P&rint Setup...", ID_FILE_PRINT_SETUP},
            Separator(),
            {"Recent File", ID_FILE_MRU_FILE1},
            Separator(),
            {"E&xit", ID_APP_EXIT}};
}

std::vector<MenuItem> EditMenu()
{
    return {{"Undo\tCtrl+Z", ID_EDIT_UNDO},
            {"Redo\tCtrl+Y", ID_EDIT_REDO},
            Separator(),
            {"Insert Before\tIns", ID_INSERT_BEFORE},
            {"&Insert After", ID_INSERT_AFTER},
            {"&Delete\tDel", ID_DELETE},
            Separator(),
            {"Copy\tCtrl+C", ID_EDIT_COPY},
            {"Paste\tCtrl+V", ID_EDIT_PASTE},
            Separator(),
            {"Switch Select\tCtrl+L", ID_SWITCH_SELECT},
            {"Switch &Select Downward", ID_SWITCH_SELECT_DOWN},
            {"Switch S&elect Upward", ID_SWITCH_SELECT_UP},
            {"Select &All\tCtrl+A", ID_EDIT_SELECT_ALL},
            {"Deselec&t All", ID_DESELECT_ALL},
            Separator(),
            {"&Copy", ID_BLOCKS_COPY},
            {"&Move Selection To", ID_BLOCKS_MOVE_SELECTION},
            {"&Transform Coordinates...\tCtrl+F", ID_TRANSFORM_COORDINATES},
            {"&Insert File...", ID_INSERT_FILE},
            {"&New Colour...", ID_NEW_COLOUR},
            {"&Revolve 90°...", ID_REVOLVE},
            {"&Arrange Blocks...", ID_ARRANGE_BLOCKS},
            {"R&educe to Clip...", ID_REDUCE_TO_CLIP},
            {"Convert &Void to Blocks...", ID_CONVERT_VOID},
            Separator(),
            {"Load &Material...", ID_LOAD_MATERIAL},
            {"Cavity &Emissivities...", ID_CAVITY_EMISSIVITIES},
            {"Recalc &CEN Values", ID_RECALC_CEN},
            {"Split &Zones...", ID_SPLIT_ZONES},
            {"C&opy Row", ID_COPY_ROW},
            {"Paste &Row", ID_PASTE_ROW},
            Separator(),
            {"Set Origin\tCtrl+0", ID_SET_ORIGIN},
            {"Set &As Default", ID_SET_AS_DEFAULT}};
}

std::vector<MenuItem> GridMenu()
{
    return {{"Grid &Unit...", ID_GRID_UNIT},
            {"Create &Minimum Grid...", ID_MIN_GRID_CREATE},
            {"Select &All (3x)\tCtrl+Shift+A", ID_GRID_SELECT_ALL},
            {"&Split...\tCtrl+I", ID_GRID_SPLIT},
            {"Aut&o Split...\tCtrl+Q", ID_AUTO_SPLIT},
            {"Mer&ge\tCtrl+G", ID_GRID_MERGE}};
}

std::vector<MenuItem> WindowsMenu()
{
    return {{"Image\tCtrl+Alt+I", ID_IMAGE},
            Separator(),
            {"&Grid\tCtrl+Alt+G", ID_GRID},
            {"Minimum G&rid\tCtrl+Alt+R", ID_MIN_GRID},
            {"Co&ordinates\tCtrl+Alt+O", ID_COORDINATES},
            Separator(),
            {"&Blocks\tCtrl+Alt+B", ID_BLOCKS},
            {"&Colours\tCtrl+Alt+C", ID_COLOURS},
            {"&Node BCs\tCtrl+Alt+N", ID_NODE_BCS},
            {"Border&face BCs\tCtrl+Alt+F", ID_BORDER_BCS},
            {"&Material BCs\tCtrl+Alt+M", ID_MATERIAL_BCS},
            Separator(),
            {"C&lip Object\tCtrl+Alt+L", ID_CLIP_OBJECT},
            {"Clip Colo&urs\tCtrl+Alt+U", ID_CLIP_COLOURS},
            Separator(),
            {"Areas", ID_AREAS},
            {"U Values", ID_U_VALUES},
            {"Graphic Report Definition", ID_REPORT_DEFINITION},
            Separator(),
            {"Colours",
             0,
             {{"List &All", ID_COLOURS_LIST_ALL},
              {"List &Defined", ID_COLOURS_LIST_DEFINED},
              {"List &Present", ID_COLOURS_LIST_PRESENT}}},
            {"Blocks", 0, {{"&List All", ID_BLOCKS_LIST_ALL}, {"List &Same Colour", ID_BLOCKS_LIST_SAME}}},
            Separator(),
            {"&Cascade", ID_WINDOW_CASCADE},
            {"&Tile", ID_WINDOW_TILE_HORZ}};
}

std::vector<MenuItem> ViewMenu()
{
    return {{"&Rotate\tCtrl+R", ID_ROTATE},
            {"&Pan\tCtrl+M", ID_PAN},
            {"Zoom &Window\tCtrl+W", ID_ZOOM_WINDOW},
            {"&Zoom In", ID_ZOOM_IN},
            {"Zoom O&ut\tCtrl+U", ID_ZOOM_OUT},
            {"Zoom Tot&al\tCtrl+T", ID_ZOOM_TOTAL},
            {"Pr&evious View\tCtrl+E", ID_PREVIOUS_VIEW},
            {"Zoom &Numbers...", ID_ZOOM_NUMBERS},
            Separator(),
            {"Show &Materials", ID_SHOW_MATERIALS},
            {"Show Tran&sparent", ID_SHOW_TRANSPARENT},
            {"Show &BCs", ID_SHOW_BCS},
            {"Show &Temperatures", ID_SHOW_TEMPERATURES},
            {"Show S&ingle Temperature", ID_SHOW_SINGLE_TEMPERATURE},
            {"Temperature Ran&ge...", ID_TEMPERATURE_RANGE},
            Separator(),
            {"Draw Voxel at &Front", ID_DRAW_VOXEL_FRONT},
            {"Draw Voxel at &Back", ID_DRAW_VOXEL_BACK},
            {"&Hide Selection Outline\tCtrl+H", ID_HIDE_OUTLINE},
            {"Show &RCL", ID_SHOW_RCL},
            {"Clip &Off", ID_CLIP_OFF},
            Separator(),
            {"&Toolbar", ID_VIEW_TOOLBAR},
            {"&Status Bar", ID_VIEW_STATUS_BAR}};
}

std::vector<MenuItem> CalculationMenu()
{
    return {{"Title...", ID_TITLE},
            {"Calc &Parameters...", ID_CALC_PARAMETERS},
            {"Derived T&hermal Properties...", ID_DERIVED_PROPERTIES},
            Separator(),
            {"Calc &System", ID_CALC_SYSTEM},
            {"Calc &View Factors", ID_CALC_VIEW_FACTORS},
            {"Init &Areas && U Values", ID_INIT_AREAS_U},
            Separator(),
            {"&Graphic Output", ID_GRAPHIC_OUTPUT},
            {"&Text Output", ID_TEXT_OUTPUT},
            {"Make &Report", ID_MAKE_REPORT}};
}

std::vector<MenuItem> SettingsMenu()
{
    return {{"Language",
             0,
             {{"&English", ID_LANG_ENGLISH},
              {"&Nederlands", ID_LANG_DUTCH},
              {"&Français", ID_LANG_FRENCH},
              {"&Deutsch", ID_LANG_GERMAN}}},
            {"&Drag Mode...", ID_DRAG_MODE},
            {"&Flanking Elements...", ID_FLANKING_ELEMENTS}};
}

} // namespace

void RegisterNovelkMenus()
{
    platform::MenuTemplate menu;
    menu.id = IDR_MAINFRAME;
    menu.items = {{"&File", 0, FileMenu()},      {"&Edit", 0, EditMenu()},
                  {"&Grid", 0, GridMenu()},      {"&Windows", 0, WindowsMenu()},
                  {"&View", 0, ViewMenu()},      {"&Calculation", 0, CalculationMenu()},
                  {"&Settings", 0, SettingsMenu()}};
    platform::Resources::Get().AddMenu(menu);

    using namespace platform;
    constexpr BYTE C = FVIRTKEY | FCONTROL;
    constexpr BYTE CA = FVIRTKEY | FCONTROL | FALT;
    constexpr BYTE CS = FVIRTKEY | FCONTROL | FSHIFT;
    constexpr BYTE K = FVIRTKEY;
    Resources::Get().AddAccelerators(
        {IDR_MAINFRAME, {{C, 'N', ID_FILE_NEW},      {C, 'O', ID_FILE_OPEN},      {C, 'S', ID_FILE_SAVE},
                         {C, 'Z', ID_EDIT_UNDO},     {C, 'Y', ID_EDIT_REDO},      {C, 'F', ID_TRANSFORM_COORDINATES},
                         {C, '0', ID_SET_ORIGIN},    {CS, 'A', ID_GRID_SELECT_ALL}, {C, 'I', ID_GRID_SPLIT},
                         {C, 'Q', ID_AUTO_SPLIT},    {C, 'G', ID_GRID_MERGE},     {CA, 'I', ID_IMAGE},
                         {CA, 'G', ID_GRID},         {CA, 'R', ID_MIN_GRID},      {CA, 'O', ID_COORDINATES},
                         {CA, 'B', ID_BLOCKS},       {CA, 'C', ID_COLOURS},       {CA, 'N', ID_NODE_BCS},
                         {CA, 'F', ID_BORDER_BCS},   {CA, 'M', ID_MATERIAL_BCS},  {CA, 'L', ID_CLIP_OBJECT},
                         {CA, 'U', ID_CLIP_COLOURS}, {C, 'R', ID_ROTATE},         {C, 'M', ID_PAN},
                         {C, 'W', ID_ZOOM_WINDOW},   {C, 'U', ID_ZOOM_OUT},       {C, 'T', ID_ZOOM_TOTAL},
                         {C, 'E', ID_PREVIOUS_VIEW}, {C, 'H', ID_HIDE_OUTLINE},   {K, VK_INSERT, ID_INSERT_BEFORE},
                         {K, VK_DELETE, ID_DELETE},  {C, 'C', ID_EDIT_COPY},      {C, 'V', ID_EDIT_PASTE},
                         {C, 'L', ID_SWITCH_SELECT}, {C, 'A', ID_EDIT_SELECT_ALL}}});

    Resources::Get().AddToolBar({IDR_MAINFRAME,
                                 16,
                                 15,
                                 {ID_FILE_NEW, ID_FILE_OPEN, ID_FILE_SAVE, ID_SEPARATOR, ID_IMAGE, ID_ZOOM_TOTAL,
                                  ID_SEPARATOR, ID_CALC_SYSTEM, ID_GRAPHIC_OUTPUT, ID_TEXT_OUTPUT}});
    // Built into the program (see novelk/app/CMakeLists.txt).
    Resources::Get().AddBitmap(IDR_MAINFRAME, ":/novelk/MainToolBar.xpm");
    Resources::Get().AddIcon(IDR_MAINFRAME, ":/novelk/Novelk.xpm");
}

} // namespace novelk
