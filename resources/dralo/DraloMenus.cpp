// Dralo's main menu, its accelerator keys, the toolbar with its button
// images and the program's icon: the commands of the application object, the
// document and the bitmap window, grouped by what they act on.
#include "common/ui/MainMenus.h"
#include "resources/dralo/DraloIds.h"

namespace dralo {

namespace {

using common::JoinMenuItems;
using common::MenuSeparator;
using platform::MenuItem;

std::vector<MenuItem> FileMenu()
{
    // JoinMenuItems joins the lists in order: New Bitmap, then the shared document items, then
    // Dralo's imports, template, batch runs, the recent-file entry and Exit. The text after a tab
    // only shows the key; the key itself is bound in the accelerator table of RegisterDraloMenus,
    // so a change to one needs the same change to the other.
    return JoinMenuItems({{{"&New Bitmap...\tCtrl+N", ID_NEW_BITMAP}},
                          common::DocumentMenuItems(),
                          {MenuSeparator(),
                           {"&Import Data...", ID_IMPORT_DATA},
                           {"Open &DXF...", ID_OPEN_DXF},
                           {"New &Template...", ID_NEW_TEMPLATE},
                           MenuSeparator(),
                           {"&Batch Calculation...", ID_BATCH_CALCULATION},
                           {"D&XF Batch Calculation...", ID_DXF_BATCH_CALCULATION},
                           MenuSeparator(),
                           {"Recent File", ID_FILE_MRU_FILE1},
                           MenuSeparator(),
                           {"&Exit", ID_APP_EXIT}}});
}

std::vector<MenuItem> EditMenu()
{
    // One flat list holds three kinds of command: table rows (Ins, Del, copy and paste), colours
    // and zones (F5, F6, F8), and the bitmap itself. Copy Cell and Paste Cell use the edit
    // commands, so Ctrl+C and Ctrl+V reach them through the accelerators.
    return {{"U&ndo\tCtrl+Z", ID_EDIT_UNDO},
            {"&Redo\tCtrl+Y", ID_EDIT_REDO},
            MenuSeparator(),
            {"&Copy Cell\tCtrl+C", ID_EDIT_COPY},
            {"Paste Ce&ll\tCtrl+V", ID_EDIT_PASTE},
            MenuSeparator(),
            {"&Insert Row\tIns", ID_INSERT_ROW},
            {"D&elete Row\tDel", ID_DELETE_ROW},
            {"Load &Material...", ID_LOAD_MATERIAL},
            {"Copy &Row", ID_COPY_ROW},
            {"&Paste Row", ID_PASTE_ROW},
            {"Cavity &Emissivities...", ID_CAVITY_EMISSIVITIES},
            MenuSeparator(),
            {"&New Colour...\tF5", ID_NEW_COLOUR},
            {"&Merge Colours\tF6", ID_MERGE_COLOURS},
            {"D&elete Colour\tF8", ID_DELETE_COLOUR},
            {"Split &Zones...", ID_SPLIT_ZONES},
            {"&Calc Zones", ID_CALC_ZONES},
            {"Set Reduced &Heat Transfer...", ID_REDUCED_HEAT_TRANSFER},
            {"Convert To &TRANSMAT", ID_CONVERT_TRANSMAT},
            MenuSeparator(),
            {"Load &Palette...", ID_LOAD_PALETTE},
            {"Fill &Line Drawing", ID_FILL_LINE_DRAWING},
            {"&Rotate 90°", ID_ROTATE_90},
            {"&Size...", ID_SIZE},
            {"Resize Pi&xel...", ID_RESIZE_PIXEL},
            {"Crop Bitmap &Borders...", ID_CROP_BORDERS},
            {"&Insert/Delete Pixel Band...", ID_PIXEL_BAND},
            {"Imp&ort Bitmap...", ID_IMPORT_BITMAP},
            {"Convert Pixel &Values...", ID_CONVERT_PIXEL_VALUES},
            {"EN 10077 Prep&aration", ID_EN10077_PREPARATION}};
}

std::vector<MenuItem> WindowsMenu()
{
    // The Colours entry has id 0 and a list of children, the same shape the top-level menus take
    // in RegisterDraloMenus, so it holds the three list commands as a submenu. The shared bar
    // items are joined on after it.
    return JoinMenuItems({{{"&Bitmap\tCtrl+Alt+B", ID_BITMAP},
                           {"&Measures\tCtrl+Alt+M", ID_MEASURES},
                           {"&Colours\tCtrl+Alt+C", ID_COLOURS},
                           {"&Graphic Report Definition\tCtrl+Alt+G", ID_GRAPHIC_REPORT},
                           {"B&orderline BCs\tCtrl+Alt+O", ID_BORDERLINE_BCS},
                           {"&Distances\tCtrl+Alt+D", ID_DISTANCES},
                           {"Border &U Values\tCtrl+Alt+U", ID_BORDER_U_VALUES},
                           MenuSeparator(),
                           {"Colours",
                            0,
                            {{"List &All", ID_LIST_ALL},
                             {"List &Present", ID_LIST_PRESENT},
                             {"List &Defined", ID_LIST_DEFINED}}}},
                          common::BarMenuItems()});
}

std::vector<MenuItem> ZoomMenu()
{
    // Zoom In is the only entry here with no shortcut, either in its text or in the accelerators.
    // Ctrl+M is Pan while Ctrl+Alt+M opens Measures; the two differ only by Alt.
    return {{"Se&lect\tCtrl+L", ID_SELECT},
            {"&Pan\tCtrl+M", ID_PAN},
            {"Zoom &Window\tCtrl+W", ID_ZOOM_WINDOW},
            {"&Zoom In", ID_ZOOM_IN},
            {"Zoom O&ut\tCtrl+U", ID_ZOOM_OUT},
            {"Zoom &Total\tCtrl+T", ID_ZOOM_TOTAL},
            {"Pr&evious View\tCtrl+E", ID_PREVIOUS_VIEW},
            {"&Numbers...", ID_ZOOM_NUMBERS},
            MenuSeparator(),
            {"&Draw", ID_DRAW},
            {"&Fill", ID_FILL}};
}

std::vector<MenuItem> CalculationMenu()
{
    // The shared output items get Dralo's graphic and text output commands and sit between Calc
    // System and Make Report.
    return JoinMenuItems({{{"Title...", ID_TITLE},
                           {"Calc &Parameters...", ID_CALC_PARAMETERS},
                           {"Derived &Thermal Properties...", ID_DERIVED_PROPERTIES},
                           MenuSeparator(),
                           {"&Calc System", ID_CALC_SYSTEM}},
                          common::OutputMenuItems(ID_GRAPHIC_OUTPUT, ID_TEXT_OUTPUT),
                          {{"Make &Report", ID_MAKE_REPORT}}});
}

std::vector<MenuItem> SettingsMenu()
{
    // LanguageMenu receives the four language commands in the order English, Dutch, French,
    // German.
    return {
        common::LanguageMenu("&Language", {ID_LANG_ENGLISH, ID_LANG_DUTCH, ID_LANG_FRENCH, ID_LANG_GERMAN}),
        {"Definition &Hard Material...", ID_HARD_MATERIAL},
        {"&EN 10077 Settings...", ID_EN10077_SETTINGS}};
}

} // namespace

void RegisterDraloMenus()
{
    using namespace common;
    // C and CA shorten the modifier constants so each accelerator row fits on one line; kPlainKey
    // marks keys pressed without a modifier.
    constexpr BYTE C = kCtrlKey, CA = kCtrlAltKey;
    // F5, F6 and F8 are derived from VK_F1, since the virtual-key codes of the function keys are
    // consecutive: VK_F1 + 4 is F5, + 5 is F6 and + 7 is F8.
    constexpr WORD F5 = VK_F1 + 4, F6 = VK_F1 + 5, F8 = VK_F1 + 7;
    // Each top-level menu is a text, id 0 and its items. The accelerator table must match the
    // shortcuts printed in the item texts above, and it also binds Ctrl+O and Ctrl+S to open and
    // save. The toolbar buttons are listed in order, with ID_SEPARATOR splitting them into file,
    // view and calculation groups, and their pictures come from the built-in image named below
    // them.
    RegisterMainMenus({.id = IDR_MAINFRAME,
                       .menus = {{"&File", 0, FileMenu()},
                                 {"&Edit", 0, EditMenu()},
                                 {"&Windows", 0, WindowsMenu()},
                                 {"&Zoom", 0, ZoomMenu()},
                                 {"&Calculation", 0, CalculationMenu()},
                                 {"&Settings", 0, SettingsMenu()},
                                 {"&Help", 0, {{"&About DRALO...", ID_APP_ABOUT}}}},
                       .accelerators = {{C, 'N', ID_NEW_BITMAP},
                                        {C, 'O', ID_FILE_OPEN},
                                        {C, 'S', ID_FILE_SAVE},
                                        {C, 'Z', ID_EDIT_UNDO},
                                        {C, 'Y', ID_EDIT_REDO},
                                        {CA, 'B', ID_BITMAP},
                                        {CA, 'M', ID_MEASURES},
                                        {CA, 'C', ID_COLOURS},
                                        {CA, 'G', ID_GRAPHIC_REPORT},
                                        {CA, 'O', ID_BORDERLINE_BCS},
                                        {CA, 'D', ID_DISTANCES},
                                        {CA, 'U', ID_BORDER_U_VALUES},
                                        {C, 'L', ID_SELECT},
                                        {C, 'M', ID_PAN},
                                        {C, 'W', ID_ZOOM_WINDOW},
                                        {C, 'U', ID_ZOOM_OUT},
                                        {C, 'T', ID_ZOOM_TOTAL},
                                        {C, 'E', ID_PREVIOUS_VIEW},
                                        {C, 'C', ID_EDIT_COPY},
                                        {C, 'V', ID_EDIT_PASTE},
                                        {kPlainKey, VK_INSERT, ID_INSERT_ROW},
                                        {kPlainKey, VK_DELETE, ID_DELETE_ROW},
                                        {kPlainKey, F5, ID_NEW_COLOUR},
                                        {kPlainKey, F6, ID_MERGE_COLOURS},
                                        {kPlainKey, F8, ID_DELETE_COLOUR}},
                       .buttons = {ID_FILE_OPEN, ID_FILE_SAVE, ID_SEPARATOR, ID_SELECT, ID_PAN,
                                   ID_ZOOM_WINDOW, ID_ZOOM_TOTAL, ID_SEPARATOR, ID_CALC_SYSTEM},
                       // Built into the program (see dralo/app/CMakeLists.txt).
                       .buttonImages = ":/dralo/MainToolBar.xpm",
                       .icon = ":/dralo/Dralo.xpm"});
}

} // namespace dralo
