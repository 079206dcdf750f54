// The value under the mouse pointer on a face of a block model's 3D view: the
// view picks a face piece and a grid quad of that face (quads counted as
// FaceQuadCount orders them), sets the picture matrix from its camera, and
// ValueAtScreenPoint interpolates the quad's corner values at the pixel.
//
//   kernels::PictureMatrix matrix;        // forward = viewport x projection x modelview
//   matrix.SetForward(forward);
//   float t = ValueAtScreenPoint(matrix, axes, face, quad, value, px, py);
#pragma once
#include "common/kernels/GridAxes.h"
#include "common/kernels/picture/FacePolygons.h"
#include "common/kernels/picture/FaceQuads.h"
#include "common/kernels/picture/PictureGeometry.h"
#include "common/kernels/picture/PictureMatrix.h"
#include "common/kernels/picture/SectionView.h"

#include <functional>
#include <span>
#include <string>

namespace kernels {

// The four corners of quad `quad` of the face, projected with their values
// and ordered so that they run clockwise on the screen; false (corners
// untouched) for a quad number outside 0 .. FaceQuadCount - 1.
bool ProjectQuadCorners(const PictureMatrix& matrix, const GridAxes& axes, const BlockFacePiece& face,
                        int quad, const GridPointValue& value, QuadCorner corners[4]);

// The value at pixel (px, py) of quad `quad` of the face: the plane values of
// the quad's triangles that hold the pixel, averaged; outside them the value
// along the nearest edge. 0 for a quad number outside the face.
float ValueAtScreenPoint(const PictureMatrix& matrix, const GridAxes& axes, const BlockFacePiece& face,
                         int quad, const GridPointValue& value, int px, int py);

// The read-out of the graphic output pictures. The polygon in front at a
// pixel of the last picture: in the perspective the nearest depth plane of
// the polygons whose outline holds the pixel, in a section the first whose
// screen box does; null when none.
const PicturePolygon* FrontPolygonAt(std::span<const PicturePolygon> polygons, bool section, int px, int py);
// Whether the pixel lies within the x and y extent of the projected corners.
bool PixelInQuadBox(int px, int py, const QuadCorner q[4]);
// The value at the pixel of the quad c0..c3 (projected corners with their
// values): the corners made clockwise on the screen, then false when the
// pixel lies outside an edge, else the interpolated value.
bool ValueAtQuadPixel(int px, int py, QuadCorner q[4], float& value);

// Where a picture places a grid point on the screen (perspective or section).
using GridPointProjector = std::function<void(const GridPoint& p, double& x, double& y)>;
// A corner value of a face seen into the given orientation (0..5).
using FacePointValue = std::function<float(const GridPoint& p, int orientation)>;
// The colour of a block of the model, -1 for a number that names none.
using BlockColourOf = std::function<int(std::int32_t block)>;

// Where the last picture placed a grid point: through the perspective's
// matrix when that picture was the perspective (drawn <= 0), else through
// the transform of section `drawn` (1..12).
void ProjectGridPointInPicture(const GridAxes& axes, const PictureMatrix& matrix, int drawn,
                               const SectionTransform& transform, const GridPoint& p, double& x, double& y);

// The colour of a block in a block list (its count and each block's colour):
// -1 for a number outside the list.
template <class Blocks> BlockColourOf BlockListColour(const Blocks& blocks)
{
    return [&blocks](std::int32_t block) {
        return block >= 0 && block < blocks.count
                   ? static_cast<int>(blocks[static_cast<std::size_t>(block)].colour)
                   : -1;
    };
}

// The orientation a polygon's quads are seen into, from its solid side: the
// face's own orientation when the polygon's colour is that of the face's
// block, else the opposite one.
int SolidSideOrientation(const PicturePolygon& polygon, const BlockColourOf& blockColour);

// The value at the pixel of the grid quad c0..c3: its corners projected and
// valued seen into the orientation; false when the pixel lies off the quad.
bool ValueAtGridQuadPixel(int px, int py, const GridPoint c[4], int orientation,
                          const GridPointProjector& project, const FacePointValue& value, float& v);
// The value at a pixel of the last picture: the polygon in front there
// (FrontPolygonAt), seen from its solid side (SolidSideOrientation), and its
// first grid quad that holds the pixel. False when none does.
bool ValueAtPicturePixel(std::span<const PicturePolygon> polygons, bool section, int px, int py,
                         const BlockColourOf& blockColour, const GridPointProjector& project,
                         const FacePointValue& value, float& v);
// The read-out's text of a value: "%.*f°C", or for a heat flux "%.*f W/m²".
std::string ValueLabel(float v, bool flux, int temperatureDecimals, int fluxDecimals);

} // namespace kernels
