// The fills the block programs' pictures share (see PictureFills.h).
#include "common/kernels/picture/PictureFills.h"

#include "common/core/PatternFile.h"
#include "common/kernels/picture/FillShapes.h"

namespace kernels {

FillBrush PatternFillBrush(const common::CPatternList* patterns, int number)
{
    // Without a list the default-constructed pattern stands in, so a null list still yields a
    // brush.
    const common::CPattern fallback;
    const common::CPattern& pattern = patterns ? patterns->Get(number) : fallback;
    // Pattern takes the 0-bit colour first and the 1-bit colour second, so the second colour lands
    // on the 0 bits and the first on the 1 bits.
    return FillBrush::Pattern(pattern.rows, pattern.secondColour, pattern.firstColour);
}

void FillFaceColourPolygons(PictureCanvas& canvas, std::span<const PicturePolygon> polygons, bool farSide,
                            const std::function<COLORREF(int colour)>& displayColour, int width, int height,
                            const EscCheck& esc, const ScanFiller::ShadowTest& shadow)
{
    // The filler covers the whole picture; shapes are added first, then scanned onto the canvas,
    // where the Esc check and shadow test apply.
    ScanFiller filler(width, height);
    AddFaceColourShapes(filler, polygons, farSide, displayColour, width, height);
    filler.ScanFillEdges(canvas, esc, shadow);
}

void FillSectionFaces(const PictureProjection& projection, const GridAxes& axes, PictureCanvas& canvas,
                      const std::function<FillBrush(int colour)>& brushOfColour)
{
    for (const PicturePolygon& p : projection.Polygons()) {
        // The face piece as one quad: its first and last grid lines along
        // its two in-plane axes, corners turning a, then a and b, then b.
        const std::uint16_t* b = p.face.bounds;
        // axis is the face's normal; ua and ub are the other two axes in rising order, e.g. axis 1
        // gives ua 0 and ub 2.
        const int axis = FaceOrientation(p.face) / 2;
        const int ua = axis == 0 ? 1 : 0, ub = axis == 2 ? 1 : 2;
        const int lo[3] = {b[0], b[2], b[4]}, hi[3] = {b[1], b[3], b[5]};
        int q[4][3];
        for (int k = 0; k < 4; ++k)
            for (int a = 0; a < 3; ++a)
                q[k][a] = lo[a];
        // Corner 0 is lo/lo, 1 hi on ua, 2 hi on both, 3 hi on ub only, so the quad runs round
        // without crossing.
        q[1][ua] = q[2][ua] = hi[ua];
        q[2][ub] = q[3][ub] = hi[ub];
        CPoint points[4];
        for (int k = 0; k < 4; ++k) {
            double x, y, z;
            projection.Project(axes, GridPoint{q[k][0], q[k][1], q[k][2]}, x, y, z);
            points[k] = CPoint(static_cast<int>(x), static_cast<int>(y));
        }
        canvas.FillPolygon(points, brushOfColour(p.colour));
    }
}

} // namespace kernels
