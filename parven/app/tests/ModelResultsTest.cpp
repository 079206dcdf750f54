// What the program shows as a model's figures belongs to that model as it
// is: a new coordinate unit makes the areas and U values anew, so that Calc
// System then gives the Ueq and psi of the model written in that unit; Fit
// Grid shows the result files again only for the model they were written
// for, whichever run (the window's, parven-calc's) wrote them in the folder;
// and after an edit, a calculation stopped by Esc leaves no earlier
// run's results shown or saved as the edited model's.
#include "AppFixture.h"
#include "common/core/ReportSink.h"
#include "common/testing/TableSupport.h"
#include "parven/app/AreaViews.h"
#include "parven/app/BlockView.h"
#include "parven/app/ColorView.h"
#include "parven/graphics/core/ResultListings.h"
#include "platform/ui/TestHook.h"
#include "resources/parven/ParvenIds.h"

#include <QTimer>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <vector>

namespace fs = std::filesystem;

namespace parven::test {
namespace {

using common::testing::TypeInto;

// A wall 20 units thick (λ 0.5) between air layers of 10 with 20 °C, h 7.7
// inside and 0 °C, h 25 outside, 10 by 10 across and one cell deep in z;
// A1 its inside face, U row 1 through it, in the unit given.
std::string WallModel(const char* unit)
{
    std::ostringstream f;
    f << "scal=" << unit << "\r\nreso=0.01\r\nmxdt=1e-07\r\nrptf=1\r\nrptu=1\r\n"
      << "colr=1\r\nctyp=0\r\nlamb=0.5\r\n"
      << "colr=2\r\nctyp=1\r\ntemp=20\r\nhglo=7.7\r\n"
      << "colr=3\r\nctyp=1\r\ntemp=0\r\nhglo=25\r\n"
      << "nxwi=16\r\nnywi=2\r\nnzwi=1\r\n";
    for (int i = 0; i < 16; ++i)
        f << "xwid=2.5\r\n";
    f << "ywid=5\r\nywid=5\r\nzwid=10\r\n";
    f << "area=0 10 0 0 10 10 0 10 0 10\r\nuval=0 5 5 5 35 5 5\r\n";
    const char* boxes[3][2] = {{"0 0 0", "10 10 10"}, {"10 0 0", "30 10 10"}, {"30 0 0", "40 10 10"}};
    const int colours[3] = {2, 1, 3};
    f << "nblk=3\r\n";
    for (int b = 0; b < 3; ++b)
        f << "blok=" << b << "\r\nbclr=" << colours[b] << "\r\nbsol=0\r\nbtyp=0\r\nbshp=0\r\nbpnt=0 "
          << boxes[b][0] << "\r\nbpnt=7 " << boxes[b][1] << "\r\n";
    return f.str();
}

// The number after "= " on the first line of the listing that starts with
// the label.
double ValueAfter(const std::string& text, const std::string& label)
{
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        if (line.rfind(label, 0) == 0) {
            const std::size_t at = line.rfind("= ");
            return at == std::string::npos ? 0 : std::strtod(line.c_str() + at + 2, nullptr);
        }
    ADD_FAILURE() << "no line " << label << " in\n" << text;
    return 0;
}

// The temperatures as the result file keeps them (single precision).
void ExpectSameTemperatures(const std::vector<double>& shown, const std::vector<double>& calculated)
{
    ASSERT_EQ(shown.size(), calculated.size());
    for (std::size_t n = 0; n < shown.size(); ++n)
        EXPECT_NEAR(shown[n], calculated[n], 1e-5) << n;
}

std::string ResultsText()
{
    Engine& e = TheEngine();
    common::ReportTextSink out(true);
    WriteResultsListing(out, e.model, e.mesh, e.run, e.output);
    return out.Str();
}

class ModelResultsTest : public AppFixture {
  protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        PrepareProgramFolder();
    }
    // The Ueq and psi of a Calc System of the open model.
    std::pair<double, double> CalculatedUeqAndPsi()
    {
        EXPECT_TRUE(Main()->ExecuteCommand(ID_CALC_SYSTEM));
        EXPECT_TRUE(TheEngine().run.resultsPresent);
        const std::string text = ResultsText();
        return {ValueAfter(text, "Ueq = "), ValueAfter(text, "psi = ")};
    }
    bool ResultsShown() const
    {
        return TheEngine().run.resultsPresent || MenuItemEnabled(ID_GRAPHIC_OUTPUT);
    }
    // Esc in the calculation window as soon as it runs.
    void PressEscInTheCalculation()
    {
        m_esc = std::make_unique<QTimer>();
        QObject::connect(m_esc.get(), &QTimer::timeout, [] {
            if (TheWindows().calcProgress && TheAppHost().running)
                TheAppHost().escLatched = true;
        });
        m_esc->start(0);
    }
    std::unique_ptr<QTimer> m_esc;
};

TEST_F(ModelResultsTest, ANewUnitGivesTheUeqAndPsiOfTheModelWrittenInIt)
{
    const std::string written = m_work + "/mm/wall.pvn";
    fs::create_directories(m_work + "/mm");
    WriteBytes(written, WallModel("0.001"));
    ASSERT_TRUE(Start({written}));
    const auto [ueq, psi] = CalculatedUeqAndPsi();
    EXPECT_NEAR(TheEngine().model.areas[0].area, 1e-4, 1e-10);
    EXPECT_TRUE(Main()->ExecuteCommand(ID_FILE_CLOSE));

    const std::string changed = m_work + "/cm/wall.pvn";
    fs::create_directories(m_work + "/cm");
    WriteBytes(changed, WallModel("0.01"));
    ASSERT_NE(m_app->OpenDocumentFile(changed.c_str()), nullptr);
    const auto [ueqCm, psiCm] = CalculatedUeqAndPsi();
    EXPECT_NE(ueqCm, ueq);
    ASSERT_TRUE(Main()->ExecuteCommand(ID_AREAS));
    CAreaView* areas = m_app->FindView<CAreaView>();
    ASSERT_NE(areas, nullptr);
    EXPECT_EQ(common::testing::Text(*areas, 1, 10), "0.01");
    platform::TestHook::Get().PushDialogScript([](CDialog& d) {
        d.SetDlgItemText(IDC_COORDINATE_UNIT, "0.001");
        d.ClickButton(IDOK);
    });
    ASSERT_TRUE(Main()->ExecuteCommand(ID_U_VALUES));
    CUView* uValues = m_app->FindView<CUView>();
    ASSERT_NE(uValues, nullptr);
    // U along the segment through the wall, 20 units of λ 0.5 between h 7.7
    // and h 25, by hand: 1/(1/7.7 + d/0.5 + 1/25) with d the wall's metres.
    const auto handU = [](double metres) {
        char text[32];
        std::snprintf(text, sizeof text, "%.3f", 1 / (1 / 7.7 + metres / 0.5 + 1 / 25.0));
        return std::string(text);
    };
    EXPECT_EQ(common::testing::Text(*uValues, 1, 7), handU(0.2));
    ASSERT_TRUE(Main()->ExecuteCommand(ID_COORDINATES));
    // The areas and U values are the new unit's at once, in the model and in
    // their tables; the results of the old unit are gone.
    EXPECT_NEAR(TheEngine().model.areas[0].area, 1e-4, 1e-10);
    EXPECT_EQ(common::testing::Text(*areas, 1, 10), "0.0001");
    EXPECT_EQ(common::testing::Text(*uValues, 1, 7), handU(0.02));
    EXPECT_FALSE(ResultsShown());
    const auto [ueqMm, psiMm] = CalculatedUeqAndPsi();
    EXPECT_NEAR(ueqMm, ueq, 1e-9 + 1e-6 * std::abs(ueq));
    EXPECT_NEAR(psiMm, psi, 1e-9 + 1e-6 * std::abs(psi));
    EXPECT_TRUE(Messages().empty());
}

TEST_F(ModelResultsTest, FitGridShowsTheResultFilesOnlyForTheModelTheyWereWrittenFor)
{
    ASSERT_TRUE(Start({CopyExampleTo("wall.pvn", m_work + "/wall.pvn")}));
    common::testing::Activate(Main());
    ASSERT_TRUE(Main()->ExecuteCommand(ID_CALC_SYSTEM));
    const std::vector<double> calculated = TheEngine().run.nodeTemperatures;
    // Fitted again, the model unchanged: its calculation shows again.
    ASSERT_TRUE(Main()->ExecuteCommand(ID_FIT_GRID));
    EXPECT_TRUE(ResultsShown());
    ExpectSameTemperatures(TheEngine().run.nodeTemperatures, calculated);

    // The insulation's conductivity changed: the files are another model's.
    CColorView* colours = m_app->FindView<CColorView>();
    ASSERT_NE(colours, nullptr);
    TypeInto(*colours, 3, 8, "0.35");
    ASSERT_EQ(TheEngine().model.colours[3].lamb, 0.35f);
    EXPECT_FALSE(ResultsShown());
    ASSERT_TRUE(Main()->ExecuteCommand(ID_FIT_GRID));
    EXPECT_FALSE(ResultsShown());
    EXPECT_EQ(ResultsText().find("Heat flow"), std::string::npos);

    // Undone, the model is the calculated one again, and so are its files.
    ASSERT_TRUE(Main()->ExecuteCommand(ID_EDIT_UNDO));
    ASSERT_EQ(TheEngine().model.colours[3].lamb, 0.035f);
    for (UINT step : {ID_FILL_BLOCKS, ID_FILL_GRID, ID_FIT_GRID})
        ASSERT_TRUE(Main()->ExecuteCommand(step));
    EXPECT_TRUE(ResultsShown());
    ExpectSameTemperatures(TheEngine().run.nodeTemperatures, calculated);
    EXPECT_TRUE(Messages().empty());
}

// The flow into the object through the colour of the name: the flow-in
// column of its row in the last table of the Results page (the flows); NaN
// without one.
double FlowInOf(const std::string& page, const std::string& name)
{
    double flow = std::nan("");
    std::istringstream in(page);
    for (std::string line; std::getline(in, line);)
        if (line.find(" " + name + " ") != std::string::npos ||
            line.find(" " + name + "_") != std::string::npos) {
            std::istringstream words(line);
            std::vector<double> numbers;
            for (std::string w; words >> w;) {
                char* end = nullptr;
                const double v = std::strtod(w.c_str(), &end);
                if (end && *end == '\0' && end != w.c_str())
                    numbers.push_back(v);
            }
            if (numbers.size() >= 3)
                flow = numbers[numbers.size() - 2];
        }
    return flow;
}

// The flow in of the colour's "Q" line of a solution file.
double SolutionFlowIn(const std::string& solution, int colour)
{
    std::istringstream in(solution);
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        std::string key;
        int c = -1;
        double flowIn = 0;
        if (words >> key >> c >> flowIn && key == "Q" && c == colour)
            return flowIn;
    }
    return std::nan("");
}

