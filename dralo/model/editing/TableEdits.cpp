// The edits of Dralo's tables (see TableEdits.h).
#include "dralo/model/editing/TableEdits.h"

#include "common/core/LoadedMaterial.h"
#include "dralo/model/lines/BorderlineBcs.h"
#include "dralo/model/lines/Distances.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace dralo {

namespace {

// kAny is the largest float held as a double, so a range ending at ±kAny admits every finite float
// and nothing wider.
constexpr double kAny = std::numeric_limits<float>::max();

// Whether a value fits a float field and the range.
bool FitsFloat(double value, double lo, double hi)
{
    // NaN and infinities fail the first test; the second tests the narrowed value, and with a
    // ±kAny bound a value passing the range also stays within float's largest magnitude.
    return std::isfinite(value) && std::isfinite(static_cast<float>(value)) && value >= lo && value <= hi;
}

ColourRecord* PresentColour(BitmapModel& m, int colour)
{
    // Null for an index outside 0..kColourCount-1 or for a colour slot not marked present, so
    // callers can treat both alike.
    if (colour < 0 || colour >= kColourCount || !m.colours[static_cast<std::size_t>(colour)].present)
        return nullptr;
    return &m.colours[static_cast<std::size_t>(colour)];
}

// Inserts a reset record at k into the first n of a fixed array.
template <class Record, std::size_t N> bool InsertRecord(std::array<Record, N>& records, std::int32_t& n, int k)
{
    // k may equal n (append at the end), but not when all N slots are already in use.
    if (n >= static_cast<std::int32_t>(N) || k < 0 || k > n)
        return false;
    // Shifts records k..n-1 up one slot, back to front because the ranges overlap; e.g. n = 3, k =
    // 1: records 1 and 2 move to 2 and 3, slot 1 is reset and n becomes 4.
    std::move_backward(records.begin() + k, records.begin() + n, records.begin() + n + 1);
    records[static_cast<std::size_t>(k)] = Record{};
    ++n;
    return true;
}

template <class Record, std::size_t N> bool DeleteRecord(std::array<Record, N>& records, std::int32_t& n, int k)
{
    if (k < 0 || k >= n)
        return false;
    // Records after k move down one over k; e.g. n = 3, k = 0: records 1 and 2 go to slots 0 and
    // 1.
    std::move(records.begin() + k + 1, records.begin() + n, records.begin() + k);
    // The vacated last slot is reset, so slots at n and beyond hold default records again.
    records[static_cast<std::size_t>(--n)] = Record{};
    return true;
}

DistanceRecord* SelectableDistance(BitmapModel& m, int k)
{
    if (k < 0 || k >= m.ndis)
        return nullptr;
    DistanceRecord& d = m.distances[static_cast<std::size_t>(k)];
    // A distance not in mode SELECT yields null, so every edit that goes through this helper
    // refuses locked distances.
    return d.dism == kDistanceSelect ? &d : nullptr;
}

} // namespace

void ColourFieldRange(int field, double& lo, double& hi)
{
    // Open range by default; only the cases below narrow it.
    lo = -kAny;
    hi = kAny;
    switch (field) {
    case kFieldLambda:
    case kFieldH:
    case kFieldHc:
    case kFieldC1:
    case kFieldC2:
    case kFieldC3:
        lo = 0;
        break;
    case kFieldEpsilon:
        lo = 0;
        hi = 1;
        break;
    default:
        break;
    }
}

float& ColourFieldValue(ColourRecord& c, int field)
{
    float* const fields[kColourFieldCount] = {&c.lamb, &c.epsi, &c.temp, &c.hglo, &c.flux, &c.tair,
                                              &c.hcon, &c.qcon, &c.trad, &c.con1, &c.con2, &c.con3};
    // The field index is clamped, so an out-of-range field reads or writes the first or last
    // entry; the array order is the table's column order.
    return *fields[std::clamp(field, 0, kColourFieldCount - 1)];
}

float ColourFieldValue(const ColourRecord& c, int field)
{
    // Reuses the writable overload only to read through it.
    return ColourFieldValue(const_cast<ColourRecord&>(c), field);
}

bool SetColourField(BitmapModel& m, int colour, int field, double value)
{
    // The colour's slot need not be present: only the index ranges are checked.
    if (colour < 0 || colour >= kColourCount || field < 0 || field >= kColourFieldCount)
        return false;
    double lo = 0, hi = 0;
    ColourFieldRange(field, lo, hi);
    if (!FitsFloat(value, lo, hi))
        return false;
    ColourFieldValue(m.colours[static_cast<std::size_t>(colour)], field) = static_cast<float>(value);
    return true;
}

