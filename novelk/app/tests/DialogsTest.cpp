// The Calculation Parameters dialog: which fields its rules enable, the
// range check that keeps it open, Set As Default, and what OK stores.
#include "AppFixture.h"

#include "common/kernels/Environments.h"
#include "common/testing/DesktopLocale.h"
#include "novelk/app/CalcParamDlg.h"
#include "novelk/model/editing/UndoRedo.h"
#include "platform/ui/TestHook.h"
#include "resources/novelk/NovelkIds.h"

namespace novelk::test {
namespace {

class DialogsTest : public AppFixture {
  protected:
    void Open(const char* example)
    {
        PrepareProgramFolder();
        ASSERT_TRUE(Start({CopyExample(example, example)}));
        ASSERT_NE(Doc(), nullptr);
    }
    static void Script(std::function<void(CDialog&)> script)
    {
        platform::TestHook::Get().PushDialogScript(std::move(script));
    }
};

struct EnablingCase {
    const char* example;
    UINT radiation; // the radiation choice clicked first
    UINT cen;       // the CEN choice clicked first
    bool radiationFields, cenFields, cycleFields;
};

TEST_F(DialogsTest, CalcParametersEnableTheirFieldsByTheModelsColoursAndTheChoices)
{
    // wall.nvk has neither radiating nor rule colours; cavity3d.nvk has both.
    const EnablingCase cases[] = {
        {"wall.nvk", IDC_NON_LINEAR, IDC_CEN_YES, false, false, false},
        {"cavity3d.nvk", IDC_LINEAR, IDC_CEN_NO, true, true, false},
        {"cavity3d.nvk", IDC_NON_LINEAR, IDC_CEN_NO, true, true, true},
        {"cavity3d.nvk", IDC_LINEAR, IDC_CEN_YES, true, true, true},
    };
    for (const EnablingCase& c : cases) {
        SCOPED_TRACE(std::string(c.example) + " " + std::to_string(c.radiation) + " " + std::to_string(c.cen));
        TearDown();
        SetUp();
        Open(c.example);
        Script([&](CDialog& d) {
            d.CheckRadioButton(IDC_LINEAR, IDC_NON_LINEAR, c.radiation);
            d.CheckRadioButton(IDC_CEN_YES, IDC_CEN_NO, c.cen);
            d.UpdateDialogControls(&d, FALSE);
            for (UINT id : {IDC_LINEAR, IDC_NON_LINEAR, IDC_HR_BLACK, IDC_MIN_VIEW_FACTOR, IDC_RAYS})
                EXPECT_EQ(d.GetDlgItem(id)->IsWindowEnabled() != 0, c.radiationFields) << id;
            for (UINT id : {IDC_CEN_YES, IDC_CEN_NO, IDC_AIRSPACE_DT})
                EXPECT_EQ(d.GetDlgItem(id)->IsWindowEnabled() != 0, c.cenFields) << id;
            for (UINT id : {IDC_CYCLES, IDC_MAX_CYCLE_DT})
                EXPECT_EQ(d.GetDlgItem(id)->IsWindowEnabled() != 0, c.cycleFields) << id;
            d.ClickButton(IDCANCEL);
        });
        Main()->ExecuteCommand(ID_CALC_PARAMETERS);
    }
}

TEST_F(DialogsTest, AValueOutOfRangeIsSaidAndKeepsTheDialogOpen)
{
    Open("wall.nvk");
    const ProgramParameters before = TheEngine().parameters;
    const CalculationParameters model = TheEngine().model.calc;
    for (UINT button : {UINT(IDOK), UINT(IDC_PARAM_SET_AS_DEFAULT)}) {
        Script([&](CDialog& d) {
            d.SetDlgItemText(IDC_ITERATIONS, "0");
            platform::TestHook::Get().ClearMessages();
            d.ClickButton(button);
            EXPECT_FALSE(d.IsEnded());
            EXPECT_EQ(Messages().size(), 1u);
            d.ClickButton(IDCANCEL);
        });
        Main()->ExecuteCommand(ID_CALC_PARAMETERS);
    }
    EXPECT_EQ(TheEngine().parameters.iter, before.iter);
    EXPECT_EQ(TheEngine().model.calc, model);
    EXPECT_FALSE(m_app->settingsChanged);
}

// On a desktop of a decimal comma the dialog shows its numbers with a point
// and OK without a change closes it, the model as it was.
TEST_F(DialogsTest, CalcParametersCloseWithOkOnADesktopOfADecimalComma)
{
    common::testing::DesktopLocale german("de_DE.UTF-8");
    if (!german.Available())
        GTEST_SKIP() << german.Missing();
    Open("wall.nvk");
    common::testing::ExpectCalcParametersPassOk(Main(), ID_CALC_PARAMETERS,
                                                {IDC_MAX_DT, IDC_MAX_OBJ_DIV, IDC_HR_BLACK, IDC_AIRSPACE_DT});
    EXPECT_TRUE(Messages().empty()) << Messages().front();
    EXPECT_FALSE(TheEngine().history.CanUndo());
    EXPECT_FALSE(Doc()->IsModified());
}

TEST_F(DialogsTest, OkStoresAChangeWithAnUndoRecordAndSetAsDefaultAlsoTheDefaults)
{
    Open("wall.nvk");
    Script([](CDialog& d) { d.ClickButton(IDOK); });
    Main()->ExecuteCommand(ID_CALC_PARAMETERS);
    EXPECT_FALSE(Doc()->IsModified());
    EXPECT_FALSE(TheEngine().history.CanUndo());

    Script([](CDialog& d) {
        d.SetDlgItemText(IDC_ITERATIONS, "1234");
        d.ClickButton(IDC_PARAM_SET_AS_DEFAULT);
    });
    Main()->ExecuteCommand(ID_CALC_PARAMETERS);
    EXPECT_EQ(TheEngine().model.calc.iterations, 1234);
    EXPECT_EQ(TheEngine().parameters.iter, 1234);
    EXPECT_TRUE(m_app->settingsChanged);
    EXPECT_TRUE(Doc()->IsModified());
    ASSERT_NE(TheEngine().history.Current(), nullptr);
    EXPECT_EQ(TheEngine().history.Current()->kind, kUndoCalcParameters);

    // Undo shows the dialog again with the values it gave back.
    const int iterations = TheEngine().model.calc.iterations;
    std::string shown;
    Script([&shown](CDialog& d) {
        shown = d.GetDlgItemText(IDC_ITERATIONS);
        d.ClickButton(IDCANCEL);
    });
    ASSERT_TRUE(Main()->ExecuteCommand(ID_EDIT_UNDO));
    EXPECT_NE(TheEngine().model.calc.iterations, iterations);
    EXPECT_EQ(shown, std::to_string(TheEngine().model.calc.iterations));
    EXPECT_FALSE(Doc()->IsModified());
}

} // namespace
} // namespace novelk::test

