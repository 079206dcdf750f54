// The transient calculation's calls into the radiation zones: the zones,
// faces and view factors of a run with their equation rows, the zone links
// of the matrix pattern, the air-node capacities, the long-wave radiation
// and convection terms of each assembly, the time-level bookkeeping of the
// zone faces, the heat-flow file and the computed air temperatures.
#include "common/core/NumberText.h"
#include "common/core/TempFiles.h"
#include "common/kernels/ViewFactorZone.h"
#include "gelmar/model/radiation/ZoneCalc.h"
#include "gelmar/model/grid/NodeNumbering.h"
#include "gelmar/model/RunState.h"
#include "gelmar/model/WorkArrays.h"
#include "gelmar/model/functions/Functions.h"
#include "gelmar/model/radiation/RadiatingFaces.h"
#include "gelmar/model/radiation/ViewFactorDriver.h"
#include "gelmar/model/radiation/ViewFactorFile.h"
#include "gelmar/model/radiation/ZoneEquations.h"
#include "gelmar/model/store/EngineHost.h"
#include "gelmar/model/store/EngineServices.h"
#include "gelmar/model/store/Errors.h"
#include "gelmar/model/store/ModelStore.h"

#include <cstdint>
#include <filesystem>
#include <limits>
#include <new>
#include <string>

namespace gelmar {

namespace {

// The five colour types that form radiation zones.
bool IsZoneColourType(int type)
{
    return type == BC_FREE || type == BC_SKY || type == BC_NOSKY || type == TRANSMAT || type == BC_FRE_S;
}

// True when any in-use colour is of a zone type.
bool HasZoneColours(ModelStore& model)
{
    for (const ColourRecord& c : model.colours)
        if (c.inUse && IsZoneColourType(c.type))
            return true;
    return false;
}

// Only BC_FREE and BC_FRE_S zones carry an air node.
bool HasAirNode(int type)
{
    return type == BC_FREE || type == BC_FRE_S;
}

double NodeTemperature(ModelStore& model, WorkArrays& work, int node, int level)
{
    return GetNodeValue(model, work, node, level);
}

// A colour's air node, -1 when it has none in this run.
int AirNode(ModelStore& model, RunState& run, int colour)
{
    // Returns -1 before the zone rows are numbered, for a colour out of range, and for an unused
    // colour or one of a type without an air node.
    if (run.zoneRows.empty() || colour < 0 || colour >= kColourCount)
        return -1;
    const ColourRecord& c = model.colours[colour];
    if (!c.inUse || !HasAirNode(c.type))
        return -1;
    return AirNodeOfColour(run.radiation, colour, run.zoneRows);
}

// The zone terms go straight into the node matrix and right-hand side.
class MatrixSink : public kernels::EquationSink {
  public:
    // Keeps a reference to the run; every write lands in `run.work.matrix` and `run.work.rhs` as
    // they are when the call is made.
    explicit MatrixSink(RunState& run) : run(run) {}

    void AddDiagonal(int row, double v) override { Diagonal(row) += v; }
    void SetDiagonal(int row, double v) override { Diagonal(row) = v; }
    // Off-diagonal writes skip `row == col`, so the diagonal changes only through `AddDiagonal`
    // and `SetDiagonal`.
    void AddLower(int row, int col, double v) override
    {
        if (row != col)
            run.work.matrix->Element(row, col) += v;
    }
    void SetLower(int row, int col, double v) override
    {
        if (row != col)
            run.work.matrix->Element(row, col) = v;
    }
    void AddRhs(int row, double v) override { run.work.rhs[static_cast<std::size_t>(row)] += v; }

  private:
    double& Diagonal(int row) { return run.work.matrix->Diagonal()[static_cast<std::size_t>(row)]; }

