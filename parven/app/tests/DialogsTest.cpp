// The model's dialogs as cases: each field at its limits passes and just
// beyond them is refused with the range message, the dialog staying open;
// what OK stores; Set As Default of Calculation Parameters in "Parven.prm"
// after exit; the Fill Option's choices; Drag Mode; Temperature Range on the
// 3D view's scale; Derived Thermal Properties.
#include "AppFixture.h"

#include "common/kernels/Environments.h"
#include "common/testing/DesktopLocale.h"
#include "parven/model/mesh/FillColumns.h"
#include "platform/ui/TestHook.h"
#include "resources/parven/GraphicOutputIds.h"
#include "resources/parven/ParvenIds.h"

namespace parven::test {
namespace {

class DialogsTest : public AppFixture {
  protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        PrepareProgramFolder();
        ASSERT_TRUE(Start({CopyExampleTo("wall.pvn", m_work + "/wall.pvn")}));
    }
    // Enters the text in the field of the command's dialog and presses OK:
    // whether the dialog took it.
    bool Accepts(UINT command, UINT field, const std::string& text)
    {
        bool ended = false;
        platform::TestHook::Get().PushDialogScript([&](CDialog& d) {
            d.SetDlgItemText(field, text);
            platform::TestHook::Get().ClearMessages();
            d.ClickButton(IDOK);
            ended = d.IsEnded();
            if (!ended) {
                EXPECT_EQ(Messages().size(), 1u);
                d.ClickButton(IDCANCEL);
            }
        });
        Main()->ExecuteCommand(command);
        return ended;
    }
};

struct FieldCase {
    UINT command, field;
    std::string text;
    bool accepted;
};

TEST_F(DialogsTest, FieldsPassAtTheirLimitsAndAreRefusedJustBeyond)
{
    const FieldCase cases[] = {
        {ID_CALC_PARAMETERS, IDC_CYCLES, "1", true},
        {ID_CALC_PARAMETERS, IDC_CYCLES, "0", false},
        {ID_CALC_PARAMETERS, IDC_CYCLES, "1000001", false},
        {ID_CALC_PARAMETERS, IDC_ITERATIONS, "1000000000", true},
        {ID_CALC_PARAMETERS, IDC_ITERATIONS, "0", false},
        {ID_CALC_PARAMETERS, IDC_MAX_DT, "1", true},
        {ID_CALC_PARAMETERS, IDC_MAX_DT, "1.01", false},
        {ID_CALC_PARAMETERS, IDC_MAX_OBJ_DIV, "300", true},
        {ID_CALC_PARAMETERS, IDC_MAX_OBJ_DIV, "301", false},
        {ID_CALC_PARAMETERS, IDC_MAX_NODE_DIV, "0", false},
        {ID_CALC_PARAMETERS, IDC_MAX_CYCLE_DT, "2", false},
        {ID_COORDINATES, IDC_COORDINATE_UNIT, "1e9", true},
        {ID_COORDINATES, IDC_COORDINATE_UNIT, "0", false},
        {ID_COORDINATES, IDC_MOUSE_STEP, "2e9", false},
        {ID_COORDINATES, IDC_AXIS_LENGTH, "-1", false},
        {ID_TITLE, IDC_TITLE_TEXT, std::string(800, 'x'), true},
    };
    for (const FieldCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.field) + " " + c.text.substr(0, 20));
        EXPECT_EQ(Accepts(c.command, c.field, c.text), c.accepted);
    }
    // The title field takes no more than 800 characters.
    Accepts(ID_TITLE, IDC_TITLE_TEXT, std::string(801, 'y'));
    EXPECT_LE(TheEngine().model.title.size(), 800u);
}

// On a desktop of a decimal comma the dialog shows its numbers with a point
// and OK without a change closes it, the model as it was.
TEST_F(DialogsTest, CalcParametersCloseWithOkOnADesktopOfADecimalComma)
{
    common::testing::DesktopLocale german("de_DE.UTF-8");
    if (!german.Available())
        GTEST_SKIP() << german.Missing();
    common::testing::ExpectCalcParametersPassOk(Main(), ID_CALC_PARAMETERS,
                                                {IDC_MAX_DT, IDC_MAX_OBJ_DIV, IDC_HR_BLACK, IDC_AIRSPACE_DT});
    EXPECT_TRUE(Messages().empty()) << Messages().front();
    EXPECT_FALSE(TheEngine().history.CanUndo());
    EXPECT_FALSE(Doc()->IsModified());
}

TEST_F(DialogsTest, OkStoresTheValuesAsAnEditOfTheModel)
{
    EXPECT_TRUE(Accepts(ID_COORDINATES, IDC_COORDINATE_UNIT, "0.001"));
    EXPECT_FLOAT_EQ(TheEngine().model.settings.scal, 0.001f);
    EXPECT_TRUE(Doc()->IsModified());
    EXPECT_TRUE(MenuItemEnabled(ID_EDIT_UNDO));
    EXPECT_TRUE(Accepts(ID_CALC_PARAMETERS, IDC_ITERATIONS, "77"));
    EXPECT_EQ(TheEngine().model.settings.iter, 77);
    EXPECT_NE(TheEngine().parameters.iter, 77);
    EXPECT_TRUE(Main()->ExecuteCommand(ID_EDIT_UNDO));
    EXPECT_NE(TheEngine().model.settings.iter, 77);
}

