// Reading a DXF drawing: group pairs (a code line and a value line), the
// header's extents, the layer files, and the entities reduced to straight
// segments.
#include "common/core/KeywordLineReader.h"
#include "common/core/NumberText.h"
#include "dralo/model/import/DxfDrawing.h"
#include "dralo/model/store/Errors.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <numbers>

namespace dralo {

// True only when all four values are finite and the box has a positive width and height; the NaN
// values ReadDxfHeader starts from fail here, so extents missing from the header count as
// unusable.
bool DxfExtents::Usable() const
{
    return std::isfinite(xmin) && std::isfinite(ymin) && std::isfinite(xmax) && std::isfinite(ymax) &&
           xmax > xmin && ymax > ymin;
}

namespace {

constexpr double kPi = std::numbers::pi;
// Most chords of one arc: more than any arc inside a bitmap of 32767 pixels
// a side can use at one chord per pixel.
constexpr double kMaxChordsPerArc = 262144;

// One group: its code and value (text, real or integer by the code).
struct Group {
    // -1 matches no group code, so a Group that has never been filled, like the first `previous`
    // in the readers, never passes Is().
    int code = -1;
    std::string text;
    double real = 0;
    bool finite = true; // the value parsed (a real: finite within the float range)
    int integer = 0;
    int line = 0; // of the value in the file

    // Codes 10 to 59 carry coordinates, radii, angles and bulges; Next parses only these as reals,
    // codes 0 to 9 as text and 60 to 99 as integers.
    bool IsReal() const { return code >= 10 && code <= 59; }
};

class GroupReader {
  public:
    // The path is kept so that a NUL line found later can be reported as a Syntax error naming the
    // file.
    bool Open(const std::string& path)
    {
        m_path = path;
        return m_reader.Open(path);
    }
    // The next group; false at the end of the file. A line holding a NUL
    // byte is a syntax error at its line.
    bool Next(Group& g)
    {
        // Lines are skipped until one holds only an integer, and the line after that is always
        // taken as its value, whatever it holds; a skipped line therefore moves the pairing of
        // code and value lines by one.
        for (;;) {
            int key = -1;
            common::LineStatus st = m_reader.ReadKeywordLine({}, 0, key);
            if (st == common::LineStatus::End)
                return false;
            RefuseNul(st);
            if (st == common::LineStatus::TooLong)
                continue;
            const char* p = m_reader.Value();
            int code = 0;
            if (!common::ScanInt(p, code) || *common::detail::SkipBlanks(p) != '\0')
                continue; // not a group code
            // End of file right after a code line drops that code; no group is returned for it.
            st = m_reader.ReadKeywordLine({}, 0, key);
            if (st == common::LineStatus::End)
                return false;
            RefuseNul(st);
            g.code = code;
            g.text.clear();
            g.real = 0;
            g.finite = true;
            g.integer = 0;
            // The value line's number is the one Syntax errors report for a bad real.
            g.line = m_reader.LineCounter();
            // A value line too long to read still ends the group, so the pairs after it stay
            // aligned; the group is marked not finite with an empty value, which makes a real code
            // fatal in a drawn entity.
            if (st == common::LineStatus::TooLong) {
                g.finite = false;
                return true;
            }
            const char* v = m_reader.Value();
            // Codes outside 0 to 99 keep only their code and line, with an empty value that counts
            // as finite.
            if (code >= 0 && code <= 9) {
                g.text.assign(m_reader.ValueView());
            } else if (g.IsReal()) {
                // A real that fails to parse, or parses to a value outside the float range, is
                // marked not finite.
                g.finite = common::ScanDouble(v, g.real) && common::FiniteAsFloat(g.real);
            } else if (code >= 60 && code <= 99) {
                g.finite = common::ScanInt(v, g.integer);
            }
            return true;
        }
    }

  private:
    // The Refused status is the NUL case; it becomes a Syntax error at the current line.
    void RefuseNul(common::LineStatus st) const
    {
        if (st == common::LineStatus::Refused)
            throw EngineError::Syntax(m_path, m_reader.LineCounter());
    }

