// The command dialogs on the wall example: each Calculation Parameters
// range at its limits and just beyond, Set As Default into "Dralo.prm" at
// exit, OK storing a change with its undo record, the Title, and the Cavity
// Emissivities of a cavity colour written into its name.
#include "AppFixture.h"

#include "common/testing/DesktopLocale.h"
#include "common/testing/TableSupport.h"
#include "dralo/app/ThermView.h"
#include "dralo/model/editing/UndoRedo.h"
#include "platform/ui/TestHook.h"
#include "resources/dralo/DraloIds.h"

#include <functional>
#include <string>
#include <vector>

namespace dralo::test {
namespace {

class DialogsTest : public AppFixture {
  protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        // The base set-up runs first, so StartWithWall acts on a started application and each test
        // begins on the wall example.
        StartWithWall();
    }
};

TEST_F(DialogsTest, CalcParametersTakeTheirRangesLimitsAndRefuseJustBeyond)
{
    struct Case {
        UINT control;
        const char* text;
        // A taken text ends the dialog with no message. A refused one leaves it open with exactly
        // one message, for example margin 10 is taken but 10.01 is not.
        bool taken;
    } cases[] = {
        {IDC_CP_MARGIN, "0", true},         {IDC_CP_MARGIN, "10", true},       {IDC_CP_MARGIN, "10.01", false},
        {IDC_CP_MARGIN, "-0.01", false},    {IDC_CP_CYCLES, "1", true},        {IDC_CP_CYCLES, "0", false},
        {IDC_CP_CYCLES, "1000000", true},   {IDC_CP_CYCLES, "1000001", false}, {IDC_CP_ITERATIONS, "0", false},
        {IDC_CP_ITERATIONS, "1000000000", true}, {IDC_CP_MAX_DT, "1", true},   {IDC_CP_MAX_DT, "1.01", false},
        {IDC_CP_MAX_DT, "0", false},        {IDC_CP_OBJECT_DIV, "300", true},  {IDC_CP_OBJECT_DIV, "300.1", false},
        {IDC_CP_NODE_DIV, "0", false},      {IDC_CP_HR_BLACK, "1000", true},   {IDC_CP_HR_BLACK, "1001", false},
        {IDC_CP_VIEW_FACTOR, "1", true},    {IDC_CP_VIEW_FACTOR, "1.1", false}, {IDC_CP_RAYS, "0", true},
        {IDC_CP_RAYS, "-1", false},         {IDC_CP_RAYS, "1000001", false},   {IDC_CP_AIRSPACE, "1000", true},
        {IDC_CP_AIRSPACE, "-1", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " in " + std::to_string(c.control));
        // Clearing first makes the expected count of 0 or 1 belong to this case alone.
        platform::TestHook::Get().ClearMessages();
        // The script is given before the Command that opens the dialog it acts on.
        Script([&](CDialog& d) {
            d.SetDlgItemText(c.control, c.text);
            d.ClickButton(IDOK);
            EXPECT_EQ(d.IsEnded() != 0, c.taken);
            EXPECT_EQ(Messages().size(), c.taken ? 0u : 1u);
            // A refused dialog is cancelled, so the next case starts on a new one.
            if (!d.IsEnded())
                d.ClickButton(IDCANCEL);
        });
        Command(ID_CALC_PARAMETERS);
    }
}

// On a desktop of a decimal comma the dialog shows its numbers with a point
// and OK without a change closes it, the model as it was.
TEST_F(DialogsTest, CalcParametersCloseWithOkOnADesktopOfADecimalComma)
{
    common::testing::DesktopLocale german("de_DE.UTF-8");
    // Without the comma locale the test is skipped rather than run under the point locale.
    if (!german.Available())
        GTEST_SKIP() << german.Missing();
    common::testing::ExpectCalcParametersPassOk(
        Main(), ID_CALC_PARAMETERS, {IDC_CP_MAX_DT, IDC_CP_OBJECT_DIV, IDC_CP_HR_BLACK, IDC_CP_AIRSPACE});
    EXPECT_TRUE(Messages().empty()) << Messages().front();
    // No undo record and an unmodified document show that OK without a change stored nothing.
    EXPECT_FALSE(TheEngine().history.CanUndo());
    EXPECT_FALSE(Doc()->IsModified());
}

TEST_F(DialogsTest, OkStoresAChangeWithItsUndoRecordAndSetAsDefaultReachesTheParameterFile)
{
    // OK with every field as shown is not a change: no modification and no undo record follow.
    Script([](CDialog& d) { d.ClickButton(IDOK); });
    Command(ID_CALC_PARAMETERS);
    EXPECT_FALSE(Doc()->IsModified());
    EXPECT_FALSE(TheEngine().history.CanUndo());

    Script([](CDialog& d) {
        d.SetDlgItemText(IDC_CP_ITERATIONS, "1234");
        // Set As Default is expected to set both the model's calc.iter and the engine's
        // parameters, and to leave one kUndoCalcParameters record.
        d.ClickButton(IDC_DRALO_SET_AS_DEFAULT);
    });
    Command(ID_CALC_PARAMETERS);
    EXPECT_EQ(TheEngine().model.calc.iter, 1234);
    EXPECT_EQ(TheEngine().parameters.iter, 1234);
    EXPECT_TRUE(Doc()->IsModified());
    ASSERT_NE(TheEngine().history.Current(), nullptr);
    EXPECT_EQ(TheEngine().history.Current()->kind, kUndoCalcParameters);
    // Undo opens the dialog again on the restored values.
    std::string shown;
    Script([&](CDialog& d) {
        shown = d.GetDlgItemText(IDC_CP_ITERATIONS);
        d.ClickButton(IDCANCEL);
    });
    // Undo brings calc.iter back to 10000 and reopens the dialog, whose field the script reads and
    // then cancels.
    Command(ID_EDIT_UNDO);
    EXPECT_EQ(TheEngine().model.calc.iter, 10000);
    EXPECT_EQ(shown, "10000");

    Script([](CDialog& d) {
        // Field 1018 is also the one read back in the Undo and Redo scripts below.
        d.SetDlgItemText(1018, "A wall");
        d.ClickButton(IDOK);
    });
    Command(ID_TITLE);
    EXPECT_EQ(TheEngine().model.title, "A wall");
    EXPECT_EQ(TheEngine().history.Current()->kind, kUndoTitle);
    // Undo and Redo of the title open the Title dialog on it.
    std::vector<std::string> titles;
    // Two scripts are queued, the first for Undo and the second for Redo. Cancel in either leaves
    // the title as the Redo made it.
    for (int i = 0; i < 2; ++i)
        Script([&](CDialog& d) {
            titles.push_back(d.GetDlgItemText(1018));
            d.ClickButton(IDCANCEL);
        });
    Command(ID_EDIT_UNDO);
    Command(ID_EDIT_REDO);
    ASSERT_EQ(titles.size(), 2u);
    EXPECT_NE(titles[0], "A wall");
    EXPECT_EQ(titles[1], "A wall");
    EXPECT_EQ(TheEngine().model.title, "A wall");

    ExitProgram();
    // The file gets iter=1234 even though Undo took the model back to 10000, because the engine's
    // parameters kept the default.
    EXPECT_NE(ReadBytes(m_programFolder + "/Dralo.prm").find("iter=1234"), std::string::npos);
}

TEST_F(DialogsTest, CavityEmissivitiesAreWrittenIntoTheColoursName)
{
    BitmapModel& m = TheEngine().model;
    int k = 0;
    // The loop stops at the first present colour.
    while (!m.colours[static_cast<std::size_t>(k)].present)
        ++k;
    ColourRecord& c = m.colours[static_cast<std::size_t>(k)];
    c.type = EQUIMAT;
    c.rule = CEN_Xy_I;
    // EQUIMAT with a rule enables Cavity Emissivities, and the dialog reads 0.5 for e1 from this
    // name.
    c.name = "e1=0.5 e2=0.2";
    common::testing::Activate(Main());
    Command(ID_COLOURS);
    auto* colours = m_app->FindView<CThermView>();
    ASSERT_NE(colours, nullptr);
    colours->GoToCell(k, 4);
    ASSERT_TRUE(CommandEnabled(ID_CAVITY_EMISSIVITIES));
    Script([](CDialog& d) {
        EXPECT_EQ(std::stof(d.GetDlgItemText(IDC_EMISSIVITY_1)), 0.5f);
        // 1.5 is refused, so the dialog stays open. Then 0.3 is taken, and e2 is kept as 0.20 in
        // the rewritten name.
        d.SetDlgItemText(IDC_EMISSIVITY_1, "1.5");
        d.ClickButton(IDOK);
        EXPECT_FALSE(d.IsEnded());
        d.SetDlgItemText(IDC_EMISSIVITY_1, "0.3");
        d.ClickButton(IDOK);
    });
    Command(ID_CAVITY_EMISSIVITIES);
    EXPECT_EQ(c.name, "e1=0.30  e2=0.20");
    EXPECT_EQ(TheEngine().history.Current()->kind, kUndoColours);
    // A colour without a rule has none.
    c.rule = 0;
    EXPECT_FALSE(CommandEnabled(ID_CAVITY_EMISSIVITIES));
}

} // namespace
} // namespace dralo::test
