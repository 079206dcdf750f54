// What Parven's graphic output pictures keep beside the model: the camera
// and picture size of the perspective (lent by the 3D view while it is open,
// kept here otherwise, so that a picture is drawn, saved and printed without
// it), the fill, the line switches, the window's mouse mode, the projection
// and section window and the crease angle of the object lines. The view
// angles, ranges and line styles are the model's (ModelSettings,
// LineStyles); a picture takes the ranges through PictureRanges. The mesh
// stage a picture shows is the fill stage of the mesh (MeshState), which
// the 3D view shows too.
#pragma once
#include "common/kernels/picture/LinePlotter.h"
#include "common/kernels/picture/SectionView.h"
#include "common/kernels/picture/ViewCamera.h"
#include "parven/model/store/ShapeModel.h"

#include <string>

namespace parven {

// The fills of the window: 0 off, 4 materials, 5 patterns, 6 boundary
// conditions, 7 temperatures, 8 heat fluxes.
enum PictureFill : int {
    kFillOff = 0,
    kFillMaterials = 4,
    kFillPatterns = 5,
    kFillBcs = 6,
    kFillTemperatures = 7,
    kFillIsofluxes = 8,
};

struct PictureState {
    kernels::ViewCamera camera;
    // Picture size in pixels (the picture pane, an image, a printed page).
    int width = 0, height = 0;
    int fill = kFillMaterials;
    bool legend = true, objectLines = true, gridLines = false, isotherms = false, isofluxes = false;
    // 0 Rotate, 1 Zoom Window, 2 Pan, 3 Zoom In.
    int mouseMode = 0;
    // 0 perspective, 1..6 sections Xmin .. Zmax.
    int projection = 0;
    kernels::SectionView section;
    float creaseAngle = 30.0f;
    // The image file last saved (where the next Save As starts).
    std::string imagePath;
};

// One range of levels with its line pens.
struct LevelRange {
    double lower = 0, upper = 20, inc = 1, inc2 = 5;
    kernels::LinePen firstPen, secondPen;
};

// The ranges and pens one picture draws with, taken from the model.
struct PictureRanges {
    LevelRange temperature, flux;
    double singleValue = 0;
    kernels::LinePen singlePen{kernels::kBlack, 0};
    kernels::LinePen objectPen, gridPen;
    // Set while heat fluxes take the temperatures' place (IsofluxDrawing).
    bool isoflux = false;
};

PictureRanges RangesOfModel(const ShapeModel& m);

// SwapTemperatureAndFluxRanges for the life of the guard: the flux range
// and its pens stand where the temperature's are read, the isoflux flag is
// set; the single value and its pen are not exchanged. Leaving the scope,
// by return or exception, exchanges them back.
class IsofluxDrawing {
  public:
    explicit IsofluxDrawing(PictureRanges& ranges);
    ~IsofluxDrawing();
    IsofluxDrawing(const IsofluxDrawing&) = delete;
    IsofluxDrawing& operator=(const IsofluxDrawing&) = delete;

  private:
    PictureRanges& m_ranges;
};

} // namespace parven
