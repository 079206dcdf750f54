// Dralo's dialog templates: the calculation window, About, and the shared
// material database and patterns dialogs (Dralo's patterns dialog has a
// caption and OK and Cancel); and the splash picture. Controls sit on a grid
// of rows and columns; the dialogs lay themselves out.
#include "common/ui/DialogTemplates.h"
#include "common/ui/DlgMaterialDatabase.h"
#include "common/ui/DlgPatterns.h"
#include "platform/ui/Resources.h"
#include "resources/dralo/DraloIds.h"

#include <utility>

namespace dralo {

namespace {

using common::TplText;
using platform::Ctl;
using platform::DialogTemplate;

// "DRALO - Calculation": column heads, the current values the engine writes
// beside their stopping criteria, the cycle and the node, triangle and
// view-factor counts.
DialogTemplate CalcProgress()
{
    DialogTemplate t{IDD_CALC_PROGRESS, "DRALO - Calculation"};
    auto& c = t.controls;
    const std::pair<UINT, const char*> heads[] = {{1154, "Cycle\n[-]"},
                                                  {1155, "Step\n[-]"},
                                                  {1156, "max d\xCE\xB8\n[°C]"},
                                                  {1157, "Obj. div.\n[%]"},
                                                  {1158, "Node div.\n[%]"}};
    int col = 1;
    for (auto [id, text] : heads)
        c.push_back(TplText(text, 0, col++, id));
    c.push_back(TplText("Current iteration", 1, 0, 1159));
    c.push_back(TplText("Stopping criteria", 2, 0, 1160));
    const UINT now[] = {IDC_CYCLE, IDC_ITER, IDC_DT, IDC_OBJ_DIV, IDC_NODE_DIV};
    const UINT limit[] = {IDC_CYCLES_LIMIT, IDC_ITER_LIMIT, IDC_DT_LIMIT, IDC_OBJ_DIV_LIMIT, IDC_NODE_DIV_LIMIT};
    const char* initial[] = {"1", "10000", "1e-06", "1e-05", "0.01"};
    for (int i = 0; i < 5; ++i) {
        c.push_back(TplText("", 1, i + 1, now[i]));
        c.push_back(TplText(initial[i], 2, i + 1, limit[i]));
    }
    c.push_back(TplText("Nodes", 3, 0, 1162));
    c.push_back(TplText("", 3, 1, IDC_NODE_COUNT));
    c.push_back(TplText("Triangles", 3, 2, 1164));
    c.push_back(TplText("", 3, 3, IDC_TRIANGLE_COUNT));
    c.push_back(TplText("Viewfactors", 4, 0, 1165));
    c.push_back(TplText("", 4, 1, IDC_VIEW_FACTOR_COUNT));
    c.push_back({Ctl::Progress, IDC_CALC_PROGRESS, "", 5, 0, 1, 6});
    c.push_back(TplText("<Esc> : interrupt calculation", 6, 0, 1163));
    return t;
}

DialogTemplate About()
{
    DialogTemplate t{IDD_ABOUT, "About DRALO"};
    t.controls = {TplText("DRALO", 0, 0),
                  TplText("Two-dimensional steady-state heat transfer through a bitmap section", 1, 0),
                  common::TplButton(IDOK, "OK", 2, 0)};
    return t;
}

} // namespace

void RegisterDraloMenus();
void RegisterDraloCommandDialogs();
void RegisterDraloEditDialogs();
void RegisterOutputResources();

void RegisterDraloResources()
{
    auto& r = platform::Resources::Get();
    r.AddDialog(CalcProgress());
    r.AddDialog(About());
    r.AddDialog(common::MaterialDatabaseDialogTemplate());
    r.AddDialog(common::PatternsDialogTemplate(true));
    // Built into the program (see dralo/app/CMakeLists.txt).
    r.AddBitmap(IDB_SPLASH, ":/dralo/Splash.bmp");
    RegisterDraloMenus();
    RegisterDraloCommandDialogs();
    RegisterDraloEditDialogs();
    RegisterOutputResources();
}

} // namespace dralo
