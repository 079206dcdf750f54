// The view-factor report "_VFC.txt" and the tab-separated material and
// boundary tables "_MAT.txt" and "_BOC.txt".
#include "common/core/TempFiles.h"
#include "novelk/model/calc/ViewFactors.h"
#include "novelk/model/reports/ReportText.h"
#include "novelk/model/store/ColourQueries.h"
#include "novelk/model/store/Errors.h"

namespace novelk {

using namespace report;

namespace {

// The tab-separated name field: the first 22 characters as one word.
std::string TabName(const ColourRecord& c)
{
    // The leading tab gives the name its own column after the colour number, so it falls under the
    // blank third header column of the material and boundary tables.
    return '\t' + NameField(c.name, 22);
}

} // namespace

// The title and the file line are always written. Rows follow only for a non-empty table: one for
// each sender colour i with a positive sender area and each receiver j with a non-zero exchange.
// Each row prints the exchange divided by the sender's area. For example, an area of 2.0 and an
// exchange of 0.5 print 0.2500 with the default four view-factor decimals.
void WriteViewFactorText(ReportContext& r, common::ReportSink& out, const kernels::ViewFactorSummaryTable* table)
{
    const ModelStore& m = r.model;
    // Whenever the work folder holds a tmp.vwf, the line names tmp.vwf rather than the data file's
    // title.
    const std::string file =
        r.run.workFolder.ExistingFile("tmp.vwf") ? std::string("tmp") : DataFileTitle(m.dataFilePath);
    out.Title(Str(r, kStrViewFactors));
    out.Text(Str(r, kStrViewFactorFile) + ": " + file + ".vwf\n\n");
    // A null or empty table ends the report after the head, which is how WriteViewFactorReport's
    // other paths and the pages get the head alone.
    if (!table || table->exchange.empty())
        return;
    out.Text(Str(r, kStrViewFactorsHead) + "\n");
    out.UnitLine(Str(r, kStrViewFactorsUnits));
    out.StartRows(6);
    for (int i = 0; i < kColourCount; ++i) {
        const double area = m.colours[std::size_t(i)].senderArea;
        // Written as !(area > 0) so that a NaN area is skipped along with zero and negative ones,
        // and the division below never has a zero denominator.
        if (!(area > 0))
            continue;
        for (int j = 0; j < kColourCount; ++j) {
            // The table is row-major: sender i, receiver j.
            const double exchange = table->exchange[std::size_t(i) * kColourCount + std::size_t(j)];
            if (exchange == 0)
                continue;
            out.Row(Int(i, 4) + Int(j, 7) + General(area, 12) + "     " +
                    Fixed(exchange / area, 0, r.decimals.viewFactor));
        }
    }
}

void WriteNoViewFactorText(ReportContext& r, common::ReportSink& out)
{
    out.Title(Str(r, kStrViewFactors));
    out.Text(std::string(kernels::kNoViewFactorsOfModel) + "\n");
}

bool WriteViewFactorReport(ReportContext& r)
{
    kernels::ViewFactorSummaryTable table;
    kernels::ViewFactorFileFit fit = kernels::ViewFactorFileFit::Missing;
    // The summary is read before anything is written, so an unreadable file leaves no partial
    // report behind.
    try {
        fit = ReadViewFactorSummary(r.model, r.run, table);
    } catch (const EngineError&) {
        // An unreadable file leaves the report out; the other reports go on.
        FreeViewFactorSummary(table);
        return false;
    }
    // Any colour with a positive sender area counts here, whether in use or not.
    bool senders = false;
    for (const ColourRecord& c : r.model.colours)
        senders = senders || c.senderArea > 0;
    bool written = false;
    // A file of other faces says so in place of an earlier report's factors.
    if (fit == kernels::ViewFactorFileFit::Differs) {
        common::ReportTextSink out;
        WriteNoViewFactorText(r, out);
        written = SaveReport(r, ReportFilePath(r.model.dataFilePath, "_VFC.txt"), out.Str());
    } else if (senders && !table.exchange.empty()) {
        common::ReportTextSink out;
        WriteViewFactorText(r, out, &table);
        written = SaveReport(r, ReportFilePath(r.model.dataFilePath, "_VFC.txt"), out.Str());
    }
    // Freed on every path after a successful read, including when nothing was written.
    FreeViewFactorSummary(table);
    return written;
}

// Only used MATERIAL, EQUIMAT and TRANSMAT colours get a row: tab, colour number, name, then
// lambda with three decimals.
bool WriteMaterialTable(ReportContext& r)
{
    const ModelStore& m = r.model;
    const bool radiating = HasRadiatingColours(m);
    std::string s = Str(r, kStrMaterialTable) + "\n" + "\t\t                      \t[W/mK]\t[-]\n";
    for (int n = 0; n < kColourCount; ++n) {
        const ColourRecord& c = m.colours[std::size_t(n)];
        if (!c.inUse || !(c.type == MATERIAL || c.type == EQUIMAT || c.type == TRANSMAT))
            continue;
        s += '\t' + Int(n) + TabName(c) + '\t' + Fixed(c.lambda, 0, 3);
        // TRANSMAT rows never take the emissivity column, so in a model with radiating colours
        // they end one column short. Without radiating colours, no row has the column.
        if (radiating && (c.type == MATERIAL || c.type == EQUIMAT))
            s += '\t' + Fixed(c.epsilon, 0, 2);
        s += "\n";
    }
    return SaveReport(r, ReportFilePath(m.dataFilePath, "_MAT.txt"), s);
}

// Only used colours of the five BC types get a row. Every row has the temperature, h, flux, air
// temperature, radiant temperature and convective h columns, and only BC_FREE and BC_FRE_S rows
// add Qc.
bool WriteBoundaryConditionTable(ReportContext& r)
{
    const ModelStore& m = r.model;
    std::string s = Str(r, kStrBoundaryTable) + "\n" +
                    "\t\t                      \t[°C]\t[W/m²K]\t[W/m²]\t[°C]\t[°C]\t[W/m²K]\t[W]\n";
    for (int n = 0; n < kColourCount; ++n) {
        const ColourRecord& c = m.colours[std::size_t(n)];
        const int t = c.type;
        if (!c.inUse || !(t == BC_SIMPL || t == BC_FREE || t == BC_SKY || t == BC_NOSKY || t == BC_FRE_S))
            continue;
        // Every column keeps its tab so that the values line up; the last
        // one (Pc) comes only with its value.
        const auto column = [&s](bool shown, const std::string& value) {
            s += '\t';
            if (shown)
                s += value;
        };
        s += '\t' + Int(n) + TabName(c);
        column(t == BC_SIMPL, Fixed(c.temperature, 0, 1));
        column(t == BC_SIMPL || t == BC_FRE_S, Fixed(c.hGlobal, 0, 2));
        // The flux is the only value shown for every BC type.
        column(true, General(c.flux));
        column(t == BC_SKY || t == BC_NOSKY, Fixed(c.airTemperature, 0, 1));
        column(t == BC_SKY, Fixed(c.radiantTemperature, 0, 1));
        column(t == BC_FREE || t == BC_SKY || t == BC_NOSKY, Fixed(c.hConvective, 0, 2));
        // For a BC_FREE colour the row reads: empty temperature and h, then flux, empty air and
        // radiant temperatures, convective h, Qc.
        if (t == BC_FREE || t == BC_FRE_S)
            column(true, General(c.qConvective));
        s += "\n";
    }
    return SaveReport(r, ReportFilePath(m.dataFilePath, "_BOC.txt"), s);
}

} // namespace novelk
