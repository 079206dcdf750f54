// The shared state of a picture while it is drawn (see PictureContextBase.h).
#include "common/kernels/picture/PictureContextBase.h"

#include <utility>

namespace kernels {

// Members are built in declaration order, so the plotter receives esc before m_esc moves from it;
// declaring m_esc above m_plotter would hand the plotter a moved-from check.
PictureContextBase::PictureContextBase(const GridAxes& axes, PictureCanvas& canvas, int width, int height,
                                       EscCheck esc)
    : m_axes(axes), m_canvas(canvas), m_plotter(canvas, esc), m_esc(std::move(esc)), m_width(width),
      m_height(height)
{
}

void PictureContextBase::Project(const GridPoint& p, double& x, double& y, double& z) const
{
    m_projection.Project(m_axes, p, x, y, z);
}

// The projection chooses, by perspective or section, how the segment reaches the plotter; the
// context only lends its plotter and grid.
void PictureContextBase::DrawSegment(double x1, double y1, double z1, double x2, double y2, double z2)
{
    m_projection.DrawSegment(m_plotter, x1, y1, z1, x2, y2, z2);
}

void PictureContextBase::DrawGridSegment(const GridPoint& p, const GridPoint& q)
{
    m_projection.DrawGridSegment(m_axes, m_plotter, p, q);
}

} // namespace kernels
