// Parven's dialog templates: the calculation window, the Calc Fill window,
// the view-factor window,
// Calculation Parameters, Coordinates, Title, Fill Option, Convert Void to
// Blocks, the shared Drag
// Mode, the File Open preview area and the shared material database and
// patterns dialogs; and the splash picture. Controls sit on a grid of rows
// and columns; the dialogs lay themselves out.
#include "common/ui/CalcParamDialog.h"
#include "common/ui/DialogTemplates.h"
#include "common/ui/DlgMaterialDatabase.h"
#include "common/ui/DlgPatterns.h"
#include "platform/ui/Resources.h"
#include "resources/parven/ParvenIds.h"
#include "resources/parven/ZoomNumbersLayout.h"

#include <utility>

namespace parven {

namespace {

using common::TplEdit;
using common::TplRadio;
using common::TplText;
using platform::Ctl;
using platform::DialogTemplate;

// "PARVEN - Calculation": column heads, the current values the engine writes
// beside their stopping criteria, the cycle, the node and view-factor counts.
DialogTemplate CalcProgress()
{
    DialogTemplate t{IDD_CALC_PROGRESS, "PARVEN - Calculation"};
    auto& c = t.controls;
    // Column heads go in row 0. The ids 1082 to 1089 given here and to the row labels are the same
    // numbers later passed for the view-factor window.
    const std::pair<UINT, const char*> heads[] = {
        {1082, "Step\n[-]"}, {1083, "max d\xCE\xB8\n[°C]"}, {1084, "Obj. div.\n[%]"}, {1085, "Node div.\n[%]"}};
    // col starts at 1 so the four heads stand above the four value columns the loop below fills;
    // column 0 holds the row labels.
    int col = 1;
    for (auto [id, text] : heads)
        c.push_back(TplText(text, 0, col++, id));
    c.push_back(TplText("Current cycle", 1, 0, 1086));
    c.push_back(TplText("", 1, 1, IDC_CYCLE));
    c.push_back(TplText("Stopping criteria", 2, 0, 1087));
    // Row 2 holds the cycle limit, with initial text 1, and next to it the limit on the change
    // between cycles.
    c.push_back(TplText("1", 2, 1, IDC_CYCLES_LIMIT));
    c.push_back(TplText("", 2, 2, IDC_CYCLE_CHANGE_LIMIT));
    c.push_back(TplText("Current iteration", 3, 0, 1088));
    c.push_back(TplText("Stopping criteria", 4, 0, 1089));
    // now, limit and initial are indexed together, so entry i lands in column i+1 under head i.
    // All three must keep four entries to match the loop bound.
    const UINT now[] = {IDC_ITER, IDC_DT, IDC_OBJ_DIV, IDC_NODE_DIV};
    const UINT limit[] = {IDC_ITER_LIMIT, IDC_DT_LIMIT, IDC_OBJ_DIV_LIMIT, IDC_NODE_DIV_LIMIT};
    // Initial texts of the four limits. For example, column 2's limit starts as 0.0001.
    const char* initial[] = {"10000", "0.0001", "0.001", "1"};
    for (int i = 0; i < 4; ++i) {
        c.push_back(TplText("", 3, i + 1, now[i]));
        c.push_back(TplText(initial[i], 4, i + 1, limit[i]));
    }
    c.push_back(TplText("Nodes", 5, 0, 1091));
    c.push_back(TplText("", 5, 1, IDC_NODE_COUNT));
    c.push_back(TplText("View factors", 5, 2, 1157));
    c.push_back(TplText("", 5, 3, IDC_VIEW_FACTOR_COUNT));
    // The bar starts at row 6, column 0, one row high and five columns wide, spanning the label
    // column and the four value columns.
    c.push_back({Ctl::Progress, IDC_CALC_PROGRESS, "", 6, 0, 1, 5});
    c.push_back(TplText("<Esc> : interrupt calculation", 7, 0, 1168));
    return t;
}

// "Calc Fill": the bar, the counter of the step and the node count.
DialogTemplate CalcFill()
{
    DialogTemplate t{IDD_CALC_FILL, "Calc Fill"};
    // The bar spans both columns of row 0. Row 1 holds the step text and the node count, and the
    // Esc hint has no id.
    t.controls = {{Ctl::Progress, IDC_FILL_PROGRESS, "", 0, 0, 1, 2}, TplText("", 1, 0, IDC_FILL_TEXT),
                  TplText("", 1, 1, IDC_NODE_COUNT), TplText("<Esc> : interrupt", 2, 0)};
    return t;
}

// Group boxes without an id of their own.
enum : UINT { kRadiationGroup = 2001, kIterationGroup, kCenGroup, kFillGroup };

// Adds one row per field: the label in column 0 with no id and its edit in column 1, both inside
// group. Rows count up from row, so three fields from row 0 fill rows 0, 1 and 2. Inside a group
// the rows are counted within it, which is why Iteration's fields start at 0.
void AddFieldRows(platform::DialogTemplate& t, std::initializer_list<std::pair<UINT, const char*>> fields, int row,
                  UINT group)
{
    for (auto [id, text] : fields) {
        t.controls.push_back(TplText(text, row, 0, common::kNoId, group));
        t.controls.push_back(TplEdit(id, row++, 1, group));
    }
}

DialogTemplate CalcParameters()
{
    using common::TplGroup;
    // The shared top supplies the linear and non-linear radiation choice in kRadiationGroup. The
    // black coefficient field joins that group at its row 1.
    DialogTemplate t =
        common::CalcParamDialogTemplateTop(IDD_CALC_PARAMETERS, IDC_LINEAR, IDC_NON_LINEAR, kRadiationGroup);
    auto& c = t.controls;
    AddFieldRows(t,
                 {{IDC_HR_BLACK, "&Black radiation heat transfer coefficient\n(linear radiation) [W/(m².K)]"}}, 1,
                 kRadiationGroup);
    // Dialog rows: radiation 0, iteration 1, CEN 2, buttons 3. Each group spans one row and three
    // columns.
    c.push_back(TplGroup(kIterationGroup, "Iteration", 1, 0, 1, 3));
    AddFieldRows(t,
                 {{IDC_CYCLES, "Maximum number of iteration &cycles"},
                  {IDC_ITERATIONS, "Maximum number of &iterations\nwithin each iteration cycle"},
                  {IDC_MAX_DT, "Maximum &temperature difference\nwithin each iteration cycle [°C]"},
                  {IDC_MAX_CYCLE_DT, "Maximum te&mperature difference\nbetween iteration cycles [°C]"},
                  {IDC_MAX_OBJ_DIV, "Max. heat flow divergence for total obj&ect [%]"},
                  {IDC_MAX_NODE_DIV, "Max. heat flow divergence for any no&de [%]"}},
                 0, kIterationGroup);
    c.push_back(TplGroup(kCenGroup, "Recalculation of CEN values\n(before each iteration cycle)", 2, 0, 1, 3));
    // Yes starts checked. Both radios share row 0 of the CEN group, and the airspace field goes on
    // row 1.
    c.push_back(TplRadio(IDC_CEN_YES, "&Yes", 0, 0, true, kCenGroup));
    c.push_back(TplRadio(IDC_CEN_NO, "N&o", 0, 1, false, kCenGroup));
    AddFieldRows(t, {{IDC_AIRSPACE_DT, "Default temperature di&fference\nacross airspace [°C]"}}, 1, kCenGroup);
    // Set As Default and OK/Cancel share the last row, in columns 0 and 1.
    c.push_back(common::TplButton(IDC_PARAM_SET_AS_DEFAULT, "Set As Default", 3, 0));
    common::AddOkCancel(t, 3, 1);
    return t;
}

DialogTemplate Coordinates()
{
    DialogTemplate t{IDD_COORDINATES, "Coordinates"};
    // The three fields take rows 0 to 2. The unit labels go in column 2 beside Mouse Step (row 0)
    // and Length Axes (row 2), not beside Unit.
    AddFieldRows(t,
                 {{IDC_MOUSE_STEP, "&Mouse Step"}, {IDC_COORDINATE_UNIT, "&Unit [m]"}, {IDC_AXIS_LENGTH, "Length &Axes"}},
                 0, 0);
    // The unit of the two lengths, set from the model.
    t.controls.push_back(common::TplText("", 0, 2, IDC_MOUSE_STEP_UNIT));
    t.controls.push_back(common::TplText("", 2, 2, IDC_AXIS_LENGTH_UNIT));
    common::AddOkCancel(t, 3, 0);
    return t;
}

DialogTemplate Title()
{
    DialogTemplate t{IDD_TITLE, "Title"};
    // The multiline edit is three rows high and two columns wide, so OK and Cancel go on row 3.
    t.controls = {{Ctl::Edit, IDC_TITLE_TEXT, "", 0, 0, 3, 2,
                   DWORD(ES_MULTILINE) | DWORD(WS_VSCROLL)}};
    common::AddOkCancel(t, 3, 0);
    return t;
}

DialogTemplate FillOption()
{
    using common::TplGroup;
    DialogTemplate t{IDD_FILL_OPTION, "Fill Option"};
    // Enable starts checked. The radios stack in rows 0 to 2 inside the group, which itself takes
    // only dialog row 0, so the buttons follow on row 1.
    t.controls = {TplGroup(kFillGroup, "Fill Blocks", 0, 0, 1, 2),
                  TplRadio(IDC_FILL_ENABLE, "&Enable", 0, 0, true, kFillGroup),
                  TplRadio(IDC_FILL_DISABLE, "&Disable", 1, 0, false, kFillGroup),
                  TplRadio(IDC_FILL_AUTOMATIC, "&Automatic", 2, 0, false, kFillGroup)};
    common::AddOkCancel(t, 1, 0);
    return t;
}

DialogTemplate ConvertVoid()
{
    DialogTemplate t{IDD_CONVERT_VOID, "Convert Void to Blocks"};
    // One colour-number field on row 0, with the buttons on row 1.
    AddFieldRows(t, {{IDC_VOID_COLOUR, "Colour number of void blocks"}}, 0, 0);
    common::AddOkCancel(t, 1, 0);
    return t;
}

DialogTemplate MinimumGrid()
{
    using common::TplCheck;
    DialogTemplate t{IDD_MINIMUM_GRID, "Create Minimum Grid"};
    // One check per row, rows 0 to 3, so the buttons go on row 4.
    t.controls = {TplCheck(IDC_MIN_GRID_X, "&X", 0, 0), TplCheck(IDC_MIN_GRID_Y, "&Y", 1, 0),
                  TplCheck(IDC_MIN_GRID_Z, "&Z", 2, 0), TplCheck(IDC_MIN_GRID_LINK, "&Link to Block Points", 3, 0)};
    common::AddOkCancel(t, 4, 0);
    return t;
}

DialogTemplate DerivedProperties()
{
    using common::TplCheck;
    using common::TplText;
    DialogTemplate t{IDD_DERIVED_PROPERTIES, "Derived Thermal Properties"};
    // "&&" shows one literal ampersand in the label. The text on row 4 starts empty and has its
    // own id.
    t.controls = {TplCheck(IDC_DERIVED_FACTOR, "&Temperature factor (f)", 0, 0),
                  TplCheck(IDC_DERIVED_SURPLUS, "&2D/3D surplus thermal transmittance", 1, 0),
                  TplText("&& equivalent thermal transmittance (Ueq)", 2, 0, IDC_DERIVED_EQUIVALENT),
                  TplText("(Flanking elements to be defined in Areas window\nand U Values window)", 3, 0,
                          IDC_DERIVED_NOTE),
                  TplText("", 4, 0, IDC_DERIVED_AIR_NOTE)};
    common::AddOkCancel(t, 5, 0);
    return t;
}

} // namespace

// Declared here for the three calls at the end of RegisterParvenResources.
void RegisterParvenMenus();
void RegisterTextOutputResources();
void RegisterTableDialogs();

// Registers the dialog templates and the splash bitmap first, then the menus, the text output
// resources and the table dialogs.
void RegisterParvenResources()
{
    auto& r = platform::Resources::Get();
    r.AddDialog(CalcProgress());
    r.AddDialog(CalcFill());
    // The view-factor window gets ids 1082 to 1089, the same numbers CalcProgress uses for its
    // column heads and row labels.
    r.AddDialog(common::ViewFactorProgressTemplate(IDD_VIEW_FACTOR_PROGRESS, IDC_VF_PROGRESS,
                                                   {1082, 1083, 1084, 1085, 1086, 1087, 1088, 1089}));
    r.AddDialog(CalcParameters());
    r.AddDialog(Coordinates());
    r.AddDialog(Title());
    r.AddDialog(FillOption());
    r.AddDialog(ConvertVoid());
    r.AddDialog(MinimumGrid());
    r.AddDialog(DerivedProperties());
    r.AddDialog(common::DragModeTemplate(IDD_DRAG_MODE));
    // The File Open preview area gets its place and option control ids.
    r.AddDialog(common::PreviewAreaTemplate(IDD_PREVIEW_FILE, IDC_PREVIEW_PLACE, IDC_PREVIEW_OPTION));
    r.AddDialog(common::MaterialDatabaseDialogTemplate());
    r.AddDialog(common::PatternsDialogTemplate(false));
    r.AddDialog(common::ZoomNumbers3DDialogTemplate(ZoomNumbersLayout()));
    // Built into the program (see parven/app/CMakeLists.txt).
    r.AddBitmap(IDB_SPLASH, ":/parven/Splash.bmp");
    RegisterParvenMenus();
    RegisterTextOutputResources();
    RegisterTableDialogs();
}

} // namespace parven
