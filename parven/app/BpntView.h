// The Block Points table: the defining points of the block focused in the
// Blocks table (a SOLID block's corners by its point form, a POINT block's
// one point), typed as coordinates or grid-line numbers; the point forms,
// Switch Base, Set Origin and the grid-number mode. The focused point is the
// block's current point, and the Grid and Grid Coordinates tables follow it.
#pragma once
#include "parven/app/ParvenTableView.h"
#include "parven/model/editing/BlockPointCommands.h"

namespace parven {

class CBpntView : public CParvenTableView {
  public:
    CBpntView() : CParvenTableView(1) {}
    void OnInitialUpdate() override;
    void FillTable() override;
    void FormatCell(int row, int col) override;
    void GoToCell(int row, int col) override;
    // The Grid and Grid Coordinates tables focus the mesh of the current
    // point on the focused axis.
    void SyncLinkedViews();
    BOOL OnCmdMsg(UINT nID, int nCode, CCmdUI* pCmdUI) override;

  protected:
    void OnGridBeginEdit(int row, int col, UINT firstKey) override;
    void OnGridEndEdit(int row, int col, bool modified) override;
    std::string CheckGridEntry(int row, int col, const std::string& text) override;
    void OnGridFocusChanged(int row, int col) override;
    void AfterPaste() override;

  private:
    // The block the Blocks table focuses (the block count when none is), or null.
    std::size_t CurrentIndex() const;
    BlockRecord* CurrentBlock() const;
    int Rows() const;
    // A point form, Switch Base or the grid-number mode changed the block.
    void AfterBlockChange(bool blocksChanged);
    // A point form or Switch Base on the current block; the undo record
    // follows the change, so that Redo brings it back.
    void ApplyToBlock(EditResult (*command)(ShapeModel&, std::size_t));
    void OnMakeBox() { ApplyToBlock(MakeBox); }
    void OnMakeParallelepiped() { ApplyToBlock(MakeParallelepiped); }
    void OnMakeHexahedron() { ApplyToBlock(MakeHexahedron); }
    void OnSwitchBase() { ApplyToBlock(SwitchBase); }
    void OnSetOrigin();
    void OnUpdateSetOrigin(CCmdUI* ui);
    void OnGridNumbers();
    void OnUpdateForm(CCmdUI* ui);
    void OnUpdateSwitchBase(CCmdUI* ui);
    void OnUpdateGridNumbers(CCmdUI* ui);
};

class CBpntFrame : public CParvenTableFrame {
  public:
    CBpntFrame();
};

} // namespace parven
