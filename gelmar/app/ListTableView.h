// What the tables of the model's lists share (boundary conditions,
// functions, outputs, report items, controls, flows and sun obstacles): one
// row per record below the header row, the row number in the fixed first
// column, Insert Before, Insert After and Delete with the row tinted while
// its question is open, the grid's copy and paste, and the undo record of
// the table's kind that every edit saves with the focus cell, after which
// the results of an earlier run go.
#pragma once
#include "common/blockui/ListTable.h"
#include "gelmar/app/GelmarTableView.h"
#include "gelmar/model/editing/ListEdits.h"

#include <string>

namespace gelmar {

struct FunctionName;

// A BC's type cell (TEMP or the second kind) and, in the two columns
// after it, its temperature and its power or flux, each a number or a
// function.
struct BcCells {
    int typeColumn;
    std::uint8_t& type;
    float& temperature;
    FunctionName& temperatureFunc;
    float& second;
    FunctionName& secondFunc;
    char secondLetter; // the second value's function letter
};

class CListTableView : public common::CListTable<CGelmarTableView> {
  public:
    struct Shape {
        ModelList list;
        int columns;
        int fixedColumns;
        UINT gridId;
        int undoKind;
        int focusColumn;        // where the focus goes after an insert or a delete
        int firstMarked, lastMarked; // the columns a delete question tints
        UINT deleteQuestion;    // string id of the Yes/No question
        bool insertBefore;      // the table offers Insert Before
    };

    int RecordCount() const override;

  protected:
    explicit CListTableView(const Shape& shape);

    // The focus rule of a table whose records the 3D view marks: the
    // function graph closes, the minimum grid is left, the view outlines
    // this table's kind and the table takes the focus.
    void TakeFocusAsLinkedTable(int kind, CWnd* pOldWnd);

    const LOGFONT* NumberFont() const override;
    void RecordEdit() override;
    bool CanInsert() const override;
    bool InsertIntoModel(std::size_t at) override;
    bool DeleteFromModel(std::size_t at) override;

    // The Grid table's interval and the Coordinates table's line of a node's
    // grid line on one axis (0..2), when those tables are open.
    static void ShowLineInAxisTables(int axis, int line);
    // The Functions table's row of the named function, when it exists.
    static void ShowFunction(const FunctionName& name);
    // A colour swatch cell: the colour's display colour, the button face
    // for none (-1).
    void FormatSwatchCell(int row, int col, int colour);
    // A value-or-function cell of a BC: the reference or the number, or a
    // disabled cell when it does not apply.
    void FormatBcValueCell(int row, int col, bool applies, float value, const FunctionName& reference);
    // The editor of a cell that shows a number starts from the full value,
    // not the rounded one shown.
    void StartValueEditor(int row, int col, float value, const FunctionName& reference);

    // A click on the type switches it (when the BC applies: false for one
    // without its colours) and records the edit; a value cell's editor
    // starts from the full value.
    void BeginBcEdit(int row, int col, const BcCells& bc, bool applies);
    // Stores the text typed into a value cell and shows its function; false
    // for the other columns.
    bool StoreBcCell(int row, int col, const std::string& text, const BcCells& bc);
    // The function of the focused value cell, in the Functions table.
    void ShowBcFunction(const BcCells& bc, bool applies);
    // Swatches in columns 1 and 2, the colour numbers in 3 and 4 (empty for
    // none): a BC or flow between two colours.
    void FormatColourPairCell(int row, int col, int first, int second);
    // The 3D view repaints when the focus moved to another row of the list it
    // outlines.
    void RepaintIfLinked(int previousRow, int kind);

    ModelList m_modelList;
    int m_undoKind;
};

} // namespace gelmar
