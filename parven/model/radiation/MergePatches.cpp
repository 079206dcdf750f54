// The merge keeps the faces in an ordered set (effective area ascending,
// ties by the corner numbers of the face's first triangle, then its number),
// so that a grown face finds its new place at once, and marks the faces
// looked at for one face with a step stamp instead of clearing marks. A
// face's triangles (and intermediate faces) are a chain that an absorbed
// face's chain joins at its end, and a triangle finds its face through the
// absorbed faces' links to their absorbers: a merge costs the same however
// large the two faces are. The chains become the faces' lists at the end.
// Candidates come from the triangle box tree, read through packed
// per-triangle copies of the first face and the colours; each candidate
// face is taken in the order of its lowest triangle found, as a walk over
// the triangles in their order would meet it, so the result does not depend
// on the tree. The ordered set draws its nodes from a pool that reuses those
// of erased keys, and is filled from the sorted keys in one sweep. The intermediate level
// is a copy of the faces in their order at the moment the count reaches its
// share of the triangles; each merged face then carries the intermediate
// faces of the faces it absorbed.
#include "parven/model/radiation/MergePatches.h"

#include "common/kernels/BoxTree.h"
#include "common/kernels/ViewFactorZone.h"

#include <algorithm>
#include <cmath>
#include <memory_resource>
#include <set>

namespace parven {

namespace {

struct FaceKey {
    double area;
    std::array<std::int32_t, 3> corners;
    std::int32_t face;
    bool operator<(const FaceKey& o) const
    {
        if (area != o.area)
            return area < o.area;
        if (corners != o.corners)
            return corners < o.corners;
        return face < o.face;
    }
};

// A triangle's zone colour and far colour as one number.
std::uint64_t ColoursOf(const ZoneTriangle& t)
{
    return std::uint64_t(std::uint32_t(t.zoneColour)) << 32 | std::uint32_t(t.otherColour);
}

// The share of the better of two values that the worse one scores.
double Share(double a, double b)
{
    const double lo = std::min(a, b), hi = std::max(a, b);
    return hi == 0 ? 1 : lo / hi;
}

class Merger {
  public:
    Merger(RadiationZone& zone, const CalcMesh& mesh, EngineHost& host, int zoneNumber, const MergeLimits& limits);
    void Run();

  private:
    FaceKey KeyOf(std::int32_t f) const
    {
        const ZoneFace& face = m_zone.faces[std::size_t(f)];
        return {face.effectiveArea, m_zone.triangles[std::size_t(m_head[std::size_t(f)])].corners, f};
    }
    // The face that holds triangle t now.
    std::int32_t FaceOf(std::int32_t t)
    {
        std::int32_t f = m_triangleFace[std::size_t(t)];
        while (m_absorber[std::size_t(f)] != f) {
            // Halve the path for the next look-up.
            m_absorber[std::size_t(f)] = m_absorber[std::size_t(m_absorber[std::size_t(f)])];
            f = m_absorber[std::size_t(f)];
        }
        return f;
    }
    std::int32_t FindPartner(std::int32_t p, double threshold);
    // Absorbs q into p, whose key the caller took out of the order.
    void Absorb(std::int32_t p, std::int32_t q);
    void AfterMerge();
    void SnapshotIntermediateFaces();
    void Renumber();

