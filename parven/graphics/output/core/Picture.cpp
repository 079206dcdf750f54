// The picture pipeline (see Picture.h).
#include "parven/graphics/output/core/Picture.h"

#include "common/core/EngineError.h"
#include "parven/graphics/output/core/PictureFills.h"
#include "parven/graphics/output/core/PictureLegend.h"
#include "parven/graphics/output/core/PictureLines.h"
#include "parven/model/values/VertexValues.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace parven {

kernels::PictureMatrix PerspectiveMatrix(PictureState& state, const ShapeModel& m, int width, int height)
{
    // The pane size is written into the state's camera, so the camera keeps the size of the last
    // perspective drawn.
    state.camera.m_cx = width;
    state.camera.m_cy = height;
    kernels::ViewExtent extent;
    for (int k = 0; k < 3; ++k)
        extent.centre[k] = m.bounds.centre[k];
    // A model whose bounds have no extent (halfDiagonal 0) gets size 1, so the view extent is
    // never zero.
    extent.size = m.bounds.halfDiagonal > 0 ? m.bounds.halfDiagonal : 1.0f;
    float azimuth = m.settings.viewAzimuth, altitude = m.settings.viewAltitude;
    double forward[16];
    kernels::ForwardPictureMatrix(state.camera, {azimuth, altitude}, extent, false, forward);
    kernels::PictureMatrix matrix;
    matrix.SetForward(forward);
    return matrix;
}

// Paints the picture pane white, then draws the legend before moving the canvas origin and clip
// into the picture pane, so the legend keeps raster coordinates. An Esc abort is caught here and
// only sets `stopped`. The texts gathered so far are still returned with the partial picture. Any
// other exception leaves the call.
PictureResult Picture::DrawPicture(const PictureSource& source, PictureState& state, kernels::RasterView raster,
                                   const CRect& picturePane, const CRect& legendPane, const kernels::EscCheck& esc)
{
    PictureResult result;
    kernels::PictureCanvas canvas(raster);
    canvas.FillRect(picturePane, kernels::FillBrush::Solid(kernels::kWhite));
    // One set of ranges serves the legend and the picture, so the bands and their legend agree.
    PictureRanges ranges = RangesOfModel(source.model);
    try {
        if (!legendPane.IsRectEmpty()) {
            LegendSource legend{source.model, source.scale, source.patterns, state.projection, source.colourTitle};
            DrawLegend(canvas, legendPane, state.fill, legend, ranges);
        }
        canvas.SetOrigin(picturePane.left, picturePane.top);
        canvas.SetClip(picturePane);
        const int w = picturePane.Width(), h = picturePane.Height();
        // Projection 0 is the perspective; any other value is taken as a section.
        if (state.projection == 0)
            DrawPerspective(source, state, canvas, w, h, ranges, esc);
        else
            DrawSection(source, state, canvas, w, h, ranges, esc);
    } catch (const common::EscAbort&) {
        result.stopped = true;
    }
    result.texts = canvas.TakeTexts();
    return result;
}

void Picture::DrawPerspective(const PictureSource& source, PictureState& state, kernels::PictureCanvas& canvas,
                              int width, int height, PictureRanges& ranges, const kernels::EscCheck& esc)
{
    // Vertex values are computed only at stage 1, only when a value fill or isoline is shown, and
    // only when a run is present.
    const bool values = state.fill == kFillTemperatures || state.fill == kFillIsofluxes || state.isotherms ||
                        state.isofluxes;
    const int stage = source.mesh.fillStage;
    if (stage == 1 && values && source.run)
        ComputeStlVertexValues(source.model, source.mesh, *source.run);
    const kernels::PictureMatrix matrix = PerspectiveMatrix(state, source.model, width, height);
    const TriangleSource ts{source.model, source.mesh, source.run, stage};
    BuildPictureTriangles(ts, PerspectiveProjection(matrix), width, height, m_triangles);
    if (m_triangles.empty())
        return;
    // At stage 1, FillValueBands gives the filler a tie tolerance of 0.0001 for depth ties.
    const bool blockTies = stage == 1;
    if (state.fill == kFillMaterials || state.fill == kFillBcs) {
        FillFaceColours(canvas, width, height, m_triangles, source.model, state.fill, esc, &m_team);
    } else if (state.fill == kFillTemperatures) {
        FillValueBands(canvas, width, height, m_triangles, ranges.temperature, false, blockTies, source.scale, esc,
                       &m_team);
    } else if (state.fill == kFillIsofluxes) {
        // Isofluxes fill with the temperature range in flux mode, while `flux` lives across the
        // fill call.
        const IsofluxDrawing flux(ranges);
        FillValueBands(canvas, width, height, m_triangles, ranges.temperature, true, blockTies, source.scale, esc,
                       &m_team);
    }
    // With no lines wanted, the PictureLines and its rectangle tree are not built at all.
    if (!(state.gridLines || state.isofluxes || state.isotherms || state.objectLines))
        return;
    PictureLines lines(canvas, width, height, m_triangles, esc);
    lines.BuildPolygonRectTree();
    if (state.gridLines)
        DrawFaceGridLines(lines, stage, ranges.gridPen);
    if (state.isofluxes) {
        const IsofluxDrawing flux(ranges);
        DrawIsolines(lines, ranges, esc);
    }
    if (state.isotherms)
        DrawIsolines(lines, ranges, esc);
    if (state.objectLines) {
        // The pixel map is filled only at stage 1; DrawObjectLines hands it to the line test only
        // for non-crease edges there, so an empty map elsewhere is never read.
        PixelTriangleMap map;
        if (stage == 1)
            map = FillPixelPolygonMap(width, height, m_triangles, esc);
        DrawObjectLines(lines, stage, ranges.objectPen, state.creaseAngle, stage == 1 ? &map : nullptr);
    }
}

