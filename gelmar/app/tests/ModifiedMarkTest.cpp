// The modified mark follows the undo history's clean record, the one that
// matches the file last opened or saved: an edit made before a calculation
// or a whole-model command stays marked when a later edit is undone, and
// closing asks about it; undoing down to the file's own record clears the
// mark. A range no undo record holds stays through Undo and Redo, marked; a
// calculation that refuses the model keeps the undo of the edits that made
// it refused.
#include "AppFixture.h"
#include "TableSupport.h"
#include "common/testing/KeptSettingCases.h"
#include "common/testing/ModifiedMarkCases.h"
#include "common/testing/RefusedCalcCases.h"
#include "common/ui/DlgRanges.h"
#include "gelmar/app/TableViews.h"
#include "gelmar/model/Engine.h"
#include "gelmar/model/editing/UndoRedo.h"
#include "gelmar/model/store/ModelStore.h"
#include "platform/ui/TestHook.h"
#include "resources/gelmar/GelmarIds.h"

namespace gelmar::test {
namespace {

using common::testing::MarkCase;

// Five by two cells, one thick: a wall of two intervals (no minimum grid),
// a cavity colour, an outside air colour and a radiating room colour (Calc
// View Factors, and Calc System asks "Recalculate view factors ?" once
// their file exists); the corner x4 y1 has no block (Convert Void to
// Blocks); one axis of a single interval (Revolve 90°).
constexpr const char* kModel = "titl=A cavity and void cells\n"
                               "calc=0\n"
                               "nxwi=5\nxwid=0.1\nxwid=0.05\nxwid=0.05\nxwid=0.1\nxwid=0.1\n"
                               "nywi=2\nywid=0.5\nywid=0.5\n"
                               "nzwi=1\nzwid=1\n"
                               "colr=1\ntype=0\nname=Wall\nlamb=0.5\n"
                               "colr=2\ntype=5\nname=Cavity\nrule=1\nlamb=0.1\n"
                               "colr=3\ntype=1\nname=Outside\ntemp=0\nhglo=25\n"
                               "colr=4\ntype=4\nname=Room\n"
                               "nblk=4\n"
                               "blok=0 3 0 1 0 2 0 1\n"
                               "blok=1 1 1 3 0 2 0 1\n"
                               "blok=2 2 3 4 0 2 0 1\n"
                               "blok=3 4 4 5 0 1 0 1\n";

class ModifiedMarkTest : public AppFixture {
  protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        PrepareProgramFolder(true);
        ASSERT_TRUE(Start());
        m_path = ScratchFolder() + "/work/marked.glm";
    }
    void OpenModel()
    {
        WriteFile(m_path, kModel);
        platform::TestHook::Get().PushFileDialogAnswer({m_path});
        ASSERT_TRUE(Main()->ExecuteCommand(ID_FILE_OPEN));
        ASSERT_EQ(TheEngine().model.dataFilePath, m_path);
    }
    template <class TView> TView& Table(UINT command)
    {
        EXPECT_TRUE(Main()->ExecuteCommand(command));
        auto* view = AfxGetApp()->FindView<TView>();
        EXPECT_NE(view, nullptr);
        return *view;
    }
    // The wall's conductivity 0.5 -> 0.6 in the Colours table.
    void EditLambda()
    {
        TypeInto(Table<CColorView>(ID_COLOURS), 1, 6, "0.6");
        ASSERT_EQ(TheEngine().model.colours[1].lambda, 0.6f);
    }
    // The second interval of X 0.05 -> 0.07 in the Grid table.
    void EditGrid()
    {
        const std::size_t records = UndoRecordCount(TheEngine().history);
        TypeInto(Table<CGridView>(ID_GRID), 2, 1, "0.07");
        ASSERT_EQ(UndoRecordCount(TheEngine().history), records + 1);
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
        s.canUndo = [] { return CanUndo(TheEngine().history); };
        s.modified = [this] { return Doc()->IsModified() != FALSE; };
        s.title = [this] { return Main()->GetWindowText(); };
        s.closeQuestion = "Save changes to marked.glm ?";
        s.messages = [this] { return Messages(); };
        s.isOpen = [this] { return Doc() != nullptr; };
        s.closeUnasked = [this] { Doc()->OnFileClose(); };
        return s;
    }
    void Run(UINT command) { Main()->ExecuteCommand(command); }
    std::string m_path;
};

// The model opened, perhaps a λ edit, the command, a Grid edit and one Undo;
// then Undo down to the oldest record, and Close.
TEST_F(ModifiedMarkTest, TheMarkFollowsTheRecordOfTheFileThroughEveryBaseRecord)
{
    const common::testing::MarkSequence s = Sequence();
    const auto calcSystem = [this] { Run(ID_CALC_SYSTEM); };
    const auto calcViewFactors = [this] { Run(ID_CALC_VIEW_FACTORS); };
    // Esc at "Recalculate view factors ?": the view factor file of the
    // opened model is there.
    const auto escAtRecalculate = CancelAtQuestion(s, ID_CALC_SYSTEM, "Recalculate view factors ?");
    const auto revolve = [this] {
        platform::TestHook::Get().PushDialogScript([](CDialog& d) { d.ClickButton(IDOK); });
        ASSERT_TRUE(Main()->ExecuteCommand(ID_REVOLVE));
        ASSERT_TRUE(Doc()->IsModified());
    };
    const auto reduceToClip = [this] {
        Run(ID_BLOCKS);
        TheEngine().model.clipHi[0] = 3;
        platform::TestHook::Get().PushMessageBoxAnswer(IDYES);
        ASSERT_TRUE(Main()->ExecuteCommand(ID_REDUCE_TO_CLIP));
        ASSERT_TRUE(Doc()->IsModified());
    };
    const auto convertVoid = [this] {
        const std::size_t blocks = TheEngine().model.blocks.count;
        platform::TestHook::Get().PushDialogScript([](CDialog& d) { d.ClickButton(IDOK); });
        ASSERT_TRUE(Main()->ExecuteCommand(ID_CONVERT_VOID));
        ASSERT_GT(TheEngine().model.blocks.count, blocks);
    };
    const auto save = [this] { ASSERT_TRUE(Main()->ExecuteCommand(ID_FILE_SAVE)); };
    const std::vector<MarkCase> cases = {
        // A calculation starts the history again; its base record is the
        // file's only when the model was unmodified.
        {"Calc System", nullptr, calcSystem, true, true, true},
        {"Calc System", nullptr, calcSystem, false, false, false},
        {"Calc View Factors", nullptr, calcViewFactors, true, true, true},
        {"Calc View Factors", nullptr, calcViewFactors, false, false, false},
        {"Esc at Recalculate view factors ?", calcViewFactors, escAtRecalculate, true, true, true},
        {"Esc at Recalculate view factors ?", calcViewFactors, escAtRecalculate, false, false, false},
        // A whole-model command is an edit: its base record is never the
        // file's, and Undo past it reaches the opened file.
        {"Revolve 90°", nullptr, revolve, true, true, false},
        {"Revolve 90°", nullptr, revolve, false, true, false},
        {"Reduce to Clip", nullptr, reduceToClip, true, true, false},
        {"Reduce to Clip", nullptr, reduceToClip, false, true, false},
        {"Convert Void to Blocks", nullptr, convertVoid, true, true, false},
        {"Convert Void to Blocks", nullptr, convertVoid, false, true, false},
        // Save makes the file the edited model's.
        {"Save", nullptr, save, true, false, false},
    };
    CheckMarkCases(s, cases);
}

// A change that no undo record holds (the save frequency) is not undone by
// stepping back to the file's record: the mark stays.
TEST_F(ModifiedMarkTest, AChangeNoRecordHoldsKeepsTheMarkThroughUndo)
{
    OpenModel();
    EditGrid();
    platform::TestHook::Get().PushDialogScript([](CDialog& d) {
        d.SetDlgItemText(1198, "7");
        d.ClickButton(IDOK);
    });
    ASSERT_TRUE(Main()->ExecuteCommand(ID_SAVE_FREQUENCY));
    ASSERT_EQ(TheEngine().model.saveFrequency, 7);
    ASSERT_TRUE(Main()->ExecuteCommand(ID_EDIT_UNDO));
    EXPECT_EQ(TheEngine().model.saveFrequency, 7);
    EXPECT_TRUE(Doc()->IsModified());
}

// The Temperature Range of the 3D view's temperatures (after Calc System,
// before an edit takes them away) is written with the model and held by no
// undo record: Undo and Redo of the edit leave it, and the mark stays.
TEST_F(ModifiedMarkTest, TheTemperatureRangeStaysThroughUndoAndRedoOfAnotherEdit)
{
    const common::testing::MarkSequence s = Sequence();
    common::testing::KeptSettingProgram p;
    p.execute = s.execute;
    p.undoCommand = ID_EDIT_UNDO;
    p.redoCommand = ID_EDIT_REDO;
    p.closeCommand = ID_FILE_CLOSE;
    p.canUndo = s.canUndo;
    p.modified = s.modified;
    p.title = s.title;
    p.messages = s.messages;
    p.isOpen = s.isOpen;
    p.closeUnasked = s.closeUnasked;
    common::testing::KeptSettingCase range;
    range.dialog = "Temperature Range";
    range.open = [this] { OpenModel(); };
    range.prepare = [this] {
        Run(ID_CALC_SYSTEM);
        ASSERT_TRUE(TheEngine().run.solutionValid);
        ASSERT_FALSE(Doc()->IsModified());
    };
    range.edit = [this] { EditLambda(); };
    range.edited = [] { return TheEngine().model.colours[1].lambda == 0.6f; };
    range.change = [this] {
        platform::TestHook::Get().PushDialogScript([](CDialog& d) {
            d.SetDlgItemText(common::IDC_RANGE_MIN, "-4");
            d.ClickButton(IDOK);
        });
        ASSERT_TRUE(Main()->ExecuteCommand(ID_TEMPERATURE_RANGE));
    };
    range.changed = [] { return TheEngine().model.tmin == -4.0f; };
    range.changeFirst = true;
    range.closeQuestion = s.closeQuestion;
    common::testing::CheckKeptSettings(p, {range});
}

// Calc System of the model whose outside and room were given surface
// coefficients of 0 (a steady run: nothing reaches a known temperature), Calc
// View Factors of the model whose wall became room too (the room then lies
// in two separated zones) and Calc Solar Fluxes of the model whose outside
// takes the sun (it has no solar radiation function) refuse the model: the
// edits stay undoable back to the opened file.
TEST_F(ModifiedMarkTest, ARefusedCalculationKeepsTheUndoOfTheEditsThatMadeItRefused)
{
    const auto open = [this] { OpenModel(); };
    const auto colours = [this]() -> CColorView& { return Table<CColorView>(ID_COLOURS); };
    // The outside's h and the room's hc 0.
    const auto noCoefficients = [colours] {
        TypeInto(colours(), 3, 11, "0");
        TypeInto(colours(), 4, 14, "0");
    };
    const auto coefficientsGone = [] {
        return TheEngine().model.colours[3].hGlobal == 0 && TheEngine().model.colours[4].hConvective == 0;
    };
    const auto wallOfRoom = [this] { TypeInto(Table<CBlockView>(ID_BLOCKS), 2, 2, "4"); };
    const auto wallIsRoom = [] { return TheEngine().model.blocks[1].colour == 4; };
    const auto sunOnOutside = [colours] { common::testing::Click(colours(), 3, 20); };
    const auto outsideSolar = [] { return TheEngine().model.colours[3].solar != 0; };
    const common::testing::MarkSequence s = Sequence();
    common::testing::RefusedCalcProgram p;
    p.execute = s.execute;
    p.undoCommand = ID_EDIT_UNDO;
    p.redoCommand = ID_EDIT_REDO;
    p.canUndo = s.canUndo;
    p.canRedo = [] { return CanRedo(TheEngine().history); };
    p.modified = s.modified;
    p.title = s.title;
    p.messages = s.messages;
    p.closeUnasked = s.closeUnasked;
    common::testing::CheckRefusedCalculations(
        p, {
               {"Calc System, temperatures undetermined", open, noCoefficients, coefficientsGone,
                ID_CALC_SYSTEM, "The model has no boundary condition for colour "},
               {"Calc View Factors, the room in separated zones", open, wallOfRoom, wallIsRoom,
                ID_CALC_VIEW_FACTORS, "BC (colour "},
               {"Calc Solar Fluxes, no solar radiation function", open, sunOnOutside, outsideSolar,
                ID_CALC_SOLAR_FLUXES, "Solar radiation function (G01 or D01) not present"},
           });
}

} // namespace
} // namespace gelmar::test
