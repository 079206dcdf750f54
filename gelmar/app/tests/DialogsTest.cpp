// The Calculation Parameters dialog and the command dialogs: refused values
// keep the dialog open, accepted ones reach the model, and the enabling and
// naming rules of the dialogs.
#include "AppFixture.h"
#include "common/testing/DesktopLocale.h"
#include "gelmar/app/CalcParamDlg.h"
#include "gelmar/app/CommandDialogs.h"
#include "gelmar/model/editing/UndoRedo.h"
#include "gelmar/model/store/ProgramParameters.h"
#include "gelmar/model/Engine.h"
#include "gelmar/model/store/EngineServices.h"
#include "gelmar/model/store/ModelStore.h"
#include "platform/ui/TestHook.h"
#include "resources/gelmar/GelmarIds.h"

#include <QLabel>
#include <QTest>

namespace gelmar::test {
namespace {

// The ten digits a duration field holds for a number of seconds.
std::string Digits(long long seconds)
{
    // Builds the digit string by dropping every colon from FormatTimeDHMS, so it can be compared
    // with GetInputData. For 3661 seconds the tests below expect "0000010101".
    std::string digits;
    for (char c : FormatTimeDHMS(seconds))
        if (c != ':')
            digits += c;
    return digits;
}

// Types keys into a field from its first position, as a user does.
void Type(common::COXMaskedEdit& edit, const char* keys)
{
    // The field takes the focus first so the key clicks go to it, and the caret goes to position
    // zero, so the typing starts at the first digit and not wherever the caret was left.
    edit.SetFocus();
    edit.SetSel(0, 0);
    QTest::keyClicks(edit.GetWidget(), keys);
}

class DialogsTest : public AppFixture {
  protected:
    // The base fixture is set up first. The program folder is then prepared and the program
    // started on a copy of wall.glm. If the start fails, the ASSERT ends the test before any
    // command runs.
    void SetUp() override
    {
        AppFixture::SetUp();
        PrepareProgramFolder(true);
        ASSERT_TRUE(Start({CopyWall("wall.glm")}));
    }
    // Queues a function that the test hook runs on the next dialog that opens, while that dialog
    // is modal. Each script is pushed before the command or DoModal that opens its dialog, and
    // ends the dialog itself with OK or Cancel.
    void Script(std::function<void(CDialog&)> f) { platform::TestHook::Get().PushDialogScript(std::move(f)); }
};

TEST_F(DialogsTest, ZeroTimeStepIsRefusedAndDurationsAreReadAsDaysHoursMinutesSeconds)
{
    // The undo record count is taken first, so the check at the end shows that exactly one record
    // was added.
    const std::size_t records = UndoRecordCount(TheEngine().history);
    Script([&](CDialog& d) {
        // An all-zero time step is refused: OK leaves the dialog open and the single message shown
        // is kTimeStepZero.
        d.SetDlgItemText(IDC_TIME_STEP, "0000:00:00:00");
        d.ClickButton(IDOK);
        EXPECT_FALSE(d.IsEnded());
        EXPECT_EQ(Messages(), std::vector<std::string>{kTimeStepZero});
        // Fifteen minutes gives 15 * 60 = 900 seconds, and one day gives 86400 seconds, as checked
        // after the command returns.
        d.SetDlgItemText(IDC_TIME_STEP, "0000:00:15:00");
        d.SetDlgItemText(IDC_CALC_DURATION, "0001:00:00:00");
        d.ClickButton(IDOK);
        EXPECT_TRUE(d.IsEnded()) << ::testing::PrintToString(Messages());
    });
    EXPECT_TRUE(Main()->ExecuteCommand(ID_CALC_PARAMETERS));
    EXPECT_EQ(TheEngine().model.timeStep, 900);
    EXPECT_EQ(TheEngine().model.calcDuration, 86400);
    EXPECT_EQ(UndoRecordCount(TheEngine().history), records + 1);
    EXPECT_EQ(CurrentUndoRecord(TheEngine().history)->kind, kUndoCalcParameters);
    EXPECT_TRUE(Doc()->IsModified());
}

// Solar Data loads the global radiation function G01 again before it opens:
// the site that the solar file gives is what the dialog shows.
TEST_F(DialogsTest, SolarDataShowsTheSiteOfTheReloadedGlobalRadiationFile)
{
    const std::string file = ScratchFolder() + "/work/sun.fsg";
    // The DAT line carries the 52.5 that the dialog's field 1205 must show once the file is loaded
    // again.
    WriteFile(file, "TIM 0 3600 2\nDAT 1 52.5 4.9 1\nFSG 100 200 300\n");
    ModelStore& m = TheEngine().model;
    const std::uint16_t n = m.functions.count;
    // The array is grown before the count is raised, so the new slot n exists before the record is
    // written into it.
    GrowFunctionArray(m, n + 1);
    m.functions.count = static_cast<std::uint16_t>(n + 1);
    m.functions[n] = FunctionRecord{};
    m.functions[n].name = FunctionName("G01");
    m.functions[n].shape = 0;
    m.functions[n].filePath = file;
    std::string latitude;
    Script([&](CDialog& d) {
        // Control 1205 is the latitude field; the range test below also uses it, with 91 refused
        // and 50 accepted.
        latitude = d.GetDlgItemText(1205);
        d.ClickButton(IDCANCEL);
    });
    EXPECT_TRUE(Main()->ExecuteCommand(ID_SOLAR_DATA));
    EXPECT_EQ(latitude, "52.5");
}

// The three rotations of the north orientation, in their order from the top,
// each beside its field.
TEST_F(DialogsTest, SolarDataNamesTheThreeRotationsInTheirOrder)
{
    // Each caption must equal a label's text exactly, including the line break and the four
    // leading spaces.
    const std::vector<std::string> captions = {
        "1. Rotate around Z axis\n    so that new X axis is parallel to horizon plane",
        "2. Rotate around X axis\n    so that new XY plane is parallel to horizon plane",
        "3. Rotate around Z axis\n    so that new X axis points to the north"};
    std::vector<int> captionTops, fieldTops;
    Script([&](CDialog& d) {
        QWidget* dialog = d.GetWidget();
        for (const std::string& caption : captions)
            for (const QLabel* label : dialog->findChildren<QLabel*>())
                if (label->text().toStdString() == caption)
                    captionTops.push_back(label->mapTo(dialog, QPoint(0, label->height() / 2)).y());
        // The fields of the three rotations, listed in the same order as the captions.
        for (UINT id : {1283u, 1284u, 1285u}) {
            const QWidget* field = d.GetDlgItem(id)->GetWidget();
            fieldTops.push_back(field->mapTo(dialog, QPoint(0, field->height() / 2)).y());
        }
        d.ClickButton(IDCANCEL);
    });
    EXPECT_TRUE(Main()->ExecuteCommand(ID_SOLAR_DATA));
    ASSERT_EQ(captionTops.size(), 3u);
    EXPECT_LT(captionTops[0], captionTops[1]);
    EXPECT_LT(captionTops[1], captionTops[2]);
    // Each field lies beside its caption, below the caption before it.
    for (std::size_t i = 0; i < 3; ++i) {
        // The first field has no caption above it, so 0 is its lower bound. The last has none
        // below it, so 1 << 20 serves as an upper bound that no dialog height reaches.
        EXPECT_GT(fieldTops[i], i == 0 ? 0 : captionTops[i - 1]) << i;
        EXPECT_LT(fieldTops[i], i == 2 ? 1 << 20 : captionTops[i + 1]) << i;
    }
}

TEST_F(DialogsTest, DurationFieldsTakeDigitsOnlyAndRoundTripThroughTheDialog)
{
    // 3661 seconds is one hour, one minute and one second, which the field shows as "0000010101"
    // (checked in the first script).
    TheEngine().model.timeStep = 3661;
    TheEngine().model.startupDuration = 0;
    TheEngine().model.calcDuration = 86400;
    struct Field {
        common::COXMaskedEdit CCalcParamDlg::*edit;
        UINT id;
        const char* typed;
        const char* digits; // what the field holds after the typing
        long long seconds;  // what OK stores
        const char* shown;  // what the dialog shows next time
    };
    // "x0000:00:15:00" loses the x and the colons and keeps 0000001500, which is 15 minutes or 900
    // seconds. "0001a000000" loses the a and keeps one day, 86400 seconds. "0000250000" is 25
    // hours, 90000 seconds, shown back as 1 day 1 hour.
    const Field fields[] = {
        // Letters and separators typed at digit positions are refused.
        {&CCalcParamDlg::m_editTimeStep, IDC_TIME_STEP, "x0000:00:15:00", "0000001500", 900, "0000001500"},
        {&CCalcParamDlg::m_editStartup, IDC_STARTUP_DURATION, "0001a000000", "0001000000", 86400,
         "0001000000"},
        // Hours beyond a day are taken and shown back as days.
        {&CCalcParamDlg::m_editCalc, IDC_CALC_DURATION, "0000250000", "0000250000", 90000, "0001010000"},
    };
    Script([&](CDialog& d) {
        auto& dlg = static_cast<CCalcParamDlg&>(d);
        EXPECT_EQ(dlg.m_editTimeStep.GetInputData(), "0000010101");
        EXPECT_EQ(dlg.m_editStartup.GetInputData(), "0000000000");
        EXPECT_EQ(dlg.m_editCalc.GetInputData(), "0001000000");
        for (const Field& f : fields) {
            // The control the dialog finds by id must be the same member object that the member
            // pointer names.
            EXPECT_EQ(d.GetDlgItem(f.id), &(dlg.*f.edit));
            Type(dlg.*f.edit, f.typed);
            EXPECT_EQ((dlg.*f.edit).GetInputData(), f.digits) << f.typed;
        }
        d.ClickButton(IDOK);
        EXPECT_TRUE(d.IsEnded());
    });
    ASSERT_TRUE(Main()->ExecuteCommand(ID_CALC_PARAMETERS));
    EXPECT_EQ(TheEngine().model.timeStep, fields[0].seconds);
    EXPECT_EQ(TheEngine().model.startupDuration, fields[1].seconds);
    EXPECT_EQ(TheEngine().model.calcDuration, fields[2].seconds);

    Script([&](CDialog& d) {
        auto& dlg = static_cast<CCalcParamDlg&>(d);
        for (const Field& f : fields)
            EXPECT_EQ((dlg.*f.edit).GetInputData(), f.shown) << f.typed;
        // A time step typed as all zeros is refused and the dialog stays.
        Type(dlg.m_editTimeStep, "0000000000");
        // Earlier messages are cleared so that Messages() holds only what this OK produces.
        platform::TestHook::Get().ClearMessages();
        d.ClickButton(IDOK);
        EXPECT_FALSE(d.IsEnded());
        EXPECT_EQ(Messages(), std::vector<std::string>{kTimeStepZero});
        d.ClickButton(IDCANCEL);
    });
    // The dialog is cancelled, so the time step stays at the 900 stored by the first round.
    Main()->ExecuteCommand(ID_CALC_PARAMETERS);
    EXPECT_EQ(TheEngine().model.timeStep, 900);
}

TEST_F(DialogsTest, CalcParametersWithoutChangesLeaveTheModelAlone)
{
    const std::size_t records = UndoRecordCount(TheEngine().history);
    Script([](CDialog& d) {
        // Without radiating colours the radiation group is disabled.
        EXPECT_FALSE(d.GetDlgItem(IDC_HR_BLACK)->IsWindowEnabled());
        // The field shows the model's time step in the same digit form that Digits builds.
        EXPECT_EQ(static_cast<CCalcParamDlg&>(d).m_editTimeStep.GetInputData(),
                  Digits(TheEngine().model.timeStep));
        d.ClickButton(IDOK);
    });
    Main()->ExecuteCommand(ID_CALC_PARAMETERS);
    // OK with nothing changed adds no undo record and leaves the document unmodified.
    EXPECT_EQ(UndoRecordCount(TheEngine().history), records);
    EXPECT_FALSE(Doc()->IsModified());
}

// On a desktop of a decimal comma the dialog shows its numbers with a point
// and OK without a change closes it, the model as it was.
TEST_F(DialogsTest, CalcParametersCloseWithOkOnADesktopOfADecimalComma)
{
    common::testing::DesktopLocale german("de_DE.UTF-8");
    // Skips the test when the desktop locale with a decimal comma cannot be set up on this
    // machine.
    if (!german.Available())
        GTEST_SKIP() << german.Missing();
    const std::size_t records = UndoRecordCount(TheEngine().history);
    common::testing::ExpectCalcParametersPassOk(Main(), ID_CALC_PARAMETERS,
                                                {IDC_MAX_DT, IDC_MAX_OBJ_DIV, IDC_HR_BLACK, IDC_AIRSPACE_DT});
    // The streamed text is evaluated only when the expectation fails, that is when Messages() is
    // not empty, so front() has an element to read.
    EXPECT_TRUE(Messages().empty()) << Messages().front();
    EXPECT_EQ(UndoRecordCount(TheEngine().history), records);
    EXPECT_FALSE(Doc()->IsModified());
}

TEST_F(DialogsTest, SetAsDefaultOutOfRangeChangesNoDefault)
{
    const ProgramParameters before = TheEngine().parameters;
    Script([](CDialog& d) {
        // A cycle count of 0 is out of range. Set As Default then keeps the dialog open and leaves
        // both the default parameters and their changed flag as they were.
        d.SetDlgItemText(IDC_CYCLES, "0");
        d.ClickButton(IDC_SET_AS_DEFAULT);
        EXPECT_FALSE(d.IsEnded());
        d.ClickButton(IDCANCEL);
    });
    Main()->ExecuteCommand(ID_CALC_PARAMETERS);
    EXPECT_EQ(TheEngine().parameters, before);
    EXPECT_FALSE(TheEngine().parametersChanged);
}

TEST_F(DialogsTest, OutOfRangeValuesKeepTheCommandDialogsOpen)
{
    struct Case {
        std::function<int()> run;
        UINT control;
        std::string bad;
        std::string good;
    };
    // The dialogs are built outside the cases so that their stored values can be read after
    // DoModal returns.
    CDlgGridUnit unit(TheEngine());
    CDlgSolarData solar;
    CDlgReportFrequency report;
    CDlgClrVoid colour;
    // Each case first types a refused value, then an accepted one at the edge of the range, for
    // example a colour of 256 is refused and 255 accepted.
    const Case cases[] = {
        {[&] { return unit.DoModal(); }, 1003, "0", "0.001"},
        {[&] { return solar.DoModal(); }, 1205, "91", "50"},
        {[&] { return report.DoModal(); }, 1198, "0", "3"},
        {[&] { return colour.DoModal(); }, 1279, "256", "255"},
    };
    for (const Case& c : cases) {
        // c is captured by reference; this is safe only because the script runs inside c.run(),
        // while c is still alive.
        Script([&](CDialog& d) {
            d.SetDlgItemText(c.control, c.bad);
            d.ClickButton(IDOK);
            EXPECT_FALSE(d.IsEnded()) << c.control;
            d.SetDlgItemText(c.control, c.good);
            d.ClickButton(IDOK);
            EXPECT_TRUE(d.IsEnded()) << c.control;
        });
        EXPECT_EQ(c.run(), IDOK);
    }
    EXPECT_FLOAT_EQ(unit.m_unit, 0.001f);
    EXPECT_FLOAT_EQ(solar.m_latitude, 50.0f);
    EXPECT_EQ(report.m_every, 3);
    EXPECT_EQ(colour.m_colour, 255);
}

TEST_F(DialogsTest, CreateMinimumGridNamesTheAxesRclInCylindricalNaming)
{
    // With rcl set to 1 the axes are named R, C and L, in place of X, Y and Z.
    TheEngine().model.rcl = 1;
    Script([](CDialog& d) {
        EXPECT_EQ(d.GetDlgItemText(1143), "R");
        EXPECT_EQ(d.GetDlgItemText(1144), "C");
        EXPECT_EQ(d.GetDlgItemText(1145), "L");
    });
    CDlgCreateMinGrid dlg(TheEngine().model);
    dlg.DoModal();
}

TEST_F(DialogsTest, RevolveStartsOnTheFirstAxisWithIntervalsAndMovesThePositions)
{
    // wall.glm: six intervals on X, one on Y and Z.
    Script([](CDialog& d) {
        // With six intervals on X and one each on Y and Z, the dialog starts on the first axis,
        // and the buttons for the other axes are unchecked or disabled.
        EXPECT_TRUE(d.IsDlgButtonChecked(1130));
        EXPECT_FALSE(d.IsDlgButtonChecked(1271));
        EXPECT_FALSE(d.IsDlgButtonChecked(1272));
        EXPECT_TRUE(d.IsDlgButtonChecked(1273));
        EXPECT_TRUE(d.IsDlgButtonChecked(1275));
        EXPECT_FALSE(d.GetDlgItem(1132)->IsWindowEnabled());
        EXPECT_FALSE(d.GetDlgItem(1271)->IsWindowEnabled());
        d.ClickButton(IDOK);
    });
    CDlgRevolve dlg(TheEngine().model);
    EXPECT_EQ(dlg.DoModal(), IDOK);
    // OK stores axis 0. The X position is -1 and the Y and Z positions are 0.
    EXPECT_EQ(dlg.m_axis, 0);
    EXPECT_EQ(dlg.m_xPos, -1);
    EXPECT_EQ(dlg.m_yPos, 0);
    EXPECT_EQ(dlg.m_zPos, 0);
}

TEST_F(DialogsTest, TitleDialogStoresAChangedTitleOnly)
{
    const std::size_t records = UndoRecordCount(TheEngine().history);
    const std::string old = TheEngine().model.title;
    Script([&](CDialog& d) {
        EXPECT_EQ(d.GetDlgItemText(1018), old);
        d.ClickButton(IDOK);
    });
    Main()->ExecuteCommand(ID_TITLE);
    // OK on an unchanged title stores nothing and adds no undo record.
    EXPECT_EQ(UndoRecordCount(TheEngine().history), records);
    Script([](CDialog& d) {
        // A title of 801 characters cannot be entered.
        d.SetDlgItemText(1018, std::string(801, 'a'));
        // The field keeps only 800 of the 801 characters set into it.
        EXPECT_EQ(d.GetDlgItemText(1018).size(), 800u);
        d.SetDlgItemText(1018, "New title");
        d.ClickButton(IDOK);
    });
    Main()->ExecuteCommand(ID_TITLE);
    EXPECT_EQ(TheEngine().model.title, "New title");
    EXPECT_EQ(UndoRecordCount(TheEngine().history), records + 1);
    EXPECT_EQ(CurrentUndoRecord(TheEngine().history)->kind, kUndoTitle);
    EXPECT_TRUE(Doc()->IsModified());
}

TEST_F(DialogsTest, TabInTheTitleMovesTheFocusOnAndTypesNothing)
{
    Script([](CDialog& d) {
        QWidget* edit = d.GetDlgItem(1018)->GetWidget();
        d.SetDlgItemText(1018, "First line");
        edit->setFocus();
        // Tab in the title field moves the focus to the next control and leaves the text
        // unchanged.
        QTest::keyClick(edit, Qt::Key_Tab);
        EXPECT_EQ(d.GetDlgItemText(1018), "First line");
        EXPECT_NE(edit->window()->focusWidget(), edit);
        d.ClickButton(IDCANCEL);
    });
    Main()->ExecuteCommand(ID_TITLE);
}

} // namespace
} // namespace gelmar::test
