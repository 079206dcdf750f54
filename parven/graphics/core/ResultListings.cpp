// The Results, Interface Temperatures and View Factors listings.
#include "parven/graphics/core/ResultListings.h"

#include "common/core/ListingText.h"
#include "parven/graphics/core/DerivedProperties.h"
#include "parven/graphics/core/ListingFields.h"
#include "parven/model/calc/CalcSystem.h"
#include "parven/model/calc/FittedMesh.h"
#include "parven/model/store/ColourQueries.h"
#include "parven/model/values/InterfaceTemperatures.h"
#include "platform/core/StringTable.h"

namespace parven {

using common::FormatFixed;
using common::FormatInt;
using common::MakeBlankField;

namespace {

// Identifiers of the listing strings handed to ListingString for the headings, column lines and
// units of the three listings.
enum : unsigned {
    IDS_RESULTS = 533,
    IDS_NODE_COUNT = 534,
    IDS_RESULT_OBJECT_DIVERGENCE = 535,
    IDS_RESULT_NODE_DIVERGENCE = 536,
    IDS_EXTREMES = 537,
    IDS_NODE_POSITIONS = 538,
    IDS_FLOWS = 539,
    IDS_VIEW_FACTORS = 545,
    IDS_VIEW_FACTOR_COLUMNS = 547,
    IDS_VIEW_FACTOR_UNITS = 548,
    IDS_INTERFACES = 549,
    IDS_INTERFACE_COLUMNS = 550,
};

// A colour in use whose minimum lies above its maximum has no result; it keeps its row in the
// extremes but gets no figures, and it is left out of the node positions.
bool Calculated(const ColourRecord& c)
{
    return c.inUse && c.minTemperature <= c.maxTemperature;
}

// One row per colour in use; calculated colours add tmin, its node, tmax and its node in 10-wide
// fields. Nodes are held from 0 and printed from 1, the +1LL widening to long long first so that
// the largest index does not wrap.
void WriteExtremes(common::ReportSink& out, const ShapeModel& m, int decimals)
{
    out.Text(ListingString(IDS_EXTREMES) + "\n");
    out.UnitLine("                                    [°C]                [°C]         _");
    for (int n = 0; n < kColourCount; ++n) {
        const ColourRecord& c = m.colours[std::size_t(n)];
        if (!c.inUse)
            continue;
        std::string row = ColourNumberAndType(n, c) + ColourNameField(c);
        if (Calculated(c))
            row += FormatFixed(c.minTemperature, 10, decimals) + FormatInt(c.minNode + 1LL, 10) +
                   FormatFixed(c.maxTemperature, 10, decimals) + FormatInt(c.maxNode + 1LL, 10);
        out.Row(row);
    }
    out.Text("\n");
}

// The positions of each calculated colour's tmin and tmax nodes; a node
// without a position (not a grid node) is left out.
void WriteNodePositions(common::ReportSink& out, const ShapeModel& m, const std::vector<FitNode>& nodes)
{
    out.Text(ListingString(IDS_NODE_POSITIONS) + "\n");
    const std::string unit = UnitColumn(m);
    // The nine blanks cover the 7-wide node number and its two spaces, so each unit sits over one
    // 10-wide coordinate.
    out.UnitLine(MakeBlankField(9) + unit + unit + unit);
    for (const ColourRecord& c : m.colours) {
        if (!Calculated(c))
            continue;
        // Each colour gives two rows, tmin node then tmax node; the index is checked against the
        // node count before it is used.
        for (std::uint32_t node : {c.minNode, c.maxNode}) {
            if (node >= nodes.size())
                continue;
            const FitNode& p = nodes[node];
            // Coordinates always take two decimals, whatever the output settings say.
            out.Row(FormatInt(node + 1LL, 7) + "  " + FormatFixed(p.x, 10, 2) + FormatFixed(p.y, 10, 2) +
                    FormatFixed(p.z, 10, 2));
        }
    }
    out.Text("\n");
}

void WriteFlows(common::ReportSink& out, const ShapeModel& m, const CurrentOutputSettings& decimals)
{
    out.Text(ListingString(IDS_FLOWS) + "\n");
    out.UnitLine("                                    [°C]       [W]       [W]");
    for (int n = 0; n < kColourCount; ++n) {
        const ColourRecord& c = m.colours[std::size_t(n)];
        // Material and equivalent-material colours carry no flow row; every other type in use,
        // TRANSMAT included, does.
        if (!c.inUse || c.type == MATERIAL || c.type == EQUIMAT)
            continue;
        std::string row = ColourNumberAndType(n, c) + ColourNameField(c);
        // Only the free boundary types have an air temperature; the others get a blank 10-wide
        // field so that the two flow columns stay aligned.
        row += c.type == BC_FREE || c.type == BC_FRE_S ? FormatFixed(c.tair, 10, decimals.dect) : MakeBlankField(10);
        row += FormatFixed(c.flowIn, 10, decimals.decq) + FormatFixed(c.flowOut, 10, decimals.decq);
        out.Row(row);
    }
}

} // namespace

void WriteResultsListing(common::ReportSink& out, ShapeModel& m, const MeshState& mesh, const RunState& run,
                         const CurrentOutputSettings& decimals)
{
    WriteListingHead(out, IDS_RESULTS, m);
    // The head is written in any case; without results of this mesh the listing ends there.
    if (!ResultsOfMesh(run, mesh))
        return;
    out.Text(ListingString(IDS_NODE_COUNT) + " = " +
             FormatInt(static_cast<long long>(mesh.nodes.nodes.size())) + "\n");
    out.Text(ListingString(IDS_RESULT_OBJECT_DIVERGENCE) + " = " +
             common::FormatGeneral(run.readouts.objectDivergence) + " %\n");
    out.Text(ListingString(IDS_RESULT_NODE_DIVERGENCE) + " = " +
             common::FormatGeneral(run.readouts.nodeDivergence) + " %\n\n");
    // A calculation that stopped at a limit says so under its read-outs.
    if (const std::string text = NotConvergedText(m, run); !text.empty())
        out.Text(text + "\n\n");
    out.StartRows(0);
    WriteExtremes(out, m, decimals.dect);
    // Without fitted nodes the whole positions section, heading included, is left out.
    if (!mesh.nodes.nodes.empty())
        WriteNodePositions(out, m, mesh.nodes.nodes);
    WriteFlows(out, m, decimals);
    // The figures stand on the environments the calculation gave: written
    // only over exactly two of them.
    if (!HasTwoBoundaryTemperatures(m, true))
        return;
    // rptf and rptu switch the two closing texts on independently, in this order.
    if (m.settings.rptf != 0)
        WriteTemperatureFactorText(out, m);
    if (m.settings.rptu != 0)
        WriteDerivedPropertiesText(out, m, mesh, decimals);
}

void WriteInterfaceTemperatureListing(common::ReportSink& out, const ShapeModel& m, const MeshState& mesh,
                                      const RunState& run, const CurrentOutputSettings& decimals)
{
    WriteListingHead(out, IDS_INTERFACES, m);
    // Interface temperatures need a temperature for every fitted node, so fewer temperatures than
    // nodes gives the head only.
    if (!ResultsOfMesh(run, mesh) || mesh.nodes.nodes.empty() ||
        run.nodeTemperatures.size() < mesh.nodes.nodes.size())
        return;
    const std::vector<InterfaceRecord> table =
        ComputeInterfaceTemperatures(m, FittedMesh(mesh), run.nodeTemperatures);
    out.Text(ListingString(IDS_INTERFACE_COLUMNS) + "\n");
    out.UnitLine("                 [°C]      [°C]      [°C]");
    out.StartRows(0);
    const int d = decimals.dect;
    // The table holds each pair once, at the lower colour's row.
    for (int i = 0; i < kColourCount; ++i)
        for (int j = 0; j < kColourCount; ++j) {
            // Row i, column j of the kColourCount-square table: colours 3 and 7 sit at 3 *
            // kColourCount + 7.
            const InterfaceRecord& r = table[std::size_t(i) * kColourCount + std::size_t(j)];
            // Pairs with no shared area are skipped; the third figure is the record's mean.
            if (r.area > 0)
                out.Row("  " + FormatInt(i, 3) + "   " + FormatInt(j, 3) + FormatFixed(r.minimum, 10, d) +
                        FormatFixed(r.maximum, 10, d) + FormatFixed(r.Mean(), 10, d));
        }
}

void WriteViewFactorListing(common::ReportSink& out, const ShapeModel& m, const RunState& run,
                            const CurrentOutputSettings& decimals)
{
    WriteListingHead(out, IDS_VIEW_FACTORS, m);
    const std::size_t cells = std::size_t(kColourCount) * kColourCount;
    // The factors come as one kColourCount by kColourCount matrix; any other size gives the head
    // only.
    if (run.colourFactors.size() != cells)
        return;
    out.Text(ListingString(IDS_VIEW_FACTOR_COLUMNS) + "\n");
    out.UnitLine(ListingString(IDS_VIEW_FACTOR_UNITS));
    out.StartRows(0);
    for (int i = 0; i < kColourCount; ++i) {
        // A colour without positive area, NaN included, has no row of factors.
        if (!(run.colourArea[std::size_t(i)] > 0))
            continue;
        for (int j = 0; j < kColourCount; ++j) {
            const float f = run.colourFactors[std::size_t(i) * kColourCount + std::size_t(j)];
            // Zero factors are not listed, so each printed row is a nonzero pair.
            if (f != 0)
                out.Row(FormatInt(i, 4) + "    " + FormatInt(j, 3) + "     " + FormatFixed(f, 0, decimals.decv));
        }
    }
}

} // namespace parven
