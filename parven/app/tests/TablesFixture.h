// The wall example opened in the program with its tables, and the check
// that a table's edit is one undo record of its kind: the model as the
// engine's edit leaves it, " *" in the title, Undo back to the opened file
// with the table at the cell, Redo to the edit.
#pragma once
#include "AppFixture.h"

#include "common/testing/TableSupport.h"
#include "parven/app/ParvenTableView.h"
#include "parven/model/editing/GridOperations.h"
#include "parven/model/editing/UndoRedo.h"
#include "parven/model/files/DataFile.h"
#include "resources/parven/ParvenIds.h"

#include <functional>

namespace parven::test {

class TablesTest : public AppFixture {
  protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        PrepareProgramFolder();
        ASSERT_TRUE(Start({CopyExampleTo("wall.pvn", m_work + "/wall.pvn")}));
        ASSERT_NE(Doc(), nullptr);
        common::testing::Activate(Main());
    }
    template <class TView> TView* View() const { return m_app->FindView<TView>(); }
    static std::string File() { return FormatDataFile(TheEngine().model, TheEngine().startColours); }
    // The wall's minimum grid, as if it had been saved with the model.
    void GiveTheWallAGrid()
    {
        for (int axis = 0; axis < 3; ++axis)
            CreateMinimumGrid(TheEngine().model, axis);
        Engine& e = TheEngine();
        ClearUndoHistory(e.history);
        SaveUndoRecord(e.history, e.model, kUndoBaseline, 0, 0, e.host);
        e.history.MarkClean();
        RefillOpenTables();
    }

    // Works the table as the action says and checks: one undo record of the
    // kind, the model as the engine's edit leaves it, " *" (unless the edit
    // leaves the title), Undo back to the file with the table at the cell,
    // Redo to the edit.
    void ExpectOneUndoRecord(common::CTableView& view, int row, int col, int kind,
                             const std::function<void()>& action, const std::function<void(ShapeModel&)>& engineEdit,
                             bool marksTitle = true)
    {
        const std::string opened = File();
        const std::string title = Main()->GetWindowText();
        ShapeModel expected = TheEngine().model;
        engineEdit(expected);
        const std::size_t records = TheEngine().history.Count();
        action();
        EXPECT_TRUE(Messages().empty());
        ASSERT_EQ(TheEngine().history.Count(), records + 1);
        EXPECT_EQ(TheEngine().history.Current()->kind, kind);
        EXPECT_EQ(File(), FormatDataFile(expected, TheEngine().startColours));
        EXPECT_EQ(Main()->GetWindowText(), marksTitle ? std::string("PARVEN - wall.pvn *") : title);
        view.SetGridFocus(1, 1);
        EXPECT_TRUE(Main()->ExecuteCommand(ID_EDIT_UNDO));
        EXPECT_EQ(File(), opened);
        EXPECT_EQ(Main()->GetWindowText(), title);
        EXPECT_EQ(view.FocusRow(), row);
        EXPECT_EQ(view.FocusColumn(), col);
        EXPECT_TRUE(Main()->ExecuteCommand(ID_EDIT_REDO));
        EXPECT_EQ(File(), FormatDataFile(expected, TheEngine().startColours));
    }
};

} // namespace parven::test
