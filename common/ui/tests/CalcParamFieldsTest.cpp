// The calculation values the programs' Calculation Parameters dialogs share:
// each field accepts its limits and refuses what lies just beyond them, a
// control of 0 is a field the dialog lacks, and the exchange with parameter
// sets leaves the values a set does not carry.
#include "common/ui/CalcParamFields.h"

#include "platform/ui/Resources.h"
#include "platform/ui/TestHook.h"

#include <gtest/gtest.h>

using namespace common;

namespace {

// The template id under which SetUp registers the ten edits.
constexpr UINT kDialog = 30990;
// Each value maps to its own edit, 101 to 110, in the order SetUp creates them.
constexpr CalcParamControls kControlIds{.cycles = 101,
                                        .iterations = 102,
                                        .maxDeltaT = 103,
                                        .maxCycleChange = 104,
                                        .maxObjectDivergence = 105,
                                        .maxNodeDivergence = 106,
                                        .hrBlack = 107,
                                        .minViewFactor = 108,
                                        .rays = 109,
                                        .airspaceDeltaT = 110};

// A bare dialog whose exchange is made only of the three shared helpers, so these tests reach the
// fields' checks through m_ids and m_values with no other dialog code in the way.
class CTestCalcDlg : public CDialog {
  public:
    // The ids are held by copy, so a test can zero one of them in its own copy.
    explicit CTestCalcDlg(const CalcParamControls& ids) : CDialog(kDialog), m_ids(ids) {}
    void DoDataExchange(CDataExchange* pDX) override
    {
        // The other test shows a control id of 0 skipping its field: the value is neither checked
        // nor read back.
        DDX_IterationLimits(pDX, m_ids, m_values);
        DDX_RadiationValues(pDX, m_ids, m_values);
        DDX_AirspaceDeltaT(pDX, m_ids, m_values);
    }
    CalcParamValues m_values;
    CalcParamControls m_ids;
};

class CalcParamFields : public ::testing::Test {
  protected:
    void SetUp() override
    {
        platform::DialogTemplate t{kDialog, "Calculation"};
        for (UINT id = 101; id <= 110; ++id)
            t.controls.push_back({platform::Ctl::Edit, id, "", int(id - 101), 0});
        t.controls.push_back({platform::Ctl::DefPushButton, IDOK, "OK", 0, 1});
        t.controls.push_back({platform::Ctl::PushButton, IDCANCEL, "Cancel", 1, 1});
        platform::Resources::Get().AddDialog(t);
        platform::TestHook::Get().Reset();
        platform::TestHook::Get().Enable();
    }
    void TearDown() override { platform::TestHook::Get().Reset(); }

