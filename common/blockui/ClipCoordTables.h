// The Clip Object and Coordinates tables of the block programs.
//
// Clip Object: rows "Min.", "Max." and "Limit" under one column per axis;
// the first two hold the clip box's lowest and highest grid line of the
// axis (in R/C/L numbering node numbers, the third axis counted from its far
// end), the third the axis's mesh count. An entry out of its range changes
// nothing; a low bound not below the high one moves the other bound.
//
// Coordinates: the coordinate of every grid line relative to the axis
// origin, one column per axis, read-only; Set Origin moves the origin of the
// focus column's axis to the focused line.
//
// A program's table base is the template's parameter, so its tables keep
// their own links to its windows. Clip Object reads the axis naming, the mesh
// counts and the clip box from the model of the engine the program's
// accessor gives; the rest of the model's side (the origins, what follows an
// edit) is the program's, through the virtual functions.
#pragma once
#include "common/kernels/TableAxes.h"
#include "common/kernels/TableEntries.h"
#include "common/ui/AxisColumns.h"
#include "common/ui/GridCtrl.h"
#include "platform/ui/App.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>

namespace common {

template <class TBase, class Engine, Engine& (*TheClipEngine)()> class CClipTable : public TBase {
  public:
    enum Row { kMinRow = 1, kMaxRow = 2, kLimitRow = 3 };

    void OnInitialUpdate() override { this->InitialUpdateTable(4, 1, 1, m_gridId, 1, 1); }
    void FillTable() override
    {
        if (!this->m_pGrid)
            return;
        this->m_pGrid->SetRowCount(4);
        static const char kXyz[] = "XYZ", kRcl[] = "RCL";
        for (int a = 0; a < 3; ++a)
            this->SetHeaderCell(a + 1, std::string("     ") + (ClipRcl() ? kRcl : kXyz)[a], AxisTextColour(a),
                                DT_RIGHT, ClipFont());
        for (int r = 1; r <= 3; ++r)
            for (int c = 0; c < 4; ++c)
                FormatCell(r, c);
        this->m_pGrid->Invalidate();
    }
    void FormatCell(int row, int col) override
    {
        if (!this->m_pGrid || row < 1 || row > 3 || col < 0 || col > 3)
            return;
        if (col == 0) {
            static const char* const kLabels[] = {"Min.", "Max.", "Limit"};
            this->SetBodyCell(row, 0, kLabels[row - 1], GVIS_READONLY, DT_LEFT, this->m_crButtonFace);
            this->m_pGrid->SetItemFont(row, 0, ClipFont());
            return;
        }
        const int axis = col - 1;
        const int n = ClipAxisCount(axis);
        const int index =
            row == kLimitRow
                ? n
                : kernels::ShownClipBound(ClipBound(axis, true), ClipBound(axis, false), row == kMinRow, n, Mirrored(axis));
        const std::string shown = std::to_string(ClipRcl() ? kernels::NodeNumber(index) : index);
        if (row == kLimitRow)
            this->SetBodyCell(row, col, shown, GVIS_READONLY, DT_RIGHT, this->m_crInfoBk);
        else
            this->SetBodyCell(row, col, shown, GVIS_UNSIGNED, DT_RIGHT, this->m_crWindow);
    }
    void GoToCell(int row, int col) override
    {
        if (this->m_pGrid)
            this->SetGridFocus(std::clamp(row, 1, 2), std::clamp(col, 1, 3));
    }

  protected:
    explicit CClipTable(UINT gridId) : m_gridId(gridId) {}

    // The program's side.
    virtual const LOGFONT* ClipFont() const = 0;
    // After an accepted entry changed the clip box (both cells of the column
    // are written again already): the program's redraws and undo record.
    virtual void AfterClipEdit(int row, int col) = 0;

    void OnGridEndEdit(int row, int col, bool modified) override
    {
        const std::optional<int> entered = kernels::ReadCellInt(this->m_pGrid->GetItemText(row, col));
        if (!modified || row == kLimitRow || col < 1 || col > 3 || !entered) {
            FormatCell(row, col);
            return;
        }
        const int axis = col - 1;
        const int v = ClipRcl() ? kernels::LineOfNodeNumber(*entered) : *entered;
        int lo = ClipBound(axis, true), hi = ClipBound(axis, false);
        const bool changed = kernels::EditClipRange(lo, hi, row == kMinRow, v, ClipAxisCount(axis), Mirrored(axis));
        ClipBound(axis, true) = static_cast<std::uint16_t>(lo);
        ClipBound(axis, false) = static_cast<std::uint16_t>(hi);
        FormatCell(kMinRow, col);
        FormatCell(kMaxRow, col);
        if (changed)
            AfterClipEdit(row, col);
    }

  private:
    static bool ClipRcl() { return TheClipEngine().model.rcl != 0; }
    static int ClipAxisCount(int axis)
    {
        return TheClipEngine().model.axes[static_cast<std::size_t>(axis)].n;
    }
    // The clip box's low (or high) grid line of the axis.
    static std::uint16_t& ClipBound(int axis, bool low)
    {
        auto& m = TheClipEngine().model;
        return low ? m.clipLo[axis] : m.clipHi[axis];
    }
    static bool Mirrored(int axis) { return ClipRcl() && axis == 2; }

    UINT m_gridId;
};

template <class TBase> class CCoordTable : public TBase {
  public:
    void OnInitialUpdate() override { this->InitialUpdateTable(4, 1, 1, m_gridId, 1, 1); }
    void FormatCell(int row, int col) override { FillAxisColumn(row, col); }
    void FillAxisColumn(int row, int col)
    {
        if (!this->m_pGrid || row < 1 || row >= this->m_pGrid->GetRowCount() || col < 0 || col > 3)
            return;
        const AxisTableLook look = CoordLook();
        if (col == 0) {
            FillCoordNumberCell(*this->m_pGrid, row, this->m_pGrid->GetRowCount() - 2, look);
            return;
        }
        FillCoordAxisCell(*this->m_pGrid, row, col, CoordColumn(col - 1), CoordOrigin(col - 1), look);
    }
    // Focus on a grid line's row (index + 1) of the axis column.
    void GoToCell(int row, int col) override
    {
        if (!this->m_pGrid)
            return;
        col = std::clamp(col, 1, 3);
        this->SetGridFocus(std::clamp(row, 1, CoordAxisCount(col - 1) + 1), col);
    }
    // The axis of the focus column and the grid line of the focus row on it;
    // none when the row lies past the axis's lines.
    int FocusAxis() const { return std::clamp(this->m_nFocusCol, 1, 3) - 1; }
    std::optional<int> FocusLine() const
    {
        const int axis = FocusAxis();
        const int n = CoordAxisCount(axis);
        if (this->m_nFocusRow < 1 || this->m_nFocusRow > n + 1)
            return std::nullopt;
        return kernels::LineOfRow(this->m_nFocusRow, n, Mirrored(axis));
    }
    // The span the 3D view outlines: lines 0 to the focus line on the focus
    // axis (from it to the axis's last line where the axis is listed from the
    // top), every line on the others; past the axis's lines the span is
    // empty at line n + 1.
    void FocusSpan(int lo[3], int hi[3]) const
    {
        for (int a = 0; a < 3; ++a) {
            lo[a] = 0;
            hi[a] = CoordAxisCount(a);
        }
        const int axis = FocusAxis();
        const int n = CoordAxisCount(axis);
        const std::optional<int> line = FocusLine();
        if (!line) {
            lo[axis] = hi[axis] = n + 1;
            return;
        }
        lo[axis] = Mirrored(axis) ? *line : 0;
        hi[axis] = Mirrored(axis) ? n : *line;
    }
    BOOL OnCmdMsg(UINT nID, int nCode, CCmdUI* pCmdUI) override
    {
        using Self = CCoordTable<TBase>;
        const CommandMap map = {
            ::OnCommand(m_setOriginId, &Self::OnSetOrigin),
            ::OnUpdate(m_setOriginId, &Self::OnUpdateSetOrigin),
        };
        return map.Dispatch(this, nID, nCode, pCmdUI) || TBase::OnCmdMsg(nID, nCode, pCmdUI);
    }

  protected:
    CCoordTable(UINT gridId, UINT setOriginId) : m_gridId(gridId), m_setOriginId(setOriginId)
    {
        this->m_nFocusRow = 1;
        this->m_nFocusCol = 1;
    }

    // The model's side.
    virtual bool CoordRcl() const = 0;
    virtual int CoordAxisCount(int axis) const = 0;
    virtual AxisColumn CoordColumn(int axis) const = 0;
    virtual AxisTableLook CoordLook() const = 0;
    // The origin of the axis's coordinates.
    virtual float CoordOrigin(int axis) const = 0;
    virtual void SetCoordOrigin(int axis, float origin) = 0;
    // The coordinate of grid line `line` of the axis (0 for line 0).
    virtual float LineCoordinate(int axis, int line) const = 0;
    // After Set Origin refilled the table: the program's redraws.
    virtual void AfterSetOrigin() = 0;

    // The table is not edited: what was typed into a number cell goes.
    void OnGridEndEdit(int row, int col, bool) override { FillAxisColumn(row, col); }

    void OnSetOrigin()
    {
        const std::optional<int> line = FocusLine();
        if (!line)
            return;
        const int axis = FocusAxis();
        SetCoordOrigin(axis, *line == 0 ? 0.0f : LineCoordinate(axis, *line));
        this->FillTable();
        this->Invalidate(FALSE);
        AfterSetOrigin();
    }
    void OnUpdateSetOrigin(CCmdUI* ui) { ui->Enable(FocusLine().has_value()); }

  private:
    bool Mirrored(int axis) const { return CoordRcl() && axis == 2; }

    UINT m_gridId, m_setOriginId;
};

} // namespace common
