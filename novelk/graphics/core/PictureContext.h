// The state of one Novelk picture while it is drawn: the source, the
// settings, the canvas and its size, the projection (the perspective's
// matrix or a section's transform), the picture polygons with the hidden-line
// index, and what the corner values of the quads are (temperatures, heat
// fluxes into the current face, or stream values of the heat-flow quads).
// The layers (fills, lines, legend) draw through it; it is dropped when the
// picture is done, so an aborted picture leaves nothing behind.
#pragma once
#include "common/kernels/KernelTypes.h"
#include "common/kernels/picture/BandPolygons.h"
#include "common/kernels/picture/FacePolygons.h"
#include "common/kernels/picture/FaceQuads.h"
#include "common/kernels/picture/LinePlotter.h"
#include "common/kernels/picture/PictureContextBase.h"
#include "novelk/graphics/core/PictureSettings.h"
#include "novelk/graphics/core/PictureSource.h"

#include <string>
#include <vector>

namespace novelk {

using kernels::GridPoint;
using kernels::PicturePolygon;

// What a quad corner's value is.
enum class CornerValues { Temperatures, HeatFluxes, StreamValues };

// The solid colours of the pictures: shown and MATERIAL or EQUIMAT, or
// TRANSMAT unless transparent solids are left out (the isoflux fill).
bool IsPictureSolid(const ModelStore& m, int colour, bool transparentSolid);
// The polygon model of the pictures over the model's blocks.
kernels::PolygonModel PolygonModelOf(const ModelStore& m, bool transparentSolid);
// The clip box of the section faces.
kernels::FaceClip FaceClipOf(const ModelStore& m);

class PictureContext : public kernels::PictureContextBase {
  public:
    PictureContext(const PictureSource& source, const PictureSettings& settings, kernels::PictureCanvas& canvas,
                   int width, int height, kernels::EscCheck esc);

    void SetPerspective(const kernels::PictureMatrix& matrix);
    void SetSection(int section, const kernels::SectionTransform& transform);

    const PictureSource& Source() const { return m_source; }
    const ModelStore& Model() const { return m_source.model; }
    const PictureSettings& Settings() const { return m_settings; }

    // The corner values drawn now and the range their levels come from (the
    // heat-flux range or heat-flow increments for fluxes and stream values).
    CornerValues values = CornerValues::Temperatures;
    const LevelRange& Range() const;
    // The value of quad corner n at grid point p on a face of orientation d.
    double CornerValue(const GridPoint& p, int n, int d) const;
    // The corner orientation of a polygon's quads: its face's orientation
    // when the face's own block carries the polygon's colour, else the
    // opposite one.
    int CornerOrientation(const PicturePolygon& polygon) const;
    // The projected quad c0..c3 of a polygon's face with its values. The
    // quads of a face come in their walk order (kernels::ForEachFaceQuad):
    // the grid points of the two rows of quad corners in hand are projected,
    // and their temperatures read, once for all the quads that share them.
    void QuadVertices(const kernels::BlockFacePiece& face, const GridPoint c[4], int d,
                      kernels::BandVertex v[4]);

  private:
    // The corners of one row of quads: the grid points of a face at one
    // outer index, along the inner index.
    void LoadCornerRow(std::vector<kernels::BandVertex>& row, int outer) const;

    const PictureSource& m_source;
    const PictureSettings& m_settings;
    // The corner rows at outer indices m_rowOuter and m_rowOuter + 1 of
    // face m_rowFace, their values read when m_rowValues.
    kernels::BlockFacePiece m_rowFace;
    int m_rowOuter = -1;
    bool m_rowValues = false;
    std::vector<kernels::BandVertex> m_cornerRows[2];
};

// Fills.
enum class FaceColourMode { Materials, FarSide };
void FillFaceColours(PictureContext& context, FaceColourMode mode);
// Value bands of the current corner values.
void FillValueBands(PictureContext& context);
enum class SectionFillMode { Colours, Patterns };
void FillSectionMaterials(PictureContext& context, SectionFillMode mode);

// Fill Areas: the polygons of the area boxes A1..A3 in the perspective,
// shown from both sides (no face; the colour is the area's number 0..2),
// and their fill in light red, light green and light blue.
std::vector<PicturePolygon> BuildAreaPolygons(const ModelStore& m, const PictureContext& context);
void FillAreaPolygons(PictureContext& context);
// The outlines of the areas with an area and of the flanking elements with a
// U value, clamped into the clip box: red, green and blue for 1..3 over a
// white band.
void DrawAreaOutlines(PictureContext& context);

// Lines.
void DrawObjectLines(PictureContext& context);
void DrawFaceGridLines(PictureContext& context);
// Level lines of the current corner values.
void DrawIsolines(PictureContext& context);

// "X = 3": the letter and grid-line number of a section's plane (R, C, L
// numbered 2n + 1, L against z); empty in the perspective.
std::string SectionPlaneLabel(const ModelStore& m, int projection);
// The legend of the current fill in the legend pane (raster coordinates).
void DrawLegend(PictureContext& context, const CRect& pane, int projection);

} // namespace novelk
