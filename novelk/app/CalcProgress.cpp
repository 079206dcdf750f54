// The calculation and view-factor windows (see CalcProgress.h). The engine's
// host reaches the open window through the window registry, which holds it
// only for the run.
#include "novelk/app/CalcProgress.h"

#include "novelk/app/AppEngineHost.h"
#include "novelk/app/OpenWindows.h"
#include "novelk/model/calc/CalcSystem.h"
#include "novelk/model/store/ModelStore.h"
#include "platform/core/StringTable.h"
#include "resources/novelk/NovelkIds.h"

#include <filesystem>

namespace novelk {

namespace {

// The labels and values whose font the run sets to the symbol font.
constexpr UINT kSymbolTexts[] = {1047, 1048, 1049, 1050, 1052, 1054, 1056, 1057, 1058, 1102, 1059, 1035, 1187,
                                 1036, 1189, 1037, 1038, 1039, 1040, 1041, 1042, 1043, 1044, 1045, 1103, 1188};

} // namespace

CCalcProgressDlg::CCalcProgressDlg(const ModelStore& model, std::function<void()> work)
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
    const CalculationParameters& c = m_model.calc;
    SetNumber(IDC_CYCLES_LIMIT, CalculationCycleCount(m_model));
    SetNumber(IDC_ITER_LIMIT, c.iterations);
    SetFloat(IDC_DT_LIMIT, c.maxDeltaT);
    SetFloat(IDC_OBJ_DIV_LIMIT, c.maxObjectDivergence);
    SetFloat(IDC_NODE_DIV_LIMIT, c.maxNodeDivergence);
    SetFloat(IDC_CYCLE_CHANGE_LIMIT, c.maxCycleChange);
    SetWindowText(platform::LoadString(IDS_CALCULATION_CAPTION) + " [" +
                  std::filesystem::path(m_model.dataFilePath).stem().string() + ".nvk]");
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

void CCalcProgressDlg::ShowIteration(const SolverReadouts& r)
{
    SetNumber(IDC_ITER, r.steps);
    SetFloat(IDC_DT, r.largestChange);
    SetFloat(IDC_OBJ_DIV, r.objectDivergence);
    SetFloat(IDC_NODE_DIV, r.nodeDivergence);
    SetFloat(IDC_CYCLE_CHANGE, r.cycleChange);
}

CViewFactorProgressDlg::CViewFactorProgressDlg(std::function<void()> work)
    : common::CProgressWindowBase(IDD_VIEW_FACTOR_PROGRESS, IDC_VF_PROGRESS, 400, TheAppHost(),
                                  TheWindows().activeProgress),
      m_work(std::move(work))
{
}

CViewFactorProgressDlg::~CViewFactorProgressDlg()
{
    if (TheWindows().viewFactorProgress == this)
        TheWindows().viewFactorProgress = nullptr;
}

void CViewFactorProgressDlg::RunInWindow()
{
    TheWindows().viewFactorProgress = this;
    if (m_work)
        m_work();
    TheWindows().viewFactorProgress = nullptr;
}

void RunProgressDialog(ProgressWindow window, const std::function<void()>& work)
{
    if (window == ProgressWindow::Calculation) {
        CCalcProgressDlg dlg(TheEngine().model, work);
        dlg.DoModal();
        return;
    }
    CViewFactorProgressDlg dlg(work);
    dlg.DoModal();
}

} // namespace novelk
