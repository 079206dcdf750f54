// Where one output picture of a block model puts the model while it is drawn:
// the perspective through its picture matrix, or section 1..12 through its
// transform, with the picture polygons built for it. In the perspective the
// polygons' outlines are also indexed for the hidden-line removal, so that
// lines drawn over the fills (grid, object and level lines) keep only what
// no face hides; a section draws its lines whole. The programs build the
// polygons from their own models and draw through one of these.
#pragma once
#include "common/kernels/GridAxes.h"
#include "common/kernels/picture/FacePolygons.h"
#include "common/kernels/picture/FaceQuads.h"
#include "common/kernels/picture/HiddenLines.h"
#include "common/kernels/picture/LinePlotter.h"
#include "common/kernels/picture/PictureMatrix.h"
#include "common/kernels/picture/SectionView.h"

#include <vector>

namespace kernels {

class PictureProjection {
  public:
    PictureProjection() = default;
    // The hidden-line index points into the projection's own outlines.
    PictureProjection(const PictureProjection&) = delete;
    PictureProjection& operator=(const PictureProjection&) = delete;

    // The perspective through the matrix, its polygons indexed over a
    // picture of width x height pixels.
    void SetPerspective(const PictureMatrix& matrix, std::vector<PicturePolygon> polygons, int width,
                        int height);
    // Section 1..12 through its transform.
    void SetSection(int section, const SectionTransform& transform, std::vector<PicturePolygon> polygons);

    bool Perspective() const { return m_section == 0; }
    int Section() const { return m_section; }
    const PictureMatrix& Matrix() const { return m_matrix; }
    const SectionTransform& Transform() const { return m_transform; }
    std::vector<PicturePolygon>& Polygons() { return m_polygons; }
    const std::vector<PicturePolygon>& Polygons() const { return m_polygons; }

    // Picture point of a grid point: pixel x, y and depth (0 in a section,
    // where x and y are whole pixels).
    void Project(const GridAxes& axes, const GridPoint& p, double& x, double& y, double& z) const;
    // A segment in the plotter's pen: hidden parts removed in the
    // perspective, plotted whole in a section.
    void DrawSegment(LinePlotter& plotter, double x1, double y1, double z1, double x2, double y2, double z2);
    // The segment between two grid points.
    void DrawGridSegment(const GridAxes& axes, LinePlotter& plotter, const GridPoint& p, const GridPoint& q);

  private:
    int m_section = 0;
    PictureMatrix m_matrix;
    SectionTransform m_transform;
    std::vector<PicturePolygon> m_polygons;
    std::vector<HiddenLinePolygon> m_shapes; // the perspective's outlines, which m_hidden indexes
    HiddenLineRemover m_hidden;
};

} // namespace kernels
