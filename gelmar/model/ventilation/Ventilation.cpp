// The ventilation network: flow checks, node numbering, the per-pass system
// of the cavities' air temperatures and the fixed air rows of the thermal
// system.
#include "gelmar/model/ventilation/Ventilation.h"

#include "gelmar/model/radiation/ZoneCalc.h"
#include "gelmar/model/grid/NodeNumbering.h"
#include "gelmar/model/RunState.h"
#include "gelmar/model/WorkArrays.h"
#include "gelmar/model/functions/Functions.h"
#include "gelmar/model/radiation/RadiatingFaces.h"
#include "gelmar/model/store/EngineHost.h"
#include "gelmar/model/store/EngineServices.h"
#include "gelmar/model/store/ModelStore.h"
#include "gelmar/model/ventilation/DenseElimination.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace gelmar {

namespace {

// Columns of a network row behind its M coefficients.
enum : int { kSolution = VentilationNetwork::kSolution, kPrevious, kPrevious2, kLastPass };

// Starting value of every node's last-pass column, set by PrepareVentilationNetwork, so the first
// pass of a run measures its change against it; a node solved at 20 on that pass changes by 1020
// and settles only if maxDeltaT is at least that.
constexpr double kUnsetPass = -1000.0;
// A pass counts as diverging only when every node moved at least this far from the last pass; one
// node below it is enough to go on.
constexpr double kDivergenceJump = 1e6;

using Network = VentilationNetwork;

// The two colour types whose air temperature is free: only they may receive a flow, and only they
// get a node of the network.
bool IsFreeAir(int type)
{
    return type == BC_FREE || type == BC_FRE_S;
}

bool IsColour(int colour)
{
    return colour >= 0 && colour < kColourCount;
}

const ColourRecord& Colour(ModelStore& model, int colour)
{
    return model.colours[static_cast<std::size_t>(colour)];
}

// -1 for a colour out of range, else the node PrepareVentilationNetwork gave it, which stays -1
// for colours that receive no flow.
int NodeOf(ModelStore& model, int colour)
{
    return IsColour(colour) ? Colour(model, colour).working.ventilationNode : -1;
}

// Guards every row index: -1 and nodes left over from a larger earlier network both fail it.
bool NetworkHolds(VentilationNetwork& network, int node)
{
    return node >= 0 && node < network.size;
}

// Capacity of the air of every cell of a network cavity.
void AddAirCapacities(ModelStore& model, RunState& run, EngineHost& host, int step)
{
    Network& net = run.network;
    const double s = model.gridUnit;
    // Volume per unit of the time step; std::max keeps a zero or negative time step from dividing
    // by zero, taking it as 1.
    const double perVolume = s * s * s / std::max(1, model.timeStep);
    kernels::Index visited = 0;
    for (int k = 0; k < model.axes[2].n; ++k)
        for (int j = 0; j < model.axes[1].n; ++j)
            for (int i = 0; i < model.axes[0].n; ++i) {
                // Counts every cell visited, in the network or not, so the abort check runs once
                // per 10000 cells of the grid.
                if (++visited % 10000 == 0)
                    CheckEscAbort(host);
                const int colour = GetCellColour(model, run.work, i, j, k);
                const int m = NodeOf(model, colour);
                if (!NetworkHolds(run.network, m))
                    continue;
                const ColourRecord& c = Colour(model, colour);
                const double t1 = net.Value(m, kSolution), t0 = net.Value(m, kPrevious);
                const double c1 = GetSpecificHeatAt(model, run.functions, c, static_cast<float>(t1));
                const double c0 = GetSpecificHeatAt(model, run.functions, c, static_cast<float>(t0));
                // Cell volume in grid units times gridUnit cubed, times density, per time step;
                // the capacity coefficient is this weight times the sum of specific heats at the
                // pass's and the previous step's temperature.
                const double w = static_cast<double>(model.axes[0].widths[i]) * model.axes[1].widths[j] *
                                 model.axes[2].widths[k] * c.density * perVolume;
                net.At(m, m) += (c0 + c1) * w;
                // Step 1 follows step 0, which adds no capacity, so its right-hand side takes the
                // same (c0 + c1) weight as the diagonal; from step 2 on the weight also takes c00
                // and counts c0 twice.
                if (step == 1) {
                    net.rhs[m] += (c0 + c1) * w * t0;
                } else {
                    // The second previous level exists from step 2 on, since EndVentilationStep
                    // fills it only at the end of step 1 or later.
                    const double c00 = GetSpecificHeatAt(model, run.functions, c, static_cast<float>(net.Value(m, kPrevious2)));
                    net.rhs[m] += (c00 + 2 * c0 + c1) * w * t0;
                }
            }
}

// Convection of the cavity surfaces and the cavities' own sources.
void AddSurfaceConvection(ModelStore& model, RunState& run, int step)
{
    Network& net = run.network;
    for (const RadiationZone& zone : run.radiation.zones) {
        if (!IsFreeAir(zone.type))
            continue;
        for (const RadiatingFace& f : zone.faces) {
            const int m = NodeOf(model, f.zoneColour);
            // A face with no convection now and none at the previous level adds nothing, so it is
            // skipped.
            if (!NetworkHolds(run.network, m) || (f.convection == 0.0 && f.convectionPrevious == 0.0))
                continue;
            for (const int node : f.cornerNodes) {
                if (node == -1)
                    continue;
                // The corners' temperatures are taken as known: level 0 with this step's
                // convection, level 1 with the previous step's from step 1 on; a corner of -1 is
                // absent.
                net.rhs[m] -= f.convection * GetNodeValue(model, run.work, node, 0);
                if (step > 0)
                    net.rhs[m] -= f.convectionPrevious * GetNodeValue(model, run.work, node, 1);
            }
        }
    }
    // Every colour with a node takes its zones' convection sum on the diagonal and its convective
    // source now, plus the previous step's after step 0.
    for (int colour = 0; colour < kColourCount; ++colour) {
        const int m = NodeOf(model, colour);
        if (!NetworkHolds(run.network, m))
            continue;
        const ColourRecord& c = Colour(model, colour);
        net.At(m, m) += run.radiation.convectionSum[static_cast<std::size_t>(colour)];
        net.rhs[m] += c.qConvective;
        if (step > 0)
            net.rhs[m] += c.working.previousQConvective;
    }
}

// Temperature of the air a flow brings from a colour outside the network.
double InflowTemperature(ModelStore& model, RunState& run, int colour)
{
    const ColourRecord& c = Colour(model, colour);
    // Simple boundaries give their temperature, sky types their air temperature; any other colour
    // goes through ColourAirTemperature.
    switch (c.type) {
    case BC_SIMPL:
        return c.temperature;
    case BC_SKY:
    case BC_NOSKY:
        return c.airTemperature;
    default:
        // A cavity outside the network sends the air of its own air node.
        return ColourAirTemperature(model, run, colour);
    }
}

void AddFlows(ModelStore& model, RunState& run, int step)
{
    Network& net = run.network;
    for (int n = 0; n < model.ventFlowCount; ++n) {
        const VentilationFlowRecord& flow = model.ventFlows[static_cast<std::size_t>(n)];
        const int m = NodeOf(model, flow.colourTo);
        // Flows into a colour without a node, or from a colour out of range, add nothing to this
        // pass.
        if (!NetworkHolds(run.network, m) || !IsColour(flow.colourFrom))
            continue;
        const int k = NodeOf(model, flow.colourFrom);
        // Both ends in the network: the sender's air enters implicitly as a coupling g, with the
        // sender's density and its specific heat at its pass temperature, and no inflow is
        // recorded.
        if (NetworkHolds(run.network, k)) {
            const ColourRecord& from = Colour(model, flow.colourFrom);
            const double g = from.density * flow.flow *
                             GetSpecificHeatAt(model, run.functions, from, static_cast<float>(net.Value(k, kSolution)));
            net.At(m, m) += g;
            net.At(m, k) -= g;
            continue;
        }
        // From outside the network: g uses the receiver's density and its specific heat at the
        // receiver's temperature; e.g. density 1.2, flow 0.01 and specific heat 1000 give g = 12,
        // and at step 0 an inflow at 20 adds 240 to the right-hand side.
        const ColourRecord& to = Colour(model, flow.colourTo);
        const double c = GetSpecificHeatAt(model, run.functions, to, static_cast<float>(net.Value(m, kSolution)));
        const double g = c * to.density * flow.flow;
        const double tIn = InflowTemperature(model, run, flow.colourFrom);
        // Recorded per flow so that EndVentilationStep can carry it into inflowPrevious for the
        // next step's previous-level term.
        net.inflow[static_cast<std::size_t>(n)] = tIn;
        net.At(m, m) += g;
        // After step 0 the previous level adds the previous inflow temperature and flow, weighted
        // by the specific heat at the previous temperature, while the diagonal keeps only the
        // current g.
        if (step == 0) {
            net.rhs[m] += g * tIn;
        } else {
            const double cPrev = GetSpecificHeatAt(model, run.functions, to, static_cast<float>(net.Value(m, kPrevious)));
            net.rhs[m] +=
                to.density * (c * tIn * flow.flow + cPrev * net.inflowPrevious[static_cast<std::size_t>(n)] *
                                                        flow.working.previous);
        }
    }
}

// The colour whose air is node m of the network; -1 none.
int ColourOfNode(ModelStore& model, int m)
{
    // Linear search in colour order: the first colour with node m, -1 when none has it; used only
    // to name a colour in a refusal.
    for (int c = 0; c < kColourCount; ++c)
        if (NodeOf(model, c) == m)
            return c;
    return -1;
}

// Row m of the system the last pass assembled: its coefficients, then the
// right-hand side.
const double* AssembledRow(const Network& net, int m)
{
    // Rows of the kept system have stride size + 1, the last entry being the right-hand side.
    return net.assembled.data() + static_cast<std::size_t>(m) * (static_cast<std::size_t>(net.size) + 1);
}

// The solve works on the rows in place, so the coefficients and right-hand side are copied out
// first for RequireDeterminedNetwork and AddHeldNetwork; the buffer is resized each pass to the
// current size.
void KeepAssembledSystem(Network& net)
{
    const std::size_t size = static_cast<std::size_t>(net.size);
    net.assembled.resize(size * (size + 1));
    for (std::size_t m = 0; m < size; ++m) {
        double* kept = net.assembled.data() + m * (size + 1);
        std::copy(net.rows[m], net.rows[m] + size, kept);
        kept[size] = net.rhs[m];
    }
}

// The network's own system, the surfaces and the air outside it held at
// their values: a group of nodes that none of these reaches has no
// temperature, and none at all with heat put in.
void RequireDeterminedNetwork(ModelStore& model, const Network& net)
{
    // Each row's diagonal, couplings and right-hand side go into the groups exactly as assembled,
    // so the verdict judges this pass's own system.
    kernels::SystemGroups groups(net.size);
    for (int m = 0; m < net.size; ++m) {
        const double* row = AssembledRow(net, m);
        for (int k = 0; k < net.size; ++k) {
            if (k == m)
                groups.AddDiagonal(m, row[k]);
            else
                groups.AddCoupling(m, k, row[k]);
        }
        groups.AddRhs(m, row[net.size]);
    }
    const kernels::SystemVerdict verdict = groups.Verdict();
    // A refusal names the colour of the row the verdict reports, found through ColourOfNode.
    if (verdict.Refused())
        throw EngineError::SystemRefusal(verdict.fault, ColourOfNode(model, static_cast<int>(verdict.row)));
}

// The temperature at which the thermal system holds a colour's air.
double HeldAirTemperature(const ColourRecord& c)
{
    // The same choice of field StepVentilationNetwork writes a node's solution into, so this reads
    // back the held value.
    return c.type == BC_FRE_S ? c.temperature : c.airTemperature;
}

} // namespace

