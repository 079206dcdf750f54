// The check of the assembled system of each solve, the colour of a refused
// row and the start temperature of a part held in a cycle of start values.
#include "gelmar/model/calc/SystemCheck.h"

#include "common/kernels/KnownTemperature.h"
#include "common/kernels/SystemGroups.h"
#include "gelmar/model/RunState.h"
#include "gelmar/model/WorkArrays.h"
#include "gelmar/model/grid/NodeNumbering.h"
#include "gelmar/model/store/Errors.h"
#include "gelmar/model/store/ModelStore.h"
#include "gelmar/model/ventilation/Ventilation.h"

#include <new>
#include <algorithm>
#include <cmath>
#include <span>
#include <vector>

namespace gelmar {

namespace {

// The colour of zone z: its first colour in use.
int ColourOfZone(const ModelStore& model, const RunState& run, std::size_t z)
{
    for (int c = 0; c < kColourCount; ++c)
        if (model.colours[static_cast<std::size_t>(c)].inUse &&
            run.radiation.zoneOfColour[static_cast<std::size_t>(c)] == static_cast<int>(z))
            return c;
    return -1;
}

// The radiosity and extra rows of the zones, by row behind the grid nodes:
// rows that stand for no temperature of the model. Where no face of theirs
// emits, they float among themselves, and whatever they solve to passes no
// heat.
std::vector<bool> RadiationRows(const RunState& run)
{
    const kernels::Index grid = run.work.gridNodeCount;
    std::vector<bool> rows(static_cast<std::size_t>(std::max<kernels::Index>(run.work.rowCount - grid, 0)), false);
    const auto mark = [&](kernels::Index row) {
        if (row >= grid && row - grid < kernels::Index(rows.size()))
            rows[static_cast<std::size_t>(row - grid)] = true;
    };
    for (const ZoneRows& z : run.zoneRows) {
        for (int r = 0; r < z.radiosityCount; ++r)
            mark(z.firstRadiosity + r);
        mark(z.extra);
    }
    return rows;
}

// Whether a row of the run's system stands for a temperature of the model:
// a grid node or an air node.
class TemperatureRows {
  public:
    explicit TemperatureRows(const RunState& run) : grid_(run.work.gridNodeCount), radiation_(RadiationRows(run))
    {
    }
    bool operator()(kernels::Index row) const
    {
        return row < grid_ || row - grid_ >= kernels::Index(radiation_.size()) ||
               !radiation_[static_cast<std::size_t>(row - grid_)];
    }

