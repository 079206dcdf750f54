// The templates of Dralo's command dialogs: Title, Calculation Parameters,
// Derived Thermal Properties and Cavity Emissivities.
#include "common/ui/DialogTemplates.h"
#include "common/ui/TextValueDialogs.h"
#include "platform/ui/Resources.h"
#include "resources/dralo/DraloIds.h"

#include <utility>

namespace dralo {

namespace {

using common::TplCheck;
using common::TplEdit;
using common::TplText;
using platform::DialogTemplate;

// Lays out two columns: each field's label in column 0 and its edit in column 1 on one row, rows 0
// to 9; then four checks on rows 10 to 13, and on row 14 Set As Default in column 0 with OK and
// Cancel from column 1.
DialogTemplate CalcParametersDialog()
{
    DialogTemplate t{IDD_CALC_PARAMETERS, "Calculation Parameters"};
    auto& c = t.controls;
    const std::pair<UINT, const char*> fields[] = {
        {IDC_CP_MARGIN, "Contour appro&ximation margin [pixels]"},
        {IDC_CP_CYCLES, "Iteration &cycles"},
        {IDC_CP_ITERATIONS, "Maximum number of &iterations\n(per iteration cycle)"},
        {IDC_CP_MAX_DT, "Maximum &temperature difference [°C]"},
        {IDC_CP_OBJECT_DIV, "Max. heat flow divergence for total obj&ect [%]"},
        {IDC_CP_NODE_DIV, "Max. heat flow divergence for any no&de [%]"},
        {IDC_CP_HR_BLACK, "&Black radiation heat transfer coefficient\n(linear radiation) [W/(m².K)]"},
        {IDC_CP_VIEW_FACTOR, "Smallest accepted &view factor"},
        {IDC_CP_RAYS, "Number of visibility r&ays between\nradiative surfaces"},
        {IDC_CP_AIRSPACE, "Default temperature difference across airspace [°C]"}};
    int row = 0;
    // The row advances only after the edit, so a label and its edit share one row.
    for (auto [id, text] : fields) {
        c.push_back(TplText(text, row, 0));
        c.push_back(TplEdit(id, row++, 1));
    }
    c.push_back(TplCheck(IDC_CP_LINEAR, "&Linear radiation", row++, 0));
    c.push_back(TplCheck(IDC_CP_RECALC, "&Recalculate before each iteration cycle", row++, 0));
    c.push_back(TplCheck(IDC_CP_SOLUTION, "Use &solution temperatures", row++, 0));
    c.push_back(TplCheck(IDC_CP_SYMMETRY, "Bitmap b&order is axis of symmetry", row++, 0));
    // The row is not advanced here, so the button and OK and Cancel share the last row.
    c.push_back(common::TplButton(IDC_DRALO_SET_AS_DEFAULT, "Set As Default", row, 0));
    common::AddOkCancel(t, row, 1);
    return t;
}

// Per element a row: its check, the five sides, the side's distance number
// and the distance of its width.
DialogTemplate DerivedProperties()
{
    DialogTemplate t{IDD_DERIVED_PROPERTIES, "Derived Thermal Properties"};
    auto& c = t.controls;
    c.push_back(TplCheck(IDC_DP_F, "Temperature factor (f)", 0, 0));
    // "&&" shows a single ampersand instead of marking an access key.
    c.push_back(TplCheck(IDC_DP_PSI, "Linear thermal transmittance (psi) && equivalent thermal transmittance (Ueq)", 1, 0));
    c.push_back(TplCheck(IDC_DP_UF, "Thermal transmittance of frame (Uf)", 2, 0));
    c.push_back(TplText("Frame width along dist. no.:", 2, 1));
    c.push_back(TplEdit(IDC_DP_UF_WIDTH, 2, 2));
    const std::pair<UINT, const char*> elements[] = {{IDC_DP_FLANK1, "1st flanking element"},
                                                     {IDC_DP_FLANK2, "2nd flanking element"},
                                                     {IDC_DP_PANEL1, "1st panel"},
                                                     {IDC_DP_PANEL2, "2nd panel"}};
    // Each element's five radio ids run on from its side id, sides[k] + 0 to sides[k] + 4.
    const UINT sides[] = {IDC_DP_FLANK1_SIDE, IDC_DP_FLANK2_SIDE, IDC_DP_PANEL1_SIDE, IDC_DP_PANEL2_SIDE};
    const char* sideNames[] = {"Left", "Right", "Top", "Bottom", "Distance"};
    int row = 3;
    for (int k = 0; k < 4; ++k) {
        c.push_back(TplCheck(elements[k].first, elements[k].second, row, 0));
        // s / 3 and s % 3 put Left, Right and Top on row + 1 in columns 0 to 2, and Bottom and
        // Distance on row + 2 in columns 0 and 1; the last argument is true only for Left.
        for (int s = 0; s < 5; ++s)
            c.push_back(common::TplRadio(sides[k] + static_cast<UINT>(s), sideNames[s], row + 1 + s / 3, s % 3, s == 0));
        // The distance number's edit sits in column 3 of row + 2, beside Bottom and Distance; its
        // id is IDC_DP_SIDE_DIST offset by the element.
        c.push_back(TplText("Distance no.:", row + 2, 2));
        c.push_back(TplEdit(IDC_DP_SIDE_DIST + static_cast<UINT>(k), row + 2, 3));
        c.push_back(TplText("Width along dist. no.:", row + 3, 0));
        c.push_back(TplEdit(IDC_DP_WIDTH_DIST + static_cast<UINT>(k), row + 3, 1));
        // Each element takes four rows, starting at rows 3, 7, 11 and 15, so OK and Cancel land on
        // row 19 from column 2.
        row += 4;
    }
    common::AddOkCancel(t, row, 2);
    return t;
}

} // namespace

// Adds the four templates to the shared resource registry; Title and Cavity Emissivities come from
// common builders given Dralo's ids.
void RegisterDraloCommandDialogs()
{
    auto& r = platform::Resources::Get();
    r.AddDialog(common::TitleTemplate(IDD_TITLE));
    r.AddDialog(CalcParametersDialog());
    r.AddDialog(DerivedProperties());
    r.AddDialog(common::CavityEmissivitiesTemplate(IDD_CAVITY_EMISSIVITIES, IDC_EMISSIVITY_1, IDC_EMISSIVITY_2));
}

} // namespace dralo