void CheckVentilationFlows(ModelStore& model)
{
    for (int n = 0; n < model.ventFlowCount; ++n) {
        const VentilationFlowRecord& flow = model.ventFlows[static_cast<std::size_t>(n)];
        // The sender must be a colour in range whose type is not conductive; the receiver must be
        // a free-air colour.
        const bool fromGood = IsColour(flow.colourFrom) && !IsConductiveType(Colour(model, flow.colourFrom).type);
        const bool toGood = IsColour(flow.colourTo) && IsFreeAir(Colour(model, flow.colourTo).type);
        // Stops at the first bad flow; its number is 1-based.
        if (!fromGood || !toGood)
            throw EngineError::VentilationFlow(n + 1);
    }
}

void PrepareVentilationNetwork(ModelStore& model, VentilationNetwork& network)
{
    // Every free-air colour at either end of any flow is marked unlinked, whether it sends or
    // receives.
    for (int n = 0; n < model.ventFlowCount; ++n) {
        const VentilationFlowRecord& flow = model.ventFlows[static_cast<std::size_t>(n)];
        for (const int colour : {flow.colourFrom, flow.colourTo})
            if (IsColour(colour) && IsFreeAir(Colour(model, colour).type))
                model.colours[static_cast<std::size_t>(colour)].unlinked = 1;
    }
    // All nodes and held flags are reset first, so numbers from an earlier run do not survive.
    for (ColourRecord& c : model.colours) {
        c.working.ventilationNode = -1;
        c.working.airFixed = 0;
    }
    int size = 0;
    // Numbering in flow order, one node per receiving colour at its first flow: flows into colours
    // 5, 3, 5 give 5 node 0 and 3 node 1.
    for (int n = 0; n < model.ventFlowCount; ++n) {
        const int to = model.ventFlows[static_cast<std::size_t>(n)].colourTo;
        if (IsColour(to) && IsFreeAir(Colour(model, to).type) && NodeOf(model, to) < 0)
            model.colours[static_cast<std::size_t>(to)].working.ventilationNode = size++;
    }
    // Emptied before allocation; with no receiving colour the network stays empty and every pass
    // returns Settled.
    FreeVentilationMatrix(network);
    if (size == 0)
        return;
    Network& net = network;
    // M coefficient columns plus the four value columns.
    const std::size_t width = static_cast<std::size_t>(size) + 4;
    net.values.assign(static_cast<std::size_t>(size) * width, 0.0);
    net.rows.resize(static_cast<std::size_t>(size));
    // The rows point into values, which must not be reallocated afterwards, which is why copying
    // the network is deleted.
    for (std::size_t r = 0; r < net.rows.size(); ++r)
        net.rows[r] = net.values.data() + r * width;
    net.size = size;
    net.rhs.assign(static_cast<std::size_t>(size), 0.0);
    net.keptRhs.assign(static_cast<std::size_t>(size), 0.0);
    net.inflow.assign(static_cast<std::size_t>(model.ventFlowCount), 0.0);
    net.inflowPrevious.assign(static_cast<std::size_t>(model.ventFlowCount), 0.0);
    for (int m = 0; m < size; ++m) {
        net.Value(m, kSolution) = 0.0;
        net.Value(m, kLastPass) = kUnsetPass;
    }
}