// The layered wall's flow through 1 m² between 20 °C and 0 °C by hand, its
// insulation of the conductivity given.
double WallFlowByHand(double insulation)
{
    return 20 / (1 / 25.0 + 0.1 / 0.9 + 0.12 / insulation + 0.15 / 2 + 0.015 / 0.5 + 1 / 7.7);
}

// As a user found it: a.pvn calculated in the window, parven-calc b.pvn (the
// wall with twice the insulation's conductivity) in the same folder, then an
// edit, Undo, Fill Blocks, Fill Grid and Fit Grid: b's results are not shown
// as a's, on the Results page, in the view or in the graphic output. Once
// parven-calc a.pvn has run there, a's own results show.
TEST_F(ModelResultsTest, ADriversResultsOfAnotherModelInTheFolderAreNeverShownAsTheModels)
{
    const std::string folder = m_work + "/walls";
    const std::string a = CopyExampleTo("wall.pvn", folder + "/a.pvn");
    std::string b = ReadBytes(a);
    b.replace(b.find("lamb=0.035"), 10, "lamb=0.07");
    WriteBytes(folder + "/b.pvn", b);
    ASSERT_TRUE(Start({a}));
    common::testing::Activate(Main());
    ASSERT_TRUE(Main()->ExecuteCommand(ID_CALC_SYSTEM));
    ASSERT_TRUE(ResultsShown());
    EXPECT_NEAR(FlowInOf(ResultsText(), "Inside"), WallFlowByHand(0.035), 0.005 * WallFlowByHand(0.035));

    ASSERT_TRUE(RunParvenCalc(folder, "b.pvn"));
    EXPECT_NEAR(SolutionFlowIn(ReadBytes(folder + "/tmp.sol"), 10), WallFlowByHand(0.07),
                0.005 * WallFlowByHand(0.07));
    CColorView* colours = m_app->FindView<CColorView>();
    ASSERT_NE(colours, nullptr);
    TypeInto(*colours, 3, 8, "0.35");
    ASSERT_TRUE(Main()->ExecuteCommand(ID_EDIT_UNDO));
    ASSERT_EQ(TheEngine().model.colours[3].lamb, 0.035f);
    for (UINT step : {ID_FILL_BLOCKS, ID_FILL_GRID, ID_FIT_GRID})
        ASSERT_TRUE(Main()->ExecuteCommand(step));
    EXPECT_FALSE(ResultsShown());
    EXPECT_FALSE(MenuItemEnabled(ID_SHOW_TEMPERATURES));
    EXPECT_TRUE(std::isnan(FlowInOf(ResultsText(), "Inside")));

    // The driver's run of a itself: its files are a's.
    ASSERT_TRUE(RunParvenCalc(folder, "a.pvn"));
    ASSERT_TRUE(Main()->ExecuteCommand(ID_FIT_GRID));
    EXPECT_TRUE(ResultsShown());
    EXPECT_NEAR(FlowInOf(ResultsText(), "Inside"), WallFlowByHand(0.035), 0.005 * WallFlowByHand(0.035));
    EXPECT_TRUE(Messages().empty());
}