int NextColourType(int type)
{
    // kCycle[i] is the successor of kOrder[i]; e.g. BC_FREE sits at index 4 of kOrder, so the next
    // type is BC_SKY.
    static constexpr int kCycle[kColourTypeCount] = {EQUIMAT, BC_SIMPL, BC_FRE_S, BC_FREE,
                                                     BC_SKY,  BC_NOSKY, TRANSMAT, MATERIAL};
    constexpr int kOrder[kColourTypeCount] = {MATERIAL, EQUIMAT, BC_SIMPL, BC_FRE_S,
                                              BC_FREE,  BC_SKY,  BC_NOSKY, TRANSMAT};
    for (int i = 0; i < kColourTypeCount; ++i)
        if (kOrder[i] == type)
            return kCycle[i];
    // A type not in the cycle restarts at MATERIAL.
    return MATERIAL;
}

int NextColourRule(int type, int rule)
{
    // Each list ends with -1 as a sentinel; the order need not be ascending.
    static constexpr int kEquimat[] = {0, 1, 2, 5, 3, 4, 6, -1};
    static constexpr int kSurface[] = {0, 1, 2, 3, -1};
    static constexpr int kFree[] = {0, 1, 2, 4, 3, -1};
    static constexpr int kOther[] = {0, 1, -1};
    const int* order = type == EQUIMAT                        ? kEquimat
                       : type == BC_SIMPL || type == BC_FRE_S ? kSurface
                       : type == BC_FREE                      ? kFree
                       : type == MATERIAL                     ? nullptr
                                                              : kOther;
    if (!order)
        return 0;
    // E.g. EQUIMAT with rule 5 (index 3) gives 3; with rule 6 the next entry is -1, so 0; a rule
    // not in the list also gives 0.
    for (int i = 0; order[i] >= 0; ++i)
        if (order[i] == rule)
            return order[i + 1] >= 0 ? order[i + 1] : 0;
    return 0;
}

std::string LoadMaterialIntoColour(BitmapModel& m, int colour, const std::string& name, int pattern,
                                   double lambda)
{
    // A bad colour index gives the empty result with nothing changed.
    if (colour < 0 || colour >= kColourCount)
        return {};
    // The conductivity as the colour keeps it.
    const float conductivity = static_cast<float>(lambda);
    // The check runs on the float value, so the conductivity judged is exactly the one stored.
    if (std::string refused = common::MaterialRefusal(name, pattern, conductivity); !refused.empty())
        return refused;
    ColourRecord& c = m.colours[static_cast<std::size_t>(colour)];
    c.type = MATERIAL;
    c.rule = NIHIL;
    c.name = name;
    c.patt = pattern == 0 ? 1 : pattern;
    c.lamb = conductivity;
    return {};
}

void CycleColourType(BitmapModel& m, int colour)
{
    ColourRecord& c = m.colours[static_cast<std::size_t>(colour)];
    c.type = NextColourType(c.type);
    // The rule is reset because rule numbers differ by type.
    c.rule = NIHIL;
}

bool CycleColourRule(BitmapModel& m, int colour)
{
    ColourRecord& c = m.colours[static_cast<std::size_t>(colour)];
    // MATERIAL has no rule list, so its rule is left as it is.
    if (c.type == MATERIAL)
        return false;
    c.rule = NextColourRule(c.type, c.rule);
    return true;
}

std::int64_t MeasurePixels(const BitmapModel& m, int row, bool width)
{
    // Row 1 is a single pixel; rows below 1 find no present colour and give 0.
    if (row == 1)
        return 1;
    if (row == 2)
        return width ? m.width : m.height;
    // Row 3 is the first present colour, row 4 the second and so on; absent slots are skipped
    // while counting down n.
    int n = row - 3;
    for (const ColourRecord& c : m.colours)
        if (c.present && n-- == 0)
            return width ? c.maxX - c.minX + 1 : c.maxY - c.minY + 1;
    return 0;
}

bool SetLengthInMetres(BitmapModel& m, int row, bool width, double metres)
{
    const std::int64_t pixels = MeasurePixels(m, row, width);
    if (pixels <= 0 || !std::isfinite(metres) || metres <= 0)
        return false;
    // E.g. row 2 on a bitmap 200 pixels wide and 2 metres typed: pixs becomes 0.01.
    const float size = static_cast<float>(metres / static_cast<double>(pixels));
    // Checked again after narrowing, since a tiny quotient can round to 0 in float.
    if (!std::isfinite(size) || size <= 0)
        return false;
    m.pixs = size;
    return true;
}

