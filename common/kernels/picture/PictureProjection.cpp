// The projection of one output picture (see PictureProjection.h).
#include "common/kernels/picture/PictureProjection.h"

#include <utility>

namespace kernels {

void PictureProjection::SetPerspective(const PictureMatrix& matrix, std::vector<PicturePolygon> polygons,
                                       int width, int height)
{
    // Section 0 is what Perspective() tests, so setting a perspective always leaves section mode.
    m_section = 0;
    m_matrix = matrix;
    m_polygons = std::move(polygons);
    // The outlines are copied into m_shapes before Build, because the hidden-line index refers to
    // this vector. The vector is refilled only here, and copying is deleted, so the index keeps
    // pointing at the outlines it was built from.
    m_shapes.clear();
    m_shapes.reserve(m_polygons.size());
    for (const PicturePolygon& p : m_polygons)
        m_shapes.push_back(p.shape);
    m_hidden.Build(m_shapes, width, height);
}

void PictureProjection::SetSection(int section, const SectionTransform& transform,
                                   std::vector<PicturePolygon> polygons)
{
    m_section = section;
    m_transform = transform;
    m_polygons = std::move(polygons);
    // No outlines are kept for a section, because DrawSegment hands no remover to the plotting
    // while m_section is nonzero.
    m_shapes.clear();
}

void PictureProjection::Project(const GridAxes& axes, const GridPoint& p, double& x, double& y,
                                double& z) const
{
    // The model coordinates of the grid point are read from its grid-line indices on each of the
    // three axes.
    const double mx = GridLineCoordinate(axes, 0, p.i);
    const double my = GridLineCoordinate(axes, 1, p.j);
    const double mz = GridLineCoordinate(axes, 2, p.k);
    if (Perspective()) {
        m_matrix.Project(mx, my, mz, x, y, z);
        return;
    }
    // A section gives a whole-pixel point and has no depth, so z is 0.
    const CPoint s = ProjectToSection(m_section, m_transform, mx, my, mz);
    x = s.x;
    y = s.y;
    z = 0.0;
}

void PictureProjection::DrawSegment(LinePlotter& plotter, double x1, double y1, double z1, double x2,
                                    double y2, double z2)
{
    // A null remover plots the segment whole, as sections need.
    DrawPictureSegment(Perspective() ? &m_hidden : nullptr, plotter, x1, y1, z1, x2, y2, z2);
}

void PictureProjection::DrawGridSegment(const GridAxes& axes, LinePlotter& plotter, const GridPoint& p,
                                        const GridPoint& q)
{
    double a[3], b[3];
    // Both ends go through Project, so the segment follows whichever of SetPerspective or
    // SetSection was called last.
    Project(axes, p, a[0], a[1], a[2]);
    Project(axes, q, b[0], b[1], b[2]);
    DrawSegment(plotter, a[0], a[1], a[2], b[0], b[1], b[2]);
}

} // namespace kernels
