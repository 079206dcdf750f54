// Face colours, value bands and section materials of the pictures (see
// PictureWalkers.h).
#include "common/kernels/picture/PictureFills.h"

#include "common/kernels/picture/FillShapes.h"
#include "common/kernels/picture/ScanFiller.h"
#include "gelmar/graphics/core/PictureWalkers.h"
#include "gelmar/model/store/ColourScale.h"
#include "gelmar/model/store/EngineServices.h"
#include "gelmar/model/store/Errors.h"

#include <algorithm>
#include <span>

namespace gelmar {

namespace {

COLORREF DisplayColour(const ModelStore& model, int colour)
{
    // The colour is not range-checked, so it must be a valid colour index.
    return model.colours[static_cast<std::size_t>(colour)].displayColour;
}

// The shadow display's test of the fills: in the perspective with the
// shadow display on and the sun up, whether the pixel of a polygon lies in
// shadow; none otherwise.
kernels::ScanFiller::ShadowTest ShadowTestOf(PictureContext& context)
{
    const PictureSource& src = context.Source();
    // The test stays empty, with no pixel shaded, unless all four hold: the picture is a
    // perspective, the shadow setting is on, the sun's altitude is above zero, and a ray test is
    // set.
    if (!(context.Perspective() && context.Settings().shadow && src.sun.altitude > 0 && src.rayBlocked))
        return {};
    // Captures the context by reference, so the test may be used only while that context lives, as
    // it is within one fill.
    return [&context](int column, int row, const kernels::ScanFiller::Entry& entry) {
        // entry.tag is the polygon's index in Polygons(), which the band fill sets as the tag.
        const PicturePolygon& p = context.Polygons()[static_cast<std::size_t>(entry.tag)];
        // A polygon with a negative far colour is never shaded.
        if (p.farColour < 0)
            return false;
        // The pixel's depth comes from the polygon's plane, a·column + b·row + c. That point is
        // unprojected back into model space and tested against the sun ray.
        const double depth = p.shape.a * column + p.shape.b * row + p.shape.c;
        double x, y, z;
        context.Matrix().Unproject(column, row, depth, x, y, z);
        return context.Source().rayBlocked(static_cast<float>(x), static_cast<float>(y),
                                           static_cast<float>(z));
    };
}

} // namespace

void FillFaceColours(PictureContext& context, FaceColourMode mode)
{
    // A memory shortage during the fill leaves as EngineError through the wrapper. FarSide mode
    // fills each polygon with its far colour.
    kernels::WithFillMemoryError<EngineError>([&] {
        const ModelStore& model = context.Source().model;
        kernels::FillFaceColourPolygons(
            context.Canvas(), context.Polygons(), mode == FaceColourMode::FarSide,
            [&model](int colour) { return DisplayColour(model, colour); }, context.Width(), context.Height(),
            context.Esc(), ShadowTestOf(context));
    });
}

void FillTemperatureBands(PictureContext& context)
{
    kernels::WithFillMemoryError<EngineError>([&] {
        const PictureSource& src = context.Source();
        // Flux bands use the same range settings as temperatures.
        const RangeSet& r = context.Settings().temperature;
        const kernels::ValueRange range{r.lower, r.upper, r.inc};
        const bool flux = context.Isoflux();
        const int w = context.Width(), h = context.Height();
        kernels::ScanFiller filler(w, h);
        struct Band {
            double low, high, fraction, eps;
        };
        std::vector<Band> bands;
        std::vector<kernels::BandVertex> outline;
        FacePoints face;
        const std::vector<PicturePolygon>& polygons = context.Polygons();
        // Room for a shape of four edges per quad, so the filler does not
        // move its records while they are added.
        std::size_t quads = 0;
        // Each quad of a face can add one shape of at most four edges, so the sum over all
        // polygons sizes the reservation.
        for (const PicturePolygon& p : polygons)
            quads += static_cast<std::size_t>(FaceQuadCount(p.face));
        filler.Reserve(quads, 4 * quads);
        for (std::size_t n = 0; n < polygons.size(); ++n) {
            const PicturePolygon& p = polygons[n];
            // Set for each polygon because the solar branch of CornerValue reads the colour.
            context.currentColour = p.colour;
            const int corners = context.CornerOrientation(p);
            // Set only in flux mode, where CornerValue measures the flux into this orientation.
            if (flux)
                context.faceOrientation = corners;
            const kernels::DepthPlane plane = kernels::PlaneOf(p);
            // Every shape of this polygon carries its index, so the shadow test can find the
            // polygon again.
            const std::int32_t tag = static_cast<std::int32_t>(n);
            // Quads that lie wholly in one band are one shape with their
            // neighbours of the same band along the quad row: the same pixels
            // in the same colour as their band triangles, in far fewer shapes.
            face.Load(context, p.face, corners);
            // Corners at offset 1 along b make up the far edge of a run. Extending a run replaces
            // just those corners, so the strip grows by one quad along b.
            const int* offsetB = face.CornerOffsetsB();
            struct Run {
                bool open = false;
                COLORREF colour = 0;
                int a = 0, nextB = 0;
                kernels::BandVertex strip[4];
            } run;
            // Adds the open run as one convex shape in its colour and closes it.
            auto flush = [&] {
                if (run.open)
                    kernels::AddConvexShape(filler, run.strip, plane, run.colour, tag, w, h);
                run.open = false;
            };
            for (int qa = 0; qa < face.QuadsA(); ++qa)
                for (int qb = 0; qb < face.QuadsB(); ++qb) {
                    kernels::BandVertex v[4];
                    face.Quad(qa, qb, v);
                    const double vmin = std::min({v[0].value, v[1].value, v[2].value, v[3].value});
                    const double vmax = std::max({v[0].value, v[1].value, v[2].value, v[3].value});
                    bands.clear();
                    kernels::QuadBands(
                        vmin, vmax, range, flux,
                        [&](double low, double high, double fraction, double eps) {
                            bands.push_back({low, high, fraction, eps});
                        },
                        context.Esc());
                    // A quad lies wholly in one band only when a single band came back and its
                    // corner values fall within that band's bounds, widened by eps.
                    if (bands.size() == 1 && vmin >= bands[0].low - bands[0].eps &&
                        vmax <= bands[0].high + bands[0].eps) {
                        const COLORREF colour =
                            ValueToColour(src.colourScale, static_cast<float>(bands[0].fraction));
                        // A run goes on only for the same colour, in the same row qa, at the next
                        // quad. If quads 2 to 4 are in the run, nextB is 5: quad 5 in the same
                        // colour extends it, while a gap or a new row flushes it.
                        if (run.open && run.colour == colour && run.a == qa && run.nextB == qb) {
                            for (int k = 0; k < 4; ++k)
                                if (offsetB[k] == 1)
                                    run.strip[k] = v[k];
                        } else {
                            flush();
                            run.open = true;
                            run.colour = colour;
                            run.a = qa;
                            std::copy(v, v + 4, run.strip);
                        }
                        run.nextB = qb + 1;
                        continue;
                    }
                    // A quad that spans bands ends the run before its own pieces are added.
                    flush();
                    for (const Band& band : bands) {
                        const COLORREF colour =
                            ValueToColour(src.colourScale, static_cast<float>(band.fraction));
                        outline.clear();
                        // BandOutline cuts the quad down to the band's part of it. FanPieces
                        // splits that outline into convex pieces, which the filler takes one by
                        // one.
                        kernels::BandOutline(v, band.low, band.high, band.eps, outline);
                        kernels::FanPieces(outline, band.low, band.high, band.eps,
                                           [&](std::span<const kernels::BandVertex> piece) {
                                               kernels::AddConvexShape(filler, piece, plane, colour, tag, w, h);
                                           });
                    }
                }
            // A run belongs to this polygon's plane and tag, so it must be closed before the next
            // polygon.
            flush();
        }
        // One scan after all polygons fills every shape, and the planes decide which one is in
        // front at each pixel.
        filler.ScanFillEdges(context.Canvas(), context.Esc(), ShadowTestOf(context));
    });
}

void FillIsofluxBands(PictureContext& context, bool solar)
{
    // The flux pass opens first and, since locals are destroyed in reverse order, it is closed
    // after solarMode is reset. Both steps also happen when the fill leaves by an Esc or a memory
    // error.
    ContextFlux pass(context);
    context.solarMode = solar;
    struct SolarOff {
        PictureContext& c;
        ~SolarOff() { c.solarMode = false; }
    } off{context};
    FillTemperatureBands(context);
}

// Each section face gets its colour's pattern brush or its solid display colour, depending on the
// mode.
void FillSectionMaterials(PictureContext& context, SectionFillMode mode)
{
    const ModelStore& model = context.Source().model;
    const common::CPatternList* patterns = context.Source().patterns;
    kernels::FillSectionFaces(context.Projection(), model.axes, context.Canvas(), [&](int colour) {
        const ColourRecord& c = model.colours[static_cast<std::size_t>(colour)];
        return mode == SectionFillMode::Patterns ? kernels::PatternFillBrush(patterns, c.pattern)
                                                 : kernels::FillBrush::Solid(c.displayColour);
    });
}

} // namespace gelmar