bool SetMeshSize(BitmapModel& m, int row, double pixels)
{
    // The second test rejects values that pass as doubles but round to 0 as floats.
    if (!FitsFloat(pixels, 0, kAny) || static_cast<float>(pixels) <= 0)
        return false;
    const float v = static_cast<float>(pixels);
    if (row == 2) {
        m.tris = v;
        // Every slot's tric is overwritten, present or not.
        for (ColourRecord& c : m.colours)
            c.tric = v;
        return true;
    }
    // Colour rows are counted as in MeasurePixels; row 1 and rows past the last present colour are
    // refused.
    int n = row - 3;
    for (ColourRecord& c : m.colours)
        if (c.present && n-- == 0) {
            c.tric = v;
            return true;
        }
    return false;
}

bool InsertBorderlineBc(BitmapModel& m, int k)
{
    return InsertRecord(m.borderlineBcs, m.nbor, k);
}

bool DeleteBorderlineBc(BitmapModel& m, int k)
{
    if (!DeleteRecord(m.borderlineBcs, m.nbor, k))
        return false;
    // The remaining records sit at new indices, so the whole table is checked again.
    ValidateBorderlineBcs(m);
    return true;
}

void SetBorderlineColour(BitmapModel& m, int k, int which, int colour)
{
    if (k < 0 || k >= m.nbor)
        return;
    BorderlineBcRecord& r = m.borderlineBcs[static_cast<std::size_t>(k)];
    // The record counts as invalid until it passes the check below.
    r.valid = 0;
    std::int16_t& own = which == 1 ? r.bor1 : r.bor2;
    const std::int16_t other = which == 1 ? r.bor2 : r.bor1;
    own = static_cast<std::int16_t>(PresentColour(m, colour) ? colour : -1);
    // Only a full pair can be checked; a half-entered record stays invalid.
    if (own >= 0 && other >= 0) {
        ValidateBorderlineBc(m, k);
        if (!r.valid)
            own = -1;
    }
    ValidateBorderlineBcs(m);
}

bool ToggleBorderlineKind(BitmapModel& m, int k)
{
    if (k < 0 || k >= m.nbor || !m.borderlineBcs[static_cast<std::size_t>(k)].valid)
        return false;
    BorderlineBcRecord& r = m.borderlineBcs[static_cast<std::size_t>(k)];
    // Any kind other than TEMP becomes TEMP.
    r.bory = r.bory == kBorderlineTemp ? kBorderlineFlux : kBorderlineTemp;
    return true;
}

bool SetBorderlineValue(BitmapModel& m, int k, double value)
{
    if (k < 0 || k >= m.nbor || !FitsFloat(value, -kAny, kAny))
        return false;
    BorderlineBcRecord& r = m.borderlineBcs[static_cast<std::size_t>(k)];
    (r.bory == kBorderlineTemp ? r.bort : r.borq) = static_cast<float>(value);
    return true;
}

bool InsertDistance(BitmapModel& m, int k)
{
    return InsertRecord(m.distances, m.ndis, k);
}

bool DeleteDistance(BitmapModel& m, int k)
{
    if (!DeleteRecord(m.distances, m.ndis, k))
        return false;
    ValidateDistances(m);
    return true;
}

void ToggleDistanceMode(BitmapModel& m, int k)
{
    if (k < 0 || k >= m.ndis)
        return;
    DistanceRecord& d = m.distances[static_cast<std::size_t>(k)];
    // Any mode other than SELECT becomes SELECT.
    d.dism = d.dism == kDistanceSelect ? kDistanceLocked : kDistanceSelect;
}

bool NextDistanceDirection(BitmapModel& m, int k)
{
    DistanceRecord* d = SelectableDistance(m, k);
    if (!d)
        return false;
    // X, Y, ANY, back to X; an unknown direction becomes X.
    d->disd = d->disd == kDistanceX ? kDistanceY : d->disd == kDistanceY ? kDistanceAny : kDistanceX;
    d->state = d->disd == kDistanceAny ? kDistanceFree : kDistanceOneColour;
    d->diss = 0;
    // Old points belong to the previous direction, so they are cleared along with the inverse
    // flag.
    d->x1 = d->y1 = d->x2 = d->y2 = -1;
    ValidateDistances(m);
    return true;
}

