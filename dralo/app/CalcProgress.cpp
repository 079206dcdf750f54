// The calculation window (see CalcProgress.h). The engine's host reaches the
// open window through the window registry, which holds it only for the run.
#include "dralo/app/CalcProgress.h"

#include "dralo/app/AppEngineHost.h"
#include "dralo/app/OpenWindows.h"
#include "dralo/model/calc/CalcSystem.h"
#include "platform/core/StringTable.h"
#include "resources/dralo/DraloIds.h"

#include <cstdio>
#include <filesystem>
#include <string>

namespace dralo {

namespace {

// The labels and values whose font the run sets to the symbol font.
constexpr UINT kSymbolTexts[] = {1154, 1155, 1156, 1157, 1158, 1159, 1160, 1161, 1162, 1163, 1164, 1165, 1071,
                                 1072, 1073, 1074, 1075, 1076, 1077, 1078, 1079, 1080, 1081, 1125, 1167};
constexpr int kProgressRange = 2400;

// The solver's read-outs, "%.3g".
std::string Format3g(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.3g", value);
    return text;
}

} // namespace

CCalcProgressDlg::CCalcProgressDlg(const BitmapModel& model, std::function<void()> work)
    : common::CProgressWindowBase(IDD_CALC_PROGRESS, IDC_CALC_PROGRESS, kProgressRange, TheAppHost(),
                                  TheWindows().activeProgress),
      m_model(model), m_work(std::move(work))
{
}

CCalcProgressDlg::~CCalcProgressDlg()
{
    if (TheWindows().calcProgress == this)
        TheWindows().calcProgress = nullptr;
}

BOOL CCalcProgressDlg::OnInitDialog()
{
    common::CProgressWindowBase::OnInitDialog();
    const CalcParameters& c = m_model.calc;
    SetNumber(IDC_CYCLES_LIMIT, CalculationCycleCount(m_model));
    SetNumber(IDC_ITER_LIMIT, c.iter);
    SetFloat(IDC_DT_LIMIT, c.mxdt);
    SetFloat(IDC_OBJ_DIV_LIMIT, c.mxod);
    SetFloat(IDC_NODE_DIV_LIMIT, c.mxnd);
    SetWindowText(platform::LoadString(IDS_CALCULATION_CAPTION) + " [" +
                  std::filesystem::path(m_model.dataFilePath).stem().string() + ".drl]");
    return TRUE;
}

void CCalcProgressDlg::RunInWindow()
{
    m_font.CreatePointFont(80, "Arial Symbol1");
    for (UINT id : kSymbolTexts)
        if (CWnd* w = GetDlgItem(id)) {
            w->SetFont(&m_font);
            w->UpdateWindow();
        }
    TheWindows().calcProgress = this;
    if (m_work)
        m_work();
    TheWindows().calcProgress = nullptr;
}

void CCalcProgressDlg::ShowTriangleCount(long long triangles)
{
    SetNumber(IDC_TRIANGLE_COUNT, triangles);
}

void CCalcProgressDlg::ShowNodeCount(long long nodes)
{
    SetNumber(IDC_NODE_COUNT, nodes);
}

void CCalcProgressDlg::ShowViewFactorCount(long long pairs)
{
    SetNumber(IDC_VIEW_FACTOR_COUNT, pairs);
}

void CCalcProgressDlg::ShowCycle(int cycle)
{
    SetNumber(IDC_CYCLE, cycle);
    for (UINT id : {IDC_ITER, IDC_DT, IDC_OBJ_DIV, IDC_NODE_DIV})
        SetDlgItemText(id, "");
}

void CCalcProgressDlg::ShowIteration(const SolverReadouts& r)
{
    SetNumber(IDC_ITER, r.steps);
    SetReadOut(IDC_DT, Format3g(r.largestChange));
    SetReadOut(IDC_OBJ_DIV, Format3g(r.objectDivergence));
    SetReadOut(IDC_NODE_DIV, Format3g(r.nodeDivergence));
}

} // namespace dralo
