// The calculation progress windows. The run starts from the first paint so
// that the window is on screen before the engine takes the thread; the
// engine's host reaches the window through the process-wide pointers, which
// are set only for the run. The run is the engine's own work of the window
// (RunProgressWork), which tidies up after a failure or Esc; the window then
// closes itself and keeps how the run ended for the command that started it.
#include "gelmar/app/CalcProgress.h"
#include "gelmar/graphics/OpenWindows.h"

#include "gelmar/app/AppEngineHost.h"
#include "gelmar/app/GraphViews.h"
#include "gelmar/model/Engine.h"
#include "gelmar/model/calc/CalcSystem.h"
#include "gelmar/model/radiation/SurfaceRules.h"
#include "gelmar/model/functions/Functions.h"
#include "gelmar/model/store/EngineServices.h"
#include "gelmar/model/store/Errors.h"
#include "gelmar/model/store/ModelStore.h"
#include "platform/core/StringTable.h"
#include "platform/ui/App.h"
#include "resources/gelmar/GelmarIds.h"

#include <QWidget>
#include <filesystem>

namespace gelmar {

CProgressDlgBase::CProgressDlgBase(UINT id, UINT progressId, int range)
    : common::CProgressWindowBase(id, progressId, range, TheAppHost(), TheWindows().activeProgress)
{
}

// The transient calculation.
CCalcProgressDlg::CCalcProgressDlg(ModelStore& model, RunState& run)
    : CProgressDlgBase(IDD_CALC_PROGRESS, IDC_CALC_PROGRESS, 2400), m_model(model), m_run(run)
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
    const ModelStore& s = m_model;
    const bool oneCycle = !HasTemperatureDependentMaterials(m_model, m_run.functions) &&
                          (s.linearRadiation == 1 || !HasRadiatingColours(m_model)) &&
                          (s.recalcCen == 0 || !HasRuleColours(m_model));
    SetNumber(IDC_CYCLES_LIMIT, oneCycle ? 1 : s.cycles);
    SetNumber(IDC_ITER_LIMIT, s.iterations);
    SetFloat(IDC_DT_LIMIT, s.maxDeltaT);
    SetFloat(IDC_OBJ_DIV_LIMIT, s.maxObjectDivergence);
    SetFloat(IDC_NODE_DIV_LIMIT, s.maxNodeDivergence);
    SetWindowText(platform::LoadString(IDS_CALCULATION_CAPTION) + " [" +
                  std::filesystem::path(s.dataFilePath).stem().string() + ".glm]");
    PlaceInMainWindowCorner();
    return TRUE;
}

// The lower right corner of the main window, 10 pixels in, reckoned from the
// two sizes alone (the main window's position does not enter).
void CCalcProgressDlg::PlaceInMainWindowCorner()
{
    CWnd* main = AfxGetMainWnd();
    if (!main || m_placing)
        return;
    m_placing = true;
    // The dialog lays itself out: settle its size before measuring it.
    if (QWidget* w = GetWidget())
        w->adjustSize();
    CRect m, d;
    main->GetWindowRect(&m);
    GetWindowRect(&d);
    SetWindowPos(nullptr, m.Width() - d.Width() - 10, m.Height() - d.Height() - 10, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER);
    m_placing = false;
}

void CCalcProgressDlg::OnSize(UINT nType, int cx, int cy)
{
    CDialog::OnSize(nType, cx, cy);
    if (Started())
        PlaceInMainWindowCorner();
}

WorkOutcome CCalcProgressDlg::Run()
{
    m_font.CreatePointFont(80, "Arial Symbol1");
    static const UINT texts[] = {1047, 1048, 1049, 1050, 1052, 1054, 1056, 1057, 1188,
                                 1058, 1102, 1035, 1036, 1037, 1038, 1039, 1040, 1041,
                                 1042, 1043, 1044, 1045, 1103, 1201, 1199, 1200};
    for (UINT id : texts)
        if (CWnd* w = GetDlgItem(id)) {
            w->SetFont(&m_font);
            w->UpdateWindow();
        }
    // The font changes the dialog's size: keep it in its corner.
    PlaceInMainWindowCorner();
    TheWindows().calcProgress = this;
    const WorkOutcome outcome = RunWork();
    if (!outcome.Normal() && TheWindows().isofluxActive)
        EndIsofluxDrawing();
    TheWindows().calcProgress = nullptr;
    return outcome;
}

void CCalcProgressDlg::ShowNodeCount(long long nodes)
{
    SetNumber(IDC_NODE_COUNT, nodes);
}

