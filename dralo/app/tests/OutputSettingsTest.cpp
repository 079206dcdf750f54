// The graphic output's settings dialogs on the calculated wall: each range
// at its limits and just beyond, a first increment of over 10,000 levels
// refused; OK applies the values to the model and marks it modified; Set As
// Default keeps Temperature Range, Heat Flow Increments and Line Styles in
// "Dralo.prm" after exit; Image Size chooses BMP pictures, which Save As
// then offers under the next free figure name; Line Styles' Set As Default
// reaches the parameter file and the next new model.
#include "dralo/graphics/OutputSettings.h"

#include "AppFixture.h"
#include "common/testing/OutputDialogChecks.h"
#include "dralo/graphics/GraphicOutputDlg.h"
#include "dralo/model/files/ParameterFile.h"
#include "platform/ui/TestHook.h"
#include "resources/dralo/DraloIds.h"
#include "resources/dralo/DraloOutputIds.h"

#include <functional>

namespace dralo::test {
namespace {

class OutputSettingsTest : public AppFixture {
  protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        StartWithWall();
        Command(ID_CALC_SYSTEM);
        ASSERT_TRUE(Messages().empty());
    }
    // Runs the commands in the open graphic output, each with its script.
    void InGraphicOutput(const std::vector<std::pair<UINT, std::function<void(CDialog&)>>>& steps)
    {
        platform::TestHook::Get().PushDialogScript([&](CDialog& window) {
            for (const auto& [command, script] : steps) {
                platform::TestHook::Get().PushDialogScript(script);
                window.OnCmdMsg(command, CN_COMMAND, nullptr);
            }
        });
        Command(ID_GRAPHIC_OUTPUT);
    }
};

TEST_F(OutputSettingsTest, EachRangeTakesItsLimitsAndRefusesJustBeyond)
{
    const FieldCase cases[] = {
        {ID_GRAPHIC_TEMPERATURE_RANGE, IDC_TR_MIN, "-1000000", false}, // 1,000,020 levels of 1
        {ID_GRAPHIC_TEMPERATURE_RANGE, IDC_TR_MIN, "-9980", true},
        {ID_GRAPHIC_TEMPERATURE_RANGE, IDC_TR_MIN, "-9981", false},    // 10,001 levels
        {ID_GRAPHIC_TEMPERATURE_RANGE, IDC_TR_MAX, "1000001", false},
        {ID_GRAPHIC_TEMPERATURE_RANGE, IDC_TR_INC1, "0.000001", false}, // 20,000,000 levels
        {ID_GRAPHIC_TEMPERATURE_RANGE, IDC_TR_INC2, "0.000001", true},
        {ID_GRAPHIC_TEMPERATURE_RANGE, IDC_TR_INC2, "0", false},
        {ID_GRAPHIC_TEMPERATURE_RANGE, IDC_TR_INC2, "1000001", false},
        {ID_GRAPHIC_TEMPERATURE_RANGE, IDC_TR_SINGLE, "-1000000", true},
        {ID_GRAPHIC_TEMPERATURE_RANGE, IDC_TR_SINGLE, "-1000001", false},
        {ID_GRAPHIC_FLUX_RANGE, IDC_FR_MIN, "0", true},
        {ID_GRAPHIC_FLUX_RANGE, IDC_FR_MIN, "-1", false},
        {ID_GRAPHIC_FLUX_RANGE, IDC_FR_MAX, "1000001", false},
        {ID_GRAPHIC_FLUX_RANGE, IDC_FLOW_INC1, "1000000", true},
        {ID_GRAPHIC_FLUX_RANGE, IDC_FLOW_INC1, "0.001", false},        // 120,000 levels
        {ID_GRAPHIC_FLOW_INCREMENTS, IDC_FLOW_INC1, "0.000001", true},
        {ID_GRAPHIC_FLOW_INCREMENTS, IDC_FLOW_INC1, "0", false},
        {ID_GRAPHIC_FLOW_INCREMENTS, IDC_FLOW_INC2, "1000000", true},
        {ID_GRAPHIC_FLOW_INCREMENTS, IDC_FLOW_INC2, "1000001", false},
        {ID_GRAPHIC_IMAGE_SIZE, IDC_IS_WIDTH, "1000000", true},
        {ID_GRAPHIC_IMAGE_SIZE, IDC_IS_WIDTH, "0", false},
        {ID_GRAPHIC_IMAGE_SIZE, IDC_IS_HEIGHT, "1000001", false},
        {ID_GRAPHIC_IMAGE_SIZE, IDC_IS_FONT_SIZE, "1000", true},
        {ID_GRAPHIC_IMAGE_SIZE, IDC_IS_FONT_SIZE, "1001", false},
        {ID_GRAPHIC_LINE_STYLES, 1108, "0", false}, // object lines from 1
        {ID_GRAPHIC_LINE_STYLES, 1113, "1000", true},
        {ID_GRAPHIC_LINE_STYLES, 1281, "0", true},  // the single value's lines may be off
        {ID_GRAPHIC_LINE_STYLES, 1117, "1001", false},
    };
    std::vector<std::pair<UINT, std::function<void(CDialog&)>>> steps;
    std::vector<std::string> unexpected;
    for (const FieldCase& c : cases)
        steps.push_back({c.command, [&c, &unexpected](CDialog& d) { CheckField(d, c, unexpected); }});
    InGraphicOutput(steps);
    EXPECT_TRUE(unexpected.empty()) << unexpected.front();
    EXPECT_FALSE(Doc()->IsModified());
}

TEST_F(OutputSettingsTest, OkAppliesToTheModelAndSetAsDefaultReachesTheParameterFile)
{
    InGraphicOutput({
        {ID_GRAPHIC_TEMPERATURE_RANGE,
         [](CDialog& d) {
             d.SetDlgItemText(IDC_TR_MIN, "2");
             d.SetDlgItemText(IDC_TR_SINGLE, "12.5");
             d.ClickButton(IDC_DRALO_SET_AS_DEFAULT);
         }},
        {ID_GRAPHIC_FLUX_RANGE,
         [](CDialog& d) {
             d.SetDlgItemText(IDC_FLOW_INC1, "7");
             d.ClickButton(IDOK);
         }},
        {ID_GRAPHIC_FLOW_INCREMENTS,
         [](CDialog& d) {
             d.SetDlgItemText(IDC_FLOW_INC2, "3");
             d.ClickButton(IDC_DRALO_SET_AS_DEFAULT);
         }},
        {ID_GRAPHIC_LINE_STYLES,
         [](CDialog& d) {
             d.SetDlgItemText(1115, "4");
             d.ClickButton(IDC_DRALO_SET_AS_DEFAULT);
         }},
        {ID_GRAPHIC_IMAGE_SIZE,
         [](CDialog& d) {
             d.CheckRadioButton(IDC_IS_FORMAT, IDC_IS_FORMAT + 1, IDC_IS_FORMAT + 1);
             d.ClickButton(IDOK);
         }},
    });
    const Engine& e = TheEngine();
    EXPECT_EQ(e.model.display.tmin, 2.0f);
    EXPECT_EQ(e.model.display.tsin, 12.5f);
    EXPECT_EQ(e.parameters.tmin, 2.0f);
    EXPECT_EQ(e.model.display.qic1, 7.0f);
    EXPECT_NE(e.parameters.qic1, 7.0f);
    EXPECT_EQ(e.model.display.qin2, 3.0f);
    EXPECT_EQ(e.model.display.wiq1, 4);
    EXPECT_EQ(e.session.imgt, 1);
    EXPECT_EQ(e.parameters.imgt, 0);
    EXPECT_TRUE(Doc()->IsModified());

    ExitProgram();
    const std::string prm = ReadBytes(m_programFolder + "/Dralo.prm");
    for (const char* key : {"tmin=2", "tsin=12.5", "qin2=3", "lwq1=4"})
        EXPECT_NE(prm.find(key), std::string::npos) << key;
    EXPECT_EQ(prm.find("qic1=7"), std::string::npos);
}

// Dralo's row of the checks every program's graphic output passes (Save As
// writes a name's own kind or refuses a name of neither).
TEST_F(OutputSettingsTest, SaveAsAfterBmpInImageSizeWritesTheNextFreeFigureAndLineStylesDefaultsAreKept)
{
    auto open = [this](const std::function<void(CDialog&)>& script) {
        bool ran = false;
        Script([&](CDialog& window) {
            ran = true;
            script(window);
        });
        Command(ID_GRAPHIC_OUTPUT);
        EXPECT_TRUE(ran);
    };
    auto p = common::testing::ProgramWindow<CDialog>(
        open, {ID_GRAPHIC_SAVE_AS, ID_GRAPHIC_IMAGE_SIZE, ID_GRAPHIC_LINE_STYLES, IDC_IS_FORMAT},
        LineStylesLayout());
    Engine& e = TheEngine();
    p.folder = m_work + "/";
    p.writeParameterFile =
        common::testing::ParameterFileWriter(&WriteParameterFile, &e.parameters, kParameterFileName);
    p.parametersChanged = [&e] { return e.parametersChanged; };
    // A new model is made from a bitmap.
    p.newModel = common::testing::NewModelDroppingChanges([this] { return Doc()->IsModified() != FALSE; },
                                                          [this] {
                                                              platform::TestHook::Get().PushFileDialogAnswer(
                                                                  {m_work + "/wall.bmp"});
                                                              Command(ID_NEW_BITMAP);
                                                          });
    p.gridLine = [&e] {
        return std::make_pair(static_cast<COLORREF>(e.model.display.crgr), e.model.display.wigr);
    };
    common::testing::CheckSaveImageOffersTheImageSizesFormat(p);
    common::testing::CheckSaveImageWritesTheNamedKindOrSaysWhyNot(p);
    p.printImage = ID_GRAPHIC_PRINT;
    common::testing::CheckPrintToAFileSaysWhenItCannotBeWritten(p);
    // The lines are the model's display settings: the dialog's OK marks the
    // model changed (seen as the new model asks about it).
    ASSERT_FALSE(Doc()->IsModified());
    bool modifiedBeforeNew = false;
    p.newModel = [this, &modifiedBeforeNew, makeNew = p.newModel] {
        modifiedBeforeNew = Doc()->IsModified() != FALSE;
        makeNew();
    };
    common::testing::CheckLineStylesSetAsDefaultIsKept(p, ScratchFolder());
    EXPECT_TRUE(modifiedBeforeNew);
}

} // namespace
} // namespace dralo::test
