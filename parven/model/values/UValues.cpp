// The walk of the U-value segments through the blocks' surfaces.
#include "parven/model/values/UValues.h"

#include "parven/model/mesh/PointLocation.h"
#include "parven/model/mesh/TrianglePlanes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <vector>

namespace parven {

namespace {

using Vec = std::array<double, 3>;

bool IsMaterial(const ColourRecord& c)
{
    return c.type == MATERIAL || c.type == EQUIMAT;
}

// Requires h > 0 because the walk adds 1 / hglo to the resistance.
bool IsSurface(const ColourRecord& c)
{
    return (c.type == BC_SIMPL || c.type == BC_FRE_S) && c.hglo > 0;
}

// The resistance of the layers met in order: surface, materials, surface.
class LayerWalk {
  public:
    // A piece of the colour, of thickness d (m) for a material; false when
    // the row cannot give a U value.
    bool Piece(const ColourRecord& c, double d)
    {
        // The states advance only in this order: a surface starts the walk, one or more materials
        // follow, and a second surface ends it.
        switch (m_state) {
        case State::NotStarted:
            if (!IsSurface(c))
                return false;
            m_h = c.hglo;
            m_r = 1.0 / c.hglo;
            m_state = State::Started;
            return true;
        case State::Started:
            if (IsMaterial(c))
                return AddMaterial(c, d);
            // Only more of the simple boundary it started in is passed over.
            return c.type == BC_SIMPL && c.hglo == m_h;
        case State::InMaterial:
            if (IsMaterial(c))
                return AddMaterial(c, d);
            if (!IsSurface(c))
                return false;
            m_h = c.hglo;
            m_r += 1.0 / c.hglo;
            m_state = State::Ended;
            return true;
        // After the end, only more surface with the same coefficient is accepted.
        case State::Ended:
            return IsSurface(c) && c.hglo == m_h;
        }
        return false;
    }
    std::optional<double> U() const
    {
        // For example, h = 8 and 25 around 0.2 m of lamb 0.04 give R = 0.125 + 5 + 0.04 = 5.165,
        // so U ≈ 0.194.
        return m_state == State::Ended ? std::optional<double>(1.0 / m_r) : std::nullopt;
    }

  private:
    enum class State { NotStarted, Started, InMaterial, Ended };
    bool AddMaterial(const ColourRecord& c, double d)
    {
        // The negated test also rejects a NaN lamb.
        if (!(c.lamb > 0))
            return false;
        m_r += d / c.lamb;
        m_state = State::InMaterial;
        return true;
    }

    State m_state = State::NotStarted;
    double m_r = 0;
    float m_h = 0;
};

// The U value of the segment from p1 to p2 (model units), or 0.
double SegmentU(const ShapeModel& m, const PlaneSet& planes, const Vec& p1, const Vec& p2,
                std::vector<std::int32_t>& scratch)
{
    const double reso = m.settings.reso;
    const Vec d = {p2[0] - p1[0], p2[1] - p1[1], p2[2] - p1[2]};
    const double length = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
    // Segments shorter than reso give 0.
    if (length * length < reso * reso)
        return 0;
    // f is the 4 reso extension as a fraction of the length. For example, a length of 100 with
    // reso 1 gives f = 0.04.
    const double f = 4 * reso / length;
    const Vec a = {p1[0] - f * d[0], p1[1] - f * d[1], p1[2] - f * d[2]};
    const Vec b = {p2[0] + f * d[0], p2[1] + f * d[1], p2[2] + f * d[2]};
    // k scales model units to the plane table's integer coordinates, and the box is clamped to its
    // range.
    const double k = 16.0 / reso;
    std::int32_t lo[3], hi[3];
    for (std::size_t i = 0; i < 3; ++i) {
        lo[i] = static_cast<std::int32_t>(std::clamp(std::floor(k * std::min(a[i], b[i])), -kNoSurfaceAbove, kNoSurfaceAbove));
        hi[i] = static_cast<std::int32_t>(std::clamp(std::ceil(k * std::max(a[i], b[i])), -kNoSurfaceAbove, kNoSurfaceAbove));
    }
    // The 1.0 entry closes the last piece at B.
    std::vector<double> crossings{1.0};
    std::size_t found = 0;
    planes.tree.VisitOverlaps(lo, hi, [&](std::int32_t n) {
        ++found;
        const TrianglePlane& p = planes.planes[static_cast<std::size_t>(n)];
        const double sa = k * (p.nx * a[0] + p.ny * a[1] + p.nz * a[2]) + p.d;
        const double sb = k * (p.nx * b[0] + p.ny * b[1] + p.nz * b[2]) + p.d;
        // Only a strict sign change counts, so a plane touching an end is no crossing. t = sa /
        // (sa − sb) is the fraction along A→B.
        if ((sa < 0 && sb > 0) || (sa > 0 && sb < 0))
            crossings.push_back(sa / (sa - sb));
        return true;
    });
    if (found < 2 || crossings.size() < 2)
        return 0;
    std::sort(crossings.begin(), crossings.end());

    // Multiplying a fraction of A→B by span turns it into model length.
    const double span = length * (1 + 2 * f); // |B - A|
    LayerWalk walk;
    double prev = 0;
    for (double t : crossings) {
        // Crossings within f/2 of the previous one, roughly 2 reso, merge into one.
        if (t <= prev + f / 2)
            continue;
        const double mid = (t + prev) / 2;
        const int colour =
            FindColourAtPoint(m, planes, a[0] + mid * (b[0] - a[0]), a[1] + mid * (b[1] - a[1]), a[2] + mid * (b[2] - a[2]), scratch);
        // A negative colour, outside every block, is passed over, but prev still moves past it.
        if (colour >= 0 && !walk.Piece(m.colours[static_cast<std::size_t>(colour)], m.settings.scal * (t - prev) * span))
            return 0;
        prev = t;
    }
    return walk.U().value_or(0.0);
}

} // namespace

void ResetUValues(ShapeModelBase& m)
{
    m.uValues = {};
}

void ComputeUValues(ShapeModel& m, const MeshState& mesh)
{
    bool anyPoint = false;
    // The rows are zeroed first, so an early return leaves every U at 0.
    for (UValueRecord& row : m.uValues) {
        row.u = 0;
        for (float v : row.values)
            anyPoint = anyPoint || v != 0;
    }
    if (!anyPoint || mesh.planes.empty())
        return;
    // The box tree is rebuilt on each call from the plane table and the surface vertices.
    kernels::CBoxTree tree;
    FillPlaneTree(mesh.planes, mesh.surface.vertices, tree);
    const PlaneSet planes{mesh.planes, mesh.surface.vertices, tree};
    // scratch is reused across the rows.
    std::vector<std::int32_t> scratch;
    for (UValueRecord& row : m.uValues) {
        const float* v = row.values;
        row.u = SegmentU(m, planes, {v[0], v[1], v[2]}, {v[3], v[4], v[5]}, scratch);
    }
}

} // namespace parven
