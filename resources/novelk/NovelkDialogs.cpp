// Novelk's dialog templates: the calculation window, the shared view-factor
// window, Drag Mode and Flanking Elements, the File Open preview area and the
// shared material database and patterns dialogs; and the splash picture.
// Controls sit on a grid of rows and columns; the dialogs lay themselves out.
#include "common/blockui/DlgBlockCommands.h"
#include "common/blockui/DlgCreateMinGrid.h"
#include "common/ui/CalcParamDialog.h"
#include "common/ui/DialogTemplates.h"
#include "common/ui/DlgMaterialDatabase.h"
#include "common/ui/DlgPatterns.h"
#include "common/ui/DlgRanges.h"
#include "common/ui/DlgZoomNumbers3D.h"
#include "common/ui/TextValueDialogs.h"
#include "platform/ui/Resources.h"
#include "resources/novelk/GraphicOutputLayouts.h"
#include "resources/novelk/GridSplitLayouts.h"
#include "resources/novelk/NovelkIds.h"

#include <utility>

namespace novelk {

namespace {

using common::TplRadio;
using common::TplText;
using platform::Ctl;
using platform::DialogTemplate;

// "NOVELK - Calculation": column heads, the current values the engine writes
// beside their stopping criteria, the cycle, the node and view-factor counts.
DialogTemplate CalcProgress()
{
    // The controls sit on a grid. Row 0 holds the column heads, rows 1 and 2 the current values
    // and their limits, rows 3 and 4 the cycle and its limits, row 5 the counts, row 6 the
    // progress bar and row 7 the hint.
    DialogTemplate t{IDD_CALC_PROGRESS, "NOVELK - Calculation"};
    auto& c = t.controls;
    // The heads go in columns 1 to 4, which leaves column 0 for the row labels.
    const std::pair<UINT, const char*> heads[] = {
        {1047, "Step\n[-]"}, {1048, "max d\xCE\xB8\n[°C]"}, {1049, "Obj. div.\n[%]"}, {1050, "Node div.\n[%]"}};
    // The post-increment puts the first head in column 1 and the fourth in column 4.
    int col = 1;
    for (auto [id, text] : heads)
        c.push_back(TplText(text, 0, col++, id));
    c.push_back(TplText("Current iteration", 1, 0, 1056));
    c.push_back(TplText("Stopping criteria", 2, 0, 1057));
    // These three arrays run in parallel and in the same order as the heads. Entry i lands in
    // column i+1, so IDC_DT sits under the second head at row 1 and IDC_DT_LIMIT below it at row
    // 2. All three must keep four entries to match the loop bound.
    const UINT now[] = {IDC_ITER, IDC_DT, IDC_OBJ_DIV, IDC_NODE_DIV};
    const UINT limit[] = {IDC_ITER_LIMIT, IDC_DT_LIMIT, IDC_OBJ_DIV_LIMIT, IDC_NODE_DIV_LIMIT};
    // These are the template texts of the limit fields; the current-value fields start empty.
    const char* initial[] = {"10000", "1e-06", "1e-05", "0.01"};
    for (int i = 0; i < 4; ++i) {
        c.push_back(TplText("", 1, i + 1, now[i]));
        c.push_back(TplText(initial[i], 2, i + 1, limit[i]));
    }
    // The cycle count goes in column 1 and its change in column 2. Row 4 puts their stopping
    // criteria in the same columns.
    c.push_back(TplText("Current cycle", 3, 0, 1052));
    c.push_back(TplText("", 3, 1, IDC_CYCLE));
    c.push_back(TplText("", 3, 2, IDC_CYCLE_CHANGE));
    c.push_back(TplText("Stopping criteria", 4, 0, 1054));
    c.push_back(TplText("1", 4, 1, IDC_CYCLES_LIMIT));
    c.push_back(TplText("1e-06", 4, 2, IDC_CYCLE_CHANGE_LIMIT));
    c.push_back(TplText("Nodes", 5, 0, 1058));
    c.push_back(TplText("", 5, 1, IDC_NODE_COUNT));
    c.push_back(TplText("View factors", 5, 2, 1102));
    c.push_back(TplText("", 5, 3, IDC_VIEW_FACTOR_COUNT));
    // The progress bar starts at row 6, column 0, and spans one row and five columns: the label
    // column plus the four value columns.
    c.push_back({Ctl::Progress, IDC_CALC_PROGRESS, "", 6, 0, 1, 5});
    c.push_back(TplText("<Esc> : interrupt calculation", 7, 0, 1059));
    return t;
}

// Group boxes without an id of their own.
enum : UINT { kRadiationGroup = 2001, kIterationGroup, kCenGroup };

DialogTemplate CalcParameters()
{
    using common::TplEdit;
    using common::TplGroup;
    // The shared top part supplies the linear and non-linear radios and the radiation group, which
    // the rows below fill.
    DialogTemplate t =
        common::CalcParamDialogTemplateTop(IDD_CALC_PARAMETERS, IDC_LINEAR, IDC_NON_LINEAR, kRadiationGroup);
    auto& c = t.controls;
    const std::pair<UINT, const char*> radiation[] = {
        {IDC_HR_BLACK, "Black radiation heat transfer coefficient [W/(m².K)]"},
        {IDC_MIN_VIEW_FACTOR, "Smallest accepted view factor [-]"},
        {IDC_RAYS, "Number of visibility rays"}};
    // The radiation rows start at 1: IDC_HR_BLACK goes in row 1, IDC_MIN_VIEW_FACTOR in row 2 and
    // IDC_RAYS in row 3, each with its label in column 0 and its field in column 1.
    int row = 1;
    for (auto [id, text] : radiation) {
        c.push_back(TplText(text, row, 0, common::kNoId, kRadiationGroup));
        c.push_back(TplEdit(id, row++, 1, kRadiationGroup));
    }
    // The Iteration group takes dialog row 1 and spans one row and three columns.
    c.push_back(TplGroup(kIterationGroup, "Iteration", 1, 0, 1, 3));
    const std::pair<UINT, const char*> iteration[] = {
        {IDC_CYCLES, "Maximum number of iteration cycles"},
        {IDC_ITERATIONS, "Maximum number of iterations within each cycle"},
        {IDC_MAX_DT, "Maximum temperature difference within each cycle [°C]"},
        {IDC_MAX_CYCLE_DT, "Maximum temperature difference between cycles [°C]"},
        {IDC_MAX_OBJ_DIV, "Max. heat flow divergence for the total object [%]"},
        {IDC_MAX_NODE_DIV, "Max. heat flow divergence for any node [%]"}};
    // The counter restarts at 0, because these rows are numbered within the Iteration group: six
    // rows, 0 to 5.
    row = 0;
    for (auto [id, text] : iteration) {
        c.push_back(TplText(text, row, 0, common::kNoId, kIterationGroup));
        c.push_back(TplEdit(id, row++, 1, kIterationGroup));
    }
    c.push_back(TplGroup(kCenGroup, "Recalculation of CEN values before each cycle", 2, 0, 1, 3));
    // Yes starts checked and No unchecked, both inside the CEN group.
    c.push_back(TplRadio(IDC_CEN_YES, "&Yes", 0, 0, true, kCenGroup));
    c.push_back(TplRadio(IDC_CEN_NO, "N&o", 0, 1, false, kCenGroup));
    c.push_back(TplText("Default temperature difference across airspace [°C]", 1, 0, common::kNoId,
                        kCenGroup));
    c.push_back(TplEdit(IDC_AIRSPACE_DT, 1, 1, kCenGroup));
    // Row 3 of the dialog puts Set As Default in column 0, with OK and Cancel from column 1.
    c.push_back(common::TplButton(IDC_PARAM_SET_AS_DEFAULT, "Set As Default", 3, 0));
    common::AddOkCancel(t, 3, 1);
    return t;
}

DialogTemplate DerivedProperties()
{
    using common::TplCheck;
    DialogTemplate t{IDD_DERIVED_PROPERTIES, "Derived Thermal Properties"};
    // There are four checkboxes in rows 0 to 3. The element's name label and field sit beside the
    // transmittance box in row 1. The last text has no content in the template.
    t.controls = {TplCheck(IDC_TEMPERATURE_FACTOR, "Temperature &factor (f)", 0, 0),
                  TplCheck(IDC_ELEMENT_U, "Thermal transmittance of &element", 1, 0),
                  TplText("&Name :", 1, 1),
                  common::TplEdit(IDC_ELEMENT_NAME, 1, 2),
                  TplCheck(IDC_SURPLUS, "2D/3D &surplus thermal transmittance", 2, 0),
                  TplCheck(IDC_EQUIVALENT, "E&quivalent thermal transmittance (Ueq)", 3, 0),
                  TplText("(Flanking elements to be defined in Areas window\nand U Values window)", 4, 0,
                          IDC_FLANKING_NOTE),
                  TplText("", 5, 0, IDC_DERIVED_AIR_NOTE)};
    common::AddOkCancel(t, 6, 1);
    return t;
}

DialogTemplate FlankingElements()
{
    DialogTemplate t{IDD_FLANKING_ELEMENTS, "Flanking Elements"};
    // External dimensions starts checked. The Internal radio's id, 1218, comes directly after
    // IDC_EXTERNAL_DIMENSIONS.
    t.controls = {TplRadio(IDC_EXTERNAL_DIMENSIONS, "&External dimensions", 0, 0, true),
                  TplRadio(1218, "&Internal dimensions", 1, 0, false)};
    common::AddOkCancel(t, 2, 0);
    return t;
}

} // namespace

// These registrations are called at the end of RegisterNovelkResources, after all dialog templates
// and the splash bitmap are added.
void RegisterNovelkMenus();

void RegisterTextOutputResources();
void RegisterGraphicOutputResources();

// Adds each of Novelk's dialog templates to the shared registry, then the splash picture, then the
// menus and both output windows' resources.
void RegisterNovelkResources()
{
    auto& r = platform::Resources::Get();
    r.AddDialog(CalcProgress());
    r.AddDialog(common::ViewFactorProgressTemplate(IDD_VIEW_FACTOR_PROGRESS, IDC_VF_PROGRESS));
    r.AddDialog(common::DragModeTemplate(IDD_DRAG_MODE));
    r.AddDialog(FlankingElements());
    r.AddDialog(CalcParameters());
    r.AddDialog(DerivedProperties());
    // The Temperature Range and perspective Zoom Numbers templates are built from the same layouts
    // that GraphicOutputLayouts.h gives the graphic output window, so their field ids match.
    r.AddDialog(common::RangeDialogTemplate(novelk::TemperatureRangeLayout()));
    r.AddDialog(common::ZoomNumbers3DDialogTemplate(novelk::PerspectiveNumbersLayout()));
    r.AddDialog(common::PreviewAreaTemplate(IDD_PREVIEW_FILE, IDC_PREVIEW_PLACE, IDC_PREVIEW_OPTION));
    r.AddDialog(common::MaterialDatabaseDialogTemplate());
    r.AddDialog(common::PatternsDialogTemplate(false));
    // The split layouts come from GridSplitLayouts.h, where Split Meshes allows from 2 to 65535
    // subdivisions.
    r.AddDialog(common::SplitMeshesDialogTemplate(novelk::SplitMeshesLayout()));
    r.AddDialog(common::AutoSplitDialogTemplate(novelk::AutoSplitLayout()));
    r.AddDialog(common::CreateMinGridDialogTemplate(IDD_CREATE_MIN_GRID));
    r.AddDialog(common::TitleTemplate(IDD_TITLE));
    r.AddDialog(common::NewColourDialogTemplate(IDD_NEW_COLOUR, IDC_NEW_COLOUR_TEXT, IDC_NEW_COLOUR));
    r.AddDialog(common::ArrangeBlocksDialogTemplate(IDD_ARRANGE_BLOCKS, IDC_ARRANGE_SUPERPOSITION));
    r.AddDialog(common::ConvertVoidDialogTemplate(IDD_CONVERT_VOID, IDC_VOID_COLOUR));
    r.AddDialog(common::TransformCoordinatesDialogTemplate(IDD_TRANSFORM_COORDINATES));
    r.AddDialog(common::SplitZonesTemplate(IDD_SPLIT_ZONES, IDC_FIRST_NEW_COLOUR));
    r.AddDialog(common::RevolveDialogTemplate(IDD_REVOLVE, IDC_REVOLVE_POSITION));
    r.AddDialog(
        common::CavityEmissivitiesTemplate(IDD_CAVITY_EMISSIVITIES, IDC_EMISSIVITY_1, IDC_EMISSIVITY_2));
    r.AddDialog(common::GridUnitDialogTemplate(novelk::GridUnitLayout()));
    // Built into the program (see novelk/app/CMakeLists.txt).
    r.AddBitmap(IDB_SPLASH, ":/novelk/Splash.bmp");
    RegisterNovelkMenus();
    RegisterTextOutputResources();
    RegisterGraphicOutputResources();
}

} // namespace novelk
