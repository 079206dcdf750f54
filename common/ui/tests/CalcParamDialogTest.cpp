// The steady programs' Calculation Parameters dialog over a model given by
// two flags: each group of controls is enabled by its own rule (radiation
// by radiating colours, CEN by colours with a surface rule, the cycle
// controls while cycles are run), and Set As Default stores only values
// that pass their checks, then ends the dialog as OK does.
#include "common/ui/CalcParamDialog.h"

#include "platform/ui/Resources.h"
#include "platform/ui/TestHook.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <vector>

using namespace common;

namespace {

// The ids of the two radio pairs and of Set As Default; the edit fields take 101 to 110, as
// SetUp's loop creates them.
constexpr UINT kLinear = 201, kNonLinear = 202, kCenYes = 203, kCenNo = 204, kSetAsDefault = 205;
// Maps each control of the template built in SetUp to its role in the dialog. cycleControls names
// 101 and 104, the cycles and the change between cycles, as the controls the first test expects to
// be enabled only while cycles are run.
constexpr CalcParamDialogIds kIds{.dialog = 30991,
                                  .setAsDefault = kSetAsDefault,
                                  .linear = kLinear,
                                  .nonLinear = kNonLinear,
                                  .cenYes = kCenYes,
                                  .cenNo = kCenNo,
                                  .cycleControls = {101, 104},
                                  .values = {.cycles = 101,
                                             .iterations = 102,
                                             .maxDeltaT = 103,
                                             .maxCycleChange = 104,
                                             .maxObjectDivergence = 105,
                                             .maxNodeDivergence = 106,
                                             .hrBlack = 107,
                                             .minViewFactor = 108,
                                             .rays = 109,
                                             .airspaceDeltaT = 110}};

// Counts and copies the values in place of storing them, so a test can see whether Set As Default
// got through the checks.
class CTestDialog : public CCalcParamDialog {
  public:
    // The two flags form the model the enabling rules read: radiating colours, and colours with a
    // surface rule.
    CTestDialog(bool radiating, bool longWave) : CCalcParamDialog(kIds, {radiating, longWave}, nullptr)
    {
        // Every value starts inside its field's range, so only a field a test changes can fail its
        // check.
        m_values = {.cycles = 5,
                    .iterations = 100,
                    .maxDeltaT = 0.001f,
                    .maxCycleChange = 0.001f,
                    .maxObjectDivergence = 1,
                    .maxNodeDivergence = 1,
                    .hrBlack = 5.1f,
                    .minViewFactor = 0.0001f,
                    .rays = 100,
                    .airspaceDeltaT = 10};
    }
    // The second test expects 0 after a rejected click and 1 after an accepted one.
    int stored = 0;
    CalcParamValues defaults;

