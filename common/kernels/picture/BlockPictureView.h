// What the graphic output picture of a block program keeps besides its
// display settings: the projection (0 the perspective, 1..6 the sections
// Xmin .. Zmax, 7..12 the same faces by index names), the section view, the
// perspective's picture matrix, and the polygons of the last picture for
// the read-out under the pointer. Each program's Picture derives from it and
// draws through its own context.
#pragma once
#include "common/kernels/picture/PictureFrame.h"
#include "common/kernels/picture/PictureMatrix.h"
#include "common/kernels/picture/PictureReadout.h"
#include "common/kernels/picture/SectionView.h"

#include <vector>

namespace kernels {

class BlockPictureView {
  public:
    int projection = 0;
    SectionView sectionView;

    // The forward picture matrix of the perspective (viewport x projection x
    // modelview of a view of the picture pane's size).
    void SetViewMatrix(const double forward[16]) { m_matrix.SetForward(forward); }
    const PictureMatrix& Matrix() const { return m_matrix; }

    // The polygons of the last picture and the section it showed.
    const std::vector<PicturePolygon>& Polygons() const { return m_readout.Polygons(); }
    const kernels::SectionTransform& SectionTransform() const { return m_readout.Transform(); }

    // The colour under a pane point of the last picture: the solid side's
    // colour of the polygon in front there (in a section the face whose
    // screen box holds the point), or with farSide the colour of its other
    // side; -1 where no polygon is, or it has no other side.
    int ColourAtPoint(int px, int py, bool farSide) const;

  protected:
    // The picture in its frame (PictureFrame.h): the legend, while the
    // legend is on and the profile off, drawn by the program's DrawLegend
    // through a Context over the legend pane; drawBody draws the rest.
    template <class Context, class Source, class Settings, class Body>
    PictureResult DrawInFrame(const Source& source, Settings& settings, RasterView raster,
                              const CRect& picturePane, const CRect& legendPane, const EscCheck& esc,
                              Body&& drawBody)
    {
        const int width = picturePane.Width(), height = picturePane.Height();
        return DrawPictureFrame(
            raster, picturePane, legendPane, settings.legend && !settings.profile,
            [&](PictureCanvas& canvas) {
                Context legend(source, settings, canvas, width, height, esc);
                DrawLegend(legend, legendPane, projection);
            },
            drawBody);
    }

    // Draws the perspective or the section through the context and keeps
    // the polygons it projected for the read-out.
    template <class Context, class Perspective, class Section>
    void DrawProjection(Context& context, Perspective&& perspective, Section&& section)
    {
        if (projection == 0)
            perspective(context);
        else
            section(context);
        m_readout.Keep(context.Projection());
    }

    PictureMatrix m_matrix;
    PictureReadout m_readout;
};

} // namespace kernels
