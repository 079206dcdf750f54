// The 3D view's faces after each kind of edit of the wall example, typed into
// the tables or taken back and redone: always the faces (pieces, order,
// flags, neighbours) and the surfaces of a list built afresh from the model,
// the kept pieces reused exactly when no block line, block count or clip
// bound changed.
#include "WallFixture.h"
#include "common/testing/TableSupport.h"
#include "novelk/app/BlockView.h"
#include "novelk/app/ClipCoordViews.h"
#include "novelk/app/ColorView.h"
#include "novelk/app/GraphView.h"
#include "novelk/app/GridView.h"
#include "novelk/app/OpenWindows.h"
#include "novelk/app/core/SceneModel.h"
#include "novelk/model/files/DataFile.h"
#include "resources/novelk/NovelkIds.h"

#include <string>

namespace novelk::test {
namespace {

// An edit: text typed into a table's cell, or a command.
enum class Table { Blocks, Colours, Grid, Clip, Command };

struct EditCase {
    const char* name;
    Table table;
    int row, col; // the command's id in row
    const char* text;
    // Whether the view's last update reused the kept pieces; Undo and Redo
    // update it more than once (the model, then the overlay of the table
    // brought back), the last time from the pieces the first one kept.
    enum { Reused, Rebuilt, Either } update;
};

class GraphFacesTest : public WallFixture {
  protected:
    void Apply(const EditCase& c)
    {
        if (c.table == Table::Command) {
            EXPECT_TRUE(Main()->ExecuteCommand(static_cast<UINT>(c.row)));
            return;
        }
        if (c.table == Table::Clip && !m_app->FindView<CClipView>())
            EXPECT_TRUE(Main()->ExecuteCommand(ID_CLIP_OBJECT));
        common::CTableView* table =
            c.table == Table::Blocks    ? static_cast<common::CTableView*>(m_app->FindView<CBlockView>())
            : c.table == Table::Colours ? static_cast<common::CTableView*>(m_app->FindView<CColorView>())
            : c.table == Table::Grid    ? static_cast<common::CTableView*>(m_app->FindView<CGridView>())
                                        : static_cast<common::CTableView*>(m_app->FindView<CClipView>());
        ASSERT_NE(table, nullptr);
        common::testing::TypeInto(*table, c.row, c.col, c.text);
    }
};

TEST_F(GraphFacesTest, EveryEditLeavesTheFacesOfAFreshBuild)
{
    // The wall's block 2 (row 3) is brick between the plaster (block 1) and
    // the insulation (block 3).
    const EditCase cases[] = {
        {"the brick takes the insulation's colour", Table::Blocks, 3, 2, "3", EditCase::Reused},
        {"and then the plaster's", Table::Blocks, 3, 2, "4", EditCase::Reused},
        {"its upper x line moves, leaving a gap", Table::Blocks, 3, 4, "5", EditCase::Rebuilt},
        {"a conductivity", Table::Colours, 4, 6, "0.04", EditCase::Reused},
        {"a width", Table::Grid, 2, 1, "20", EditCase::Reused},
        {"the clip box's lower x line", Table::Clip, 1, 1, "3", EditCase::Rebuilt},
        {"Undo of the clip", Table::Command, ID_EDIT_UNDO, 0, "", EditCase::Either},
        {"Undo of the width", Table::Command, ID_EDIT_UNDO, 0, "", EditCase::Either},
        {"Undo of the conductivity", Table::Command, ID_EDIT_UNDO, 0, "", EditCase::Either},
        {"Undo of the line", Table::Command, ID_EDIT_UNDO, 0, "", EditCase::Either},
        {"Redo of the line", Table::Command, ID_EDIT_REDO, 0, "", EditCase::Either},
    };
    for (const EditCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string before =
            FormatDataFile(TheEngine().model) + std::to_string(TheEngine().model.clipLo[0]);
        Apply(c);
        EXPECT_TRUE(Messages().empty());
        EXPECT_NE(FormatDataFile(TheEngine().model) + std::to_string(TheEngine().model.clipLo[0]), before);
        const CGraphView* view = TheWindows().graphView;
        ASSERT_NE(view, nullptr);
        FaceList fresh;
        BuildFaceList(TheEngine().model, fresh);
        ASSERT_FALSE(fresh.faces.empty());
        EXPECT_EQ(view->Faces().faces, fresh.faces);
        if (c.update != EditCase::Either)
            EXPECT_EQ(view->Faces().kept.Reused(), c.update == EditCase::Reused);
        // The surfaces drawn from them, in the model's colours.
        kernels::TriangleMesh shown, expected;
        EmitPreviewFaces(TheEngine().model, view->Faces(), shown);
        EmitPreviewFaces(TheEngine().model, fresh, expected);
        EXPECT_EQ(shown.positions, expected.positions);
        EXPECT_EQ(shown.colours, expected.colours);
    }
}

} // namespace
} // namespace novelk::test
