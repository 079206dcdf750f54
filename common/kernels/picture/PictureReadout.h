// What the value read-out of a block program's output picture keeps of the
// last picture drawn: its polygons, the section it showed (0 the
// perspective, -1 before the first picture) and the section's transform.
// The perspective's matrix stays the picture's own and is handed in, as the
// model's values and the blocks' colours are.
#pragma once
#include "common/kernels/GridAxes.h"
#include "common/kernels/picture/FacePolygons.h"
#include "common/kernels/picture/PictureMatrix.h"
#include "common/kernels/picture/PictureProjection.h"
#include "common/kernels/picture/QuadReadout.h"
#include "common/kernels/picture/SectionView.h"

#include <string>
#include <vector>

namespace kernels {

class PictureReadout {
  public:
    // Takes over the polygons of the picture just drawn through the projection.
    void Keep(PictureProjection& projection);

    const std::vector<PicturePolygon>& Polygons() const { return m_polygons; }
    const SectionTransform& Transform() const { return m_transform; }

    // Where the last picture placed grid points (the perspective through
    // the matrix).
    GridPointProjector Projector(const GridAxes& axes, const PictureMatrix& matrix) const;
    // The polygon in front at a pixel of the last picture; null when none.
    const PicturePolygon* FrontPolygonAt(int px, int py) const;
    // The label of the value at a pixel of the last picture (ValueAtPicturePixel,
    // ValueLabel); false when no polygon's quad holds the pixel.
    bool ValueLabelAt(int px, int py, const GridAxes& axes, const PictureMatrix& matrix,
                      const BlockColourOf& blockColour, const FacePointValue& value, bool flux,
                      int temperatureDecimals, int fluxDecimals, std::string& label) const;

  private:
    std::vector<PicturePolygon> m_polygons;
    SectionTransform m_transform;
    int m_drawn = -1;
};

} // namespace kernels
