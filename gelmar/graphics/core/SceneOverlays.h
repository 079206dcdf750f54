// The North display of Gelmar's 3D view, drawn over the surface without
// depth test with the shared overlays (grid planes, boxes, axis crosses,
// node markers and outlined segments, see common/kernels/picture/
// SceneOverlays.h): a disc about the focus with the sun's paths.
#pragma once
#include "common/kernels/picture/SceneOverlays.h"

#include <functional>

namespace gelmar {

using kernels::EmitAxisCross;
using kernels::EmitAxisGridPlanes;
using kernels::EmitCoordinatesOverlay;
using kernels::EmitGridPlane;
using kernels::EmitNodeMarker;
using kernels::EmitRangeBox;
using kernels::EmitSegmentsOutlined;
using kernels::EmitSelectionBox;
using kernels::EmitSpanOverlay;
using kernels::kGridPlaneColour;
using kernels::OverlayGrid;

// The North display about the focus: a disc in the site's horizontal plane
// (dark blue on top, light blue below), the sun's paths of the days 355, 79
// and 172 above the horizon, the sun when it is up, and the site's axes with
// the North arrow.
struct NorthDisplay {
    float focus[3] = {};
    float eye[3] = {};
    float viewAngle = 60.0f; // degrees
    float frame[3][3] = {};  // north, west, up in model axes
    bool sunUp = false;
    float sunAltitude = 0, sunAzimuth = 0; // degrees
    // Calls visit(altitude0, azimuth0, altitude1, azimuth1) for each part of
    // the day's path above the horizon.
    std::function<void(int day, const std::function<void(double, double, double, double)>& visit)> sunPath;
};
void EmitNorthDisplay(const NorthDisplay& north, kernels::SceneOverlay& out);

} // namespace gelmar
