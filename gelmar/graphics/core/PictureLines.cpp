// Object lines, grid lines, isotherms and isoflux lines over the picture
// polygons (see PictureWalkers.h).
#include "common/kernels/picture/FaceLines.h"
#include "common/kernels/picture/QuadIsolines.h"
#include "gelmar/graphics/core/PictureWalkers.h"
#include "gelmar/model/WorkArrays.h"

#include <algorithm>

namespace gelmar {

void DrawObjectLines(PictureContext& context)
{
    const PictureSource& src = context.Source();
    kernels::DrawObjectLines(context.Projection(), src.model.axes, context.Plotter(),
                             context.Settings().objectPen, [&src](int i, int j, int k) {
                                 // Cells of colours that are not solid report -1 to the line walk.
                                 const int colour = GetCellColourInClip(src.model, src.work, i, j, k);
                                 return IsSolidColour(src.model, colour) ? colour : -1;
                             });
}

void DrawFaceGridLines(PictureContext& context)
{
    kernels::DrawFaceGridLines(context.Projection(), context.Source().model.axes, context.Plotter(),
                               context.Settings().gridPen);
}

void DrawIsolines(PictureContext& context)
{
    const PictureSettings& s = context.Settings();
    // Isotherms are chosen when no flux pass is open.
    const kernels::IsolineStyle style =
        kernels::IsolineStyleOf(s.temperature, !context.Isoflux(), s.singleValue, s.singlePen);
    const bool perspective = context.Perspective();
    FacePoints face;
    for (const PicturePolygon& p : context.Polygons()) {
        // In flux mode, CornerValue measures the flux into this orientation.
        const int corners = context.CornerOrientation(p);
        if (context.Isoflux())
            context.faceOrientation = corners;
        // The perspective's corners are kept as floats.
        face.Load(context, p.face, corners, perspective);
        for (int a = 0; a < face.QuadsA(); ++a)
            for (int b = 0; b < face.QuadsB(); ++b) {
                kernels::BandVertex v[4];
                face.Quad(a, b, v);
                kernels::DrawQuadIsolines(v, style, context.Projection(), context.Plotter(), context.Esc());
            }
    }
}

void DrawIsofluxLines(PictureContext& context)
{
    // The flux pass stays open for the whole isoline walk, so the same walk draws isoflux lines.
    ContextFlux pass(context);
    DrawIsolines(context);
}

} // namespace gelmar
