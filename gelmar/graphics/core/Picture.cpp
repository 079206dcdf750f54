// Composing a picture and reading values back from it (see Picture.h).
#include "gelmar/graphics/core/Picture.h"

#include "common/kernels/picture/LegendLayout.h"
#include "common/kernels/picture/PictureGeometry.h"
#include "common/kernels/picture/QuadReadout.h"
#include "gelmar/graphics/core/PictureLegend.h"
#include "gelmar/graphics/core/SurfaceHeatFlux.h"
#include "gelmar/model/grid/NodeNumbering.h"
#include "gelmar/model/store/EngineServices.h"
#include "gelmar/model/store/Errors.h"

#include <cmath>
#include <utility>

namespace gelmar {

// Adapts the engine's abort check to an EscCheck. The returned check always reports false, so
// CheckEscAbort's own handling of Esc is its only effect.
kernels::EscCheck EngineEscCheck(EngineHost& host)
{
    return [&host] {
        CheckEscAbort(host);
        return false;
    };
}

// The lines over the fill: grid, isoflux, isothermal and object lines.
void Picture::DrawOverlays(PictureContext& context)
{
    // Later overlays lie on top, so object lines cover isothermals, which cover isofluxes, which
    // cover grid lines.
    if (settings.gridLines)
        DrawFaceGridLines(context);
    if (settings.isofluxLines)
        DrawIsofluxLines(context);
    if (settings.isothermalLines)
        DrawIsolines(context);
    if (settings.objectLines)
        DrawObjectLines(context);
}

// The fill: materials as the faces' flat colours in the perspective and as
// the section's faces in a section, patterns in a section only, the far
// sides' colours (BCs) in the perspective only, and the value bands of
// temperatures, heat fluxes or absorbed solar fluxes in both.
void Picture::DrawFill(PictureContext& context)
{
    // Patterns exist only in a section and BCs only in the perspective; in the other view these
    // modes leave the fill empty.
    const bool perspective = context.Perspective();
    switch (settings.fill) {
    case FillMode::Materials:
        if (perspective)
            FillFaceColours(context, FaceColourMode::Materials);
        else
            FillSectionMaterials(context, SectionFillMode::Colours);
        break;
    case FillMode::Patterns:
        if (!perspective)
            FillSectionMaterials(context, SectionFillMode::Patterns);
        break;
    case FillMode::BCs:
        if (perspective)
            FillFaceColours(context, FaceColourMode::FarSide);
        break;
    case FillMode::Temperatures:
        FillTemperatureBands(context);
        break;
    case FillMode::Isofluxes:
        FillIsofluxBands(context, false);
        break;
    case FillMode::AbsorbedSolarFluxes:
        FillIsofluxBands(context, true);
        break;
    case FillMode::Off:
        break;
    }
}

void Picture::DrawPerspective(PictureContext& context)
{
    context.SetPerspective(m_matrix);
    // With no polygons, fill and overlays are skipped but the sun position may still be drawn.
    if (!context.Polygons().empty()) {
        DrawFill(context);
        DrawOverlays(context);
    }
    if (settings.sunPosition) {
        DrawSunPosition(context);
        // The disc is drawn only while the sun is above the horizon (altitude > 0).
        if (context.Source().sun.altitude > 0)
            DrawSunDisc(context);
    }
}

void Picture::DrawSection(PictureContext& context)
{
    // The section's transform is derived from the context's drawing size.
    const kernels::SectionTransform t = sectionView.Transform(context.Width(), context.Height());
    context.SetSection(projection, t);
    // An empty section draws nothing, not even overlays.
    if (context.Polygons().empty())
        return;
    DrawFill(context);
    DrawOverlays(context);
}

PictureResult Picture::DrawPicture(const PictureSource& source, kernels::RasterView raster,
                                   const CRect& picturePane, const CRect& legendPane,
                                   const kernels::EscCheck& esc)
{
    // The size is taken here so the lambda can build the context with the picture pane's size.
    const int width = picturePane.Width(), height = picturePane.Height();
    // The picture's own state goes when it is done; the flux pass of the
    // settings is closed whichever way the drawing ends.
    struct CloseFluxPass {
        PictureSettings& s;
        ~CloseFluxPass() { EndIsofluxDrawing(s); }
    } close{settings};
    return DrawInFrame<PictureContext>(
        source, settings, raster, picturePane, legendPane, esc,
        [&](kernels::PictureCanvas& canvas, PictureResult& result) {
            PictureContext context(source, settings, canvas, width, height, esc);
            // A profile replaces the picture: only the temperature profile is drawn, and
            // profileEmpty records when it drew nothing.
            if (settings.profile) {
                result.profileEmpty = !DrawTemperatureProfile(context, profileLine);
                return;
            }
            DrawProjection(
                context, [this](PictureContext& c) { DrawPerspective(c); },
                [this](PictureContext& c) { DrawSection(c); });
        });
}

bool Picture::FormatValueLabelAtPoint(const PictureSource& source, int px, int py, const GridPoint c[4],
                                      bool flux, int orientation, std::string& label) const
{
    float v = 0.0f;
    // Interpolates the four corners' values at the pixel; false when no value is found there,
    // leaving label unchanged.
    if (!kernels::ValueAtGridQuadPixel(px, py, c, orientation,
                                       m_readout.Projector(source.model.axes, m_matrix),
                                       CornerValues(source, flux), v))
        return false;
    label = kernels::ValueLabel(v, flux, settings.temperatureDecimals, settings.fluxDecimals);
    return true;
}

// Returns a per-corner callback: the absolute surface heat flux for the face's orientation, or the
// node value from GetNodeValueAt, which ignores orientation. It captures source by reference, so
// it must not outlive it.
kernels::FacePointValue Picture::CornerValues(const PictureSource& source, bool flux)
{
    if (flux)
        return [&source](const GridPoint& p, int orientation) {
            return std::fabs(HeatFluxAtSurfaceNode(source.model, source.work, p.i, p.j, p.k, orientation));
        };
    return [&source](const GridPoint& p, int) {
        return static_cast<float>(GetNodeValueAt(source.model, source.work, p.i, p.j, p.k, 0));
    };
}

bool Picture::ValueLabelAtPoint(const PictureSource& source, int px, int py, bool flux,
                                std::string& label) const
{
    const ModelStore& m = source.model;
    // Labels like FormatValueLabelAtPoint, but the readout is given the axes and block colours
    // instead of four corners.
    return m_readout.ValueLabelAt(px, py, m.axes, m_matrix, kernels::BlockListColour(m.blocks),
                                  CornerValues(source, flux), flux, settings.temperatureDecimals,
                                  settings.fluxDecimals, label);
}

} // namespace gelmar
