// The bitmap window's viewport (see Viewport.h).
#include "dralo/app/core/Viewport.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace dralo {

bool Viewport::Fit()
{
    ViewRegion& v = current;
    // A zero client or half size counts as degenerate, so Fit never divides by it.
    const bool degenerate = clientW <= 0 || clientH <= 0 || v.hw <= 0 || v.hh <= 0;
    // Also snaps when a half size exceeds half the bitmap; width / 2 is integer division, so width
    // 101 allows up to 50.
    const bool snap = total || degenerate || v.hw > width / 2 || v.hh > height / 2;
    if (snap) {
        v.cx = width * 0.5;
        v.cy = height * 0.5;
        // A 5 % margin: width 200 gives half width 105.
        v.hw = 1.05 * width * 0.5;
        v.hh = 1.05 * height * 0.5;
    }
    total = snap;
    fittedHw = v.hw;
    fittedHh = v.hh;
    // After a snap a zero-size bitmap or client is still degenerate; scale 0 makes MapX and MapY
    // return the centre.
    if (clientW <= 0 || clientH <= 0 || v.hw <= 0 || v.hh <= 0) {
        scale = 0;
        return snap;
    }
    // r compares the client's proportions to the region's. Client 400 x 200 with half sizes 100 x
    // 100 gives r = 2, so fittedHw becomes 200 and scale 0.5.
    const double r = double(clientW) * v.hh / (double(clientH) * v.hw);
    if (r > 1)
        fittedHw = r * v.hw;
    else
        fittedHh = v.hh / r;
    scale = fittedHw / clientW;
    return snap;
}

double Viewport::MapX(int px) const
{
    // The client centre maps to cx, each client pixel spans 2 * scale; in that example px 0 maps
    // to cx - 200.
    return (px - clientW / 2) * 2 * scale + current.cx;
}

double Viewport::MapY(int py) const
{
    return (py - clientH / 2) * 2 * scale + current.cy;
}

void Viewport::SavePrevious()
{
    previous = current;
    hasPrevious = true;
}

void Viewport::ZoomAt(int px, int py)
{
    // Fit first, so MapX below uses the current scale.
    Fit();
    SavePrevious();
    current.cx = MapX(px);
    current.cy = MapY(py);
    current.hw *= 0.5;
    current.hh *= 0.5;
    total = false;
}

void Viewport::ZoomOut()
{
    SavePrevious();
    // total is left as it is; the next Fit snaps to the whole bitmap once the doubled region
    // exceeds it.
    current.hw *= 2;
    current.hh *= 2;
}

void Viewport::ZoomTotal()
{
    SavePrevious();
    // Only the flag is set; the next Fit replaces the region.
    total = true;
}

void Viewport::ZoomWindow(int x0, int y0, int x1, int y1)
{
    Fit();
    SavePrevious();
    const double ax = MapX(x0), ay = MapY(y0), bx = MapX(x1), by = MapY(y1);
    // abs lets the two corners come in either order.
    current = {(ax + bx) / 2, (ay + by) / 2, std::abs(bx - ax) / 2, std::abs(by - ay) / 2};
    total = false;
}

void Viewport::PanBy(int dx, int dy)
{
    // The same factor as MapX; no previous view is saved here, the caller does it (see
    // SavePrevious).
    current.cx += dx * 2 * scale;
    current.cy += dy * 2 * scale;
}

void Viewport::PreviousView()
{
    if (!hasPrevious)
        return;
    // A swap, so a second Previous View returns to the view before it.
    std::swap(current, previous);
    total = false;
}

bool Viewport::ZoomTo(double xmin, double xmax, double ymin, double ymax)
{
    // The negated test also refuses NaN bounds.
    if (!(xmax > xmin && ymax > ymin))
        return false;
    SavePrevious();
    current = {(xmin + xmax) / 2, (ymin + ymax) / 2, (xmax - xmin) / 2, (ymax - ymin) / 2};
    total = false;
    return true;
}

void Viewport::Resize(int cw, int ch)
{
    clientW = cw;
    clientH = ch;
    if (!total && scale > 0) {
        // Resizes the region to the new client size at the same scale; scale is already a half
        // unit, so cw * scale is the half width.
        current.hw = cw * scale;
        current.hh = ch * scale;
    }
}

int Viewport::FirstColumn() const
{
    // Uses the fitted half sizes, truncated to int and clamped to the bitmap; the whole bitmap
    // needs no arithmetic.
    return total ? 0 : std::max(0, int(current.cx - fittedHw));
}

int Viewport::LastColumn() const
{
    return total ? width - 1 : std::min(width - 1, int(current.cx + fittedHw));
}

int Viewport::FirstRow() const
{
    return total ? 0 : std::max(0, int(current.cy - fittedHh));
}

int Viewport::LastRow() const
{
    return total ? height - 1 : std::min(height - 1, int(current.cy + fittedHh));
}

} // namespace dralo
