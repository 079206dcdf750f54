// Gelmar started on a copy of the example wall, its main window taking the
// keys, with what the table tests ask of it: a table opened by its window
// command, a record inserted after a row, the main window's title and the
// kind of the current undo record.
#pragma once
#include "AppFixture.h"
#include "TableSupport.h"
#include "gelmar/model/Engine.h"
#include "gelmar/model/editing/UndoRedo.h"
#include "resources/gelmar/GelmarIds.h"

#include <string>

namespace gelmar::test {

class WallTablesFixture : public AppFixture {
  public:
    void SetUp() override
    {
        AppFixture::SetUp();
        PrepareProgramFolder(true);
        ASSERT_TRUE(Start({CopyWall("wall.glm")}));
        Activate(Main());
    }
    // The table of a class, opened (or activated) by its window command.
    template <class T> T& Open(UINT command)
    {
        Main()->ExecuteCommand(command);
        T* v = m_app->FindView<T>();
        EXPECT_NE(v, nullptr);
        return *v;
    }
    // Insert After on the row.
    void Insert(common::CTableView& view, int row)
    {
        view.SetGridFocus(row, view.GetGrid()->GetFixedColumnCount());
        ASSERT_TRUE(Main()->ExecuteCommand(ID_INSERT_AFTER));
    }
    std::string Title() const { return Main()->GetWindowText(); }
    int UndoKind() const
    {
        return CurrentUndoRecord(TheEngine().history) ? CurrentUndoRecord(TheEngine().history)->kind : -2;
    }
};

} // namespace gelmar::test
