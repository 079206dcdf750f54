// The working run table and the face-connected region fill over its runs.
#include "parven/model/mesh/RegionFill.h"

#include "parven/model/mesh/FillColumns.h"
#include "parven/model/store/Errors.h"

#include <algorithm>
#include <new>

namespace parven {

namespace {

// The mark of runs taken by the fill: no colour number reaches it.
constexpr std::uint16_t kTaken = 256;

// Cell columns form an nx by ny grid (not nx + 1 by ny + 1), stored with j running fastest.
std::vector<std::uint16_t>& WorkingColumn(MeshState& mesh, int i, int j)
{
    return mesh.working.columns[std::size_t(i) * mesh.fill.ny + std::size_t(j)];
}

// The index of the run (pair) that holds cell k.
std::size_t RunAt(const std::vector<std::uint16_t>& list, int k)
{
    // A run list is made of pairs (colour word, last cell of the run). The scan stops at the first
    // run whose last cell is at or above k, so k must lie within the column. With [c0, 3, c1, 7],
    // k = 5 gives run 1, whose first cell is 4.
    std::size_t r = 0;
    while (list[2 * r + 1] < k)
        ++r;
    return r;
}

int FirstCell(const std::vector<std::uint16_t>& list, std::size_t r)
{
    return r == 0 ? 0 : list[2 * r - 1] + 1;
}

struct RunRef {
    int i, j;
    std::size_t run;
};

// Marks the run and every run of the from colour joined to it through a
// face.
void MarkRegion(MeshState& mesh, RunRef start, std::uint16_t from)
{
    const int nx = mesh.fill.nx, ny = mesh.fill.ny;
    // The start run is marked before it is pushed, and every other run is marked as it is pushed,
    // so no run enters the stack twice.
    std::vector<RunRef> stack{start};
    WorkingColumn(mesh, start.i, start.j)[2 * start.run] = kTaken;
    while (!stack.empty()) {
        const RunRef r = stack.back();
        stack.pop_back();
        const std::vector<std::uint16_t>& list = WorkingColumn(mesh, r.i, r.j);
        const int k0 = FirstCell(list, r.run), k1 = list[2 * r.run + 1];
        const auto take = [&](int i, int j, std::size_t run) {
            std::vector<std::uint16_t>& other = WorkingColumn(mesh, i, j);
            if (other[2 * run] == from) {
                other[2 * run] = kTaken;
                stack.push_back({i, j, run});
            }
        };
        // The runs just below and just above in the same column touch this run through a face.
        if (r.run > 0)
            take(r.i, r.j, r.run - 1);
        if (2 * r.run + 2 < list.size())
            take(r.i, r.j, r.run + 1);
        const int side[4][2] = {{r.i - 1, r.j}, {r.i + 1, r.j}, {r.i, r.j - 1}, {r.i, r.j + 1}};
        for (const auto& s : side) {
            if (s[0] < 0 || s[1] < 0 || s[0] >= nx || s[1] >= ny)
                continue;
            const std::vector<std::uint16_t>& next = WorkingColumn(mesh, s[0], s[1]);
            // Each side column contributes every run that overlaps cells k0..k1, starting from the
            // run that holds k0.
            for (std::size_t run = RunAt(next, k0); 2 * run < next.size() && FirstCell(next, run) <= k1;
                 ++run)
                take(s[0], s[1], run);
        }
    }
}

// Gives the marked runs the colour to; with sumVolume set returns their
// volume (model length units cubed), else 0.
double RecolourMarked(const ShapeModel& m, MeshState& mesh, std::uint16_t to, bool sumVolume)
{
    const int ny = mesh.fill.ny;
    double volume = 0;
    for (std::size_t c = 0; c < mesh.working.columns.size(); ++c) {
        std::vector<std::uint16_t>& column = mesh.working.columns[c];
        for (std::size_t n = 0; n < column.size(); n += 2) {
            if (column[n] != kTaken)
                continue;
            column[n] = to;
            if (!sumVolume)
                continue;
            double height = 0;
            // The height is the sum of the z widths of the run's cells, and c / ny and c % ny give
            // the run's i and j. For example, cells 2..4 with widths 1, 1 and 2 make a height of
            // 4.
            for (int k = FirstCell(column, n / 2); k <= column[n + 1]; ++k)
                height += m.axes[2].widths[std::size_t(k)];
            volume += double(m.axes[0].widths[c / std::size_t(ny)]) * m.axes[1].widths[c % std::size_t(ny)] * height;
        }
    }
    return volume;
}

} // namespace

void PrepareWorkingRunTable(MeshState& mesh, bool reload)
{
    const FillColumnTable& t = mesh.fill;
    // An existing working table is kept unless reload is set, so repeated fills act on the same
    // copy.
    if (!mesh.working.columns.empty() && !reload)
        return;
    try {
        mesh.working.columns.resize(t.columns.size());
        for (int i = 0; i < t.nx; ++i)
            for (int j = 0; j < t.ny; ++j) {
                const std::span<const std::uint16_t> runs = ColumnRuns(t, i, j);
                WorkingColumn(mesh, i, j).assign(runs.begin(), runs.end());
            }
    } catch (const std::bad_alloc&) {
        // On an allocation failure the partial working table is dropped before the Memory error.
        FreeElementTables(mesh);
        throw EngineError::Memory();
    }
}

void FreeElementTables(MeshState& mesh)
{
    mesh.working = WorkingRunTable{};
}

void StoreWorkingRunTable(MeshState& mesh)
{
    FillColumnTable& t = mesh.fill;
    // The fill's runs are rebuilt column by column in i, j order.
    t.runs.clear();
    std::vector<std::uint16_t> merged;
    for (int i = 0; i < t.nx; ++i)
        for (int j = 0; j < t.ny; ++j) {
            // Neighbouring runs that now share a colour become one run.
            merged.clear();
            const std::vector<std::uint16_t>& list = WorkingColumn(mesh, i, j);
            for (std::size_t n = 0; n < list.size(); n += 2) {
                // A run whose colour word equals the previous merged run's only extends its end.
                // For example, [5, 3, 5, 7, 2, 9] becomes [5, 7, 2, 9].
                if (!merged.empty() && merged[merged.size() - 2] == list[n])
                    merged.back() = list[n + 1];
                else
                    merged.insert(merged.end(), {list[n], list[n + 1]});
            }
            StoreColumnRuns(t, i, j, merged);
        }
}

// Reads the working table, which must already be prepared.
int GetRunColour(const MeshState& mesh, int i, int j, int k)
{
    const std::vector<std::uint16_t>& list =
        mesh.working.columns[std::size_t(i) * mesh.fill.ny + std::size_t(j)];
    return RunColour(list[2 * RunAt(list, k)]);
}

void SetRunColour(MeshState& mesh, int colour, int i, int j, int k)
{
    std::vector<std::uint16_t>& list = WorkingColumn(mesh, i, j);
    list[2 * RunAt(list, k)] = RunWord(colour);
}

double FillConnectedRegion(const ShapeModel& m, MeshState& mesh, int i, int j, int k, int from, int to,
                           bool reload, bool sumVolume)
{
    // The steps run in a fixed order: copy the runs if needed, mark the region, recolour it, then
    // write the merged runs back into the fill table. The working table stays for later calls.
    PrepareWorkingRunTable(mesh, reload);
    const std::size_t start = RunAt(WorkingColumn(mesh, i, j), k);
    // The start run is taken whatever its colour; the region grows through
    // runs of the from colour.
    MarkRegion(mesh, {i, j, start}, RunWord(from));
    const double volume = RecolourMarked(m, mesh, RunWord(to), sumVolume);
    StoreWorkingRunTable(mesh);
    return volume;
}

} // namespace parven
