// A block program of the tests' own, built only from what the shared code
// offers: a grid of 3 x 2 x 1 meshes and three blocks, one of each of three
// colours (red x 0..1, green x 1..2 over the first y mesh only, blue x 2..3),
// a linear temperature field over it, its 3D view on the shared view base,
// its Grid and Blocks tables on the shared block table view, and an undo
// history of model snapshots. The tests drive the shared windows through it,
// so that they stand without any of the programs.
#pragma once
#include "common/blockui/BlockTableView.h"
#include "common/core/UndoHistory.h"
#include "common/kernels/BlockRows.h"
#include "common/kernels/GridAxes.h"
#include "common/kernels/TableAxes.h"
#include "common/kernels/VisibleFaces.h"
#include "common/kernels/picture/BlockScene.h"
#include "common/kernels/picture/FacePolygons.h"
#include "common/kernels/picture/FillShapes.h"
#include "common/kernels/picture/PictureCanvas.h"
#include "common/kernels/picture/ScanFiller.h"
#include "common/kernels/picture/SceneOverlays.h"
#include "common/ui/AxisColumns.h"
#include "common/ui/CellEntryCheck.h"
#include "common/ui/GLView.h"
#include "common/ui/GlScene.h"

#include "platform/ui/OpenGL.h"

#include <GL/gl.h>
#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <span>
#include <string>
#include <vector>

namespace common::blocktest {

// Colours 1, 2 and 3 of the model; every other colour is not in use.
constexpr COLORREF kColours[4] = {RGB(0, 0, 0), RGB(220, 0, 0), RGB(0, 170, 0), RGB(0, 0, 220)};
inline bool InUse(int colour)
{
    return colour >= 1 && colour <= 3;
}

struct TestBlock {
    int colour = 0;
    kernels::BlockBox box{}; // grid lines x1, x2, y1, y2, z1, z2
    bool operator==(const TestBlock&) const = default;
};

struct TestModel {
    kernels::GridAxes axes;
    std::vector<TestBlock> blocks;
    bool operator==(const TestModel&) const = default;

    // x widths 1, 0.5, 1.5; y widths 1, 1; z width 1.
    static TestModel Make()
    {
        TestModel m;
        const std::vector<float> widths[3] = {{1.0f, 0.5f, 1.5f}, {1.0f, 1.0f}, {1.0f}};
        for (std::size_t a = 0; a < 3; ++a) {
            kernels::GridAxis& axis = m.axes[a];
            axis.n = static_cast<std::uint16_t>(widths[a].size());
            axis.widths = widths[a];
            axis.coords.assign(axis.n, 0.0f);
            axis.flags.assign(axis.n + 1u, 0);
        }
        kernels::ComputeGridCoordinates(m.axes);
        m.blocks = {{1, {0, 1, 0, 2, 0, 1}}, {2, {1, 2, 0, 1, 0, 1}}, {3, {2, 3, 0, 2, 0, 1}}};
        return m;
    }

    int Count(int axis) const { return axes[static_cast<std::size_t>(axis)].n; }
    float Line(int axis, int line) const
    {
        return kernels::LineCoordinate(axes[static_cast<std::size_t>(axis)], static_cast<std::size_t>(line));
    }
    int BlockColour(std::int32_t b) const
    {
        return b >= 0 && static_cast<std::size_t>(b) < blocks.size() ? blocks[static_cast<std::size_t>(b)].colour : -1;
    }
    // A block's coordinates: x lower, x upper, y lower, y upper, z lower, z upper.
    void BlockCoordinates(std::size_t b, float out[6]) const
    {
        for (int k = 0; k < 6; ++k)
            out[k] = Line(k / 2, blocks[b].box[static_cast<std::size_t>(k)]);
    }

