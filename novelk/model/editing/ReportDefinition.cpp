// The Graphic Report Definition rules (see ReportDefinition.h).
#include "novelk/model/editing/ReportDefinition.h"

namespace novelk {

namespace {

// Projection numbers follow the ProjectionName table: 0 is perspective, 1..6 are XMIN..ZMAX and
// 7..12 are RMIN..LMAX.
constexpr std::uint32_t kPerspective = 0;
constexpr std::uint32_t kZMax = 6, kRMin = 7, kLMax = 12;
// An azimuth of 1000 marks angles that were never set. The first create click replaces them with
// the 3D view's angles.
constexpr float kAzimuthUnset = 1000.0f;

bool IsSection(const GraphicReportEntry& r)
{
    return r.projection != kPerspective;
}

void NextProjection(GraphicReportEntry& r, bool rcl, bool twoD)
{
    // From perspective the cycle enters the first face of the current naming: RMIN = 7 in R/C/L
    // naming, XMIN = 1 otherwise. Faces then step by one, and ZMAX = 6 or LMAX = 12 (or anything
    // above it) returns to perspective. In XYZ naming the cycle is 0, 1, ..., 6, 0.
    if (r.projection == kPerspective)
        r.projection = rcl ? kRMin : 1;
    else if (r.projection == kZMax || r.projection >= kLMax)
        r.projection = kPerspective;
    else
        ++r.projection;
    // On a section, the BC, FLUX and AREA fills fall back to OFF, and a 3D model also loses the
    // isoflux flag. On a perspective, PAT drops to MAT, because NextFill reaches PAT only on a
    // section.
    if (IsSection(r)) {
        if (!twoD)
            r.flags &= static_cast<std::uint8_t>(~kReportIsoflux);
        if (r.fill == kFillBc || r.fill == kFillFlux || r.fill == kFillArea)
            r.fill = kFillOff;
    } else if (r.fill == kFillPattern) {
        r.fill = kFillMaterial;
    }
}

void NextFill(GraphicReportEntry& r, bool twoD)
{
    // In a 3D perspective the fill cycles OFF, MAT, BC, TEMP, FLUX, AREA, OFF. A 2D model takes
    // FLOW after TEMP. On a section MAT is followed by PAT, and every unlisted fill steps by one.
    switch (r.fill) {
    case kFillMaterial:
        r.fill = IsSection(r) ? kFillPattern : kFillBc;
        return;
    case kFillTemperature:
        r.fill = twoD ? kFillFlow : kFillFlux;
        return;
    case kFillFlux:
    case kFillFlow:
        r.fill = kFillArea;
        return;
    case kFillArea:
        r.fill = kFillOff;
        return;
    default:
        r.fill = static_cast<std::uint8_t>(r.fill + 1);
        return;
    }
}

} // namespace

const char* ProjectionName(std::uint32_t projection)
{
    static const char* const kNames[] = {"PERSP", "XMIN", "XMAX", "YMIN", "YMAX", "ZMIN", "ZMAX",
                                         "RMIN",  "RMAX", "CMIN", "CMAX", "LMIN", "LMAX"};
    // A projection past the table gives an empty string instead of an out-of-range read.
    return projection < std::size(kNames) ? kNames[projection] : "";
}

const char* FillName(std::uint8_t fill)
{
    static const char* const kNames[] = {"OFF", "MAT", "PAT", "BC", "TEMP", "FLUX", "FLOW", "AREA"};
    return fill < std::size(kNames) ? kNames[fill] : "";
}

bool IsTwoDimensionalModel(const ModelStore& m)
{
    // A single mesh along any one axis counts as 2D, which is what makes FLOW stand in for FLUX.
    return m.axes[0].n == 1 || m.axes[1].n == 1 || m.axes[2].n == 1;
}

std::uint32_t ProjectionInNaming(std::uint32_t projection, bool rcl)
{
    // Adding 6 maps XMIN..YMAX (1..4) onto RMIN..CMAX (7..10) and keeps each side. The non-R/C/L
    // branch subtracts 6 to go back.
    if (rcl && projection >= 1 && projection <= 4)
        return projection + 6;
    if (rcl && (projection == 5 || projection == 6))
        return 17 - projection; // ZMIN is LMAX, ZMAX is LMIN
    if (!rcl && projection >= 7 && projection <= 10)
        return projection - 6;
    if (!rcl && (projection == 11 || projection == 12))
        return 17 - projection; // LMIN is ZMAX, LMAX is ZMIN
    return projection;
}

void AlignReportEntries(ModelStore& m)
{
    const bool twoD = IsTwoDimensionalModel(m);
    for (GraphicReportEntry& r : m.report.graphicReport) {
        // Each entry is converted in place. An entry already in the model's naming, with a fill
        // other than FLUX or FLOW, passes unchanged.
        r.projection = ProjectionInNaming(r.projection, m.rcl != 0);
        if (twoD && r.fill == kFillFlux)
            r.fill = kFillFlow;
        else if (!twoD && r.fill == kFillFlow)
            r.fill = kFillFlux;
    }
}

bool ClickReportEntry(ModelStore& m, int e, int column, float viewAzimuth, float viewAltitude)
{
    if (e < 0 || e >= kGraphicReportEntries)
        return false;
    GraphicReportEntry& r = m.report.graphicReport[static_cast<std::size_t>(e)];
    // On an entry that is not created, only the create column reacts. Every other column returns
    // false without changing anything.
    if (column > 1 && !(r.flags & kReportCreate))
        return false;
    const bool twoD = IsTwoDimensionalModel(m);
    switch (column) {
    case 1:
        // This toggles rather than sets, so a second click uncreates the entry but keeps its
        // angles. The view's angles are therefore taken only while the azimuth is unset.
        r.flags ^= kReportCreate;
        if (r.azimuth == kAzimuthUnset) {
            r.azimuth = viewAzimuth;
            r.altitude = viewAltitude;
        }
        return true;
    case 2:
        NextProjection(r, m.rcl != 0, twoD);
        return true;
    // After its section check, column 8 falls through to the same toggle as columns 5..7.
    case 8:
        // The isoflux switch has no cell in a 3D model's section.
        if (IsSection(r) && !twoD)
            return false;
        [[fallthrough]];
    case 5:
    case 6:
    case 7:
        // Columns 5, 6, 7 and 8 toggle flag bits 1, 2, 3 and 4, using 1 << (column - 4).
        r.flags ^= static_cast<std::uint8_t>(1u << (column - 4));
        return true;
    case 9:
        NextFill(r, twoD);
        return true;
    case 10:
        r.flags ^= kReportLegend;
        return true;
    default:
        return false;
    }
}

} // namespace novelk
