// Gelmar's dialog templates: the calculation windows, the Calculation
// Parameters dialog, the small command dialogs, the File Open preview area and
// the shared material database and patterns dialogs; and the splash picture.
// Controls sit on a grid of rows and columns; the dialogs lay themselves out.
#include "common/blockui/DlgBlockCommands.h"
#include "common/blockui/DlgCreateMinGrid.h"
#include "common/blockui/DlgGridUnit.h"
#include "common/ui/DialogTemplates.h"
#include "common/ui/DlgMaterialDatabase.h"
#include "common/ui/DlgPatterns.h"
#include "common/ui/TextValueDialogs.h"
#include "platform/ui/Resources.h"
#include "resources/gelmar/GelmarIds.h"
#include "resources/gelmar/GridSplitLayouts.h"

namespace gelmar {

namespace {

using platform::ControlTemplate;
using platform::Ctl;
using platform::DialogTemplate;

using common::AddOkCancel;
using common::kNoId;
using common::TplButton;
using common::TplCheck;
using common::TplEdit;
using common::TplGroup;
using common::TplRadio;
using common::TplText;

// Group boxes without an id of their own in the program get these.
enum : UINT { kGroup1 = 2001, kGroup2, kGroup3, kGroup4, kGroup5 };

// Builds the calculation window on a grid of seven rows (0 to 6). Row 0 holds five column headers,
// row 1 the current values, row 2 the stopping limits, rows 3 and 4 the time and count read-outs,
// row 5 a progress bar and row 6 the interrupt hint. Read-outs carry empty text; only their ids
// set them apart.
DialogTemplate CalcProgress()
{
    DialogTemplate t{IDD_CALC_PROGRESS, "GELMAR - Calculation"};
    // The headers start at column 1, which leaves column 0 for the row labels "Current iteration"
    // and "Stopping criteria" in rows 1 and 2.
    const std::pair<UINT, const char*> heads[] = {{1047, "Cycle\n[-]"},
                                                  {1048, "Step\n[-]"},
                                                  {1049, "max d\xCE\xB8\n[°C]"},
                                                  {1050, "Obj. div.\n[%]"},
                                                  {1052, "Node div.\n[%]"}};
    // The counter goes up once per header, so the five headers land in columns 1 to 5.
    int col = 1;
    for (auto [id, text] : heads)
        t.controls.push_back(TplText(text, 0, col++, id));
    t.controls.push_back(TplText("Current iteration", 1, 0, 1054));
    t.controls.push_back(TplText("Stopping criteria", 2, 0, 1056));
    // The now and limit arrays line up with heads by index. For example, i = 2 puts IDC_DT at row
    // 1, column 3 and IDC_DT_LIMIT at row 2, column 3, both under the third header. The loop bound
    // 5 must match the length of all three arrays.
    const UINT now[] = {IDC_CYCLE, IDC_ITER, IDC_DT, IDC_OBJ_DIV, IDC_NODE_DIV};
    const UINT limit[] = {IDC_CYCLES_LIMIT, IDC_ITER_LIMIT, IDC_DT_LIMIT, IDC_OBJ_DIV_LIMIT,
                          IDC_NODE_DIV_LIMIT};
    for (int i = 0; i < 5; ++i) {
        t.controls.push_back(TplText("", 1, i + 1, now[i]));
        t.controls.push_back(TplText("", 2, i + 1, limit[i]));
    }
    // Rows 3 and 4 each hold two label/value pairs, in columns 0/1 and 2/3.
    t.controls.push_back(TplText("Time step", 3, 0, IDC_TIME_LABEL));
    t.controls.push_back(TplText("", 3, 1, IDC_TIME_NOW));
    t.controls.push_back(TplText("End", 3, 2, 1057));
    t.controls.push_back(TplText("", 3, 3, IDC_TIME_END));
    t.controls.push_back(TplText("Nodes", 4, 0, 1188));
    t.controls.push_back(TplText("", 4, 1, IDC_NODE_COUNT));
    t.controls.push_back(TplText("Viewfactors", 4, 2, 1102));
    t.controls.push_back(TplText("", 4, 3, IDC_VF_COUNT));
    // The last two numbers span one row and six columns, so the bar covers column 0 through column
    // 5, as wide as the labels plus the five value columns.
    t.controls.push_back({Ctl::Progress, IDC_CALC_PROGRESS, "", 5, 0, 1, 6});
    t.controls.push_back(TplText("<Esc> : interrupt calculation", 6, 0, 1058));
    return t;
}

// Reuses the time and count rows of CalcProgress with the same ids and texts, moved up to rows 0
// and 1. The progress bar spans only four columns here, the width of the two label/value pairs.
DialogTemplate SolarFluxProgress()
{
    DialogTemplate t{IDD_SOLAR_FLUX_PROGRESS, "Calc Solar Fluxes"};
    t.controls = {TplText("Time step", 0, 0, IDC_TIME_LABEL),
                  TplText("", 0, 1, IDC_TIME_NOW),
                  TplText("End", 0, 2, 1057),
                  TplText("", 0, 3, IDC_TIME_END),
                  TplText("Nodes", 1, 0, 1188),
                  TplText("", 1, 1, IDC_NODE_COUNT),
                  TplText("Viewfactors", 1, 2, 1102),
                  TplText("", 1, 3, IDC_VF_COUNT),
                  {Ctl::Progress, IDC_CALC_PROGRESS, "", 2, 0, 1, 4},
                  TplText("<Esc> : interrupt calculation", 3, 0, 1058)};
    return t;
}

// Stacks four group boxes in dialog rows 0 to 3, each one row tall and three columns wide.
// Controls given a group id are placed by row and column inside that group, so their rows restart
// at 0 in each group. Row 4, below the groups, holds Set As Default in column 0 and OK/Cancel from
// column 1.
DialogTemplate CalcParameters()
{
    DialogTemplate t{IDD_CALC_PARAMETERS, "Calculation Parameters"};
    auto& c = t.controls;
    c.push_back(TplGroup(kGroup1, "Time", 0, 0, 1, 3));
    // Labels carry no id. The & marks each label's mnemonic letter, and no two labels in this
    // dialog mark the same letter.
    c.push_back(TplText("Ti&me step", 0, 0, kNoId, kGroup1));
    c.push_back(TplEdit(IDC_TIME_STEP, 0, 1, kGroup1));
    c.push_back(TplText("&Start-up calculation duration", 1, 0, kNoId, kGroup1));
    c.push_back(TplEdit(IDC_STARTUP_DURATION, 1, 1, kGroup1));
    c.push_back(TplText("Calc&ulation duration", 2, 0, kNoId, kGroup1));
    c.push_back(TplEdit(IDC_CALC_DURATION, 2, 1, kGroup1));
    c.push_back(TplText("D&ay number at start of calculation", 3, 0, kNoId, kGroup1));
    c.push_back(TplEdit(IDC_DAY0, 3, 1, kGroup1));
    // The small "i" button sits in column 2, next to the day-number edit, where other rows put
    // their unit text.
    c.push_back(TplButton(IDC_DAY_INFO, "i", 3, 2, kGroup1));

    c.push_back(TplGroup(kGroup2, "Iterations", 1, 0, 1, 3));
    c.push_back(TplText("Iteration &cycles", 0, 0, kNoId, kGroup2));
    c.push_back(TplEdit(IDC_CYCLES, 0, 1, kGroup2));
    c.push_back(TplText("Maximum number of &iterations\n(per iteration cycle)", 1, 0, kNoId, kGroup2));
    c.push_back(TplEdit(IDC_ITERATIONS, 1, 1, kGroup2));
    c.push_back(TplText("Maximum &temperature difference", 2, 0, kNoId, kGroup2));
    c.push_back(TplEdit(IDC_MAX_DT, 2, 1, kGroup2));
    c.push_back(TplText("°C", 2, 2, kNoId, kGroup2));
    c.push_back(TplText("Max. heat flow divergence for total obj&ect", 3, 0, kNoId, kGroup2));
    c.push_back(TplEdit(IDC_MAX_OBJ_DIV, 3, 1, kGroup2));
    c.push_back(TplText("%", 3, 2, kNoId, kGroup2));
    c.push_back(TplText("Max. heat flow divergence for any no&de", 4, 0, kNoId, kGroup2));
    c.push_back(TplEdit(IDC_MAX_NODE_DIV, 4, 1, kGroup2));
    c.push_back(TplText("%", 4, 2, kNoId, kGroup2));

    c.push_back(TplGroup(kGroup3, "Radiation", 2, 0, 1, 3));
    c.push_back(TplRadio(IDC_LINEAR, "&Linear", 0, 0, true, kGroup3));
    c.push_back(TplRadio(IDC_NON_LINEAR, "&Non-linear", 0, 1, false, kGroup3));
    c.push_back(TplText("&Black radiation heat transfer coefficient\n(linear radiation)", 1, 0, kNoId, kGroup3));
    c.push_back(TplEdit(IDC_HR_BLACK, 1, 1, kGroup3));
    c.push_back(TplText("W/(m².K)", 1, 2, kNoId, kGroup3));
    c.push_back(TplText("Smallest accepted &view factor", 2, 0, kNoId, kGroup3));
    c.push_back(TplEdit(IDC_MIN_VIEW_FACTOR, 2, 1, kGroup3));
    c.push_back(TplText("Number of visibility &rays between\nradiative surfaces", 3, 0, kNoId, kGroup3));
    c.push_back(TplEdit(IDC_RAYS, 3, 1, kGroup3));

    // This caption runs over two lines, unlike the other three group captions.
    c.push_back(TplGroup(kGroup4, "Recalculation of CEN values\n(before each iteration cycle)", 3, 0, 1, 3));
    c.push_back(TplRadio(IDC_CEN_YES, "&Yes", 0, 0, true, kGroup4));
    c.push_back(TplRadio(IDC_CEN_NO, "N&o", 0, 1, false, kGroup4));
    c.push_back(TplText("Default temperature di&fference\nacross airspace", 1, 0, kNoId, kGroup4));
    c.push_back(TplEdit(IDC_AIRSPACE_DT, 1, 1, kGroup4));
    c.push_back(TplText("°C", 1, 2, kNoId, kGroup4));

    c.push_back(TplButton(IDC_SET_AS_DEFAULT, "Set As Default", 4, 0));
    AddOkCancel(t, 4, 1);
    return t;
}

// A dialog of one labelled number and OK/Cancel.
DialogTemplate OneValue(UINT id, const char* caption, const char* label, UINT edit,
                        const char* after = nullptr)
{
    DialogTemplate t{id, caption};
    t.controls = {TplText(label, 0, 0), TplEdit(edit, 0, 1)};
    // The unit text goes in column 2 only when one is given. With after null, the row holds only
    // columns 0 and 1.
    if (after)
        t.controls.push_back(TplText(after, 0, 2));
    // OK/Cancel go on row 1 from column 1, under the edit.
    AddOkCancel(t, 1, 1);
    return t;
}

// Collects the command dialogs in a vector, which RegisterGelmarResources moves into the registry
// one at a time. Most templates come from shared builders given Gelmar's dialog and control ids.
// Report Frequency, Save Frequency and Solar Data are built here.
std::vector<DialogTemplate> CommandDialogs()
{
    std::vector<DialogTemplate> all;

    // AutoSplitLayout and SplitMeshesLayout come from GridSplitLayouts.h and carry their own
    // dialog ids.
    all.push_back(common::AutoSplitDialogTemplate(AutoSplitLayout()));

    all.push_back(common::ConvertVoidDialogTemplate(IDD_CONVERT_VOID, 1279));

    all.push_back(common::DragModeTemplate(IDD_DRAG_MODE));

    all.push_back(common::CavityEmissivitiesTemplate(IDD_CAVITY_EMISSIVITIES, 1259, 1260));

    all.push_back(common::GridUnitDialogTemplate({IDD_GRID_UNIT, 1003, IDC_SET_AS_DEFAULT}));

    all.push_back(common::CreateMinGridDialogTemplate(IDD_CREATE_MIN_GRID));

    all.push_back(common::NewColourDialogTemplate(IDD_NEW_COLOUR, 1281, 1280));

    all.push_back(common::ArrangeBlocksDialogTemplate(IDD_ARRANGE_BLOCKS, 1277));

    // Gives row 0 the label in column 0, edit 1198 in column 1 and "time step(s)" in column 2,
    // with OK/Cancel on row 1.
    all.push_back(
        OneValue(IDD_REPORT_FREQUENCY, "Report Frequency", "Get report records every", 1198, "time step(s)"));

    all.push_back(common::RevolveDialogTemplate(IDD_REVOLVE, 1271));

    // The Yes/No group fills row 0. The "every N time steps" row is row 1, outside the group. Its
    // edit reuses 1198, the same control id as the Report Frequency edit; each id lives in its own
    // dialog.
    DialogTemplate save{IDD_SAVE_FREQUENCY, "Save Frequency"};
    save.controls = {TplGroup(kGroup1, "Save step solutions to disk", 0, 0, 1, 3),
                     TplRadio(1196, "&Yes", 0, 0, true, kGroup1),
                     TplRadio(1197, "&No", 0, 1, false, kGroup1),
                     TplText("Save solution &every", 1, 0),
                     TplEdit(1198, 1, 1),
                     TplText("time step(s)", 1, 2)};
    AddOkCancel(save, 2, 1);
    all.push_back(save);

    all.push_back(common::SplitMeshesDialogTemplate(SplitMeshesLayout()));

    all.push_back(common::SplitZonesTemplate(IDD_SPLIT_ZONES, 1282));

    // The North orientation group fills dialog row 0 and holds three rotation rows inside it.
    // Ungrouped rows therefore start at 1: latitude, longitude, time zone and ground reflection in
    // rows 1 to 4, two fixed info lines in rows 5 and 6, and OK/Cancel in row 7.
    DialogTemplate solar{IDD_SOLAR_DATA, "Solar Data"};
    solar.controls = {
        TplGroup(kGroup1, "North orientation", 0, 0, 1, 3),
        TplText("1. Rotate around Z axis\n    so that new X axis is parallel to horizon plane", 0, 0, kNoId,
                kGroup1),
        TplEdit(1283, 0, 1, kGroup1),
        TplText("°", 0, 2, kNoId, kGroup1),
        TplText("2. Rotate around X axis\n    so that new XY plane is parallel to horizon plane", 1, 0, kNoId,
                kGroup1),
        TplEdit(1284, 1, 1, kGroup1),
        TplText("°", 1, 2, kNoId, kGroup1),
        TplText("3. Rotate around Z axis\n    so that new X axis points to the north", 2, 0, kNoId, kGroup1),
        TplEdit(1285, 2, 1, kGroup1),
        TplText("°", 2, 2, kNoId, kGroup1),
        TplText("&Latitude", 1, 0),
        TplEdit(1205, 1, 1),
        TplText("° N", 1, 2),
        TplText("L&ongitude", 2, 0),
        TplEdit(1206, 2, 1),
        TplText("° E", 2, 2),
        TplText("&Time zone", 3, 0),
        TplEdit(1234, 3, 1),
        TplText("h E", 3, 2),
        TplText("Gro&und reflection factor", 4, 0),
        TplEdit(1235, 4, 1),
        TplText("Global radiation: function G01", 5, 0),
        TplText("Diffuse radiation: function D01", 6, 0)};
    AddOkCancel(solar, 7, 1);
    all.push_back(solar);

    all.push_back(common::TitleTemplate(IDD_TITLE));

    all.push_back(common::TransformCoordinatesDialogTemplate(IDD_TRANSFORM_COORDINATES));
    return all;
}

} // namespace

// GelmarIds.h declares the other Register functions but not this one, so it is declared here. Its
// definition is in GelmarMenus.cpp.
void RegisterGelmarMenus();

// Adds every Gelmar dialog template and the splash bitmap to the single registry returned by
// platform::Resources::Get(). It then calls the functions that register the menus and the
// resources of the output, 3D view and function-graph windows.
void RegisterGelmarResources()
{
    auto& r = platform::Resources::Get();
    r.AddDialog(CalcProgress());
    r.AddDialog(SolarFluxProgress());
    r.AddDialog(common::ViewFactorProgressTemplate(IDD_VIEW_FACTOR_PROGRESS, IDC_VF_PROGRESS));
    r.AddDialog(CalcParameters());
    r.AddDialog(common::PreviewAreaTemplate(IDD_PREVIEW_FILE, IDC_PREVIEW_PLACE, IDC_PREVIEW_OPTION));
    // CommandDialogs returns a temporary vector that lives until the loop ends, so each element
    // can be bound by non-const reference and moved into the registry.
    for (DialogTemplate& t : CommandDialogs())
        r.AddDialog(std::move(t));
    r.AddDialog(common::MaterialDatabaseDialogTemplate());
    // Gelmar's patterns dialog is the grid alone: a click picks the pattern.
    r.AddDialog(common::PatternsDialogTemplate(false));
    // Built into the program (see gelmar/app/CMakeLists.txt).
    r.AddBitmap(IDB_SPLASH, ":/gelmar/Splash.bmp");
    // Registers the main menu bar, accelerators, toolbar and icon under IDR_MAINFRAME.
    RegisterGelmarMenus();
    RegisterTextOutputResources();
    RegisterGraphicOutputResources();
    RegisterView3DResources();
    RegisterFunctionGraphResources();
}

} // namespace gelmar
