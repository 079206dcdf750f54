// The calculation and Calc Fill windows (see CalcProgress.h). The engine's
// host reaches the open window through the window registry, which holds it
// only for the run.
#include "parven/app/CalcProgress.h"

#include "parven/app/AppEngineHost.h"
#include "parven/app/OpenWindows.h"
#include "parven/model/calc/CalcSystem.h"
#include "platform/core/StringTable.h"
#include "resources/parven/ParvenIds.h"

#include <cstdio>
#include <filesystem>

namespace parven {

namespace {

// The labels and values whose font the run sets to the symbol font.
constexpr UINT kSymbolTexts[] = {1082, 1083, 1084, 1085, 1086, 1087, 1088, 1089, 1091, 1157, 1168, 1071, 1072,
                                 1073, 1074, 1075, 1076, 1077, 1078, 1079, 1080, 1081, 1093, 1095};

} // namespace

CCalcProgressDlg::CCalcProgressDlg(const ShapeModel& model, std::function<void()> work)
    : common::CProgressWindowBase(IDD_CALC_PROGRESS, IDC_CALC_PROGRESS, 400, TheAppHost(),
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
    const ModelSettings& s = m_model.settings;
    SetNumber(IDC_CYCLES_LIMIT, CalculationCycleCount(m_model));
    SetNumber(IDC_ITER_LIMIT, s.iter);
    SetFloat(IDC_DT_LIMIT, s.mxdt);
    SetFloat(IDC_OBJ_DIV_LIMIT, s.mxod);
    SetFloat(IDC_NODE_DIV_LIMIT, s.mxnd);
    SetFloat(IDC_CYCLE_CHANGE_LIMIT, s.mxdc);
    SetWindowText(platform::LoadString(IDS_CALCULATION_CAPTION) + " [" +
                  std::filesystem::path(m_model.dataFilePath).stem().string() + ".pvn]");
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

void CCalcProgressDlg::ShowIteration(const common::SolverReadouts& r)
{
    SetNumber(IDC_ITER, r.steps);
    SetFloat(IDC_DT, r.largestChange);
    SetFloat(IDC_OBJ_DIV, r.objectDivergence);
    SetFloat(IDC_NODE_DIV, r.nodeDivergence);
}

CCalcFillDlg::CCalcFillDlg(const MeshState& mesh, std::function<void()> work)
    : common::CProgressWindowBase(IDD_CALC_FILL, IDC_FILL_PROGRESS, 500, TheAppHost(), TheWindows().activeProgress),
      m_mesh(mesh), m_work(std::move(work))
{
}

CCalcFillDlg::~CCalcFillDlg()
{
    if (TheWindows().calcFill == this)
        TheWindows().calcFill = nullptr;
    if (TheWindows().fillMesh == &m_mesh)
        TheWindows().fillMesh = nullptr;
}

void CCalcFillDlg::RunInWindow()
{
    OpenWindows& w = TheWindows();
    w.calcFill = this;
    w.fillMesh = &m_mesh;
    if (m_work)
        m_work();
    w.fillMesh = nullptr;
    w.calcFill = nullptr;
}

void CCalcFillDlg::ShowProgress(long long done, long long total)
{
    if (total == 0) {
        SetReadOut(IDC_FILL_TEXT, "");
        return;
    }
    char text[64];
    std::snprintf(text, sizeof text, "%lld / %lld", done, total);
    SetReadOut(IDC_FILL_TEXT, text);
}

void CCalcFillDlg::ShowNodeCount(long long nodes)
{
    char text[128];
    std::snprintf(text, sizeof text, platform::LoadString(IDS_NODES).c_str(), static_cast<int>(nodes));
    SetReadOut(IDC_NODE_COUNT, text);
}

} // namespace parven
