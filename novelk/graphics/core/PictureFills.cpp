// Face colours, value bands and section materials of the pictures (see
// PictureContext.h).
#include "common/core/ColourScale.h"
#include "common/core/PatternFile.h"
#include "common/kernels/picture/FillShapes.h"
#include "common/kernels/picture/ScanFiller.h"
#include "novelk/graphics/core/PictureContext.h"
#include "novelk/model/store/Errors.h"
#include "novelk/model/values/Interpolation.h"

#include <algorithm>
#include <new>
#include <span>

namespace novelk {

namespace {

COLORREF DisplayColour(const ModelStore& m, int colour)
{
    return m.colours[static_cast<std::size_t>(colour)].displayColour;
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

void FillFaceColours(PictureContext& context, FaceColourMode mode)
{
    WithMemoryError([&] {
        const ModelStore& m = context.Model();
        kernels::ScanFiller filler(context.Width(), context.Height());
        kernels::AddFaceColourShapes(
            filler, context.Polygons(), mode == FaceColourMode::FarSide,
            [&m](int colour) { return DisplayColour(m, colour); }, context.Width(), context.Height());
        filler.ScanFillEdges(context.Canvas(), context.Esc());
    });
}

void FillValueBands(PictureContext& context)
{
    WithMemoryError([&] {
        const LevelRange& r = context.Range();
        const bool stream = context.values == CornerValues::StreamValues;
        const bool flux = context.values == CornerValues::HeatFluxes;
        // Stream values are banded without limits, in the colours of the
        // two increments.
        const kernels::ValueRange range = stream ? kernels::ValueRange{-1e30, 1e30, r.inc}
                                                 : kernels::ValueRange{r.lower, r.upper, r.inc};
        const common::ColourScale& scale = context.Source().colourScale;
        const int w = context.Width(), h = context.Height();
        kernels::ScanFiller filler(w, h);
        std::vector<kernels::BandVertex> outline;
        const std::vector<PicturePolygon>& polygons = context.Polygons();
        for (std::size_t n = 0; n < polygons.size(); ++n) {
            const PicturePolygon& p = polygons[n];
            const int d = context.CornerOrientation(p);
            const kernels::DepthPlane plane = kernels::PlaneOf(p);
            kernels::ForEachFaceQuad(p.face, d, [&](const GridPoint c[4]) {
                kernels::BandVertex v[4];
                context.QuadVertices(p.face, c, d, v);
                const double vmin = std::min({v[0].value, v[1].value, v[2].value, v[3].value});
                const double vmax = std::max({v[0].value, v[1].value, v[2].value, v[3].value});
                if (stream && vmin > 1e36)
                    return;
                kernels::QuadBands(
                    vmin, vmax, range, flux,
                    [&](double low, double high, double fraction, double eps) {
                        const COLORREF colour =
                            stream ? BandColourOfValue(static_cast<float>(low), r.inc, r.inc2)
                                   : common::ValueToColour(scale, static_cast<float>(fraction));
                        outline.clear();
                        kernels::BandOutline(v, low, high, eps, outline);
                        kernels::FanPieces(outline, low, high, eps, [&](std::span<const kernels::BandVertex> pc) {
                            kernels::AddConvexShape(filler, pc, plane, colour, static_cast<std::int32_t>(n), w, h);
                        });
                    },
                    context.Esc());
            });
        }
        filler.ScanFillEdges(context.Canvas(), context.Esc());
    });
}

void FillSectionMaterials(PictureContext& context, SectionFillMode mode)
{
    const ModelStore& m = context.Model();
    const common::CPatternList* patterns = context.Source().patterns;
    for (const PicturePolygon& p : context.Polygons()) {
        GridPoint c[4];
        // The face piece as one quad: its first and last grid lines.
        kernels::BlockFacePiece whole = p.face;
        const int axis = kernels::FaceOrientation(whole) / 2;
        const int ua = axis == 0 ? 1 : 0, ub = axis == 2 ? 1 : 2;
        int lo[3] = {whole.bounds[0], whole.bounds[2], whole.bounds[4]};
        int hi[3] = {whole.bounds[1], whole.bounds[3], whole.bounds[5]};
        c[0] = {lo[0], lo[1], lo[2]};
        int q1[3] = {lo[0], lo[1], lo[2]}, q2[3] = {lo[0], lo[1], lo[2]}, q3[3] = {lo[0], lo[1], lo[2]};
        q1[ua] = hi[ua];
        q2[ua] = hi[ua];
        q2[ub] = hi[ub];
        q3[ub] = hi[ub];
        c[1] = {q1[0], q1[1], q1[2]};
        c[2] = {q2[0], q2[1], q2[2]};
        c[3] = {q3[0], q3[1], q3[2]};
        CPoint points[4];
        for (int k = 0; k < 4; ++k) {
            double x, y, z;
            context.Project(c[k], x, y, z);
            points[k] = CPoint(static_cast<int>(x), static_cast<int>(y));
        }
        const ColourRecord& colour = m.colours[p.colour];
        kernels::FillBrush brush = kernels::FillBrush::Solid(colour.displayColour);
        if (mode == SectionFillMode::Patterns) {
            // A pattern's first colour shows its 1 bits, its second its 0 bits.
            const common::CPattern fallback;
            const common::CPattern& pattern = patterns ? patterns->Get(colour.pattern) : fallback;
            brush = kernels::FillBrush::Pattern(pattern.rows, pattern.secondColour, pattern.firstColour);
        }
        context.Canvas().FillPolygon(points, brush);
    }
}

} // namespace novelk