int DistanceExtent(const DistanceRecord& d)
{
    if (d.disd == kDistanceAny)
        return 2;
    // For X and Y: state OneColour is 0 (MIN), Extent 1 (MAX), any other state 2 (FREE).
    return d.state == kDistanceOneColour ? 0 : d.state == kDistanceExtent ? 1 : 2;
}

bool ToggleDistanceExtent(BitmapModel& m, int k)
{
    DistanceRecord* d = SelectableDistance(m, k);
    if (!d || d->disd == kDistanceAny)
        return false;
    if (DistanceExtent(*d) != 0) {
        d->state = kDistanceOneColour;
        d->x1 = d->y1 = d->x2 = d->y2 = -1;
        return true;
    }
    d->state = kDistanceExtent;
    // Without a start point only the state changes; the coordinates stay as they are.
    if (d->x1 >= 0 && d->y1 >= 0) {
        const int c = GetPixelColour(m, d->x1, d->y1);
        // A negative colour means no colour under the start point.
        if (c < 0) {
            d->x1 = d->y1 = -1;
        } else {
            const ColourRecord& r = m.colours[static_cast<std::size_t>(c)];
            if (d->disd == kDistanceX) {
                d->x1 = static_cast<std::int16_t>(r.minX);
                d->x2 = static_cast<std::int16_t>(r.maxX);
                // The end shares the start's row, so the distance spans the colour's full width on
                // that row.
                d->y2 = d->y1;
            } else {
                d->y1 = static_cast<std::int16_t>(r.minY);
                d->y2 = static_cast<std::int16_t>(r.maxY);
                d->x2 = d->x1;
            }
        }
    }
    ValidateDistances(m);
    return true;
}

bool ToggleDistanceState(BitmapModel& m, int k)
{
    DistanceRecord* d = SelectableDistance(m, k);
    if (!d || d->disd == kDistanceAny)
        return false;
    // Any nonzero value becomes 0.
    d->diss = d->diss == 0 ? 1 : 0;
    return true;
}

bool SetDistanceCoordinate(BitmapModel& m, int k, int which, int value)
{
    DistanceRecord* d = SelectableDistance(m, k);
    // An empty bitmap is refused because the clamp bound below would be negative.
    if (!d || which < 0 || which > 3 || m.width < 1 || m.height < 1)
        return false;
    const bool isX = which == 0 || which == 2;
    // E.g. width 100 and value 150 give 99; -5 gives 0.
    const auto v = static_cast<std::int16_t>(std::clamp(value, 0, (isX ? m.width : m.height) - 1));
    std::int16_t* const coords[4] = {&d->x1, &d->y1, &d->x2, &d->y2};
    *coords[which] = v;
    // Y measures along a column, so both x coordinates follow any x edit; X mirrors this for y.
    if (isX && d->disd == kDistanceY)
        d->x1 = d->x2 = v;
    if (!isX && d->disd == kDistanceX)
        d->y1 = d->y2 = v;
    ValidateDistances(m);
    return true;
}

namespace {

// The run of the pixel's colour through (i, j) along x (or y): its ends.
void ColourRun(const BitmapModel& m, bool alongX, int i, int j, int& lo, int& hi)
{
    const int c = GetPixelColour(m, i, j);
    auto at = [&](int t) { return alongX ? GetPixelColour(m, t, j) : GetPixelColour(m, i, t); };
    lo = hi = alongX ? i : j;
    // Walks outward while neighbours keep the pixel's colour; e.g. a row A A B B B A clicked at 3
    // gives lo 2 and hi 4.
    while (at(lo - 1) == c)
        --lo;
    while (at(hi + 1) == c)
        ++hi;
}

void PickAlong(const BitmapModel& m, DistanceRecord& d, int which, int i, int j)
{
    // Y is handled as the mirror of X: the along and across roles swap.
    const bool alongX = d.disd == kDistanceX;
    std::int16_t& a = alongX ? d.x1 : d.y1;
    std::int16_t& b = alongX ? d.x2 : d.y2;
    std::int16_t& c1 = alongX ? d.y1 : d.x1;
    std::int16_t& c2 = alongX ? d.y2 : d.x2;
    const int along = alongX ? i : j, across = alongX ? j : i;
    const int first = alongX ? 0 : 1, second = alongX ? 2 : 3;
    // Setting one end along the line changes only that end and returns, leaving the across
    // coordinate as it is.
    if (which == first) {
        a = static_cast<std::int16_t>(along);
        return;
    }
    if (which == second) {
        b = static_cast<std::int16_t>(along);
        return;
    }
    // An across coordinate as focus (e.g. y1 or y2 for X) skips this block and only moves the row
    // below.
    if (which < 0) {
        int lo = 0, hi = 0;
        // MAX spans the colour's bounding extent; MIN and FREE span only the contiguous run
        // through the pixel.
        if (DistanceExtent(d) == 1) {
            const ColourRecord& r = m.colours[static_cast<std::size_t>(GetPixelColour(m, i, j))];
            lo = alongX ? r.minX : r.minY;
            hi = alongX ? r.maxX : r.maxY;
        } else {
            ColourRun(m, alongX, i, j, lo, hi);
        }
        a = static_cast<std::int16_t>(lo);
        b = static_cast<std::int16_t>(hi);
    }
    c1 = c2 = static_cast<std::int16_t>(across);
}

void PickAny(DistanceRecord& d, int which, int i, int j)
{
    bool end = which == 2 || which == 3;
    if (which < 0) {
        const bool start = d.x1 >= 0 && d.y1 >= 0, stop = d.x2 >= 0 && d.y2 >= 0;
        const auto sq = [&](int x, int y) { return (x - i) * (x - i) + (y - j) * (y - j); };
        // The end is moved when the start is set and the end is unset or strictly nearer; e.g.
        // start (0,0), end (10,0), click (6,0): 16 < 36, so the end moves; ties move the start.
        end = start && (!stop || sq(d.x2, d.y2) < sq(d.x1, d.y1));
    }
    (end ? d.x2 : d.x1) = static_cast<std::int16_t>(i);
    (end ? d.y2 : d.y1) = static_cast<std::int16_t>(j);
}

} // namespace