  protected:
    // The second test shows this is not reached while a field fails its check.
    void StoreAsDefaults() override
    {
        ++stored;
        // The second test reads 1234 here, so m_values already holds the typed values by the time
        // this runs.
        defaults = m_values;
    }
};

class CalcParamDialog : public ::testing::Test {
  protected:
    void SetUp() override
    {
        // Each edit field sits in its own column of row 0; the radio buttons and push buttons fill
        // row 1.
        platform::DialogTemplate t{kIds.dialog, "Calculation"};
        for (UINT id = 101; id <= 110; ++id)
            t.controls.push_back({platform::Ctl::Edit, id, "", int(id - 101), 0});
        // WS_GROUP on kLinear and kCenYes starts each pair as its own radio group, and on Set As
        // Default it closes the second group, so choosing in one pair leaves the other pair's
        // choice alone.
        t.controls.push_back({platform::Ctl::RadioButton, kLinear, "Linear", 0, 1, 1, 1, WS_GROUP});
        t.controls.push_back({platform::Ctl::RadioButton, kNonLinear, "Non-linear", 1, 1});
        t.controls.push_back({platform::Ctl::RadioButton, kCenYes, "Yes", 2, 1, 1, 1, WS_GROUP});
        t.controls.push_back({platform::Ctl::RadioButton, kCenNo, "No", 3, 1});
        t.controls.push_back(
            {platform::Ctl::PushButton, kSetAsDefault, "Set As Default", 4, 1, 1, 1, WS_GROUP});
        t.controls.push_back({platform::Ctl::DefPushButton, IDOK, "OK", 5, 1});
        t.controls.push_back({platform::Ctl::PushButton, IDCANCEL, "Cancel", 6, 1});
        platform::Resources::Get().AddDialog(t);
        // Each test queues its own dialog script; TearDown resets the hook as well.
        platform::TestHook::Get().Reset();
        platform::TestHook::Get().Enable();
    }
    void TearDown() override { platform::TestHook::Get().Reset(); }
};

TEST_F(CalcParamDialog, EachGroupOfControlsFollowsItsOwnRule)
{
    struct Case {
        bool radiating, longWave;
        // These indexes are put straight into m_radiation and m_cen.
        int radiation, cen; // 0 linear / yes, 1 non-linear / no
        bool cycles;        // the cycle controls enabled
    };
    // Cycles run when radiating colours meet non-linear radiation, or
    // colours with a surface rule meet the CEN recalculation.
    const Case cases[] = {
        {false, false, 1, 0, false}, {true, false, 0, 0, false}, {true, false, 1, 1, true},
        {false, true, 0, 1, false},  {false, true, 0, 0, true},  {true, true, 0, 1, false},
    };
    // Traced rows: radiating with non-linear (1) runs cycles, and a surface rule with CEN yes (0)
    // runs them. Radiating with linear, or a surface rule with CEN no, leaves them off, and so do
    // radio choices whose flag is off.
    for (const Case& c : cases) {
        // A new dialog for each case, so no case sees the choices of an earlier one.
        CTestDialog dlg(c.radiating, c.longWave);
        dlg.m_radiation = c.radiation;
        dlg.m_cen = c.cen;
        platform::TestHook::Get().PushDialogScript([&](CDialog& d) {
            // Runs the dialog's update handlers, so the enabled states reflect m_radiation and
            // m_cen before they are read; with FALSE, a control that has no handler is left
            // enabled.
            d.UpdateDialogControls(&d, FALSE);
            // The radiation group (both radio buttons, hrBlack 107, minViewFactor 108 and rays
            // 109) follows the radiating flag alone.
            for (UINT id : {kLinear, kNonLinear, UINT(107), UINT(108), UINT(109)})
                EXPECT_EQ(d.GetDlgItem(id)->IsWindowEnabled() != 0, c.radiating) << id;
            // The CEN radio buttons and airspaceDeltaT 110 follow the surface-rule flag alone.
            for (UINT id : {kCenYes, kCenNo, UINT(110)})
                EXPECT_EQ(d.GetDlgItem(id)->IsWindowEnabled() != 0, c.longWave) << id;
            for (UINT id : {UINT(101), UINT(104)})
                EXPECT_EQ(d.GetDlgItem(id)->IsWindowEnabled() != 0, c.cycles) << id;
            // Iterations, max delta T and the two divergences belong to no group and stay enabled
            // in every case.
            for (UINT id : {UINT(102), UINT(103), UINT(105), UINT(106)})
                EXPECT_TRUE(d.GetDlgItem(id)->IsWindowEnabled()) << id;
            // Cancel ends the modal loop, so DoModal returns and the next case can build its own
            // dialog.
            d.ClickButton(IDCANCEL);
        });
        dlg.DoModal();
    }
}

TEST_F(CalcParamDialog, SetAsDefaultStoresOnlyCheckedValuesAndEndsAsOk)
{
    CTestDialog dlg(true, true);
    platform::TestHook::Get().PushDialogScript([&](CDialog& d) {
        // Iterations refuse anything below 1, so this click must fail the check.
        d.SetDlgItemText(102, "0"); // below the iterations' range
        d.ClickButton(kSetAsDefault);
        // A refused Set As Default leaves the dialog open and calls nothing.
        EXPECT_FALSE(d.IsEnded());
        EXPECT_EQ(dlg.stored, 0);
        d.SetDlgItemText(102, "1234");
        // The second click passes the checks, stores the values and ends the dialog.
        d.ClickButton(kSetAsDefault);
    });
    // The dialog ends with IDOK, as OK would end it.
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.stored, 1);
    EXPECT_EQ(dlg.defaults.iterations, 1234);
    EXPECT_EQ(dlg.m_values.iterations, 1234);
    // m_setAsDefault tells the caller that the values were also stored as defaults.
    EXPECT_TRUE(dlg.m_setAsDefault);
}