namespace novelk::test {
namespace {

// How the case makes the wall's inside (colour 10, 20 °C) a BC_FRE_S room,
// whose environment is the air its calculation finds.
enum class Room { None, NotCalculated, Calculated };

struct DerivedCase {
    const char* example;
    bool oneTemperature; // every boundary colour given the same temperature
    const char* surplusText;
    bool twoTemperatures;
    Room room = Room::None;
};

// The surplus check of a two-dimensional model is the linear
// transmittance; the factor, surplus and equivalent need two boundary
// temperatures, a room's the air temperature its calculation found (before
// one the dialog says so); OK stores the choices without an undo record
// (a change of them marks the model: ModifiedMarkTest).
TEST_F(DialogsTest, DerivedPropertiesFollowTheModelAndStoreTheChoices)
{
    const DerivedCase cases[] = {
        {"wall.nvk", false, "&Linear thermal transmittance (psi)", true},
        {"wall.nvk", true, "&Linear thermal transmittance (psi)", false},
        {"cavity3d.nvk", false, "2D/3D &surplus thermal transmittance", true},
        {"wall.nvk", false, "&Linear thermal transmittance (psi)", false, Room::NotCalculated},
        // Its air found at 12 °C, its temp (never read) the outside's.
        {"wall.nvk", true, "&Linear thermal transmittance (psi)", true, Room::Calculated},
    };
    for (const DerivedCase& c : cases) {
        SCOPED_TRACE(c.example);
        TearDown();
        SetUp();
        Open(c.example);
        if (c.oneTemperature)
            for (ColourRecord& r : TheEngine().model.colours)
                if (r.type != MATERIAL && r.type != EQUIMAT)
                    r.temperature = 0.0f;
        if (c.room != Room::None) {
            ColourRecord& room = TheEngine().model.colours[10];
            room.type = BC_FRE_S;
            room.airTemperature = 12.0f;
            TheEngine().run.resultsLoaded = c.room == Room::Calculated;
        }
        Script([&](CDialog& d) {
            EXPECT_EQ(d.GetDlgItemText(IDC_SURPLUS), c.surplusText);
            for (UINT id : {IDC_TEMPERATURE_FACTOR, IDC_SURPLUS, IDC_EQUIVALENT, IDC_FLANKING_NOTE})
                EXPECT_EQ(d.GetDlgItem(id)->IsWindowEnabled() != 0, c.twoTemperatures) << id;
            EXPECT_EQ(d.GetDlgItemText(IDC_DERIVED_AIR_NOTE),
                      c.room == Room::NotCalculated ? kernels::kAirNotCalculatedNote : "");
            EXPECT_TRUE(d.GetDlgItem(IDC_ELEMENT_U)->IsWindowEnabled());
            d.CheckDlgButton(IDC_ELEMENT_U, 1);
            d.SetDlgItemText(IDC_ELEMENT_NAME, "Uwall");
            d.ClickButton(IDOK);
        });
        Main()->ExecuteCommand(ID_DERIVED_PROPERTIES);
        EXPECT_EQ(TheEngine().model.report.elementU, 1);
        EXPECT_EQ(TheEngine().model.report.elementName, "Uwall");
        // The examples' files hold these very choices: nothing to mark.
        EXPECT_FALSE(Doc()->IsModified());
        EXPECT_FALSE(TheEngine().history.CanUndo());
    }
}

} // namespace
} // namespace novelk::test
