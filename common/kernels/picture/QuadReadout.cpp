// The 3D view's value read-out on a face quad (see QuadReadout.h).
#include "common/kernels/picture/QuadReadout.h"

#include "common/kernels/picture/LegendLayout.h"

#include <utility>

namespace kernels {

bool ProjectQuadCorners(const PictureMatrix& matrix, const GridAxes& axes, const BlockFacePiece& face,
                        int quad, const GridPointValue& value, QuadCorner corners[4])
{
    // An out-of-range quad returns false and leaves the corners unset.
    if (quad < 0 || quad >= FaceQuadCount(face))
        return false;
    // Orientation / 2 is the face's normal axis. ua and ub are the other two axes in increasing
    // order.
    const int axis = FaceOrientation(face) / 2;
    const int ua = axis == 0 ? 1 : 0;
    const int ub = axis == 2 ? 1 : 2;
    // Quads are numbered row by row: quad / nb steps along ua and quad % nb steps along ub. For
    // example, nb 3 and quad 7 give offsets 2 and 1.
    const int nb = face.bounds[2 * ub + 1] - face.bounds[2 * ub];
    const int a = face.bounds[2 * ua] + quad / nb;
    const int b = face.bounds[2 * ub] + quad % nb;
    // The read-out's corner order is that of the minimum-side faces.
    GridPoint c[4];
    // Passing the even orientation 2*axis gives the minimum-side corner order, whichever side the
    // face is on.
    FaceQuadCorners(face, 2 * axis, a, b, c);
    for (int n = 0; n < 4; ++n) {
        double depth = 0.0;
        matrix.Project(GridLineCoordinate(axes, 0, c[n].i), GridLineCoordinate(axes, 1, c[n].j),
                       GridLineCoordinate(axes, 2, c[n].k), corners[n].x, corners[n].y, depth);
        // Without a value callback, every corner reads 0.
        corners[n].value = value ? value(c[n].i, c[n].j, c[n].k) : 0.0f;
    }
    OrderQuadCornersClockwise(corners);
    return true;
}

float ValueAtScreenPoint(const PictureMatrix& matrix, const GridAxes& axes, const BlockFacePiece& face,
                         int quad, const GridPointValue& value, int px, int py)
{
    QuadCorner corners[4];
    if (!ProjectQuadCorners(matrix, axes, face, quad, value, corners))
        return 0.0f;
    return ValueInQuad(px, py, corners, true);
}

const PicturePolygon* FrontPolygonAt(std::span<const PicturePolygon> polygons, bool section, int px, int py)
{
    const PicturePolygon* best = nullptr;
    double bestDepth = 0.0;
    for (const PicturePolygon& p : polygons) {
        const HiddenLinePolygon& s = p.shape;
        // Each polygon's bounding box is tested first, as a cheap rejection.
        if (px < s.xmin || px > s.xmax || py < s.ymin || py > s.ymax)
            continue;
        // In a section, the first polygon whose box holds the pixel is returned, with no outline
        // test and no depth.
        if (section)
            return &p;
        if (!PointInPicturePolygon(static_cast<float>(px), static_cast<float>(py), s.corners))
            continue;
        // Depth comes from the outline's plane a·x + b·y + c. The smallest depth wins, and on
        // equal depth the earlier polygon stays.
        const double depth = s.a * px + s.b * py + s.c;
        if (!best || depth < bestDepth) {
            best = &p;
            bestDepth = depth;
        }
    }
    return best;
}

bool PixelInQuadBox(int px, int py, const QuadCorner q[4])
{
    // The box is inclusive on all four sides.
    return px >= MinOfFour(q[0].x, q[1].x, q[2].x, q[3].x) &&
           px <= MaxOfFour(q[0].x, q[1].x, q[2].x, q[3].x) &&
           py >= MinOfFour(q[0].y, q[1].y, q[2].y, q[3].y) && py <= MaxOfFour(q[0].y, q[1].y, q[2].y, q[3].y);
}

bool ValueAtQuadPixel(int px, int py, QuadCorner q[4], float& value)
{
    // A negative cross product of the diagonals means the corners run the other way. Swapping
    // corners 1 and 3 in the caller's array fixes the winding for the edge tests below.
    if ((q[3].y - q[1].y) * (q[2].x - q[0].x) + (q[3].x - q[1].x) * (q[0].y - q[2].y) < 0)
        std::swap(q[1], q[3]);
    for (int e = 0; e < 4; ++e) {
        const QuadCorner& a = q[e];
        const QuadCorner& b = q[(e + 1) % 4];
        // A pixel on the positive side of any edge is outside. A pixel exactly on an edge gives 0
        // and counts as inside.
        if ((b.y - a.y) * (px - a.x) - (b.x - a.x) * (py - a.y) > 0)
            return false;
    }
    value = ValueAtPicturePoint(px, py, q);
    return true;
}

} // namespace kernels