void CCalcProgressDlg::ShowViewFactorCount(long long pairs)
{
    SetNumber(IDC_VF_COUNT, pairs);
}

void CCalcProgressDlg::ShowCycle(int cycle)
{
    SetNumber(IDC_CYCLE, cycle);
    for (UINT id : {IDC_ITER, IDC_DT, IDC_OBJ_DIV, IDC_NODE_DIV})
        SetReadOut(id, "");
}

// Painted with the events the Esc check pumps, as the other read-outs: a
// paint of the whole window at every step took longer than a short step.
void CCalcProgressDlg::ShowTimeStep(long long t, long long startup, long long end)
{
    if (t == 0) {
        SetReadOut(IDC_TIME_LABEL, platform::LoadString(IDS_TIME_STEP));
        SetReadOut(IDC_TIME_END, FormatTimeDHMS(end));
    } else if (t == -startup) {
        SetReadOut(IDC_TIME_LABEL, platform::LoadString(IDS_STARTUP_TIME_STEP));
        SetReadOut(IDC_TIME_END, FormatTimeDHMS(startup));
    }
    if (t < 0)
        t += startup;
    SetReadOut(IDC_TIME_NOW, FormatTimeDHMS(t));
    for (UINT id : {IDC_ITER, IDC_DT, IDC_OBJ_DIV, IDC_NODE_DIV})
        SetReadOut(id, "");
}

void CCalcProgressDlg::ShowIteration(long long iteration, double maxDeltaT, double objectDivergence,
                                     double nodeDivergence)
{
    SetNumber(IDC_ITER, iteration);
    SetFloat(IDC_DT, maxDeltaT);
    SetFloat(IDC_OBJ_DIV, objectDivergence);
    SetFloat(IDC_NODE_DIV, nodeDivergence);
}

// The solar fluxes.
CSolarFluxProgressDlg::CSolarFluxProgressDlg()
    : CProgressDlgBase(IDD_SOLAR_FLUX_PROGRESS, IDC_CALC_PROGRESS, 2400)
{
}

CSolarFluxProgressDlg::~CSolarFluxProgressDlg()
{
    if (TheWindows().solarProgress == this)
        TheWindows().solarProgress = nullptr;
}

WorkOutcome CSolarFluxProgressDlg::Run()
{
    TheWindows().solarProgress = this;
    const WorkOutcome outcome = RunWork();
    TheWindows().solarProgress = nullptr;
    return outcome;
}

void CSolarFluxProgressDlg::ShowNodeCount(long long nodes)
{
    SetNumber(IDC_NODE_COUNT, nodes);
}

void CSolarFluxProgressDlg::ShowViewFactorCount(long long pairs)
{
    SetNumber(IDC_VF_COUNT, pairs);
}

void CSolarFluxProgressDlg::ShowTimeStep(long long t, long long end)
{
    SetDlgItemText(IDC_TIME_LABEL, platform::LoadString(IDS_TIME_STEP));
    SetDlgItemText(IDC_TIME_END, FormatTimeDHMS(end));
    SetDlgItemText(IDC_TIME_NOW, FormatTimeDHMS(t));
    UpdateWindow();
}

// The view factors.
CViewFactorProgressDlg::CViewFactorProgressDlg()
    : CProgressDlgBase(IDD_VIEW_FACTOR_PROGRESS, IDC_VF_PROGRESS, 400)
{
}

CViewFactorProgressDlg::~CViewFactorProgressDlg()
{
    if (TheWindows().viewFactorProgress == this)
        TheWindows().viewFactorProgress = nullptr;
}

WorkOutcome CViewFactorProgressDlg::Run()
{
    TheWindows().viewFactorProgress = this;
    const WorkOutcome outcome = RunWork();
    TheWindows().viewFactorProgress = nullptr;
    return outcome;
}

WorkOutcome RunProgressDialog(ProgressWindow window, ModelStore& model, RunState& run, const ProgressWork& work)
{
    switch (window) {
    case ProgressWindow::Calculation: {
        CCalcProgressDlg dlg(model, run);
        dlg.SetWork(work);
        dlg.DoModal();
        return dlg.Outcome();
    }
    case ProgressWindow::SolarFluxes: {
        CSolarFluxProgressDlg dlg;
        dlg.SetWork(work);
        dlg.DoModal();
        return dlg.Outcome();
    }
    case ProgressWindow::ViewFactors:
        break;
    }
    CViewFactorProgressDlg dlg;
    dlg.SetWork(work);
    dlg.DoModal();
    return dlg.Outcome();
}

} // namespace gelmar