    // Runs the dialog with one field typed; true when OK ended it.
    bool Accepts(CTestCalcDlg& dlg, UINT id, const std::string& text)
    {
        bool ended = false;
        // Cleared first, so Messages afterwards holds only what this run showed; the first test
        // reads it after a refusal.
        platform::TestHook::Get().ClearMessages();
        platform::TestHook::Get().PushDialogScript([&](CDialog& d) {
            d.SetDlgItemText(id, text);
            d.ClickButton(IDOK);
            // Read straight after OK: the dialog has ended only if every field passed its check.
            ended = d.IsEnded();
            // A refused OK leaves the dialog open. Cancel closes it without the exchange, so
            // DoModal returns and the next call can run its own script.
            if (!ended)
                d.ClickButton(IDCANCEL);
        });
        // Each call queues one script, which this modal run uses.
        dlg.DoModal();
        return ended;
    }
};

TEST_F(CalcParamFields, EachFieldTakesItsLimitsAndRefusesJustBeyond)
{
    struct Case {
        UINT id;
        const char* low;
        const char* high;
        const char* belowLow;
        const char* aboveHigh;
    };
    // Whole-number fields refuse 0, and fractional fields go down to 1e-9 and refuse 0; rays and
    // airspaceDeltaT accept 0 and refuse the next value below it. For example, maxObjectDivergence
    // (105) takes 300 and refuses 300.1.
    const Case cases[] = {
        {101, "1", "1000000", "0", "1000001"},
        {102, "1", "1000000000", "0", "1000000001"},
        {103, "1e-9", "1", "0", "1.001"},
        {104, "1e-9", "1", "0", "1.001"},
        {105, "1e-9", "300", "0", "300.1"},
        {106, "1e-9", "300", "0", "300.1"},
        {107, "1e-9", "1000", "0", "1000.1"},
        {108, "1e-9", "1", "0", "1.001"},
        {109, "0", "1000000", "-1", "1000001"},
        {110, "0", "1000", "-0.1", "1000.1"},
    };
    for (const Case& c : cases) {
        // One dialog serves all four runs; an accepted limit stays within range, so the next run
        // can still fail on this field alone.
        CTestCalcDlg dlg(kControlIds);
        // Every other field starts inside its range.
        dlg.m_values = {.cycles = 5,
                        .iterations = 100,
                        .maxDeltaT = 0.001f,
                        .maxCycleChange = 0.001f,
                        .maxObjectDivergence = 1,
                        .maxNodeDivergence = 1,
                        .hrBlack = 5.1f,
                        .minViewFactor = 0.0001f,
                        .rays = 100,
                        .airspaceDeltaT = 10};
        EXPECT_TRUE(Accepts(dlg, c.id, c.low)) << c.id << " " << c.low;
        EXPECT_TRUE(Accepts(dlg, c.id, c.high)) << c.id << " " << c.high;
        EXPECT_FALSE(Accepts(dlg, c.id, c.belowLow)) << c.id << " " << c.belowLow;
        // A refusal is reported in a message box, not only by keeping the dialog open.
        EXPECT_FALSE(platform::TestHook::Get().Messages().empty()) << c.id;
        EXPECT_FALSE(Accepts(dlg, c.id, c.aboveHigh)) << c.id << " " << c.aboveHigh;
    }
}

TEST_F(CalcParamFields, AFieldWithoutControlIsNeitherShownNorChecked)
{
    CalcParamControls ids = kControlIds;
    // A control of 0 is how an ids struct says the dialog has no field for this value.
    ids.maxCycleChange = 0;
    CTestCalcDlg dlg(ids);
    // Every value that still has a field is set inside its range, so only maxCycleChange could
    // fail the check.
    dlg.m_values.cycles = 3;
    dlg.m_values.iterations = 7;
    dlg.m_values.maxDeltaT = dlg.m_values.maxObjectDivergence = dlg.m_values.maxNodeDivergence = 0.5f;
    dlg.m_values.hrBlack = 5;
    dlg.m_values.minViewFactor = 0.5f;
    dlg.m_values.maxCycleChange = -7; // outside its range, but the dialog has no field for it
    // OK ends the dialog although maxCycleChange is -7, so its field is not checked; 101 is still
    // read, as the next line shows.
    EXPECT_TRUE(Accepts(dlg, 101, "4"));
    EXPECT_EQ(dlg.m_values.cycles, 4);
    EXPECT_EQ(dlg.m_values.maxCycleChange, -7);
}

// Parameter sets under the file's keys, with and without the optional ones.
struct AllKeys {
    int cycl = 1, iter = 2, rays = 3;
    float mxdt = 0.1f, mxdc = 0.2f, mxod = 0.3f, mxnd = 0.4f, hrbl = 0.5f, vwfc = 0.6f, dtas = 0.7f;
};
// Lacks mxdc, vwfc and rays.
struct NoOptionalKeys {
    int cycl = 11, iter = 12;
    float mxdt = 0.11f, mxod = 0.13f, mxnd = 0.14f, hrbl = 0.15f, dtas = 0.17f;
};
// Members named after the values themselves, with no maxCycleChange.
struct NamedWithoutCycleChange {
    int cycles = 21, iterations = 22, rays = 23;
    float maxDeltaT = 0.21f, maxObjectDivergence = 0.23f, maxNodeDivergence = 0.24f, hrBlack = 0.25f,
          minViewFactor = 0.26f, airspaceDeltaT = 0.27f;
};

TEST(CalcParamExchange, SetsWithoutAKeyLeaveItsValue)
{
    CalcParamValues v;
    LoadKeyed(AllKeys{}, v);
    const CalcParamValues all{.cycles = 1,
                              .iterations = 2,
                              .maxDeltaT = 0.1f,
                              .maxCycleChange = 0.2f,
                              .maxObjectDivergence = 0.3f,
                              .maxNodeDivergence = 0.4f,
                              .hrBlack = 0.5f,
                              .minViewFactor = 0.6f,
                              .rays = 3,
                              .airspaceDeltaT = 0.7f};
    // CalcParamValues compares field by field here.
    EXPECT_EQ(v, all);

    // A set without "mxdc", "vwfc" and "rays" keeps those values of the dialog.
    LoadKeyed(NoOptionalKeys{}, v);
    EXPECT_EQ(v.cycles, 11);
    EXPECT_EQ(v.airspaceDeltaT, 0.17f);
    EXPECT_EQ(v.maxCycleChange, 0.2f);
    EXPECT_EQ(v.minViewFactor, 0.6f);
    EXPECT_EQ(v.rays, 3);

    // Storing back writes every key a set has and nothing else.
    AllKeys k{};
    // Preset to 9 so that the next check shows StoreKeyed overwrote it.
    k.mxdc = 9;
    StoreKeyed(v, k);
    EXPECT_EQ(k.cycl, 11);
    EXPECT_EQ(k.mxdc, 0.2f);
    EXPECT_EQ(k.vwfc, 0.6f);
    NoOptionalKeys n{};
    // The same call works on a set that lacks keys and writes only the keys it has.
    StoreKeyed(all, n);
    EXPECT_EQ(n.cycl, 1);
    EXPECT_EQ(n.dtas, 0.7f);

    // A model without a change between cycles keeps the dialog's.
    LoadNamed(NamedWithoutCycleChange{}, v);
    EXPECT_EQ(v.cycles, 21);
    EXPECT_EQ(v.rays, 23);
    EXPECT_EQ(v.maxCycleChange, 0.2f);
    NamedWithoutCycleChange m{};
    // StoreNamed copies into each named member the set has.
    StoreNamed(all, m);
    EXPECT_EQ(m.minViewFactor, 0.6f);
    EXPECT_EQ(m.iterations, 2);
}

} // namespace
