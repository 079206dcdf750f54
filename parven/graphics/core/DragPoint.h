// Moving a block point with the mouse in the 3D view, and Set Black Point.
//
// A drag moves the picked corner by whole steps of the model's coordinate
// resolution q: the window vectors of one step along x and y (or z, when
// vertical) are measured through the view's projection, the pointer's
// offset from the corner's window position is written in them, and the
// corner moves by the rounded coefficients, snapped to the resolution and
// kept within the model's coordinate limits; up to ten passes, until a pass
// gives no whole step.
#pragma once
#include "parven/model/store/ShapeModel.h"

#include <functional>

namespace parven {

// Window x and y of a model point.
using WindowProjection = std::function<void(const double p[3], double& x, double& y)>;

// Moves point p towards the pointer (x, y); true when it moved.
bool DragPointSolve(const ModelSettings& s, float p[3], double x, double y, bool vertical,
                    const WindowProjection& project);

// The largest coordinate magnitude a block point may take: the range of the
// surface mesh.
double CoordinateLimit(const ModelSettings& s);

// Renumbers the eight corners so that corner p becomes corner 0, keeping
// the set of corners; p 0 changes nothing.
void SetBlackPoint(float corners[8][3], int p);

} // namespace parven
