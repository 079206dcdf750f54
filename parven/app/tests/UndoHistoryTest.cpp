// What Undo and Redo leave, and what a refused calculation leaves of the
// history: the choices of Derived Thermal Properties, Fill Option and
// Temperature Range stay as the user made them when another edit is undone
// or redone, and the mark stays while they differ from the file; a Calc
// System or Calc View Factors that refuses the model before it calculates
// (a fill that fails on it, its temperatures undetermined) keeps the
// history, so that Undo takes back the edits that made it refused.
#include "AppFixture.h"
#include "common/testing/KeptSettingCases.h"
#include "common/testing/RefusedCalcCases.h"
#include "common/testing/TableSupport.h"
#include "parven/app/ColorView.h"
#include "platform/ui/TestHook.h"
#include "resources/parven/GraphicOutputIds.h"
#include "resources/parven/ParvenIds.h"

namespace parven::test {
namespace {

using common::testing::TypeInto;

class UndoHistoryTest : public AppFixture {
  protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        PrepareProgramFolder();
        ASSERT_TRUE(Start());
    }
    // A fresh copy of the example, opened.
    std::function<void()> Open(const std::string& example)
    {
        return [this, example] {
            const std::string model = CopyExampleTo(example, m_work + "/" + example);
            ASSERT_NE(m_app->OpenDocumentFile(model.c_str()), nullptr);
        };
    }
    // Types the value into a column of the Colours table (its rows are the
    // colours in use, in their order).
    void TypeColour(int row, int col, const char* value)
    {
        ASSERT_TRUE(Main()->ExecuteCommand(ID_COLOURS));
        CColorView* colours = m_app->FindView<CColorView>();
        ASSERT_NE(colours, nullptr);
        TypeInto(*colours, row, col, value);
    }
    std::function<void()> Dialog(UINT command, std::function<void(CDialog&)> script)
    {
        return [this, command, script] {
            platform::TestHook::Get().PushDialogScript([script](CDialog& d) {
                script(d);
                d.ClickButton(IDOK);
            });
            ASSERT_TRUE(Main()->ExecuteCommand(command));
        };
    }
    common::testing::KeptSettingProgram KeptProgram()
    {
        common::testing::KeptSettingProgram p;
        p.execute = [this](unsigned command) { return Main()->ExecuteCommand(command); };
        p.undoCommand = ID_EDIT_UNDO;
        p.redoCommand = ID_EDIT_REDO;
        p.closeCommand = ID_FILE_CLOSE;
        p.canUndo = [] { return TheEngine().history.CanUndo(); };
        p.modified = [this] { return Doc()->IsModified() != FALSE; };
        p.title = [this] { return Main()->GetWindowText(); };
        p.messages = [this] { return Messages(); };
        p.isOpen = [this] { return Doc() != nullptr; };
        p.closeUnasked = [this] { Doc()->DiscardModel(false); };
        return p;
    }
    common::testing::RefusedCalcProgram RefusedProgram()
    {
        common::testing::RefusedCalcProgram p;
        p.execute = [this](unsigned command) { return Main()->ExecuteCommand(command); };
        p.undoCommand = ID_EDIT_UNDO;
        p.redoCommand = ID_EDIT_REDO;
        p.canUndo = [] { return TheEngine().history.CanUndo(); };
        p.canRedo = [] { return TheEngine().history.CanRedo(); };
        p.modified = [this] { return Doc()->IsModified() != FALSE; };
        p.title = [this] { return Main()->GetWindowText(); };
        p.messages = [this] { return Messages(); };
        p.closeUnasked = [this] { Doc()->DiscardModel(false); };
        return p;
    }
};

TEST_F(UndoHistoryTest, UndoAndRedoOfAnotherEditLeaveTheDialogsChoices)
{
    const ModelSettings& s = TheEngine().model.settings;
    // The brick's conductivity 0.9 -> 0.8.
    const auto editLambda = [this] { TypeColour(2, 8, "0.8"); };
    const auto lambdaEdited = [] { return TheEngine().model.colours[2].lamb == 0.8f; };
    common::testing::KeptSettingCase derived{
        "Derived Thermal Properties",
        Open("wall.pvn"),
        nullptr,
        editLambda,
        lambdaEdited,
        Dialog(ID_DERIVED_PROPERTIES, [](CDialog& d) { d.CheckDlgButton(IDC_DERIVED_FACTOR, 1); }),
        [&s] { return s.rptf == 1; }};
    derived.closeQuestion = "Save changes to wall.pvn ?";
    common::testing::KeptSettingCase fill = derived;
    fill.dialog = "Fill Option";
    fill.change = Dialog(ID_FILL_OPTION, [](CDialog& d) {
        d.CheckRadioButton(IDC_FILL_DISABLE, IDC_FILL_AUTOMATIC, IDC_FILL_DISABLE);
    });
    fill.changed = [&s] { return s.nofb == 1; };
    // Temperature Range needs the temperatures of a calculation in the 3D
    // view, which an edit takes away: the dialog comes first.
    common::testing::KeptSettingCase range = derived;
    range.dialog = "Temperature Range";
    range.prepare = [this] {
        ASSERT_TRUE(Main()->ExecuteCommand(ID_CALC_SYSTEM));
        ASSERT_FALSE(Doc()->IsModified());
    };
    range.change =
        Dialog(ID_TEMPERATURE_RANGE, [](CDialog& d) { d.SetDlgItemText(IDC_TEMPERATURE_MIN, "-5"); });
    range.changed = [&s] { return s.tmin == -5.0f; };
    range.changeFirst = true;
    common::testing::CheckKeptSettings(KeptProgram(), {derived, fill, range});
}

TEST_F(UndoHistoryTest, ARefusedCalculationKeepsTheUndoOfTheEditsThatMadeItRefused)
{
    // The boundary coefficients of the inside and the outside (colours 10
    // and 11, the last two rows) 0: nothing reaches the wall's known
    // temperatures.
    const auto noCoefficients = [this](int insideRow) {
        return [this, insideRow] {
            TypeColour(insideRow, 11, "0");
            TypeColour(insideRow + 1, 11, "0");
        };
    };
    const auto coefficientsGone = [] {
        return TheEngine().model.colours[10].hglo == 0 && TheEngine().model.colours[11].hglo == 0;
    };
    // A mesh of 0.1 mm on the first colour: more triangles than the memory
    // holds, which Fill Blocks refuses.
    const auto fineMesh = [this] { TypeColour(1, 6, "0.01"); };
    const auto meshFine = [] { return TheEngine().model.colours[1].meshSize == 0.01f; };
    const std::string undetermined = "The model has no boundary condition for colour ";
    common::testing::CheckRefusedCalculations(
        RefusedProgram(),
        {
            {"Calc System, temperatures undetermined", Open("wall.pvn"), noCoefficients(5), coefficientsGone,
             ID_CALC_SYSTEM, undetermined},
            {"Calc System, temperatures undetermined after the view factors", Open("cavity.pvn"),
             noCoefficients(6), coefficientsGone, ID_CALC_SYSTEM, undetermined},
            {"Calc System, a fill that fails", Open("wall.pvn"), fineMesh, meshFine, ID_CALC_SYSTEM,
             "Not enough memory"},
            {"Calc View Factors, a fill that fails", Open("cavity.pvn"), fineMesh, meshFine,
             ID_CALC_VIEW_FACTORS, "Not enough memory"},
        });
}

} // namespace
} // namespace parven::test