VentilationPass StepVentilationNetwork(ModelStore& model, RunState& run, EngineHost& host)
{
    Network& net = run.network;
    const int size = net.size;
    // With no network there is nothing to solve, and the step counts as settled.
    if (size == 0)
        return VentilationPass::Settled;
    const int step = run.step;
    // Only the coefficient columns are cleared; the value columns carry the solutions of earlier
    // passes and steps.
    for (int m = 0; m < size; ++m)
        std::fill(net.rows[static_cast<std::size_t>(m)], net.rows[static_cast<std::size_t>(m)] + size, 0.0);
    // Step 0 starts from zero; later steps start from the negated right-hand side kept at the end
    // of the previous step.
    if (step == 0)
        std::fill(net.rhs.begin(), net.rhs.end(), 0.0);
    else
        for (int m = 0; m < size; ++m)
            net.rhs[m] = -net.keptRhs[m];
    if (step > 0)
        AddAirCapacities(model, run, host, step);
    AddSurfaceConvection(model, run, step);
    AddFlows(model, run, step);
    // Kept before the check and the solve, both of which read or change the rows.
    KeepAssembledSystem(net);
    // Checked before the solve so that an undetermined group of nodes raises its own error naming
    // a colour rather than error 8.
    RequireDeterminedNetwork(model, net);

    // The solution column serves as the solve's right-hand side and holds the temperatures when it
    // returns.
    for (int m = 0; m < size; ++m)
        net.Value(m, kSolution) = net.rhs[m];
    if (!SolveDenseWithPivoting(net.rows))
        throw EngineError::VentilationNetwork();

    // Both flags need every node: one node moving less than the jump stops divergence, one moving
    // more than maxDeltaT stops settling.
    bool diverging = true, settled = true;
    for (int m = 0; m < size; ++m) {
        const double change = std::fabs(net.Value(m, kSolution) - net.Value(m, kLastPass));
        diverging = diverging && change >= kDivergenceJump;
        settled = settled && change <= model.maxDeltaT;
    }
    // The last-pass column is left unchanged and the thermal solution zeroed before the run is
    // told it diverges.
    if (diverging) {
        std::fill(run.work.solution.begin(), run.work.solution.end(), 0.0);
        return VentilationPass::Diverging;
    }
    for (int m = 0; m < size; ++m)
        net.Value(m, kLastPass) = net.Value(m, kSolution);
    // A settled pass writes nothing back; the colours keep the values held by the previous pass
    // that went on.
    if (settled)
        return VentilationPass::Settled;
    // Each node's solution becomes its colour's temp (BC_FRE_S) or tair, narrowed to float, and
    // airFixed makes AssembleBoundaryColourRows hold that air row in the next thermal solve.
    for (ColourRecord& c : model.colours) {
        const int m = c.working.ventilationNode;
        if (!NetworkHolds(run.network, m))
            continue;
        const float t = static_cast<float>(net.Value(m, kSolution));
        (c.type == BC_FRE_S ? c.temperature : c.airTemperature) = t;
        c.working.airFixed = 1;
    }
    return VentilationPass::GoingOn;
}

