// A picture of Novelk's graphic output window: the perspective of the
// model's visible faces or a section on a face of the clip object, with its
// fill, grid lines, isoflux or heat-flow lines, isotherms and object lines
// in that order, the legend, or instead the temperature profile. The window
// owns one Picture while it is open: the display settings, the projection,
// the section view and the profile line, and the polygons and projection of
// the last picture for the value read-out. Drawing writes the pixels into
// the raster the window hands over and returns the texts for the window to
// draw with its fonts.
#pragma once
#include "common/kernels/KernelTypes.h"
#include "common/kernels/picture/BlockPictureView.h"
#include "common/kernels/picture/FacePolygons.h"
#include "common/kernels/picture/PictureCanvas.h"
#include "common/kernels/picture/PictureFrame.h"
#include "common/kernels/picture/PictureMatrix.h"
#include "common/kernels/picture/ProfileGraph.h"
#include "common/kernels/picture/SectionView.h"
#include "novelk/graphics/core/PictureSettings.h"
#include "novelk/graphics/core/PictureSource.h"

#include <string>
#include <vector>

namespace novelk {

using PictureResult = kernels::PictureResult;

// The projection, section view, matrix and read-out are the shared view's.
class Picture : public kernels::BlockPictureView {
  public:
    PictureSettings settings;
    kernels::ProfileLine profileLine;

    // Draws the whole picture: the picture pane white, the legend into the
    // legend pane when the legend is on and the profile off (an empty pane:
    // none), then the perspective, the section or the profile inside the
    // picture pane. Esc through esc stops it where it is; a memory shortage
    // leaves as the engine's error 1.
    PictureResult DrawPicture(const PictureSource& source, kernels::RasterView raster, const CRect& picturePane,
                              const CRect& legendPane, const kernels::EscCheck& esc);

    // The value label under a pane point of the last picture: the
    // temperature "%.*f°C", or with flux the heat-flux magnitude
    // "%.*f W/m²"; false when no polygon's quad holds the point.
    bool ValueLabelAtPoint(const PictureSource& source, int px, int py, bool flux, std::string& label) const;

  private:
    void DrawPerspective(class PictureContext& context);
    void DrawSection(class PictureContext& context);
    void DrawOverlays(class PictureContext& context);
};

// The full window of the picture's section: the model box's extent on the
// section's axes with a margin of 2.5 % on each side, whatever the clip box.
void SetSectionFullWindow(Picture& picture, const ModelStore& m);

// What the graphic output window keeps between its openings: the display
// settings, the section view and the profile line.
struct PictureMemory {
    bool kept = false;
    PictureSettings settings;
    kernels::SectionView sectionView;
    kernels::ProfileLine profileLine;
};

// Draws the temperature profile over width x height of the canvas, the
// line held within the grid (a line kept from a larger model); false,
// drawing nothing, for a line whose points then coincide.
bool DrawTemperatureProfile(kernels::PictureCanvas& canvas, int width, int height, const kernels::EscCheck& esc,
                            const PictureSource& source, const PictureSettings& settings,
                            const kernels::ProfileLine& line);
// The line the definition dialog starts from: on a grid with one cell along
// z both k are 0, else along y both j, else along x both i; a line never
// defined (all six indices 0) runs to i = nx (and j = ny when nx is 1 and
// ny and nz are not); indices are clamped into the grid. Returns the
// direction preset: 2 when the points differ in k, else 1 when in j, else 0.
int PrepareProfileLineDefinition(kernels::ProfileLine& line, const ModelStore& m);
// Index naming of a grid line: R = 2i + 1, C = 2j + 1, L = 2(nz - k) + 1,
// and back (integer halves).
int IndexToRcl(const ModelStore& m, int axis, int index);
int RclToIndex(const ModelStore& m, int axis, int number);

// The caption's grid-point numbers: plain indices, or with index names
// 2i + 1, 2j + 1 and 2(nz - k) + 1.
void ProfilePointNumbers(const ModelStore& m, const kernels::GridPoint& p, int out[3]);

} // namespace novelk