  private:
    kernels::Index grid_;
    std::vector<bool> radiation_;
};

// How far above the check's tolerance every row's own coupling to known
// temperatures must lie for the quick acceptance: far beyond the rounding
// of a row's sum.
constexpr double kRowMargin = 1e3;

// Whether every row of the system, by itself, reaches a known temperature
// ((A·1)_r well above the check's tolerance of its diagonal), or is an
// unknown that nothing couples and nothing heats: then so does every group,
// and the system has one answer. A later step's system, whose capacity ties
// every node to the step before, passes so in one pass over the matrix.
bool EveryRowReachesAKnownTemperature(const kernels::SymmetricMatrix& a, std::span<const double> b)
{
    const kernels::SymmetricPattern& p = a.Pattern();
    const kernels::Index rows = p.RowCount();
    std::vector<double> sum(a.Diagonal().begin(), a.Diagonal().end());
    std::vector<double> coupled(static_cast<std::size_t>(rows), 0.0);
    const kernels::LowerPosition* start = p.RowStarts();
    const kernels::Column* columns = p.Columns();
    const double* lower = a.Lower().data();
    for (kernels::Index r = 0; r < rows; ++r)
        for (kernels::LowerPosition e = start[r]; e < start[r + 1]; ++e) {
            const double v = lower[e];
            sum[static_cast<std::size_t>(r)] += v;
            sum[static_cast<std::size_t>(columns[e])] += v;
            coupled[static_cast<std::size_t>(r)] += std::fabs(v);
            coupled[static_cast<std::size_t>(columns[e])] += std::fabs(v);
        }
    for (kernels::Index r = 0; r < rows; ++r) {
        const std::size_t i = static_cast<std::size_t>(r);
        const double d = a.Diagonal()[i];
        if (d == 0.0 && coupled[i] == 0.0 && (i >= b.size() || b[i] == 0.0))
            continue;
        if (!(d > 0.0 && sum[i] > kRowMargin * kernels::kFloatingGroupTolerance * d))
            return false;
    }
    return true;
}

// The verdict on the thermal system, with the network's rows in place of
// the air rows it holds, over the groups that hold a temperature of the
// model.
kernels::SystemVerdict Verdict(ModelStore& model, RunState& run, bool laterStep)
{
    const kernels::SymmetricMatrix& a = *run.work.matrix;
    const bool network = HoldsNetworkAir(model, run);
    // Air, radiosity and closure rows take no capacity: a system that holds
    // them never passes row by row.
    if (!network && laterStep && run.zoneRows.empty() && EveryRowReachesAKnownTemperature(a, run.work.rhs))
        return {};
    kernels::SystemGroups groups(a.Pattern().RowCount());
    groups.AddMatrix(a);
    groups.AddRhs(run.work.rhs);
    if (network)
        AddHeldNetwork(model, run, groups);
    return groups.Verdict(TemperatureRows(run));
}

} // namespace

bool IsStartValueCycle(const ModelStore& model, const RunState& run, bool ventilated, int recompute)
{
    if (run.solutionValid)
        return false;
    const bool nonLinearRadiation = model.linearRadiation == 0 && !run.zoneRows.empty();
    return nonLinearRadiation || recompute != 0 || run.temperatureDependent || ventilated;
}

kernels::Index CheckAssembledSystem(ModelStore& model, RunState& run, bool startValues, bool laterStep)
{
    try {
        if (startValues) {
            kernels::SymmetricMatrix& a = *run.work.matrix;
            return kernels::HoldFloatingGroups(a, run.work.rhs, MeanKnownTemperature(model), TemperatureRows(run));
        }
        const kernels::SystemVerdict verdict = Verdict(model, run, laterStep);
        if (verdict.Refused())
            throw EngineError::SystemRefusal(verdict.fault, ColourOfRow(model, run, verdict.row));
    } catch (const std::bad_alloc&) {
        throw EngineError::Memory();
    }
    run.systemAccepted = true;
    return 0;
}

int ColourOfRow(const ModelStore& model, const RunState& run, kernels::Index row)
{
    const WorkArrays& work = run.work;
    if (row < 0)
        return -1;
    if (row < work.gridNodeCount) {
        const kernels::CellGrid cells{model.axes[0].n, model.axes[1].n, model.axes[2].n, work.cellColours};
        const kernels::NodeGrid nodes{cells.nx, cells.ny, cells.nz, work.nodeIndex};
        const auto& conducting = work.conductingColours;
        const int colour = kernels::ColourAtNode(cells, nodes, row, [&](int c) {
            return c < kColourCount && conducting[static_cast<std::size_t>(c)];
        });
        if (colour >= 0 && colour < kColourCount && conducting[static_cast<std::size_t>(colour)])
            return colour;
        return kernels::ColourAtNode(cells, nodes, row, [&](int c) {
            return c < kColourCount && IsConductiveType(model.colours[static_cast<std::size_t>(c)].type);
        });
    }
    for (int c = 0; c < kColourCount; ++c)
        if (run.radiation.airNode[static_cast<std::size_t>(c)] == row)
            return c;
    for (std::size_t z = 0; z < run.zoneRows.size(); ++z) {
        const ZoneRows& rows = run.zoneRows[z];
        const bool radiosity = row >= rows.firstRadiosity && row < rows.firstRadiosity + rows.radiosityCount;
        if (radiosity || row == rows.commonAir || row == rows.extra)
            return ColourOfZone(model, run, z);
    }
    return -1;
}

double MeanKnownTemperature(const ModelStore& model)
{
    kernels::KnownTemperatures known;
    const auto add = [&](double t) { known.Add(t); };
    for (const ColourRecord& c : model.colours) {
        if (!c.inUse)
            continue;
        if (c.type == BC_SIMPL)
            add(c.temperature);
        else if (c.type == BC_SKY || c.type == BC_NOSKY)
            add(c.airTemperature);
    }
    for (std::int32_t n = 0; n < model.nodeBcs.count; ++n)
        if (model.nodeBcs[n].type == 0)
            add(model.nodeBcs[n].temperature);
    for (std::int32_t n = 0; n < model.borderBcs.count; ++n)
        if (model.borderBcs[n].type == 0)
            add(model.borderBcs[n].temperature);
    for (std::int32_t n = 0; n < model.materialBcs.count; ++n)
        if (model.materialBcs[n].type == 0)
            add(model.materialBcs[n].temperature);
    return known.Mean();
}

} // namespace gelmar
