// What every layer of a block program's output picture draws through while
// the picture is drawn: the canvas and its size, the line plotter, the Esc
// check, the model's grid and the picture's projection (PictureProjection.h).
// A program's picture context derives from it and adds what its own layers
// read (its model, results and settings) and how it builds the polygons.
#pragma once
#include "common/kernels/GridAxes.h"
#include "common/kernels/KernelTypes.h"
#include "common/kernels/picture/LinePlotter.h"
#include "common/kernels/picture/PictureCanvas.h"
#include "common/kernels/picture/PictureProjection.h"

#include <vector>

namespace kernels {

class PictureContextBase {
  public:
    // The grid must outlive the context.
    PictureContextBase(const GridAxes& axes, PictureCanvas& canvas, int width, int height, EscCheck esc);

    bool Perspective() const { return m_projection.Perspective(); }
    int Section() const { return m_projection.Section(); }
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    const PictureMatrix& Matrix() const { return m_projection.Matrix(); }
    const SectionTransform& Transform() const { return m_projection.Transform(); }
    std::vector<PicturePolygon>& Polygons() { return m_projection.Polygons(); }
    PictureProjection& Projection() { return m_projection; }
    const GridAxes& Axes() const { return m_axes; }
    PictureCanvas& Canvas() { return m_canvas; }
    LinePlotter& Plotter() { return m_plotter; }
    const EscCheck& Esc() const { return m_esc; }

    // Picture point of a grid point: pixel x, y and depth (0 in a section,
    // where x and y are whole pixels).
    void Project(const GridPoint& p, double& x, double& y, double& z) const;
    // A segment in the current pen: hidden parts removed in the perspective,
    // plotted whole in a section.
    void DrawSegment(double x1, double y1, double z1, double x2, double y2, double z2);
    void DrawGridSegment(const GridPoint& p, const GridPoint& q);

  protected:
    PictureProjection m_projection;

  private:
    const GridAxes& m_axes;
    PictureCanvas& m_canvas;
    LinePlotter m_plotter;
    EscCheck m_esc;
    int m_width, m_height;
};

} // namespace kernels
