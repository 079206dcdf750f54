// The model store's arrays, colour operations, grid coordinates and life cycle.
#include "novelk/model/store/ModelStore.h"

#include "common/kernels/BlockRows.h"
#include "novelk/model/store/SettingKeys.h"

#include <algorithm>
#include <cmath>
#include <new>

namespace novelk {

namespace {

// Grows a list with a 32-bit count to n records.
template <typename T> bool Grow32(RecordArray<T, std::int32_t>& a, std::size_t n)
{
    // The count check comes first, so a request beyond the largest 32-bit signed count never calls
    // Grow.
    return n <= 0x7FFFFFFF && a.Grow(n);
}

} // namespace

// Every graphic report entry goes back to a default-built GraphicReportEntry.
void ResetGraphicReportDefaults(ProgramParameters& parameters)
{
    parameters.graphicReport.fill(GraphicReportEntry{});
}

bool GrowGridLineArrays(ModelStore& m, std::size_t n)
{
    return kernels::GrowGridAxes(m.axes, m.gridCapacity, n);
}

void FreeGridLineArrays(ModelStore& m)
{
    kernels::FreeGridAxes(m.axes, m.gridCapacity);
}

bool GrowBlockArray(ModelStore& m, std::size_t n)
{
    // Requests above kMaxCount16 fail without calling Grow, which keeps the block count within the
    // 16-bit count stored below.
    return n <= kMaxCount16 && m.blocks.Grow(n);
}

void FreeBlockArray(ModelStore& m)
{
    m.blocks.Free();
}

// The colour is read back from the record after InitBlockRecord fills it, so the colour marked
// used is the one the block actually holds.
void InitBlock(ModelStore& m, std::size_t n, int colour)
{
    kernels::InitBlockRecord(m.blocks[n], colour, m.rcl == 1, m.axes[2].n);
    m.colours[m.blocks[n].colour].inUse = 1;
}

// Adds a one-cell block [i,i+1)×[j,j+1)×[k,k+1). Any index outside the grid, or a colour outside
// the table, fails without change. For example, at count 1000 and capacity 1000 the array grows to
// 2000.
bool AddCellBlock(ModelStore& m, long i, long j, long k, int c)
{
    if (i < 0 || j < 0 || k < 0 || i >= m.axes[0].n || j >= m.axes[1].n || k >= m.axes[2].n || c < 0 ||
        c >= kColourCount)
        return false;
    const std::size_t count = m.blocks.count;
    if (count >= m.blocks.capacity && !GrowBlockArray(m, std::min(count + 1000, kMaxCount16)))
        return false;
    // Catches the case where the count has already reached kMaxCount16: the grow asks for no more
    // room, so there is still none.
    if (count >= m.blocks.capacity)
        return false;
    BlockRecord& b = m.blocks[count];
    b = BlockRecord{};
    b.colour = static_cast<std::uint8_t>(c);
    b.x1 = static_cast<std::uint16_t>(i), b.x2 = static_cast<std::uint16_t>(i + 1);
    b.y1 = static_cast<std::uint16_t>(j), b.y2 = static_cast<std::uint16_t>(j + 1);
    b.z1 = static_cast<std::uint16_t>(k), b.z2 = static_cast<std::uint16_t>(k + 1);
    // The count and the coordinates are stored in 16 bits, which the kMaxCount16 cap and the
    // grid-axis limit keep in range.
    m.blocks.count = static_cast<std::uint16_t>(count + 1);
    m.colours[static_cast<std::size_t>(c)].inUse = 1;
    return true;
}

bool GrowNodeBcArray(ModelStore& m, std::size_t n)
{
    return Grow32(m.nodeBcs, n);
}

void FreeNodeBcArray(ModelStore& m)
{
    m.nodeBcs.Free();
}

void InitNodeBc(ModelStore& m, std::size_t n)
{
    m.nodeBcs[n] = NodeBcRecord{};
}

bool GrowBorderBcArray(ModelStore& m, std::size_t n)
{
    return Grow32(m.borderBcs, n);
}

void FreeBorderBcArray(ModelStore& m)
{
    m.borderBcs.Free();
}

void InitBorderBc(ModelStore& m, std::size_t n)
{
    m.borderBcs[n] = BorderFaceBcRecord{};
}

bool GrowMaterialBcArray(ModelStore& m, std::size_t n)
{
    return Grow32(m.materialBcs, n);
}

void FreeMaterialBcArray(ModelStore& m)
{
    m.materialBcs.Free();
}

void InitMaterialBc(ModelStore& m, std::size_t n)
{
    m.materialBcs[n] = MaterialBcRecord{};
}

bool GrowOutlineSegmentArray(ModelStore& m, std::size_t n)
{
    return Grow32(m.outlines, n);
}

void FreeOutlineSegments(ModelStore& m)
{
    m.outlines.Free();
}

// Folds any c, negative ones included, into the table's range first, so c = -1 starts at the last
// colour. The search runs forward from there and wraps round. When every colour is used, the
// folded c comes back even though it is taken.
int FindFreeColour(const ModelStore& m, int c)
{
    c = ((c % kColourCount) + kColourCount) % kColourCount;
    for (int step = 0; step < kColourCount; ++step) {
        const int n = (c + step) % kColourCount;
        if (!m.colours[static_cast<std::size_t>(n)].inUse)
            return n;
    }
    return c;
}

// The first colour index is the destination and the second the source.
void CopyColourProperties(ModelStore& m, int a, int b)
{
    CopyColourProperties(m.colours[static_cast<std::size_t>(a)], m.colours[static_cast<std::size_t>(b)]);
}

// Copies the description only. The display colour, the in-use and described flags and the sender
// area of `to` are left as they were.
void CopyColourProperties(ColourRecord& to, const ColourRecord& from)
{
    to.type = from.type;
    to.rule = from.rule;
    to.name = from.name;
    to.pattern = from.pattern;
    to.lambda = from.lambda;
    to.epsilon = from.epsilon;
    to.temperature = from.temperature;
    to.hGlobal = from.hGlobal;
    to.flux = from.flux;
    to.airTemperature = from.airTemperature;
    to.hConvective = from.hConvective;
    to.qConvective = from.qConvective;
    to.radiantTemperature = from.radiantTemperature;
    to.con1 = from.con1;
    to.con2 = from.con2;
    to.con3 = from.con3;
}

// Only the in-use flag, the type, an exact lambda of 1.0 and the name are compared. A row that
// differs from the default only in another field counts as default.
bool IsColourRowNonDefault(const ColourRecord& c)
{
    return c.inUse || c.type != MATERIAL || c.lambda != 1.0f || !c.name.empty();
}

// The three bytes and the packed value are set together, so they stay in step.
void SetDisplayColour(ColourRecord& c, int red, int green, int blue)
{
    c.red = static_cast<std::uint8_t>(red);
    c.green = static_cast<std::uint8_t>(green);
    c.blue = static_cast<std::uint8_t>(blue);
    c.displayColour = RGB(red, green, blue);
}

float LineCoordinate(const ModelStore& m, int axis, std::size_t line)
{
    return kernels::LineCoordinate(m.axes[static_cast<std::size_t>(axis)], line);
}

void ComputeGridCoordinates(ModelStore& m)
{
    kernels::ComputeGridCoordinates(m.axes);
}

void ComputeModelExtent(ModelStore& m)
{
    kernels::ComputeGridExtent(m.axes, m.extent, m.centre, m.halfDiagonal);
}

void CopyGraphicReportTable(ModelStore& m, const ProgramParameters& parameters)
{
    m.report.graphicReport = parameters.graphicReport;
}

void ResetModel(ModelStore& m, const ProgramParameters& d)
{
    m.title.clear();
    m.colours = d.startColours;
    // Enlarge, never shrink: a failure leaves the smaller arrays, which the
    // reader grows again as a file needs.
    GrowGridLineArrays(m, 200);
    GrowBlockArray(m, 1000);
    GrowNodeBcArray(m, 100);
    GrowBorderBcArray(m, 100);
    // The counts are zeroed after the grows, and the arrays keep their capacity for the next file.
    m.materialBcs.count = 0;
    m.borderBcs.count = 0;
    m.nodeBcs.count = 0;
    m.blockBase = 0;
    m.blocks.count = 0;
    // No selection or used mark of the previous model stays behind.
    for (GridAxis& a : m.axes) {
        a.n = 0;
        std::fill(a.flags.begin(), a.flags.end(), std::uint8_t{0});
    }
    for (float& o : m.insertionOrigin)
        o = 0;
    m.areas.fill(AreaRecord{});
    m.elements.fill(AreaRecord{});
    m.uLines.fill(AreaRecord{});
    m.proposals.fill(AreaRecord{});
    // An outline of the previous model would name lines of its grid.
    m.outlines.count = 0;

    // The split and line settings are set after ResetSettings, so the values taken from the
    // parameters here are the ones that stay.
    ResetSettings(m, d);
    OutputSettings& o = m.output;
    o.splitSize = d.tras;
    o.splitDistance = d.diss;
    o.splitRatio = d.rats;
    o.lines = LineStyles{d.lcob, d.lcgr, d.lct1, d.lct2, d.lcts, d.lcq1, d.lcq2,
                         d.lwob, d.lwgr, d.lwt1, d.lwt2, d.lwts, d.lwq1, d.lwq2};
    // The view angles start at 30 degrees whatever the parameters hold.
    o.viewAzimuth = 30.0f;
    o.viewAltitude = 30.0f;

    m.report.elementName = "Ufloor";
    CopyGraphicReportTable(m, d);
}

// Each start colour is rebuilt from a default record, then takes the display colour, the described
// flag and the description. Every other field keeps ColourRecord's default. The loop assumes
// startColours has at least as many entries as the model's colour table.
void KeepStartColours(ProgramParameters& parameters, const ModelStore& m)
{
    for (std::size_t n = 0; n < m.colours.size(); ++n) {
        const ColourRecord& from = m.colours[n];
        ColourRecord& c = parameters.startColours[n];
        c = ColourRecord{};
        SetDisplayColour(c, from.red, from.green, from.blue);
        c.described = from.described;
        CopyColourProperties(c, from);
    }
}

// Only the arrays are released: colours, settings and the title stay. The arrays must be grown
// again, as ResetModel does, before records are written.
void FreeModel(ModelStore& m)
{
    FreeMaterialBcArray(m);
    FreeBorderBcArray(m);
    FreeNodeBcArray(m);
    FreeBlockArray(m);
    FreeGridLineArrays(m);
    FreeOutlineSegments(m);
    m.blockBase = 0;
}

} // namespace novelk
