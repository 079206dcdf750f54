// The heat-flow quads and their stream function (see FlowQuads.h).
#include "novelk/graphics/core/FlowQuads.h"

#include "novelk/model/calc/NodeNumbering.h"
#include "novelk/model/store/Errors.h"

#include <algorithm>
#include <new>

namespace novelk {

namespace {

bool Conductive(const ModelStore& m, int colour)
{
    if (colour < 0 || colour >= kColourCount)
        return false;
    const int type = m.colours[static_cast<std::size_t>(colour)].type;
    return type == MATERIAL || type == EQUIMAT || type == TRANSMAT;
}

float WidthOf(const ModelStore& m, int axis, int cell)
{
    const kernels::GridAxis& a = m.axes[static_cast<std::size_t>(axis)];
    return cell >= 0 && static_cast<std::size_t>(cell) < a.widths.size() ? a.widths[static_cast<std::size_t>(cell)]
                                                                          : 0.0f;
}

// The model cell of plane cell (a, b).
void CellOfQuad(const SectionFlowQuads& q, int a, int b, int cell[3])
{
    cell[q.axisA] = a;
    cell[q.axisB] = b;
    cell[q.normal] = 0;
}

// Which quads the levelling walk may still enter: one byte per quad, set
// for a usable quad until the walk has visited it, with a rim of cleared
// bytes round the plane, so that the walk looks at its neighbours without
// reading the quads themselves or testing the plane's bounds.
class OpenQuads {
  public:
    void Reset(int na, int nb)
    {
        m_stride = static_cast<std::size_t>(nb) + 2;
        m_open.assign((static_cast<std::size_t>(na) + 2) * m_stride, 0);
    }
    bool IsOpen(int a, int b) const { return m_open[At(a, b)] != 0; }
    void Open(int a, int b) { m_open[At(a, b)] = 1; }
    void Close(int a, int b) { m_open[At(a, b)] = 0; }

