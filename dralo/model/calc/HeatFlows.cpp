// Flow directions, the flow function, boundary flows and flux densities.
//
// The flow function: within a triangle the heat flux is constant, so the
// flow function is linear there; known up to a constant per triangle from
// its corner flows, its values are tied together around each mesh point
// (the fan of triangles at the point, an angle-weighted mean of the point's
// value as each triangle sees it) and then across the whole mesh by a walk
// over the triangles' neighbours.
#include "dralo/model/calc/HeatFlows.h"

#include "common/kernels/HeatBalance.h"
#include "common/kernels/ResultFiles.h"
#include "dralo/model/calc/Assembly.h"
#include "dralo/model/calc/FiniteChecks.h"
#include "dralo/model/calc/Solver.h"
#include "dralo/model/mesh/MeshPoints.h"
#include "dralo/model/results/ResultOwner.h"
#include "dralo/model/store/EngineHost.h"
#include "dralo/model/store/Errors.h"

#include <algorithm>
#include <cmath>

namespace dralo {

namespace {

// The corner of p in t. A point that is neither v[0] nor v[1] gives 2, even one that is no corner
// of t, so callers must pass a corner of t.
int IndexOf(const MeshTriangle& t, std::int32_t p)
{
    return t.v[0] == p ? 0 : t.v[1] == p ? 1 : 2;
}

// A simple boundary with no surface coefficient and no flux exchanges no heat, so its border edges
// add nothing to the boundary flows.
bool IsAdiabaticSimple(const ColourRecord& c)
{
    return c.type == BC_SIMPL && c.hglo == 0.0f && c.flux == 0.0f;
}

} // namespace

// The gradient comes from the colour's outline rather than its area. Each outline side b→d adds
// (Tb+Td) times the side's normal (yd−yb, xb−xd), a trapezoid rule for the contour integral of
// T·n. By the divergence theorem this sum is proportional to the gradient integrated over the
// colour's area, with the sign set by the triangles' corner order.
void ComputeColourFlowDirections(BitmapModel& m, const RunState& run, EngineHost& host)
{
    auto concerned = [&](int n) {
        const ColourRecord& c = m.colours[static_cast<std::size_t>(n)];
        return c.present && ((c.type == EQUIMAT && c.rule > 0) || (c.type == TRANSMAT && c.rule == 1) ||
                             (c.type == BC_FREE && c.rule == CEN_DIR_I_FREE));
    };
    double gx[kColourCount] = {}, gy[kColourCount] = {};
    const Mesh& mesh = run.mesh;
    const std::vector<double>& temp = run.temperature;
    EscPoll poll(host, 3000);
    for (std::size_t t = 0; t < mesh.triangles.size(); ++t) {
        poll.Step();
        const MeshTriangle& tri = mesh.triangles[t];
        if (!concerned(tri.colour))
            continue;
        for (int k = 0; k < 3; ++k) {
            // A side shared with a triangle of the same colour is inside the colour and would
            // cancel against its twin, so only outline sides are summed. A side on the mesh's edge
            // (nb < 0) counts.
            const std::int32_t nb = mesh.neighbours[t][U(k)];
            if (nb >= 0 && mesh.triangles[U(nb)].colour == tri.colour)
                continue;
            const std::int32_t b = tri.v[k], d = tri.v[(k + 1) % 3];
            const double s = temp[U(d)] + temp[U(b)];
            gx[tri.colour] += s * (double(mesh.points[U(d)].y) - mesh.points[U(b)].y);
            gy[tri.colour] += s * (double(mesh.points[U(b)].x) - mesh.points[U(d)].x);
        }
    }
    // A BC_FREE colour owns no triangles, so its outline is its border edges. Each edge is taken
    // end→start, the opposite sign of a triangle side from start to end.
    for (const BorderEdge& e : mesh.borders) {
        const ColourRecord& c = m.colours[e.boundary];
        if (!(c.type == BC_FREE && c.rule == CEN_DIR_I_FREE) || !c.present)
            continue;
        const double s = temp[U(e.start)] + temp[U(e.end)];
        gx[e.boundary] += s * (double(mesh.points[U(e.start)].y) - mesh.points[U(e.end)].y);
        gy[e.boundary] += s * (double(mesh.points[U(e.end)].x) - mesh.points[U(e.start)].x);
    }
    for (int n = 0; n < kColourCount; ++n) {
        if (!concerned(n))
            continue;
        ColourRecord& c = m.colours[static_cast<std::size_t>(n)];
        double x = gx[n], y = gy[n];
        // EQUIMAT rules 1–4 keep only an axis and the absolute components. For example, a sum of
        // (−3, 2) gives axis 1 and stores (3, 2) unnormalised; a tie also goes to axis 1.
        if (c.type == EQUIMAT && c.rule >= 1 && c.rule <= 4) {
            x = std::abs(x);
            y = std::abs(y);
            c.flowAxis = x >= y ? 1 : 2;
        } else {
            // Other colours store a unit vector. A zero sum, from a uniform temperature or no
            // outline, falls back to (1, 0).
            const double length = std::hypot(x, y);
            if (length > 0) {
                x /= length;
                y /= length;
            } else {
                x = 1;
                y = 0;
            }
        }
        c.flowX = static_cast<float>(x);
        c.flowY = static_cast<float>(y);
    }
}

namespace {

// The triangles left out of the flow function: TRANSMAT ones and those
// touching a node with a fixed temperature or a given heat input.
std::vector<std::uint8_t> FlowExclusions(const BitmapModel& m, const RunState& run, std::size_t& included)
{
    const Mesh& mesh = run.mesh;
    // Triangles are marked excluded when they are TRANSMAT or when any corner is not kNodeFree;
    // `included` counts the rest.
    std::vector<std::uint8_t> excluded(mesh.triangles.size(), 0);
    included = 0;
    for (std::size_t t = 0; t < mesh.triangles.size(); ++t) {
        const MeshTriangle& tri = mesh.triangles[t];
        bool out = m.colours[tri.colour].type == TRANSMAT;
        for (std::int32_t v : tri.v)
            out = out || run.nodeKind[U(v)] != kNodeFree;
        excluded[t] = out;
        included += !out;
    }
    return excluded;
}

// Per triangle its corner flows F0 and F1 (F2 = -(F0 + F1)) and its corner
// angles: what the fans need, held only while they are formed.
struct CornerFlows {
    std::vector<std::array<double, 2>> flow;
    std::vector<std::array<float, 3>> angle;