void EndVentilationStep(ModelStore& model, RunState& run)
{
    Network& net = run.network;
    // Kept for the next step, whose passes start from its negation.
    net.keptRhs = net.rhs;
    net.inflowPrevious = net.inflow;
    for (int m = 0; m < net.size; ++m) {
        // The previous level moves to the second previous before it is overwritten; at step 0 the
        // second previous stays as it was.
        if (run.step >= 1)
            net.Value(m, kPrevious2) = net.Value(m, kPrevious);
        net.Value(m, kPrevious) = net.Value(m, kSolution);
    }
    // The surfaces' couplings and a held air temperature (the surfaces'
    // environment) of this step are the previous level of the next.
    AdvanceZoneConvection(run.radiation);
    // Only colours the network held record their held value as the previous level of the next
    // step.
    for (ColourRecord& c : model.colours)
        if (c.working.airFixed) {
            if (c.type == BC_FRE_S)
                c.working.previousTemperature = c.temperature;
            else
                c.working.previousAirTemperature = c.airTemperature;
        }
}

void FreeVentilationMatrix(VentilationNetwork& network)
{
    // Move-assigns an empty network: size 0 and every buffer emptied, which also drops the row
    // pointers.
    network = Network{};
}

double ColourAirTemperature(ModelStore& model, RunState& run, int colour)
{
    // A colour out of range gives 0.
    if (!IsColour(colour))
        return 0.0;
    double t = 0.0;
    // The colour's own air node in the thermal solution comes first; the network's pass solution
    // only where there is none.
    if (ColourAirNodeTemperature(model, run, colour, t))
        return t;
    const int m = NodeOf(model, colour);
    if (NetworkHolds(run.network, m))
        return run.network.Value(m, kSolution);
    const ColourRecord& c = Colour(model, colour);
    return c.type == BC_FRE_S ? c.temperature : c.airTemperature;
}

