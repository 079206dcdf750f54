// Node conditions, matrix structure, assembly and factor over the shared
// sparse kernels.
#include "dralo/model/calc/Assembly.h"

#include "dralo/model/lines/BorderlineBcs.h"
#include "dralo/model/store/EngineHost.h"
#include "dralo/model/store/Errors.h"

#include "common/core/MemoryNeeds.h"

#include <algorithm>
#include <cmath>

namespace dralo {

namespace {

// The half turn used for the corner angles: a negative atan2 result is raised by it, and the third
// corner takes what is left of it after the other two.
constexpr double kPi = 3.14159;

} // namespace

// The check holds host by reference, so host must outlive every copy of it. It always answers
// false, so any stop has to come from CheckEscAbort itself.
kernels::EscCheck EscOf(EngineHost& host)
{
    return [&host] {
        CheckEscAbort(host);
        return false;
    };
}

// Axis-aligned segments take |dx + dy| with no square root, so (0,0) to (0,-7) gives 7. For other
// segments a square below 1e-6 counts as zero, and (0,0) to (3,4) gives 5.
double SegmentLength(const MeshVertex& a, const MeshVertex& b)
{
    const double dx = double(b.x) - a.x, dy = double(b.y) - a.y;
    if (dx == 0 || dy == 0)
        return std::abs(dx + dy);
    const double square = dx * dx + dy * dy;
    return square < 1e-6 ? 0.0 : std::sqrt(square);
}

// cot[k] is the cotangent at corner k: the dot product over the cross product of its two sides.
// The cross product is twice the signed area, so a flat triangle gets 0 at every corner. For
// (0,0),(1,0),(0,1), corner 0 has cot 0 and takes the right angle 1.570795, and corner 1 has cot
// 1, giving atan2(1,1) = 0.785.
CornerGeometry TriangleCorners(const Mesh& mesh, const MeshTriangle& t)
{
    CornerGeometry g{};
    for (int k = 0; k < 3; ++k) {
        const MeshVertex& a = mesh.points[U(t.v[k])];
        const MeshVertex& b = mesh.points[U(t.v[(k + 1) % 3])];
        const MeshVertex& c = mesh.points[U(t.v[(k + 2) % 3])];
        const double dx = double(b.x) - a.x, dy = double(b.y) - a.y;
        const double fx = double(c.x) - a.x, fy = double(c.y) - a.y;
        const double cross = dx * fy - dy * fx;
        g.cot[k] = cross != 0 ? (dx * fx + dy * fy) / cross : 0.0;
    }
    for (int k = 0; k < 2; ++k) {
        const double cot = g.cot[k];
        double angle;
        if (std::abs(cot) < 1e-6) {
            angle = 1.570795;
        } else {
            angle = std::atan2(1.0 / cot, 1.0);
            if (angle < 0)
                angle += kPi;
        }
        g.angle[k] = static_cast<float>(angle);
    }
    g.angle[2] = static_cast<float>(kPi - g.angle[0] - g.angle[1]);
    return g;
}

// A border side conducts when its own material does, or when the colour beyond it is a
// transmission material with positive λ. AssembleCoefficients lumps the film coefficient only on
// sides that do not conduct.
bool BorderSideConducts(const BitmapModel& m, int material, int boundary)
{
    const ColourRecord& own = m.colours[static_cast<std::size_t>(material)];
    const ColourRecord& other = m.colours[static_cast<std::size_t>(boundary)];
    return own.lamb > 0 || (other.type == TRANSMAT && other.lamb > 0);
}

void ApplyBorderlineBcs(BitmapModel& m, RunState& run, EngineHost& host)
{
    host.ShowProgressText(kProgressBorderlineBcs);
    // The node arrays are allocated before any record writes node kinds, temperatures or heat
    // inputs. The first pass over the records only picks the progress texts.
    AllocNodeArrays(run);
    ValidateBorderlineBcs(m);
    bool temp = false, flux = false;
    for (int k = 0; k < m.nbor; ++k) {
        const BorderlineBcRecord& r = m.borderlineBcs[static_cast<std::size_t>(k)];
        temp = temp || (r.valid && r.bory == kBorderlineTemp);
        flux = flux || (r.valid && r.bory == kBorderlineFlux);
    }
    if (temp)
        host.ShowProgressText(kProgressBorderlineTemp);
    if (flux)
        host.ShowProgressText(kProgressBorderlineFlux);
    const Mesh& mesh = run.mesh;
    EscPoll poll(host, 1000);
    for (int k = 0; k < m.nbor; ++k) {
        const BorderlineBcRecord& r = m.borderlineBcs[static_cast<std::size_t>(k)];
        if (!r.valid)
            continue;
        // A temperature record fixes both ends, and a later record overwrites the value. A flux
        // record adds borq times half the side, length/16·pixs/2, to each end, so a 32-unit side
        // gives each end borq·pixs. The last record to touch a node sets its kind.
        auto apply = [&](std::int32_t a, std::int32_t b) {
            if (r.bory == kBorderlineTemp) {
                for (std::int32_t n : {a, b}) {
                    run.nodeKind[U(n)] = kNodeFixed;
                    run.fixedTemperature[U(n)] = r.bort;
                }
                return;
            }
            const double half = SegmentLength(mesh.points[U(a)], mesh.points[U(b)]) / 16.0 * m.pixs / 2.0;
            for (std::int32_t n : {a, b}) {
                run.nodeKind[U(n)] = kNodeHeatInput;
                run.heatInput[U(n)] += static_cast<float>(r.borq * half);
            }
        };
        // Side j of a bor1 triangle runs from v[j] to v[j+1] and is matched with neighbours[t][j];
        // a negative neighbour means there is none.
        for (std::size_t t = 0; t < mesh.triangles.size(); ++t) {
            poll.Step();
            const MeshTriangle& tri = mesh.triangles[t];
            if (tri.colour != r.bor1)
                continue;
            for (int j = 0; j < 3; ++j) {
                const std::int32_t nb = mesh.neighbours[t][U(j)];
                if (nb >= 0 && mesh.triangles[U(nb)].colour == r.bor2)
                    apply(tri.v[j], tri.v[(j + 1) % 3]);
            }
        }
        // The colour pair matches in either order. A flux is not put on an edge whose boundary
        // colour is a transmission material.
        for (const BorderEdge& b : mesh.borders) {
            poll.Step();
            const bool pair = (b.material == r.bor1 && b.boundary == r.bor2) || (b.material == r.bor2 && b.boundary == r.bor1);
            if (!pair)
                continue;
            if (r.bory == kBorderlineFlux && m.colours[b.boundary].type == TRANSMAT)
                continue;
            apply(b.start, b.end);
        }
    }
}

void BuildMatrixStructure(RunState& run, EngineHost& host)
{
    // The matrix with its pattern (about three lower elements a point), the
    // factor and the solver's vectors: some 150 bytes an equation. A mesh
    // read back from an earlier run's file had no estimate before it.
    common::RequireMemory<EngineError>(std::uint64_t(std::max<kernels::Index>(run.equations, 0)) * 150);
    const Mesh& mesh = run.mesh;
    EscPoll poll(host, 5000);
    // The matrix is dropped before the pattern it was built from is replaced.
    run.matrix.reset();
    run.pattern = std::make_unique<kernels::SymmetricPattern>(kernels::BuildSymmetricPattern(
        run.equations, static_cast<kernels::Index>(mesh.points.size()),
        [&](auto&& link) {
            for (const MeshTriangle& t : mesh.triangles) {
                poll.Step();
                link(t.v[0], t.v[1]);
                link(t.v[0], t.v[2]);
                link(t.v[1], t.v[2]);
            }
            // Border edges are linked because AssembleCoefficients couples their two ends.
            for (const BorderEdge& b : mesh.borders) {
                poll.Step();
                link(b.start, b.end);
            }
            LinkRadiationNodes(run.radiation, [&](std::int32_t i, std::int32_t j) { link(i, j); });
        },
        EscOf(host)));
    // The points' rows run across the strips of the solve's order, broken
    // where a hole or a boundary colour lies in the strip.
    kernels::ScheduleLimits limits;
    limits.joinDependentChunks = true;
    run.pattern->PlanSchedule(limits);
    run.matrix = std::make_unique<kernels::SymmetricMatrix>(*run.pattern);
    run.rhs.assign(U(run.equations), 0.0);
}

void AssembleCoefficients(const BitmapModel& m, RunState& run, EngineHost& host)
{
    kernels::SymmetricMatrix& a = *run.matrix;
    const Mesh& mesh = run.mesh;
    // The matrix, the right side and the solver's r, z and p vectors are cleared first, since
    // every step below adds to them.
    kernels::ClearSystemValues(a, run.rhs, {run.work.r, run.work.z, run.work.p}, EscOf(host));
    auto& diag = a.Diagonal();
    std::vector<double>& b = run.rhs;
    auto fixed = [&](std::int32_t n) { return run.nodeKind[U(n)] == kNodeFixed; };

    EscPoll poll(host, 1000);
    for (const MeshTriangle& t : mesh.triangles) {
        poll.Step();
        const CornerGeometry g = TriangleCorners(mesh, t);
        const double lambda = m.colours[t.colour].lamb;
        for (int i = 0; i < 3; ++i) {
            const std::int32_t n = t.v[i];
            // A fixed node's row becomes the identity, with its temperature on the right side.
            // Each triangle at the node writes the same values, so repeats do not add up.
            if (fixed(n)) {
                diag[U(n)] = 1.0;
                b[U(n)] = run.fixedTemperature[U(n)];
                continue;
            }
            // The side to each neighbour couples by λ·cot(opposite corner)/2.
            const std::int32_t nb[2] = {t.v[(i + 1) % 3], t.v[(i + 2) % 3]};
            // Each side takes the cotangent of the corner opposite it. With λ = 1 on
            // (0,0),(1,0),(0,1), both sides from corner 0 get 0.5 and the hypotenuse gets 0. Only
            // the lower triangle (nb < n) is stored, and a fixed neighbour's share goes to the
            // right side.
            const double w[2] = {lambda * g.cot[(i + 2) % 3] / 2.0, lambda * g.cot[(i + 1) % 3] / 2.0};
            diag[U(n)] += w[0] + w[1];
            for (int j = 0; j < 2; ++j) {
                if (fixed(nb[j]))
                    b[U(n)] += w[j] * run.fixedTemperature[U(nb[j])];
                else if (nb[j] < n)
                    a.Element(n, nb[j]) -= w[j];
            }
        }
    }
    for (const BorderEdge& e : mesh.borders) {
        poll.Step();
        const ColourRecord& c = m.colours[e.boundary];
        double h = 0, environment = 0;
        switch (c.type) {
        case TRANSMAT:
            continue;
        case BC_SIMPL:
            h = c.hglo;
            environment = c.temp;
            break;
        case BC_FRE_S:
            h = c.hglo;
            break;
        case BC_FREE:
            h = c.hcon;
            break;
        default:
            h = c.hcon;
            environment = c.tair;
            break;
        }
        // half = length·pixs/32, the same half-side as for flux records. With h = 10, a length of
        // 32 and pixs 0.01, half = 0.01 and g = 0.1.
        const double half = SegmentLength(mesh.points[U(e.start)], mesh.points[U(e.end)]) * m.pixs / 32.0;
        const double g = h * half;
        const double source = half * c.flux + environment * g;
        if (g == 0 && source == 0)
            continue;
        const bool lumped = !BorderSideConducts(m, e.material, e.boundary);
        const std::int32_t ends[2] = {e.start, e.end};
        for (int k = 0; k < 2; ++k) {
            const std::int32_t n = ends[k], other = ends[1 - k];
            if (fixed(n))
                continue;
            // A lumped edge puts all of g on each end's diagonal. A conducting one puts 0.75g
            // there and 0.25g on the coupling, so the row still sums to g.
            diag[U(n)] += lumped ? g : 0.75 * g;
            if (lumped) {
                // nothing between the ends
            } else if (fixed(other)) {
                b[U(n)] -= 0.25 * g * run.fixedTemperature[U(other)];
            } else if (other < n) {
                a.Element(n, other) += 0.25 * g;
            }
            b[U(n)] += source;
        }
    }
    // Heat inputs go in once, after the edges, and only to nodes still of the heat-input kind.
    for (kernels::Index n = 0; n < run.equations; ++n)
        if (run.nodeKind[U(n)] == kNodeHeatInput)
            b[U(n)] += run.heatInput[U(n)];
    // Radiation is assembled last, into the same matrix and right side, with the node kinds and
    // fixed temperatures.
    AssembleRadiation(m, run.radiation, run.nodeKind, run.fixedTemperature, a, b);
}

void FactorIncompleteCholesky(RunState& run, EngineHost& host)
{
    // The matrix must already be assembled; the factor runs on the run's work team.
    run.factor.Factorise(*run.matrix, EscOf(host), &run.work.team);
}

} // namespace dralo