    // A long line is one line, so that the code and value lines after it
    // keep their pairs.
    common::KeywordLineReader m_reader{common::LeadingSpaces::Keep, common::LongLines::Refuse};
    std::string m_path;
};

// Trims the blanks a text value may carry around a name.
std::string_view Trimmed(const std::string& s)
{
    // Only spaces and tabs are trimmed, e.g. " LINE\t" gives "LINE"; the view points into s, so s
    // must outlive it.
    std::size_t a = 0, b = s.size();
    while (a < b && (s[a] == ' ' || s[a] == '\t'))
        ++a;
    while (b > a && (s[b - 1] == ' ' || s[b - 1] == '\t'))
        --b;
    return std::string_view(s).substr(a, b - a);
}

bool Is(const Group& g, int code, std::string_view text)
{
    return g.code == code && Trimmed(g.text) == text;
}

// The groups of one entity, up to the next code 0.
struct Entity {
    // The trimmed text of the code-0 group that opened the entity.
    std::string kind;
    std::vector<Group> groups;
    // False when any real or integer group of the entity failed to parse.
    bool finite = true;
    int badRealLine = 0; // the first real that is not a number within the float range

    // The first group with the code wins; repeated codes such as the vertex groups of an
    // LWPOLYLINE are read from `groups` directly instead.
    const Group* Find(int code) const
    {
        for (const Group& g : groups)
            if (g.code == code)
                return &g;
        return nullptr;
    }
    // An absent group gives the fallback, so a LINE without code 11 ends at x = 0.
    double Real(int code, double fallback = 0) const
    {
        const Group* g = Find(code);
        return g ? g->real : fallback;
    }
};

// The entities reduced to segments (a VERTEX belongs to its POLYLINE).
bool IsDrawn(std::string_view kind)
{
    // Decides both whether a bad real is fatal and whether SegmentBuilder turns the entity into
    // segments.
    return kind == "LINE" || kind == "LWPOLYLINE" || kind == "POLYLINE" || kind == "VERTEX" || kind == "CIRCLE" ||
           kind == "ARC" || kind == "ELLIPSE" || kind == "INSERT";
}

// Turns entities into segments for the drawing or the block being defined.
class SegmentBuilder {
  public:
    // An s of 0 or less selects the bounds pass, in which top-level segments only widen the
    // drawing's bounds and are never stored.
    SegmentBuilder(DxfDrawing& d, double s, const DxfLimits& limits) : m_drawing(d), m_s(s), m_limits(limits) {}

    void Entity(const Entity& e);
    // An unfinished BLOCK does not outlast its section: entities after the section's end go to the
    // drawing again.
    void EndSection() { m_block = nullptr; }

  private:
    // Blocks live in m_blocks under their trimmed names; a std::map keeps each element's address
    // while others are added, so m_block stays valid.
    struct Block {
        std::string name;
        std::vector<DxfSegment> segments;
        // Levels of insertion inside it: 0 for a block of plain entities.
        int depth = 0;
    };
    // The bulge belongs to the edge from this vertex to the next one.
    struct Vertex {
        double x, y, bulge;
    };

    // An entity without a layer group gets -1: Add drops such segments at top level but keeps them
    // inside blocks, where an INSERT may give them its own layer.
    int LayerOf(const dralo::Entity& e)
    {
        const Group* g = e.Find(8);
        return g ? FindOrAddLayer(m_drawing.layers, g->text) : -1;
    }
    void Add(double x1, double y1, double x2, double y2, int layer);
    void Line(const dralo::Entity& e, int layer);
    void Polyline(const std::vector<Vertex>& v, bool closed, bool joinLast, int layer);
    void LwPolyline(const dralo::Entity& e, int layer);
    void Circle(const dralo::Entity& e, int layer);
    void Arc(const dralo::Entity& e, int layer);
    void Ellipse(const dralo::Entity& e, int layer);
    void Insert(const dralo::Entity& e, int layer);
    void BulgeArc(double x1, double y1, double x2, double y2, double b, int layer);
    void FlushPolyline();
    // Chords of an arc of radius r sweeping `angle`: the chord rule of the
    // scale, at most one chord per pixel of arc.
    double Chords(double r, double angle) const;

