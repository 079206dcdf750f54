// Writing and reading "tmp.tri", and the triangle neighbours.
#include "dralo/model/mesh/MeshFile.h"

#include "common/core/Fingerprint.h"
#include "common/core/KeywordLineReader.h"
#include "common/core/NumberText.h"
#include "common/kernels/ResultFiles.h"
#include "dralo/model/files/ModelFiles.h"
#include "dralo/model/mesh/MeshPoints.h"
#include "dralo/model/store/ColourQueries.h"
#include "dralo/model/store/EngineHost.h"
#include "dralo/model/store/Errors.h"

#include <algorithm>
#include <charconv>
#include <system_error>

namespace dralo {

namespace {

// Starts a record line afresh with its one-letter key; the Put calls that follow add its fields,
// so each line written is the letter followed by space-separated integers.
void Begin(std::string& line, char letter)
{
    line.clear();
    line.push_back(letter);
}

// Adds one integer after a space; 24 chars hold any long long, and the end pointer from to_chars
// marks how many were written.
void Put(std::string& line, long long v)
{
    char buf[24];
    line.push_back(' ');
    line.append(buf, std::to_chars(buf, buf + sizeof buf, v).ptr);
}

// TRANSMAT is not solid here; BorderEdgeColours pairs it with boundary types on its own.
bool IsSolidType(int type)
{
    return type == MATERIAL || type == EQUIMAT;
}

// The free cavity colour of an outer edge of a cavity (towards the outside
// or towards an adiabatic boundary colour), or -1.
int OuterCavityColour(const BitmapModel& m, int a, int b)
{
    auto freeType = [&](int c) {
        const int t = m.colours[static_cast<std::size_t>(c)].type;
        return t == BC_FREE || t == BC_FRE_S;
    };
    // A negative colour stands for the outside, so it counts as outer just as an adiabatic colour
    // does.
    auto outer = [&](int c) { return c < 0 || m.colours[static_cast<std::size_t>(c)].adiabatic != 0; };
    // a is tried first, so when both sides qualify the low argument's colour is returned.
    if (a >= 0 && freeType(a) && outer(b))
        return a;
    if (b >= 0 && freeType(b) && outer(a))
        return b;
    return -1;
}

// Visits the edges of contour k as (start, end) points, turned round when
// the given colour is its low one, so that the colour lies on their left.
template <class Visit> void EdgesWithColourOnLeft(const ContourSet& c, std::size_t k, int colour, Visit&& visit)
{
    // The edges are gathered first so that they can be walked backwards when the contour is
    // turned.
    std::vector<std::int32_t> order;
    ForEachContourEdge(c, k, [&](std::int32_t e) { order.push_back(e); });
    // The head edge alone decides the turn for the whole contour; walking backwards also swaps
    // start and end, so consecutive visited edges still join end to start.
    const bool turn = c.edges[static_cast<std::size_t>(c.heads[k])].low == colour;
    if (!turn) {
        for (std::int32_t e : order)
            visit(c.edges[static_cast<std::size_t>(e)].start, c.edges[static_cast<std::size_t>(e)].end);
    } else {
        for (auto it = order.rbegin(); it != order.rend(); ++it)
            visit(c.edges[static_cast<std::size_t>(*it)].end, c.edges[static_cast<std::size_t>(*it)].start);
    }
}

// Throws a syntax error carrying the reader's line counter; being noreturn, it can end any parse
// branch.
[[noreturn]] void Bad(const std::string& path, const common::KeywordLineReader& reader)
{
    throw EngineError::Syntax(path, reader.LineCounter());
}

// Scans n integers of the line; false when one is missing.
bool ScanInts(const char* p, int* values, int n)
{
    for (int i = 0; i < n; ++i)
        if (!common::ScanInt(p, values[i]))
            return false;
    return true;
}

} // namespace

std::string MeshSourceFingerprint(const BitmapModel& m)
{
    // The fingerprint covers the bitmap's size and pixels, the pixs, tris and strm settings, and
    // then, per meshed colour, its number, type, tric and adiabatic flag.
    common::Fingerprint f;
    f.Add(m.width).Add(m.height).AddBytes(m.pixels.data(), m.pixels.size());
    f.Add(m.pixs).Add(m.tris).Add(m.calc.strm);
    // A colour that is not present takes no part in the mesh.
    const std::array<bool, kColourCount> meshed = CalculatedColours(m);
    for (int n = 0; n < kColourCount; ++n) {
        const ColourRecord& c = m.colours[static_cast<std::size_t>(n)];
        // The colour's number goes in with its fields, so two models whose colours differ only in
        // which are meshed give different fingerprints.
        if (meshed[static_cast<std::size_t>(n)])
            f.Add(n).Add(c.type).Add(c.tric).Add(IsAdiabaticBoundary(c) ? 1 : 0);
    }
    return f.Hex();
}

namespace {

// The value of the F line just read.
std::string RecordValue(const common::KeywordLineReader& reader)
{
    // The reader keeps leading spaces, so they are stripped here: "F abc" gives "abc".
    std::string_view value = reader.ValueView();
    while (!value.empty() && value.front() == ' ')
        value.remove_prefix(1);
    return std::string(value);
}

// The F line's value in a mesh file opened by the reader: the record stands
// before the counts.
std::string RecordOfOpenMeshFile(common::KeywordLineReader& reader)
{
    // At most eight lines are read; the search stops at the end, at a refused line or at the D
    // line (key 1 of "FD"), so an F line placed after the counts is never found and gives an empty
    // record.
    for (int lines = 0; lines < 8; ++lines) {
        int key = -1;
        const common::LineStatus status = reader.ReadKeywordLine("FD", 1, key);
        if (status == common::LineStatus::End || common::IsRefused(status) || key == 1)
            break;
        if (status == common::LineStatus::Line && key == 0)
            return RecordValue(reader);
    }
    return {};
}

} // namespace

std::string MeshFileRecord(const std::string& path)
{
    common::KeywordLineReader reader(common::LeadingSpaces::Keep, common::kResultFileLines);
    // A file that cannot be opened gives the same empty record as a file without one.
    return reader.Open(path) ? RecordOfOpenMeshFile(reader) : std::string();
}

MeshSource KeptMeshSource(const BitmapModel& m, const common::RunFolder& workFolder)
{
    const std::string temporary = workFolder.PathToRead(kMeshFileName);
    const std::string beside = m.dataFilePath.empty() ? std::string() : ReplaceExtension(m.dataFilePath, ".tri");
    common::KeywordLineReader reader(common::LeadingSpaces::Keep, common::kResultFileLines);
    // The work folder's file is tried first, then the .tri file beside the data file; when neither
    // opens, a file that exists all the same is Unrecorded, and only the lack of both gives None.
    if (!reader.Open(temporary) && (beside.empty() || !reader.Open(beside)))
        return FileExists(temporary) || (!beside.empty() && FileExists(beside)) ? MeshSource::Unrecorded
                                                                                 : MeshSource::None;
    const std::string record = RecordOfOpenMeshFile(reader);
    // A readable file with no F line before its counts cannot be matched to the model, so it is
    // Unrecorded rather than Other.
    if (record.empty())
        return MeshSource::Unrecorded;
    return record == MeshSourceFingerprint(m) ? MeshSource::Model : MeshSource::Other;
}

bool BorderEdgeColours(const BitmapModel& m, int a, int b, int& material, int& boundary)
{
    // An edge towards the outside (negative colour) is never a border edge.
    if (a < 0 || b < 0)
        return false;
    const int ta = m.colours[static_cast<std::size_t>(a)].type, tb = m.colours[static_cast<std::size_t>(b)].type;
    // Exactly one solid side: the solid is the material and the other side the boundary, whatever
    // its type, so TRANSMAT against MATERIAL gives MATERIAL as the material.
    if (IsSolidType(ta) != IsSolidType(tb)) {
        material = IsSolidType(ta) ? a : b;
        boundary = IsSolidType(ta) ? b : a;
        return true;
    }
    if (ta == TRANSMAT && IsBoundaryType(tb)) {
        material = a;
        boundary = b;
        return true;
    }
    if (tb == TRANSMAT && IsBoundaryType(ta)) {
        material = b;
        boundary = a;
        return true;
    }
    // Two solids, or two non-solids without a TRANSMAT and boundary pair, make no border.
    return false;
}

void WriteMeshFile(const BitmapModel& m, const ContourSet& c, const std::vector<MeshTriangle>& triangles,
                   const common::RunFolder& workFolder)
{
    const std::string path = workFolder.PathToWrite(kMeshFileName);
    kernels::ResultFileWriter w;
    if (!w.Open(path))
        throw EngineError(w.Failure());
    // The border edges are counted ahead because the D line, written before the B lines, needs
    // their number; the count uses the same test as the B loop below, so the two agree.
    long long borders = 0;
    for (std::size_t k = 0; k < c.heads.size(); ++k) {
        const ContourEdge& h = c.edges[static_cast<std::size_t>(c.heads[k])];
        int material = 0, boundary = 0;
        if (BorderEdgeColours(m, h.low, h.high, material, boundary))
            ForEachContourEdge(c, k, [&](std::int32_t) { ++borders; });
    }
    std::string line;
    Begin(line, 'S');
    Put(line, 16LL * m.width);
    Put(line, 16LL * m.height);
    Put(line, 16);
    w.Line(line);
    // The F line stands before the D line, where RecordOfOpenMeshFile and ReadMeshFile look for
    // it.
    w.Line("F " + MeshSourceFingerprint(m));
    Begin(line, 'D');
    Put(line, static_cast<long long>(c.vertices.size()));
    Put(line, static_cast<long long>(triangles.size()));
    Put(line, borders);
    Put(line, m.radiationZoneCount);
    w.Line(line);
    for (std::size_t v = 0; v < c.vertices.size(); ++v) {
        Begin(line, 'P');
        // Points are numbered from 1, and ReadMeshFile requires them to run 1, 2, 3 and so on.
        Put(line, static_cast<long long>(v) + 1);
        Put(line, c.vertices[v].x);
        Put(line, c.vertices[v].y);
        w.Line(line);
    }
    for (const MeshTriangle& t : triangles) {
        Begin(line, 'T');
        Put(line, t.colour);
        for (int k = 0; k < 3; ++k)
            Put(line, (t.onContour >> k & 1) ? -(t.v[k] + 1LL) : t.v[k] + 1LL);
        w.Line(line);
    }
    for (std::size_t k = 0; k < c.heads.size(); ++k) {
        const ContourEdge& h = c.edges[static_cast<std::size_t>(c.heads[k])];
        int material = 0, boundary = 0;
        if (!BorderEdgeColours(m, h.low, h.high, material, boundary))
            continue;
        // The zone is written plus one, so -1 (no zone) is stored as 0 and the reader's minus one
        // restores it.
        const int zone = m.colours[static_cast<std::size_t>(boundary)].radiationZone;
        // Each B edge has the boundary colour on its left.
        EdgesWithColourOnLeft(c, k, boundary, [&](std::int32_t s, std::int32_t e) {
            Begin(line, 'B');
            Put(line, material);
            Put(line, boundary);
            Put(line, zone + 1);
            Put(line, s + 1LL);
            Put(line, e + 1LL);
            w.Line(line);
        });
    }
    for (std::size_t k = 0; k < c.heads.size(); ++k) {
        const ContourEdge& h = c.edges[static_cast<std::size_t>(c.heads[k])];
        const int cavity = OuterCavityColour(m, h.low, h.high);
        if (cavity < 0)
            continue;
        // A lines give each outer cavity edge with its free cavity colour on the left; they are
        // not part of the D counts.
        EdgesWithColourOnLeft(c, k, cavity, [&](std::int32_t s, std::int32_t e) {
            Begin(line, 'A');
            Put(line, cavity);
            Put(line, s + 1LL);
            Put(line, e + 1LL);
            w.Line(line);
        });
    }
    // A failing close is an error too, so a file left partly written is reported.
    if (!w.Close())
        throw EngineError(w.Failure());
}

void ReadMeshFile(BitmapModel& m, const common::RunFolder& workFolder, Mesh& mesh)
{
    // The mesh starts empty so that nothing from an earlier read remains in it.
    mesh = Mesh();
    const std::string temporary = workFolder.PathToRead(kMeshFileName);
    std::string path = temporary;
    common::KeywordLineReader reader(common::LeadingSpaces::Keep, common::kResultFileLines);
    if (!reader.Open(path)) {
        path = ReplaceExtension(m.dataFilePath, ".tri");
        if (m.dataFilePath.empty() || !reader.Open(path))
            throw EngineError::FileOpen(temporary);
    }
    bool counted = false;
    int points = 0, triangles = 0, borders = 0, zones = 0;
    for (;;) {
        int key = -1;
        // The keys are D = 0, P = 1, T = 2, B = 3 and F = 4.
        const common::LineStatus status = reader.ReadKeywordLine("DPTBF", 1, key);
        if (status == common::LineStatus::End)
            break;
        if (common::IsRefused(status))
            Bad(path, reader);
        if (key < 0)
            continue;
        if (key == 4) {
            // The record stands before the counts; any other F line is
            // passed over, as the letter is no part of the mesh.
            if (!counted && mesh.source.empty())
                mesh.source = RecordValue(reader);
            continue;
        }
        int v[5] = {};
        if (key == 0) {
            // Zones are colour groups: never more than the colours. A mesh
            // without border edges (its conditions all borderline BCs, or
            // none) is a mesh all the same.
            if (counted || !ScanInts(reader.Value(), v, 4) || v[0] <= 0 || v[1] <= 0 || v[2] < 0 || v[3] < 0 ||
                v[3] > kColourCount)
                Bad(path, reader);
            counted = true;
            points = v[0];
            triangles = v[1];
            borders = v[2];
            zones = v[3];
            mesh.zoneEdges.assign(static_cast<std::size_t>(zones), 0);
            // Room for the counts at once, as far as the file can hold
            // their lines (eight bytes at least): no array grows in steps
            // that leave it up to twice its size.
            const auto lines = static_cast<std::size_t>(reader.Size() / 8);
            mesh.points.reserve(std::min<std::size_t>(static_cast<std::size_t>(points), lines));
            mesh.triangles.reserve(std::min<std::size_t>(static_cast<std::size_t>(triangles), lines));
            mesh.borders.reserve(std::min<std::size_t>(static_cast<std::size_t>(borders), lines));
            continue;
        }
        if (!counted)
            Bad(path, reader);
        if (key == 1) {
            // Point lines must be numbered in sequence from 1, stay within the count and have
            // coordinates of at least zero.
            if (!ScanInts(reader.Value(), v, 3) || v[0] != static_cast<long long>(mesh.points.size()) + 1 ||
                v[0] > points || v[1] < 0 || v[2] < 0)
                Bad(path, reader);
            mesh.points.push_back({v[1], v[2]});
        } else if (key == 2) {
            if (!ScanInts(reader.Value(), v, 4) || static_cast<long long>(mesh.triangles.size()) >= triangles ||
                v[0] < 0 || v[0] > 255)
                Bad(path, reader);
            MeshTriangle t;
            t.colour = static_cast<std::uint8_t>(v[0]);
            for (int k = 0; k < 3; ++k) {
                // The sign carries the contour flag and the absolute value the 1-based index: -3
                // gives vertex 2 with its bit set.
                const long long index = v[k + 1] < 0 ? -static_cast<long long>(v[k + 1]) : v[k + 1];
                if (index < 1 || index > points)
                    Bad(path, reader);
                t.v[k] = static_cast<std::int32_t>(index - 1);
                if (v[k + 1] < 0)
                    t.onContour |= static_cast<std::uint8_t>(1 << k);
            }
            mesh.triangles.push_back(t);
        } else {
            // The zone field may be 0 to zones, where 0 means no zone and becomes -1.
            if (!ScanInts(reader.Value(), v, 5) || static_cast<long long>(mesh.borders.size()) >= borders ||
                v[0] < 0 || v[0] > 255 || v[1] < 0 || v[1] > 255 || v[2] < 0 || v[2] > zones || v[3] < 1 ||
                v[3] > points || v[4] < 1 || v[4] > points)
                Bad(path, reader);
            BorderEdge b;
            b.material = static_cast<std::uint8_t>(v[0]);
            b.boundary = static_cast<std::uint8_t>(v[1]);
            b.zone = v[2] - 1;
            b.start = v[3] - 1;
            b.end = v[4] - 1;
            // Each B line sets its boundary colour's radiation zone, so when one colour has
            // several, the last line read wins.
            m.colours[b.boundary].radiationZone = b.zone;
            // Edges without a zone are left out of zoneEdges.
            if (b.zone >= 0)
                ++mesh.zoneEdges[static_cast<std::size_t>(b.zone)];
            mesh.borders.push_back(b);
        }
    }
    // Every count of the D line must be met exactly; a short file is a syntax error.
    if (!counted || static_cast<long long>(mesh.points.size()) != points ||
        static_cast<long long>(mesh.triangles.size()) != triangles ||
        static_cast<long long>(mesh.borders.size()) != borders)
        Bad(path, reader);
    for (ColourRecord& r : m.colours) {
        r.firstTriangle = 0;
        r.triangleCount = 0;
    }
    // Walking backwards leaves firstTriangle at the lowest index of each colour, and triangleCount
    // counts them all: colour 5 at triangles 2, 7 and 9 gives first 2 and count 3.
    for (std::size_t t = mesh.triangles.size(); t-- > 0;) {
        ColourRecord& r = m.colours[mesh.triangles[t].colour];
        r.firstTriangle = static_cast<std::uint32_t>(t);
        ++r.triangleCount;
    }
}

PointTriangles ListPointTriangles(const Mesh& mesh)
{
    PointTriangles at;
    std::vector<std::int32_t>& start = at.start;
    // Points are listed in CSR form: the triangles at point p are list[start[p]] up to
    // list[start[p+1]], in increasing order; three triangles at point 0 give start[1] = 3.
    start.assign(mesh.points.size() + 1, 0);
    for (const MeshTriangle& t : mesh.triangles)
        for (std::int32_t v : t.v)
            ++start[static_cast<std::size_t>(v) + 1];
    for (std::size_t p = 0; p < mesh.points.size(); ++p)
        start[p + 1] += start[p];
    at.list.assign(static_cast<std::size_t>(start.back()), 0);
    // fill holds a write cursor per point, starting at that point's first slot.
    std::vector<std::int32_t> fill(start.begin(), start.end() - 1);
    for (std::size_t t = 0; t < mesh.triangles.size(); ++t)
        for (std::int32_t v : mesh.triangles[t].v)
            at.list[static_cast<std::size_t>(fill[static_cast<std::size_t>(v)]++)] = static_cast<std::int32_t>(t);
    return at;
}

void BuildMeshNeighbours(Mesh& mesh, EngineHost& host)
{
    const std::size_t n = mesh.triangles.size();
    const PointTriangles at = ListPointTriangles(mesh);
    const std::vector<std::int32_t>& start = at.start;
    const std::vector<std::int32_t>& list = at.list;
    // -1 means no neighbour across that side, as on the mesh's outer edge.
    mesh.neighbours.assign(n, {-1, -1, -1});
    EscPoll poll(host, 500);
    for (std::size_t t = 0; t < n; ++t) {
        poll.Step();
        const MeshTriangle& a = mesh.triangles[t];
        for (int k = 0; k < 3; ++k) {
            // A side already paired from the other triangle's turn is skipped.
            if (mesh.neighbours[t][static_cast<std::size_t>(k)] != -1)
                continue;
            // Side k runs from v[k] to v[k+1]; a neighbour holds the same side the other way
            // round, from q to p, so only triangles at q are searched.
            const std::int32_t p = a.v[k], q = a.v[(k + 1) % 3];
            // The first other triangle at q with the side q→p.
            for (std::int32_t i = start[static_cast<std::size_t>(q)]; i < start[static_cast<std::size_t>(q) + 1]; ++i) {
                const std::int32_t u = list[static_cast<std::size_t>(i)];
                if (static_cast<std::size_t>(u) == t)
                    continue;
                const MeshTriangle& b = mesh.triangles[static_cast<std::size_t>(u)];
                int side = -1;
                for (int j = 0; j < 3; ++j)
                    if (b.v[j] == q && b.v[(j + 1) % 3] == p)
                        side = j;
                // A side the other triangle has already paired is passed over, so each side joins
                // at most one other, and a side running the same way, p to q, is never matched.
                if (side < 0 || mesh.neighbours[static_cast<std::size_t>(u)][static_cast<std::size_t>(side)] != -1)
                    continue;
                mesh.neighbours[t][static_cast<std::size_t>(k)] = u;
                mesh.neighbours[static_cast<std::size_t>(u)][static_cast<std::size_t>(side)] = static_cast<std::int32_t>(t);
                break;
            }
        }
    }
}

} // namespace dralo
