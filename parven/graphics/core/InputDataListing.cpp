// The Input Data listing: a head, then one function per section. Data rows
// go through Row, so that a page shown hands them over in parts.
#include "parven/graphics/core/InputDataListing.h"

#include "common/core/ListingText.h"
#include "parven/graphics/core/ListingFields.h"
#include "parven/model/calc/CalcSystem.h"
#include "parven/model/store/ColourQueries.h"
#include "platform/core/StringTable.h"

#include <algorithm>
#include <initializer_list>

namespace parven {

using common::FormatFixed;
using common::FormatGeneral;
using common::FormatInt;
using common::MakeBlankField;

namespace {

// These are string-table ids of the listing's fixed texts, looked up through ListingString.
enum : unsigned {
    IDS_INPUT_DATA = 500,
    IDS_GRID = 502,
    IDS_GRID_COLUMNS = 504,
    IDS_SUM = 505,
    IDS_BLOCKS = 506,
    IDS_BLOCK_COLUMNS = 507,
    IDS_COLOURS = 508,
    IDS_COLOURS1 = 509,
    IDS_COLOURS2 = 510,
    IDS_COLOURS3 = 511,
    IDS_BORDER_BCS = 512,
    IDS_BORDER_BC_COLUMNS = 513,
    IDS_MATERIAL_BCS = 514,
    IDS_MATERIAL_BC_COLUMNS = 515,
    IDS_CALC_PARAMETERS = 516,
    IDS_CYCLES = 518,
    IDS_NONLINEAR = 519,
    IDS_LINEAR = 520,
    IDS_CEN_RECALC = 521,
    IDS_NO_CEN_RECALC = 522,
    IDS_AIRSPACE = 523,
    IDS_DT_CYCLES = 524,
    IDS_HR_BLACK = 526,
    IDS_LINEAR_SUFFIX = 527,
    IDS_ITERATIONS = 528,
    IDS_PER_CYCLE = 529,
    IDS_MAX_DT = 530,
    IDS_OBJECT_DIVERGENCE = 531,
    IDS_NODE_DIVERGENCE = 532,
};

// These tables are indexed by point number, block kind and shape. WriteBlock range-checks kind and
// shape before indexing.
const char* const kPointLabels[8] = {"Black", "Red", "Green", "Blue", "Yellow", "Magenta", "Cyan", "Grey"};
const char* const kBlockKinds[3] = {"SOLID", "STL", "POINT"};
const char* const kShapes[5] = {"RECT", "CYL", "BAL", "PCYL", "PBAL"};

// A linear search is used, because every list passed has three or four types.
bool IsOneOf(int type, std::initializer_list<int> types)
{
    return std::find(types.begin(), types.end(), type) != types.end();
}

// "%10.2f" of the value, or ten blanks when the row has none.
std::string WidthOrBlank(bool present, float value)
{
    return present ? FormatFixed(value, 10, 2) : MakeBlankField(10);
}

// The upper coordinate of an axis; 0 for an axis without cells.
float AxisSum(const GridAxis& a)
{
    // The size check keeps a coords vector shorter than n from being read past its end; such an
    // axis also gives 0.
    return a.n > 0 && a.coords.size() >= a.n ? a.coords[a.n - 1u] : 0.0f;
}

void WriteGrid(common::ReportSink& out, const ShapeModel& m)
{
    out.Text(ListingString(IDS_GRID) + "\n" + ListingString(IDS_GRID_COLUMNS) + "\n");
    const std::string unit = UnitColumn(m);
    out.UnitLine(MakeBlankField(10) + unit + unit + unit);
    const GridAxis &x = m.axes[0], &y = m.axes[1], &z = m.axes[2];
    // The table has as many rows as the longest axis, and shorter axes leave blanks. With x 3
    // cells, y 2 and z 4 there are 4 rows: x is blank in the last row, and y in the last two.
    const int rows = std::max({int(x.n), int(y.n), int(z.n)});
    for (int i = 0; i < rows; ++i) {
        const std::size_t c = std::size_t(i);
        // The label names the cell between grid lines i and i+1, so the first row reads "0-1".
        std::string row = Field(FormatInt(i) + "-" + FormatInt(i + 1), 10);
        row += WidthOrBlank(i < x.n, i < x.n ? x.widths[c] : 0);
        row += WidthOrBlank(i < y.n, i < y.n ? y.widths[c] : 0);
        // z is the last column, so a missing z width writes nothing instead of ten blanks.
        if (i < z.n)
            row += FormatFixed(z.widths[c], 10, 2);
        out.Row(row);
    }
    // The sum label is cut to ten characters so the three totals stay under their columns.
    out.Text(Field(common::CutText(ListingString(IDS_SUM), 10), 10) + FormatFixed(AxisSum(x), 10, 2) +
             FormatFixed(AxisSum(y), 10, 2) + FormatFixed(AxisSum(z), 10, 2) + "\n\n");
}

// The point indices a block lists: a POINT block its first point, a SOLID
// block those of its form.
std::span<const int> ListedPoints(const BlockRecord& b)
{
    static constexpr int kFirst[] = {0};
    // kFirst is static, so the returned span stays valid after the call returns.
    return b.kind == POINT ? std::span<const int>(kFirst) : DefiningPoints(b);
}

void WriteBlock(common::ReportSink& out, const ShapeModel& m, std::size_t n)
{
    const BlockRecord& b = m.blocks[n];
    // Block numbers are shown from 1. A kind outside 0..2 gives an empty padded field instead of
    // an out-of-range read.
    std::string line = Field(FormatInt(static_cast<long long>(n) + 1), 5) + Field(FormatInt(b.colour, 3), 5) +
                       Field(b.kind < 3 ? kBlockKinds[b.kind] : "", 6);
    // An STL block shows its file name and none of its points.
    if (b.kind == STL) {
        out.Row(line + std::string(StlName(m, b)) + ".stl");
        return;
    }
    // Only SOLID blocks show a shape. POINT blocks get six blanks so their point columns line up
    // with SOLID rows.
    line += b.kind == SOLID ? Field(b.shape < 5 ? kShapes[b.shape] : "", 6) : MakeBlankField(6);
    bool first = true;
    for (int p : ListedPoints(b)) {
        // Rows after the first replace the 22 leading characters (number 5, colour 5, kind 6,
        // shape 6) with blanks, so each later point sits under the first.
        if (!first)
            line = MakeBlankField(22);
        first = false;
        const float* xyz = b.points[p];
        out.Row(line + Field(kPointLabels[p], 7) + FormatFixed(xyz[0], 10, 2) + FormatFixed(xyz[1], 10, 2) +
                FormatFixed(xyz[2], 10, 2));
    }
}

void WriteBlocks(common::ReportSink& out, const ShapeModel& m)
{
    out.Text(ListingString(IDS_BLOCKS) + "\n" + ListingString(IDS_BLOCK_COLUMNS) + "\n");
    const std::string unit = UnitColumn(m);
    // The 29 blanks are the 22 leading characters plus the 7-character point label, so the units
    // fall over the three coordinate columns.
    out.UnitLine(MakeBlankField(29) + unit + unit + unit);
    for (std::size_t n = 0; n < m.blocks.count; ++n)
        WriteBlock(out, m, n);
    out.Text("\n");
}

std::string RuleAndPropertiesRow(int n, const ColourRecord& c)
{
    return ColourNumberAndType(n, c) + "  " + Field(std::string(SurfaceRuleName(c.type, c.rule)), 8) +
           ColourNameField(c) + "  " + FormatFixed(c.meshSize, 10, 2);
}

std::string ConductionRow(int n, const ColourRecord& c, bool radiating)
{
    const int t = c.type;
    std::string row = Field(FormatInt(n), 3);
    // Each value is written only for the colour types it applies to. Otherwise the column is
    // blanked to the same width, so the columns stay aligned. Emissivity also needs a radiating
    // model.
    row += IsOneOf(t, {MATERIAL, EQUIMAT, TRANSMAT}) ? FormatFixed(c.lamb, 10, 3) : MakeBlankField(10);
    row += IsOneOf(t, {MATERIAL, EQUIMAT}) && radiating ? FormatFixed(c.epsi, 8, 2) : MakeBlankField(8);
    row += t == BC_SIMPL ? FormatFixed(c.temp, 8, 1) : MakeBlankField(8);
    row += IsOneOf(t, {BC_SIMPL, BC_FRE_S}) ? FormatFixed(c.hglo, 8, 2) : MakeBlankField(8);
    // The flux column is the inverse of the conductivity column: the three material types leave it
    // blank, and every other type shows flux.
    row += IsOneOf(t, {MATERIAL, EQUIMAT, TRANSMAT}) ? MakeBlankField(8) : FormatGeneral(c.flux, 8);
    return row;
}

std::string ExchangeRow(int n, const ColourRecord& c)
{
    const int t = c.type;
    std::string row = Field(FormatInt(n), 3);
    row += IsOneOf(t, {BC_SKY, BC_NOSKY}) ? FormatFixed(c.tair, 10, 1) : MakeBlankField(10);
    row += IsOneOf(t, {BC_FREE, BC_SKY, BC_NOSKY}) ? FormatFixed(c.hcon, 8, 2) : MakeBlankField(8);
    row += IsOneOf(t, {BC_FREE, BC_FRE_S}) ? FormatGeneral(c.qcon, 8) : MakeBlankField(8);
    row += t == BC_SKY ? FormatFixed(c.trad, 8, 1) : MakeBlankField(8);
    // con1 is shown for EQUIMAT with any positive rule, and for BC_FREE only with rules 1..6. con2
    // and con3 are shown for the four listed types whenever the rule is non-zero.
    const bool c1 = (t == EQUIMAT && c.rule > 0) || (t == BC_FREE && c.rule >= 1 && c.rule <= 6);
    row += c1 ? FormatGeneral(c.con1, 10) : MakeBlankField(10);
    const bool c23 = IsOneOf(t, {BC_FREE, BC_SKY, BC_NOSKY, EQUIMAT}) && c.rule != 0;
    row += c23 ? FormatGeneral(c.con2, 10) + FormatGeneral(c.con3, 10) : MakeBlankField(20);
    return row;
}

void WriteColours(common::ReportSink& out, const ShapeModel& m)
{
    // rows lists every colour in use that the filter admits, in colour-number order, and closes
    // the table with a blank line. The filter is a plain function pointer, so only captureless
    // lambdas can be passed.
    const auto rows = [&](auto&& row, bool (*listed)(const ColourRecord&)) {
        for (int n = 0; n < kColourCount; ++n) {
            const ColourRecord& c = m.colours[std::size_t(n)];
            if (c.inUse && listed(c))
                out.Row(row(n, c));
        }
        out.Text("\n");
    };
    const auto all = [](const ColourRecord&) { return true; };
    out.Text(ListingString(IDS_COLOURS) + "\n" + ListingString(IDS_COLOURS1) + "\n");
    // A colour row's first 40 characters are number 3, "  ", type 8, "  ", rule 8, and "  " plus
    // the 15-character name.
    out.UnitLine(MakeBlankField(40) + UnitColumn(m));
    rows(RuleAndPropertiesRow, all);

    out.Text(ListingString(IDS_COLOURS2) + "\n");
    out.UnitLine("       [W/mK]     [-]    [°C] [W/m²K]  [W/m²]");
    // This is computed once, outside the per-row lambda, instead of once for every colour.
    const bool radiating = HasRadiatingColours(m);
    rows([&](int n, const ColourRecord& c) { return ConductionRow(n, c, radiating); }, all);

    // The third table appears only with view-factor or EQUIMAT colours, and its filter leaves out
    // MATERIAL and BC_SIMPL rows.
    if (!HasViewFactorColours(m) && !HasEquimatColours(m))
        return;
    out.Text(ListingString(IDS_COLOURS3) + "\n");
    out.UnitLine("         [°C] [W/m²K]     [W]    [°C]                             _");
    rows(ExchangeRow, [](const ColourRecord& c) { return c.type != MATERIAL && c.type != BC_SIMPL; });
}

void WriteBorderBcs(common::ReportSink& out, const ShapeModel& m)
{
    // A list without rows writes nothing, not even its heading.
    if (m.borderBcs.count == 0)
        return;
    out.Text(ListingString(IDS_BORDER_BCS) + "\n");
    out.UnitLine(ListingString(IDS_BORDER_BC_COLUMNS));
    for (std::size_t n = 0; n < m.borderBcs.count; ++n) {
        const BorderFaceBcRecord& bc = m.borderBcs[n];
        std::string row = Field(FormatInt(static_cast<long long>(n) + 1), 3);
        // A negative colour leaves its column blank. The type and value follow only when both
        // colours are set.
        row += bc.colour1 >= 0 ? FormatInt(bc.colour1, 5) : MakeBlankField(5);
        row += bc.colour2 >= 0 ? FormatInt(bc.colour2, 7) : MakeBlankField(7);
        if (bc.colour1 >= 0 && bc.colour2 >= 0)
            row += bc.type == BORDER_TEMP ? "    TEMP" + FormatGeneral(bc.temperature, 10)
                                          : "    FLUX" + FormatGeneral(bc.flux, 20);
        out.Row(row);
    }
    out.Text("\n");
}

void WriteMaterialBcs(common::ReportSink& out, const ShapeModel& m)
{
    if (m.materialBcs.count == 0)
        return;
    out.Text(ListingString(IDS_MATERIAL_BCS) + "\n");
    out.UnitLine(ListingString(IDS_MATERIAL_BC_COLUMNS));
    for (std::size_t n = 0; n < m.materialBcs.count; ++n) {
        const MaterialBcRecord& bc = m.materialBcs[n];
        std::string row = Field(FormatInt(static_cast<long long>(n) + 1), 3);
        row += bc.colour >= 0 ? FormatInt(bc.colour, 5) : MakeBlankField(5);
        if (bc.colour >= 0)
            row += bc.type == MATERIAL_TEMP ? "   " + Field("TEMP", 5) + FormatGeneral(bc.temperature, 10)
                                            : "   " + Field("POWER", 5) + FormatGeneral(bc.power, 20);
        out.Row(row);
    }
    out.Text("\n");
}

void WriteCalculationParameters(common::ReportSink& out, const ShapeModel& m)
{
    const ModelSettings& s = m.settings;
    // With one cycle or fewer, the cycle count, the per-cycle suffix and the other cycle-only
    // lines are left out.
    const bool cycles = CalculationCycleCount(m) > 1;
    const std::string perCycle = cycles ? ListingString(IDS_PER_CYCLE) : std::string();
    const auto line = [&](const std::string& label, const std::string& value) {
        out.Text(label + " = " + value);
    };
    out.UnitLine(ListingString(IDS_CALC_PARAMETERS));
    if (cycles)
        line(ListingString(IDS_CYCLES), FormatInt(s.cycl) + "\n");
    line(ListingString(IDS_ITERATIONS) + perCycle, FormatInt(s.iter) + "\n");
    line(ListingString(IDS_MAX_DT) + perCycle, FormatGeneral(s.mxdt) + "°C\n");
    if (cycles)
        line(ListingString(IDS_DT_CYCLES), FormatGeneral(s.mxdc) + "°C\n");
    line(ListingString(IDS_OBJECT_DIVERGENCE), FormatGeneral(s.mxod) + " %\n");
    line(ListingString(IDS_NODE_DIVERGENCE), FormatGeneral(s.mxnd) + " %\n");
    if (HasRadiatingColours(m)) {
        // A linr of 0 selects the non-linear text, and any other value the linear one.
        out.Text(ListingString(s.linr == 0 ? IDS_NONLINEAR : IDS_LINEAR) + "\n");
        line(ListingString(IDS_HR_BLACK) + (cycles ? ListingString(IDS_LINEAR_SUFFIX) : std::string()),
             FormatGeneral(s.hrbl) + " W/(m².K)\n");
    }
    const bool longWave = HasLongWaveColours(m);
    if (cycles)
        out.Text(ListingString(longWave && s.ccen != 0 ? IDS_CEN_RECALC : IDS_NO_CEN_RECALC) + "\n");
    if (longWave)
        line(ListingString(IDS_AIRSPACE), FormatGeneral(s.dtas) + "°C\n");
}

} // namespace

void WriteInputDataListing(common::ReportSink& out, const ShapeModel& m)
{
    // The head comes first, then StartRows(0) before any section, then the sections in this fixed
    // order.
    out.Title(ListingString(IDS_INPUT_DATA));
    if (!m.title.empty())
        out.Text(m.title + "\n\n");
    out.Text(DataFileLine(m));
    out.StartRows(0);
    WriteGrid(out, m);
    WriteBlocks(out, m);
    WriteColours(out, m);
    WriteBorderBcs(out, m);
    WriteMaterialBcs(out, m);
    WriteCalculationParameters(out, m);
}

} // namespace parven
