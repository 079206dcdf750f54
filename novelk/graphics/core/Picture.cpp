// Composing a picture and reading values back from it (see Picture.h).
#include "novelk/graphics/core/Picture.h"

#include "common/kernels/picture/LegendLayout.h"
#include "common/kernels/picture/PictureGeometry.h"
#include "common/kernels/picture/QuadReadout.h"
#include "novelk/graphics/core/FaceHeatFlux.h"
#include "novelk/graphics/core/PictureContext.h"
#include "novelk/model/calc/NodeNumbering.h"

#include <cmath>
#include <utility>

namespace novelk {

void SetSectionFullWindow(Picture& picture, const ModelStore& m)
{
    // The box is x-min, x-max, y-min, y-max, z-min, z-max, running from 0 to the model's extent on
    // each axis; the clip range plays no part in it.
    const float box[6] = {0, m.extent[0], 0, m.extent[1], 0, m.extent[2]};
    picture.sectionView.SetSectionFullWindow(picture.projection, box);
}

void Picture::DrawOverlays(PictureContext& context)
{
    // In a two-dimensional model the isoflux lines are stream-function lines and can be drawn in a
    // section too. Otherwise they are heat-flux lines, drawn only in perspective.
    const bool flow = IsTwoDimensional(context.Model());
    if (settings.gridLines)
        DrawFaceGridLines(context);
    if (settings.isofluxLines && (flow || context.Perspective())) {
        // The value kind is switched only for this pass and then reset to temperatures, so the
        // isotherms at the next step still read temperatures.
        context.values = flow ? CornerValues::StreamValues : CornerValues::HeatFluxes;
        DrawIsolines(context);
        context.values = CornerValues::Temperatures;
    }
    if (settings.isothermalLines)
        DrawIsolines(context);
    if (settings.objectLines)
        DrawObjectLines(context);
}

void Picture::DrawPerspective(PictureContext& context)
{
    // This builds the polygons of the visible faces for the matrix, so it must run before
    // Polygons() is read below.
    context.SetPerspective(m_matrix);
    // Area boxes are filled before the emptiness check, so they still show when no face of the
    // model is visible.
    if (settings.fill == FillMode::Areas)
        FillAreaPolygons(context);
    // With no face polygons there is nothing to overlay, and only the area outlines are left to
    // draw.
    if (context.Polygons().empty()) {
        if (settings.fill == FillMode::Areas)
            DrawAreaOutlines(context);
        return;
    }
    switch (settings.fill) {
    case FillMode::Materials:
        FillFaceColours(context, FaceColourMode::Materials);
        break;
    case FillMode::BCs:
        FillFaceColours(context, FaceColourMode::FarSide);
        break;
    case FillMode::Temperatures:
        FillValueBands(context);
        break;
    case FillMode::Isofluxes:
        // The same temporary switch as in the overlays: the bands take the flux range and flux
        // values, then temperatures are restored.
        context.values =
            IsTwoDimensional(context.Model()) ? CornerValues::StreamValues : CornerValues::HeatFluxes;
        FillValueBands(context);
        context.values = CornerValues::Temperatures;
        break;
    case FillMode::Patterns:
    case FillMode::Areas:
    case FillMode::Off:
        break;
    }
    // Overlays come after the fill so the lines lie over it, and area outlines come last of all.
    DrawOverlays(context);
    if (settings.fill == FillMode::Areas)
        DrawAreaOutlines(context);
}

void Picture::DrawSection(PictureContext& context)
{
    // The section transform depends on the pane size, so it is recomputed on every draw.
    context.SetSection(projection, sectionView.Transform(context.Width(), context.Height()));
    if (context.Polygons().empty())
        return;
    switch (settings.fill) {
    case FillMode::Materials:
        FillSectionMaterials(context, SectionFillMode::Colours);
        break;
    case FillMode::Patterns:
        FillSectionMaterials(context, SectionFillMode::Patterns);
        break;
    case FillMode::Temperatures:
        FillValueBands(context);
        break;
    case FillMode::Isofluxes:
        // In a three-dimensional model a section has no isoflux fill, and only the overlays are
        // drawn.
        if (IsTwoDimensional(context.Model())) {
            context.values = CornerValues::StreamValues;
            FillValueBands(context);
            context.values = CornerValues::Temperatures;
        }
        break;
    case FillMode::BCs:
    case FillMode::Areas:
    case FillMode::Off:
        break;
    }
    DrawOverlays(context);
}

PictureResult Picture::DrawPicture(const PictureSource& source, kernels::RasterView raster,
                                   const CRect& picturePane, const CRect& legendPane, const kernels::EscCheck& esc)
{
    // The pane size is read once here and captured by the drawing callback below.
    const int width = picturePane.Width(), height = picturePane.Height();
    return DrawInFrame<PictureContext>(
        source, settings, raster, picturePane, legendPane, esc,
        [&](kernels::PictureCanvas& canvas, PictureResult& result) {
            // The profile replaces the whole picture; profileEmpty reports a line whose points
            // coincide.
            if (settings.profile) {
                result.profileEmpty =
                    !DrawTemperatureProfile(canvas, width, height, esc, source, settings, profileLine);
                return;
            }
            // A new context is made for each draw; DrawProjection is given both the perspective
            // and the section drawing paths.
            PictureContext context(source, settings, canvas, width, height, esc);
            DrawProjection(
                context, [this](PictureContext& c) { DrawPerspective(c); },
                [this](PictureContext& c) { DrawSection(c); });
        });
}

bool Picture::ValueLabelAtPoint(const PictureSource& source, int px, int py, bool flux, std::string& label) const
{
    const ModelStore& m = source.model;
    // Flux labels show the magnitude of the heat flux through the point in the quad's orientation.
    // Temperatures ignore the orientation and pass through float, as the picture's corner values
    // do.
    const auto value = [&](const kernels::GridPoint& p, int orientation) {
        return flux ? std::fabs(HeatFluxAtFacePoint(m, source.run, p.i, p.j, p.k, orientation))
                    : static_cast<float>(GetNodeValueAt(m, source.run, p.i, p.j, p.k));
    };
    // The read-out looks the point up in the polygons kept from the last picture and in m_matrix,
    // so it tracks what was drawn last.
    return m_readout.ValueLabelAt(px, py, m.axes, m_matrix, kernels::BlockListColour(m.blocks), value, flux,
                                  settings.temperatureDecimals, settings.fluxDecimals, label);
}

} // namespace novelk