    DxfDrawing& m_drawing;
    double m_s;
    const DxfLimits& m_limits;
    std::map<std::string, Block> m_blocks;
    Block* m_block = nullptr;
    // Segments held by the blocks and the drawing together, and segments
    // inserted from blocks so far (also when only the bounds are wanted):
    // each at most the segment limit, so that blocks inserting each other
    // in a chain (every level doubling) end the import early.
    std::size_t m_stored = 0;
    std::size_t m_inserted = 0;
    // The POLYLINE whose VERTEX records are being read.
    bool m_inPolyline = false;
    bool m_polylineClosed = false;
    bool m_polylineFinite = true;
    int m_polylineLayer = -1;
    std::vector<Vertex> m_vertices;
};

// In the bounds pass a full turn gets 64 chords. Otherwise alpha is half the angle of a chord
// whose sagitta is half a pixel (r·(1 - cos alpha) = s/2): for r = 50·s, cos alpha = 0.99, alpha ≈
// 0.1415, and a full turn takes ceil(2π / 0.283) = 23 chords, below the 314 of the
// one-chord-per-pixel cap.
double SegmentBuilder::Chords(double r, double angle) const
{
    if (!(angle > 0))
        return 1;
    double n;
    if (m_s <= 0) {
        n = std::ceil(angle / (2 * kPi / 64));
    } else {
        const double alpha = std::acos(std::clamp(1.0 - m_s / (2 * r), -1.0, 1.0));
        // Alpha is 0 when s/(2r) is too small to change 1.0, a very large radius; then only the
        // per-pixel cap and kMaxChordsPerArc bound n.
        n = alpha > 0 ? std::ceil(angle / (2 * alpha)) : kMaxChordsPerArc;
        n = std::min(n, std::ceil(std::abs(r) * angle / m_s));
    }
    return std::clamp(n, 1.0, kMaxChordsPerArc);
}

// Segments of a block are stored in both passes, so that INSERTs can still widen the bounds in the
// bounds pass.
void SegmentBuilder::Add(double x1, double y1, double x2, double y2, int layer)
{
    // Points beyond the range of the drawing's numbers (a block scaled up
    // in nested insertions) lie beyond any extents: they add nothing.
    if (!common::FiniteAsFloat(x1) || !common::FiniteAsFloat(y1) || !common::FiniteAsFloat(x2) ||
        !common::FiniteAsFloat(y2))
        return;
    const DxfSegment seg{x1, y1, x2, y2, layer};
    std::vector<DxfSegment>& to = m_block ? m_block->segments : m_drawing.segments;
    if (!m_block) {
        if (layer < 0)
            return;
        if (m_s <= 0) { // only the bounds of the drawing
            DxfExtents& b = m_drawing.bounds;
            // The first point seeds the box, and the min and max then take in both ends, so a
            // single segment from (0,0) to (4,2) gives xmin 0, xmax 4, ymin 0, ymax 2.
            if (!m_drawing.haveBounds)
                b = {x1, y1, x1, y1};
            m_drawing.haveBounds = true;
            b.xmin = std::min({b.xmin, x1, x2});
            b.xmax = std::max({b.xmax, x1, x2});
            b.ymin = std::min({b.ymin, y1, y2});
            b.ymax = std::max({b.ymax, y1, y2});
            return;
        }
    }
    // m_stored counts the blocks' and the drawing's stored segments together; DxfTooLarge is
    // turned into a Memory error by ImportDxfFile.
    if (m_stored >= m_limits.maxSegments)
        throw DxfTooLarge{};
    to.push_back(seg);
    ++m_stored;
}

void SegmentBuilder::Line(const dralo::Entity& e, int layer)
{
    Add(e.Real(10), e.Real(20), e.Real(11), e.Real(21), layer);
}

// The bulge gives the sagitta h = b·c/2; t is the signed distance from the chord's middle to the
// centre along the left normal (-dy, dx)/c, and r = |h + t|. For c = 2 and b = 1: h = 1, t = 4/8 -
// 0.5 = 0, r = 1, so the centre is the chord's middle and the arc is a half circle.
void SegmentBuilder::BulgeArc(double x1, double y1, double x2, double y2, double b, int layer)
{
    const double dx = x2 - x1, dy = y2 - y1;
    const double c = std::sqrt(dx * dx + dy * dy);
    // A zero-length chord adds nothing, whatever its bulge.
    if (c == 0)
        return;
    if (b == 0) {
        Add(x1, y1, x2, y2, layer);
        return;
    }
    const double h = b * c / 2;
    const double t = c * c / (8 * h) - h / 2;
    const double r = std::abs(h + t);
    // A radius under one pixel, or one that is not a number, is drawn as its chord; in the bounds
    // pass any radius passes this test.
    if (!(r >= m_s) || !std::isfinite(r)) {
        Add(x1, y1, x2, y2, layer);
        return;
    }
    const double cx = (x1 + x2) / 2 + t * (-dy) / c, cy = (y1 + y2) / 2 + t * dx / c;
    // acos gives the angle at the centre; |b| <= 1 takes the minor arc and a larger bulge the
    // major one, so b = 1 is exactly a half turn.
    double theta = 2 * std::acos(std::clamp(t / r, -1.0, 1.0));
    const double small = std::min(theta, 2 * kPi - theta);
    theta = std::abs(b) <= 1 ? small : 2 * kPi - small;
    if (m_s > 0) {
        const double alpha = std::acos(std::clamp(1.0 - m_s / (2 * r), -1.0, 1.0));
        // When one chord already keeps within half a pixel of the arc, the chord alone is drawn.
        if (2 * alpha >= theta) {
            Add(x1, y1, x2, y2, layer);
            return;
        }
    }
    const double n = Chords(r, theta);
    // acos gives the start angle in 0 to π; a start point below the centre negates it.
    double a0 = std::acos(std::clamp((x1 - cx) / r, -1.0, 1.0));
    if (y1 < cy)
        a0 = -a0;
    // A positive bulge steps the angle upwards and a negative one downwards.
    const double step = (b > 0 ? 1 : -1) * theta / n;
    double px = x1, py = y1;
    // Only n - 1 points are computed; the last chord ends on (x2, y2) itself, so the next edge of
    // a polyline joins without a gap.
    for (double i = 1; i < n; ++i) {
        const double a = a0 + i * step;
        const double qx = cx + r * std::cos(a), qy = cy + r * std::sin(a);
        Add(px, py, qx, qy, layer);
        px = qx;
        py = qy;
    }
    Add(px, py, x2, y2, layer);
}

// The loop draws every edge but the last; only joinLast adds the edge between the last two
// vertices and, for a closed polyline, the edge back to the first vertex.
void SegmentBuilder::Polyline(const std::vector<Vertex>& v, bool closed, bool joinLast, int layer)
{
    if (v.size() < 2)
        return;
    for (std::size_t i = 0; i + 2 < v.size(); ++i)
        BulgeArc(v[i].x, v[i].y, v[i + 1].x, v[i + 1].y, v[i].bulge, layer);
    if (!joinLast)
        return;
    const std::size_t last = v.size() - 1;
    BulgeArc(v[last - 1].x, v[last - 1].y, v[last].x, v[last].y, v[last - 1].bulge, layer);
    if (closed)
        BulgeArc(v[last].x, v[last].y, v[0].x, v[0].y, v[last].bulge, layer);
}

// Each code 10 starts a vertex; codes 20 and 42 fill in the latest one and are ignored before the
// first 10. The vertex count (90) must equal the vertices read for the last edge and the closing
// edge (flag bit 1) to be drawn.
void SegmentBuilder::LwPolyline(const dralo::Entity& e, int layer)
{
    std::vector<Vertex> v;
    int count = 0, flags = 0;
    for (const Group& g : e.groups) {
        if (g.code == 90)
            count = g.integer;
        else if (g.code == 70)
            flags = g.integer;
        else if (g.code == 10)
            v.push_back({g.real, 0, 0});
        else if (g.code == 20 && !v.empty())
            v.back().y = g.real;
        else if (g.code == 42 && !v.empty())
            v.back().bulge = g.real;
    }
    const bool joinLast = count > 1 && static_cast<std::size_t>(count) == v.size();
    Polyline(v, (flags & 1) != 0, joinLast, layer);
}

// Two half circles of bulge 1, left to right and back; a radius of 0 gives zero-length chords,
// which add nothing.
void SegmentBuilder::Circle(const dralo::Entity& e, int layer)
{
    const double cx = e.Real(10), cy = e.Real(20), r = e.Real(40);
    BulgeArc(cx - r, cy, cx + r, cy, 1, layer);
    BulgeArc(cx + r, cy, cx - r, cy, 1, layer);
}

// The angles are in degrees and the arc runs upwards from start to end; an end below the start
// wraps, so 350 to 10 sweeps 20 degrees.
void SegmentBuilder::Arc(const dralo::Entity& e, int layer)
{
    const double cx = e.Real(10), cy = e.Real(20), r = e.Real(40);
    const double start = e.Real(50) * kPi / 180, end = e.Real(51) * kPi / 180;
    double sweep = end - start;
    if (sweep < 0)
        sweep += 2 * kPi;
    const double n = Chords(r, sweep);
    double px = cx + r * std::cos(start), py = cy + r * std::sin(start);
    for (double i = 1; i <= n; ++i) {
        const double a = start + i * sweep / n;
        const double qx = cx + r * std::cos(a), qy = cy + r * std::sin(a);
        Add(px, py, qx, qy, layer);
        px = qx;
        py = qy;
    }
}

// (mx, my) is the major axis from the centre and ratio scales the perpendicular axis; parameters
// 41 and 42 are taken in radians. The chord count uses the longer of the two axes as radius.
void SegmentBuilder::Ellipse(const dralo::Entity& e, int layer)
{
    const double cx = e.Real(10), cy = e.Real(20), mx = e.Real(11), my = e.Real(21);
    const double ratio = e.Real(40), start = e.Real(41), end = e.Real(42);
    double sweep = end - start;
    if (sweep < 0)
        sweep += 2 * kPi;
    double r = std::sqrt(mx * mx + my * my);
    if (ratio > 1)
        r *= ratio;
    const double n = Chords(r, sweep);
    auto point = [&](double t, double& x, double& y) {
        x = cx + mx * std::cos(t) + ratio * -my * std::sin(t);
        y = cy + my * std::cos(t) + ratio * mx * std::sin(t);
    };
    double px, py;
    point(start, px, py);
    for (double i = 1; i <= n; ++i) {
        double qx, qy;
        point(start + i * sweep / n, qx, qy);
        Add(px, py, qx, qy, layer);
        px = qx;
        py = qy;
    }
}

// The insert point (10, 20), scales (41, 42, default 1) and rotation (50, degrees) map a block
// point (x, y) to px + sx·cos·x - sy·sin·y, py + sx·sin·x + sy·cos·y; e.g. (1, 0) scaled 2 and
// turned 90 degrees lands at (px, py + 2).
void SegmentBuilder::Insert(const dralo::Entity& e, int layer)
{
    const Group* name = e.Find(2);
    if (!name)
        return;
    const auto found = m_blocks.find(std::string(Trimmed(name->text)));
    // A block inserted into itself while it is being defined adds nothing.
    if (found == m_blocks.end() || &found->second == m_block)
        return;
    const Block& inserted = found->second;
    if (inserted.depth + 1 > kMaxDxfInsertDepth)
        throw DxfTooLarge{};
    // The block being defined becomes one level deeper than any block it inserts, so chains are
    // measured against kMaxDxfInsertDepth when they are inserted again.
    if (m_block)
        m_block->depth = std::max(m_block->depth, inserted.depth + 1);
    m_inserted += inserted.segments.size();
    if (m_inserted > m_limits.maxSegments || m_stored + inserted.segments.size() > m_limits.maxSegments)
        throw DxfTooLarge{};
    const double px = e.Real(10), py = e.Real(20), sx = e.Real(41, 1), sy = e.Real(42, 1);
    const double a = e.Real(50) * kPi / 180;
    const double ca = std::cos(a), sa = std::sin(a);
    // A copy: the block may be the one receiving the segments.
    const std::vector<DxfSegment> segments = inserted.segments;
    for (const DxfSegment& s : segments) {
        // An INSERT with a layer puts every copied segment on that layer; without one, each
        // segment keeps its own, and segments still at -1 are then dropped at top level.
        const int l = layer >= 0 ? layer : s.layer;
        Add(px + sx * ca * s.x1 - sy * sa * s.y1, py + sx * sa * s.x1 + sy * ca * s.y1,
            px + sx * ca * s.x2 - sy * sa * s.y2, py + sx * sa * s.x2 + sy * ca * s.y2, l);
    }
}

// Called on any entity other than a VERTEX, so the polyline ends at its SEQEND or at whatever
// follows; a polyline with any unparsed integer in its header or vertices is dropped whole.
void SegmentBuilder::FlushPolyline()
{
    if (!m_inPolyline)
        return;
    m_inPolyline = false;
    if (m_polylineFinite)
        Polyline(m_vertices, m_polylineClosed, m_vertices.size() >= 2, m_polylineLayer);
    m_vertices.clear();
}

// Entities arrive in file order; the state between calls is the open POLYLINE and the block being
// defined.
void SegmentBuilder::Entity(const dralo::Entity& e)
{
    if (e.kind == "VERTEX" && m_inPolyline) {
        if (!e.finite)
            m_polylineFinite = false;
        else
            m_vertices.push_back({e.Real(10), e.Real(20), e.Real(42)});
        return;
    }
    FlushPolyline();
    if (e.kind == "BLOCK") {
        const Group* name = e.Find(2);
        Block& b = m_blocks[name ? std::string(Trimmed(name->text)) : std::string()];
        b.name = name ? std::string(Trimmed(name->text)) : std::string();
        // A block defined again under the same name drops its earlier segments and gives their
        // count back to m_stored.
        m_stored -= b.segments.size();
        b.segments.clear();
        b.depth = 0;
        m_block = &b;
        return;
    }
    if (e.kind == "ENDBLK") {
        m_block = nullptr;
        return;
    }
    if (!IsDrawn(e.kind) || e.kind == "VERTEX") // a VERTEX outside a POLYLINE adds nothing
        return;
    const int layer = LayerOf(e);
    // A POLYLINE only opens the collection; its segments are made by FlushPolyline on the
    // POLYLINE's own layer, whatever layers its vertices name.
    if (e.kind == "POLYLINE") {
        m_inPolyline = true;
        m_polylineFinite = e.finite;
        const Group* flags = e.Find(70);
        m_polylineClosed = flags && (flags->integer & 1);
        m_polylineLayer = layer;
        return;
    }
    if (!e.finite)
        return; // entities with an integer that does not parse are dropped
    if (e.kind == "LINE")
        Line(e, layer);
    else if (e.kind == "LWPOLYLINE")
        LwPolyline(e, layer);
    else if (e.kind == "CIRCLE")
        Circle(e, layer);
    else if (e.kind == "ARC")
        Arc(e, layer);
    else if (e.kind == "ELLIPSE")
        Ellipse(e, layer);
    else
        Insert(e, layer);
}

} // namespace

// Names are matched exactly as given; a new layer's colour and display mode come from its name
// when it follows the pattern, else from DxfLayer's defaults.
int FindOrAddLayer(std::vector<DxfLayer>& layers, std::string_view name)
{
    for (std::size_t i = 0; i < layers.size(); ++i)
        if (layers[i].name == name)
            return static_cast<int>(i);
    // Capacity grows by 200 entries at a time.
    if (layers.size() == layers.capacity())
        layers.reserve(layers.size() + 200);
    DxfLayer layer;
    layer.name.assign(name.substr(0, 255));
    // A name such as "012_2_WALL" gives display mode 2 from its fifth character and colour 12 from
    // its first three; the display digit must lie in 0 to 3 and the colour in 0 to 255.
    if (name.size() > 2) {
        if (name.size() > 5 && name[3] == '_' && name[5] == '_' && name[4] >= '0' && name[4] <= '3')
            layer.disp = name[4] - '0';
        const std::string head(name.substr(0, 3));
        const char* p = head.c_str();
        int colour = 0;
        if (common::ScanInt(p, colour) && colour >= 0 && colour <= 255)
            layer.colr = colour;
    }
    layers.push_back(std::move(layer));
    return static_cast<int>(layers.size() - 1);
}

// A name= line selects the layer, adding it when new, and the disp= and colr= lines after it set
// that layer; values before any name, unparsed or out of range are skipped. Settings read later
// override earlier ones.
void ReadLayerFile(const std::string& path, std::vector<DxfLayer>& layers)
{
    common::KeywordLineReader reader;
    if (!reader.Open(path))
        throw EngineError::FileOpen(path);
    int current = -1, key = -1;
    for (;;) {
        const common::LineStatus st = reader.ReadKeywordLine("name=disp=colr=", 5, key);
        if (st == common::LineStatus::End)
            break;
        if (st == common::LineStatus::Refused)
            throw EngineError::Syntax(path, reader.LineCounter());
        if (key < 0)
            continue;
        if (key == 0) {
            current = FindOrAddLayer(layers, reader.ValueView());
            continue;
        }
        const char* p = reader.Value();
        int v = 0;
        if (current < 0 || !common::ScanInt(p, v))
            continue;
        if (key == 1 && v >= kDxfLines && v <= kDxfHidden)
            layers[static_cast<std::size_t>(current)].disp = v;
        else if (key == 2 && v >= 0 && v <= 255)
            layers[static_cast<std::size_t>(current)].colr = v;
    }
}

// The header is found by a SECTION group followed by the name HEADER, and its reading stops at the
// next code-0 group; a file without a header leaves all four extents NaN.
void ReadDxfHeader(const std::string& path, DxfExtents& extents)
{
    extents = {std::nan(""), std::nan(""), std::nan(""), std::nan("")};
    GroupReader in;
    if (!in.Open(path))
        throw EngineError::FileOpen(path);
    Group g, previous;
    bool inHeader = false;
    double* x = nullptr;
    double* y = nullptr;
    while (in.Next(g)) {
        if (!inHeader) {
            inHeader = Is(g, 2, "HEADER") && Is(previous, 0, "SECTION");
            previous = g;
            continue;
        }
        if (g.code == 0)
            break; // ENDSEC
        if (g.code == 9) {
            const std::string_view name = Trimmed(g.text);
            // Any other variable clears both targets, so the 10 and 20 groups of other header
            // points are ignored.
            x = name == "$EXTMIN" ? &extents.xmin : name == "$EXTMAX" ? &extents.xmax : nullptr;
            y = name == "$EXTMIN" ? &extents.ymin : name == "$EXTMAX" ? &extents.ymax : nullptr;
        } else if (x && (g.code == 10 || g.code == 20)) {
            if (!g.finite)
                throw EngineError::Syntax(path, g.line);
            *(g.code == 10 ? x : y) = g.real;
        }
    }
}

// Only the BLOCKS and ENTITIES sections are read; each entity collects its groups until the next
// code 0 and is then passed to the builder, and groups before a section's first entity are
// ignored.
void ReadDxfEntities(const std::string& path, double s, DxfDrawing& drawing, const DxfLimits& limits)
{
    GroupReader in;
    if (!in.Open(path))
        throw EngineError::FileOpen(path);
    SegmentBuilder builder(drawing, s, limits);
    Group g, previous;
    bool inSection = false;
    Entity entity;
    bool haveEntity = false;
    while (in.Next(g)) {
        if (!inSection) {
            // The section name must be the group right after a SECTION group of code 0.
            inSection = Is(previous, 0, "SECTION") && (Is(g, 2, "BLOCKS") || Is(g, 2, "ENTITIES"));
            previous = g;
            continue;
        }
        if (g.code != 0) {
            if (haveEntity) {
                // An unparsed integer only drops the entity; an unparsed real in a drawn entity
                // fails the import, even inside a block that is never inserted.
                if (!g.finite && (g.IsReal() || (g.code >= 60 && g.code <= 99)))
                    entity.finite = false;
                if (!g.finite && g.IsReal() && entity.badRealLine == 0)
                    entity.badRealLine = g.line;
                entity.groups.push_back(g);
            }
            continue;
        }
        if (haveEntity) {
            // A drawn entity's coordinates, radii, angles and bulges must be
            // numbers a drawing can hold.
            if (entity.badRealLine > 0 && IsDrawn(entity.kind))
                throw EngineError::Syntax(path, entity.badRealLine);
            builder.Entity(entity);
        }
        const std::string_view kind = Trimmed(g.text);
        if (kind == "ENDSEC") {
            // The ENDSEC entity flushes a POLYLINE left open before the section's block state is
            // cleared.
            builder.Entity(Entity{"ENDSEC", {}, true, 0});
            builder.EndSection();
            inSection = false;
            haveEntity = false;
            previous = g;
            continue;
        }
        entity = Entity{std::string(kind), {}, true, 0};
        haveEntity = true;
    }
    if (haveEntity) {
        if (entity.badRealLine > 0 && IsDrawn(entity.kind))
            throw EngineError::Syntax(path, entity.badRealLine);
        builder.Entity(entity);
    }
    // The EOF entity flushes a POLYLINE that is still open at the end of the file.
    builder.Entity(Entity{"EOF", {}, true, 0});
}

} // namespace dralo
