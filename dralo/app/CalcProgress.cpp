// The calculation window (see CalcProgress.h). The engine's host reaches the
// open window through the window registry, which holds it only for the run.
#include "dralo/app/CalcProgress.h"

#include "dralo/app/AppEngineHost.h"
#include "dralo/app/OpenWindows.h"
#include "dralo/model/calc/CalcSystem.h"
#include "platform/core/StringTable.h"
#include "resources/dralo/DraloIds.h"

#include <cstdio>
#include <string>

namespace dralo {

namespace {

// The labels and values whose font the run sets to the symbol font.
constexpr UINT kSymbolTexts[] = {1154, 1155, 1156, 1157, 1158, 1159, 1160, 1161, 1162, 1163, 1164, 1165, 1071,
                                 1072, 1073, 1074, 1075, 1076, 1077, 1078, 1079, 1080, 1081, 1125, 1167};
constexpr int kProgressRange = 2400;

constexpr common::CalcWindowIds kIds =
    common::CalcWindowIdsOf<CalcWindowItemIds>(0, 0, IDC_VIEW_FACTOR_COUNT);

} // namespace

CCalcProgressDlg::CCalcProgressDlg(const BitmapModel& model, std::function<void()> work)
    : CRegisteredCalcWindow(TheWindows(), TheAppHost(), IDD_CALC_PROGRESS, kProgressRange, kIds, kSymbolTexts,
                            std::move(work)),
      m_model(model)
{
}

BOOL CCalcProgressDlg::OnInitDialog()
{
    CRegisteredCalcWindow::OnInitDialog();
    const CalcParameters& c = m_model.calc;
    ShowLimits({CalculationCycleCount(m_model), c.iter, c.mxdt, c.mxod, c.mxnd, 0});
    SetCaption(platform::LoadString(IDS_CALCULATION_CAPTION), m_model.dataFilePath, ".drl");
    return TRUE;
}

void CCalcProgressDlg::ShowTriangleCount(long long triangles)
{
    SetNumber(IDC_TRIANGLE_COUNT, triangles);
}

std::string CCalcProgressDlg::FormatReadOut(double value) const
{
    char text[32];
    std::snprintf(text, sizeof text, "%.3g", value);
    return text;
}

} // namespace dralo
