// The pair kernel of a zone over its triangles and faces, and the sequence
// of Calc View Factors.
#include "parven/model/radiation/ViewFactors.h"

#include "common/kernels/BoxTree.h"
#include "common/kernels/ViewFactorZone.h"
#include "parven/model/mesh/TriangleGeometry.h"
#include "parven/model/radiation/MergePatches.h"
#include "parven/model/radiation/TriangleExchange.h"
#include "parven/model/radiation/Zones.h"
#include "parven/model/store/Errors.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <numbers>

namespace parven {

namespace {

// Two faces or triangles lie near each other when their radii (the
// farthest corner from the centroid) add up to more than this share of the
// distance between their centroids: the point kernel between their
// centroids, or between a few sample points, then errs by more than about 1 %.
constexpr double kNearShare = 0.2;
// Sub-triangles of a triangle near another: at most 4 per edge (the finest
// sampling); triangles nearer still take the exact exchange area.
constexpr int kMaxSubdivision = 4;

double Distance(const Vector3& a, const Vector3& b)
{
    const Vector3 d = Sub(a, b);
    return std::sqrt(Dot(d, d));
}

// The point kernel -(d·nb)(d·na) / (π |d|⁴) of two oriented points d = b - a
// apart; 0 when they are closer than `reso` or do not face each other.
double PointKernel(const Vector3& d, const Vector3& na, const Vector3& nb, double reso)
{
    const double d2 = Dot(d, d);
    if (d2 == 0 || d2 < reso * reso)
        return 0;
    const double ca = Dot(d, na), cb = Dot(d, nb);
    if (ca <= 0 || cb >= 0)
        return 0;
    return -cb * ca / (std::numbers::pi * d2 * d2);
}

// One zone's triangles as the pair kernel reads them: their corners and a
// box tree over them for the obstruction rays.
class ZoneScene {
  public:
    ZoneScene(const RadiationZone& zone, const CalcMesh& mesh, double reso) : m_zone(zone), m_reso(reso)
    {
        m_corners.reserve(zone.triangles.size());
        m_tree.Init(zone.triangles.size());
        for (std::size_t t = 0; t < zone.triangles.size(); ++t) {
            std::array<Vector3, 3> c;
            for (int q = 0; q < 3; ++q) {
                const std::array<float, 3> p = mesh.NodePosition(zone.triangles[t].corners[std::size_t(q)]);
                c[std::size_t(q)] = {p[0], p[1], p[2]};
            }
            float lo[3], hi[3];
            for (int a = 0; a < 3; ++a) {
                lo[a] = float(std::min({c[0][std::size_t(a)], c[1][std::size_t(a)], c[2][std::size_t(a)]}));
                hi[a] = float(std::max({c[0][std::size_t(a)], c[1][std::size_t(a)], c[2][std::size_t(a)]}));
            }
            m_tree.AddBox(std::int32_t(t), lo[0], lo[1], lo[2], hi[0], hi[1], hi[2]);
            m_corners.push_back(c);
        }
        m_tree.Build();
        m_triangleRadius.resize(zone.triangles.size());
        for (std::size_t t = 0; t < zone.triangles.size(); ++t)
            m_triangleRadius[t] = Radius(zone.triangles[t].centroid, t);
        m_faceRadius.resize(zone.faces.size());
        for (std::size_t f = 0; f < zone.faces.size(); ++f)
            for (std::int32_t t : zone.faces[f].triangles)
                m_faceRadius[f] = std::max(m_faceRadius[f], Radius(zone.faces[f].centroid, std::size_t(t)));
    }

    // A·F of faces i and j in model units².
    double ExchangeArea(std::size_t i, std::size_t j, const kernels::RayPoll& poll) const;

