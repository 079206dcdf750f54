// Flat fills, value bands, the pixel map and the section fills (see
// PictureFills.h).
#include "parven/graphics/output/core/PictureFills.h"

#include "common/kernels/picture/PictureFills.h"
#include "common/kernels/picture/ScanFiller.h"
#include "parven/model/store/Errors.h"

#include <algorithm>
#include <atomic>
#include <memory>
#include <thread>

namespace parven {

namespace {

kernels::DepthPlane PlaneOf(const PictureTriangle& t)
{
    return {t.a, t.b, t.c, t.ZMin(), t.ZMax()};
}

bool TouchesImage(const PictureTriangle& t, int width, int height)
{
    return t.XMax() >= 0 && t.YMax() >= 0 && t.XMin() <= width && t.YMin() <= height;
}

// The triangle's edges corner 2 to 0, 0 to 1, 1 to 2 as one shape.
void AddTriangleShape(kernels::ScanFiller& filler, const PictureTriangle& t, COLORREF colour, std::int32_t tag)
{
    filler.BeginEntry(PlaneOf(t), colour, tag);
    for (int e = 0; e < 3; ++e) {
        const int from = (e + 2) % 3;
        filler.AddFillEdge(t.sx[from], t.sy[from], t.sx[e], t.sy[e]);
    }
}

} // namespace

void FillFaceColours(kernels::PictureCanvas& canvas, int width, int height,
                     const std::vector<PictureTriangle>& triangles, const ShapeModel& m, int fill,
                     const kernels::EscCheck& esc, kernels::ThreadTeam* team)
{
    kernels::WithFillMemoryError<EngineError>([&] {
        kernels::ScanFiller filler(width, height);
        filler.Reserve(triangles.size(), 3 * triangles.size());
        for (std::size_t n = 0; n < triangles.size(); ++n) {
            const PictureTriangle& t = triangles[n];
            if (!TouchesImage(t, width, height))
                continue;
            COLORREF colour = m.colours[t.colour].packed;
            if (fill == kFillBcs)
                colour = t.boundaryColour < 0 ? kNoBoundaryColour
                                              : m.colours[static_cast<std::size_t>(t.boundaryColour)].packed;
            AddTriangleShape(filler, t, colour, static_cast<std::int32_t>(n));
        }
        filler.ScanFillEdges(canvas, esc, {}, team);
    });
}

void TriangleBandPieces(const PictureTriangle& t, const LevelRange& range, bool flux,
                        const common::ColourScale& scale, const BandPiece& piece, const kernels::EscCheck& esc)
{
    std::vector<kernels::BandVertex> outline;
    TriangleBandPieces(t, range, flux, scale, piece, esc, outline);
}

void TriangleBandPieces(const PictureTriangle& t, const LevelRange& range, bool flux,
                        const common::ColourScale& scale, const BandPiece& piece, const kernels::EscCheck& esc,
                        std::vector<kernels::BandVertex>& outline)
{
    const float* v = flux ? t.flux : t.temperature;
    const kernels::BandVertex corners[3] = {
        {t.sx[0], t.sy[0], t.sz[0], v[0]}, {t.sx[1], t.sy[1], t.sz[1], v[1]}, {t.sx[2], t.sy[2], t.sz[2], v[2]}};
    // An empty range takes the middle of the scale, as its legend does.
    if (!(range.upper > range.lower)) {
        piece(corners[0], corners[1], corners[2], common::ValueToColour(scale, 0.5f));
        return;
    }
    const kernels::ValueRange r{range.lower, range.upper, range.inc};
    const double vmin = std::min({corners[0].value, corners[1].value, corners[2].value});
    const double vmax = std::max({corners[0].value, corners[1].value, corners[2].value});
    kernels::QuadBands(
        vmin, vmax, r, flux,
        [&](double low, double high, double fraction, double eps) {
            const COLORREF colour = common::ValueToColour(scale, static_cast<float>(fraction));
            if (flux && vmin == 0.0 && vmax == 0.0) {
                piece(corners[0], corners[1], corners[2], colour); // a triangle without flux
                return;
            }
            // A triangle within the band is its own outline and its one
            // piece, as the cut and the fan would give it.
            const auto within = [&](const kernels::BandVertex& c) {
                return low - eps <= c.value && c.value <= high + eps;
            };
            if (within(corners[0]) && within(corners[1]) && within(corners[2])) {
                piece(corners[0], corners[1], corners[2], colour);
                return;
            }
            outline.clear();
            kernels::BandOutline(corners, low, high, eps, outline);
            kernels::FanTriangles(outline, low, high, eps,
                                  [&](const kernels::BandVertex& a, const kernels::BandVertex& b,
                                      const kernels::BandVertex& c) { piece(a, b, c, colour); });
        },
        esc);
}

namespace {

// A band piece kept for the filler: its triangle's depth plane and owner,
// its colour, and its edges as the filler takes them (those it keeps).
struct KeptPiece {
    kernels::DepthPlane plane;
    COLORREF colour;
    std::int32_t triangle;
    std::int32_t owner;
    std::int32_t edges;
    kernels::ScanFiller::PreparedEdge edge[3];
};

// Triangles per share of the pieces' work, and the shares per thread that
// may be cut ahead of the filler: their pieces are held at once, a small
// part of the triangles' own room.
constexpr std::size_t kPieceShare = 256;
constexpr std::size_t kSharesAheadPerThread = 4;

} // namespace

// The shares of triangles cut into pieces on the team's threads while the
// calling thread hands them to the filler in order (the filler's order is
// the triangles' whatever the threads). Each share is cut into a list of
// its own, within a window of shares from the one the filler takes next.
// The calling thread cuts a share itself while the next one is not ready,
// and polls esc after each share it adds.
template <class Cut, class Add>
void CutAheadOfTheFiller(std::size_t triangles, kernels::ThreadTeam& team, const kernels::EscCheck& esc, Cut& cut,
                         Add& add)
{
    const std::size_t shares = (triangles + kPieceShare - 1) / kPieceShare;
    const std::size_t window = kSharesAheadPerThread * static_cast<std::size_t>(team.ThreadLimit());
    std::vector<std::vector<KeptPiece>> kept(window);
    // The share whose pieces a slot holds once they are cut, or none.
    constexpr std::size_t kNone = ~std::size_t(0);
    std::unique_ptr<std::atomic<std::size_t>[]> ready(new std::atomic<std::size_t>[window]);
    for (std::size_t slot = 0; slot < window; ++slot)
        ready[slot].store(kNone, std::memory_order_relaxed);
    std::atomic<std::size_t> next{0};  // the next share to cut
    std::atomic<std::size_t> added{0}; // the shares the filler has taken
    std::atomic<bool> stop{false};
    kernels::LoopFailure failure;
    // Cuts a share if one is free to cut within the window; false if none.
    auto cutOne = [&] {
        std::size_t share = next.load(std::memory_order_relaxed);
        if (share >= shares || share >= added.load(std::memory_order_acquire) + window ||
            !next.compare_exchange_weak(share, share + 1, std::memory_order_relaxed))
            return false;
        // Filled through a vector of this thread's own, not through the
        // list beside the other slots' lists.
        std::vector<KeptPiece> mine;
        mine.swap(kept[share % window]);
        mine.clear();
        std::vector<kernels::BandVertex> outline;
        const std::size_t first = share * kPieceShare;
        cut(first, std::min(triangles, first + kPieceShare), mine, outline, kernels::EscCheck{});
        mine.swap(kept[share % window]);
        ready[share % window].store(share, std::memory_order_release);
        return true;
    };
    const std::thread::id caller = std::this_thread::get_id();
    team.Run(team.Size(), [&] {
        try {
            if (std::this_thread::get_id() != caller) {
                while (!stop.load(std::memory_order_relaxed) && next.load(std::memory_order_relaxed) < shares)
                    if (!cutOne())
                        std::this_thread::yield();
                return;
            }
            for (std::size_t share = 0; share < shares && !stop.load(std::memory_order_relaxed);) {
                if (ready[share % window].load(std::memory_order_acquire) == share) {
                    add(kept[share % window]);
                    ++share;
                    added.store(share, std::memory_order_release);
                    kernels::PollEsc(esc);
                } else if (!cutOne()) {
                    std::this_thread::yield();
                }
            }
        } catch (...) {
            failure.Keep(stop);
        }
    });
    failure.Rethrow();
}

void FillValueBands(kernels::PictureCanvas& canvas, int width, int height,
                    const std::vector<PictureTriangle>& triangles, const LevelRange& range, bool flux,
                    bool blockTies, const common::ColourScale& scale, const kernels::EscCheck& esc,
                    kernels::ThreadTeam* team)
{
    kernels::WithFillMemoryError<EngineError>([&] {
        kernels::ScanFiller filler(width, height);
        if (blockTies)
            filler.SetTieTolerance(0.0001);
        // The pieces of triangles [first, end) that touch the image, in order.
        auto cut = [&](std::size_t first, std::size_t end, std::vector<KeptPiece>& kept,
                       std::vector<kernels::BandVertex>& outline, const kernels::EscCheck& poll) {
            for (std::size_t n = first; n < end; ++n) {
                const PictureTriangle& t = triangles[n];
                TriangleBandPieces(
                    t, range, flux, scale,
                    [&](const kernels::BandVertex& a, const kernels::BandVertex& b, const kernels::BandVertex& c,
                        COLORREF colour) {
                        const kernels::BandVertex p[3] = {a, b, c};
                        // A piece is left out when it lies wholly beyond a side
                        // of the image (one that spans the image with all its
                        // corners outside is kept).
                        auto all = [&](auto test) { return std::all_of(p, p + 3, test); };
                        if (all([](const auto& q) { return q.x < 0; }) || all([](const auto& q) { return q.y < 0; }) ||
                            all([&](const auto& q) { return q.x > width; }) ||
                            all([&](const auto& q) { return q.y > height; }))
                            return;
                        KeptPiece& k = kept.emplace_back();
                        k.plane = PlaneOf(t);
                        k.colour = colour;
                        k.triangle = static_cast<std::int32_t>(n);
                        k.owner = t.owner;
                        k.edges = 0;
                        for (int e = 0; e < 3; ++e)
                            k.edges += kernels::ScanFiller::PrepareFillEdge(p[e].x, p[e].y, p[(e + 1) % 3].x,
                                                                            p[(e + 1) % 3].y, height, k.edge[k.edges]);
                    },
                    poll, outline);
            }
        };
        auto add = [&](const std::vector<KeptPiece>& kept) {
            for (const KeptPiece& p : kept) {
                filler.BeginEntry(p.plane, p.colour, p.triangle, p.owner);
                for (int e = 0; e < p.edges; ++e)
                    filler.AddPreparedEdge(p.edge[e]);
            }
        };
        const std::size_t threads = team ? static_cast<std::size_t>(team->ThreadLimit()) : 1;
        if (threads <= 1 || triangles.size() <= kPieceShare) {
            std::vector<KeptPiece> kept;
            std::vector<kernels::BandVertex> outline;
            for (std::size_t first = 0; first < triangles.size(); first += kPieceShare) {
                kept.clear();
                cut(first, std::min(triangles.size(), first + kPieceShare), kept, outline, esc);
                add(kept);
            }
        } else {
            CutAheadOfTheFiller(triangles.size(), *team, esc, cut, add);
        }
        filler.ScanFillEdges(canvas, esc, {}, team);
    });
}

PixelTriangleMap FillPixelPolygonMap(int width, int height, const std::vector<PictureTriangle>& triangles,
                                     const kernels::EscCheck& esc)
{
    PixelTriangleMap map;
    kernels::WithFillMemoryError<EngineError>([&] {
        map.width = std::max(0, width);
        map.height = std::max(0, height);
        map.cells.assign(static_cast<std::size_t>(map.width) * static_cast<std::size_t>(map.height), -1);
        kernels::ScanFiller filler(map.width, map.height);
        filler.Reserve(triangles.size(), 3 * triangles.size());
        for (std::size_t n = 0; n < triangles.size(); ++n)
            if (TouchesImage(triangles[n], width, height))
                AddTriangleShape(filler, triangles[n], kernels::kBlack, static_cast<std::int32_t>(n));
        // The filler's per-pixel visit records each front triangle; the
        // scratch raster it paints is thrown away.
        kernels::MemoryRaster scratch(map.width, map.height);
        kernels::PictureCanvas canvas(scratch.View());
        filler.ScanFillEdges(canvas, esc, [&](int x, int y, const kernels::ScanFiller::Entry& e) {
            map.cells[static_cast<std::size_t>(y) * static_cast<std::size_t>(map.width) + static_cast<std::size_t>(x)] =
                e.tag;
            return false;
        });
    });
    return map;
}

void FillSectionMaterials(kernels::PictureCanvas& canvas, const std::vector<PictureTriangle>& triangles,
                          const ShapeModel& m, const common::CPatternList* patterns, int fill)
{
    for (const PictureTriangle& t : triangles) {
        const ColourRecord& c = m.colours[t.colour];
        const kernels::FillBrush brush = fill == kFillPatterns
                                             ? kernels::PatternFillBrush(patterns, c.pattern)
                                             : kernels::FillBrush::Solid(c.packed);
        const CPoint points[3] = {{kernels::TruncToPixel(t.sx[0]), kernels::TruncToPixel(t.sy[0])},
                                  {kernels::TruncToPixel(t.sx[1]), kernels::TruncToPixel(t.sy[1])},
                                  {kernels::TruncToPixel(t.sx[2]), kernels::TruncToPixel(t.sy[2])}};
        canvas.FillPolygon(points, brush);
    }
}

} // namespace parven
