// The volume check pass of the fitted grid.
#include "parven/model/mesh/VolumeCheck.h"

#include "parven/model/mesh/CellColumns.h"
#include "parven/model/mesh/CellCorners.h"
#include "parven/model/mesh/NodeNumbering.h"
#include "parven/model/store/Errors.h"

#include <cstdio>

namespace parven {

namespace {

// Holds the model and a reference to the mesh's fitted node array, so each relaxation writes
// straight into mesh.nodes.nodes and every later cell that shares the node sees the moved
// position.
class CellRelaxer {
  public:
    CellRelaxer(const ShapeModel& m, MeshState& mesh) : m_model(m), m_nodes(mesh.nodes.nodes) {}

    // Relaxes the corners of cell (i, j, k) until its volume lies above 1%
    // of its regular volume; false when ten rounds do not bring it there.
    // relaxed is set when a round was made, lastRound when the tenth round
    // was needed.
    bool Check(int i, int j, int k, const std::array<std::int32_t, 8>& nodes, bool& relaxed, bool& lastRound)
    {
        std::array<Point3, 8> regular, fitted;
        for (std::size_t c = 0; c < 8; ++c) {
            regular[c] = RegularNodePosition(m_model, i + kCornerOffset[c][0], j + kCornerOffset[c][1],
                                             k + kCornerOffset[c][2]);
            // A negative node number means the corner has no fitted node: its regular position
            // stands in for it, and the relaxing loop never moves it.
            fitted[c] = nodes[c] >= 0 ? Position(nodes[c]) : regular[c];
        }
        // The floor is 1% of the cell's regular box volume; with widths 2, 3 and 5 it is 0.3, so a
        // fitted volume of 0.3 or less triggers relaxing.
        const double limit = 0.01 * Width(0, i) * Width(1, j) * Width(2, k);
        double volume = HexahedronVolume(fitted);
        // round counts the relaxations made so far; rounds 0 to 9 relax, and once ten have run
        // without lifting the volume above the floor, the check at round 10 fails the cell.
        for (int round = 0; volume <= limit; ++round) {
            if (round == kRelaxRounds)
                return false;
            for (std::size_t c = 0; c < 8; ++c)
                if (nodes[c] >= 0) {
                    FitNode& n = m_nodes[std::size_t(nodes[c])];
                    // Each fitted corner moves a fifth of the way toward its regular position, so
                    // after n rounds its offset is 0.8^n of the original (about 0.11 after ten).
                    n = {float(0.2 * regular[c].x + 0.8 * n.x), float(0.2 * regular[c].y + 0.8 * n.y),
                         float(0.2 * regular[c].z + 0.8 * n.z)};
                    fitted[c] = Position(nodes[c]);
                }
            // relaxed is only ever set, never cleared, so across cells it reports whether any cell
            // needed a round.
            relaxed = true;
            // True only after the tenth relaxation; if that round then lifts the volume, Check
            // returns true with lastRound set.
            lastRound = round + 1 == kRelaxRounds;
            volume = HexahedronVolume(fitted);
        }
        return true;
    }

  private:
    Point3 Position(std::int32_t node) const
    {
        const FitNode& n = m_nodes[std::size_t(node)];
        return {n.x, n.y, n.z};
    }
    double Width(int axis, int cell) const { return m_model.axes[std::size_t(axis)].widths[std::size_t(cell)]; }

    const ShapeModel& m_model;
    // A reference to the mesh's own vector, not a copy.
    std::vector<FitNode>& m_nodes;
};

} // namespace

std::string FitGridLastRoundText(int i, int j, int k)
{
    char text[200];
    std::snprintf(
        text, sizeof text,
        "Warning: Fit Grid relaxed volume element\nwith grid numbers X=%d-%d, Y=%d-%d, Z=%d-%d\nten "
        "times before it kept 1%% of its volume: its corners lie near the regular grid there.",
        i, i + 1, j, j + 1, k, k + 1);
    return text;
}

bool CheckFitGridVolumes(const ShapeModel& m, MeshState& mesh, EngineHost& host)
{
    const FillColumnTable& fill = mesh.fill;
    CellColumnIterator columns(fill, mesh.nodes);
    CellRelaxer relaxer(m, mesh);
    bool relaxed = false;
    std::size_t cells = 0;
    for (int i = 0; i < fill.nx; ++i) {
        host.ShowFillProgress(i + 1, fill.nx);
        for (int j = 0; j < fill.ny; ++j) {
            columns.Load(i, j);
            const std::span<const std::uint16_t> colours = columns.Colours();
            for (int k = 0; k < fill.nz; ++k) {
                // cells counts every cell, conducting or not, so Esc is polled once per 10000
                // cells visited; an abort leaves the nodes as relaxed so far.
                if (++cells % 10000 == 0 && host.EscPressed())
                    throw EscAbort{};
                // Only cells of a conducting colour are checked; other cells keep whatever volume
                // their corners give.
                if (!IsConductingColour(m, colours[std::size_t(k)]))
                    continue;
                bool lastRound = false;
                if (!relaxer.Check(i, j, k, columns.Corners(k), relaxed, lastRound)) {
                    // The message goes out and the view switches before the throw, so
                    // ShowFillProgress(0, 0) below is never reached on failure.
                    const EngineError error = EngineError::FitGrid(i, j, k);
                    host.Tell(error.Message());
                    host.ShowViewWithoutFill();
                    throw error;
                }
                // Kept, but its corners lie close to the regular grid's: the
                // surface there is not followed.
                if (lastRound)
                    host.Tell(FitGridLastRoundText(i, j, k));
            }
        }
    }
    host.ShowFillProgress(0, 0);
    // True only when no cell in the whole pass needed a relaxation round.
    return !relaxed;
}

} // namespace parven
