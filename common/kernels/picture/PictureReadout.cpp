// The read-out's memory of the last picture (see PictureReadout.h).
#include "common/kernels/picture/PictureReadout.h"

#include <utility>

namespace kernels {

void PictureReadout::Keep(PictureProjection& projection)
{
    // The polygons are moved out of the projection, so call Keep only once the picture is fully
    // drawn; the projection's own list is not to be relied on afterwards.
    m_polygons = std::move(projection.Polygons());
    m_transform = projection.Transform();
    // m_drawn stays -1 until the first Keep. After that it is 0 for a perspective, or the
    // section's number.
    m_drawn = projection.Section();
}

GridPointProjector PictureReadout::Projector(const GridAxes& axes, const PictureMatrix& matrix) const
{
    // The lambda holds this readout, the axes and the matrix by reference, so the projector must
    // not outlive any of them.
    return [this, &axes, &matrix](const GridPoint& p, double& x, double& y) {
        ProjectGridPointInPicture(axes, matrix, m_drawn, m_transform, p, x, y);
    };
}

const PicturePolygon* PictureReadout::FrontPolygonAt(int px, int py) const
{
    // Only a positive m_drawn selects section mode. Before any picture (-1), the empty polygon
    // list gives null.
    return kernels::FrontPolygonAt(m_polygons, m_drawn > 0, px, py);
}

bool PictureReadout::ValueLabelAt(int px, int py, const GridAxes& axes, const PictureMatrix& matrix,
                                  const BlockColourOf& blockColour, const FacePointValue& value, bool flux,
                                  int temperatureDecimals, int fluxDecimals, std::string& label) const
{
    float v = 0.0f;
    // v is only written, and the label only made, when a quad holds the pixel.
    if (!ValueAtPicturePixel(m_polygons, m_drawn > 0, px, py, blockColour, Projector(axes, matrix), value, v))
        return false;
    label = ValueLabel(v, flux, temperatureDecimals, fluxDecimals);
    return true;
}

} // namespace kernels