void AssembleBoundaryColourRows(ModelStore& model, RunState& run)
{
    kernels::SymmetricMatrix* matrix = run.work.matrix.get();
    // Without an assembled thermal matrix there is no row to hold.
    if (!matrix)
        return;
    const kernels::LowerPosition* starts = matrix->Pattern().RowStarts();
    for (int colour = 0; colour < kColourCount; ++colour) {
        const ColourRecord& c = Colour(model, colour);
        const kernels::Index row = run.radiation.airNode[static_cast<std::size_t>(colour)];
        // Only colours the last going-on pass held, and whose air row lies within the matrix.
        if (!c.working.airFixed || row < 0 || row >= matrix->Pattern().RowCount())
            continue;
        matrix->Diagonal()[static_cast<std::size_t>(row)] = 1.0;
        run.work.rhs[static_cast<std::size_t>(row)] = HeldAirTemperature(c);
        // The row's stored lower-triangle entries, from starts[row] to starts[row + 1], are zeroed
        // so the row reads diagonal 1 and right-hand side equal to the held temperature.
        std::fill(matrix->Lower().begin() + starts[row], matrix->Lower().begin() + starts[row + 1], 0.0);
    }
}

namespace {

// The thermal row of each node of the network whose air the thermal system
// holds; -1 where it holds none.
std::vector<kernels::Index> HeldRows(ModelStore& model, RunState& run)
{
    // One entry per node, -1 meaning not held; std::max gives an empty list for a negative size.
    std::vector<kernels::Index> rows(static_cast<std::size_t>(std::max(run.network.size, 0)), -1);
    const kernels::SymmetricMatrix* matrix = run.work.matrix.get();
    // With no matrix, or no pass yet assembled, no node counts as held.
    if (!matrix || run.network.assembled.empty())
        return rows;
    for (int colour = 0; colour < kColourCount; ++colour) {
        const ColourRecord& c = Colour(model, colour);
        const int m = NodeOf(model, colour);
        const kernels::Index row = run.radiation.airNode[static_cast<std::size_t>(colour)];
        if (c.working.airFixed && NetworkHolds(run.network, m) && row >= 0 && row < matrix->Pattern().RowCount())
            rows[static_cast<std::size_t>(m)] = row;
    }
    return rows;
}

} // namespace