TEST_F(ModelResultsTest, EscAfterAnEditLeavesNoEarlierResultsShownOrSaved)
{
    const std::string wall = CopyExampleTo("wall.pvn", m_work + "/wall.pvn");
    ASSERT_TRUE(Start({wall}));
    common::testing::Activate(Main());
    ASSERT_TRUE(Main()->ExecuteCommand(ID_CALC_SYSTEM));
    ASSERT_TRUE(ResultsShown());
    // The plaster block becomes concrete: the same grid, another model.
    CBlockView* blocks = m_app->FindView<CBlockView>();
    ASSERT_NE(blocks, nullptr);
    TypeInto(*blocks, 5, 2, "1");
    ASSERT_EQ(TheEngine().model.blocks[4].colour, 1);
    EXPECT_FALSE(ResultsShown());
    PressEscInTheCalculation();
    EXPECT_TRUE(Main()->ExecuteCommand(ID_CALC_SYSTEM));
    m_esc->stop();
    EXPECT_EQ(TheEngine().mesh.fillStage, 3);
    EXPECT_FALSE(ResultsShown());
    EXPECT_FALSE(MenuItemEnabled(ID_SHOW_TEMPERATURES));
    EXPECT_EQ(ResultsText().find("Heat flow"), std::string::npos);

    // Saved and opened again, the edited model has no results either.
    EXPECT_TRUE(Main()->ExecuteCommand(ID_FILE_SAVE));
    EXPECT_TRUE(Main()->ExecuteCommand(ID_FILE_CLOSE));
    ASSERT_NE(m_app->OpenDocumentFile(wall.c_str()), nullptr);
    EXPECT_EQ(TheEngine().model.blocks[4].colour, 1);
    for (UINT step : {ID_FILL_BLOCKS, ID_FILL_GRID, ID_FIT_GRID})
        ASSERT_TRUE(Main()->ExecuteCommand(step));
    EXPECT_FALSE(ResultsShown());
    EXPECT_TRUE(Messages().empty());
}

} // namespace
} // namespace parven::test
