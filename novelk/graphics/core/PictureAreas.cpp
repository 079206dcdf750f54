// The Fill Areas picture: the area boxes A1..A3 filled in light red, green
// and blue under the perspective's lines, and the outlines of the areas and
// of the flanking elements U1..U3 (see PictureContext.h).
#include "common/kernels/picture/FillShapes.h"
#include "common/kernels/picture/PictureGeometry.h"
#include "common/kernels/picture/ScanFiller.h"
#include "novelk/graphics/core/PictureContext.h"
#include "novelk/model/store/Errors.h"

#include <algorithm>
#include <cmath>
#include <new>

namespace novelk {

namespace {

// The fill of areas 1..3 and the pen of areas and elements 1..3.
constexpr COLORREF kAreaFill[kAreaRecords] = {0x7F7FFF, 0x7FFF7F, 0xFF7F7F};
// COLORREF stores its bytes as 0x00BBGGRR, so the pens are full red, green and blue, and the fills
// above are the same hues lightened.
constexpr COLORREF kAreaPen[kAreaRecords] = {0x0000FF, 0x00FF00, 0xFF0000};

// The four corners of a box flat on one axis (x when its two x indices are
// equal, else y, else z), round its rectangle.
void FlatBoxCorners(const AreaRecord& r, GridPoint c[4])
{
    // Equal x indices are tested first, so a box flat on more than one axis is taken as flat on x.
    // The corners then go (y1, z1), (y2, z1), (y2, z2), (y1, z2).
    if (r.x1 == r.x2) {
        c[0] = {r.x1, r.y1, r.z1}, c[1] = {r.x1, r.y2, r.z1}, c[2] = {r.x1, r.y2, r.z2},
        c[3] = {r.x1, r.y1, r.z2};
    } else if (r.y1 == r.y2) {
        c[0] = {r.x1, r.y1, r.z1}, c[1] = {r.x2, r.y1, r.z1}, c[2] = {r.x2, r.y1, r.z2},
        c[3] = {r.x1, r.y1, r.z2};
    } else {
        // Any box not flat on x or y is drawn flat on z at z1.
        c[0] = {r.x1, r.y1, r.z1}, c[1] = {r.x2, r.y1, r.z1}, c[2] = {r.x2, r.y2, r.z1},
        c[3] = {r.x1, r.y2, r.z1};
    }
}

// The record's box clamped into the model's clip box; false when it lies
// outside it.
bool ClampToClip(const ModelStore& m, const AreaRecord& r, AreaRecord& clamped)
{
    // Taking min and max makes the result independent of which corner the record names first.
    const std::uint16_t lo[3] = {std::min(r.x1, r.x2), std::min(r.y1, r.y2), std::min(r.z1, r.z2)};
    const std::uint16_t hi[3] = {std::max(r.x1, r.x2), std::max(r.y1, r.y2), std::max(r.z1, r.z2)};
    std::uint16_t a[3], b[3];
    for (int k = 0; k < 3; ++k) {
        // A box is rejected only when it is disjoint from the clip range on some axis. One that
        // just touches it is kept, flattened onto the boundary: x 2..5 against a clip of 5..9
        // clamps to 5..5.
        if (hi[k] < m.clipLo[k] || lo[k] > m.clipHi[k])
            return false;
        a[k] = std::max(lo[k], m.clipLo[k]);
        b[k] = std::min(hi[k], m.clipHi[k]);
    }
    // The rest of the record is copied as it is, and the clamped corners come out ordered low to
    // high.
    clamped = r;
    clamped.x1 = a[0], clamped.x2 = b[0], clamped.y1 = a[1], clamped.y2 = b[1], clamped.z1 = a[2],
    clamped.z2 = b[2];
    return true;
}

void OutlineBox(PictureContext& context, const AreaRecord& box)
{
    GridPoint c[4];
    FlatBoxCorners(box, c);
    kernels::LinePlotter& plotter = context.Plotter();
    for (int n = 0; n < 4; ++n) {
        double a[3], b[3];
        // Project gives screen x, y and a depth; only x and y are plotted.
        context.Project(c[n], a[0], a[1], a[2]);
        context.Project(c[(n + 1) % 4], b[0], b[1], b[2]);
        plotter.PlotThickLine(a[0], a[1], b[0], b[1]);
    }
}

} // namespace

std::vector<PicturePolygon> BuildAreaPolygons(const ModelStore& m, const PictureContext& context)
{
    std::vector<PicturePolygon> polygons;
    const int width = context.Width(), height = context.Height();
    for (int n = 0; n < kAreaRecords; ++n) {
        GridPoint c[4];
        FlatBoxCorners(m.areas[static_cast<std::size_t>(n)], c);
        double s[4][3];
        for (int k = 0; k < 4; ++k)
            context.Project(c[k], s[k][0], s[k][1], s[k][2]);
        auto all = [&](int axis, auto test) {
            return test(s[0][axis]) && test(s[1][axis]) && test(s[2][axis]) && test(s[3][axis]);
        };
        // A box whose four corners all lie beyond the same edge of the screen cannot cover any
        // pixel.
        if (all(0, [](double v) { return v < 0; }) || all(1, [](double v) { return v < 0; }) ||
            all(0, [&](double v) { return v >= width; }) || all(1, [&](double v) { return v >= height; }))
            continue;
        // d is the cross product of the diagonals (s2 - s0) and (s3 - s1), which is twice the
        // quad's signed screen area. Its sign gives the winding.
        double d = (s[3][0] - s[1][0]) * (s[0][1] - s[2][1]) + (s[3][1] - s[1][1]) * (s[2][0] - s[0][0]);
        // An area shows from both sides: turned away, its corners turn round.
        if (d < 0) {
            // Swapping corners 1 and 3 reverses the winding and so negates d.
            for (int k = 0; k < 3; ++k)
                std::swap(s[1][k], s[3][k]);
            d = -d;
        }
        // A box without extent on the screen covers no pixel.
        if (!(d > 0))
            continue;
        // An area belongs to no block. Its colour holds the area index 0..2, which
        // FillAreaPolygons uses to look up its fill.
        PicturePolygon poly;
        poly.face.block = -1;
        poly.face.neighbour = -1;
        poly.colour = static_cast<std::uint8_t>(n);
        poly.farColour = -1;
        kernels::HiddenLinePolygon& h = poly.shape;
        // a, b and c give the depth plane z = a·x + b·y + c through the corners, solved from the
        // two diagonals and divided by d. c is taken at corner 0 and shifted by a small amount
        // that grows with the plane's slope.
        h.a = -((s[3][1] - s[1][1]) * (s[0][2] - s[2][2]) + (s[2][1] - s[0][1]) * (s[3][2] - s[1][2])) / d;
        h.b = -((s[3][0] - s[1][0]) * (s[2][2] - s[0][2]) + (s[0][0] - s[2][0]) * (s[3][2] - s[1][2])) / d;
        h.c = s[0][2] - h.a * s[0][0] - h.b * s[0][1] + (std::fabs(h.a) + std::fabs(h.b) + 1) * 0.000001;
        for (int k = 0; k < 4; ++k) {
            h.corners[k][0] = static_cast<float>(s[k][0]);
            h.corners[k][1] = static_cast<float>(s[k][1]);
        }
        h.xmin = static_cast<float>(kernels::MinOfFour(s[0][0], s[1][0], s[2][0], s[3][0]));
        h.xmax = static_cast<float>(kernels::MaxOfFour(s[0][0], s[1][0], s[2][0], s[3][0]));
        h.ymin = static_cast<float>(kernels::MinOfFour(s[0][1], s[1][1], s[2][1], s[3][1]));
        h.ymax = static_cast<float>(kernels::MaxOfFour(s[0][1], s[1][1], s[2][1], s[3][1]));
        // The depth range is widened by 0.00001 on each side.
        h.zmin = static_cast<float>(kernels::MinOfFour(s[0][2], s[1][2], s[2][2], s[3][2]) - 0.00001);
        h.zmax = static_cast<float>(kernels::MaxOfFour(s[0][2], s[1][2], s[2][2], s[3][2]) + 0.00001);
        polygons.push_back(poly);
    }
    return polygons;
}

void FillAreaPolygons(PictureContext& context)
{
    try {
        // Running out of memory anywhere in the build or the fill becomes the engine's memory
        // error.
        const std::vector<PicturePolygon> areas = BuildAreaPolygons(context.Model(), context);
        if (areas.empty())
            return;
        kernels::ScanFiller filler(context.Width(), context.Height());
        // Room is reserved for one shape and four edges per area.
        filler.Reserve(areas.size(), 4 * areas.size());
        for (std::size_t n = 0; n < areas.size(); ++n)
            kernels::AddPolygonShape(filler, areas[n], kAreaFill[areas[n].colour],
                                     static_cast<std::int32_t>(n), context.Width(), context.Height());
        filler.ScanFillEdges(context.Canvas(), context.Esc());
    } catch (const std::bad_alloc&) {
        throw EngineError::Memory();
    }
}

void DrawAreaOutlines(PictureContext& context)
{
    const ModelStore& m = context.Model();
    kernels::LinePlotter& plotter = context.Plotter();
    // A white band first, then the coloured line along its middle.
    for (int pass = 0; pass < 2; ++pass) {
        for (int n = 0; n < kAreaRecords; ++n) {
            // Pass 0 draws a white pen of width 4 and pass 1 a coloured pen of width 2, so each
            // outline sits on a white border.
            plotter.SetPen(pass == 0 ? kernels::LinePen{0xFFFFFF, 4} : kernels::LinePen{kAreaPen[n], 2});
            const AreaRecord& area = m.areas[static_cast<std::size_t>(n)];
            AreaRecord box;
            // An area is outlined only when its value is positive. An element is also outlined
            // when its enforced field is positive, and either is drawn only when it reaches the
            // clip range.
            if (area.value > 0 && ClampToClip(m, area, box))
                OutlineBox(context, box);
        }
        for (int n = 0; n < kAreaRecords; ++n) {
            plotter.SetPen(pass == 0 ? kernels::LinePen{0xFFFFFF, 4} : kernels::LinePen{kAreaPen[n], 2});
            const AreaRecord& element = m.elements[static_cast<std::size_t>(n)];
            AreaRecord box;
            if ((element.value > 0 || element.enforced > 0) && ClampToClip(m, element, box))
                OutlineBox(context, box);
        }
    }
}

} // namespace novelk
