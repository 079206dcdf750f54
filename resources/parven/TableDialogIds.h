// Resource ids of the dialogs of the tables' commands: Transform
// Coordinates, Split Colour, Insert STL Coordinates and Merge Small Meshes.
#pragma once
#include "platform/ui/Defs.h"

namespace parven {

enum : UINT {
    IDD_TRANSFORM_COORDINATES = 156,
    IDD_SPLIT_COLOUR = 165,
    IDD_INSERT_STL_COORDINATES = 169,
    IDD_MERGE_SMALL_MESHES = 171,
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
};

} // namespace parven
