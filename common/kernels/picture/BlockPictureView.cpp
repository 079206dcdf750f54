// The colour read-out of a block program's picture (see BlockPictureView.h).
#include "common/kernels/picture/BlockPictureView.h"

namespace kernels {

int BlockPictureView::ColourAtPoint(int px, int py, bool farSide) const
{
    const PicturePolygon* front = m_readout.FrontPolygonAt(px, py);
    if (!front)
        return -1;
    return farSide ? front->farColour : front->colour;
}

} // namespace kernels