  private:
    // What the two skipped numbers of an obstruction test name.
    enum class Skip { Faces, Triangles, IntermediateFaces };
    bool Blocked(const Vector3& p, const Vector3& q, std::size_t skipA, std::size_t skipB, Skip skip) const;
    double PatchExchange(std::size_t i, std::size_t j, int level, const kernels::RayPoll& poll) const;
    double IntermediateExchange(std::size_t i, std::size_t j, const kernels::RayPoll& poll) const;
    double KernelSum(std::size_t t, int mt, std::size_t u, int mu) const;
    double Nearness(std::size_t t, std::size_t u) const;
    double OpenExchange(std::size_t t, int mt, std::size_t u, int mu) const;
    double SampledExchange(std::size_t t, int mi, std::size_t u, int mj, const kernels::RayPoll& poll,
                           long& steps, double& visible) const;
    // The farthest corner of triangle t from the point.
    double Radius(const Vector3& from, std::size_t t) const
    {
        double r = 0;
        for (const Vector3& c : m_corners[t])
            r = std::max(r, Distance(c, from));
        return r;
    }
    // The sample points of a triangle: at most 4² (the finest level).
    struct SamplePoints {
        std::array<Vector3, 16> at;
        int count = 0;
        const Vector3* begin() const { return at.data(); }
        const Vector3* end() const { return at.data() + count; }
    };
    SamplePoints Samples(std::size_t t, int m) const;