    // The linear-triangle flows at the three corners sum to zero, so only two are kept. For
    // example, F0 = 2 and F1 = −5 give F2 = 3.
    double Flow(std::size_t t, int k) const { return k < 2 ? flow[t][U(k)] : -(flow[t][0] + flow[t][1]); }
    // The flow function at the middle of the side that starts at corner k,
    // relative to the side that starts at corner 2: -F0, -(F0 + F1), 0.
    double Relative(std::size_t t, int k) const
    {
        return k == 0 ? -flow[t][0] : k == 1 ? -(flow[t][0] + flow[t][1]) : 0.0;
    }
};

CornerFlows ComputeCornerFlows(const BitmapModel& m, const RunState& run, const std::vector<std::uint8_t>& excluded,
                               EngineHost& host)
{
    const Mesh& mesh = run.mesh;
    const std::size_t n = mesh.triangles.size();
    CornerFlows c;
    c.flow.assign(n, {0.0, 0.0});
    c.angle.assign(n, {0.0f, 0.0f, 0.0f});
    EscPoll poll(host, 3000);
    for (std::size_t t = 0; t < n; ++t) {
        poll.Step();
        // An excluded triangle keeps zero flows and zero angles, so it adds no weight if it is
        // ever read.
        if (excluded[t])
            continue;
        const MeshTriangle& tri = mesh.triangles[t];
        const CornerGeometry g = TriangleCorners(mesh, tri);
        const double half = m.colours[tri.colour].lamb / 2.0;
        const double t0 = run.temperature[U(tri.v[0])], t1 = run.temperature[U(tri.v[1])],
                     t2 = run.temperature[U(tri.v[2])];
        // These are the linear finite-element corner flows, where cot[k] is the cotangent at
        // corner k. Each temperature difference appears once with each sign across the three
        // corners, which is why F2 = −(F0 + F1).
        c.flow[t] = {half * (g.cot[2] * (t0 - t1) + g.cot[1] * (t0 - t2)),
                     half * (g.cot[2] * (t1 - t0) + g.cot[0] * (t1 - t2))};
        for (int k = 0; k < 3; ++k)
            c.angle[t][U(k)] = g.angle[k];
    }
    return c;
}

// The fan of triangles around `point` that holds t0: from where walking
// backward meets its end (or from t0 when the walk comes round) forward.
void FormFan(const Mesh& mesh, const std::vector<std::uint8_t>& excluded, std::int32_t point, std::int32_t t0,
             std::size_t degree, std::vector<std::int32_t>& fan)
{
    // A missing or excluded neighbour closes the fan at that side.
    auto open = [&](std::int32_t t) { return t < 0 || excluded[U(t)]; };
    // Neighbour j lies across the side v[j]→v[j+1]. Side (k+2)%3 ends at the point, so it leads to
    // the previous triangle around the point; side k starts there, so it leads to the next one.
    auto backward = [&](std::int32_t t) {
        return mesh.neighbours[U(t)][U((IndexOf(mesh.triangles[U(t)], point) + 2) % 3)];
    };
    auto forward = [&](std::int32_t t) { return mesh.neighbours[U(t)][U(IndexOf(mesh.triangles[U(t)], point))]; };
    std::int32_t start = t0;
    // The backward walk is bounded by the point's degree, so a closed ring cannot loop. When the
    // walk would return to t0, it stops one triangle after t0.
    for (std::size_t steps = 0; steps < degree; ++steps) {
        const std::int32_t b = backward(start);
        if (open(b) || b == t0)
            break;
        start = b;
    }
    fan.clear();
    // The forward collection stops at an open side, on returning to start, or at degree triangles.
    // Each triangle therefore appears once in a fan.
    for (std::int32_t t = start; !open(t) && fan.size() < degree;) {
        fan.push_back(t);
        t = forward(t);
        if (t == start)
            break;
    }
}

// Each triangle's flow-function values at its corners, each from the fan
// around that corner's point: the running sum of the flows leaving the
// point, the angle-weighted mean value at the point, and each triangle's
// value there in its own terms.
std::vector<std::array<double, 3>> FanValues(const BitmapModel& m, const RunState& run,
                                            const std::vector<std::uint8_t>& excluded, EngineHost& host)
{
    const Mesh& mesh = run.mesh;
    const std::size_t n = mesh.triangles.size();
    const CornerFlows c = ComputeCornerFlows(m, run, excluded, host);
    std::vector<std::array<double, 3>> value(n, {0.0, 0.0, 0.0});
    // A triangle has one corner at each point, so it joins at most one fan per point. doneFor
    // marks triangles that an earlier fan around the same point already covered. An excluded
    // triangle splitting the ring leaves separate fans, each formed from its own first triangle.
    std::vector<std::int32_t> doneFor(n, -1);
    std::vector<std::int32_t> fan;
    // The triangles at point p are at.list[at.start[p] .. at.start[p+1]), and their count bounds
    // the fan walks.
    const PointTriangles at = ListPointTriangles(mesh);
    EscPoll pointPoll(host, 500);
    for (std::size_t p = 0; p < mesh.points.size(); ++p) {
        pointPoll.Step();
        const std::int32_t point = static_cast<std::int32_t>(p);
        const std::int32_t first = at.start[p], last = at.start[p + 1];
        for (std::int32_t i = first; i < last; ++i) {
            const std::int32_t t0 = at.list[U(i)];
            if (excluded[U(t0)] || doneFor[U(t0)] == point)
                continue;
            FormFan(mesh, excluded, point, t0, U(last - first), fan);
            double sum = 0, weighted = 0, weights = 0;
            // Walking the fan, sum carries the negated corner flows at the point seen so far. Each
            // triangle's estimate of the point's value is weighted by its angle there. For
            // example, angles 0.5 and 1.5 with estimates 2 and 6 give a mean of (1 + 9) / 2 = 5.
            for (std::int32_t t : fan) {
                const int k = IndexOf(mesh.triangles[U(t)], point);
                const double a = c.angle[U(t)][U(k)];
                weighted += a * (sum + c.Flow(U(t), (k + 1) % 3));
                weights += a;
                sum -= c.Flow(U(t), k);
            }
            // If every angle in the fan is 0, the mean falls back to 0.
            const double mean = weights != 0 ? weighted / weights : 0.0;
            sum = 0;
            for (std::int32_t t : fan) {
                const int k = IndexOf(mesh.triangles[U(t)], point);
                // Each value is rounded through float, the precision the result files hold.
                value[U(t)][U(k)] = static_cast<float>(mean - sum + c.Relative(U(t), (k + 2) % 3));
                doneFor[U(t)] = point;
                sum -= c.Flow(U(t), k);
            }
        }
    }
    return value;
}

} // namespace

std::vector<std::array<double, 3>> ComputeFlowFunction(const BitmapModel& m, const RunState& run, EngineHost& host)
{
    const Mesh& mesh = run.mesh;
    const std::size_t n = mesh.triangles.size();
    std::size_t included = 0;
    const std::vector<std::uint8_t> excluded = FlowExclusions(m, run, included);
    // With nothing included, every triangle is 0 and no fans or walk are run.
    if (included == 0)
        return std::vector<std::array<double, 3>>(n, {0.0, 0.0, 0.0});
    std::vector<std::array<double, 3>> value = FanValues(m, run, excluded, host);

    // One level across the mesh: each triangle reached is shifted to agree
    // with the one it was reached from at their common corner.
    std::vector<std::uint8_t> visited(n, 0);
    std::vector<std::int32_t> stack;
    EscPoll walkPoll(host, 1000);
    // Each connected group of included triangles takes its level from its first triangle s. Groups
    // joined only through excluded triangles keep independent levels.
    for (std::size_t s = 0; s < n; ++s) {
        if (visited[s] || excluded[s])
            continue;
        visited[s] = 1;
        stack.push_back(static_cast<std::int32_t>(s));
        while (!stack.empty()) {
            walkPoll.Step();
            const std::int32_t t = stack.back();
            stack.pop_back();
            const MeshTriangle& tri = mesh.triangles[U(t)];
            for (int k = 0; k < 3; ++k) {
                const std::int32_t nb = mesh.neighbours[U(t)][U(k)];
                if (nb < 0 || excluded[U(nb)] || visited[U(nb)])
                    continue;
                const std::int32_t corner = tri.v[k];
                // Neighbour k shares corner v[k], so nb is shifted by the difference there. For
                // example, t at 4.0 and nb at 2.5 raise all three of nb's values by 1.5.
                const double shift = value[U(t)][U(k)] - value[U(nb)][U(IndexOf(mesh.triangles[U(nb)], corner))];
                for (double& v : value[U(nb)])
                    v += shift;
                // A triangle is marked when pushed, so it is shifted exactly once, by whichever
                // neighbour reaches it first.
                visited[U(nb)] = 1;
                stack.push_back(nb);
            }
        }
    }
    return value;
}

void ComputeBoundaryFlows(BitmapModel& m, RunState& run, EngineHost& host)
{
    // Boundary colours are cleared first so that a colour with no border edge reports 0. MATERIAL
    // and EQUIMAT fields are left as they are.
    for (ColourRecord& c : m.colours)
        if (c.present && c.type != MATERIAL && c.type != EQUIMAT)
            c.heatFlowIn = c.heatFlowOut = 0.0f;
    const Mesh& mesh = run.mesh;
    // One value per equation: the radiation nodes follow the mesh points.
    std::vector<double> exchange(static_cast<std::size_t>(run.equations), 0.0);
    // The exchange of a mesh point is read at the point's own index, so mesh points occupy the
    // first equations.
    kernels::ComputeHeatBalance(*run.matrix, run.rhs.data(), run.temperature.data(), exchange.data(), BalanceRule(),
                                EscOf(host), &run.work.team);
    // A node shared by two border edges is counted once, for the colour of the first edge in
    // mesh.borders that reaches it. A node between two colours therefore goes to only one of them.
    std::vector<std::uint8_t> counted(mesh.points.size(), 0);
    double in[kColourCount] = {}, out[kColourCount] = {};
    for (const BorderEdge& e : mesh.borders) {
        if (IsAdiabaticSimple(m.colours[e.boundary]))
            continue;
        for (std::int32_t n : {e.start, e.end}) {
            if (counted[U(n)])
                continue;
            counted[U(n)] = 1;
            // A positive exchange goes to `in` and anything else to `out`; a zero adds nothing
            // either way.
            const double f = exchange[U(n)];
            (f > 0 ? in : out)[e.boundary] += std::abs(f);
        }
    }
    for (int n = 0; n < kColourCount; ++n) {
        ColourRecord& c = m.colours[static_cast<std::size_t>(n)];
        if (c.present && c.type != MATERIAL && c.type != EQUIMAT) {
            c.heatFlowIn = static_cast<float>(in[n]);
            c.heatFlowOut = static_cast<float>(out[n]);
        }
    }
}

std::vector<double> ComputeFluxDensities(const BitmapModel& m, const RunState& run, EngineHost& host)
{
    const Mesh& mesh = run.mesh;
    std::vector<double> q(mesh.points.size(), 0.0);
    // Mesh coordinates are multiplied by pixs/16 to give lengths.
    const double metres = m.pixs / 16.0;
    // Axis-aligned spans are measured exactly as |dx + dy|. A squared length under 1e-6 gives 0,
    // which skips that estimate.
    auto length = [&](double ax, double ay, double bx, double by) {
        const double dx = bx - ax, dy = by - ay;
        if (dx == 0 || dy == 0)
            return std::abs(dx + dy) * metres;
        const double square = dx * dx + dy * dy;
        return square < 1e-6 ? 0.0 : std::sqrt(square) * metres;
    };
    EscPoll poll(host, 3000);
    for (const MeshTriangle& t : mesh.triangles) {
        poll.Step();
        const double lambda = m.colours[t.colour].lamb;
        for (int k = 0; k < 3; ++k) {
            const std::int32_t a = t.v[k], b = t.v[(k + 1) % 3], c = t.v[(k + 2) % 3];
            const MeshVertex& pa = mesh.points[U(a)];
            const MeshVertex& pb = mesh.points[U(b)];
            const MeshVertex& pc = mesh.points[U(c)];
            const double ta = run.temperature[U(a)], tb = run.temperature[U(b)], tc = run.temperature[U(c)];
            const double side = length(pa.x, pa.y, pb.x, pb.y);
            if (side > 0) {
                // This estimate is the gradient along the side, given to both ends. For example, λ
                // = 1, a 2 K difference and a 0.1 m side give 20 W/m².
                const double e = lambda * std::abs(ta - tb) / side;
                q[U(a)] = std::max(q[U(a)], e);
                q[U(b)] = std::max(q[U(b)], e);
            }
            // This estimate is the gradient from corner a to the middle of the opposite side,
            // against the mean of the other two temperatures. It goes to a only. A point in no
            // triangle keeps 0.
            const double median = length(pa.x, pa.y, (double(pb.x) + pc.x) / 2.0, (double(pb.y) + pc.y) / 2.0);
            if (median > 0)
                q[U(a)] = std::max(q[U(a)], lambda * std::abs(ta - (tb + tc) / 2.0) / median);
        }
    }
    return q;
}

void WriteFlowFile(BitmapModel& m, RunState& run, EngineHost& host)
{
    std::vector<std::array<double, 3>> value = ComputeFlowFunction(m, run, host);
    for (const std::array<double, 3>& v : value)
        CheckResultsFinite(run, v);
    for (const ColourRecord& c : m.colours)
        if (c.present)
            CheckResultsFinite(run, std::array<double, 2>{c.heatFlowIn, c.heatFlowOut});
    const std::string path = run.workFolder.PathToWrite(kFlowFileName);
    kernels::ResultFileWriter w;
    if (!w.Open(path))
        throw EngineError(w.Failure());
    w.Line(ResultOwnerLine(m, run.resultsFingerprint, kFlowFormat));
    const Mesh& mesh = run.mesh;
    w.Line("D " + std::to_string(mesh.points.size()) + " " + std::to_string(mesh.triangles.size()) + " " +
           std::to_string(mesh.borders.size()) + " " + std::to_string(mesh.zoneEdges.size()));
    std::string line;
    // One T line is written per triangle, in mesh order, with the values in the triangle's own
    // corner order.
    for (const std::array<double, 3>& v : value) {
        line.assign(1, 'T');
        for (double x : v) {
            line += ' ';
            line += kernels::FormatShortGFloat(static_cast<float>(x));
        }
        w.Line(line);
    }
    // The flow values are released before the colour lines are written, since nothing later reads
    // them.
    value = {};
    for (int n = 0; n < kColourCount; ++n) {
        const ColourRecord& c = m.colours[static_cast<std::size_t>(n)];
        if (c.present && c.type != MATERIAL && c.type != EQUIMAT)
            w.Line("B " + std::to_string(n) + " " + kernels::FormatShortGFloat(c.heatFlowIn) + " " +
                   kernels::FormatShortGFloat(c.heatFlowOut));
    }
    // Close can fail as it flushes, so a failure is reported like a failed open.
    if (!w.Close())
        throw EngineError(w.Failure());
}

void WriteFluxFile(const BitmapModel& m, const RunState& run, EngineHost& host)
{
    const std::vector<double> q = ComputeFluxDensities(m, run, host);
    CheckResultsFinite(run, q);
    const std::string path = run.workFolder.PathToWrite(kFluxFileName);
    kernels::ResultFileWriter w;
    if (!w.Open(path))
        throw EngineError(w.Failure());
    w.Line(ResultOwnerLine(m, run.resultsFingerprint, kFluxFormat));
    w.Line("D " + std::to_string(q.size()));
    std::string line;
    for (std::size_t i = 0; i < q.size(); ++i) {
        line.assign(1, 'N');
        line += ' ';
        // q is indexed by mesh point. File position i takes the value of the equation that
        // EquationOfFileIndex maps it to, which puts the points in the order of the triangle file.
        line += kernels::FormatShortGFloat(q[EquationOfFileIndex(run, i)]);
        w.Line(line);
    }
    if (!w.Close())
        throw EngineError(w.Failure());
}

CavityBoundaryNodes MeshCavityNodes(const RunState& run)
{
    // The run is captured by reference. Nodes are appended without clearing, and a node on two
    // outline sides is appended twice.
    return [&run](int colour, std::vector<MeshPoint>& nodes) {
        const Mesh& mesh = run.mesh;
        for (std::size_t t = 0; t < mesh.triangles.size(); ++t) {
            const MeshTriangle& tri = mesh.triangles[t];
            if (tri.colour != colour)
                continue;
            for (int k = 0; k < 3; ++k) {
                const std::int32_t nb = mesh.neighbours[t][U(k)];
                // As with the gradients, sides inside the colour are skipped and sides on the
                // mesh's edge count.
                if (nb >= 0 && mesh.triangles[U(nb)].colour == colour)
                    continue;
                for (std::int32_t v : {tri.v[k], tri.v[(k + 1) % 3]})
                    nodes.push_back({mesh.points[U(v)].x, mesh.points[U(v)].y});
            }
        }
        // Border edges are matched by boundary colour, so a colour with both triangles and border
        // edges gets both sets of nodes.
        for (const BorderEdge& e : mesh.borders)
            if (e.boundary == colour)
                for (std::int32_t v : {e.start, e.end})
                    nodes.push_back({mesh.points[U(v)].x, mesh.points[U(v)].y});
    };
}

} // namespace dralo
