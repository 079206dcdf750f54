// Novelk's boundary-condition tables: Node BCs (a temperature or a power at
// a grid point), Borderface BCs (a temperature or a heat flux on the faces
// between two colours, the block programs' shared table) and Material BCs
// (a temperature or a power density in the cells of one colour). Types are
// switched by a click, indices, colours and values typed; every edit saves
// an undo record of the table's kind (4, 5, 6).
#pragma once
#include "common/blockui/BorderBcTable.h"
#include "common/blockui/ListTable.h"
#include "novelk/app/NovelkTableView.h"
#include "novelk/model/editing/BcEdits.h"

namespace novelk {

// The Colours table on the colour's type column and the Clip Colours table
// on its Show column, when they are open.
void ShowColourInColourTables(int colour);

// What the Node and Material BC tables share: the model's list behind the rows.
class CBcListView : public common::CListTable<CNovelkTableView> {
  public:
    int RecordCount() const override;

  protected:
    // The temperature in column valueColumn, the power or power density in
    // the next.
    CBcListView(BcList list, int valueColumn, const common::ListTableShape& shape)
        : CListTable(shape), m_bcList(list), m_valueColumn(valueColumn)
    {
    }
    const LOGFONT* NumberFont() const override { return TableFont(); }
    bool InsertIntoModel(std::size_t at) override;
    bool DeleteFromModel(std::size_t at) override;
    // A value is a finite number the data file holds.
    std::string CheckGridEntry(int row, int col, const std::string& text) override;
    // The editor of a shown value starts from the full value, not the
    // rounded one.
    void StartValueEditor(int row, int col, float temperature, float second);

    BcList m_bcList;
    int m_valueColumn;
};

class CNodeView : public CBcListView {
  public:
    CNodeView();
    void FormatCell(int row, int col) override;
    void OnSetFocus(CWnd* pOldWnd) override;

  protected:
    void FillHeader() override;
    void RecordEdit() override;
    void AfterListChange() override;
    void OnGridFocusChanged(int row, int col) override;
    void OnGridBeginEdit(int row, int col, UINT firstKey) override;
    void OnGridEndEdit(int row, int col, bool modified) override;

  private:
    // The Grid table on the focused index's mesh, the Coordinates table on
    // its line.
    void ShowInGridTable();
};

class CBorderView : public common::CBorderBcTable<CNovelkTableView> {
  public:
    CBorderView();
    int RecordCount() const override;
    void OnSetFocus(CWnd* pOldWnd) override;
    // What the focus column holds; on an empty table how to add a row.
    std::string StatusHelp() const override;

  protected:
    void FillHeader() override;
    const LOGFONT* NumberFont() const override { return TableFont(); }
    void RecordEdit() override;
    bool InsertIntoModel(std::size_t at) override;
    bool DeleteFromModel(std::size_t at) override;
    BorderFaceBcRecord& BorderRecord(std::size_t n) override;
    COLORREF SwatchColour(int colour) const override;
    bool StoreColour(std::size_t n, int which, const std::string& text) override;
    void ShowColourInTables(int colour) override;
    void OnGridFocusChanged(int row, int col) override;

  private:
    // The 3D view outlines the faces between the focus row's colours.
    void OutlineFocusRow();
};

class CMaterView : public CBcListView {
  public:
    CMaterView();
    void FormatCell(int row, int col) override;
    void OnSetFocus(CWnd* pOldWnd) override;
    // What the focus column holds; on an empty table how to add a row.
    std::string StatusHelp() const override;
    // The colour tables on the focus row's colour.
    void SyncSelection();

  protected:
    void FillHeader() override;
    void RecordEdit() override;
    void OnGridFocusChanged(int row, int col) override;
    void OnGridBeginEdit(int row, int col, UINT firstKey) override;
    void OnGridEndEdit(int row, int col, bool modified) override;

  private:
    // The 3D view outlines the focus row's colour (overlay 5), or nothing.
    void OutlineFocusColour();
};

class CNodeFrame : public common::CTableFrame {
  public:
    CNodeFrame();
};
class CBorderFrame : public common::CTableFrame {
  public:
    CBorderFrame();
};
class CMaterFrame : public common::CTableFrame {
  public:
    CMaterFrame();
};

} // namespace novelk
