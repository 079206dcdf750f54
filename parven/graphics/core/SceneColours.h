// The colours of Parven's 3D scene: which colours draw as solids, the pale
// colour of the parts outside a highlighted layer, the face colour of a
// boundary without a shown condition, and the colour bands of temperatures
// over one triangle (the levels of the display's range and increment, each
// band cut out of the triangle by the shared band polygons).
#pragma once
#include "common/kernels/picture/BandPolygons.h"
#include "common/kernels/picture/SceneMesh.h"
#include "parven/model/store/ShapeModel.h"
#include "platform/core/Types.h"

#include <functional>
#include <vector>

namespace parven {

// Colour modes of the 3D view.
enum class ColourMode { Materials = 0, BoundaryConditions = 1, Temperatures = 2 };

// A face between a solid and no shown boundary condition in the BCs mode.
constexpr COLORREF kNoBcColour = RGB(255, 255, 215);
// Temperatures at or below this are missing.
constexpr double kMissingTemperature = -999.0;

// MATERIAL, EQUIMAT and TRANSMAT draw as solids; every other type is a
// boundary condition.
bool IsSolidType(int type);
// In use, shown and of a solid type: the colours whose surfaces are drawn.
bool IsDrawnSolid(const ColourRecord& c);
// Shown and not of a solid type.
bool IsShownBc(const ColourRecord& c);
COLORREF ColourOf(const ColourRecord& c);
// 5/8 of the way to white, per channel in integer arithmetic.
COLORREF PaleColour(COLORREF colour);

// Appends triangle (a, b, c), clockwise seen from outside, with its outward
// unit normal, in the colour.
void AddLitTriangle(kernels::TriangleMesh& out, const float* a, const float* b, const float* c, COLORREF colour);

// The temperature display: range, band width and the colour scale (a
// fraction of the range to a colour; outside 0..1 the out-of-range colour).
struct TemperatureBands {
    double tmin = 0, tmax = 20, inc = 1;
    std::function<COLORREF(double fraction)> colour;
};

// A triangle corner with its temperature.
struct BandCorner {
    float p[3] = {};
    double t = 0;
};

// The colour bands of one triangle: each band's polygon as a fan of
// triangles, corners in the triangle's order, each with its colour. A
// missing corner temperature draws the whole triangle in the below colour;
// a range without width draws its middle colour.
using BandTriangle =
    std::function<void(const kernels::BandVertex& a, const kernels::BandVertex& b, const kernels::BandVertex& c, COLORREF)>;
void TriangleBands(const BandCorner corners[3], const TemperatureBands& bands, const BandTriangle& out);
// The bands of a triangle as lit triangles.
void AddBandTriangles(kernels::TriangleMesh& out, const BandCorner corners[3], const TemperatureBands& bands);

} // namespace parven
