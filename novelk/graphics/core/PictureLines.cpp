// Object lines, grid lines and isolines over the picture polygons (see
// PictureContext.h).
#include "common/kernels/picture/FaceLines.h"
#include "common/kernels/picture/QuadIsolines.h"
#include "novelk/graphics/core/PictureContext.h"

#include <algorithm>

namespace novelk {

// Draws the lines of cells whose clipped colour counts as a picture solid; -1 marks the others.
// TRANSMAT cells count except in the perspective with the isoflux fill.
void DrawObjectLines(PictureContext& context)
{
    const ModelStore& m = context.Model();
    const bool transparent = !(context.Perspective() && context.Settings().fill == FillMode::Isofluxes);
    kernels::DrawObjectLines(context.Projection(), m.axes, context.Plotter(), context.Settings().objectPen,
                             [&](int i, int j, int k) {
                                 const int colour =
                                     GetClippedCellColour(m, context.Source().run.cells, i, j, k);
                                 return IsPictureSolid(m, colour, transparent) ? colour : -1;
                             });
}

void DrawFaceGridLines(PictureContext& context)
{
    kernels::DrawFaceGridLines(context.Projection(), context.Model().axes, context.Plotter(),
                               context.Settings().gridPen);
}

void DrawIsolines(PictureContext& context)
{
    const PictureSettings& s = context.Settings();
    // The style is built from the current range, whether temperatures are drawn, and the single
    // value with its pen.
    const kernels::IsolineStyle style = kernels::IsolineStyleOf(
        context.Range(), context.values == CornerValues::Temperatures, s.singleValue, s.singlePen);
    for (const PicturePolygon& p : context.Polygons()) {
        const int d = context.CornerOrientation(p);
        kernels::ForEachFaceQuad(p.face, d, [&](const GridPoint c[4]) {
            kernels::BandVertex v[4];
            context.QuadVertices(p.face, c, d, v);
            // Heat-flux and stream-value quads whose four corners all lie above 1e36 get no
            // isolines, as in FillValueBands.
            if (context.values != CornerValues::Temperatures &&
                std::min({v[0].value, v[1].value, v[2].value, v[3].value}) > 1e36)
                return;
            kernels::DrawQuadIsolines(v, style, context.Projection(), context.Plotter(), context.Esc());
        });
    }
}

} // namespace novelk