void Picture::DrawSection(const PictureSource& source, PictureState& state, kernels::PictureCanvas& canvas,
                          int width, int height, PictureRanges& ranges, const kernels::EscCheck& esc)
{
    const kernels::SectionTransform transform = state.section.Transform(width, height);
    const TriangleSource ts{source.model, source.mesh, source.run, source.mesh.fillStage, true};
    BuildSectionTriangles(ts, state.projection, transform, width, height, m_triangles, &m_team);
    if (m_triangles.empty())
        return;
    // Fills other than materials, patterns and temperatures leave the section white.
    if (state.fill == kFillMaterials || state.fill == kFillPatterns)
        FillSectionMaterials(canvas, m_triangles, source.model, source.patterns, state.fill);
    else if (state.fill == kFillTemperatures)
        FillValueBands(canvas, width, height, m_triangles, ranges.temperature, false, false, source.scale, esc,
                       &m_team);
    // Grid lines and isotherms on the team's threads, band by band; a dot of
    // the widest pen reaches half its width beyond its segment.
    const int widest = std::max({ranges.gridPen.width, ranges.temperature.firstPen.width,
                                 ranges.temperature.secondPen.width, ranges.singlePen.width, 1});
    // With pen widths 1, 3, 2 and 1 the widest is 3 and 5 is passed; if all widths are 0 or less,
    // the floor of 1 gives 3.
    DrawLinesInBands(canvas, width, height, m_triangles, 2 + widest, esc, &m_team, [&](PictureLines& lines) {
        if (state.gridLines)
            DrawFaceGridLines(lines, ts.showStage, ranges.gridPen);
        if (state.isotherms)
            DrawIsolines(lines, ranges, lines.Esc());
    });
    // Object lines come after the banded pass, on the calling thread with a fresh PictureLines.
    // DrawSectionObjectLines draws nothing at stage 1 or for a projection outside 1 to 6.
    if (state.objectLines) {
        PictureLines lines(canvas, width, height, m_triangles, esc);
        DrawSectionObjectLines(lines, ts, state.projection, transform, ranges.objectPen);
    }
}

// Reads the front triangle of the last picture; a temperature read-out fails where the triangle
// carries no value. Worked example: a flux of -12.345 with 1 decimal gives "12.3 W/m²".
bool Picture::ValueAt(int x, int y, bool flux, int decimals, std::string& text) const
{
    const int n = FrontTriangleAt(m_triangles, x, y);
    if (n < 0)
        return false;
    const PictureTriangle& t = m_triangles[static_cast<std::size_t>(n)];
    if (!flux && t.temperature[0] == kNoPictureValue)
        return false;
    const double v = InterpolateInTriangle(x, y, t, flux);
    char buffer[128];
    if (flux)
        std::snprintf(buffer, sizeof buffer, "%.*f W/m²", decimals, std::fabs(v));
    else
        std::snprintf(buffer, sizeof buffer, "%.*f°C", decimals, v);
    text = buffer;
    return true;
}

bool Picture::ColourAt(const ShapeModel& m, int fill, int x, int y, const std::string& format,
                       std::string& text) const
{
    const int n = FrontTriangleAt(m_triangles, x, y);
    if (n < 0)
        return false;
    const PictureTriangle& t = m_triangles[static_cast<std::size_t>(n)];
    // Under the boundary fill the boundary colour is read; a negative colour means none, and no
    // text is given.
    const int colour = fill == kFillBcs ? t.boundaryColour : t.colour;
    if (colour < 0)
        return false;
    char buffer[512];
    // The format gets the colour number, then its name; text beyond the 512-byte buffer is cut off
    // by snprintf.
    std::snprintf(buffer, sizeof buffer, format.c_str(), colour,
                  m.colours[static_cast<std::size_t>(colour)].name.c_str());
    text = buffer;
    return true;
}

} // namespace parven
