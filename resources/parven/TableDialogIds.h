// Resource ids of the dialogs of the tables' commands: Transform
// Coordinates, Split Colour, Insert STL Coordinates, Merge Small Meshes and
// the Grid table's Delete, Insert, Split, Auto Split and Auto Mesh
// Generation.
#pragma once
#include "platform/ui/Defs.h"

namespace parven {

enum : UINT {
    IDD_TRANSFORM_COORDINATES = 156,
    IDD_SPLIT_COLOUR = 165,
    IDD_INSERT_STL_COORDINATES = 169,
    IDD_MERGE_SMALL_MESHES = 171,
    IDD_DELETE_MESH = 157,
    IDD_INSERT_MESH = 158,
    IDD_AUTO_SPLIT = 170,
    IDD_AUTO_MESH = 173,
    IDD_SPLIT_MESHES = 12007,
};

enum : UINT {
    // Transform Coordinates: the kinds, then the fields of each kind.
    IDC_TRANSFORM_TRANSLATION = 1056,
    IDC_TRANSFORM_ROTATION = 1057,
    IDC_TRANSFORM_SCALING = 1058,
    IDC_TRANSLATION_X = 1050,
    IDC_TRANSLATION_Y = 1051,
    IDC_TRANSLATION_Z = 1052,
    IDC_ROTATION_AXIS_X = 1053,
    IDC_ROTATION_AXIS_Y = 1054,
    IDC_ROTATION_AXIS_Z = 1055,
    IDC_ROTATION_ANGLE = 1059,
    IDC_SCALING_X = 1060,
    IDC_SCALING_Y = 1061,
    IDC_SCALING_Z = 1062,
    IDC_TRANSLATION_UNIT_X = 1189,
    IDC_TRANSLATION_UNIT_Y = 1190,
    IDC_TRANSLATION_UNIT_Z = 1191,
    // Split Colour.
    IDC_SPLIT_FIRST_COLOUR = 1172,
    IDC_SPLIT_MINIMUM_VOLUME = 1179,
    IDC_SPLIT_VOLUME_UNIT = 1196,
    // Insert STL Coordinates.
    IDC_STL_MINIMUM_AREA = 1188,
    IDC_STL_AREA_UNIT = 1197,
    // Merge Small Meshes.
    IDC_MERGE_SMALL_THRESHOLD = 1204,
    IDC_MERGE_SMALL_UNIT = 1192,
    // Delete selected Mesh(es): the two directions.
    IDC_DELETE_MOVE_LOWER = 1133,
    IDC_DELETE_MOVE_HIGHER = 1134,
    // Insert Mesh: the two directions, the size and its unit.
    IDC_INSERT_MOVE_LOWER = 1135,
    IDC_INSERT_MOVE_HIGHER = 1136,
    IDC_INSERT_SIZE = 1137,
    IDC_INSERT_SIZE_UNIT = 1192,
};

// The Grid table's split dialogs, named as the shared layouts take them
// (common::SplitMeshesLayoutOf, AutoSplitLayoutOf).
enum GridSplitControl : UINT {
    // Split selected Mesh(es): the count, the five methods, the width with
    // its unit and the ratio.
    IDC_SPLIT_COUNT = 1159,
    IDC_SPLIT_GEOMETRIC = 1130,
    IDC_SPLIT_MAXIMUM = 1138,
    IDC_SPLIT_BORDER1 = 1174,
    IDC_SPLIT_BORDER2 = 1175,
    IDC_SPLIT_BORDER12 = 1177,
    IDC_SPLIT_WIDTH = 1126,
    IDC_SPLIT_RATIO = 1178,
    IDC_SPLIT_WIDTH_UNIT = 1192,
    // Auto Split: the axes, the limit, the distance, the ratio and Set As
    // Default; Auto Mesh Generation: the distance, the ratio and the merge
    // threshold. The unit labels follow the fields they name.
    IDC_AUTO_X = 1143,
    IDC_AUTO_Y = 1144,
    IDC_AUTO_Z = 1145,
    IDC_AUTO_LIMIT = 1201,
    IDC_AUTO_DISTANCE = 1202,
    IDC_AUTO_RATIO = 1178,
    IDC_AUTO_SET_AS_DEFAULT = 1203,
    IDC_AUTO_MERGE_THRESHOLD = 1204,
    IDC_AUTO_UNIT_1 = 1193,
    IDC_AUTO_UNIT_2 = 1194,
};

} // namespace parven
