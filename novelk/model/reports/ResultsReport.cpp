// The results report "_RES.txt": convergence, each colour's extreme
// temperatures and each boundary colour's heat flows, and the derived
// figures the model asks for.
#include "novelk/model/reports/ReportText.h"
#include "novelk/model/store/ColourQueries.h"

namespace novelk {

using namespace report;

namespace {

std::string PointFields(const ModelStore& m, const std::uint16_t (&p)[3])
{
    // Each coordinate takes 5 characters in the shown numbering, one character narrower than the
    // node reports' columns.
    return Int(ShownIndex(m, 0, p[0]), 5) + Int(ShownIndex(m, 1, p[1]), 5) + Int(ShownIndex(m, 2, p[2]), 5);
}

} // namespace

void WriteResultsText(ReportContext& r, common::ReportSink& out)
{
    ModelStore& m = r.model;
    const int dt = r.decimals.temperature, dq = r.decimals.flow;
    out.Title(Str(r, kStrResults));
    out.Text(DataFileLine(r));
    // Without loaded results the node count is written as 0, whatever unknowns holds.
    const long long nodes = r.run.resultsLoaded ? r.run.unknowns : 0;
    out.Text(Str(r, kStrNodeCount) + " = " + Int(nodes) + "\n");
    out.Text(Str(r, kStrObjectDivergence) + " = " + General(r.run.readouts.objectDivergence) + " %\n");
    out.Text(Str(r, kStrNodeDivergence) + " = " + General(r.run.readouts.nodeDivergence) + " %\n");
    // The unmet-criteria text is written only when results are loaded, even if it is set
    // otherwise.
    if (r.run.resultsLoaded && !r.run.unmetCriteria.empty())
        out.Text(r.run.unmetCriteria + "\n");
    out.Text("\n");

    out.Text(Str(r, m.rcl ? kStrResultsHeadRcl : kStrResultsHead) + "\n");
    out.UnitLine(Str(r, kStrResultsUnits));
    out.StartRows(11);
    for (int c = 0; c < kColourCount; ++c) {
        const ColourRecord& colour = m.colours[std::size_t(c)];
        if (!colour.inUse)
            continue;
        std::string s = ColourLabel(m, c, false);
        // When the lowest temperature exceeds the highest, the row holds only the colour label,
        // with no temperatures or points.
        if (colour.lowestTemperature <= colour.highestTemperature)
            s += Fixed(colour.lowestTemperature, 10, dt) + PointFields(m, colour.lowestPoint) +
                 Fixed(colour.highestTemperature, 10, dt) + PointFields(m, colour.highestPoint);
        out.Row(s);
    }
    out.Text("\n");
    out.Text(Str(r, kStrFlowsHead) + "\n");
    out.UnitLine(Str(r, kStrFlowsUnits));
    for (int c = 0; c < kColourCount; ++c) {
        const ColourRecord& colour = m.colours[std::size_t(c)];
        // The flows table leaves out unused colours and the MATERIAL and EQUIMAT types, so
        // TRANSMAT and the boundary types remain.
        if (!colour.inUse || colour.type == MATERIAL || colour.type == EQUIMAT)
            continue;
        std::string s = ColourLabel(m, c, false);
        // Only BC_FREE and BC_FRE_S colours show an air temperature, and every other colour gets
        // ten blanks so the flow columns stay aligned.
        s += colour.type == BC_FREE || colour.type == BC_FRE_S ? Fixed(colour.airTemperature, 10, dt)
                                                               : common::MakeBlankField(10);
        out.Row(s + Fixed(colour.flowIn, 10, dq) + Fixed(colour.flowOut, 10, dq));
    }

    // The figures stand on the environments the calculation gave: written
    // only over exactly two of them.
    if (HasTwoBoundaryTemperatures(m, r.run.resultsLoaded)) {
        if (m.report.temperatureFactor)
            out.Text('\n' + TemperatureFactorSection(r));
        if (m.report.transmittanceP || m.report.transmittanceQ)
            out.Text('\n' + TransmittanceSection(r));
        if (m.report.elementU)
            out.Text('\n' + ElementUSection(r));
    }
}

// Returns false when the context has no ReportFiles or the data path is empty, because SaveReport
// fails in both cases.
bool WriteResultsFile(ReportContext& r)
{
    common::ReportTextSink out;
    WriteResultsText(r, out);
    return SaveReport(r, ReportFilePath(r.model.dataFilePath, "_RES.txt"), out.Str());
}

} // namespace novelk
