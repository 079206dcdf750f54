// The rules of the Graphic Report Definition table over the model's eight
// graphic-report entries: the names of projections and fills, the entries
// brought in line with the model's axis naming and dimension, and the click
// that toggles a switch or steps a projection or fill to the next one.
#pragma once
#include "novelk/model/store/ModelStore.h"

#include <cstdint>

namespace novelk {

// Fill choices of an entry.
enum ReportFill : std::uint8_t {
    kFillOff = 0,
    kFillMaterial,
    kFillPattern,
    kFillBc,
    kFillTemperature,
    kFillFlux,
    kFillFlow,
    kFillArea,
};

// The columns of the table: 1 create, 2 projection, 3 azimuth, 4 altitude,
// 5 object lines, 6 grid lines, 7 isotherms, 8 isoflux or flow lines, 9
// fill, 10 legend.
constexpr int kReportColumns = 11;

// "PERSP", "XMIN".."ZMAX", "RMIN".."LMAX"; empty past 12.
const char* ProjectionName(std::uint32_t projection);
// "OFF", "MAT", "PAT", "BC", "TEMP", "FLUX", "FLOW", "AREA"; empty past 7.
const char* FillName(std::uint8_t fill);

// A model with a single mesh along at least one axis.
bool IsTwoDimensionalModel(const ModelStore& m);

// The same section face in the other axis naming. The third axis counts from
// its far end in R/C/L naming, so ZMIN is LMAX and ZMAX is LMIN; the X and Y
// faces keep their side (XMIN is RMIN). Perspective stays 0; a projection
// already in the wanted naming stays as it is.
std::uint32_t ProjectionInNaming(std::uint32_t projection, bool rcl);

// Every entry's projection in the model's axis naming, and its fill FLUX in
// a 2D model become FLOW (FLOW in a 3D model FLUX).
void AlignReportEntries(ModelStore& m);

// A click on a cell of entry e (0..7): false when the cell does not change
// by a click (columns 3 and 4, column 0, and every column past 1 while the
// entry is not created). Creating an entry whose azimuth is unset takes
// the 3D view's angles.
bool ClickReportEntry(ModelStore& m, int e, int column, float viewAzimuth, float viewAltitude);

} // namespace novelk