    // The visible face pieces of the whole model.
    std::vector<kernels::BlockFacePiece> VisibleFaces() const
    {
        std::vector<kernels::FaceBlock> faceBlocks;
        for (const TestBlock& b : blocks) {
            kernels::FaceBlock f;
            f.colour = b.colour;
            for (int a = 0; a < 3; ++a) {
                f.lo[a] = static_cast<std::uint16_t>(b.box[static_cast<std::size_t>(2 * a)]);
                f.hi[a] = static_cast<std::uint16_t>(b.box[static_cast<std::size_t>(2 * a + 1)]);
            }
            faceBlocks.push_back(f);
        }
        kernels::FaceClip clip;
        for (int a = 0; a < 3; ++a)
            clip.hi[a] = static_cast<std::uint16_t>(Count(a));
        std::vector<kernels::BlockFacePiece> faces;
        kernels::CollectBlockFacePieces(faceBlocks, clip, faces);
        kernels::KeepVisibleFacePieces(faceBlocks, clip, true, faces);
        return faces;
    }
    kernels::BlockSceneModel Scene() const
    {
        return {axes, [this](std::int32_t b) { return BlockColour(b); }, InUse, InUse,
                [](int colour) { return kColours[InUse(colour) ? colour : 0]; }};
    }
    kernels::PolygonModel Polygons() const
    {
        return {axes, [this](std::int32_t b) { return BlockColour(b); }, InUse, InUse};
    }
    // The camera's extent: the grid's centre and half diagonal.
    kernels::ViewExtent Extent() const
    {
        float extent[3], centre[3], half = 0;
        kernels::ComputeGridExtent(axes, extent, centre, half);
        kernels::ViewExtent e;
        std::copy(centre, centre + 3, e.centre);
        e.size = half;
        return e;
    }
};

// The model's temperature field, linear in the coordinates.
inline double Field(double x, double y, double z)
{
    return 20.0 - 4.0 * x + 2.0 * y + 0.5 * z;
}

// The shared filler's picture of the faces through a picture matrix, on
// white: each face in the flat colour of its block, the nearest at every
// pixel.
inline void FillModelPicture(const TestModel& model, std::span<const kernels::BlockFacePiece> faces,
                             const kernels::PictureMatrix& matrix, kernels::RasterView raster)
{
    const std::vector<kernels::PicturePolygon> polygons =
        kernels::BuildPicturePolygons(model.Polygons(), faces, matrix, raster.width, raster.height);
    kernels::ScanFiller filler(raster.width, raster.height);
    kernels::AddFaceColourShapes(filler, polygons, false, [](int colour) { return kColours[colour]; }, raster.width,
                                 raster.height);
    kernels::PictureCanvas canvas(raster);
    canvas.FillRect(CRect(0, 0, raster.width, raster.height), kernels::FillBrush::Solid(kernels::kWhite));
    filler.ScanFillEdges(canvas, [] { return false; });
}

// The 3D view: the block faces in their colours from the display list, lit
// or not, and over them the overlay the linked table gives.
class TestBlockView : public CGLView {
  public:
    explicit TestBlockView(const TestModel& model) : CGLView(1), m_model(model) {}

    float azimuth = 30.0f, altitude = 30.0f;
    bool lit = true;
    std::function<kernels::SceneOverlay()> overlay;

    // The faces again after an edit, and the list from them.
    void Rebuild()
    {
        m_faces = m_model.VisibleFaces();
        BuildDisplayList();
    }
    const std::vector<kernels::BlockFacePiece>& Faces() const { return m_faces; }

  protected:
    kernels::ViewAngles Angles() override { return {azimuth, altitude}; }
    kernels::ViewExtent Extent() const override { return m_model.Extent(); }
    bool DragMode() const override { return true; }
    std::string GridUnitLabel() const override { return "[m]"; }
    void EmitDisplayList(kernels::TriangleMesh& mesh) override
    {
        kernels::EmitBlockFaces(m_model.Scene(), false, {}, 255, {}, m_faces, mesh);
    }
    void DrawFrame() override
    {
        if (!lit)
            glDisable(GL_LIGHTING);
        CallDisplayList();
        glEnable(GL_LIGHTING);
        if (overlay)
            DrawOverlay(overlay());
    }

  private:
    const TestModel& m_model;
    std::vector<kernels::BlockFacePiece> m_faces;
};

// ---- The tables and their undo history ----

enum class EditKind { Opened, Grid, Blocks };

// An undo record: the model after the edit, the table and the cell.
struct EditRecord {
    TestModel model;
    EditKind kind = EditKind::Opened;
    int row = 0, col = 0;
};

// The model and its history, the first record the model as opened.
struct TestProgram {
    TestModel model = TestModel::Make();
    UndoHistory<EditRecord> history{16};

