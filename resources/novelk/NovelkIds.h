// Resource ids of Novelk: menu commands, string-table entries, dialogs and
// their controls. The ids are the program's own and are kept stable, since the
// language files key their texts by them.
#pragma once
#include "platform/ui/Defs.h"
#include "resources/common/BlockCommandIds.h"
#include "resources/common/BlockOutputIds.h"
#include "resources/common/BlockTextOutputIds.h"
#include "resources/common/CalcWindowIds.h"

namespace common {
struct TextOutputIds;
}

namespace novelk {

// Menu, accelerators, toolbar, icon and document string.
constexpr UINT IDR_MAINFRAME = 128;
// The document string of the fourteen templates.
constexpr UINT IDR_NOVELK_DOC = 129;

// The picture of the splash window shown at start-up.
constexpr UINT IDB_SPLASH = 160;

// The Edit menu's commands of the selection and the blocks, named as the
// shared menu items take them (common::BlockEditItems).
enum EditMenuCommand : UINT {
    ID_SWITCH_SELECT = 32933,
    ID_SWITCH_SELECT_DOWN = 32934,
    ID_SWITCH_SELECT_UP = 32935,
    ID_DESELECT_ALL = 32936,
    ID_BLOCKS_COPY = 32939,
    ID_BLOCKS_MOVE_SELECTION = 32940,
    ID_TRANSFORM_COORDINATES = 32941,
    ID_INSERT_FILE = 32942,
    ID_NEW_COLOUR = 32947,
};

// Commands: those numbered as Gelmar does (resources/common/BlockCommandIds.h)
// and Novelk's own.
using namespace common::block_commands;
enum : UINT {
    ID_SHOW_TRANSPARENT = 32830,
    ID_SHOW_SINGLE_TEMPERATURE = 32833,
    ID_CALC_VIEW_FACTORS = 32840,
    ID_INIT_AREAS_U = 32841,
    ID_MAKE_REPORT = 32842,
    ID_DERIVED_PROPERTIES = 32843,
    ID_AREAS = 32844,
    ID_U_VALUES = 32845,
    ID_REPORT_DEFINITION = 32846,
    ID_SET_AS_DEFAULT = 32847,
    ID_FLANKING_ELEMENTS = 32848,
    ID_DRAW_VOXEL_FRONT = 32849,
    ID_DRAW_VOXEL_BACK = 32850,
    ID_AUTO_SPLIT = 32851,
    ID_LOAD_MATERIAL = 32852,
    ID_RECALC_CEN = 32853,
    ID_COLOURS_LIST_DEFINED = 32854,
    ID_MATERIAL_BCS = 32928,
    ID_CLIP_COLOURS = 32929,
    ID_GRID_SELECT_ALL = 32930,
    ID_GRID_SPLIT = 32931,
    ID_GRID_MERGE = 32932,
    ID_BLOCKS_LIST_ALL = 32937,
    ID_BLOCKS_LIST_SAME = 32938,
    ID_REVOLVE = 32943,
    ID_ARRANGE_BLOCKS = 32944,
    ID_REDUCE_TO_CLIP = 32945,
    ID_CONVERT_VOID = 32946,
    ID_CAVITY_EMISSIVITIES = 32948,
    ID_SPLIT_ZONES = 32949,
    ID_COPY_ROW = 32950,
    ID_PASTE_ROW = 32951,
    ID_DRAG_MODE = 32952,
};

// Strings.
enum : UINT {
    IDS_NOVELK_FILTER = 256,
    IDS_IMPORT_FILTER = 257,
    IDS_SHOW_XYZ = 273,
    IDS_SHOW_RCL = 274,
    IDS_CALCULATION_CAPTION = 432,
    IDS_BATCH_TITLE = 433,
    IDS_BATCH_START = 434,
    IDS_IMAGE = 376,
    IDS_COLOUR_READOUT = 615,
    IDS_DELETE_BLOCKS = 368,
    IDS_BLOCKS = 369,
    IDS_COLOURS = 370,
    IDS_GRID = 371,
    IDS_MINIMUM_GRID = 372,
    IDS_COORDINATES = 373,
    IDS_CLIP_OBJECT = 374,
    IDS_AREAS = 377,
    IDS_U_VALUES = 378,
    IDS_REPORT_DEFINITION = 379,
    IDS_CLIP_COLOURS = 380,
    IDS_NODE_BCS = 381,
    IDS_BORDER_BCS = 382,
    IDS_MATERIAL_BCS = 383,
    IDS_DELETE_NODE_BC = 384,
    IDS_DELETE_BORDER_BC = 385,
    IDS_DELETE_MATERIAL_BC = 386,
    IDS_TRANSFORM_WIDTHS = 412,
    IDS_WIDTH_NOT_POSITIVE = 413,
    IDS_LINEAR_TRANSMITTANCE = 548,
    IDS_OVERLAPPING_AREAS = 579,
    IDS_SAVE_CHANGES = 1300,
    IDS_BATCH_OUTCOMES = 1302,
    IDS_BATCH_DONE = 1303,
    IDS_BATCH_UNREADABLE = 1304,
    IDS_BATCH_FAILED = 1305,
    IDS_BATCH_STOPPED = 1306,
    IDS_BATCH_NOT_RUN = 1307,
    IDS_PASTE_ROW_QUESTION = 1308,
    IDS_BLOCK_SIZE = 351,
    IDS_COLOUR_VOLUME = 929,
    // The status bar's help of the Colours table: the types (MATERIAL,
    // BC_SIMPL, BC_FREE, BC_SKY, BC_NOSKY at 305..309; EQUIMAT, BC_FRE_S,
    // TRANSMAT), the value fields (310..319) and the rules (NIHIL; BC_SIMPL
    // and BC_FRE_S rules 1..3; BC_FREE rules 1..7, whose 7 also serves
    // BC_SKY and BC_NOSKY; EQUIMAT rules 1..12).
    IDS_HELP_TYPE_MATERIAL = 305,
    IDS_HELP_TYPE_EQUIMAT = 320,
    IDS_HELP_TYPE_BC_FRE_S = 346,
    IDS_HELP_TYPE_TRANSMAT = 347,
    IDS_HELP_FIELD_LAMBDA = 310,
    IDS_HELP_RULE_NIHIL = 321,
    IDS_HELP_RULES_SIMPLE = 322,
    IDS_HELP_RULES_FREE = 325,
    IDS_HELP_RULES_EQUIMAT = 332,
    // The Borderface BCs (538..543) and Material BCs (567..572) tables' help:
    // the empty table, then by column.
    IDS_HELP_BORDER_BCS = 538,
    IDS_HELP_MATERIAL_BCS = 567,
};

// Dialogs.
enum : UINT {
    IDD_PREVIEW_FILE = 132,
    IDD_CALC_PARAMETERS = 146,
    IDD_CALC_PROGRESS = 149,
    IDD_DRAG_MODE = 163,
    IDD_VIEW_FACTOR_PROGRESS = 165,
    IDD_FLANKING_ELEMENTS = 171,
    IDD_DERIVED_PROPERTIES = 168,
    IDD_SPLIT_MESHES = 131,
    IDD_AUTO_SPLIT = 172,
    IDD_CREATE_MIN_GRID = 161,
    IDD_TITLE = 144,
    IDD_NEW_COLOUR = 177,
    IDD_TRANSFORM_COORDINATES = 12006,
    IDD_SPLIT_ZONES = 173,
    IDC_FIRST_NEW_COLOUR = 1226,
    IDD_GRID_UNIT = 133,
    IDD_ARRANGE_BLOCKS = 175,
    IDD_CONVERT_VOID = 176,
    IDD_REVOLVE = 169,
    IDC_REVOLVE_POSITION = 1199, // X-, X+, Y-, Y+, Z-, Z+: 1199 .. 1204
    IDD_CAVITY_EMISSIVITIES = 174,
    IDC_EMISSIVITY_1 = 1230,
    IDC_EMISSIVITY_2 = 1231,
};

// Controls of the Arrange Blocks (the superposition radio, juxtaposition the
// next) and Convert Void to Blocks dialogs.
enum : UINT {
    IDC_ARRANGE_SUPERPOSITION = 1232,
    IDC_VOID_COLOUR = 1234,
};

// Controls of the Blocks table's New Colour dialog.
enum : UINT {
    IDC_NEW_COLOUR = 1235,
    IDC_NEW_COLOUR_TEXT = 1236,
};

// Controls of the Grid table's split dialogs, named as the shared layouts
// take them (common::SplitMeshesLayoutOf, AutoSplitLayoutOf).
enum GridSplitControl : UINT {
    IDC_SPLIT_COUNT = 1001,
    IDC_SPLIT_RATIO = 1125, // also Auto Split's ratio
    IDC_SPLIT_WIDTH = 1127,
    IDC_SPLIT_WIDTH_UNIT = 1257,
    IDC_SPLIT_GEOMETRIC = 1131,
    IDC_SPLIT_MAXIMUM = 1137,
    IDC_SPLIT_BORDER1 = 1174,
    IDC_SPLIT_BORDER2 = 1175,
    IDC_SPLIT_BORDER12 = 1177,
    IDC_AUTO_X = 1143,
    IDC_AUTO_Y = 1144,
    IDC_AUTO_Z = 1145,
    IDC_AUTO_LIMIT = 1222,
    IDC_AUTO_DISTANCE = 1223,
    IDC_AUTO_SET_AS_DEFAULT = 1225,
    IDC_AUTO_LIMIT_UNIT = 1258,
    IDC_AUTO_DISTANCE_UNIT = 1259,
};

// Controls; those of the calculation window numbered as Gelmar does from
// 1034 in resources/common/CalcWindowIds.h.
using CalcWindowItemIds = common::CalcWindowItems<1034>;
using enum CalcWindowItemIds::Id;
enum : UINT {
    IDC_PREVIEW_WINDOW = 100,
    IDC_PREVIEW_PLACE = 1002,
    IDC_PREVIEW_OPTION = 1119,
    IDC_VIEW_FACTOR_COUNT = 1103,
    IDC_CYCLE_CHANGE = 1187,
    IDC_CYCLE_CHANGE_LIMIT = 1189,
    IDC_VF_PROGRESS = 1156,
    IDC_DRAG_OBJECT = 1146,
    IDC_EXTERNAL_DIMENSIONS = 1217,
    IDC_FLANKING_NOTE = 1047,
    IDC_TEMPERATURE_FACTOR = 1128,
    IDC_SURPLUS = 1129,
    IDC_ELEMENT_U = 1190,
    IDC_ELEMENT_NAME = 1191,
    IDC_EQUIVALENT = 1192,
    IDC_DERIVED_AIR_NOTE = 1193,
};

// Controls of the Calculation Parameters dialog, named as the shared dialog
// takes them (common::CalcParamDialogIdsOf).
enum CalcParamDialogControl : UINT {
    IDC_PARAM_SET_AS_DEFAULT = 1019,
    IDC_LINEAR = 1020,
    IDC_NON_LINEAR = 1021,
    IDC_HR_BLACK = 1022,
    IDC_MIN_VIEW_FACTOR = 1023,
    IDC_RAYS = 1024,
    IDC_CYCLES = 1025,
    IDC_ITERATIONS = 1026,
    IDC_MAX_DT = 1027,
    IDC_MAX_OBJ_DIV = 1028,
    IDC_MAX_NODE_DIV = 1029,
    IDC_CEN_YES = 1100,
    IDC_CEN_NO = 1101,
    IDC_AIRSPACE_DT = 1124,
    IDC_MAX_CYCLE_DT = 1185,
};

// The text output window: the ids numbered as Gelmar does (its dialog, menu
// and toolbar, accelerators, control, commands and strings, in
// resources/common/BlockTextOutputIds.h).
using namespace common::block_text_output;

// The graphic output window: the ids it numbers as Gelmar does (the dialog
// and drawing surface, the menus of X/Y/Z or R/C/L sections of 3D grids with
// the toolbars of the same numbers, the accelerators, the shared commands and
// strings) and its own: the menus of 2D grids, its commands, strings and the
// fields of its dialogs.
using namespace common::block_output;
enum : UINT {
    IDC_TEMPERATURE_MIN = 1094, // Temperature Range (dialog 151)
    IDC_TEMPERATURE_MAX = 1095,
    IDC_TEMPERATURE_INC1 = 1096,
    IDC_TEMPERATURE_INC2 = 1097,
    IDC_TEMPERATURE_SINGLE = 1264,
    IDC_HEAT_FLUX_MIN = 1088, // Heat Flux Range (dialog 12002)
    IDC_HEAT_FLUX_MAX = 1089,
    IDC_HEAT_FLUX_INC1 = 1091,
    IDC_HEAT_FLUX_INC2 = 1093,
    IDC_ZOOM_AZIMUTH_FIELD = 1070, // perspective Zoom Numbers (dialog 154): azimuth, altitude,
                                   // view angle, focus x, y, z 1070 .. 1075
    IDC_ZOOM_FOCUS_UNIT = 1254,    // the focus fields' unit labels 1254 .. 1256
    IDC_SECTION_UMIN = 1064,       // section Zoom Numbers (dialog 153)
    IDC_SECTION_UMAX = 1066,
    IDC_SECTION_VMIN = 1068,
    IDC_SECTION_VMAX = 1069,
    IDC_SECTION_UNIT = 1260,      // their unit labels 1260 .. 1263
    IDC_CLIP_OBJECT_FIRST = 1082, // Clip Object: min and max of x, y, z (R, C, L) 1082 .. 1087
    IDD_HEAT_FLOW_INCREMENTS = 12005,
    IDC_HEAT_FLOW_INC1 = 1091,
    IDC_HEAT_FLOW_INC2 = 1093,
    IDC_IMAGE_SIZE_WIDTH = 1113,
    IDC_IMAGE_SIZE_HEIGHT = 1115,
    IDC_IMAGE_SIZE_FONT = 1123,
    IDC_IMAGE_SIZE_PNG = 1227, // and 1228 BMP
    IDD_PROFILE_LINE = 178,
    IDC_PROFILE_LINE_DIRECTION = 1143, // X, Y, Z radios 1143 .. 1145
    IDC_PROFILE_LINE_FROM = 1239,      // 1239 .. 1241
    IDC_PROFILE_LINE_TO = 1242,        // 1242 .. 1244
    IDD_PROFILE_LINE_RCL = 179,
    IDC_PROFILE_LINE_RCL_DIRECTION = 1245, // R, C, L radios 1245 .. 1247
    IDC_PROFILE_LINE_RCL_FROM = 1248,      // 1248 .. 1250
    IDC_PROFILE_LINE_RCL_TO = 1251,        // 1251 .. 1253
    IDR_GRAPHIC_OUTPUT_2D_RCL = 164,
    IDR_GRAPHIC_OUTPUT_2D = 166,
    ID_GRAPHIC_SAVE_AS = 32838,
    ID_GRAPHIC_PRINT = 32839,
    ID_GRAPHIC_HEAT_FLOW_LINES = 32916,
    ID_GRAPHIC_FILL_HEAT_FLOWS = 32917,
    ID_GRAPHIC_HEAT_FLOW_INCREMENTS = 32918,
    ID_GRAPHIC_IMAGE_SIZE = 32966,
    ID_GRAPHIC_FILL_AREAS = 32967,
    ID_GRAPHIC_PROFILE_LINE = 32979,
    ID_GRAPHIC_PROFILE = 32980,
    IDS_BMP_FILTER = 260,
    IDS_PROFILE_TITLE = 614,
    IDS_NEW_COLOUR = 612,
    IDS_REDUCE_TO_CLIP = 610,
};

// The English string file beside the program.
inline constexpr const char* kStringFileName = "Novelk.str";

// Registers the menus, accelerators, toolbar, icon, dialog templates and
// the splash picture.
void RegisterNovelkResources();

// The text output window's resources and commands, as registered.
common::TextOutputIds TextOutputWindowIds();

} // namespace novelk