namespace kernels {

bool ValueAtGridQuadPixel(int px, int py, const GridPoint c[4], int orientation,
                          const GridPointProjector& project, const FacePointValue& value, float& v)
{
    QuadCorner q[4];
    for (int n = 0; n < 4; ++n)
        project(c[n], q[n].x, q[n].y);
    // The box test comes before the four value lookups, so those lookups are skipped for most
    // quads.
    if (!PixelInQuadBox(px, py, q))
        return false;
    for (int n = 0; n < 4; ++n)
        q[n].value = value(c[n], orientation);
    return ValueAtQuadPixel(px, py, q, v);
}

void ProjectGridPointInPicture(const GridAxes& axes, const PictureMatrix& matrix, int drawn,
                               const SectionTransform& transform, const GridPoint& p, double& x, double& y)
{
    const double mx = GridLineCoordinate(axes, 0, p.i), my = GridLineCoordinate(axes, 1, p.j),
                 mz = GridLineCoordinate(axes, 2, p.k);
    // The perspective (0) and the state before any picture (-1) both go through the matrix; the
    // depth is discarded.
    if (drawn <= 0) {
        double depth;
        matrix.Project(mx, my, mz, x, y, depth);
        return;
    }
    const CPoint s = ProjectToSection(drawn, transform, mx, my, mz);
    x = s.x;
    y = s.y;
}

int SolidSideOrientation(const PicturePolygon& polygon, const BlockColourOf& blockColour)
{
    const BlockFacePiece& f = polygon.face;
    // When the face's own block has the polygon's colour, the face's own orientation is used;
    // otherwise the opposite side is read.
    const bool own = blockColour(f.block) == static_cast<int>(polygon.colour);
    return own ? FaceOrientation(f) : OppositeOrientation(FaceOrientation(f));
}

bool ValueAtPicturePixel(std::span<const PicturePolygon> polygons, bool section, int px, int py,
                         const BlockColourOf& blockColour, const GridPointProjector& project,
                         const FacePointValue& value, float& v)
{
    const PicturePolygon* front = FrontPolygonAt(polygons, section, px, py);
    if (!front)
        return false;
    const int orientation = SolidSideOrientation(*front, blockColour);
    bool found = false;
    // ForEachFaceQuad still visits every quad, but once one holds the pixel, later quads are not
    // tested and v keeps its value.
    ForEachFaceQuad(front->face, orientation, [&](const GridPoint c[4]) {
        if (!found)
            found = ValueAtGridQuadPixel(px, py, c, orientation, project, value, v);
    });
    return found;
}

std::string ValueLabel(float v, bool flux, int temperatureDecimals, int fluxDecimals)
{
    // The unit follows flux, and the decimals are chosen to match it.
    return flux ? FormatFixed(v, fluxDecimals) + " W/m²" : FormatFixed(v, temperatureDecimals) + "°C";
}

} // namespace kernels
