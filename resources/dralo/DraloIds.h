// Resource ids of Dralo: menu commands, string-table entries, dialogs and
// their controls. The ids are the program's own and are kept stable, since the
// language files key their texts by them.
#pragma once
#include "platform/ui/Defs.h"
#include "resources/common/CalcWindowIds.h"

namespace dralo {

// Menu, accelerators, toolbar and icon; the document string of the templates.
constexpr UINT IDR_MAINFRAME = 128;
constexpr UINT IDR_DRALO_DOC = 129;
// The picture of the splash window shown at start-up.
constexpr UINT IDB_SPLASH = 142;

// Commands of the application object.
enum : UINT {
    ID_NEW_BITMAP = 57600,
    ID_BATCH_CALCULATION = 32770,
    ID_IMPORT_DATA = 32771,
    ID_OPEN_DXF = 32933,
    ID_DXF_BATCH_CALCULATION = 32934,
    ID_LANG_ENGLISH = 32798,
    ID_LANG_DUTCH = 32799,
    ID_LANG_FRENCH = 32800,
    ID_LANG_GERMAN = 32801,
    ID_HARD_MATERIAL = 32916,
    ID_EN10077_SETTINGS = 32931,
    ID_APP_ABOUT = 57664,
};

// Commands of the document.
enum : UINT {
    ID_BITMAP = 32772,
    ID_MEASURES = 32773,
    ID_BORDERLINE_BCS = 32775,
    ID_DISTANCES = 32776,
    ID_TITLE = 32777,
    ID_CALC_PARAMETERS = 32778,
    ID_SELECT = 32783,
    ID_PAN = 32784,
    ID_ZOOM_WINDOW = 32785,
    ID_ZOOM_IN = 32786,
    ID_ZOOM_OUT = 32787,
    ID_ZOOM_TOTAL = 32788,
    ID_PREVIOUS_VIEW = 32789,
    ID_ZOOM_NUMBERS = 32790,
    ID_CALC_SYSTEM = 32795,
    ID_GRAPHIC_OUTPUT = 32796,
    ID_TEXT_OUTPUT = 32797,
    ID_DERIVED_PROPERTIES = 32856,
    ID_COLOURS = 32862,
    ID_DRAW = 32865,
    ID_FILL = 32866,
    ID_SIZE = 32867,
    ID_ROTATE_90 = 32868,
    ID_FILL_LINE_DRAWING = 32871,
    ID_LIST_ALL = 32872,
    ID_LIST_PRESENT = 32873,
    ID_LOAD_PALETTE = 32874,
    ID_LIST_DEFINED = 32877,
    ID_RESIZE_PIXEL = 32898,
    ID_GRAPHIC_REPORT = 32908,
    ID_MAKE_REPORT = 32911,
    ID_CALC_ZONES = 32913,
    ID_BORDER_U_VALUES = 32915,
    ID_CROP_BORDERS = 32922,
    ID_NEW_TEMPLATE = 32926,
    ID_CONVERT_PIXEL_VALUES = 32927,
    ID_CONVERT_TRANSMAT = 32930,
    ID_EN10077_PREPARATION = 32932,
};

// Commands of the bitmap view.
enum : UINT {
    ID_SPLIT_ZONES = 32870,
    ID_NEW_COLOUR = 32878,
    ID_DELETE_COLOUR = 32896,
    ID_PIXEL_BAND = 32906,
    ID_MERGE_COLOURS = 32907,
    ID_REDUCED_HEAT_TRANSFER = 32923,
    ID_IMPORT_BITMAP = 32925,
};

// The status bar's pane of the pixel under the mouse.
constexpr UINT ID_STATUS_PANE = 32888;

// Strings.
enum : UINT {
    IDS_DRALO_FILTER = 256,
    IDS_BITMAP_FILTER = 257,
    IDS_OLD_DATA_FILTER = 264,
    IDS_DXF_FILTER = 272,
    IDS_TEXT_FILTER = 564,
    IDS_RECALCULATE_TRIANGULATION = 432,
    IDS_CALCULATION_CAPTION = 434,
    IDS_PIXEL_PANE = 512,
    IDS_SAVE_CHANGES = 1300,
    IDS_BATCH_TITLE = 1301,
    IDS_BATCH_START = 1302,
    IDS_BATCH_FAILED = 1303,
    IDS_BATCH_UNREADABLE = 1304,
    IDS_BATCH_NOT_CALCULATED = 1305,
    IDS_BATCH_STOPPED = 1306,
    IDS_REPLACE_FIGURE = 1307,
    IDS_BATCH_KEPT = 1308,
};

// Dialogs.
enum : UINT {
    IDD_ABOUT = 100,
    IDD_CALC_PROGRESS = 12002,
};

// Items of the calculation window: those numbered as Parven does from 1070
// (resources/common/CalcWindowIds.h), and the window's own.
using CalcWindowItemIds = common::CalcWindowItems<1070>;
using enum CalcWindowItemIds::Id;
enum : UINT {
    IDC_TRIANGLE_COUNT = 1125,
    IDC_VIEW_FACTOR_COUNT = 1167,
};

// The tables: window titles, column headings, questions and their commands.
enum : UINT {
    IDS_COL = 307,
    IDS_SWATCH = 308,
    IDS_WIDTH_PIXELS = 309,
    IDS_WIDTH_METRES = 310,
    IDS_HEIGHT_PIXELS = 311,
    IDS_HEIGHT_METRES = 312,
    IDS_MESH_SIZE = 313,
    IDS_ALL = 314,
    IDS_AREA = 315,
    IDS_ZONES = 316,
    IDS_COLOUR_COL = 320,
    IDS_TYPE = 322,
    IDS_RULE = 323,
    IDS_NAME = 324,
    IDS_PATTERN = 325,
    IDS_PASTE_ROW_QUESTION = 338,
    IDS_U = 339,
    IDS_ENFORCED_U = 340,
    IDS_BC_NUMBER = 353,
    IDS_BC_COLOUR1 = 354,
    IDS_BC_SWATCH1 = 355,
    IDS_BC_COLOUR2 = 356,
    IDS_BC_SWATCH2 = 357,
    IDS_BC_TYPE = 358,
    IDS_BC_TEMPERATURE = 359,
    IDS_BC_FLUX = 360,
    IDS_DELETE_BORDERLINE = 361,
    IDS_DIST_NUMBER = 369,
    IDS_DIST_MODE = 370,
    IDS_DIST_DIRECTION = 371,
    IDS_DIST_STATE = 372,
    IDS_DIST_PIXELS = 373,
    IDS_DIST_METRES = 374,
    IDS_DELETE_DISTANCE = 375,
    IDS_DIST_EXTENT = 378,
    IDS_DIST_X1 = 379,
    IDS_GREP_IMAGE = 529,
    IDS_BORDER = 545,
    IDS_BORDER_U = 546,
    IDS_BORDER_LEFT = 547,
    IDS_BORDER_ENFORCED_U = 551,
    IDS_MEASURES_TITLE = 1310,
    IDS_COLOURS_TITLE = 1311,
    IDS_BORDERLINE_TITLE = 1312,
    IDS_DISTANCES_TITLE = 1313,
    IDS_BORDER_U_TITLE = 1314,
    IDS_GREP_TITLE = 1315,
    ID_INSERT_ROW = 32950,
    ID_DELETE_ROW = 32951,
    ID_COPY_ROW = 32952,
    ID_PASTE_ROW = 32953,
    ID_LOAD_MATERIAL = 32954,
    ID_CAVITY_EMISSIVITIES = 32955,
};

// The command dialogs and their controls.
enum : UINT {
    IDD_TITLE = 146,
    IDD_CALC_PARAMETERS = 147,
    IDD_CAVITY_EMISSIVITIES = 12012,
    IDC_CP_MARGIN = 1000,
    IDC_DRALO_SET_AS_DEFAULT = 1019,
    IDC_CP_LINEAR = 1020,
    IDC_CP_HR_BLACK = 1022,
    IDC_CP_VIEW_FACTOR = 1023,
    IDC_CP_RAYS = 1024,
    IDC_CP_CYCLES = 1025,
    IDC_CP_ITERATIONS = 1026,
    IDC_CP_MAX_DT = 1027,
    IDC_CP_OBJECT_DIV = 1028,
    IDC_CP_NODE_DIV = 1029,
    IDC_CP_AIRSPACE = 1124,
    IDC_EMISSIVITY_1 = 1226,
    IDC_EMISSIVITY_2 = 1227,
    IDC_CP_RECALC = 1229,
    IDC_CP_SOLUTION = 1230,
    IDC_CP_SYMMETRY = 1257,
};

// The dialogs of the bitmap's and the colours' editing commands, of the
// program's settings and of the derived thermal properties, with their
// controls (a number is the control of its dialog only).
enum : UINT {
    IDD_ZOOM_NUMBERS = 130,
    IDD_DERIVED_PROPERTIES = 133,
    IDD_SPLIT_ZONES = 144,
    IDD_BITMAP_SIZE = 145,
    IDD_PIXEL_BAND = 161,
    IDD_CROP_BORDERS = 164,
    IDD_REDUCED_HEAT = 165,
    IDD_BITMAP_ORIGIN = 166,
    IDD_EN10077_SETTINGS = 167,
    IDD_FILL_LINE_DRAWING = 12005,
    IDD_NEW_COLOUR = 12006,
    IDD_RESIZE_PIXEL = 12007,
    IDD_HARD_MATERIAL = 12010,
    // The child area of File Open: the bitmap preview's place.
    IDD_BITMAP_PREVIEW_AREA = 152,
    IDC_BITMAP_PREVIEW = 1130,
    // Zoom Numbers: Xmin, Xmax, Ymin, Ymax and their unit labels.
    IDC_ZOOM_XMIN = 1001,
    IDC_ZOOM_XMAX = 1002,
    IDC_ZOOM_YMIN = 1003,
    IDC_ZOOM_YMAX = 1004,
    IDC_ZOOM_UNIT_FIRST = 1005, // four labels 1005 .. 1008
    // Derived Thermal Properties: the three results, then per element (1st
    // and 2nd flanking element, 1st and 2nd panel) its check, five side
    // radios (Left, Right, Top, Bottom, Distance), the distance number of
    // the side and the distance giving its width; the frame's width distance.
    IDC_DP_F = 1133,
    IDC_DP_PSI = 1134,
    IDC_DP_UF = 1147,
    IDC_DP_UF_WIDTH = 1314,
    IDC_DP_FLANK1 = 1135,
    IDC_DP_FLANK2 = 1141,
    IDC_DP_PANEL1 = 1222,
    IDC_DP_PANEL2 = 1223,
    IDC_DP_FLANK1_SIDE = 1136,
    IDC_DP_FLANK2_SIDE = 1142,
    IDC_DP_PANEL1_SIDE = 1148,
    IDC_DP_PANEL2_SIDE = 1168,
    IDC_DP_SIDE_DIST = 1300,  // four, by element
    IDC_DP_WIDTH_DIST = 1310, // four, by element
    // Split Zones.
    IDC_SZ_DELETE = 1245,
    IDC_SZ_SMALL_AREA = 1235,
    IDC_SZ_SMALL_SIDE = 1237,
    IDC_SZ_SMALL_SIDE_M = 1238,
    IDC_SZ_GROOVES = 1236,
    IDC_SZ_GROOVE_2MM = 1248,
    IDC_SZ_GROOVE_10MM = 1249,
    IDC_SZ_LARGE_AREA = 1251,
    IDC_SZ_LARGE_SIDE = 1252,
    IDC_SZ_LARGE_SIDE_M = 1253,
    IDC_SZ_FIRST_COLOUR = 1170,
    IDC_SZ_SMALL_COLOUR = 1192,
    // Bitmap Size.
    IDC_BS_WIDTH = 1172,
    IDC_BS_HEIGHT = 1174,
    IDC_BS_TOP = 1179,
    IDC_BS_BOTTOM = 1180,
    IDC_BS_LEFT = 1181,
    IDC_BS_RIGHT = 1182,
    IDC_BS_WIDTH_M = 1183,
    IDC_BS_HEIGHT_M = 1184,
    IDC_BS_TOP_M = 1187,
    IDC_BS_BOTTOM_M = 1188,
    IDC_BS_LEFT_M = 1189,
    IDC_BS_RIGHT_M = 1190,
    IDC_BS_BORDER_COLOURS = 1282,
    IDC_BS_CURRENT = 1191,
    // Insert/Delete Pixel Band.
    IDC_PB_INSERT = 1209,   // Insert, Delete
    IDC_PB_VERTICAL = 1211, // Vertical, Horizontal
    IDC_PB_WIDTH = 1213,
    IDC_PB_X = 1207,
    IDC_PB_Y = 1208,
    // Crop Bitmap Borders (the Bitmap Size margins' numbers).
    IDC_CROP_LEFT = 1181,
    IDC_CROP_RIGHT = 1182,
    IDC_CROP_TOP = 1179,
    IDC_CROP_BOTTOM = 1180,
    // Set Reduced Heat Transfer: Leftwards, Rightwards, Upwards, Downwards.
    IDC_RH_DIRECTION = 1241,
    // Bitmap Origin.
    IDC_BO_X = 1254,
    IDC_BO_Y = 1255,
    IDC_BO_POSITION = 1256, // four radios 1256 .. 1259
    // EN 10077 Settings.
    IDC_EN_SMALL_AREA = 1210,
    IDC_EN_CAVITIES = 1268,
    IDC_EN_FRAME = 1221,
    IDC_EN_EXTERIOR = 1270,
    IDC_EN_INTERIOR = 1271,
    IDC_EN_INTERIOR_REDUCED = 1272,
    IDC_EN_PANEL = 1276,
    IDC_EN_LEFT = 1273,    // Left, Right
    IDC_EN_TOP = 1277,     // Top, Bottom
    IDC_EN_EQUIMAT = 1283, // EQUIMAT, TRANSMAT
    // Fill Line Drawing and New Colour.
    IDC_COLOUR_NUMBER = 1170,
    // Resize Pixel.
    IDC_PIXEL_SIZE = 1204,
    // Definition Hard Material.
    IDC_HARD_LAMBDA = 1224,
};

} // namespace dralo

namespace common {
struct ZoomNumbersLayout;
}

namespace dralo {

// The bitmap window's Zoom Numbers: X and Y bounds, an empty window refused.
common::ZoomNumbersLayout BitmapZoomNumbersLayout();

// Registers the menus, accelerators, toolbar, dialog templates and
// bitmaps above with the platform's resources.
void RegisterDraloResources();

} // namespace dralo