    TestProgram() { history.Push({model, EditKind::Opened, 0, 0}); }
    void Record(EditKind kind, int row, int col) { history.Push({model, kind, row, col}); }
    // The older record's model back; the record undone, or null.
    const EditRecord* Undo()
    {
        return history.UndoWith([this](const EditRecord& r) {
            model = r.model;
            return true;
        });
    }
};

class TestTable : public CBlockTableView {
  public:
    explicit TestTable(TestProgram& program) : m_program(program) {}
    // Called when the user moved the focus and after an accepted edit.
    std::function<void()> focusMoved, edited;
    // What the 3D view outlines for the focus cell.
    virtual kernels::SceneOverlay Overlay() const = 0;

  protected:
    void OnGridFocusChanged(int row, int col) override
    {
        CBlockTableView::OnGridFocusChanged(row, col);
        if (focusMoved)
            focusMoved();
    }
    void Accepted(EditKind kind, int row, int col)
    {
        m_program.Record(kind, row, col);
        if (edited)
            edited();
    }
    TestModel& Model() const { return m_program.model; }

  private:
    TestProgram& m_program;
};

// The Grid table: one width column per axis, the sum row below; a width
// typed in place moves the lines above it.
class TestGridTable : public TestTable {
  public:
    using TestTable::TestTable;
    static constexpr UINT kId = 201;

    void OnInitialUpdate() override { InitialUpdateTable(4, 1, 1, kId, 1, 1); }
    int Rows() const { return std::max({Model().Count(0), Model().Count(1), Model().Count(2)}); }
    void FillTable() override
    {
        if (!m_pGrid)
            return;
        m_pGrid->SetRowCount(Rows() + 2);
        SetAxisHeaders(*m_pGrid, 1, "[m]", AxisLook(TableFont(), false));
        for (int r = 1; r <= Rows() + 1; ++r)
            for (int c = 0; c < 4; ++c)
                FormatCell(r, c);
        m_pGrid->Invalidate();
    }
    void FormatCell(int row, int col) override
    {
        const AxisTableLook look = AxisLook(TableFont(), false);
        if (col == 0)
            FillGridNumberCell(*m_pGrid, row, Rows(), look);
        else
            FillGridAxisCell(*m_pGrid, row, col, Rows(), AxisColumnOf(Model().axes[col - 1u], col - 1, false), look);
    }
    void GoToCell(int row, int col) override { SetGridFocus(row, col); }
    int MeshOfRow(int row, int axis) const
    {
        const int n = Model().Count(axis);
        return row >= 1 && row <= n ? kernels::IntervalOfRow(row, n, false) : -1;
    }
    // The focus mesh across the whole grid on the other axes, with the grid
    // planes of its axis.
    kernels::SceneOverlay Overlay() const override
    {
        kernels::SceneOverlay out;
        const int axis = m_nFocusCol - 1;
        const int mesh = axis >= 0 && axis < 3 ? MeshOfRow(m_nFocusRow, axis) : -1;
        if (mesh < 0)
            return out;
        const std::uint16_t lo[3] = {0, 0, 0};
        const std::uint16_t hi[3] = {static_cast<std::uint16_t>(Model().Count(0)),
                                     static_cast<std::uint16_t>(Model().Count(1)),
                                     static_cast<std::uint16_t>(Model().Count(2))};
        const kernels::OverlayGrid grid = kernels::ClipOverlayGrid(Model().axes, lo, hi);
        std::uint16_t span[6] = {0, hi[0], 0, hi[1], 0, hi[2]};
        span[2 * axis] = static_cast<std::uint16_t>(mesh);
        span[2 * axis + 1] = static_cast<std::uint16_t>(mesh + 1);
        float box[6];
        kernels::SpanBox(grid, span, box);
        kernels::EmitSpanOverlay(grid, axis, box, out);
        return out;
    }