    const RadiationZone& m_zone;
    double m_reso;
    std::vector<std::array<Vector3, 3>> m_corners;
    std::vector<double> m_triangleRadius;
    std::vector<double> m_faceRadius;
    kernels::CFloatBoxTree m_tree;
};

// A triangle other than those of the two skipped faces (or the two skipped
// triangles) lies across the segment.
bool ZoneScene::Blocked(const Vector3& p, const Vector3& q, std::size_t skipA, std::size_t skipB, Skip skip) const
{
    const double a[3] = {p[0], p[1], p[2]}, b[3] = {q[0], q[1], q[2]};
    bool hit = false;
    m_tree.VisitAlongSegment(a, b, [&](std::int32_t t) {
        const ZoneTriangle& triangle = m_zone.triangles[std::size_t(t)];
        const std::size_t key = skip == Skip::Faces       ? std::size_t(triangle.face)
                                : skip == Skip::Triangles ? std::size_t(t)
                                                          : std::size_t(triangle.intermediate);
        if (key != skipA && key != skipB && SegmentHitsTriangle(p, q, m_corners[std::size_t(t)]))
            hit = true;
        return !hit;
    });
    return hit;
}

double ZoneScene::ExchangeArea(std::size_t i, std::size_t j, const kernels::RayPoll& poll) const
{
    const ZoneFace& fi = m_zone.faces[i];
    const ZoneFace& fj = m_zone.faces[j];
    const Vector3 d = Sub(fj.centroid, fi.centroid);
    const double kernel = PointKernel(d, fi.normal, fj.normal, m_reso);
    const double f = kernel * std::max(fi.effectiveArea, fj.effectiveArea);
    const bool few = fi.triangles.size() * fj.triangles.size() < 1000;
    if (f >= 0.016) {
        if (few)
            return PatchExchange(i, j, f > 0.256 ? 4 : f > 0.081 ? 3 : 2, poll);
        if (!fi.intermediates.empty() && !fj.intermediates.empty())
            return IntermediateExchange(i, j, poll);
    }
    // Faces large for their distance apart: what their centroids tell of
    // each other falls short, whichever way the centroids face; what one ray
    // between the centroids finds obstructs the whole pair, as for faces
    // farther apart.
    const double distance = Distance(fi.centroid, fj.centroid);
    const bool near = distance >= m_reso && m_faceRadius[i] + m_faceRadius[j] > kNearShare * distance;
    if (!(near && few) && f < 0.0001)
        return 0;
    if (Blocked(fi.centroid, fj.centroid, i, j, Skip::Faces))
        return 0;
    if (near && few) {
        double sum = 0;
        for (std::int32_t t : fi.triangles)
            for (std::int32_t u : fj.triangles)
                sum += OpenExchange(std::size_t(t), 1, std::size_t(u), 1);
        return sum;
    }
    return std::min(fi.effectiveArea, fj.effectiveArea) * f;
}

// The point kernel between every intermediate face of i and every one of j,
// each ray tested against the triangles of the other intermediate faces.
double ZoneScene::IntermediateExchange(std::size_t i, std::size_t j, const kernels::RayPoll& poll) const
{
    double sum = 0;
    long steps = 0;
    for (std::int32_t a : m_zone.faces[i].intermediates) {
        const IntermediateFace& fa = m_zone.intermediate[std::size_t(a)];
        for (std::int32_t b : m_zone.faces[j].intermediates) {
            if (poll && ++steps % 10000 == 0)
                poll();
            const IntermediateFace& fb = m_zone.intermediate[std::size_t(b)];
            const double k = PointKernel(Sub(fb.centroid, fa.centroid), fa.normal, fb.normal, m_reso);
            if (k > 0 && !Blocked(fa.centroid, fb.centroid, std::size_t(a), std::size_t(b), Skip::IntermediateFaces))
                sum += k * fa.effectiveArea * fb.effectiveArea;
        }
    }
    return sum;
}

// The centroids of the m² congruent sub-triangles of triangle t (m at most
// 4), kept on the stack: the pair loop's threads share no allocator.
ZoneScene::SamplePoints ZoneScene::Samples(std::size_t t, int m) const
{
    const std::array<Vector3, 3>& c = m_corners[t];
    const Vector3 u = Sub(c[1], c[0]), v = Sub(c[2], c[0]);
    SamplePoints out;
    auto at = [&](double s, double r) {
        return Vector3{c[0][0] + s * u[0] + r * v[0], c[0][1] + s * u[1] + r * v[1], c[0][2] + s * u[2] + r * v[2]};
    };
    for (int s = 0; s < m; ++s)
        for (int r = 0; s + r < m; ++r) {
            out.at[std::size_t(out.count++)] = at((s + 1.0 / 3) / m, (r + 1.0 / 3) / m);
            if (s + r <= m - 2)
                out.at[std::size_t(out.count++)] = at((s + 2.0 / 3) / m, (r + 2.0 / 3) / m);
        }
    return out;
}

// The point kernel between the sample points of triangles t and u, each
// unobstructed pair weighted by the areas of its sub-triangles; `visible`
// gains the share of the kernel's sum that no triangle obstructs.
double ZoneScene::SampledExchange(std::size_t t, int mi, std::size_t u, int mj, const kernels::RayPoll& poll,
                                  long& steps, double& visible) const
{
    const ZoneTriangle& ti = m_zone.triangles[t];
    const ZoneTriangle& tu = m_zone.triangles[u];
    const SamplePoints ps = Samples(t, mi);
    const SamplePoints qs = Samples(u, mj);
    const double weight = ti.area * tu.area / (double(mi) * mi * mj * mj);
    double sum = 0, all = 0;
    for (const Vector3& p : ps)
        for (const Vector3& q : qs) {
            if (poll && ++steps % 10000 == 0)
                poll();
            const double k = PointKernel(Sub(q, p), ti.normal, tu.normal, m_reso);
            if (k <= 0)
                continue;
            all += k;
            if (!Blocked(p, q, t, u, Skip::Triangles))
                sum += k * weight;
        }
    visible = all > 0 ? sum / (all * weight) : 1.0;
    return sum;
}

// The point kernel between the centroids of the mt² sub-triangles of t and
// the mu² of u, unobstructed.
double ZoneScene::KernelSum(std::size_t t, int mt, std::size_t u, int mu) const
{
    const ZoneTriangle& ti = m_zone.triangles[t];
    const ZoneTriangle& tu = m_zone.triangles[u];
    const SamplePoints ps = Samples(t, mt);
    const SamplePoints qs = Samples(u, mu);
    double sum = 0;
    for (const Vector3& p : ps)
        for (const Vector3& q : qs)
            sum += PointKernel(Sub(q, p), ti.normal, tu.normal, m_reso);
    return sum * ti.area * tu.area / (double(mt) * mt * mu * mu);
}

// How near triangles t and u lie: the sum of their radii over kNearShare
// times the distance of their centroids (near above 1).
double ZoneScene::Nearness(std::size_t t, std::size_t u) const
{
    return (m_triangleRadius[t] + m_triangleRadius[u]) /
           (kNearShare * Distance(m_zone.triangles[t].centroid, m_zone.triangles[u].centroid));
}

// A·F of triangles t and u as if nothing stood between them: the point
// kernel over mt² and mu² sample points; for triangles near each other that
// face each other wholly, over sub-triangles small enough for their
// distance, or, nearer still, their exact exchange area.
double ZoneScene::OpenExchange(std::size_t t, int mt, std::size_t u, int mu) const
{
    const double nearness = Nearness(t, u);
    if (!(nearness > 1))
        return KernelSum(t, mt, u, mu);
    const ZoneTriangle& ti = m_zone.triangles[t];
    const ZoneTriangle& tu = m_zone.triangles[u];
    switch (FacingOf(m_corners[t], ti.normal, m_corners[u], tu.normal)) {
    case TriangleFacing::None:
        return 0;
    case TriangleFacing::Partly:
        return KernelSum(t, mt, u, mu);
    case TriangleFacing::Whole:
        break;
    }
    if (nearness <= kMaxSubdivision)
        return KernelSum(t, int(std::ceil(nearness)), u, int(std::ceil(nearness)));
    return TriangleExchangeArea(m_corners[t], ti.normal, m_corners[u], tu.normal);
}

// Every triangle of face i with every triangle of face j, each pair over
// sample points the finer the higher the level, every pair of sample points
// tested for obstruction. A pair of triangles near each other that face
// each other wholly takes its open exchange area times the share of its
// sample rays that pass.
double ZoneScene::PatchExchange(std::size_t i, std::size_t j, int level, const kernels::RayPoll& poll) const
{
    auto divisions = [&](std::size_t face) {
        const int n = int(m_zone.faces[face].triangles.size());
        return std::max(1, int(std::floor(std::sqrt(double((level * level) / n)) + 0.5)));
    };
    const int mi = divisions(i), mj = divisions(j);
    double sum = 0;
    long steps = 0;
    for (std::int32_t t : m_zone.faces[i].triangles)
        for (std::int32_t u : m_zone.faces[j].triangles) {
            double visible = 1;
            const double sampled = SampledExchange(std::size_t(t), mi, std::size_t(u), mj, poll, steps, visible);
            sum += Nearness(std::size_t(t), std::size_t(u)) > 1
                       ? visible * OpenExchange(std::size_t(t), mi, std::size_t(u), mj)
                       : sampled;
        }
    return sum;
}

} // namespace

void ComputeZoneViewFactors(RadiationZone& zone, const CalcMesh& mesh, double reso, EngineHost& host, int threads)
{
    const std::size_t n = zone.faces.size();
    zone.factors.assign(kernels::PackedSize(n), 0.0);
    std::vector<double> areas(n), unseen(n);
    for (std::size_t f = 0; f < n; ++f)
        areas[f] = zone.faces[f].effectiveArea;
    const ZoneScene scene(zone, mesh, reso);
    kernels::PairLoopOptions options;
    options.threads = unsigned(std::max(threads, 0));
    options.poll = [&host](std::size_t done) {
        host.ShowViewFactorProgress(kernels::kProgressPairsDone, static_cast<long long>(done));
        CheckEscAbort(host);
    };
    kernels::RunZonePairLoop(
        n, zone.factors,
        [&](std::size_t i, std::size_t j, platform::Rand15&, const kernels::RayPoll& poll) {
            return scene.ExchangeArea(i, j, poll);
        },
        options);
    const auto esc = [&host] { CheckEscAbort(host); };
    kernels::NormaliseViewFactorRows(zone.factors, areas, esc);
    kernels::SetUnseenFractions(zone.factors, areas, unseen, esc);
    kernels::DivideByFaceArea(zone.factors, areas, esc);
    for (std::size_t f = 0; f < n; ++f)
        zone.faces[f].unseen = unseen[f];
}

namespace {

void ShowTotals(const ZoneSet& zones, EngineHost& host)
{
    long long faces = 0, pairs = 0;
    for (const RadiationZone& zone : zones.zones) {
        faces += static_cast<long long>(zone.faces.size());
        pairs += static_cast<long long>(kernels::PackedSize(zone.faces.size()));
    }
    host.ShowViewFactorProgress(kernels::kProgressTotalZones, static_cast<long long>(zones.zones.size()));
    host.ShowViewFactorProgress(kernels::kProgressTotalFaces, faces);
    host.ShowViewFactorProgress(kernels::kProgressTotalPairs, pairs);
    host.ShowViewFactorCount(pairs);
}

ZoneSet ComputeZones(const ShapeModel& m, const CalcMesh& mesh, EngineHost& host, int threads)
{
    ZoneSet zones = BuildZones(m, mesh, host);
    if (zones.zones.empty())
        return zones;
    CollectZoneTriangles(m, mesh, zones, host);
    BuildZoneFaces(zones);
    for (std::size_t z = 0; z < zones.zones.size(); ++z)
        if (zones.zones[z].kind != BC_FRE_S)
            MergePatches(zones.zones[z], mesh, host, int(z + 1));
    kernels::RequirePackedMatrices(zones.zones, [](const RadiationZone& zone) {
        return zone.kind == BC_FRE_S ? std::size_t{0} : zone.faces.size();
    });
    ShowTotals(zones, host);
    for (std::size_t z = 0; z < zones.zones.size(); ++z) {
        RadiationZone& zone = zones.zones[z];
        if (zone.kind == BC_FRE_S)
            continue;
        host.ShowViewFactorProgress(kernels::kProgressZone, static_cast<long long>(z + 1));
        host.ShowViewFactorProgress(kernels::kProgressZoneFaces, static_cast<long long>(zone.faces.size()));
        host.ShowViewFactorProgress(kernels::kProgressZonePairs,
                                    static_cast<long long>(kernels::PackedSize(zone.faces.size())));
        host.ShowViewFactorProgress(kernels::kProgressPairsDone, 0);
        ComputeZoneViewFactors(zone, mesh, m.settings.reso, host, threads);
        // The intermediate level has served its zone's pairs.
        std::vector<IntermediateFace>().swap(zone.intermediate);
        for (ZoneFace& face : zone.faces)
            std::vector<std::int32_t>().swap(face.intermediates);
        for (ZoneTriangle& t : zone.triangles)
            t.intermediate = -1;
    }
    BuildColourViewFactorTable(zones);
    return zones;
}

} // namespace

bool SegmentHitsTriangle(const Vector3& p, const Vector3& q, const std::array<Vector3, 3>& triangle)
{
    const Vector3 u = Sub(triangle[1], triangle[0]), v = Sub(triangle[2], triangle[0]);
    const Vector3 n = {u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]};
    const double sp = Dot(n, Sub(p, triangle[0])), sq = Dot(n, Sub(q, triangle[0]));
    if (!((sp > 0 && sq < 0) || (sp < 0 && sq > 0)))
        return false;
    const double s = sp / (sp - sq);
    const Vector3 x = {p[0] + s * (q[0] - p[0]), p[1] + s * (q[1] - p[1]), p[2] + s * (q[2] - p[2])};
    // Projected across the normal's largest component.
    const int drop = std::abs(n[0]) >= std::abs(n[1]) && std::abs(n[0]) >= std::abs(n[2]) ? 0
                     : std::abs(n[1]) >= std::abs(n[2])                                   ? 1
                                                                                          : 2;
    const std::size_t a = std::size_t((drop + 1) % 3), b = std::size_t((drop + 2) % 3);
    double sign = 0;
    for (std::size_t e = 0; e < 3; ++e) {
        const Vector3& s0 = triangle[e];
        const Vector3& s1 = triangle[(e + 1) % 3];
        const double side = (s1[a] - s0[a]) * (x[b] - s0[b]) - (s1[b] - s0[b]) * (x[a] - s0[a]);
        if (side * sign < 0)
            return false;
        if (side != 0)
            sign = side;
    }
    return true;
}

ZoneSet ComputeViewFactors(const ShapeModel& m, const CalcMesh& mesh, EngineHost& host, int threads)
{
    try {
        return ComputeZones(m, mesh, host, threads);
    } catch (const std::bad_alloc&) {
        throw EngineError::Memory();
    }
}

} // namespace parven
