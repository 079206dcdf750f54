// The temperature profile of a block model: the node values along a straight
// line of grid points parallel to an axis, drawn as a graph over the picture
// pane (position across, temperature upwards), with the temperature scale,
// the frame and title, the material boundaries crossed, and the curve, which
// is interrupted where the line leaves conducting cells. The program gives
// the cells, the node values and which cells conduct.
#pragma once
#include "common/kernels/GridAxes.h"
#include "common/kernels/picture/FaceQuads.h"
#include "common/kernels/picture/LinePlotter.h"
#include "common/kernels/picture/PictureCanvas.h"

#include <functional>
#include <optional>
#include <string>

namespace kernels {

// Two grid points; the line runs along the first axis (x, y, z) on which
// they differ. A = B: no line.
struct ProfileLine {
    GridPoint a, b;
    bool Empty() const { return a.i == b.i && a.j == b.j && a.k == b.k; }
    // 0, 1, 2: the axis of the line (0 as well for an empty line).
    int Axis() const;
};

// The line with its indices held within the grid (0 .. count per axis).
ProfileLine HeldWithinGrid(ProfileLine line, const GridAxes& axes);

// What the line dialog starts from: a line never defined runs along x from
// the origin corner; indices beyond the grid come back to it. Returns the
// direction preset (2 when the points differ in k, else 1 when in j, else 0).
int PrepareProfileLine(ProfileLine& line, const GridAxes& axes);

// What the graph shows besides the line: the temperature range with its
// tick and labelled increments, the grid pen of the labelled lines, the
// decimals of the labels, the title (left) and time (right) texts, and the
// model read through callbacks.
struct ProfileGraph {
    explicit ProfileGraph(const GridAxes& gridAxes) : axes(gridAxes) {}

    const GridAxes& axes;
    double lower = 0.0, upper = 0.0;
    double inc = 0.0, inc2 = 0.0;
    LinePen gridPen;
    int decimals = 2;
    std::string title, time;
    // The marks at the line's grid points below the position axis: their
    // length in pixels and, when given, the number written centred under
    // each (from the grid-line index along the line's axis).
    int markLength = 4;
    std::function<std::string(int axis, int index)> markNumber;
    // Where the title stands: above the graph, left of the time, or below
    // the position axis, centred half way between it and the pane's bottom.
    bool titleBelow = false;
    // The colour of cell (i, j, k), whatever it is outside the grid.
    std::function<int(int i, int j, int k)> cellColour;
    // Whether a colour's cells conduct (the curve runs through them).
    std::function<bool(int colour)> conductive;
    // The node value at grid point (i, j, k); none where it has no node.
    std::function<std::optional<double>(int i, int j, int k)> nodeValue;
};

// Draws the graph over width x height of the canvas, the line's indices
// held within the grid. False, drawing nothing, for a line that is empty
// once held. Esc is polled between the steps and at every
// grid point of the curve.
bool DrawProfileGraph(PictureCanvas& canvas, int width, int height, const EscCheck& esc,
                      const ProfileLine& line, const ProfileGraph& graph);

// Pixel of a position along the line and a temperature, with the graph's
// scales (position scale and offset, temperature scale and offset).
struct ProfileScales {
    double positionScale = 1.0, positionOffset = 0.0;
    double temperatureScale = 1.0, temperatureOffset = 0.0;
    CPoint ProfilePointToScreen(double position, double temperature) const;
};

} // namespace kernels
