// The input data report "_DAT.txt": title, grid, blocks, colours, the
// boundary-condition lists that exist and the calculation parameters.
#include "novelk/model/calc/CalcSystem.h"
#include "novelk/model/editing/GridLines.h"
#include "novelk/model/reports/ReportText.h"
#include "novelk/model/store/ColourQueries.h"

#include <algorithm>

namespace novelk {

using namespace report;

namespace {

std::string Blanks(std::size_t n)
{
    return common::MakeBlankField(n);
}

// The grid's unit line: a file centres the label over each column of ten,
// a page aligns it right and underlines the line.
void GridUnitLine(const ModelStore& m, common::ReportSink& out)
{
    const std::string label = FormatGridUnitLabel(m.gridUnit);
    if (out.IsPage()) {
        const std::string field = common::AlignRight(label, 10);
        // On a page the label is aligned right in each of the three width columns after a blank
        // index column.
        out.UnitLine(Blanks(10) + field + field + field);
        return;
    }
    const std::size_t length = common::TextWidth(label);
    std::string centred = label;
    // The left pad rounds up for odd lengths. A 3-character label gets 7/2 + 1 = 4 blanks, while a
    // 4-character one gets 3. Labels of 10 or more are left as they are.
    if (length < 10)
        centred = Blanks((10 - length) / 2 + length % 2) + label;
    // The first two copies are fitted to 10. The third ends the line, so it is not padded.
    out.Text(Blanks(10) + Fitted(centred, 10) + Fitted(centred, 10) + centred + "\n");
}

void GridSection(const ReportContext& r, common::ReportSink& out)
{
    const ModelStore& m = r.model;
    out.Text(Str(r, kStrGrid) + "\n" + Str(r, m.rcl ? kStrGridHeadRcl : kStrGridHead) + "\n");
    GridUnitLine(m, out);
    const int n[3] = {m.axes[0].n, m.axes[1].n, m.axes[2].n};
    // There are as many rows as the longest axis has cells, and a shorter axis gets blanks in its
    // column.
    const int rows = std::max({n[0], n[1], n[2]});
    for (int row = 0; row < rows; ++row) {
        // The R/C/L numbering counts lines in odd steps, 1-3, 3-5 and so on. The other numbering
        // counts 0-1, 1-2 and so on.
        const std::string range =
            m.rcl ? Int(2 * row + 1) + "-" + Int(2 * row + 3) : Int(row) + "-" + Int(row + 1);
        std::string s = Fitted(range, 10);
        for (int a = 0; a < 2; ++a)
            s += row < n[a] ? Fixed(m.axes[std::size_t(a)].widths[std::size_t(row)], 10, 3) : Blanks(10);
        // In the R/C/L numbering the Z widths are listed from the far end. With 4 cells, row 0
        // shows width 3.
        if (row < n[2])
            s += Fixed(m.axes[2].widths[std::size_t(m.rcl ? n[2] - row - 1 : row)], 10, 3);
        out.Row(s);
    }
    std::string sum = Fitted(Str(r, kStrSum), 10);
    for (int a = 0; a < 3; ++a)
        sum += Fixed(LineCoordinate(m, a, std::size_t(n[a])), 10, 3);
    out.Text(sum + "\n");
}

std::string BlockPrefix(std::size_t b, int colour)
{
    // Blocks are numbered from 1 and left-aligned in 6 columns, followed by the colour in 3.
    return LeftInt(static_cast<long long>(b) + 1, 6) + Int(colour, 3) + "   ";
}

void BlocksSection(const ReportContext& r, common::ReportSink& out)
{
    const ModelStore& m = r.model;
    out.Text(Str(r, kStrBlocks) + "\n");
    out.UnitLine(Str(r, m.rcl ? kStrBlocksHeadRcl : kStrBlocksHead));
    for (std::size_t b = 0; b < m.blocks.count; ++b) {
        const BlockRecord& k = m.blocks[b];
        // X and Y indices always go through ShownIndex. Z does so only in the R/C/L numbering,
        // where it is also swapped.
        std::string s = BlockPrefix(b, k.colour) + Int(ShownIndex(m, 0, k.x1), 6) + Int(ShownIndex(m, 0, k.x2), 6) +
             Int(ShownIndex(m, 1, k.y1), 6) + Int(ShownIndex(m, 1, k.y2), 6);
        // Counted from the far end in the R/C/L numbering, the Z pair swaps.
        s += m.rcl ? Int(ShownIndex(m, 2, k.z2), 6) + Int(ShownIndex(m, 2, k.z1), 6)
                   : Int(k.z1, 6) + Int(k.z2, 6);
        out.Row(s);
    }
}

void BlockCoordinatesSection(const ReportContext& r, common::ReportSink& out)
{
    const ModelStore& m = r.model;
    const std::string label = FormatGridUnitLabel(m.gridUnit);
    out.Text(Str(r, m.rcl ? kStrCoordinatesHeadRcl : kStrCoordinatesHead) + "\n");
    std::string units = Blanks(12);
    for (int c = 0; c < 6; ++c)
        units += common::AlignRight(label, 10);
    out.UnitLine(units);
    for (std::size_t b = 0; b < m.blocks.count; ++b) {
        const BlockRecord& k = m.blocks[b];
        // The six line indices are in pairs, so c / 2 gives axis 0, 1 or 2 for each coordinate.
        const std::uint16_t lines[6] = {k.x1, k.x2, k.y1, k.y2, k.z1, k.z2};
        std::string s = BlockPrefix(b, k.colour);
        for (int c = 0; c < 6; ++c)
            s += Fixed(LineCoordinate(m, c / 2, lines[c]), 10, 3);
        out.Row(s);
    }
}

bool IsOneOf(int type, std::initializer_list<int> types)
{
    return std::find(types.begin(), types.end(), type) != types.end();
}

void ColoursSection(const ReportContext& r, common::ReportSink& out)
{
    const ModelStore& m = r.model;
    // Radiation decides both the emissivity column and whether the second colour table is written.
    const bool radiating = HasRadiatingColours(m);
    out.Text(Str(r, kStrColours) + "\n" + Str(r, kStrColoursHead) + "\n");
    out.UnitLine(Str(r, kStrColoursUnits));
    for (int n = 0; n < kColourCount; ++n) {
        const ColourRecord& c = m.colours[std::size_t(n)];
        if (!c.inUse)
            continue;
        const int t = c.type;
        std::string s = ColourLabel(m, n, true);
        // Each column is filled only for the types it applies to and blanked otherwise, so the
        // columns stay aligned.
        s += IsOneOf(t, {MATERIAL, EQUIMAT, TRANSMAT}) ? Fixed(c.lambda, 10, 3) : Blanks(10);
        s += radiating && IsOneOf(t, {MATERIAL, EQUIMAT}) ? Fixed(c.epsilon, 8, 2) : Blanks(8);
        s += t == BC_SIMPL ? Fixed(c.temperature, 8, 1) : Blanks(8);
        s += IsOneOf(t, {BC_SIMPL, BC_FRE_S}) ? Fixed(c.hGlobal, 8, 2) : Blanks(8);
        // The flux column is filled for every boundary type, that is, every type that is not a
        // material.
        s += !IsOneOf(t, {MATERIAL, EQUIMAT, TRANSMAT}) ? General(c.flux, 8) : Blanks(8);
        out.Row(s);
    }
    if (radiating || HasEquimatColours(m)) {
        out.Text("\n");
        out.Text(Str(r, kStrColours2Head) + "\n");
        out.UnitLine(Str(r, kStrColours2Units));
        for (int n = 0; n < kColourCount; ++n) {
            const ColourRecord& c = m.colours[std::size_t(n)];
            // The second table lists EQUIMAT and the boundary types, skipping MATERIAL and
            // TRANSMAT.
            if (!c.inUse || c.type == MATERIAL || c.type == TRANSMAT)
                continue;
            const int t = c.type;
            std::string s = LeftInt(n, 3);
            s += IsOneOf(t, {BC_SKY, BC_NOSKY}) ? Fixed(c.airTemperature, 10, 1) : Blanks(10);
            s += IsOneOf(t, {BC_FREE, BC_SKY, BC_NOSKY}) ? Fixed(c.hConvective, 8, 2) : Blanks(8);
            s += IsOneOf(t, {BC_FREE, BC_FRE_S}) ? General(c.qConvective, 8) : Blanks(8);
            s += t == BC_SKY ? Fixed(c.radiantTemperature, 8, 1) : Blanks(8);
            // con1 is shown for an EQUIMAT colour with a rule above 0, or for BC_FREE with a rule
            // from 1 to 6.
            const bool con1 = (t == EQUIMAT && c.rule > 0) || (t == BC_FREE && c.rule >= 1 && c.rule <= 6);
            s += con1 ? General(c.con1, 10) : Blanks(10);
            // con2 and con3 are shown together for these four types whenever the rule is not 0.
            const bool con23 = IsOneOf(t, {EQUIMAT, BC_FREE, BC_SKY, BC_NOSKY}) && c.rule != 0;
            s += con23 ? General(c.con2, 10) + General(c.con3, 10) : Blanks(20);
            out.Row(s);
        }
    }
}

void NodeBcSection(const ReportContext& r, common::ReportSink& out)
{
    const ModelStore& m = r.model;
    out.Text(Str(r, kStrNodeBcs) + "\n" + Str(r, m.rcl ? kStrNodeBcsHeadRcl : kStrNodeBcsHead) + "\n");
    // A page labels the index columns with the grid's unit; a file keeps the
    // string table's line.
    out.UnitLine(out.IsPage() ? "    " + NodeCoordinateUnits(m) + "              [°C]     [W]"
                              : Str(r, kStrNodeBcsUnits));
    for (std::int32_t n = 0; n < m.nodeBcs.count; ++n) {
        const NodeBcRecord& b = m.nodeBcs[std::size_t(n)];
        const bool temp = b.type == NODE_TEMP;
        // Node conditions are numbered from 1, and the type is TEMP or otherwise POWER.
        std::string s =
            LeftInt(n + 1, 4) + NodeCoordinates(m, b.i, b.j, b.k) + "  " + Fitted(temp ? "TEMP" : "POWER", 8);
        // A POWER line blanks the temperature column before the power, so the power lands in the
        // same column on every line.
        s += temp ? Fixed(b.temperature, 8, 1) : Blanks(8) + General(b.power, 8);
        out.Row(s);
    }
}

void BorderFaceBcSection(const ReportContext& r, common::ReportSink& out)
{
    const ModelStore& m = r.model;
    out.Text(Str(r, kStrBorderBcs) + "\n");
    out.UnitLine(Str(r, kStrBorderBcsHead));
    for (std::int32_t n = 0; n < m.borderBcs.count; ++n) {
        const BorderFaceBcRecord& b = m.borderBcs[std::size_t(n)];
        std::string s = LeftInt(n + 1, 3);
        // A negative colour prints as blanks. Type and value follow only when both colours are
        // set.
        s += b.colour1 >= 0 ? Int(b.colour1, 5) : Blanks(5);
        s += b.colour2 >= 0 ? Int(b.colour2, 7) : Blanks(5);
        if (b.colour1 >= 0 && b.colour2 >= 0) {
            const bool temp = b.type == BORDER_TEMP;
            s += "    " + Fitted(temp ? "TEMP" : "FLUX", 4);
            // TEMP fills the temperature column and blanks the flux column, and FLUX does the
            // reverse.
            s += temp ? General(b.temperature, 10) : Blanks(10);
            s += temp ? Blanks(10) : General(b.flux, 10);
        }
        out.Row(s);
    }
}

void MaterialBcSection(const ReportContext& r, common::ReportSink& out)
{
    const ModelStore& m = r.model;
    out.Text(Str(r, kStrMaterialBcs) + "\n");
    out.UnitLine(Str(r, kStrMaterialBcsHead));
    for (std::int32_t n = 0; n < m.materialBcs.count; ++n) {
        const MaterialBcRecord& b = m.materialBcs[std::size_t(n)];
        std::string s = LeftInt(n + 1, 3);
        // A material condition without a colour shows only its number. Otherwise its type follows,
        // with either the temperature or the power.
        s += b.colour >= 0 ? Int(b.colour, 5) : Blanks(5);
        if (b.colour >= 0) {
            const bool temp = b.type == MATERIAL_TEMP;
            s += "   " + Fitted(temp ? "TEMP" : "POWER", 5);
            s += temp ? General(b.temperature, 10) : General(b.power, 20);
        }
        out.Row(s);
    }
}

void CalculationParametersSection(const ReportContext& r, common::ReportSink& out)
{
    const ModelStore& m = r.model;
    const CalculationParameters& p = m.calc;
    // With more than one cycle the limits are labelled as within a cycle, and the cycle count and
    // cycle change lines are added.
    const int cycles = CalculationCycleCount(m);
    const bool several = cycles > 1;
    const std::string within = several ? Str(r, kStrWithinCycle) : std::string();
    out.UnitLine(Str(r, kStrCalcParameters));
    std::string s;
    if (several)
        s += Str(r, kStrCycles) + " = " + Int(cycles) + "\n";
    s += Str(r, kStrMaxIterations) + within + " = " + Int(p.iterations) + "\n";
    s += Str(r, kStrMaxDeltaT) + within + " = " + General(p.maxDeltaT) + "°C\n";
    if (several)
        s += Str(r, kStrMaxCycleChange) + " = " + General(p.maxCycleChange) + "°C\n";
    s += Str(r, kStrObjectDivergenceLimit) + " = " + General(p.maxObjectDivergence) + " %\n";
    s += Str(r, kStrNodeDivergenceLimit) + " = " + General(p.maxNodeDivergence) + " %\n";
    // The radiation settings are listed only when some colour radiates.
    if (HasRadiatingColours(m)) {
        s += Str(r, p.linearRadiation == 0 ? kStrNonLinearRadiation : kStrLinearRadiation) + "\n";
        s += Str(r, kStrSmallestViewFactor) + " = " + General(p.minViewFactor) + "\n";
        s += Str(r, kStrRays) + " = " + Int(p.rays) + "\n";
        s += Str(r, kStrBlackCoefficient) + (several ? Str(r, kStrLinearRadiationNote) : std::string()) +
             " = " + General(p.hrBlack) + " W/(m².K)\n";
    }
    // With several cycles the line says the CEN values are recalculated only when long-wave
    // colours exist and recalcCen is set. Otherwise it says they are not.
    if (several)
        s += Str(r, HasLongWaveColours(m) && p.recalcCen ? kStrCenRecalculation : kStrNoCenRecalculation) +
             "\n";
    // The airspace ΔT is listed only with long-wave colours.
    if (HasLongWaveColours(m))
        s += Str(r, kStrAirspaceDeltaT) + " = " + General(p.airspaceDeltaT) + "°C\n";
    out.Text(s);
}

} // namespace

void WriteInputDataText(ReportContext& r, common::ReportSink& out)
{
    const ModelStore& m = r.model;
    out.Title(Str(r, kStrInputData));
    if (!m.title.empty())
        out.Text(m.title + "\n\n");
    out.Text(DataFileLine(r));
    // Each section is followed by an empty line; a page counts its lines
    // from the head on.
    out.StartRows(m.title.empty() ? 3 : 5);
    // Every section but the last is followed by an empty line written here.
    const auto section = [&](void (*write)(const ReportContext&, common::ReportSink&)) {
        write(r, out);
        out.Text("\n");
    };
    section(GridSection);
    section(BlocksSection);
    section(BlockCoordinatesSection);
    section(ColoursSection);
    // Each boundary-condition list is written only when it has records.
    if (m.nodeBcs.count > 0)
        section(NodeBcSection);
    if (m.borderBcs.count > 0)
        section(BorderFaceBcSection);
    if (m.materialBcs.count > 0)
        section(MaterialBcSection);
    // The calculation parameters come last, with no empty line after them.
    CalculationParametersSection(r, out);
}

bool WriteInputDataReport(ReportContext& r)
{
    // The whole report is collected in a text sink and then saved once as "_DAT.txt".
    common::ReportTextSink out;
    WriteInputDataText(r, out);
    return SaveReport(r, ReportFilePath(r.model.dataFilePath, "_DAT.txt"), out.Str());
}

} // namespace novelk
