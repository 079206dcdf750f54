// A picture of the graphic output window: the perspective of the model's
// visible faces or a section on a face of the clip object, with its fill,
// grid lines, isoflux lines, isotherms and object lines in that order, the
// sun display, the legend, or instead the temperature profile. The window
// owns one Picture for as long as it is open: it holds the display settings,
// the projection, the section view and the profile line, and the polygons
// and projection of the last picture for the value read-out. Drawing writes
// the pixels into the raster the window hands over and returns the texts
// for the window to draw.
#pragma once
#include "common/kernels/picture/BlockPictureView.h"
#include "common/kernels/picture/PictureCanvas.h"
#include "common/kernels/picture/PictureFrame.h"
#include "gelmar/graphics/core/PictureSettings.h"
#include "gelmar/graphics/core/PictureSource.h"
#include "gelmar/graphics/core/PictureWalkers.h"
#include "gelmar/graphics/core/TemperatureProfile.h"

#include <string>
#include <vector>

namespace gelmar {

class EngineHost;

// The engine's Esc poll for the pictures: an Esc pressed since the drawing
// began aborts it (through the host given, which must outlive the check).
kernels::EscCheck EngineEscCheck(EngineHost& host);

using PictureResult = kernels::PictureResult;

// The projection, section view and read-out are the shared view's; the
// perspective's matrix is the 3D view's camera at the picture pane's size.
class Picture : public kernels::BlockPictureView {
  public:
    PictureSettings settings;
    ProfileLine profileLine;

    // Draws the whole picture into the raster: the picture pane (raster
    // coordinates) white, then the legend into the legend pane when the
    // legend is on and the profile off (an empty pane: none), then the
    // perspective, the section or the profile inside the picture pane. An
    // Esc through esc stops it where it is; a flux pass left open is ended
    // either way. Memory shortage leaves as the engine's error 1.
    PictureResult DrawPicture(const PictureSource& source, kernels::RasterView raster,
                              const CRect& picturePane, const CRect& legendPane,
                              const kernels::EscCheck& esc);

    // The value label of a quad c0..c3 under a pane point of the last
    // picture: "%.*f°C" with the temperature decimals, or for fluxes (the
    // flux magnitude into the given face orientation) "%.*f W/m²" with the
    // flux decimals; false when the point is not on the quad.
    bool FormatValueLabelAtPoint(const PictureSource& source, int px, int py, const GridPoint c[4], bool flux,
                                 int orientation, std::string& label) const;
    // The value label at a pane point: the nearest polygon of the last
    // picture under it, and its quad that holds the point.
    bool ValueLabelAtPoint(const PictureSource& source, int px, int py, bool flux, std::string& label) const;

  private:
    void DrawPerspective(PictureContext& context);
    void DrawSection(PictureContext& context);
    void DrawFill(PictureContext& context);
    void DrawOverlays(PictureContext& context);
    // The read-out's corner values: temperatures, or heat-flux magnitudes.
    static kernels::FacePointValue CornerValues(const PictureSource& source, bool flux);
};

} // namespace gelmar
