// Resource ids of Gelmar: menu commands, string-table entries, dialogs and
// their controls. The ids are the program's own and are kept stable, since the
// language files key their texts by them.
#pragma once
#include "common/ui/DlgZoomNumbers3D.h"
#include "platform/ui/Defs.h"
#include "resources/common/BlockCommandIds.h"
#include "resources/common/BlockOutputIds.h"
#include "resources/common/BlockTextOutputIds.h"
#include "resources/common/CalcWindowIds.h"

namespace common {
struct TextOutputIds;
}

namespace gelmar {

// Menu, accelerators, toolbar and document string.
constexpr UINT IDR_MAINFRAME = 128;

// The picture of the splash window shown at start-up.
constexpr UINT IDB_SPLASH = 169;

// The Edit menu's commands of the selection and the blocks, named as the
// shared menu items take them (common::BlockEditItems).
enum EditMenuCommand : UINT {
    ID_SWITCH_SELECT = 32955,
    ID_SWITCH_SELECT_DOWN = 32939,
    ID_SWITCH_SELECT_UP = 32940,
    ID_DESELECT_ALL = 32941,
    ID_BLOCKS_COPY = 32933,
    ID_BLOCKS_MOVE_SELECTION = 32934,
    ID_TRANSFORM_COORDINATES = 32935,
    ID_INSERT_FILE = 32936,
    ID_NEW_COLOUR = 33036,
};

// Commands: those numbered as Novelk does (resources/common/BlockCommandIds.h)
// and Gelmar's own.
using namespace common::block_commands;
enum : UINT {
    ID_DRAG_MODE = 32932,
    ID_CLIP_COLOURS = 32937,
    ID_MATERIAL_BCS = 32938,
    ID_GRID_SPLIT = 32942,
    ID_GRID_MERGE = 32943,
    ID_CALC_VIEW_FACTORS = 32945,
    ID_GRID_SELECT_ALL = 32951,
    ID_COLOURS_LIST_DEFINED = 32952,
    ID_BLOCKS_LIST_ALL = 32958,
    ID_BLOCKS_LIST_SAME_COLOUR = 32959,
    ID_FUNCTIONS = 32961,
    ID_SAVE_FREQUENCY = 32962,
    ID_REPORT_FREQUENCY = 32963,
    ID_VENTILATION_FLOWS = 32964,
    ID_OUTPUT_NODES = 33005,
    ID_OUTPUT_BLOCKS = 33006,
    ID_REPORT_DEFINITION = 33007,
    ID_SOLAR_DATA = 33010,
    ID_CALC_SOLAR_FLUXES = 33013,
    ID_SUN_OBSTACLES = 33018,
    ID_GRID_AUTO_SPLIT = 33026,
    ID_CONTROLS = 33028,
    ID_SHOW_NORTH = 33031,
    ID_REVOLVE = 33032,
    ID_ARRANGE_BLOCKS = 33033,
    ID_REDUCE_TO_CLIP = 33034,
    ID_CONVERT_VOID = 33035,
    ID_SHOW_TRANSPARENT = 33039,
    // The Colours table's commands.
    ID_LOAD_MATERIAL = 33040,
    ID_COPY_ROW = 33041,
    ID_PASTE_ROW = 33042,
    ID_CAVITY_EMISSIVITIES = 33043,
    ID_SPLIT_ZONES = 33044,
};

// Strings.
enum : UINT {
    IDS_GELMAR_FILTER = 256,
    IDS_IMPORT_FILTER = 257,
    IDS_SHOW_XYZ = 273,
    IDS_SHOW_RCL = 274,
    IDS_BITMAP_FAILED = 290,
    IDS_NO_MEMORY = 291,
    IDS_SYNTAX_ERROR = 293,
    IDS_SOLAR_FUNCTIONS_MISSING = 302,
    IDS_BLOCK_SIZE = 351,
    // The tables: number and colour headers, the delete question of the
    // Blocks table and the frame captions.
    IDS_NUMBER_HEADER = 365,
    IDS_COLOUR_HEADER = 366,
    IDS_DELETE_BLOCKS = 368,
    IDS_BLOCKS = 369,
    IDS_COLOURS = 370,
    IDS_GRID = 371,
    IDS_MIN_GRID = 372,
    IDS_COORDINATES = 373,
    IDS_CLIP_OBJECT = 374,
    IDS_CLIP_COLOURS = 375,
    // The 23 column headers of the Colours table, in column order.
    IDS_COLOURS_HEADER_FIRST = 3376,
    IDS_PASTE_ROW_QUESTION = 399,
    IDS_TRANSFORM_WIDTHS = 412,
    IDS_WIDTH_NOT_POSITIVE = 413,
    IDS_CALCULATION_CAPTION = 432,
    IDS_BATCH_TITLE = 433,
    IDS_BATCH_START = 434,
    IDS_RECALC_VIEW_FACTORS = 576,
    IDS_FILE = 631,
    IDS_TOP_LEVEL = 634,
    IDS_LEVEL2 = 635,
    IDS_AMPLITUDO = 636,
    IDS_DAY_NUMBERS = 660,
    IDS_STARTUP_TIME_STEP = 704,
    IDS_TIME_STEP = 705,
    IDS_CONTROL_ERROR = 915,
    IDS_REDUCE_TO_CLIP = 925,
    IDS_NEW_COLOUR = 926,
    IDS_MINIMUM_GRID_QUESTION = 927,
    IDS_COLOUR_VOLUME = 929,
    IDS_SAVE_CHANGES = 1300,
    IDS_VENTILATION_ERROR = 1301,
};

// The tables of boundary conditions, functions, outputs, report items, sun
// obstacles, controls and ventilation flows: frame captions, headers and
// delete questions.
enum : UINT {
    IDS_NODE_BCS = 400,
    IDS_NODE_NUMBER = 401,
    IDS_HEADER_R = 402,
    IDS_HEADER_C = 403,
    IDS_HEADER_L = 404,
    IDS_HEADER_X = 405,
    IDS_HEADER_Y = 406,
    IDS_HEADER_Z = 407,
    IDS_NODE_TYPE = 408,
    IDS_NODE_TEMPERATURE = 409,
    IDS_NODE_POWER = 410,
    IDS_DELETE_NODE_BC = 411,
    IDS_BORDER_BCS = 528,
    IDS_BORDER_HEADER_FIRST = 529, // "No." .. "q [W/m²]", columns 0 and 3, 1, 4, 2, 5, 6, 7
    IDS_DELETE_BORDER_BC = 537,
    IDS_MATERIAL_BCS = 562,
    IDS_MATERIAL_NUMBER = 563,
    IDS_MATERIAL_COLOUR = 564,
    IDS_MATERIAL_TYPE = 565,
    IDS_DELETE_MATERIAL_BC = 566,
    IDS_FUNCTIONS = 592,
    IDS_FUNCTIONS_HEADER_FIRST = 593, // "No." .. "Prm.6", in column order
    IDS_DELETE_FUNCTION = 603,
    IDS_OUTPUT_NODES = 736,
    IDS_DELETE_OUTPUT_NODE = 737,
    IDS_OUTPUT_BLOCKS = 741,
    IDS_DELETE_OUTPUT_BLOCK = 742,
    IDS_REPORT_DEFINITION = 746,
    IDS_REPORT_HEADER_FIRST = 747, // "No." .. "Decimals", in column order
    IDS_DELETE_REPORT_ITEM = 753,
    IDS_SUN_OBSTACLES = 848,
    IDS_SUN_HEADER_FIRST = 849, // "No." .. "Max. Altitude\n[°]", in column order
    IDS_DELETE_SUN_OBSTACLE = 854,
    IDS_CONTROLS = 1310,
    IDS_CONTROLS_HEADER_FIRST = 1311, // 14 headers, in column order
    IDS_DELETE_CONTROL = 1325,
    IDS_VENTILATION_FLOWS = 1330,
    IDS_VENTILATION_HEADER_FIRST = 1331, // 6 headers, in column order
    IDS_DELETE_VENTILATION_FLOW = 1337,
};

// Dialogs.
enum : UINT {
    IDD_SPLIT_MESHES = 131,
    IDD_PREVIEW_FILE = 132,
    IDD_GRID_UNIT = 133,
    IDD_TITLE = 144,
    IDD_CALC_PARAMETERS = 146,
    IDD_CALC_PROGRESS = 149,
    IDD_CREATE_MIN_GRID = 161,
    IDD_DRAG_MODE = 163,
    IDD_SAVE_FREQUENCY = 164,
    IDD_VIEW_FACTOR_PROGRESS = 165,
    IDD_SOLAR_DATA = 173,
    IDD_AUTO_SPLIT = 177,
    IDD_CAVITY_EMISSIVITIES = 178,
    IDD_REVOLVE = 179,
    IDD_ARRANGE_BLOCKS = 180,
    IDD_CONVERT_VOID = 181,
    IDD_NEW_COLOUR = 182,
    IDD_SPLIT_ZONES = 183,
    IDD_TRANSFORM_COORDINATES = 12006,
    IDD_REPORT_FREQUENCY = 12007,
    IDD_SOLAR_FLUX_PROGRESS = 12017,
};

// Controls of the calculation progress windows: those numbered as Novelk
// does from 1034 (resources/common/CalcWindowIds.h), and the windows' own.
using CalcWindowItemIds = common::CalcWindowItems<1034>;
using enum CalcWindowItemIds::Id;
enum : UINT {
    IDC_VF_PROGRESS = 1156,
    IDC_VF_COUNT = 1103,
    IDC_TIME_NOW = 1199,
    IDC_TIME_END = 1200,
    IDC_TIME_LABEL = 1201,
};

// Controls of the Calculation Parameters dialog.
enum : UINT {
    IDC_TIME_STEP = 1190,
    IDC_STARTUP_DURATION = 1191,
    IDC_CALC_DURATION = 1192,
    IDC_DAY0 = 1193,
    IDC_DAY_INFO = 1194,
    IDC_CYCLES = 1025,
    IDC_ITERATIONS = 1026,
    IDC_MAX_DT = 1027,
    IDC_MAX_OBJ_DIV = 1028,
    IDC_MAX_NODE_DIV = 1029,
    IDC_LINEAR = 1020,
    IDC_NON_LINEAR = 1021,
    IDC_HR_BLACK = 1022,
    IDC_MIN_VIEW_FACTOR = 1023,
    IDC_RAYS = 1024,
    IDC_CEN_YES = 1100,
    IDC_CEN_NO = 1101,
    IDC_AIRSPACE_DT = 1124,
    IDC_SET_AS_DEFAULT = 1019,
};

// Controls of the File Open preview area.
enum : UINT {
    IDC_PREVIEW_PLACE = 1002,
    IDC_PREVIEW_OPTION = 1119,
    IDC_PREVIEW_WINDOW = 100,
};

// The text output window: the ids numbered as Novelk does (its dialog, menu,
// toolbar and accelerators, the shared commands and strings, in
// resources/common/BlockTextOutputIds.h), the Go To dialog and the commands
// of the time steps.
using namespace common::block_text_output;
enum : UINT {
    IDD_GO_TO = 12008,
    IDC_GO_TO_TIME = 1190,
    ID_TEXT_FIRST_STEP = 32995,
    ID_TEXT_NEXT_STEP = 32996,
    ID_TEXT_PREVIOUS_STEP = 32997,
    ID_TEXT_GO_TO = 32998,
    ID_TEXT_REPORT_OUTPUT = 32999,
    ID_TEXT_SELECT_ALL = 33000,
};

// The 3D view and the File Open preview: the frame's title, the colour
// read-out of the status bar and the shared Zoom Numbers dialog (154) with
// its fields and the focus's unit labels.
enum : UINT {
    IDS_IMAGE_TITLE = 376,
    IDS_COLOUR_READOUT = 930,
};
using common::IDC_ZOOM_ALTITUDE;
using common::IDC_ZOOM_AZIMUTH;
using common::IDC_ZOOM_FOCUS_X;
using common::IDC_ZOOM_FOCUS_Y;
using common::IDC_ZOOM_FOCUS_Z;
using common::IDC_ZOOM_UNIT_X;
using common::IDC_ZOOM_UNIT_Y;
using common::IDC_ZOOM_UNIT_Z;
using common::IDC_ZOOM_VIEW_ANGLE;
using common::IDD_ZOOM_NUMBERS_3D;

// The function graph: its scale commands, its chart, the axis-scale
// dialogs with their controls, and its strings.
enum : UINT {
    ID_X_SCALE = 33008,
    ID_Y_SCALE = 33009,
    IDC_FUNC_CHART = 10100,
    IDD_X_TIME_SCALE = 171,
    IDD_X_TEMPERATURE_SCALE = 172,
    IDD_Y_FLUX_SCALE = 12009,
    IDD_Y_POWER_SCALE = 12010,
    IDD_Y_VENTILATION_SCALE = 12011,
    IDD_Y_CONDUCTIVITY_SCALE = 12012,
    IDD_Y_SPECIFIC_HEAT_SCALE = 12013,
    IDD_Y_TEMPERATURE_SCALE = 12014,
    IDD_X_ANGLE_SCALE = 12015,
    IDD_Y_SOLAR_REFLECTION_SCALE = 12016,
    IDD_Y_HEAT_TRANSFER_SCALE = 12018,
    IDC_SCALE_FIXED = 1202,
    IDC_SCALE_FUNCTION = 1207,
    IDC_SCALE_CALC_TIME = 1208,
    IDC_SCALE_MIN = 1203,
    IDC_SCALE_MAX = 1137,
    IDC_SCALE_MAJOR = 1219,
    IDC_SCALE_MINOR = 1220,
    IDC_TIME_SCALE_MIN = 1076,
    IDC_TIME_SCALE_MAX = 1077,
    IDC_TIME_SCALE_MAJOR = 1223,
    IDC_TIME_SCALE_MINOR = 1224,
    IDC_MIN_PLUS = 1225,
    IDC_MIN_MINUS = 1226,
    IDC_MAX_PLUS = 1227,
    IDC_MAX_MINUS = 1228,
    IDC_LABEL_SECONDS = 1222,
    IDC_LABEL_MINUTES = 1210,
    IDC_LABEL_HOURS = 1211,
    IDC_LABEL_DAYS = 1212,
    IDS_FUNCTION_GRAPH = 804,
    IDS_TIME_SECONDS = 816,
    IDS_TIME_MINUTES = 817,
    IDS_TIME_HOURS = 818,
    IDS_TIME_DAYS = 819,
    IDS_GRAPH_TEMPERATURE_X = 820,
    IDS_GRAPH_TEMPERATURE = 821,
    IDS_GRAPH_FLUX = 822,
    IDS_GRAPH_POWER = 823,
    IDS_GRAPH_LAMBDA = 824,
    IDS_GRAPH_SPECIFIC_HEAT = 825,
    IDS_GRAPH_VENTILATION = 826,
    IDS_GRAPH_HEAT_TRANSFER = 827,
    IDS_GRAPH_ANGLE = 832,
    IDS_GRAPH_SOLAR_REFLECTION = 833,
    IDS_GRAPH_SOLAR_TRANSMISSION = 917,
    IDS_GRAPH_EMISSIVITY = 918,
};

// The graphic output window: the ids it numbers as Novelk does (the dialog
// with the View frame, the menus of the Cartesian and R/C/L naming with their
// toolbars, the accelerators, the shared commands and strings) and its own
// commands, strings and dialogs (frame rate and compression of AVI files);
// the dialogs it shares with the other programs have their ids in common/ui.
using namespace common::block_output;
enum : UINT {
    IDD_WRITE_AVI = 167,
    IDC_AVI_FRAMES_PER_SECOND = 1094,
    IDD_AVI_COMPRESSION = 12040,
    IDC_AVI_COMPRESSOR = 1095,
    ID_GRAPHIC_SAVE_IMAGE = 32838,
    ID_GRAPHIC_PRINT_IMAGE = 32839,
    ID_GRAPHIC_SAVE_ANIMATION = 32965,
    ID_GRAPHIC_WRITE_AVI = 32966,
    ID_GRAPHIC_FIRST_STEP = 32967,
    ID_GRAPHIC_NEXT_STEP = 32968,
    ID_GRAPHIC_PREVIOUS_STEP = 32969,
    ID_GRAPHIC_GO_TO = 32970,
    ID_GRAPHIC_PLAY = 32971,
    ID_GRAPHIC_ROTATE_LEFT = 32972, // .. 32975: Left, Right, Up, Down
    ID_GRAPHIC_FILL_SOLAR = 33011,
    ID_GRAPHIC_SHADOW = 33012,
    ID_GRAPHIC_SUN_POSITION = 33020,
    ID_GRAPHIC_PROFILE_LINE = 33021,
    ID_GRAPHIC_PROFILE = 33022,
    ID_GRAPHIC_IMAGE_SIZE = 33040,
    IDS_AVI_FILTER = 260,
    IDS_PROFILE_TITLE = 864,
    IDS_AVI_SIZE_LIMIT = 1302,
};

// Registers Gelmar's menus, accelerators, toolbar and dialog templates.
void RegisterGelmarResources();
// The 3D view's own (called by RegisterGelmarResources).
void RegisterView3DResources();
// The text output window's own (called by RegisterGelmarResources).
void RegisterTextOutputResources();
// The text output window's resources and commands, as registered.
common::TextOutputIds TextOutputWindowIds();
// The graphic output window's own and the dialogs it shares (called by
// RegisterGelmarResources).
void RegisterGraphicOutputResources();
// The axis-scale dialogs of the function graph (called by RegisterGelmarResources).
void RegisterFunctionGraphResources();
// The file name of the English string table in the program folder.
inline constexpr const char* kStringFileName = "Gelmar.str";

} // namespace gelmar
