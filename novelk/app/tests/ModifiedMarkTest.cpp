// The modified mark follows the undo history's clean record, the one that
// matches the file last opened or saved: an edit made before a calculation
// or a whole-model command stays marked when a later edit is undone, and
// closing asks about it; undoing down to the file's own record clears the
// mark. A range no undo record holds stays through Undo and Redo, marked;
// a calculation that refuses the model keeps the undo of the edits that
// made it refused.
#include "AppFixture.h"
#include "common/testing/KeptSettingCases.h"
#include "common/testing/ModifiedMarkCases.h"
#include "common/testing/RefusedCalcCases.h"
#include "common/testing/TableSupport.h"
#include "novelk/app/BlockView.h"
#include "novelk/app/ColorView.h"
#include "novelk/app/GridView.h"
#include "platform/ui/TestHook.h"
#include "resources/novelk/NovelkIds.h"

namespace novelk::test {
namespace {

using common::testing::MarkCase;
using common::testing::TypeInto;

class ModifiedMarkTest : public AppFixture {
  protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        PrepareProgramFolder();
        ASSERT_TRUE(Start());
    }
    void OpenModel()
    {
        if (Doc())
            Doc()->CloseModel();
        const std::string path = CopyExample(m_example, m_example);
        ASSERT_NE(m_app->OpenDocumentFile(path.c_str()), nullptr);
        common::testing::Activate(Main());
    }
    // The colour's conductivity in the Colours table: no change of the
    // geometry, so that the view factors still fit.
    void EditLambda()
    {
        ASSERT_TRUE(Main()->ExecuteCommand(ID_COLOURS));
        auto* colours = m_app->FindView<CColorView>();
        ASSERT_NE(colours, nullptr);
        colours->GoToCell(m_colour, 6);
        TypeInto(*colours, colours->FocusRow(), 6, "0.8");
        ASSERT_EQ(TheEngine().model.colours[std::size_t(m_colour)].lambda, 0.8f);
    }
    // The second interval of X in the Grid table.
    void EditGrid()
    {
        ASSERT_TRUE(Main()->ExecuteCommand(ID_GRID));
        auto* grid = m_app->FindView<CGridView>();
        ASSERT_NE(grid, nullptr);
        const std::size_t records = TheEngine().history.Count();
        TypeInto(*grid, 2, 1, "20");
        ASSERT_EQ(TheEngine().history.Count(), records + 1);
    }
    common::testing::MarkSequence Sequence()
    {
        common::testing::MarkSequence s;
        s.open = [this] { OpenModel(); };
        s.firstEdit = [this] { EditLambda(); };
        s.secondEdit = [this] { EditGrid(); };
        s.execute = [this](unsigned command) { return Main()->ExecuteCommand(command); };
        s.undoCommand = ID_EDIT_UNDO;
        s.closeCommand = ID_FILE_CLOSE;
        s.canUndo = [] { return TheEngine().history.CanUndo(); };
        s.modified = [this] { return Doc()->IsModified() != FALSE; };
        s.title = [this] { return Doc()->MainTitle(); };
        s.messages = [this] { return Messages(); };
        s.isOpen = [this] { return Doc() != nullptr; };
        s.closeUnasked = [this] { Doc()->CloseModel(); };
        return s;
    }
    void Run(UINT command) { Main()->ExecuteCommand(command); }
    std::string m_example;
    int m_colour = 0;
};

// The model opened, perhaps a λ edit, the command, a Grid edit and one Undo;
// then Undo down to the oldest record, and Close.
TEST_F(ModifiedMarkTest, TheMarkFollowsTheRecordOfTheFileThroughEveryBaseRecord)
{
    common::testing::MarkSequence s = Sequence();
    const auto calcSystem = [this] { Run(ID_CALC_SYSTEM); };
    const auto calcViewFactors = [this] { Run(ID_CALC_VIEW_FACTORS); };
    const auto escAtRecalculate = CancelAtQuestion(s, ID_CALC_SYSTEM, "Recalculate view factors ?");
    const auto initAreas = [this] {
        ASSERT_TRUE(MenuItemEnabled(ID_INIT_AREAS_U));
        Run(ID_INIT_AREAS_U);
    };
    const auto reduceToClip = [this] {
        Run(ID_BLOCKS);
        TheEngine().model.clipHi[0] = 3;
        platform::TestHook::Get().PushMessageBoxAnswer(IDYES);
        ASSERT_TRUE(Main()->ExecuteCommand(ID_REDUCE_TO_CLIP));
        ASSERT_TRUE(Doc()->IsModified());
    };
    // The layered wall, whose calculation changes no value of the model.
    m_example = "wall.nvk";
    m_colour = 3;
    s.closeQuestion = "Save changes to wall.nvk ?";
    CheckMarkCases(s,
                   {
                       // A calculation starts the history again; its base
                       // record is the file's only when the model was
                       // unmodified.
                       {"Calc System", nullptr, calcSystem, true, true, true},
                       {"Calc System", nullptr, calcSystem, false, false, false},
                       // A whole-model command is an edit: its base record is
                       // never the file's, and Undo past it reaches the
                       // opened file.
                       {"Init Areas && U Values", nullptr, initAreas, true, true, false},
                       {"Init Areas && U Values", nullptr, initAreas, false, true, false},
                       {"Reduce to Clip", nullptr, reduceToClip, true, true, false},
                       {"Reduce to Clip", nullptr, reduceToClip, false, true, false},
                   });
    // The cavity wall with a radiating cavity.
    m_example = "cavity3d.nvk";
    m_colour = 2;
    s.closeQuestion = "Save changes to cavity3d.nvk ?";
    CheckMarkCases(s,
                   {
                       {"Calc View Factors", nullptr, calcViewFactors, true, true, true},
                       {"Calc View Factors", nullptr, calcViewFactors, false, false, false},
                       {"Esc at Recalculate view factors ?", calcViewFactors, escAtRecalculate, true, true, true},
                       {"Esc at Recalculate view factors ?", calcViewFactors, escAtRecalculate, false, false,
                        false},
                   });
}

// The Temperature Range of the 3D view's temperatures (after Calc System,
// before an edit takes them away) is written with the model and held by no
// undo record: Undo and Redo of the edit leave it, and the mark stays.
TEST_F(ModifiedMarkTest, TheTemperatureRangeStaysThroughUndoAndRedoOfAnotherEdit)
{
    m_example = "wall.nvk";
    m_colour = 3;
    common::testing::KeptSettingProgram p;
    p.execute = [this](unsigned command) { return Main()->ExecuteCommand(command); };
    p.undoCommand = ID_EDIT_UNDO;
    p.redoCommand = ID_EDIT_REDO;
    p.closeCommand = ID_FILE_CLOSE;
    p.canUndo = [] { return TheEngine().history.CanUndo(); };
    p.modified = [this] { return Doc()->IsModified() != FALSE; };
    p.title = [this] { return Doc()->MainTitle(); };
    p.messages = [this] { return Messages(); };
    p.isOpen = [this] { return Doc() != nullptr; };
    p.closeUnasked = [this] { Doc()->CloseModel(); };
    common::testing::KeptSettingCase range;
    range.dialog = "Temperature Range";
    range.open = [this] { OpenModel(); };
    range.prepare = [this] {
        Run(ID_CALC_SYSTEM);
        ASSERT_TRUE(TheEngine().run.resultsLoaded);
        ASSERT_FALSE(Doc()->IsModified());
    };
    range.edit = [this] { EditLambda(); };
    range.edited = [this] { return TheEngine().model.colours[std::size_t(m_colour)].lambda == 0.8f; };
    range.change = [this] {
        platform::TestHook::Get().PushDialogScript([](CDialog& d) {
            d.SetDlgItemText(IDC_TEMPERATURE_MIN, "-5");
            d.ClickButton(IDOK);
        });
        ASSERT_TRUE(Main()->ExecuteCommand(ID_TEMPERATURE_RANGE));
    };
    range.changed = [] { return TheEngine().model.output.tmin == -5.0f; };
    range.changeFirst = true;
    range.closeQuestion = "Save changes to wall.nvk ?";
    common::testing::CheckKeptSettings(p, {range});
}

// Calc System of the wall whose boundary coefficients were set to 0, and
// Calc View Factors of the cavity wall whose steel tie became cavity too
// (the cavity then lies in two separated zones), refuse the model: the edits
// stay undoable back to the opened file.
TEST_F(ModifiedMarkTest, ARefusedCalculationKeepsTheUndoOfTheEditsThatMadeItRefused)
{
    const auto open = [this](const char* example) {
        return [this, example] {
            m_example = example;
            OpenModel();
        };
    };
    // The colour's rule clicked back to none, then its h 0.
    const auto noCoefficient = [this](int colour) {
        ASSERT_TRUE(Main()->ExecuteCommand(ID_COLOURS));
        auto* colours = m_app->FindView<CColorView>();
        ASSERT_NE(colours, nullptr);
        colours->GoToCell(colour, 3);
        for (int clicks = 0; clicks < 4 && TheEngine().model.colours[std::size_t(colour)].rule != 0; ++clicks)
            common::testing::Click(*colours, colours->FocusRow(), 3);
        ASSERT_EQ(TheEngine().model.colours[std::size_t(colour)].rule, 0);
        TypeInto(*colours, colours->FocusRow(), 9, "0");
    };
    const auto noCoefficients = [noCoefficient] {
        noCoefficient(10);
        noCoefficient(12);
    };
    const auto coefficientsGone = [] {
        return TheEngine().model.colours[10].hGlobal == 0 && TheEngine().model.colours[12].hGlobal == 0;
    };
    // Block 4, the steel tie, of the cavity's colour 13.
    const auto tieOfCavity = [this] {
        ASSERT_TRUE(Main()->ExecuteCommand(ID_BLOCKS));
        auto* blocks = m_app->FindView<CBlockView>();
        ASSERT_NE(blocks, nullptr);
        TypeInto(*blocks, 5, 2, "13");
    };
    const auto tieIsCavity = [] { return TheEngine().model.blocks[4].colour == 13; };
    common::testing::RefusedCalcProgram p;
    p.execute = [this](unsigned command) { return Main()->ExecuteCommand(command); };
    p.undoCommand = ID_EDIT_UNDO;
    p.redoCommand = ID_EDIT_REDO;
    p.canUndo = [] { return TheEngine().history.CanUndo(); };
    p.canRedo = [] { return TheEngine().history.CanRedo(); };
    p.modified = [this] { return Doc()->IsModified() != FALSE; };
    p.title = [this] { return Doc()->MainTitle(); };
    p.messages = [this] { return Messages(); };
    p.closeUnasked = [this] { Doc()->CloseModel(); };
    common::testing::CheckRefusedCalculations(
        p, {
               {"Calc System, temperatures undetermined", open("wall.nvk"), noCoefficients, coefficientsGone,
                ID_CALC_SYSTEM, "The model has no boundary condition for colour "},
               {"Calc System, the cavity in separated zones", open("cavity3d.nvk"), tieOfCavity, tieIsCavity,
                ID_CALC_SYSTEM, "BC (colour 13) occurs in separated zones."},
               {"Calc View Factors, the cavity in separated zones", open("cavity3d.nvk"), tieOfCavity,
                tieIsCavity, ID_CALC_VIEW_FACTORS, "BC (colour 13) occurs in separated zones."},
           });
}

// The Derived Thermal Properties dialog stores settings the model file
// holds, without an undo record: OK with a change marks the model and keeps
// its results, and no undo of a later edit takes the mark away, so that
// Close asks; OK without a change leaves the model as its file has it.
TEST_F(ModifiedMarkTest, TheDerivedPropertiesTheFileHoldsMarkTheModel)
{
    platform::TestHook& hook = platform::TestHook::Get();
    m_example = "wall.nvk";
    for (const bool change : {true, false}) {
        SCOPED_TRACE(change ? "a setting changed" : "nothing changed");
        OpenModel();
        Run(ID_CALC_SYSTEM);
        ASSERT_TRUE(TheEngine().run.resultsLoaded);
        ASSERT_FALSE(Doc()->IsModified());
        const std::size_t records = TheEngine().history.Count();
        hook.PushDialogScript([change](CDialog& d) {
            if (change)
                d.CheckDlgButton(IDC_ELEMENT_U, d.IsDlgButtonChecked(IDC_ELEMENT_U) ? 0 : 1);
            d.ClickButton(IDOK);
        });
        ASSERT_TRUE(Main()->ExecuteCommand(ID_DERIVED_PROPERTIES));
        EXPECT_EQ(Doc()->IsModified() != FALSE, change);
        EXPECT_EQ(Doc()->MainTitle(), change ? "NOVELK - wall.nvk *" : "NOVELK - wall.nvk");
        EXPECT_TRUE(TheEngine().run.resultsLoaded);
        EXPECT_EQ(TheEngine().history.Count(), records);
        // Another edit and its Undo.
        EditGrid();
        ASSERT_TRUE(Main()->ExecuteCommand(ID_EDIT_UNDO));
        EXPECT_EQ(Doc()->IsModified() != FALSE, change);
        hook.ClearMessages();
        if (change)
            hook.PushMessageBoxAnswer(IDCANCEL);
        Run(ID_FILE_CLOSE);
        EXPECT_EQ(Messages(), change ? std::vector<std::string>{"Save changes to wall.nvk ?"}
                                     : std::vector<std::string>{});
        if (Doc())
            Doc()->CloseModel();
        hook.ClearMessages();
    }
}

// The cavity wall saved with its results and opened again: its cavity's
// CEN coefficient came from the results, and an edit of a colour works it
// out anew without them. The edit's own record holds the new value, so
// that Undo back to the opened file clears the mark and Close asks
// nothing; so does a Grid edit and its Undo.
TEST_F(ModifiedMarkTest, UndoBackToTheFileOfACavityModelWithResultsClearsTheMark)
{
    platform::TestHook& hook = platform::TestHook::Get();
    m_example = "cavity3d.nvk";
    m_colour = 2;
    OpenModel();
    Run(ID_CALC_SYSTEM);
    ASSERT_TRUE(TheEngine().run.resultsLoaded);
    const std::string saved = m_work + "/A.nvk";
    hook.PushFileDialogAnswer({saved});
    ASSERT_TRUE(Main()->ExecuteCommand(ID_FILE_SAVE_AS));
    const std::string file = ReadBytes(saved);
    for (const bool lambda : {true, false}) {
        SCOPED_TRACE(lambda ? "a lambda edit" : "a Grid edit");
        if (Doc())
            Doc()->CloseModel();
        ASSERT_NE(m_app->OpenDocumentFile(saved.c_str()), nullptr);
        common::testing::Activate(Main());
        ASSERT_TRUE(TheEngine().run.resultsLoaded);
        ASSERT_FALSE(Doc()->IsModified());
        if (lambda)
            EditLambda();
        else
            EditGrid();
        EXPECT_TRUE(Doc()->IsModified());
        ASSERT_TRUE(Main()->ExecuteCommand(ID_EDIT_UNDO));
        EXPECT_FALSE(Doc()->IsModified());
        EXPECT_EQ(Doc()->MainTitle(), "NOVELK - A.nvk");
        hook.ClearMessages();
        Run(ID_FILE_CLOSE);
        EXPECT_EQ(Messages(), std::vector<std::string>{});
        EXPECT_EQ(Doc(), nullptr);
        EXPECT_EQ(ReadBytes(saved), file);
        hook.ClearMessages();
    }
}

} // namespace
} // namespace novelk::test
