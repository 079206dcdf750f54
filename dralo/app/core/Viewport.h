// The bitmap window's viewport, without windows: the part of the bitmap shown
// (a centre and half sizes in bitmap pixels, y growing downwards), fitted to
// the client area's proportions, the mapping of client points to bitmap
// points, and the zoom and pan steps with the previous view. A zero client
// size or a zero half size never divides: the view then shows the whole
// bitmap and maps every point to its centre.
#pragma once

namespace dralo {

struct ViewRegion {
    double cx = 0, cy = 0; // centre
    double hw = 0, hh = 0; // half width and half height
};

struct Viewport {
    int width = 0, height = 0;   // the bitmap's size in pixels
    int clientW = 0, clientH = 0; // the client area's size
    ViewRegion current, previous;
    bool hasPrevious = false;
    bool total = true;           // the whole bitmap is shown
    double fittedHw = 0, fittedHh = 0;
    double scale = 0;            // bitmap units per client pixel, halved

    // Snaps to the whole bitmap (with a 5 % margin) when asked for or when
    // the region exceeds the bitmap, then fits the half sizes to the client
    // area's proportions. True when it snapped to the whole bitmap.
    bool Fit();
    // The bitmap point of a client point (after Fit).
    double MapX(int px) const;
    double MapY(int py) const;

    void ZoomAt(int px, int py);   // centre at the point, half sizes halved
    void ZoomOut();                // half sizes doubled
    void ZoomTotal();              // the whole bitmap
    void ZoomWindow(int x0, int y0, int x1, int y1); // the rectangle of two client points
    void PanBy(int dx, int dy);    // moves the centre by client pixels
    void PreviousView();           // swaps the current and the previous view
    // Zoom Numbers: the region of the bounds, the current one kept as the
    // previous view. Refused (false) unless xmax > xmin and ymax > ymin.
    bool ZoomTo(double xmin, double xmax, double ymin, double ymax);
    // The client size changed: the scale stays unless the whole bitmap is shown.
    void Resize(int cw, int ch);

    // The visible columns and rows [first, last].
    int FirstColumn() const;
    int LastColumn() const;
    int FirstRow() const;
    int LastRow() const;

    // Keeps the current region for Previous View (before an arrow key's pan).
    void SavePrevious();
};

} // namespace dralo