bool PickDistancePoint(BitmapModel& m, int k, int which, int i, int j)
{
    DistanceRecord* d = SelectableDistance(m, k);
    // Clicks outside the bitmap are refused before any coordinate changes.
    if (!d || !InsideBitmap(m, i, j))
        return false;
    if (d->disd == kDistanceAny)
        PickAny(*d, which, i, j);
    else
        PickAlong(m, *d, which, i, j);
    ValidateDistances(m);
    return true;
}

bool SetDistanceEnforcedU(BitmapModel& m, int k, double value)
{
    DistanceRecord* d = SelectableDistance(m, k);
    if (!d || !FitsFloat(value, 0, kAny))
        return false;
    d->diuc = static_cast<float>(value);
    return true;
}

bool SetBorderEnforcedU(BitmapModel& m, int side, double value)
{
    if (side < 0 || side > 3 || !FitsFloat(value, 0, kAny))
        return false;
    // Sides 0..3 are left, right, top and bottom, in this order.
    float* const values[4] = {&m.report.ulfc, &m.report.urfc, &m.report.utfc, &m.report.ubfc};
    *values[side] = static_cast<float>(value);
    return true;
}

float BorderEnforcedU(const BitmapModel& m, int side)
{
    const float values[4] = {m.report.ulfc, m.report.urfc, m.report.utfc, m.report.ubfc};
    // Out-of-range sides read the nearest end, left or bottom.
    return values[std::clamp(side, 0, 3)];
}

double DistanceLengthPixels(const BitmapModel& m, int k)
{
    // Metres over metres per pixel; e.g. 0.5 m with pixs 0.01 gives 50. Without a positive pixel
    // size the result is 0.
    return m.pixs > 0 ? GetDistanceLength(m, k) / m.pixs : 0.0;
}

bool ToggleGraphicReportFlag(BitmapModel& m, int entry, int bit)
{
    if (entry < 0 || entry >= kGraphicReportEntries || bit < 0 || bit > 6)
        return false;
    GraphicReportEntry& e = m.graphicReport[static_cast<std::size_t>(entry)];
    // Bits 1..6 are refused while bit 0 (Create) is clear; clearing bit 0 leaves the others as
    // they are.
    if (bit > 0 && !(e.flags & 1))
        return false;
    // XOR flips only the chosen bit; e.g. flags 0b101 with bit 2 give 0b001.
    e.flags = static_cast<std::uint8_t>(e.flags ^ (1u << bit));
    return true;
}

void NextGraphicReportFill(BitmapModel& m, int entry)
{
    if (entry < 0 || entry >= kGraphicReportEntries)
        return;
    GraphicReportEntry& e = m.graphicReport[static_cast<std::size_t>(entry)];
    // kFillFlow or anything above wraps to kFillOff; otherwise the next kind.
    e.fill = static_cast<std::uint8_t>(e.fill >= kFillFlow ? kFillOff : e.fill + 1);
}

} // namespace dralo
