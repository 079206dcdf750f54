// Contour bands and lines over the calculated triangles: the levels a
// triangle needs, the line of one level across it, the polygon of one band,
// the colours of the bands (the colour scale for temperatures and fluxes,
// four alternating colours for heat flows) and ScaleColour.
#pragma once
#include "common/core/ColourScale.h"
#include "common/kernels/picture/PictureCanvas.h"
#include "dralo/graphics/core/PictureMapping.h"

#include <array>
#include <vector>

namespace dralo {

// A triangle corner: mesh position and value.
struct ContourCorner {
    double x = 0, y = 0, value = 0;
};
using ContourTriangle = std::array<ContourCorner, 3>;

// The most levels one triangle may need; a triangle needing more draws none.
constexpr long kMaxTriangleLevels = 10000;

// The levels lo, lo + inc, ... up to hi of a triangle, as first level and
// count. Temperatures and fluxes are held to [lower, upper] (bands end one
// increment lower when the last would pass upper); heat flows have no limits.
struct LevelRange {
    double first = 0;
    long count = 0;
    bool tooMany = false; // more than kMaxTriangleLevels: none drawn
};
LevelRange RangeLevels(double vmin, double vmax, double lower, double upper, double inc, bool bands);
LevelRange FlowLevels(double vmin, double vmax, double inc);

// The colour at fraction f of the scale: f >= 1 the last entry, f < 0 the
// first, black without entries.
COLORREF ScaleColour(const common::ColourScale& scale, double f);
// The band colour of a level in a range (the middle of the scale for an
// empty range).
COLORREF RangeBandColour(const common::ColourScale& scale, double level, double lower, double upper);
// The heat-flow band colour of level v with the first and second increment.
COLORREF FlowBandColour(double v, double first, double second);

// The segment of level v across the triangle in device points (v raised by
// a ten-thousandth of the increment when it meets a corner value); false
// when the level does not cross it.
bool LevelSegment(const ContourTriangle& t, double v, double inc, const PictureMapping& map, CPoint& a,
                  CPoint& b);
// The polygon of band [v, v + inc] on the triangle, in device points.
void BandPolygon(const ContourTriangle& t, double v, double inc, const PictureMapping& map,
                 std::vector<CPoint>& polygon);

// Draws the level's line (there and back, so both ends are laid).
void DrawLevelLine(kernels::PictureCanvas& canvas, const ContourTriangle& t, double v, double inc,
                   const PictureMapping& map, const kernels::LineStyle& pen);

} // namespace dralo
