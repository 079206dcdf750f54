// The line layer of Parven's pictures, drawn over the fills dot by dot:
// grid lines, object lines (the outline edges of the shown solids),
// isotherms and isofluxes. In the perspective every segment is clipped
// against the picture triangles in front of it; in sections nothing hides
// a line. In stage 1 the object lines come from the surface triangulation:
// edges shared by nearly coplanar triangles of one owner are merged away,
// and an edge that is no crease is drawn only where the pixel map shows an
// edge of the picture under it.
#pragma once
#include "common/kernels/picture/HiddenLines.h"
#include "common/kernels/picture/LinePlotter.h"
#include "parven/graphics/output/core/PictureFills.h"
#include "parven/graphics/output/core/PictureState.h"
#include "parven/graphics/output/core/PictureTriangles.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <vector>

namespace parven {

class PictureLines {
  public:
    PictureLines(kernels::PictureCanvas& canvas, int width, int height,
                 const std::vector<PictureTriangle>& triangles, const kernels::EscCheck& esc);

    // Lines in the perspective are hidden by the triangles from now on.
    void BuildPolygonRectTree();
    void SetPen(const kernels::LinePen& pen) { m_plotter.SetPen(pen); }
    // The edge test of the segments plotted next: a segment is drawn only
    // when enough of its pixels lie on edges of the map (null: no test).
    void SetEdgeTest(const PixelTriangleMap* map) { m_edgeMap = map; }

    // The dots of the segment (ends ordered top first; along x when it is
    // flatter than steep, else along y), after the edge test.
    void PlotSegment(double x0, double y0, double x1, double y1);
    // A pixel of the map where the front triangle's colour or depth slope
    // changes, or that borders an empty pixel or the image's edge.
    bool IsEdgePixel(int x, int y) const;
    // Plots what of the 3D segment (screen x, y and depth) no triangle hides.
    void DrawHiddenLineSegment(double x0, double y0, double z0, double x1, double y1, double z1);
    // Lines drawn for one band of rows (its canvas clipped to them) may
    // pass over the triangles that lie wholly more than margin rows above
    // or below the band; Reaches tells which to draw.
    void SetRowBand(int top, int bottom, int margin)
    {
        m_bandTop = top - margin;
        m_bandBottom = bottom + margin;
    }
    bool Reaches(const PictureTriangle& t) const
    {
        return std::max({t.sy[0], t.sy[1], t.sy[2]}) >= m_bandTop &&
               std::min({t.sy[0], t.sy[1], t.sy[2]}) <= m_bandBottom;
    }

    const std::vector<PictureTriangle>& Triangles() const { return m_triangles; }
    const kernels::EscCheck& Esc() const { return m_esc; }

  private:
    template <class Visit> void WalkSegment(double x0, double y0, double x1, double y1, Visit&& visit) const;
    // A one-pixel segment along a row or a column, written straight into
    // the raster as the run of pixels WalkSegment would visit; false for
    // any other segment.
    bool PlotAxisRun(double x0, double y0, double x1, double y1, const CRect& visible,
                     const kernels::RasterView& raster, CPoint origin, std::uint32_t pixel) const;

    kernels::PictureCanvas& m_canvas;
    int m_width, m_height;
    const std::vector<PictureTriangle>& m_triangles;
    kernels::EscCheck m_esc;
    kernels::LinePlotter m_plotter;
    const PixelTriangleMap* m_edgeMap = nullptr;
    std::vector<kernels::HiddenLinePolygon> m_polygons;
    kernels::HiddenLineRemover m_remover;
    bool m_hiding = false;
    double m_bandTop = -1e300, m_bandBottom = 1e300;
};

// Runs draw over bands of the picture's rows on the team's threads, each
// with lines of its own on a canvas clipped to its rows and no Esc of its
// own (the calling thread polls esc between bands). draw must plot the same
// segments in the same order in every band (passing over the triangles the
// band's lines do not reach), so that each pixel ends as drawn on one
// thread; margin is the most rows a dot reaches beyond its segment. Hidden
// lines are not shared out: with BuildPolygonRectTree draw on one thread.
void DrawLinesInBands(kernels::PictureCanvas& canvas, int width, int height,
                      const std::vector<PictureTriangle>& triangles, int margin, const kernels::EscCheck& esc,
                      kernels::ThreadTeam* team, const std::function<void(PictureLines&)>& draw);

// Edges 0 -> 1 and 1 -> 2 of every triangle, and in stage 1 also 2 -> 0 (a
// cell face's second triangle shares its diagonal with the first).
void DrawFaceGridLines(PictureLines& lines, int showStage, const kernels::LinePen& pen);

// One entry of the object lines' edge list: the triangle, its edge k (from
// corner k to k + 1 mod 3), reversed (its start follows its end in x, y, z)
// and crease (the triangles beside it meet at more than the crease angle).
struct ObjectEdge {
    std::int32_t triangle = 0;
    std::uint8_t edge = 0;
    bool reversed = false;
    bool crease = false;
};
// The edges left to draw: the edge list sorted, pairs of opposite edges of
// one owner whose triangles meet at less than the crease angle dropped,
// then duplicates dropped.
std::vector<ObjectEdge> ObjectLineEdges(const std::vector<PictureTriangle>& triangles, float creaseAngle);
// The perspective's object lines; in stage 1 with the edge test over the
// map for the edges that are no creases.
void DrawObjectLines(PictureLines& lines, int showStage, const kernels::LinePen& pen, float creaseAngle,
                     const PixelTriangleMap* map);
// The section's object lines: the edges between cells of different colours
// where one of them is solid (TRANSMAT counting), never hidden.
void DrawSectionObjectLines(PictureLines& lines, const TriangleSource& source, int section,
                            const kernels::SectionTransform& transform, const kernels::LinePen& pen);

// The isolines of the range over every triangle (with ranges.isoflux the
// heat fluxes); the single value only for temperatures.
void DrawIsolines(PictureLines& lines, const PictureRanges& ranges, const kernels::EscCheck& esc);

} // namespace parven
