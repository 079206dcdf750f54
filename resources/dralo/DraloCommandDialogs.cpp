// The templates of Dralo's command dialogs: Title, Calculation Parameters
// and Cavity Emissivities.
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

DialogTemplate CalcParameters()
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
    for (auto [id, text] : fields) {
        c.push_back(TplText(text, row, 0));
        c.push_back(TplEdit(id, row++, 1));
    }
    c.push_back(TplCheck(IDC_CP_LINEAR, "&Linear radiation", row++, 0));
    c.push_back(TplCheck(IDC_CP_RECALC, "&Recalculate before each iteration cycle", row++, 0));
    c.push_back(TplCheck(IDC_CP_SOLUTION, "Use &solution temperatures", row++, 0));
    c.push_back(TplCheck(IDC_CP_SYMMETRY, "Bitmap b&order is axis of symmetry", row++, 0));
    c.push_back(common::TplButton(IDC_DRALO_SET_AS_DEFAULT, "Set As Default", row, 0));
    common::AddOkCancel(t, row, 1);
    return t;
}

} // namespace

void RegisterDraloCommandDialogs()
{
    auto& r = platform::Resources::Get();
    r.AddDialog(common::TitleTemplate(IDD_TITLE));
    r.AddDialog(CalcParameters());
    r.AddDialog(common::CavityEmissivitiesTemplate(IDD_CAVITY_EMISSIVITIES, IDC_EMISSIVITY_1, IDC_EMISSIVITY_2));
}

} // namespace dralo