    RunState& run;
};

// Level 0 is the current emissivity; any other level takes the stored previous value.
double Emissivity(ModelStore& model, int colour, int level)
{
    const ColourRecord& c = model.colours[colour];
    return level == 0 ? c.epsilon : c.working.previousEpsilon;
}

// The radiant temperature keeps no previous value: both levels use the
// current one.
double RadiantTemperature(ModelStore& model, int colour, int)
{
    return model.colours[colour].radiantTemperature;
}

// Level 0 is the current convective input; any other level takes the stored previous value.
double ConvectiveInput(ModelStore& model, int colour, int level)
{
    const ColourRecord& c = model.colours[colour];
    return level == 0 ? c.qConvective : c.working.previousQConvective;
}

} // namespace

// Frees the radiation tables and clears `zoneRows` first. A model without zone colours or without
// zones therefore leaves `zoneRows` empty, and every other entry point here treats that as "no
// zones". The row count is set and the zone rows are numbered after the grid nodes only once the
// total fits in 32 bits.
void LoadViewFactors(ModelStore& model, RunState& run, EngineHost& host)
{
    FreeRadiation(run.radiation);
    run.zoneRows.clear();
    if (!HasZoneColours(model))
        return;
    const kernels::CellGrid cells{model.axes[0].n, model.axes[1].n, model.axes[2].n,
                                  run.work.cellColours};
    LoadViewFactors(model, run, host, cells, [&model, &run](int i, int j, int k) { return GetNodeIndex(model, run.work, i, j, k); });
    if (run.radiation.zones.empty())
        return;
    if (!run.radiation.fileZones.empty()) {
        // Shows the summed packed pair count of every zone read from the file.
        long long pairs = 0;
        for (const RadiationZone& zone : run.radiation.fileZones)
            pairs += static_cast<long long>(kernels::PackedSize(static_cast<std::size_t>(zone.faceCount)));
        host.ShowViewFactorCount(pairs);
    }
    // Node numbers are 32-bit in the matrix and the zone tables.
    const kernels::Index rows = run.work.gridNodeCount + run.radiation.extraRows;
    // Any total above 2147483647 rows is reported as a memory error, and `rowCount` is then left
    // unchanged.
    if (rows > std::numeric_limits<std::int32_t>::max())
        throw EngineError::Memory();
    run.work.rowCount = rows;
    run.zoneRows = NumberZoneRows(model, run.radiation, static_cast<int>(run.work.gridNodeCount));
}

// Counts without touching the run's radiation set: it uses its own set and a silent host, and
// never reads the file. It returns 0 when the cell colours do not match the grid size or
// collection fails. Radiation rows are each zone's own face count when radiating. For example,
// 1000 grid nodes plus one BC_FREE zone with 1 air node and 12 faces give 1000 + 1 + 12 + 1 =
// 1014.
kernels::Index CountModelRows(ModelStore& model, const RunState& run)
{
    const kernels::Index grid = run.work.gridNodeCount;
    if (!HasZoneColours(model))
        return grid;
    const std::vector<std::uint16_t>& colours = run.work.cellColours;
    if (colours.size() != std::size_t(model.axes[0].n) * std::size_t(model.axes[1].n) * std::size_t(model.axes[2].n))
        return 0;
    const kernels::CellGrid cells{model.axes[0].n, model.axes[1].n, model.axes[2].n, colours};
    RadiationSet own;
    NullEngineHost host;
    try {
        if (CollectRadiatingFaces(model, own, host, cells, false) == 0)
            return grid;
    } catch (const EngineError&) {
        return 0;
    } catch (const std::bad_alloc&) {
        return 0;
    }
    const bool radiating = HasRadiatingColours(model);
    return grid + CountZoneRows(own, [&own, radiating](std::size_t z) {
               return radiating ? static_cast<int>(own.zones[z].faces.size()) : 0;
           });
}

void ForEachZoneLink(RunState& run, const std::function<void(kernels::Index, kernels::Index)>& link)
{
    // Nothing is linked before the zone rows are numbered.
    if (!run.zoneRows.empty())
        AddZonePatternPairs(run, run.zoneRows, [&](int a, int b) { link(a, b); });
}

// Walks every cell, checking Esc every 10000 cells. A cell whose colour has an air node adds its
// heat capacity to that node's diagonal and right-hand side. The reference temperature is the
// previous value when the model has ventilation flows, else the current one.
void AssembleAirNodeCapacities(ModelStore& model, RunState& run, EngineHost& host, int step, double k)
{
    if (run.zoneRows.empty())
        return;
    const double* x = run.work.solution.data();
    const double* x0 = run.work.previous.data();
    const double* x00 = run.work.previous2.data();
    const bool ventilated = HasVentilationFlows(model);
    double* diag = run.work.matrix->Diagonal().data();
    double* b = run.work.rhs.data();
    const GridAxis* axes = model.axes.data();
    kernels::Index visited = 0;
    for (int i = 0; i < axes[0].n; ++i)
        for (int j = 0; j < axes[1].n; ++j)
            for (int kk = 0; kk < axes[2].n; ++kk) {
                if (++visited % 10000 == 0)
                    CheckEscAbort(host);
                const int colour = GetCellColour(model, run.work, i, j, kk);
                const int air = AirNode(model, run, colour);
                if (air < 0)
                    continue;
                const ColourRecord& col = model.colours[colour];
                // The value two levels back is read only from step 2 on; at step 1 it is 0 and
                // unused.
                const double t1 = x[air], t0 = x0[air], t00 = step >= 2 ? x00[air] : 0.0;
                const double tRef = ventilated ? t0 : t1;
                const double c1 = GetSpecificHeatAt(model, run.functions, col, static_cast<float>(t1));
                const double c0 = GetSpecificHeatAt(model, run.functions, col, static_cast<float>(t0));
                // The whole cell's volume: k holds an eighth of it per corner.
                const double w = static_cast<double>(axes[0].widths[i]) * axes[1].widths[j] *
                                 axes[2].widths[kk] * col.density * (8.0 * k);
                // For example, `c0` = `c1` = 1000 and `w` = 0.001 add 2 to the air node's
                // diagonal. Step 1 puts the same 2 times `tRef` on the right, while later steps
                // weight the three levels 1, 2 and 1.
                diag[air] += (c0 + c1) * w;
                if (step == 1) {
                    b[air] += (c0 + c1) * w * tRef;
                } else {
                    const double c00 = GetSpecificHeatAt(model, run.functions, col, static_cast<float>(t00));
                    b[air] += (c00 + 2 * c0 + c1) * w * tRef;
                }
            }
}

void AssembleLongWaveRadiation(ModelStore& model, RunState& run, EngineHost& host, int step)
{
    if (run.zoneRows.empty())
        return;
    // The law is linear when the model asks for it or before a valid solution exists.
    const kernels::RadiationLaw law{model.linearRadiation != 0 || !run.solutionValid, model.hrBlack};
    const bool transient = step > 0;
    MatrixSink sink(run);
    const auto nodeTemperature = [&model, &run](int node, int level) {
        return NodeTemperature(model, run.work, node, level);
    };
    const auto emissivity = [&model](int colour, int level) { return Emissivity(model, colour, level); };
    const auto radiant = [&model](int colour, int level) { return RadiantTemperature(model, colour, level); };
    const auto airFixed = [&model](int colour) { return IsAirTemperatureFixed(model, colour); };
    const auto convective = [&model](int colour, int level) { return ConvectiveInput(model, colour, level); };
    for (std::size_t z = 0; z < run.radiation.zones.size(); ++z) {
        const int type = run.radiation.zones[z].type;
        // BC_FRE_S zones get no radiation terms, only convection. Esc is checked once per zone.
        if (type != BC_FRE_S) {
            const ZoneRadiationTerms terms =
                BuildZoneRadiationTerms(model, run, z, run.zoneRows[z], law, transient, emissivity, radiant);
            kernels::AssembleZoneRadiation(terms.Input(), nodeTemperature, sink);
        }
        if (HasAirNode(type))
            AssembleZoneConvection(model, run, z, run.zoneRows, nodeTemperature, transient, airFixed, convective,
                                   sink);
        CheckEscAbort(host);
    }
}

void AdvanceZoneFaces(RadiationSet& radiation)
{
    AdvanceZoneConvection(radiation);
}

std::vector<FaceHeatFlow> ZoneFaceFlows(ModelStore& model, RunState& run)
{
    if (run.zoneRows.empty())
        return {};
    // Here linearity follows only the model's setting, unlike the assembly, which also falls back
    // to it without a valid solution.
    const kernels::RadiationLaw law{model.linearRadiation != 0, model.hrBlack};
    const auto nodeTemperature = [&model, &run](int node, int level) {
        return NodeTemperature(model, run.work, node, level);
    };
    std::vector<FaceHeatFlow> flows =
        ZoneFaceHeatFlows(model, run.radiation, run.zoneRows, nodeTemperature, law);
    for (const FaceHeatFlow& f : flows)
        if (!common::FiniteAsFloat(f.density))
            throw EngineError::NotFinite(ErrorCode::NotFiniteResults, run.step);
    return flows;
}

// Only colours whose air node has a solution value change. A BC_FRE_S colour also takes the air
// temperature as its own temperature.
void UpdateZoneAirTemperatures(ModelStore& model, RunState& run)
{
    for (int c = 0; c < kColourCount; ++c) {
        double t = 0;
        if (!ColourAirNodeTemperature(model, run, c, t))
            continue;
        ColourRecord& colour = model.colours[c];
        colour.airTemperature = static_cast<float>(t);
        if (colour.type == BC_FRE_S)
            colour.temperature = static_cast<float>(t);
    }
}

int ZoneCount(RunState& run)
{
    // Reports 0 zones until the zone rows are numbered, even when zones were collected.
    return run.zoneRows.empty() ? 0 : static_cast<int>(run.radiation.zones.size());
}

bool ColourAirNodeTemperature(ModelStore& model, RunState& run, int colour, double& temperature)
{
    const int air = AirNode(model, run, colour);
    // The air node must also index the current solution vector, otherwise it returns false and
    // `temperature` is left as it was.
    if (air < 0 || static_cast<std::size_t>(air) >= run.work.solution.size())
        return false;
    temperature = run.work.solution[static_cast<std::size_t>(air)];
    return true;
}

} // namespace gelmar
