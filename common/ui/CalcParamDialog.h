// The Calculation Parameters dialog of the steady programs (Novelk,
// Parven): the radiation model with its values, the iteration limits of
// cycles and solver, the CEN recalculation and the airspace temperature
// difference. The radiation controls are enabled while the model has
// radiating colours, the CEN controls while it has colours with a surface
// rule, the cycle controls while cycles are run. Set As Default checks the
// values first (a value out of range keeps the dialog open), has them
// stored as the program's defaults and ends the dialog as OK does. The
// controls and what the model has are the program's; storing the defaults
// is given through a virtual function.
#pragma once
#include "common/ui/CalcParamFields.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/Resources.h"

#include <array>

namespace common {

struct CalcParamDialogIds {
    UINT dialog = 0;
    UINT setAsDefault = 0;
    UINT linear = 0, nonLinear = 0; // the radiation model's radio pair
    UINT cenYes = 0, cenNo = 0;     // the CEN recalculation's radio pair
    // The controls enabled only while cycles are run (0: none).
    std::array<UINT, 2> cycleControls{};
    CalcParamControls values;
};

// The ids of a program's dialog whose controls are the enumerators of
// Controls under the names the programs share (IDC_PARAM_SET_AS_DEFAULT,
// IDC_LINEAR, IDC_CYCLES ...; the smallest view factor and the rays where the
// dialog has them), with the dialog's own id and the controls it enables only
// while cycles are run.
template <class Controls>
constexpr CalcParamDialogIds CalcParamDialogIdsOf(UINT dialog, std::array<UINT, 2> cycleControls)
{
    CalcParamDialogIds ids{.dialog = dialog,
                           .setAsDefault = Controls::IDC_PARAM_SET_AS_DEFAULT,
                           .linear = Controls::IDC_LINEAR,
                           .nonLinear = Controls::IDC_NON_LINEAR,
                           .cenYes = Controls::IDC_CEN_YES,
                           .cenNo = Controls::IDC_CEN_NO,
                           .cycleControls = cycleControls,
                           .values = {.cycles = Controls::IDC_CYCLES,
                                      .iterations = Controls::IDC_ITERATIONS,
                                      .maxDeltaT = Controls::IDC_MAX_DT,
                                      .maxCycleChange = Controls::IDC_MAX_CYCLE_DT,
                                      .maxObjectDivergence = Controls::IDC_MAX_OBJ_DIV,
                                      .maxNodeDivergence = Controls::IDC_MAX_NODE_DIV,
                                      .hrBlack = Controls::IDC_HR_BLACK,
                                      .airspaceDeltaT = Controls::IDC_AIRSPACE_DT}};
    if constexpr (requires { Controls::IDC_RAYS; }) {
        ids.values.minViewFactor = Controls::IDC_MIN_VIEW_FACTOR;
        ids.values.rays = Controls::IDC_RAYS;
    }
    return ids;
}

// The dialog's template from its top: the caption "Calculation Parameters"
// and the group "Radiation" (radiationGroup: its id) with the Linear and
// Non-linear choice. The program adds its fields and groups below.
platform::DialogTemplate CalcParamDialogTemplateTop(UINT dialog, UINT linear, UINT nonLinear,
                                                    UINT radiationGroup);

// What the model calculated has, which enables the gated controls.
struct CalcParamModelFacts {
    bool radiating = false; // colours that radiate
    bool longWave = false;  // colours with a surface rule
};

class CCalcParamDialog : public CDialog {
  public:
    CCalcParamDialog(const CalcParamDialogIds& ids, CalcParamModelFacts facts, CWnd* parent);

    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnCmdMsg(UINT nID, int nCode, CCmdUI* pCmdUI) override;

    int m_radiation = 0; // 0 linear, 1 non-linear
    int m_cen = 0;       // 0 yes, 1 no
    CalcParamValues m_values;
    // Set when the dialog ended through Set As Default.
    bool m_setAsDefault = false;

  protected:
    // Stores the dialog's values, checked, as the program's defaults.
    virtual void StoreAsDefaults() = 0;

  private:
    void OnSetAsDefault();
    // The enabled state of a control of the gated groups; false for any
    // other control.
    bool UpdateControl(UINT id, CCmdUI& ui);

    const CalcParamDialogIds& m_ids;
    CalcParamModelFacts m_facts;
};

} // namespace common