  private:
    std::size_t At(int a, int b) const
    {
        return static_cast<std::size_t>(a + 1) * m_stride + static_cast<std::size_t>(b + 1);
    }
    std::vector<std::uint8_t> m_open;
    std::size_t m_stride = 0;
};

// The flows along the sides of a usable quad from its corner nodes'
// temperatures, and the side and corner stream values they give.
void ComputeQuadSideFlows(const ModelStore& m, const RunState& run, SectionFlowQuad& quad)
{
    double t[4];
    for (int n = 0; n < 4; ++n) {
        const std::int32_t node = quad.node[n];
        t[n] = node >= 0 && static_cast<std::size_t>(node) < run.temperature.size()
                   ? run.temperature[static_cast<std::size_t>(node)]
                   : GetNodeValue(m, run, node);
    }
    quad.q01 = (t[0] - t[1]) * quad.wA;
    quad.q12 = (t[1] - t[2]) * quad.wB;
    quad.q23 = (t[2] - t[3]) * quad.wA;
    quad.q30 = (t[3] - t[0]) * quad.wB;
    quad.side[0] = 0;
    quad.side[1] = quad.q12 - quad.q01;
    quad.side[2] = quad.q23 - quad.q01;
    quad.side[3] = quad.q30 - quad.q01;
    quad.corner[0] = quad.q30;
    quad.corner[1] = quad.q12;
    quad.corner[2] = quad.q23 - quad.q01 + quad.q12;
    quad.corner[3] = quad.q30 - quad.q01 + quad.q23;
}

// Whether any boundary condition could touch a quad: without node powers,
// border-face or material BCs none can, and the cells need not be asked.
bool AnyBoundaryToTouch(const ModelStore& m)
{
    for (std::int32_t n = 0; n < m.nodeBcs.count; ++n)
        if (m.nodeBcs[static_cast<std::size_t>(n)].type == NODE_POWER)
            return true;
    return m.borderBcs.count > 0 || m.materialBcs.count > 0;
}

// Set-up and side flows in one pass, each quad written whole: its flags,
// corner nodes and weights, and for a usable quad the flows along its sides.
void SetUpSectionFlowQuads(const ModelStore& m, const RunState& run, SectionFlowQuads& q, OpenQuads& open)
{
    static constexpr int kCornerA[4] = {0, 0, 1, 1};
    static constexpr int kCornerB[4] = {0, 1, 1, 0};
    const kernels::NodeGrid nodes = NodeGridOf(run);
    const bool boundaries = AnyBoundaryToTouch(m);
    const double depth = static_cast<double>(WidthOf(m, q.normal, 0));
    for (int a = 0; a < q.na; ++a) {
        const double wa = WidthOf(m, q.axisA, a);
        for (int b = 0; b < q.nb; ++b) {
            SectionFlowQuad& quad = q.At(a, b);
            int c[3];
            CellOfQuad(q, a, b, c);
            const int colour = GetCellColour(run.cells, c[0], c[1], c[2]);
            const ColourRecord* rec =
                colour >= 0 && colour <= 255 ? &m.colours[static_cast<std::size_t>(colour)] : nullptr;
            if (!rec || (rec->type != MATERIAL && rec->type != EQUIMAT)) {
                quad = SectionFlowQuad{};
                continue;
            }
            quad.flags = kFlowMaterial;
            for (int n = 0; n < 4; ++n) {
                int p[3] = {c[0], c[1], c[2]};
                p[q.axisA] += kCornerA[n];
                p[q.axisB] += kCornerB[n];
                quad.node[n] = nodes.At(p[0], p[1], p[2]);
            }
            const double wb = WidthOf(m, q.axisB, b);
            const double r = wb > 0 ? wa / wb : 0.0;
            const double base = rec->lambda * depth * m.gridUnit * 0.5;
            quad.wA = base * r;
            quad.wB = r > 0 ? base / r : 0.0;
            if (boundaries && QuadTouchesBoundary(m, run, c[0], c[1], c[2])) {
                quad.flags |= kFlowTouchesBc;
                quad.q01 = quad.q12 = quad.q23 = quad.q30 = 0;
                for (int n = 0; n < 4; ++n)
                    quad.side[n] = quad.corner[n] = 0;
            } else {
                ComputeQuadSideFlows(m, run, quad);
                open.Open(a, b);
            }
        }
    }
}

// The four quads round grid point (a, b) by position: 0 (a-1, b-1) with its
// corner 2, 1 (a-1, b) corner 3, 2 (a, b) corner 0, 3 (a, b-1) corner 1;
// each with the flow entering and leaving it on the turn round the point
// and the side value of the side it has on that turn.
// usable: the quads usable so far (the walk has not begun).
void AverageAtPoint(SectionFlowQuads& q, const OpenQuads& usable, int a, int b)
{
    static constexpr int kDa[4] = {-1, -1, 0, 0}, kDb[4] = {-1, 0, 0, -1};
    static constexpr int kCorner[4] = {2, 3, 0, 1};
    static constexpr int kSide[4] = {2, 3, 0, 1};
    SectionFlowQuad* around[4];
    for (int p = 0; p < 4; ++p)
        around[p] = usable.IsOpen(a + kDa[p], b + kDb[p]) ? &q.At(a + kDa[p], b + kDb[p]) : nullptr;
    int start = 3;
    while (start >= 0 && !around[start])
        --start;
    if (start < 0)
        return;
    while (start > 0 && around[start - 1])
        --start;
    auto entry = [](const SectionFlowQuad& s, int p) {
        const double v[4] = {s.q12, s.q23, s.q30, s.q01};
        return v[p];
    };
    auto exit = [](const SectionFlowQuad& s, int p) {
        const double v[4] = {s.q23, s.q30, s.q01, s.q12};
        return v[p];
    };
    double r = 0, sum = 0;
    int count = 0;
    for (int n = 0; n < 4; ++n) {
        const int p = (start + n) % 4;
        if (!around[p])
            continue;
        r += entry(*around[p], p);
        sum += r;
        ++count;
        r -= exit(*around[p], p);
    }
    const double mean = sum / count;
    r = 0;
    for (int n = 0; n < 4; ++n) {
        const int p = (start + n) % 4;
        if (!around[p])
            continue;
        around[p]->corner[kCorner[p]] = around[p]->side[kSide[p]] - r + mean;
        r += entry(*around[p], p) - exit(*around[p], p);
    }
}

void AverageStreamAtNodes(SectionFlowQuads& q, const OpenQuads& usable)
{
    for (int a = 0; a <= q.na; ++a)
        for (int b = 0; b <= q.nb; ++b)
            AverageAtPoint(q, usable, a, b);
}

void LevelStreamRegions(SectionFlowQuads& q, OpenQuads& open)
{
    static constexpr int kDa[4] = {-1, 0, 1, 0}, kDb[4] = {0, 1, 0, -1};
    std::vector<std::size_t> stack;
    stack.reserve(q.quads.size());
    for (int a0 = 0; a0 < q.na; ++a0)
        for (int b0 = 0; b0 < q.nb; ++b0) {
            if (!open.IsOpen(a0, b0))
                continue;
            q.At(a0, b0).flags |= kFlowVisited;
            open.Close(a0, b0);
            int a = a0, b = b0;
            for (;;) {
                int d = 0;
                while (d < 4 && !open.IsOpen(a + kDa[d], b + kDb[d]))
                    ++d;
                if (d == 4) {
                    if (stack.empty())
                        break;
                    const std::size_t s = stack.back();
                    stack.pop_back();
                    a = static_cast<int>(s / static_cast<std::size_t>(q.nb));
                    b = static_cast<int>(s % static_cast<std::size_t>(q.nb));
                    continue;
                }
                const SectionFlowQuad& from = q.At(a, b);
                SectionFlowQuad& to = q.At(a + kDa[d], b + kDb[d]);
                const double shift = from.side[d] - to.side[(d + 2) % 4];
                for (int n = 0; n < 4; ++n) {
                    to.side[n] += shift;
                    to.corner[n] += shift;
                }
                to.flags |= kFlowVisited;
                open.Close(a + kDa[d], b + kDb[d]);
                if (d < 3)
                    stack.push_back(q.Slot(a, b));
                a += kDa[d];
                b += kDb[d];
            }
        }
}

} // namespace

bool SectionFlowQuads::Usable(int a, int b) const
{
    if (a < 0 || b < 0 || a >= na || b >= nb)
        return false;
    return (At(a, b).flags & (kFlowMaterial | kFlowTouchesBc)) == kFlowMaterial;
}

void ChooseFlowPlane(const ModelStore& m, SectionFlowQuads& q)
{
    if (m.axes[2].n != 1 && m.axes[1].n != 1) {
        q.axisA = 1, q.axisB = 2, q.normal = 0;
    } else if (m.axes[1].n == 1) {
        q.axisA = 2, q.axisB = 0, q.normal = 1;
    } else {
        q.axisA = 0, q.axisB = 1, q.normal = 2;
    }
    q.na = m.axes[static_cast<std::size_t>(q.axisA)].n;
    q.nb = m.axes[static_cast<std::size_t>(q.axisB)].n;
}

void BuildSectionFlowQuads(const ModelStore& m, const RunState& run, SectionFlowQuads& q)
{
    ChooseFlowPlane(m, q);
    // The set-up writes every quad whole: an array of the right size from
    // an earlier build is used as it is.
    const std::size_t count = static_cast<std::size_t>(q.na) * static_cast<std::size_t>(q.nb);
    OpenQuads open;
    try {
        open.Reset(q.na, q.nb);
        if (q.quads.size() != count) {
            q.quads.clear();
            q.quads.resize(count);
        }
    } catch (const std::bad_alloc&) {
        q.quads.clear();
        q.na = q.nb = 0;
        throw EngineError::Memory();
    }
    SetUpSectionFlowQuads(m, run, q, open);
    AverageStreamAtNodes(q, open);
    LevelStreamRegions(q, open);
    double low = 0, high = 0;
    bool any = false;
    for (int a = 0; a < q.na; ++a)
        for (int b = 0; b < q.nb; ++b)
            if (q.Usable(a, b))
                for (double c : q.At(a, b).corner) {
                    low = any ? std::min(low, c) : c;
                    high = any ? std::max(high, c) : c;
                    any = true;
                }
    q.spread = high - low;
}

bool QuadTouchesBoundary(const ModelStore& m, const RunState& run, int i, int j, int k)
{
    for (int di = 0; di <= 1; ++di)
        for (int dj = 0; dj <= 1; ++dj)
            for (int dk = 0; dk <= 1; ++dk) {
                const int p[3] = {i + di, j + dj, k + dk};
                for (std::int32_t n = 0; n < m.nodeBcs.count; ++n) {
                    const NodeBcRecord& r = m.nodeBcs[static_cast<std::size_t>(n)];
                    if (r.type == NODE_POWER && r.i == p[0] && r.j == p[1] && r.k == p[2])
                        return true;
                }
                // Without border-face or material BCs the cells round the
                // point need not be read.
                if (m.borderBcs.count == 0 && m.materialBcs.count == 0)
                    continue;
                int around[8];
                for (int c = 0; c < 8; ++c)
                    around[c] = GetCellColour(run.cells, p[0] - 1 + (c & 1), p[1] - 1 + ((c >> 1) & 1),
                                              p[2] - 1 + ((c >> 2) & 1));
                for (std::int32_t n = 0; n < m.borderBcs.count; ++n) {
                    const BorderFaceBcRecord& r = m.borderBcs[static_cast<std::size_t>(n)];
                    if (r.type != BORDER_FLUX || r.colour1 < 0 || r.colour2 < 0)
                        continue;
                    // Face neighbours differ in one bit of the cell number.
                    for (int c = 0; c < 8; ++c)
                        for (int bit = 1; bit < 8; bit <<= 1) {
                            const int e = c ^ bit;
                            if ((around[c] == r.colour1 && around[e] == r.colour2) ||
                                (around[c] == r.colour2 && around[e] == r.colour1))
                                return true;
                        }
                }
                for (std::int32_t n = 0; n < m.materialBcs.count; ++n) {
                    const MaterialBcRecord& r = m.materialBcs[static_cast<std::size_t>(n)];
                    if (r.type != MATERIAL_POWER || !Conductive(m, r.colour))
                        continue;
                    for (int c = 0; c < 8; ++c)
                        if (around[c] == r.colour)
                            return true;
                }
            }
    return false;
}

double StreamValueAtCorner(const SectionFlowQuads& q, int i, int j, int k, int corner, int d)
{
    // Axes lowered per face orientation and quad corner: bit 0 i, 1 j, 2 k.
    static constexpr int kLower[6][4] = {{0, 2, 6, 4}, {1, 5, 7, 3}, {0, 4, 5, 1},
                                         {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 6, 7, 5}};
    if (d < 0 || d > 5 || q.quads.empty())
        return 0.0;
    const int lower = kLower[d][corner % 4];
    const int p[3] = {i, j, k};
    const int cell[3] = {i - (lower & 1), j - ((lower >> 1) & 1), k - ((lower >> 2) & 1)};
    const int a = cell[q.axisA], b = cell[q.axisB];
    if (!q.Usable(a, b))
        return 0.0;
    const int da = p[q.axisA] - a, db = p[q.axisB] - b;
    const SectionFlowQuad& quad = q.At(a, b);
    if (da == 0 && db == 0)
        return quad.corner[0];
    if (da == 0 && db == 1)
        return quad.corner[1];
    if (da == 1 && db == 1)
        return quad.corner[2];
    if (da == 1 && db == 0)
        return quad.corner[3];
    return 0.0;
}

} // namespace novelk
