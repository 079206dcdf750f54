// The calculation and Calc Fill windows (see CalcProgress.h). The engine's
// host reaches the open window through the window registry, which holds it
// only for the run.
#include "parven/app/CalcProgress.h"

#include "parven/app/AppEngineHost.h"
#include "parven/app/OpenWindows.h"
#include "parven/model/calc/CalcSystem.h"
#include "platform/core/StringTable.h"
#include "resources/parven/ParvenIds.h"

#include <QFontMetrics>
#include <QWidget>
#include <cstdio>
#include <filesystem>

namespace parven {

namespace {

// The labels and values whose font the run sets to the symbol font.
constexpr UINT kSymbolTexts[] = {1082, 1083, 1084, 1085, 1086, 1087, 1088, 1089, 1091, 1157, 1168, 1071, 1072,
                                 1073, 1074, 1075, 1076, 1077, 1078, 1079, 1080, 1081, 1093, 1095};

constexpr common::CalcWindowIds kCalcWindowIds =
    common::CalcWindowIdsOf<CalcWindowItemIds>(IDC_CYCLE_CHANGE_LIMIT, 0, IDC_VIEW_FACTOR_COUNT);

} // namespace

CCalcProgressDlg::CCalcProgressDlg(const ShapeModel& model, std::function<void()> work)
    : CRegisteredCalcWindow(TheWindows(), TheAppHost(), IDD_CALC_PROGRESS, 400, kCalcWindowIds, kSymbolTexts,
                            std::move(work)),
      m_model(model)
{
}

BOOL CCalcProgressDlg::OnInitDialog()
{
    CRegisteredCalcWindow::OnInitDialog();
    const ModelSettings& s = m_model.settings;
    // The cycle count is derived from the model; the other limits come straight from its settings.
    ShowLimits({CalculationCycleCount(m_model), s.iter, s.mxdt, s.mxod, s.mxnd, s.mxdc});
    // The caption is built from the loaded string, the model's data file path and the ".pvn"
    // extension.
    SetCaption(platform::LoadString(IDS_CALCULATION_CAPTION), m_model.dataFilePath, ".pvn");
    return TRUE;
}

namespace {

// The heads, row titles and Esc line shown at once when the run starts.
constexpr UINT kViewFactorLabels[] = {1082, 1083, 1084, 1085, 1086, 1087, 1088, 1089};

} // namespace

CViewFactorProgressDlg::CViewFactorProgressDlg(std::function<void()> work)
    : common::CViewFactorWindow(IDD_VIEW_FACTOR_PROGRESS, IDC_VF_PROGRESS, TheAppHost(), TheWindows().activeProgress,
                                TheWindows().viewFactorProgress, kViewFactorLabels, std::move(work))
{
}

CCalcFillDlg::CCalcFillDlg(const MeshState& mesh, std::function<void()> work)
    : common::CProgressWindowBase(IDD_CALC_FILL, IDC_FILL_PROGRESS, 500, TheAppHost(), TheWindows().activeProgress),
      m_mesh(mesh), m_work(std::move(work))
{
}

CCalcFillDlg::~CCalcFillDlg()
{
    // The registry is cleared only while it still points at this window and its mesh, so a window
    // registered later stays registered.
    if (TheWindows().calcFill == this)
        TheWindows().calcFill = nullptr;
    if (TheWindows().fillMesh == &m_mesh)
        TheWindows().fillMesh = nullptr;
}

BOOL CCalcFillDlg::OnInitDialog()
{
    CProgressWindowBase::OnInitDialog();
    if (CWnd* counter = GetDlgItem(IDC_FILL_TEXT))
        if (QWidget* label = counter->GetWidget())
            label->setMinimumWidth(QFontMetrics(label->font()).horizontalAdvance("0000000000 / 0000000000 "));
    return TRUE;
}

void CCalcFillDlg::RunInWindow()
{
    OpenWindows& w = TheWindows();
    // The registry holds this window and its mesh only while the work runs, and RunInWindow clears
    // both when the work returns. With no work function nothing runs.
    w.calcFill = this;
    w.fillMesh = &m_mesh;
    if (m_work)
        m_work();
    w.fillMesh = nullptr;
    w.calcFill = nullptr;
}

void CCalcFillDlg::ShowProgress(long long done, long long total)
{
    // A total of 0 blanks the read-out.
    if (total == 0) {
        SetReadOut(IDC_FILL_TEXT, "");
        return;
    }
    char text[64];
    // For example, done = 150 and total = 1200 show "150 / 1200".
    std::snprintf(text, sizeof text, "%lld / %lld", done, total);
    SetReadOut(IDC_FILL_TEXT, text);
}

void CCalcFillDlg::ShowNodeCount(long long nodes)
{
    char text[128];
    // The IDS_NODES string is the format, and its %d takes the count cut to int.
    std::snprintf(text, sizeof text, platform::LoadString(IDS_NODES).c_str(), static_cast<int>(nodes));
    SetReadOut(IDC_NODE_COUNT, text);
}

} // namespace parven
