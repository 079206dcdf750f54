// Split Zones. All fills are the 4-connected fill of the model (neighbours
// up, left, right, down, an explicit stack); scans in row order visit the
// rows from the top and each row from the left.
#include "dralo/model/editing/SplitZones.h"

#include "dralo/model/editing/ColourEdits.h"
#include "dralo/model/editing/Dissolve.h"
#include "dralo/model/store/BoundaryEdges.h"
#include "dralo/model/store/ColourQueries.h"
#include "dralo/model/store/EngineHost.h"
#include "dralo/model/store/Errors.h"
#include "dralo/model/store/FloodFill.h"
#include "dralo/model/store/PixelLengths.h"
#include "dralo/model/store/Statistics.h"

#include <algorithm>
#include <cmath>

namespace dralo {

namespace {

// Colour numbers ran out.
struct OutOfColours {};

// Fills the zone of the pixel's own colour with value and returns its pixels.
std::vector<std::int64_t> FillZone(BitmapModel& m, std::int64_t start, std::uint8_t value, FillWork& work)
{
    std::vector<std::int64_t> pixels;
    std::uint8_t* px = m.pixels.data();
    // The colour is read before the fill starts, so the test still compares against the zone's
    // first colour while its pixels are repainted. The indices come back in fill order, for
    // callers to count or repaint.
    const std::uint8_t colour = px[start];
    Fill4(
        m, start, work, [px, colour](std::int64_t n) { return px[n] == colour; },
        [&](std::int64_t n) {
            px[n] = value;
            pixels.push_back(n);
            return true;
        });
    return pixels;
}

void Paint(BitmapModel& m, const std::vector<std::int64_t>& pixels, std::uint8_t value)
{
    for (std::int64_t p : pixels)
        m.pixels[static_cast<std::size_t>(p)] = value;
}

// The next free colour from g; OutOfColours when all are present.
int NextFreeColour(const BitmapModel& m, int g)
{
    // The answer of FindFreeColour is checked again: a present colour means none was free. The
    // throw unwinds to the catch in SplitZonesByCores or SplitZonesDirect.
    const int f = FindFreeColour(m, g);
    if (m.colours[static_cast<std::size_t>(f)].present)
        throw OutOfColours{};
    return f;
}

// Turns into b the pixels of a, within a's box, that lie closer than r to a boundary edge of a:
// the skin of a. CollectColourEdges reads m.edges, so the edges must be built for the current
// pixels first.
void RecolourNearEdges(BitmapModel& m, int a, int b, int r)
{
    const ColourEdges edges = CollectColourEdges(m, a);
    const ColourRecord& box = m.colours[static_cast<std::size_t>(a)];
    if (!box.present)
        return;
    for (std::int32_t y = box.minY; y <= box.maxY; ++y)
        for (std::int32_t x = box.minX; x <= box.maxX; ++x) {
            std::uint8_t& p = m.pixels[static_cast<std::size_t>(PixelIndex(m, x, y))];
            if (p == a && (IsNearVerticalEdge(edges, x, y, r) || IsNearHorizontalEdge(edges, x, y, r)))
                p = static_cast<std::uint8_t>(b);
        }
}

// The opposite of RecolourNearEdges. Near b's edges, pixels of a, and pixels of any colour still
// marked inProcess, become b. In SplitZonesByCores this lets the largest core take skin and also
// pixels of cores not yet handled.
void GrowNearEdges(BitmapModel& m, int a, int b, int r)
{
    const ColourEdges edges = CollectColourEdges(m, b);
    const ColourRecord& box = m.colours[static_cast<std::size_t>(b)];
    if (!box.present)
        return;
    // The box of b is widened by r on every side, because the pixels to be taken lie outside it.
    // It is then clamped to the bitmap.
    const std::int32_t x0 = std::max(0, box.minX - r), x1 = std::min(m.width - 1, box.maxX + r);
    const std::int32_t y0 = std::max(0, box.minY - r), y1 = std::min(m.height - 1, box.maxY + r);
    for (std::int32_t y = y0; y <= y1; ++y)
        for (std::int32_t x = x0; x <= x1; ++x) {
            std::uint8_t& p = m.pixels[static_cast<std::size_t>(PixelIndex(m, x, y))];
            if (p != b && (p == a || m.colours[p].inProcess) &&
                (IsNearVerticalEdge(edges, x, y, r) || IsNearHorizontalEdge(edges, x, y, r)))
                p = static_cast<std::uint8_t>(b);
        }
}

// The first 4-neighbour of colour b in the order left, right, up, down; -1 when none.
std::int64_t FirstNeighbourOf(const BitmapModel& m, std::int64_t p, int b)
{
    // The pixel index is split back into x and y with the bitmap width.
    const std::int64_t w = m.width, x = p % w, y = p / w;
    const std::int64_t n[4][2] = {{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}};
    for (const auto& v : n)
        if (GetPixelColour(m, v[0], v[1]) == b)
            return v[0] + v[1] * w;
    return -1;
}

// Thin zones of a that hang on one zone of b join it: a zone of a with N
// pixels and K pixels touching b, all of whose contacts touch the same zone
// of b, is filled with b when N < q K (q = r div 2, at least 1).
void MarkInterconnections(BitmapModel& m, int a, int b, int r)
{
    const ColourRecord box = m.colours[static_cast<std::size_t>(a)];
    if (!box.present)
        return;
    // Example: r = 5 gives q = 2, while r = 1 still gives 1.
    const int q = std::max(1, r / 2);
    // Zone numbers of the pixels of b, given as zones are met.
    std::vector<std::int32_t> zoneOf(static_cast<std::size_t>(PixelTotal(m)), 0);
    std::int32_t zones = 0;
    FillWork bWork, aWork;
    bWork.Reset(m);
    aWork.Reset(m);
    std::uint8_t* px = m.pixels.data();
    // The zone of b through p is numbered lazily, by one fill the first time any of its pixels is
    // asked about.
    auto zoneAt = [&](std::int64_t p) {
        if (zoneOf[static_cast<std::size_t>(p)] == 0) {
            const std::int32_t id = ++zones;
            Fill4(
                m, p, bWork, [&](std::int64_t n) { return px[n] == b; },
                [&](std::int64_t n) {
                    zoneOf[static_cast<std::size_t>(n)] = id;
                    return true;
                });
        }
        return zoneOf[static_cast<std::size_t>(p)];
    };
    for (std::int32_t x = box.minX; x <= box.maxX; ++x)
        for (std::int32_t y = box.minY; y <= box.maxY; ++y) {
            const std::int64_t p = PixelIndex(m, x, y);
            // aWork.visited marks a pixels whose zone has already been judged, so each zone of a
            // is judged once.
            if (px[p] != a || aWork.visited[static_cast<std::size_t>(p)])
                continue;
            const std::int64_t seed = FirstNeighbourOf(m, p, b);
            // A start pixel without a b neighbour is skipped but not marked, so its zone is tried
            // again from a later pixel that touches b.
            if (seed < 0)
                continue;
            const std::int32_t seedZone = zoneAt(seed);
            std::vector<std::int64_t> zone;
            std::int64_t contacts = 0;
            bool oneZone = true;
            // Each pixel of the zone counts as at most one contact, and only its first b neighbour
            // decides which zone it touches.
            Fill4(
                m, p, aWork, [&](std::int64_t n) { return px[n] == a; },
                [&](std::int64_t n) {
                    zone.push_back(n);
                    const std::int64_t touch = FirstNeighbourOf(m, n, b);
                    if (touch >= 0) {
                        ++contacts;
                        if (zoneAt(touch) != seedZone)
                            oneZone = false;
                    }
                    return true;
                });
            // Zero contacts makes the test below fail for any zone, because a zone has at least
            // one pixel.
            if (!oneZone)
                contacts = 0;
            // Example: r = 6 gives q = 3. A zone of 10 pixels with 4 contacts has 10 < 12, so it
            // joins b.
            if (static_cast<std::int64_t>(zone.size()) < q * contacts) {
                Paint(m, zone, static_cast<std::uint8_t>(b));
                // The joined pixels take the seed zone's number, so later zones of a that touch
                // them count them as that same zone of b instead of a new one.
                for (std::int64_t n : zone)
                    zoneOf[static_cast<std::size_t>(n)] = seedZone;
            }
        }
}

// The colour's zone holding its first pixel met column by column from the
// left of its box, within a column from the top.
std::int64_t FirstPixelByColumns(const BitmapModel& m, int c)
{
    const ColourRecord& r = m.colours[static_cast<std::size_t>(c)];
    for (std::int32_t x = r.minX; x <= r.maxX; ++x)
        for (std::int32_t y = r.minY; y <= r.maxY; ++y)
            if (GetPixelColour(m, x, y) == c)
                return PixelIndex(m, x, y);
    // -1 when the box holds no pixel of c, for example after the colour was grown away.
    return -1;
}

// Stage 3 over the pixels of the given colours: every zone gets the next
// free colour from g with c's properties, zones under `szps` pixels the
// small-zone colour (the next zone then takes the same number).
void NumberZones(BitmapModel& m, const SplitZonesSettings& st, int properties, int c1, int c2, int& g,
                 bool markNew)
{
    // Pixels are scanned in index order, and each unvisited pixel of c1 or c2 starts a zone. A
    // small zone is repainted with szcs, so its number is free again and the next zone reuses g.
    // Example with szps = 5: a 3-pixel zone gets 12 and is then painted szcs, and the next zone
    // also takes 12.
    FillWork work;
    work.Reset(m);
    bool previousSmall = false;
    for (std::int64_t i = 0; i < PixelTotal(m); ++i) {
        const int colour = m.pixels[static_cast<std::size_t>(i)];
        if ((colour != c1 && colour != c2) || work.visited[static_cast<std::size_t>(i)])
            continue;
        if (!previousSmall)
            g = NextFreeColour(m, g);
        CopyColourProperties(m, properties, g);
        if (markNew)
            m.colours[static_cast<std::size_t>(g)].newMark = 1;
        const std::vector<std::int64_t> zone = FillZone(m, i, static_cast<std::uint8_t>(g), work);
        previousSmall = static_cast<std::int64_t>(zone.size()) < st.szps;
        if (previousSmall)
            Paint(m, zone, st.szcs);
    }
}

} // namespace

int GrooveRadius(const BitmapModel& m, const SplitZonesSettings& settings)
{
    // Example: a pixel size of 0.0005 with szig not 0 gives 0.005 / 0.0005 = 10, so r = 10. The
    // cap keeps the int conversion in range for very small pixel sizes.
    const double w = settings.szig == 0 ? 0.001 : 0.005;
    const double r = std::trunc(w / PixelSize(m) + 0.5);
    return r > 1e6 ? 1000000 : static_cast<int>(r);
}

ColourEdges CollectColourEdges(const BitmapModel& m, int c)
{
    ColourEdges e;
    // Only edges with c on either side are kept. A vertical edge stores its x in `at` and its y
    // range; a horizontal edge stores its y and its x range.
    for (const BoundaryEdge& b : m.edges) {
        if (b.left != c && b.right != c)
            continue;
        if (b.x1 == b.x2)
            e.vertical.push_back({b.x1, b.y1, b.y2});
        else
            e.horizontal.push_back({b.y1, b.x1, b.x2});
    }
    auto byFirst = [](const ColourEdges::Edge& a, const ColourEdges::Edge& b) { return a.at < b.at; };
    // Sorting by `at` lets NearEdges start with a binary search.
    std::sort(e.vertical.begin(), e.vertical.end(), byFirst);
    std::sort(e.horizontal.begin(), e.horizontal.end(), byFirst);
    return e;
}

namespace {

// Nearness to the edges of one list: `across` is the pixel's coordinate
// across the edges, `along` along them.
bool NearEdges(const std::vector<ColourEdges::Edge>& list, std::int64_t across, std::int64_t along, int r)
{
    // This is the first edge whose `at` exceeds across - r. The loop stops past across + r, so
    // only edges within r across the pixel are measured.
    const auto first = std::upper_bound(list.begin(), list.end(), across - r,
                                        [](std::int64_t v, const ColourEdges::Edge& e) { return v < e.at; });
    const std::int64_t r2 = static_cast<std::int64_t>(r) * r;
    for (auto it = first; it != list.end() && it->at <= across + r; ++it) {
        // The gap from the pixel's cell, which spans across to across + 1, to the edge line.
        // Example: pixel 5 with an edge at 8 gives 2; an edge at 5 gives 0.
        const std::int64_t g = it->at > across ? it->at - (across + 1) : across - it->at;
        const std::int64_t lo = std::min(it->from, it->to), hi = std::max(it->from, it->to);
        std::int64_t e = 0;
        // The gap along the edge, from the cell along..along+1 to the segment lo..hi. It is 0 when
        // they overlap.
        if (lo > along + 1)
            e = lo - (along + 1);
        else if (hi < along)
            e = along - hi;
        // Strict <, so with r = 3, g = 2 and e = 2 gives 8 < 9 and counts as near, but g = 3 and e
        // = 0 gives 9 and does not.
        if (g * g + e * e < r2)
            return true;
    }
    return false;
}

} // namespace

bool IsNearVerticalEdge(const ColourEdges& edges, std::int32_t x, std::int32_t y, int r)
{
    return NearEdges(edges.vertical, x, y, r);
}

bool IsNearHorizontalEdge(const ColourEdges& edges, std::int32_t x, std::int32_t y, int r)
{
    // For horizontal edges the roles swap: y lies across them and x along them.
    return NearEdges(edges.horizontal, y, x, r);
}

bool DeleteSmallZones(BitmapModel& m, const SplitZonesSettings& st, float hardMaterial, int c)
{
    // A switched-off step counts as success.
    if (st.szcl == 0 || st.szpc <= 0)
        return true;
    // Small zones are first gathered into a free colour f and then dissolved together. Without a
    // free colour, SplitZones stops before any change.
    const int f = FindFreeColour(m, c);
    if (m.colours[static_cast<std::size_t>(f)].present)
        return false;
    FillWork counted, filled;
    counted.Reset(m);
    filled.Reset(m);
    bool any = false;
    for (std::int64_t i = 0; i < PixelTotal(m); ++i) {
        if (m.pixels[static_cast<std::size_t>(i)] != c || counted.visited[static_cast<std::size_t>(i)])
            continue;
        // Filling c with c changes no pixel; it only counts the zone and marks it in `counted`.
        const std::int64_t n = FloodFillColourZone(m, i % m.width, i / m.width, static_cast<std::uint8_t>(c),
                                                   static_cast<std::uint8_t>(c), counted);
        // A zone of exactly szpc pixels counts as small.
        if (n <= st.szpc) {
            FloodFillColourZone(m, i % m.width, i / m.width, static_cast<std::uint8_t>(c),
                                static_cast<std::uint8_t>(f), filled);
            any = true;
        }
    }
    if (any) {
        DissolveColour(m, f, true, c, hardMaterial);
        ComputeColourStatistics(m);
    }
    return true;
}

bool SplitZonesByCores(BitmapModel& m, SplitZonesSettings& st, int c, int first)
{
    // The newMark flags are cleared so that the catch below undoes only the colours created by
    // this call.
    for (ColourRecord& r : m.colours)
        r.newMark = 0;
    try {
        int g = first;
        int d = c;
        int r = 0;
        // A radius below 1 turns grooves off in the settings themselves, and that change stays
        // after the call.
        if (st.szgr) {
            r = GrooveRadius(m, st);
            if (r < 1)
                st.szgr = 0;
        }
        if (st.szgr) {
            // d receives the skin of c; c keeps only the cores.
            d = NextFreeColour(m, c);
            // The boundaries as stage 1 left them.
            BuildColourBoundaryEdges(m);
            // The skin is taken from c, then the edges are rebuilt because the pixels have
            // changed.
            RecolourNearEdges(m, c, d, r);
            m.colours[static_cast<std::size_t>(d)].newMark = 1;
            BuildColourBoundaryEdges(m);
        }
        CopyColourProperties(m, c, d);
        m.colours[static_cast<std::size_t>(c)].present = 1;
        m.colours[static_cast<std::size_t>(d)].present = 1;
        m.colours[st.szcs].present = 1;
        for (ColourRecord& rec : m.colours)
            rec.inProcess = 0;
        // The cores, each a zone of its own.
        FillWork work;
        work.Reset(m);
        // Each connected core of c gets its own new colour, marked new and in process for the loop
        // below.
        for (std::int64_t i = 0; i < PixelTotal(m); ++i) {
            if (m.pixels[static_cast<std::size_t>(i)] != c || work.visited[static_cast<std::size_t>(i)])
                continue;
            g = NextFreeColour(m, g);
            CopyColourProperties(m, c, g);
            FillZone(m, i, static_cast<std::uint8_t>(g), work);
            m.colours[static_cast<std::size_t>(g)].newMark = 1;
            m.colours[static_cast<std::size_t>(g)].inProcess = 1;
        }
        // The loop below needs pixelCount from these statistics.
        ComputeColourStatistics(m);
        if (st.szgr) {
            // Each zone, the largest first, takes back its skin and the thin
            // pieces hanging on it.
            for (;;) {
                // Picks the in-process colour with the most pixels; on a tie the lower number
                // wins.
                int l = -1;
                for (int k = 0; k < kColourCount; ++k) {
                    const ColourRecord& rec = m.colours[static_cast<std::size_t>(k)];
                    if (rec.inProcess && rec.pixelCount > 0 &&
                        (l < 0 || rec.pixelCount > m.colours[static_cast<std::size_t>(l)].pixelCount))
                        l = k;
                }
                if (l < 0)
                    break;
                // Edges are rebuilt each round because the previous round recoloured pixels.
                BuildColourBoundaryEdges(m);
                GrowNearEdges(m, d, l, r);
                MarkInterconnections(m, d, l, r);
                ComputeColourStatistics(m);
                // A zone still under szps after growing loses only its zone through its first
                // pixel by columns, which goes to szcs.
                if (m.colours[static_cast<std::size_t>(l)].pixelCount < st.szps) {
                    const std::int64_t p = FirstPixelByColumns(m, l);
                    if (p >= 0) {
                        FillWork one;
                        one.Reset(m);
                        FillZone(m, p, st.szcs, one);
                    }
                }
                // Each round clears one flag, so the loop ends.
                m.colours[static_cast<std::size_t>(l)].inProcess = 0;
            }
            ComputeColourStatistics(m);
        } else {
            // Without grooves, every pixel of an in-process colour with fewer than szps pixels
            // goes to szcs.
            FillWork small;
            small.Reset(m);
            for (std::int64_t i = 0; i < PixelTotal(m); ++i) {
                const ColourRecord& rec = m.colours[m.pixels[static_cast<std::size_t>(i)]];
                if (rec.inProcess && rec.pixelCount < st.szps && !small.visited[static_cast<std::size_t>(i)])
                    FillZone(m, i, st.szcs, small);
            }
        }
        ComputeColourStatistics(m);
        // With no skin left, every pixel already belongs to a zone.
        if (!m.colours[static_cast<std::size_t>(d)].present)
            return true;
        // The pieces of skin that remain become zones too.
        m.colours[st.szcs].present = 1;
        NumberZones(m, st, d, d, d, g, true);
        return true;
    } catch (const OutOfColours&) {
        // Every pixel of a colour marked new goes back to c, and the false return makes SplitZones
        // try SplitZonesDirect.
        for (std::uint8_t& p : m.pixels)
            if (m.colours[p].newMark)
                p = static_cast<std::uint8_t>(c);
        ComputeColourStatistics(m);
        return false;
    }
}

bool SplitZonesDirect(BitmapModel& m, SplitZonesSettings& st, int c, int first)
{
    try {
        int e = c;
        int r = 0;
        if (st.szgr) {
            r = GrooveRadius(m, st);
            if (r <= 0)
                st.szgr = 0;
        }
        // The skin is taken off and at once grown back into c, and thin pieces join c. The skin
        // that remains is numbered together with c below.
        if (st.szgr) {
            e = NextFreeColour(m, c);
            BuildColourBoundaryEdges(m);
            RecolourNearEdges(m, c, e, r);
            BuildColourBoundaryEdges(m);
            GrowNearEdges(m, e, c, r);
            MarkInterconnections(m, e, c, r);
            ComputeColourStatistics(m);
        }
        m.colours[static_cast<std::size_t>(c)].present = 1;
        m.colours[static_cast<std::size_t>(e)].present = 1;
        m.colours[st.szcs].present = 1;
        int g = first;
        // The zones of c and of the skin are numbered in one scan, with c's properties and without
        // new marks.
        NumberZones(m, st, c, c, e, g, false);
        return true;
    } catch (const OutOfColours&) {
        return false;
    }
}

bool SplitZones(BitmapModel& m, SplitZonesSettings& settings, float hardMaterial, int c, int first)
{
    // Small zones are removed first. If the cores approach runs out of colours, its pixels are
    // restored and the direct split is tried.
    if (!DeleteSmallZones(m, settings, hardMaterial, c))
        return false;
    if (SplitZonesByCores(m, settings, c, first))
        return true;
    return SplitZonesDirect(m, settings, c, first);
}

bool RunSplitZones(EditSession& s, int c)
{
    SplitZonesSettings& st = s.session.split;
    // A first colour of 0 means none is set, so the split starts numbering at c, and the settings
    // keep that choice.
    if (st.szcf == 0)
        st.szcf = static_cast<std::uint8_t>(c);
    const bool done = SplitZones(s.model, st, s.defaults.lahm, c, st.szcf);
    RefreshViewsAfterEdit(s, st.szcf);
    // Views are refreshed even on failure, since pixels may have changed before the colours ran
    // out.
    if (!done)
        s.host.MessageBox(kMsgNoFreeColours, MessageStyle::Ok);
    return done;
}

} // namespace dralo