TEST_F(DialogsTest, SetAsDefaultKeepsTheCalculationDefaultsInTheParameterFile)
{
    platform::TestHook::Get().PushDialogScript([](CDialog& d) {
        d.SetDlgItemText(IDC_ITERATIONS, "4321");
        d.SetDlgItemText(IDC_MAX_CYCLE_DT, "0.25");
        d.ClickButton(IDC_PARAM_SET_AS_DEFAULT);
    });
    Main()->ExecuteCommand(ID_CALC_PARAMETERS);
    EXPECT_EQ(TheEngine().model.settings.iter, 4321);
    TearDown();
    const std::string prm = ReadBytes(m_programFolder + "/Parven.prm");
    EXPECT_NE(prm.find("iter=4321"), std::string::npos);
    EXPECT_NE(prm.find("mxdc=0.25"), std::string::npos);
}

TEST_F(DialogsTest, TheFillOptionDisablesFillBlocksOrFillsAtOnce)
{
    const auto choose = [&](UINT radio) {
        platform::TestHook::Get().PushDialogScript([radio](CDialog& d) {
            d.CheckRadioButton(IDC_FILL_DISABLE, IDC_FILL_AUTOMATIC, radio);
            d.ClickButton(IDOK);
        });
        Main()->ExecuteCommand(ID_FILL_OPTION);
    };
    choose(IDC_FILL_DISABLE);
    EXPECT_EQ(TheEngine().model.settings.nofb, 1);
    EXPECT_FALSE(MenuItemEnabled(ID_FILL_BLOCKS));
    EXPECT_TRUE(MenuItemEnabled(ID_FILL_GRID));
    choose(IDC_FILL_AUTOMATIC);
    EXPECT_EQ(TheEngine().model.settings.nofb, 0);
    EXPECT_EQ(TheEngine().model.settings.aufb, 1);
    EXPECT_EQ(TheEngine().mesh.fillStage, 1);
    EXPECT_TRUE(Messages().empty());
}

// A void cell of the filled grid offers the command; the colour offered is
// the first free one, and the void becomes a block of the colour chosen.
TEST_F(DialogsTest, ConvertVoidToBlocksMakesTheVoidABlockOfTheColourChosen)
{
    EXPECT_TRUE(Main()->ExecuteCommand(ID_FILL_BLOCKS));
    EXPECT_TRUE(Main()->ExecuteCommand(ID_FILL_GRID));
    EXPECT_FALSE(MenuItemEnabled(ID_CONVERT_VOID));
    SetCellColour(TheEngine().mesh.fill, -1, 0, 0, 0);
    EXPECT_TRUE(MenuItemEnabled(ID_CONVERT_VOID));
    const auto blocks = TheEngine().model.blocks.count;
    std::string offered;
    platform::TestHook::Get().PushDialogScript([&](CDialog& d) {
        offered = d.GetDlgItemText(IDC_VOID_COLOUR);
        d.SetDlgItemText(IDC_VOID_COLOUR, "256");
        platform::TestHook::Get().ClearMessages();
        d.ClickButton(IDOK);
        EXPECT_FALSE(d.IsEnded());
        d.SetDlgItemText(IDC_VOID_COLOUR, "42");
        d.ClickButton(IDOK);
    });
    EXPECT_TRUE(Main()->ExecuteCommand(ID_CONVERT_VOID));
    EXPECT_EQ(offered, "0");
    ASSERT_EQ(TheEngine().model.blocks.count, blocks + 1);
    EXPECT_EQ(TheEngine().model.blocks[blocks].colour, 42);
    EXPECT_TRUE(Doc()->IsModified());
    EXPECT_EQ(TheEngine().mesh.fillStage, 0);
    EXPECT_FALSE(MenuItemEnabled(ID_CONVERT_VOID));
}

TEST_F(DialogsTest, DragModeIsAProgramSettingWrittenAtExit)
{
    platform::TestHook::Get().PushDialogScript([](CDialog& d) {
        d.CheckRadioButton(1146, 1147, 1146);
        d.ClickButton(IDOK);
    });
    Main()->ExecuteCommand(ID_DRAG_MODE);
    EXPECT_EQ(TheEngine().parameters.drag, 0);
    TearDown();
    EXPECT_NE(ReadBytes(m_programFolder + "/Parven.prm").find("drag=0"), std::string::npos);
}