bool HoldsNetworkAir(const ModelStore& model, const RunState& run)
{
    for (int colour = 0; colour < kColourCount; ++colour) {
        const ColourRecord& c = model.colours[static_cast<std::size_t>(colour)];
        // Needs the held flag, a node within the network and an air row of at least 0; unlike
        // HeldRows it does not test the row against the matrix.
        if (c.working.airFixed && c.working.ventilationNode >= 0 && c.working.ventilationNode < run.network.size &&
            run.radiation.airNode[static_cast<std::size_t>(colour)] >= 0)
            return true;
    }
    return false;
}

void AddHeldNetwork(ModelStore& model, RunState& run, kernels::SystemGroups& groups)
{
    const Network& net = run.network;
    const std::vector<kernels::Index> held = HeldRows(model, run);
    const kernels::SymmetricMatrix& a = *run.work.matrix;
    for (int m = 0; m < net.size; ++m) {
        const kernels::Index r = held[static_cast<std::size_t>(m)];
        if (r < 0)
            continue;
        // The unit row that holds the air gives way to the network's row.
        groups.AddDiagonal(r, -a.Diagonal()[static_cast<std::size_t>(r)]);
        groups.AddRhs(r, -run.work.rhs[static_cast<std::size_t>(r)]);
        const double* row = AssembledRow(net, m);
        // The network row's own diagonal and right-hand side take their place.
        groups.AddDiagonal(r, row[m]);
        groups.AddRhs(r, row[net.size]);
        // A flow from a node whose air is not held brings air of a
        // temperature the pass took as known: its share stays on the
        // diagonal.
        for (int k = 0; k < net.size; ++k)
            if (k != m && held[static_cast<std::size_t>(k)] >= 0)
                groups.AddCoupling(r, held[static_cast<std::size_t>(k)], row[k]);
    }
    // The convection of the surfaces: the corners couple to the network's
    // node and it to them, where each took the other's value as known.
    for (const RadiationZone& zone : run.radiation.zones) {
        if (!IsFreeAir(zone.type))
            continue;
        for (const RadiatingFace& f : zone.faces) {
            const int m = NodeOf(model, f.zoneColour);
            // Only faces of held nodes with nonzero convection couple; the previous-level
            // convection stays in the network's right-hand side.
            if (!NetworkHolds(run.network, m) || held[static_cast<std::size_t>(m)] < 0 || f.convection == 0.0)
                continue;
            const kernels::Index r = held[static_cast<std::size_t>(m)];
            const double air = HeldAirTemperature(Colour(model, f.zoneColour));
            for (const int node : f.cornerNodes) {
                if (node < 0)
                    continue;
                // The corner and the held row couple both ways by the face's convection, and each
                // side's right-hand side takes back the share it had put in with the other's value
                // held as known.
                groups.AddCoupling(r, node, f.convection);
                groups.AddRhs(r, f.convection * GetNodeValue(model, run.work, node, 0));
                groups.AddCoupling(node, r, f.convection);
                groups.AddRhs(node, f.convection * air);
            }
        }
    }
}

// Shown once the pass returns Diverging; t is the simulated time in seconds.
void ReportVentilationDiverging(EngineHost& host, long long t)
{
    host.MessageBox("Ventilation network diverges at time " + std::to_string(t) +
                          " s.\nCalculation stopped.",
                      MessageStyle::Ok);
}

void ReportVentilationNotSettled(EngineHost& host, long long t)
{
    // The limit shown is kVentilationCycleLimit, the number of cycles a time step may run.
    host.MessageBox("Ventilation network not converged after " + std::to_string(kVentilationCycleLimit) +
                          " cycles at time " + std::to_string(t) + " s.\nCalculation stopped.",
                      MessageStyle::Ok);
}

} // namespace gelmar
