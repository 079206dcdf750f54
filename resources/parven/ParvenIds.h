// Resource ids of Parven: menu commands, string-table entries, dialogs and
// their controls. The ids are the program's own and are kept stable, since the
// language files key their texts by them.
#pragma once
#include "platform/ui/Defs.h"
#include "resources/common/CalcWindowIds.h"

namespace parven {

// Menu, accelerators, toolbar, icon and the document string of the templates.
constexpr UINT IDR_MAINFRAME = 128;

// The picture of the splash window shown at start-up.
constexpr UINT IDB_SPLASH = 155;

// Commands.
enum : UINT {
    ID_ZOOM_WINDOW = 32771,
    ID_ROTATE = 32772,
    ID_ZOOM_IN = 32774,
    ID_ZOOM_OUT = 32775,
    ID_PREVIOUS_VIEW = 32777,
    ID_ZOOM_NUMBERS = 32915,
    ID_COLOURS = 32778,
    ID_IMAGE = 32779,
    ID_BLOCKS = 32785,
    ID_COORDINATES = 32800,
    ID_FILL_BLOCKS = 32802,
    ID_CALC_PARAMETERS = 32823,
    ID_TITLE = 32824,
    ID_BLOCKS_COPY = 32828,
    ID_BLOCKS_MOVE_SELECTION = 32829,
    ID_TRANSFORM_COORDINATES = 32833,
    ID_SET_BLACK_POINT = 32836,
    ID_PAN = 32839,
    ID_ZOOM_TOTAL = 32841,
    ID_SHOW_BLOCKS = 32843,
    ID_SHOW_MATERIALS = 32844,
    ID_SHOW_BCS = 32845,
    ID_SHOW_TEMPERATURES = 32846,
    ID_TEMPERATURE_RANGE = 32847,
    ID_DRAG_POINT = 32848,
    ID_LINK_EQUAL_POINTS = 32849,
    ID_CALC_SYSTEM = 32854,
    ID_GRAPHIC_OUTPUT = 32855,
    ID_TEXT_OUTPUT = 32856,
    ID_IMPORT_DATA = 32862,
    ID_GRID = 32914,
    ID_GRID_SPLIT = 32921,
    ID_MINIMUM_GRID = 32927,
    ID_GRID_COORDINATES = 32928,
    ID_FILL_GRID = 32930,
    ID_FIT_GRID = 32935,
    ID_SHOW_GRID = 32936,
    ID_SHOW_FIT = 32937,
    ID_FILL_OFF = 32938,
    ID_CLIP_OBJECT = 32939,
    ID_GRID_MERGE = 32940,
    ID_PICK_COORDINATES = 32942,
    ID_BORDER_BCS = 32962,
    ID_MATERIAL_BCS = 32963,
    ID_BATCH_CALCULATION = 32965,
    ID_BLOCK_POINTS = 32967,
    ID_FILL_OPTION = 32971,
    ID_CLIP_COLOURS = 32977,
    ID_INSERT_FILE = 32978,
    ID_LINK_TO_BLOCK_POINTS = 32979,
    ID_AREAS = 32981,
    ID_U_VALUES = 32982,
    ID_DERIVED_PROPERTIES = 32983,
    ID_LANG_ENGLISH = 32984,
    ID_LANG_DUTCH = 32985,
    ID_LANG_FRENCH = 32986,
    ID_LANG_GERMAN = 32987,
    ID_CALC_VIEW_FACTORS = 32988,
    ID_INSERT_STL_COORDINATES = 32991,
    ID_GRID_SELECT_ALL = 32997,
    ID_AUTO_SPLIT = 32998,
    ID_MERGE_SMALL_MESHES = 32999,
    ID_CONVERT_VOID = 33000,
    ID_HIDE_OUTLINE = 33004,
    ID_AUTO_MERGE = 33009,
    ID_AUTO_MESH = 33011,
    ID_DRAG_MODE = 32958,
    ID_STATUS_HELP = 32768,
};

// Strings.
enum : UINT {
    IDS_MATERIAL_DATABASE_MISSING = 141,
    IDS_PARVEN_FILTER = 263,
    IDS_IMPORT_FILTER = 264,
    IDS_SAVE_AS_FILTER = 273,
    IDS_BITMAP_TOO_LARGE = 342,
    IDS_NOT_ENOUGH_MEMORY = 368,
    IDS_CANNOT_OPEN = 369,
    IDS_SYNTAX_ERROR = 370,
    IDS_BATCH_TITLE = 496,
    IDS_BATCH_START = 497,
    IDS_NODES = 551,
    IDS_CALCULATION_CAPTION = 556,
    IDS_SAVE_CHANGES = 1300,
    IDS_BATCH_FAILED = 1302,
    IDS_BATCH_UNREADABLE = 1303,
    IDS_BATCH_CALC_FAILED = 1304,
    IDS_BATCH_STOPPED = 1305,
    IDS_IMAGE = 1306,
};

// The table windows: their commands, titles and questions.
enum : UINT {
    ID_SWITCH_SELECT_DOWN = 32809,
    ID_SWITCH_SELECT_UP = 32810,
    ID_DESELECT_ALL = 32812,
    ID_SWITCH_BASE = 32835,
    ID_SET_ORIGIN = 32837,
    ID_LIST_ALL = 32851,
    ID_LIST_PRESENT = 32852,
    ID_LOAD_MATERIAL = 32853,
    ID_MAKE_GLOBAL = 32861,
    ID_INSERT_BEFORE = 32918,
    ID_INSERT_AFTER = 32919,
    ID_DELETE = 32920,
    ID_RECALC_CEN = 32961,
    ID_MAKE_BOX = 32968,
    ID_MAKE_PARALLELEPIPED = 32969,
    ID_MAKE_HEXAHEDRON = 32970,
    ID_SPLIT_COLOUR = 32976,
    ID_GRID_NUMBERS = 32980,
    ID_LIST_DEFINED = 32989,
    ID_SWITCH_SELECT = 32993,
    IDS_COL = 417,
    IDS_MATERIAL_BCS = 437,
    IDS_DELETE_MATERIAL_BC = 438,
    IDS_AREAS = 464,
    IDS_U_VALUES = 480,
    IDS_COLOURS = 1330,
    IDS_BLOCKS = 1331,
    IDS_GRID = 1332,
    IDS_GRID_COORDINATES = 1333,
    IDS_CLIP_OBJECT = 1334,
    IDS_BORDER_BCS = 1335,
    IDS_BLOCK_POINTS = 1336,
    IDS_CLIP_COLOURS = 1337,
    IDS_DELETE_BLOCKS = 1338,
    IDS_DELETE_BORDER_BC = 1339,
    IDS_MAKE_GLOBAL = 1340,
    IDS_AUTO_MERGE = 1341,
    IDS_WIDTH_NOT_POSITIVE = 1342,
    IDS_CONDUCTIVITY_NOT_POSITIVE = 1343,
};

// Dialogs.
enum : UINT {
    IDD_PREVIEW_FILE = 132,
    IDD_CALC_FILL = 134,
    IDD_COORDINATES = 131,
    IDD_TITLE = 142,
    IDD_CALC_PARAMETERS = 143,
    IDD_DRAG_MODE = 160,
    IDD_VIEW_FACTOR_PROGRESS = 161,
    IDD_FILL_OPTION = 166,
    IDD_CONVERT_VOID = 172,
    IDD_MINIMUM_GRID = 159,
    IDD_CALC_PROGRESS = 12002,
    IDD_DERIVED_PROPERTIES = 12009,
    IDD_ZOOM_NUMBERS = 146,
};

// Controls; those of the calculation window numbered as Dralo does from
// 1070 in resources/common/CalcWindowIds.h.
using CalcWindowItemIds = common::CalcWindowItems<1070>;
using enum CalcWindowItemIds::Id;
enum : UINT {
    // Zoom Numbers: azimuth, altitude, view angle, focus x, y, z; the focus
    // fields' unit labels.
    IDC_ZOOM_NUMBER_FIRST = 1064,
    IDC_ZOOM_UNIT_FIRST = 1189,
    IDC_PREVIEW_WINDOW = 100,
    IDC_PREVIEW_PLACE = 1063,
    IDC_PREVIEW_OPTION = 1119,
    // Coordinates.
    IDC_MOUSE_STEP = 1023,
    IDC_COORDINATE_UNIT = 1024,
    IDC_AXIS_LENGTH = 1025,
    IDC_MOUSE_STEP_UNIT = 1260,
    IDC_AXIS_LENGTH_UNIT = 1261,
    // Title.
    IDC_TITLE_TEXT = 1029,
    // Calc Fill window.
    IDC_FILL_PROGRESS = 1049,
    IDC_FILL_TEXT = 1173,
    // Calculation window (its shared items above).
    IDC_CYCLE_CHANGE_LIMIT = 1093,
    IDC_VIEW_FACTOR_COUNT = 1095,
    // View-factor window.
    IDC_VF_PROGRESS = 1156,
    // Fill Option.
    IDC_FILL_ENABLE = 1184,
    IDC_FILL_DISABLE = 1171,
    IDC_FILL_AUTOMATIC = 1187,
    // Convert Void to Blocks.
    IDC_VOID_COLOUR = 1205,
    // Create Minimum Grid.
    IDC_MIN_GRID_X = 1143,
    IDC_MIN_GRID_Y = 1144,
    IDC_MIN_GRID_Z = 1145,
    IDC_MIN_GRID_LINK = 1183,
    // Derived Thermal Properties: the two choices and the labels that go
    // with the second.
    IDC_DERIVED_FACTOR = 1127,
    IDC_DERIVED_SURPLUS = 1128,
    IDC_DERIVED_EQUIVALENT = 1082,
    IDC_DERIVED_NOTE = 1083,
    IDC_DERIVED_AIR_NOTE = 1084,
};

// Controls of the Calculation Parameters dialog, named as the shared dialog
// takes them (common::CalcParamDialogIdsOf).
enum CalcParamDialogControl : UINT {
    IDC_PARAM_SET_AS_DEFAULT = 1030,
    IDC_LINEAR = 1031,
    IDC_NON_LINEAR = 1032,
    IDC_HR_BLACK = 1033,
    IDC_CYCLES = 1036,
    IDC_ITERATIONS = 1037,
    IDC_MAX_DT = 1038,
    IDC_MAX_OBJ_DIV = 1039,
    IDC_MAX_NODE_DIV = 1040,
    IDC_MAX_CYCLE_DT = 1094,
    IDC_CEN_YES = 1161,
    IDC_CEN_NO = 1162,
    IDC_AIRSPACE_DT = 1163,
};

// The English string file beside the program.
inline constexpr const char* kStringFileName = "Parven.str";

// Registers the menus, accelerators, toolbar, icon, dialog templates and
// the splash picture.
void RegisterParvenResources();

} // namespace parven
