// Flat fills, value bands, the pixel map and the section fills (see
// PictureFills.h).
#include "parven/graphics/output/core/PictureFills.h"

#include "common/kernels/picture/ScanFiller.h"
#include "parven/model/store/Errors.h"

#include <algorithm>
#include <new>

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

// A memory shortage in a fill is the engine's error 1.
template <class Work> void WithMemoryError(Work&& work)
{
    try {
        work();
    } catch (const std::bad_alloc&) {
        throw EngineError::Memory();
    }
}

} // namespace

void FillFaceColours(kernels::PictureCanvas& canvas, int width, int height,
                     const std::vector<PictureTriangle>& triangles, const ShapeModel& m, int fill,
                     const kernels::EscCheck& esc)
{
    WithMemoryError([&] {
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
        filler.ScanFillEdges(canvas, esc);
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

void FillValueBands(kernels::PictureCanvas& canvas, int width, int height,
                    const std::vector<PictureTriangle>& triangles, const LevelRange& range, bool flux,
                    bool blockTies, const common::ColourScale& scale, const kernels::EscCheck& esc)
{
    WithMemoryError([&] {
        kernels::ScanFiller filler(width, height);
        if (blockTies)
            filler.SetTieTolerance(0.0001);
        std::vector<kernels::BandVertex> outline;
        for (std::size_t n = 0; n < triangles.size(); ++n) {
            const PictureTriangle& t = triangles[n];
            TriangleBandPieces(
                t, range, flux, scale,
                [&](const kernels::BandVertex& a, const kernels::BandVertex& b, const kernels::BandVertex& c,
                    COLORREF colour) {
                    const kernels::BandVertex p[3] = {a, b, c};
                    // A piece is left out when it lies wholly beyond a side of
                    // the image (one that spans the image with all its corners
                    // outside is kept).
                    auto all = [&](auto test) { return std::all_of(p, p + 3, test); };
                    if (all([](const auto& q) { return q.x < 0; }) || all([](const auto& q) { return q.y < 0; }) ||
                        all([&](const auto& q) { return q.x > width; }) ||
                        all([&](const auto& q) { return q.y > height; }))
                        return;
                    filler.BeginEntry(PlaneOf(t), colour, static_cast<std::int32_t>(n), t.owner);
                    for (int e = 0; e < 3; ++e)
                        filler.AddFillEdge(p[e].x, p[e].y, p[(e + 1) % 3].x, p[(e + 1) % 3].y);
                },
                esc, outline);
        }
        filler.ScanFillEdges(canvas, esc);
    });
}

PixelTriangleMap FillPixelPolygonMap(int width, int height, const std::vector<PictureTriangle>& triangles,
                                     const kernels::EscCheck& esc)
{
    PixelTriangleMap map;
    WithMemoryError([&] {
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
    const common::CPattern fallback;
    for (const PictureTriangle& t : triangles) {
        const ColourRecord& c = m.colours[t.colour];
        kernels::FillBrush brush = kernels::FillBrush::Solid(c.packed);
        if (fill == kFillPatterns) {
            const common::CPattern& p = patterns ? patterns->Get(c.pattern) : fallback;
            brush = kernels::FillBrush::Pattern(p.rows, p.secondColour, p.firstColour);
        }
        const CPoint points[3] = {{kernels::TruncToPixel(t.sx[0]), kernels::TruncToPixel(t.sy[0])},
                                  {kernels::TruncToPixel(t.sx[1]), kernels::TruncToPixel(t.sy[1])},
                                  {kernels::TruncToPixel(t.sx[2]), kernels::TruncToPixel(t.sy[2])}};
        canvas.FillPolygon(points, brush);
    }
}

} // namespace parven
