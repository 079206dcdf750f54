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

namespace novelk {

namespace {

// The labels and values whose font the run sets to the symbol font.
constexpr UINT kSymbolTexts[] = {1047, 1048, 1049, 1050, 1052, 1054, 1056, 1057, 1058, 1102, 1059, 1035, 1187,
                                 1036, 1189, 1037, 1038, 1039, 1040, 1041, 1042, 1043, 1044, 1045, 1103, 1188};

constexpr common::CalcWindowIds kCalcWindowIds = common::CalcWindowIdsOf<CalcWindowItemIds>(
    IDC_CYCLE_CHANGE_LIMIT, IDC_CYCLE_CHANGE, IDC_VIEW_FACTOR_COUNT);

} // namespace

CCalcProgressDlg::CCalcProgressDlg(const ModelStore& model, std::function<void()> work)
    : CRegisteredCalcWindow(TheWindows(), TheAppHost(), IDD_CALC_PROGRESS, 400, kCalcWindowIds, kSymbolTexts,
                            std::move(work)),
      m_model(model)
{
}

BOOL CCalcProgressDlg::OnInitDialog()
{
    CRegisteredCalcWindow::OnInitDialog();
    const CalculationParameters& c = m_model.calc;
    ShowLimits({CalculationCycleCount(m_model), c.iterations, c.maxDeltaT, c.maxObjectDivergence,
                c.maxNodeDivergence, c.maxCycleChange});
    SetCaption(platform::LoadString(IDS_CALCULATION_CAPTION), m_model.dataFilePath, ".nvk");
    return TRUE;
}

CViewFactorProgressDlg::CViewFactorProgressDlg(std::function<void()> work)
    : common::CViewFactorWindow(IDD_VIEW_FACTOR_PROGRESS, IDC_VF_PROGRESS, TheAppHost(), TheWindows().activeProgress,
                                TheWindows().viewFactorProgress, {}, std::move(work))
{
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