// Two programs' controls under the shared names: one dialog with the view
// factor and rays fields, one without them.
struct ControlsWithRays {
    enum Id : UINT {
        IDC_PARAM_SET_AS_DEFAULT = 501,
        IDC_LINEAR,
        IDC_NON_LINEAR,
        IDC_HR_BLACK,
        IDC_MIN_VIEW_FACTOR,
        IDC_RAYS,
        IDC_CYCLES,
        IDC_ITERATIONS,
        IDC_MAX_DT,
        IDC_MAX_OBJ_DIV,
        IDC_MAX_NODE_DIV,
        IDC_CEN_YES,
        IDC_CEN_NO,
        IDC_AIRSPACE_DT,
        IDC_MAX_CYCLE_DT,
    };
};
struct ControlsWithoutRays {
    enum Id : UINT {
        IDC_PARAM_SET_AS_DEFAULT = 601,
        IDC_LINEAR,
        IDC_NON_LINEAR,
        IDC_HR_BLACK,
        IDC_CYCLES,
        IDC_ITERATIONS,
        IDC_MAX_DT,
        IDC_MAX_OBJ_DIV,
        IDC_MAX_NODE_DIV,
        IDC_CEN_YES,
        IDC_CEN_NO,
        IDC_AIRSPACE_DT,
        IDC_MAX_CYCLE_DT,
    };
};

// Collects every id that the ids struct gives a field or button, drops the zeros of the fields the
// dialog lacks, and sorts them. A control named twice stays in twice and so fails the comparison
// with the gap-free range. The dialog id and cycleControls are left out.
std::vector<UINT> ControlsNamed(const CalcParamDialogIds& ids)
{
    const CalcParamControls& v = ids.values;
    std::vector<UINT> all = {ids.setAsDefault,    ids.linear,
                             ids.nonLinear,       ids.cenYes,
                             ids.cenNo,           v.cycles,
                             v.iterations,        v.maxDeltaT,
                             v.maxCycleChange,    v.maxObjectDivergence,
                             v.maxNodeDivergence, v.hrBlack,
                             v.minViewFactor,     v.rays,
                             v.airspaceDeltaT};
    // For ControlsWithoutRays, rays and minViewFactor are 0 and vanish here, leaving 601 to 613.
    std::erase(all, 0u);
    // The struct lists its fields in an order other than the enumerations', so sorting lets the
    // result be compared with a counted range.
    std::sort(all.begin(), all.end());
    return all;
}

TEST(CalcParamDialogIds, EveryControlOfTheProgramsEnumerationNamesOneFieldAndNoOther)
{
    // Each enumeration numbers its controls without gaps from its first, so
    // the fields named are exactly that range; a dialog without the rays
    // leaves the view-factor fields unnamed.
    struct Case {
        CalcParamDialogIds ids;
        UINT first, count;
        bool rays;
    };
    const Case cases[] = {
        {CalcParamDialogIdsOf<ControlsWithRays>(30991, {ControlsWithRays::IDC_CYCLES}), 501, 15, true},
        {CalcParamDialogIdsOf<ControlsWithoutRays>(30992, {}), 601, 13, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.first);
        // For the first case this builds 501, 502, …, 515; the enumeration's 15 names leave no
        // gap.
        std::vector<UINT> expected(c.count);
        for (UINT i = 0; i < c.count; ++i)
            expected[i] = c.first + i;
        EXPECT_EQ(ControlsNamed(c.ids), expected);
        // Both view-factor fields are named only for the enumeration that has them.
        EXPECT_EQ(c.ids.values.rays != 0, c.rays);
        EXPECT_EQ(c.ids.values.minViewFactor != 0, c.rays);
    }
    // The dialog id and the cycle control pass through unchanged.
    EXPECT_EQ(cases[0].ids.dialog, 30991u);
    EXPECT_EQ(cases[0].ids.cycleControls[0], UINT(ControlsWithRays::IDC_CYCLES));
}

} // namespace
