// Contour bands and lines over the calculated triangles: the levels a
// triangle needs, the line of one level across it, the polygon of one band,
// the colours of the bands (the colour scale for temperatures and fluxes,
// four alternating colours for heat flows) and ScaleColour.
#pragma once
#include "common/core/ColourScale.h"
#include "common/kernels/picture/FlowBands.h"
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
using kernels::FlowBandColour;

// The segment of level v across the triangle in device points (v raised by
// a ten-thousandth of the increment when it meets a corner value); false
// when the level does not cross it.
bool LevelSegment(const ContourTriangle& t, double v, double inc, const PictureMapping& map, CPoint& a,
                  CPoint& b);
// The polygon of band [v, v + inc] on the triangle, in device points: the
// triangle's corners where they lie in the band and its edges' cuts at the
// band's levels, each cut on a pixel-grid point on or just beyond its edge,
// so that the triangle's bands together cover every pixel the triangle
// covers, whatever its neighbours' own cuts of the common edges.
void BandPolygon(const ContourTriangle& t, double v, double inc, const PictureMapping& map,
                 std::vector<CPoint>& polygon);

// The band a value lies in, for a fill drawn pixel by pixel, and its colour
// as the band polygons take it: the level floor(value / inc) inc. A range
// (temperatures, fluxes) draws the levels from the first at or above its
// lower limit to the last whose band the upper limit allows, each band
// reaching a thousandth of the increment past its ends; a value beyond the
// first or last band lies in none. Heat flows have no limits.
class BandSampler {
  public:
    static BandSampler Range(const common::ColourScale& scale, double lower, double upper, double inc);
    static BandSampler Flow(double first, double second);

    // The colour of the band holding the value; false in none.
    bool ColourAt(double value, COLORREF& colour);

  private:
    BandSampler() = default;

    const common::ColourScale* m_scale = nullptr; // none: heat-flow colours
    double m_inc = 0, m_lower = 0, m_upper = 0, m_second = 0;
    double m_first = 0, m_last = -1; // level numbers (multiples of the increment)
    double m_cached = 0;             // the level number of the colour kept
    double m_from = 0, m_to = 0;     // the values of its band
    COLORREF m_colour = 0;
    bool m_haveColour = false;
};

// The widest and tallest triangle, in device pixels between its corners,
// whose bands are sampled pixel by pixel.
constexpr int kSampledSpan = 4;

// The band fill of a small triangle: each pixel whose centre lies inside
// the triangle of the corners' device points (the pixels FillPolygon would
// fill) in the band of the value at its centre, linear over that triangle.
// It draws the bands without a polygon per band, whose cost outweighs the
// few pixels of a triangle about a pixel in size. False, nothing drawn,
// where the triangle spans more than kSampledSpan pixels either way.
bool SampleBandTriangle(kernels::PictureCanvas& canvas, const ContourTriangle& t, const PictureMapping& map,
                        BandSampler& bands);

// Draws the level's line (there and back, so both ends are laid).
void DrawLevelLine(kernels::PictureCanvas& canvas, const ContourTriangle& t, double v, double inc,
                   const PictureMapping& map, const kernels::LineStyle& pen);

} // namespace dralo
