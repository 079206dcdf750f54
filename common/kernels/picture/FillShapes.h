// The shapes the picture fills hand to the scan-line filler: a picture
// polygon's outline in one flat colour, and a convex piece of a colour band
// (its projected corners), each left out when it lies wholly beyond a side
// of the image.
#pragma once
#include "common/kernels/picture/BandPolygons.h"
#include "common/kernels/picture/FacePolygons.h"
#include "common/kernels/picture/ScanFiller.h"

#include <cstdint>
#include <functional>
#include <span>

namespace kernels {

// The depth plane of a picture polygon.
DepthPlane PlaneOf(const PicturePolygon& p);

// The polygon's four edges in one colour, tagged with its number; nothing
// when its screen box lies outside the width x height image.
void AddPolygonShape(ScanFiller& filler, const PicturePolygon& p, COLORREF colour, std::int32_t tag, int width,
                     int height);

// The flat fill's colour of a far side without a colour (the BCs fill).
inline constexpr COLORREF kNoFarColour = 0xD7FFFF;

// Every polygon's shape in its flat colour, tagged with its index: the
// display colour of its solid side's colour, or with farSide that of the
// colour beyond it (kNoFarColour where it has none).
void AddFaceColourShapes(ScanFiller& filler, std::span<const PicturePolygon> polygons, bool farSide,
                         const std::function<COLORREF(int colour)>& displayColour, int width, int height);

// A convex shape, edge by edge in its order, unless all its points lie on or
// beyond one side of the width x height image.
void AddConvexShape(ScanFiller& filler, std::span<const BandVertex> points, const DepthPlane& plane,
                    COLORREF colour, std::int32_t tag, int width, int height);

} // namespace kernels
