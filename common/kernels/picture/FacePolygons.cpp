// Perspective and section polygons of the visible faces (see
// FacePolygons.h).
#include "common/kernels/picture/FacePolygons.h"

#include "common/kernels/picture/FaceQuads.h"
#include "common/kernels/picture/PictureGeometry.h"

#include <algorithm>
#include <cmath>

namespace kernels {

namespace {

// Colour numbers of the face's own block and of the block across (-1 without
// one), and which of them is solid.
struct SolidSides {
    // -1 means no block, or no block across the face. A side with -1 is never solid.
    int own = -1, far = -1;
    bool ownSolid = false, farSolid = false;
};

// The far colour is looked up only for faces flagged as lying between colours. Other faces keep
// far = -1, which counts as non-solid.
SolidSides SolidSidesOf(const PolygonModel& model, const BlockFacePiece& f)
{
    SolidSides s;
    s.own = model.blockColour(f.block);
    if (f.flags & kFaceBetweenColours)
        s.far = model.blockColour(f.neighbour);
    s.ownSolid = s.own >= 0 && model.solid(s.own);
    s.farSolid = s.far >= 0 && model.solid(s.far);
    return s;
}

} // namespace

std::vector<PicturePolygon> BuildPicturePolygons(const PolygonModel& model,
                                                 std::span<const BlockFacePiece> faces,
                                                 const PictureMatrix& matrix, int width, int height)
{
    std::vector<PicturePolygon> polygons;
    for (const BlockFacePiece& f : faces) {
        // Faces flagged hidden never become polygons.
        if (f.flags & kFaceHidden)
            continue;
        const SolidSides sides = SolidSidesOf(model, f);
        // A face with solids on both sides, or on neither, separates nothing drawable and is
        // skipped.
        if (sides.ownSolid == sides.farSolid)
            continue;
        const int o = FaceOrientation(f);
        const float x1 = GridLineCoordinate(model.axes, 0, f.bounds[0]),
                    x2 = GridLineCoordinate(model.axes, 0, f.bounds[1]);
        const float y1 = GridLineCoordinate(model.axes, 1, f.bounds[2]),
                    y2 = GridLineCoordinate(model.axes, 1, f.bounds[3]);
        const float z1 = GridLineCoordinate(model.axes, 2, f.bounds[4]),
                    z2 = GridLineCoordinate(model.axes, 2, f.bounds[5]);
        // B and D by orientation and solid side, so that every polygon turns
        // the same way on the screen when its solid side faces away.
        const bool forward = (o % 2 == 0) == sides.ownSolid;
        // Corner A is the lower corner and C the upper. The B and D from the switch go to slots 1
        // and 3, swapped when forward is false, which reverses the winding. For example, an x-min
        // face (o=0) with its own side solid is forward, while an x-max face with its own side
        // solid is not.
        float p[4][3] = {{x1, y1, z1}, {0, 0, 0}, {x2, y2, z2}, {0, 0, 0}};
        float b[3], d[3];
        switch (o / 2) {
        case 0:
            b[0] = x1, b[1] = y2, b[2] = z1, d[0] = x1, d[1] = y1, d[2] = z2;
            break;
        case 1:
            b[0] = x1, b[1] = y1, b[2] = z2, d[0] = x2, d[1] = y1, d[2] = z1;
            break;
        default:
            b[0] = x2, b[1] = y1, b[2] = z1, d[0] = x1, d[1] = y2, d[2] = z1;
            break;
        }
        for (int k = 0; k < 3; ++k) {
            p[1][k] = forward ? b[k] : d[k];
            p[3][k] = forward ? d[k] : b[k];
        }
        double s[4][3];
        for (int c = 0; c < 4; ++c)
            matrix.Project(p[c][0], p[c][1], p[c][2], s[c][0], s[c][1], s[c][2]);
        auto all = [&](int axis, auto test) {
            return test(s[0][axis]) && test(s[1][axis]) && test(s[2][axis]) && test(s[3][axis]);
        };
        // The quad is dropped when all four projected corners lie beyond the same image side.
        if (all(0, [](double v) { return v < 0; }) || all(1, [](double v) { return v < 0; }) ||
            all(0, [&](double v) { return v > width; }) || all(1, [&](double v) { return v > height; }))
            continue;
        // This is the cross product of the diagonals C-A and D-B, which is twice the quad's signed
        // screen area.
        const double area =
            (s[2][0] - s[0][0]) * (s[3][1] - s[1][1]) - (s[2][1] - s[0][1]) * (s[3][0] - s[1][0]);
        // A non-positive area means the face turns away from the eye or is seen edge-on. The
        // negated test also drops a NaN area.
        if (!(area > 0))
            continue;
        PicturePolygon poly;
        poly.face = f;
        poly.colour = static_cast<std::uint8_t>(sides.ownSolid ? sides.own : sides.far);
        const int other = sides.ownSolid ? sides.far : sides.own;
        // The other side's colour is kept only when it exists and is in use. Otherwise it is -1,
        // which the far-side fill reads as having no colour.
        poly.farColour = static_cast<std::int16_t>(other >= 0 && model.inUse(other) ? other : -1);
        HiddenLinePolygon& h = poly.shape;
        const double dz = s[3][2] - s[1][2];
        // a and b are the slopes of the plane z = a·x + b·y + c through the projected depths,
        // solved from the two diagonals and divided by the same area.
        h.a = -((s[2][1] - s[0][1]) * dz + (s[3][1] - s[1][1]) * (s[0][2] - s[2][2])) / area;
        h.b = -((s[0][0] - s[2][0]) * dz + (s[3][0] - s[1][0]) * (s[2][2] - s[0][2])) / area;
        // c makes the plane pass through corner A. It is then raised by 1e-6·(|a|+|b|+1), an
        // offset that grows with the plane's slope.
        h.c = s[0][2] - h.a * s[0][0] - h.b * s[0][1] + (std::fabs(h.a) + std::fabs(h.b) + 1) * 0.000001;
        for (int c = 0; c < 4; ++c) {
            h.corners[c][0] = static_cast<float>(s[c][0]);
            h.corners[c][1] = static_cast<float>(s[c][1]);
        }
        h.xmin = static_cast<float>(MinOfFour(s[0][0], s[1][0], s[2][0], s[3][0]));
        h.xmax = static_cast<float>(MaxOfFour(s[0][0], s[1][0], s[2][0], s[3][0]));
        h.ymin = static_cast<float>(MinOfFour(s[0][1], s[1][1], s[2][1], s[3][1]));
        h.ymax = static_cast<float>(MaxOfFour(s[0][1], s[1][1], s[2][1], s[3][1]));
        // The depth range is widened by 1e-5 on each side of the corners' extreme depths.
        h.zmin = static_cast<float>(MinOfFour(s[0][2], s[1][2], s[2][2], s[3][2]) - 0.00001);
        h.zmax = static_cast<float>(MaxOfFour(s[0][2], s[1][2], s[2][2], s[3][2]) + 0.00001);
        polygons.push_back(poly);
    }
    return polygons;
}

std::vector<PicturePolygon> BuildSectionPolygons(const PolygonModel& model,
                                                 std::span<const BlockFacePiece> faces, const FaceClip& clip,
                                                 int section, const SectionTransform& transform, int width,
                                                 int height)
{
    // The orientation of the section's faces and the clip-box bound they lie on.
    static constexpr int kOrientation[13] = {-1, 0, 1, 2, 3, 4, 5, 0, 1, 2, 3, 5, 4};
    std::vector<PicturePolygon> polygons;
    // Any section outside 1..12 returns no polygons.
    if (section < 1 || section > 12)
        return polygons;
    const int o = kOrientation[section];
    const int axis = o / 2;
    const bool lower = o % 2 == 0;
    // A lower orientation lies on the clip box's lower bound of its axis, an upper one on its
    // upper bound. For example, section 2 is orientation 1 and uses clip.hi[0].
    const std::uint16_t plane = lower ? clip.lo[axis] : clip.hi[axis];
    for (const BlockFacePiece& f : faces) {
        // Only visible faces of the section's orientation whose bound on the normal axis equals
        // the plane are kept.
        if ((f.flags & kFaceHidden) || FaceOrientation(f) != o ||
            f.bounds[2 * axis + (lower ? 0 : 1)] != plane)
            continue;
        const SolidSides sides = SolidSidesOf(model, f);
        if (sides.ownSolid == sides.farSolid)
            continue;
        // Only the lower corner (bounds 0, 2, 4) and the upper corner (bounds 1, 3, 5) are
        // projected. Their two points span the screen box.
        const CPoint a = ProjectToSection(section, transform, GridLineCoordinate(model.axes, 0, f.bounds[0]),
                                          GridLineCoordinate(model.axes, 1, f.bounds[2]),
                                          GridLineCoordinate(model.axes, 2, f.bounds[4]));
        const CPoint b = ProjectToSection(section, transform, GridLineCoordinate(model.axes, 0, f.bounds[1]),
                                          GridLineCoordinate(model.axes, 1, f.bounds[3]),
                                          GridLineCoordinate(model.axes, 2, f.bounds[5]));
        // The face is dropped when both projected corners lie beyond the same image side.
        if ((a.x < 0 && b.x < 0) || (a.y < 0 && b.y < 0) || (a.x > width && b.x > width) ||
            (a.y > height && b.y > height))
            continue;
        PicturePolygon poly;
        poly.face = f;
        poly.colour = static_cast<std::uint8_t>(sides.ownSolid ? sides.own : sides.far);
        // Section polygons get only their colour and screen box. The plane, corners and depth
        // range stay at their defaults, and farColour stays -1.
        poly.shape.xmin = static_cast<float>(std::min(a.x, b.x));
        poly.shape.xmax = static_cast<float>(std::max(a.x, b.x));
        poly.shape.ymin = static_cast<float>(std::min(a.y, b.y));
        poly.shape.ymax = static_cast<float>(std::max(a.y, b.y));
        polygons.push_back(poly);
    }
    return polygons;
}

} // namespace kernels
