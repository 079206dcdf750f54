// Face colours, value bands and section materials of the pictures (see
// PictureContext.h).
#include "common/kernels/picture/PictureFills.h"

#include "common/core/ColourScale.h"
#include "common/kernels/picture/FillShapes.h"
#include "common/kernels/picture/FlowBands.h"
#include "common/kernels/picture/ScanFiller.h"
#include "novelk/graphics/core/PictureContext.h"
#include "novelk/model/store/Errors.h"

#include <algorithm>
#include <span>

namespace novelk {

namespace {

COLORREF DisplayColour(const ModelStore& m, int colour)
{
    return m.colours[static_cast<std::size_t>(colour)].displayColour;
}

} // namespace

// Fills each picture polygon in the display colour of its colour number, which the kernel asks for
// through the lambda; FarSide sets the kernel's far-side flag. The fill runs inside
// kernels::WithFillMemoryError with EngineError as its error type.
void FillFaceColours(PictureContext& context, FaceColourMode mode)
{
    kernels::WithFillMemoryError<EngineError>([&] {
        const ModelStore& m = context.Model();
        kernels::FillFaceColourPolygons(
            context.Canvas(), context.Polygons(), mode == FaceColourMode::FarSide,
            [&m](int colour) { return DisplayColour(m, colour); }, context.Width(), context.Height(),
            context.Esc());
    });
}

// Walks the quads of every polygon, cuts each quad into value bands and hands the convex pieces to
// one ScanFiller. Nothing reaches the canvas until the final ScanFillEdges, so the pieces of all
// polygons are filled together by plane and polygon number.
void FillValueBands(PictureContext& context)
{
    kernels::WithFillMemoryError<EngineError>([&] {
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
            // The orientation decides which side's values the quad corners carry, the same choice
            // DrawIsolines makes.
            const int d = context.CornerOrientation(p);
            const kernels::DepthPlane plane = kernels::PlaneOf(p);
            kernels::ForEachFaceQuad(p.face, d, [&](const GridPoint c[4]) {
                kernels::BandVertex v[4];
                context.QuadVertices(p.face, c, d, v);
                const double vmin = std::min({v[0].value, v[1].value, v[2].value, v[3].value});
                const double vmax = std::max({v[0].value, v[1].value, v[2].value, v[3].value});
                // vmin is the smallest corner, so this skips a stream-value quad only when all
                // four corners are above 1e36.
                if (stream && vmin > 1e36)
                    return;
                kernels::QuadBands(
                    vmin, vmax, range, flux,
                    [&](double low, double high, double fraction, double eps) {
                        // Stream bands take their colour from the band's lower value and both
                        // increments, as in the heat-flow legend; other values take the band's
                        // fraction of the colour scale.
                        const COLORREF colour =
                            stream ? kernels::FlowBandColour(static_cast<float>(low), r.inc, r.inc2)
                                   : common::ValueToColour(scale, static_cast<float>(fraction));
                        // The outline buffer is shared by all bands and is cleared before each one
                        // so no old vertices leak into the next band.
                        outline.clear();
                        kernels::BandOutline(v, low, high, eps, outline);
                        kernels::FanPieces(outline, low, high, eps, [&](std::span<const kernels::BandVertex> pc) {
                            // Each piece carries its polygon's index n and plane, which the filler
                            // keeps with it for the shared scan fill.
                            kernels::AddConvexShape(filler, pc, plane, colour, static_cast<std::int32_t>(n), w, h);
                        });
                    },
                    context.Esc());
            });
        }
        filler.ScanFillEdges(context.Canvas(), context.Esc());
    });
}

// Section faces get a pattern brush for their colour's pattern number in Patterns mode, else a
// solid brush in the colour's display colour.
void FillSectionMaterials(PictureContext& context, SectionFillMode mode)
{
    const ModelStore& m = context.Model();
    const common::CPatternList* patterns = context.Source().patterns;
    kernels::FillSectionFaces(context.Projection(), m.axes, context.Canvas(), [&](int colour) {
        const ColourRecord& c = m.colours[static_cast<std::size_t>(colour)];
        return mode == SectionFillMode::Patterns ? kernels::PatternFillBrush(patterns, c.pattern)
                                                 : kernels::FillBrush::Solid(c.displayColour);
    });
}

} // namespace novelk