    RadiationZone& m_zone;
    EngineHost& m_host;
    int m_zoneNumber;
    MergeLimits m_limits;
    kernels::CFloatBoxTree m_tree;
    // The set's nodes come from a pool of the merge's own, which takes back
    // the node of every erased key for the next insert.
    std::pmr::unsynchronized_pool_resource m_pool;
    std::pmr::set<FaceKey> m_order{&m_pool};
    std::vector<std::uint32_t> m_stamp; // per face: the step that last looked at it
    std::uint32_t m_step = 0;
    // The faces of one step's candidates with the lowest of their triangles
    // found, and per face its place among them.
    struct Candidate {
        std::int32_t triangle, face;
    };
    std::vector<Candidate> m_candidates;
    std::vector<std::uint32_t> m_slot;
    // Per triangle, packed close for the candidate search: its first face
    // and its two colours.
    std::vector<std::int32_t> m_triangleFace;
    std::vector<std::uint64_t> m_triangleColours;
    // Per face: the face that absorbed it (itself while it stands), the
    // first and last triangle of its chain, the first and last of its chain
    // of intermediate faces (-1: none).
    std::vector<std::int32_t> m_absorber, m_head, m_tail, m_intermediateHead, m_intermediateTail;
    // Per triangle and per intermediate face: the next in its chain (-1: the last).
    std::vector<std::int32_t> m_next, m_nextIntermediate;
};

Merger::Merger(RadiationZone& zone, const CalcMesh& mesh, EngineHost& host, int zoneNumber,
               const MergeLimits& limits)
    : m_zone(zone), m_host(host), m_zoneNumber(zoneNumber), m_limits(limits)
{
    m_zone.intermediate.clear();
    for (ZoneTriangle& t : m_zone.triangles)
        t.intermediate = -1;
    for (ZoneFace& f : m_zone.faces)
        f.intermediates.clear();
    m_tree.Init(zone.triangles.size());
    m_triangleFace.reserve(zone.triangles.size());
    m_triangleColours.reserve(zone.triangles.size());
    for (const ZoneTriangle& t : zone.triangles) {
        m_triangleFace.push_back(t.face);
        m_triangleColours.push_back(ColoursOf(t));
    }
    for (std::size_t t = 0; t < zone.triangles.size(); ++t) {
        float lo[3] = {1e30f, 1e30f, 1e30f}, hi[3] = {-1e30f, -1e30f, -1e30f};
        for (std::int32_t n : zone.triangles[t].corners) {
            const std::array<float, 3> p = mesh.NodePosition(n);
            for (int a = 0; a < 3; ++a) {
                lo[a] = std::min(lo[a], p[std::size_t(a)]);
                hi[a] = std::max(hi[a], p[std::size_t(a)]);
            }
        }
        m_tree.AddBox(std::int32_t(t), lo[0], lo[1], lo[2], hi[0], hi[1], hi[2]);
    }
    m_tree.Build(3, kernels::SplitAxis::Widest);
    const std::size_t faces = zone.faces.size();
    m_absorber.resize(faces);
    m_head.assign(faces, -1);
    m_tail.assign(faces, -1);
    m_intermediateHead.assign(faces, -1);
    m_intermediateTail.assign(faces, -1);
    m_next.assign(zone.triangles.size(), -1);
    for (std::size_t f = 0; f < faces; ++f) {
        m_absorber[f] = std::int32_t(f);
        for (std::int32_t t : zone.faces[f].triangles) {
            (m_tail[f] < 0 ? m_head[f] : m_next[std::size_t(m_tail[f])]) = t;
            m_tail[f] = t;
        }
    }
    std::vector<FaceKey> keys;
    keys.reserve(faces);
    for (std::size_t f = 0; f < faces; ++f)
        keys.push_back(KeyOf(std::int32_t(f)));
    std::sort(keys.begin(), keys.end());
    for (const FaceKey& k : keys)
        m_order.insert(m_order.end(), k);
    m_stamp.assign(zone.faces.size(), 0);
    m_slot.assign(zone.faces.size(), 0);
}

// The best face to absorb into p among the unmarked faces of p's colours
// near it whose normal is within the threshold's angle.
std::int32_t Merger::FindPartner(std::int32_t p, double threshold)
{
    const ZoneFace& current = m_zone.faces[std::size_t(p)];
    const ZoneTriangle& own = m_zone.triangles[std::size_t(m_head[std::size_t(p)])];
    const float reach = float(0.6 * std::sqrt(current.effectiveArea));
    const float lo[3] = {float(current.centroid[0]) - reach, float(current.centroid[1]) - reach,
                         float(current.centroid[2]) - reach};
    const float hi[3] = {float(current.centroid[0]) + reach, float(current.centroid[1]) + reach,
                         float(current.centroid[2]) + reach};
    // The faces of p's colours (a face's triangles share them) with a
    // triangle in reach, each taken in the order of its lowest triangle
    // there, as a walk over the triangles in their order would meet them.
    ++m_step;
    m_stamp[std::size_t(p)] = m_step;
    const std::uint64_t colours = ColoursOf(own);
    m_candidates.clear();
    m_tree.VisitOverlaps(lo, hi, [&](std::int32_t t) {
        if (m_triangleColours[std::size_t(t)] != colours)
            return true;
        const std::int32_t q = FaceOf(t);
        if (m_stamp[std::size_t(q)] != m_step) {
            m_stamp[std::size_t(q)] = m_step;
            m_slot[std::size_t(q)] = std::uint32_t(m_candidates.size());
            m_candidates.push_back({t, q});
        } else if (q != p) {
            Candidate& c = m_candidates[m_slot[std::size_t(q)]];
            c.triangle = std::min(c.triangle, t);
        }
        return true;
    });
    std::sort(m_candidates.begin(), m_candidates.end(),
              [](const Candidate& a, const Candidate& b) { return a.triangle < b.triangle; });
    std::int32_t best = -1;
    double bc = 0, bd = 0, bo = 0, ba = 0;
    for (const Candidate& candidate : m_candidates) {
        const std::int32_t q = candidate.face;
        const ZoneFace& f = m_zone.faces[std::size_t(q)];
        const double c = f.normal[0] * current.normal[0] + f.normal[1] * current.normal[1] + f.normal[2] * current.normal[2];
        if (c < threshold)
            continue;
        const double dx[3] = {f.centroid[0] - current.centroid[0], f.centroid[1] - current.centroid[1],
                              f.centroid[2] - current.centroid[2]};
        const double d = dx[0] * dx[0] + dx[1] * dx[1] + dx[2] * dx[2];
        const double o = std::abs(dx[0] * current.normal[0] + dx[1] * current.normal[1] + dx[2] * current.normal[2]);
        const double a = f.effectiveArea;
        if (best >= 0) {
            // 1 to the better of the two on each criterion, the share to the worse.
            auto larger = [](double x, double y) { return x >= y ? 1.0 : (y > 0 && x > 0 ? x / y : 0.0); };
            auto smaller = [](double x, double y) { return x <= y ? 1.0 : Share(x, y); };
            const double mine = 4 * larger(c, bc) + 3 * smaller(d, bd) + 2 * smaller(o, bo) + smaller(a, ba);
            const double theirs = 4 * larger(bc, c) + 3 * smaller(bd, d) + 2 * smaller(bo, o) + smaller(ba, a);
            if (!(mine > theirs))
                continue;
        }
        best = q, bc = c, bd = d, bo = o, ba = a;
    }
    return best;
}

void Merger::Absorb(std::int32_t p, std::int32_t q)
{
    ZoneFace& fp = m_zone.faces[std::size_t(p)];
    ZoneFace& fq = m_zone.faces[std::size_t(q)];
    m_order.erase(KeyOf(q));
    const double area = fp.area + fq.area;
    std::array<double, 3> v{};
    for (std::size_t a = 0; a < 3; ++a) {
        fp.centroid[a] = (fp.area * fp.centroid[a] + fq.area * fq.centroid[a]) / area;
        v[a] = fp.normal[a] * fp.effectiveArea + fq.normal[a] * fq.effectiveArea;
    }
    const double length = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    fp.area = area;
    fp.effectiveArea = length;
    fp.normal = length > 0 ? std::array<double, 3>{v[0] / length, v[1] / length, v[2] / length}
                           : std::array<double, 3>{1, 0, 0};
    m_absorber[std::size_t(q)] = p;
    m_next[std::size_t(m_tail[std::size_t(p)])] = m_head[std::size_t(q)];
    m_tail[std::size_t(p)] = m_tail[std::size_t(q)];
    if (m_intermediateHead[std::size_t(q)] >= 0) {
        if (m_intermediateHead[std::size_t(p)] < 0)
            m_intermediateHead[std::size_t(p)] = m_intermediateHead[std::size_t(q)];
        else
            m_nextIntermediate[std::size_t(m_intermediateTail[std::size_t(p)])] = m_intermediateHead[std::size_t(q)];
        m_intermediateTail[std::size_t(p)] = m_intermediateTail[std::size_t(q)];
    }
    m_order.insert(KeyOf(p));
}

// The count read-out every 100 faces, and the intermediate level once the
// count has come down to its share of the triangles.
void Merger::AfterMerge()
{
    const std::size_t count = m_order.size();
    if (count % 100 == 0) {
        m_host.ShowViewFactorProgress(kernels::kProgressZone, m_zoneNumber);
        m_host.ShowViewFactorProgress(kernels::kProgressZoneFaces, static_cast<long long>(count));
    }
    const std::size_t share = m_zone.triangles.size() / std::max<std::size_t>(m_limits.intermediateShare, 1);
    if (m_zone.intermediate.empty() && count == share && count >= m_limits.intermediateFaces)
        SnapshotIntermediateFaces();
}

void Merger::SnapshotIntermediateFaces()
{
    m_zone.intermediate.reserve(m_order.size());
    m_nextIntermediate.assign(m_order.size(), -1);
    for (const FaceKey& k : m_order) {
        const ZoneFace& face = m_zone.faces[std::size_t(k.face)];
        const auto number = std::int32_t(m_zone.intermediate.size());
        m_zone.intermediate.push_back({face.centroid, face.normal, face.effectiveArea});
        m_intermediateHead[std::size_t(k.face)] = m_intermediateTail[std::size_t(k.face)] = number;
        for (std::int32_t t = m_head[std::size_t(k.face)]; t >= 0; t = m_next[std::size_t(t)])
            m_zone.triangles[std::size_t(t)].intermediate = number;
    }
}

void Merger::Run()
{
    EscPoll esc(m_host, 100000);
    for (double threshold = 0.799; threshold > -0.002 && m_order.size() > m_limits.faces; threshold -= 0.2) {
        auto at = m_order.begin();
        while (m_order.size() > m_limits.faces && at != m_order.end() && std::next(at) != m_order.end()) {
            esc.Step();
            const FaceKey current = *at;
            const std::int32_t q = FindPartner(current.face, threshold);
            if (q < 0) {
                ++at;
                continue;
            }
            m_order.erase(at);
            Absorb(current.face, q);
            AfterMerge();
            // The face now standing where the current one stood comes next:
            // the grown face itself when it still sorts there.
            at = m_order.lower_bound(current);
        }
    }
    Renumber();
}

// The faces left, in their merge order, and their triangles' face numbers.
void Merger::Renumber()
{
    std::vector<ZoneFace> faces;
    faces.reserve(m_order.size());
    for (const FaceKey& k : m_order) {
        ZoneFace& face = m_zone.faces[std::size_t(k.face)];
        face.triangles.clear();
        for (std::int32_t t = m_head[std::size_t(k.face)]; t >= 0; t = m_next[std::size_t(t)]) {
            m_zone.triangles[std::size_t(t)].face = std::int32_t(faces.size());
            face.triangles.push_back(t);
        }
        face.intermediates.clear();
        for (std::int32_t i = m_intermediateHead[std::size_t(k.face)]; i >= 0; i = m_nextIntermediate[std::size_t(i)])
            face.intermediates.push_back(i);
        faces.push_back(std::move(face));
    }
    m_zone.faces = std::move(faces);
}

} // namespace

void MergePatches(RadiationZone& zone, const CalcMesh& mesh, EngineHost& host, int zoneNumber,
                  const MergeLimits& limits)
{
    if (zone.faces.size() <= limits.faces)
        return;
    Merger merger(zone, mesh, host, zoneNumber, limits);
    merger.Run();
}

} // namespace parven
