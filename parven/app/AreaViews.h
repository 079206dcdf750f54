// The Areas and U Values tables: three rows of points each (an area's
// three points with its parallelogram area in m², a measuring segment's two
// points with the U value along it), the points typed as coordinates or
// grid-line numbers, the computed value read-only.
#pragma once
#include "parven/app/ParvenTableView.h"

namespace parven {

// What the two tables share: rows 1..3, the point columns after "No." and
// the value in the last column.
class CPointRowsView : public CParvenTableView {
  public:
    void OnInitialUpdate() override;
    void FillTable() override;
    void FormatCell(int row, int col) override;
    void GoToCell(int row, int col) override { ShowCell(row, col); }

  protected:
    struct Shape {
        UINT gridId;
        int points;         // 3 for an area, 2 for a segment
        int undoKind;
        const char* valueHeader;
        const char* valueFormat;
        int overlay; // the 3D view marks the focused row: 5 an area, 6 a segment
    };
    explicit CPointRowsView(const Shape& shape) : CParvenTableView(shape.overlay), m_shape(shape) {}
    // The coordinate of a point cell and the value of a row.
    virtual float& Coordinate(int row, int index) = 0;
    virtual double Value(int row) const = 0;
    // The values again after a point moved.
    virtual void Recompute() = 0;

    void OnGridBeginEdit(int row, int col, UINT firstKey) override;
    void OnGridEndEdit(int row, int col, bool modified) override;
    std::string CheckGridEntry(int row, int col, const std::string& text) override;

  private:
    int Columns() const { return 2 + 3 * m_shape.points; }
    Shape m_shape;
};

class CAreaView : public CPointRowsView {
  public:
    CAreaView();

  protected:
    float& Coordinate(int row, int index) override;
    double Value(int row) const override;
    void Recompute() override;
};

class CUView : public CPointRowsView {
  public:
    CUView();

  protected:
    float& Coordinate(int row, int index) override;
    double Value(int row) const override;
    void Recompute() override;
};

class CAreaFrame : public CParvenTableFrame {
  public:
    CAreaFrame();
};

class CUFrame : public CParvenTableFrame {
  public:
    CUFrame();
};

} // namespace parven
