// The templates of the dialogs of the tables' commands: Transform
// Coordinates, Split Colour, Insert STL Coordinates, Merge Small Meshes and
// the Grid table's Delete, Insert, Split, Auto Split and Auto Mesh
// Generation.
// The unit labels are filled in when a dialog opens.
#include "common/ui/DialogTemplates.h"
#include "platform/ui/Resources.h"
#include "resources/parven/GridSplitLayouts.h"
#include "resources/parven/TableDialogIds.h"

namespace parven {

namespace {

using common::TplEdit;
using common::TplText;
using platform::DialogTemplate;

// Ids of the group boxes that radios name as their group. kKindGroup holds Transform's three
// kinds; kDirectionGroup holds the two direction radios of Insert Mesh and Delete Mesh.
enum : UINT { kKindGroup = 2101, kDirectionGroup = 2102 };

// Template of Transform Coordinates: the three kind radios, a set of fields per axis for each
// kind, the rotation angle and the column headings, with OK and Cancel last.
DialogTemplate Transform()
{
    DialogTemplate t{IDD_TRANSFORM_COORDINATES, "Transform Coordinates"};
    auto& c = t.controls;
    c.push_back(common::TplGroup(kKindGroup, "", 0, 0, 1, 4));
    c.push_back(common::TplRadio(IDC_TRANSFORM_TRANSLATION, "Translation", 0, 0, true, kKindGroup));
    c.push_back(common::TplRadio(IDC_TRANSFORM_ROTATION, "Rotation", 0, 1, false, kKindGroup));
    c.push_back(common::TplRadio(IDC_TRANSFORM_SCALING, "Scaling", 0, 2, false, kKindGroup));
    const char* axes[3] = {"X", "Y", "Z"};
    // Each axis adds k to the X id of its field, so the X, Y and Z ids in TableDialogIds.h must
    // stay consecutive. For example, k = 2 gives IDC_TRANSLATION_X + 2 = 1052 = IDC_TRANSLATION_Z
    // and IDC_SCALING_X + 2 = 1062 = IDC_SCALING_Z.
    for (int k = 0; k < 3; ++k) {
        c.push_back(TplText(axes[k], 1, 1 + k));
        c.push_back(TplEdit(IDC_TRANSLATION_X + UINT(k), 2, 1 + k));
        // Unlike the axis label, the unit label gets an id, IDC_TRANSLATION_UNIT_X + k (1189 to
        // 1191), so its empty text can be reached by that id.
        c.push_back(TplText("", 3, 1 + k, IDC_TRANSLATION_UNIT_X + UINT(k)));
        c.push_back(TplEdit(IDC_ROTATION_AXIS_X + UINT(k), 5, 1 + k));
        c.push_back(TplEdit(IDC_SCALING_X + UINT(k), 6, 1 + k));
    }
    c.push_back(TplText("Translation", 2, 0));
    c.push_back(TplText("Angle", 4, 0));
    c.push_back(TplEdit(IDC_ROTATION_ANGLE, 4, 1));
    c.push_back(TplText("Axis", 5, 0));
    c.push_back(TplText("Factors", 6, 0));
    common::AddOkCancel(t, 7, 1);
    return t;
}

// One number field with its label and the unit label after it.
DialogTemplate OneField(UINT id, const char* caption, UINT field, const char* label, UINT unit)
{
    DialogTemplate t{id, caption};
    t.controls = {TplText(label, 0, 0), TplEdit(field, 0, 1), TplText("", 0, 2, unit)};
    common::AddOkCancel(t, 1, 0);
    return t;
}

// Split Colour has two fields, the first new colour and the minimum volume; only the volume has a
// unit label.
DialogTemplate SplitColour()
{
    DialogTemplate t{IDD_SPLIT_COLOUR, "Split Colour"};
    t.controls = {TplText("&First new colour", 0, 0), TplEdit(IDC_SPLIT_FIRST_COLOUR, 0, 1),
                  TplText("&Minimum volume", 1, 0), TplEdit(IDC_SPLIT_MINIMUM_VOLUME, 1, 1),
                  TplText("", 1, 2, IDC_SPLIT_VOLUME_UNIT)};
    common::AddOkCancel(t, 2, 0);
    return t;
}

// Two direction radios, neither checked at first.
DialogTemplate Directions(UINT id, const char* caption, UINT first, const char* firstText, const char* secondText)
{
    // The second radio takes the id first + 1, so each dialog's pair must be consecutive: 1135 and
    // 1136 for Insert Mesh, 1133 and 1134 for Delete Mesh. No OK or Cancel is added here; each
    // caller adds them after its own controls.
    DialogTemplate t{id, caption};
    t.controls = {common::TplGroup(kDirectionGroup, "", 0, 0, 1, 3),
                  common::TplRadio(first, firstText, 0, 0, true, kDirectionGroup),
                  common::TplRadio(first + 1, secondText, 1, 0, false, kDirectionGroup)};
    return t;
}

DialogTemplate InsertMesh()
{
    DialogTemplate t = Directions(IDD_INSERT_MESH, "Insert Mesh", IDC_INSERT_MOVE_LOWER,
                                  "Move lower meshes &backwards", "Move higher meshes &forward");
    // Appended at the end, so the size field and its unit label come after the two radios.
    t.controls.insert(t.controls.end(), {TplText("Mesh &size", 1, 0), TplEdit(IDC_INSERT_SIZE, 1, 1),
                                         TplText("", 1, 2, IDC_INSERT_SIZE_UNIT)});
    common::AddOkCancel(t, 2, 1);
    return t;
}

DialogTemplate DeleteMesh()
{
    DialogTemplate t = Directions(IDD_DELETE_MESH, "Delete selected Mesh(es)", IDC_DELETE_MOVE_LOWER,
                                  "Move lower meshes &forward", "Move higher meshes &backwards");
    common::AddOkCancel(t, 1, 1);
    return t;
}

// Auto Mesh Generation has three fields: split distance, split ratio and merge threshold. The
// ratio has no unit label, so IDC_AUTO_UNIT_1 goes with the distance and IDC_AUTO_UNIT_2 with the
// threshold.
DialogTemplate AutoMesh()
{
    DialogTemplate t{IDD_AUTO_MESH, "Auto Mesh Generation"};
    t.controls = {TplText("Split &distance (for smaller meshes)", 0, 0), TplEdit(IDC_AUTO_DISTANCE, 0, 1),
                  TplText("", 0, 2, IDC_AUTO_UNIT_1),
                  TplText("Split &ratio (for larger meshes)", 1, 0), TplEdit(IDC_AUTO_RATIO, 1, 1),
                  TplText("&Merge meshes smaller than", 2, 0), TplEdit(IDC_AUTO_MERGE_THRESHOLD, 2, 1),
                  TplText("", 2, 2, IDC_AUTO_UNIT_2)};
    common::AddOkCancel(t, 3, 1);
    return t;
}

} // namespace

// Adds each table dialog template to the Resources instance returned by Get. Insert STL
// Coordinates and Merge Small Meshes reuse OneField. Split Meshes and Auto Split come from the
// shared builders, fed by this program's layouts.
void RegisterTableDialogs()
{
    auto& r = platform::Resources::Get();
    r.AddDialog(Transform());
    r.AddDialog(SplitColour());
    r.AddDialog(OneField(IDD_INSERT_STL_COORDINATES, "Insert STL Coordinates", IDC_STL_MINIMUM_AREA,
                         "Minimum area of STL triangles\nthrough a new grid coordinate", IDC_STL_AREA_UNIT));
    r.AddDialog(OneField(IDD_MERGE_SMALL_MESHES, "Merge Small Meshes", IDC_MERGE_SMALL_THRESHOLD,
                         "Merge meshes smaller than", IDC_MERGE_SMALL_UNIT));
    r.AddDialog(InsertMesh());
    r.AddDialog(DeleteMesh());
    r.AddDialog(AutoMesh());
    r.AddDialog(common::SplitMeshesDialogTemplate(SplitMeshesLayout()));
    r.AddDialog(common::AutoSplitDialogTemplate(AutoSplitLayout()));
}

} // namespace parven