// Temperature Range needs the 3D view in its temperatures: after Calc System
// the dialog opens on the model's scale, refuses values past its limits and
// OK changes the scale.
TEST_F(DialogsTest, TemperatureRangeChangesTheScaleOfTheTemperatures)
{
    EXPECT_FALSE(MenuItemEnabled(ID_TEMPERATURE_RANGE));
    for (int k = 0; k < 3; ++k)
        platform::TestHook::Get().PushDialogScript([](CDialog&) {});
    ASSERT_TRUE(Main()->ExecuteCommand(ID_CALC_SYSTEM));
    ASSERT_TRUE(TheEngine().run.resultsPresent);
    ASSERT_TRUE(MenuItemEnabled(ID_TEMPERATURE_RANGE));
    const FieldCase cases[] = {
        {ID_TEMPERATURE_RANGE, IDC_TEMPERATURE_MIN, "-1000001", false},
        {ID_TEMPERATURE_RANGE, IDC_TEMPERATURE_MAX, "1000001", false},
        {ID_TEMPERATURE_RANGE, IDC_TEMPERATURE_INC1, "0", false},
        {ID_TEMPERATURE_RANGE, IDC_TEMPERATURE_INC2, "1000001", false},
        {ID_TEMPERATURE_RANGE, IDC_TEMPERATURE_SINGLE, "1e6", true},
        {ID_TEMPERATURE_RANGE, IDC_TEMPERATURE_MIN, "-5", true},
    };
    for (const FieldCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.field) + " " + c.text);
        EXPECT_EQ(Accepts(c.command, c.field, c.text), c.accepted);
    }
    const ModelSettings& s = TheEngine().model.settings;
    EXPECT_FLOAT_EQ(s.tmin, -5);
    EXPECT_FLOAT_EQ(s.tmax, 20);
    // Another colour mode leaves the command disabled.
    EXPECT_TRUE(Main()->ExecuteCommand(ID_SHOW_MATERIALS));
    EXPECT_FALSE(MenuItemEnabled(ID_TEMPERATURE_RANGE));
}

// The wall has two boundary temperatures: both choices are offered and OK
// keeps them as the model's settings (marked, the results kept); a model
// with one boundary temperature has them disabled.
TEST_F(DialogsTest, DerivedThermalPropertiesAreTheModelsReportChoices)
{
    bool enabled = false;
    platform::TestHook::Get().PushDialogScript([&](CDialog& d) {
        enabled = d.GetDlgItem(IDC_DERIVED_FACTOR)->IsWindowEnabled() &&
                  d.GetDlgItem(IDC_DERIVED_SURPLUS)->IsWindowEnabled();
        EXPECT_FALSE(d.IsDlgButtonChecked(IDC_DERIVED_FACTOR));
        d.CheckDlgButton(IDC_DERIVED_FACTOR, 1);
        d.CheckDlgButton(IDC_DERIVED_SURPLUS, 1);
        d.ClickButton(IDOK);
    });
    EXPECT_TRUE(Main()->ExecuteCommand(ID_DERIVED_PROPERTIES));
    EXPECT_TRUE(enabled);
    EXPECT_EQ(TheEngine().model.settings.rptf, 1);
    EXPECT_EQ(TheEngine().model.settings.rptu, 1);
    EXPECT_TRUE(Doc()->IsModified());

    // Outside at 20 °C too: one boundary temperature.
    for (auto& c : TheEngine().model.colours)
        if (c.inUse && c.type != MATERIAL && c.temp == 0)
            c.temp = 20;
    platform::TestHook::Get().PushDialogScript([&](CDialog& d) {
        enabled = d.GetDlgItem(IDC_DERIVED_FACTOR)->IsWindowEnabled();
        EXPECT_TRUE(d.IsDlgButtonChecked(IDC_DERIVED_FACTOR));
        EXPECT_EQ(d.GetDlgItemText(IDC_DERIVED_AIR_NOTE), "");
        d.ClickButton(IDCANCEL);
    });
    EXPECT_TRUE(Main()->ExecuteCommand(ID_DERIVED_PROPERTIES));
    EXPECT_FALSE(enabled);

    // The inside a BC_FRE_S room given 1 W, its temperature (never read) the
    // outside's 0 °C: before a calculation its air is not known, and the
    // dialog says so; with the air its calculation found, there are two.
    ColourRecord& room = TheEngine().model.colours[10];
    room.type = BC_FRE_S;
    room.temp = 0;
    room.qcon = 1;
    TheEngine().model.colours[11].temp = 0;
    for (const bool calculated : {false, true}) {
        SCOPED_TRACE(calculated ? "calculated" : "not calculated");
        if (calculated)
            ASSERT_TRUE(Main()->ExecuteCommand(ID_CALC_SYSTEM));
        std::string note;
        platform::TestHook::Get().PushDialogScript([&](CDialog& d) {
            enabled = d.GetDlgItem(IDC_DERIVED_FACTOR)->IsWindowEnabled() &&
                      d.GetDlgItem(IDC_DERIVED_SURPLUS)->IsWindowEnabled();
            note = d.GetDlgItemText(IDC_DERIVED_AIR_NOTE);
            d.ClickButton(IDCANCEL);
        });
        EXPECT_TRUE(Main()->ExecuteCommand(ID_DERIVED_PROPERTIES));
        EXPECT_EQ(enabled, calculated);
        EXPECT_EQ(note, calculated ? "" : kernels::kAirNotCalculatedNote);
    }
}

} // namespace
} // namespace parven::test