  protected:
    std::string CheckGridEntry(int row, int col, const std::string& text) override
    {
        if (col < 1 || col > 3 || MeshOfRow(row, col - 1) < 0)
            return {};
        return CheckNumberEntry(text, kSmallestPositive, kLargestEntry);
    }
    void OnGridEndEdit(int row, int col, bool modified) override
    {
        const int mesh = col >= 1 && col <= 3 ? MeshOfRow(row, col - 1) : -1;
        double width = 0;
        if (!modified || mesh < 0 || !ReadWholeNumber(m_pGrid->GetItemText(row, col), width)) {
            FormatCell(row, col);
            return;
        }
        Model().axes[col - 1u].widths[static_cast<std::size_t>(mesh)] = static_cast<float>(width);
        kernels::ComputeGridCoordinates(Model().axes);
        FormatCell(row, col);
        FormatCell(Rows() + 1, col);
        Accepted(EditKind::Grid, row, col);
    }
};

// The Blocks table: per block its number, colour and six grid-line bounds
// (x1, x2, y1, y2, z1, z2), typed in place.
class TestBlocksTable : public TestTable {
  public:
    using TestTable::TestTable;
    static constexpr UINT kId = 202;

    void OnInitialUpdate() override { InitialUpdateTable(8, 1, 1, kId, 1, 1); }
    void FillTable() override
    {
        if (!m_pGrid)
            return;
        const int count = static_cast<int>(Model().blocks.size());
        m_pGrid->SetRowCount(count + 1);
        static const char* const kHeaders[8] = {"", "Colour", "x1", "x2", "y1", "y2", "z1", "z2"};
        for (int c = 0; c < 8; ++c)
            SetHeaderCell(c, kHeaders[c], c < 2 ? m_crWindowText : AxisTextColour((c - 2) / 2), DT_RIGHT, TableFont());
        for (int r = 1; r <= count; ++r)
            for (int c = 0; c < 8; ++c)
                FormatCell(r, c);
        m_pGrid->Invalidate();
    }
    void FormatCell(int row, int col) override
    {
        const int b = BlockOfRow(row);
        if (b < 0)
            return;
        const TestBlock& block = Model().blocks[static_cast<std::size_t>(b)];
        if (col == 0)
            SetBodyCell(row, 0, std::to_string(row), GVIS_READONLY, DT_LEFT, m_crButtonFace);
        else if (col == 1)
            SetBodyCell(row, 1, std::to_string(block.colour), GVIS_UNSIGNED, DT_RIGHT, m_crWindow);
        else
            SetBodyCell(row, col, std::to_string(kernels::ShownBlockBound(block.box, col - 2, Model().Count(2), false)),
                        GVIS_UNSIGNED, DT_RIGHT, m_crWindow);
    }
    void GoToCell(int row, int col) override { SetGridFocus(row, col); }
    int BlockOfRow(int row) const
    {
        return kernels::BlockFromRow(row, static_cast<int>(Model().blocks.size()), false, 0, [](int) { return 0; });
    }
    // The focus block's box with its axis cross.
    kernels::SceneOverlay Overlay() const override
    {
        kernels::SceneOverlay out;
        const int b = BlockOfRow(m_nFocusRow);
        if (b < 0)
            return out;
        float box[6];
        Model().BlockCoordinates(static_cast<std::size_t>(b), box);
        kernels::EmitSelectionBox(box, out);
        return out;
    }

  protected:
    std::string CheckGridEntry(int row, int col, const std::string& text) override
    {
        if (BlockOfRow(row) < 0 || col < 1)
            return {};
        if (col == 1)
            return CheckNumberEntry(text, 1, 3);
        // A lower bound lies below the axis's last line, an upper one above its first.
        const int n = Model().Count((col - 2) / 2);
        const bool lower = col % 2 == 0;
        return CheckNumberEntry(text, lower ? 0 : 1, lower ? n - 1 : n);
    }
    void OnGridEndEdit(int row, int col, bool modified) override
    {
        const int b = BlockOfRow(row);
        double entered = 0;
        if (!modified || b < 0 || col < 1 || !ReadWholeNumber(m_pGrid->GetItemText(row, col), entered)) {
            FormatCell(row, col);
            return;
        }
        TestBlock& block = Model().blocks[static_cast<std::size_t>(b)];
        const int value = static_cast<int>(std::trunc(entered));
        const int n[3] = {Model().Count(0), Model().Count(1), Model().Count(2)};
        if (col == 1)
            block.colour = value;
        else if (!kernels::EditBlockBound(block.box, col - 2, value, n, false)) {
            FormatCell(row, col);
            return;
        }
        for (int c = 0; c < 8; ++c)
            FormatCell(row, c);
        Accepted(EditKind::Blocks, row, col);
    }
};

} // namespace common::blocktest
