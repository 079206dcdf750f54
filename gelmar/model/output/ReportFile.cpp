// The report columns: validation, the value of each column at a report step,
// the buffer of a run's rows and the tab-separated report file.
#include "common/core/DataFileName.h"
#include "common/core/ListingText.h"
#include "common/core/ReportFiles.h"
#include "gelmar/model/controls/Controls.h"
#include "gelmar/model/solar/SunPosition.h"
#include "gelmar/model/RunState.h"
#include "gelmar/model/grid/FiniteChecks.h"
#include "gelmar/model/grid/NodeNumbering.h"
#include "gelmar/model/WorkArrays.h"
#include "gelmar/model/output/OutputReport.h"
#include "gelmar/model/store/EngineHost.h"
#include "gelmar/model/store/EngineServices.h"
#include "gelmar/model/store/Errors.h"
#include "gelmar/model/store/ModelStore.h"
#include "platform/core/Text1252.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>

namespace gelmar {

namespace {

// Item numbers are 1-based.
template <typename Array> bool InRange(const Array& a, int number)
{
    // Accepts only 1 through count, so a caller may index at number - 1 once this holds. A number
    // of 0 or below fails. Widening count to long long keeps the comparison between signed values.
    return number >= 1 && number <= static_cast<long long>(a.count);
}

// A linear search that is true when type equals any entry of the list.
bool TypeIn(int type, std::initializer_list<int> types)
{
    return std::find(types.begin(), types.end(), type) != types.end();
}

// Colour items take the colour index as it stands, 0-based, unlike the 1-based numbers of the
// other kinds. Each sub-kind selects the colour types that carry that value in ColourValue; for
// example, sub 7 (radiant temperature) needs BC_SKY.
bool ValidColourItem(ModelStore& model, RunState& run, int colour, int sub)
{
    // Bounds the index before it indexes colours, so an out-of-range number is invalid rather than
    // read.
    if (colour < 0 || colour >= kColourCount)
        return false;
    const ColourRecord& c = model.colours[static_cast<std::size_t>(colour)];
    if (!c.inUse)
        return false;
    const int t = c.type;
    switch (sub) {
    case 0:
        // Sub 0 reports lambda, and only for an EQUIMAT colour whose rule is non-zero.
        return t == EQUIMAT && c.rule != 0;
    case 1:
    case 2:
        return TypeIn(t, {BC_SIMPL, BC_FRE_S});
    case 3:
        return TypeIn(t, {BC_SIMPL, BC_FREE, BC_SKY, BC_NOSKY, BC_FRE_S});
    case 4:
    case 5:
        return TypeIn(t, {BC_FREE, BC_SKY, BC_NOSKY});
    case 6:
        return TypeIn(t, {BC_FREE, BC_FRE_S});
    case 7:
        return t == BC_SKY;
    case 8:
    case 9:
        return t != MATERIAL && t != EQUIMAT;
    case 10:
    case 11:
    case 12:
    case 13:
    case 14:
    case 15:
        // Subs 10 to 15 read solar values 0 to 5, so they also need the run's solar results.
        return (t == MATERIAL || t == EQUIMAT) && run.solarResults;
    case 16:
    case 17:
    case 18:
        return true;
    default:
        return false;
    }
}

// For kinds 2, 5 and 6, subKind must equal the BC's type. A temperature column on a power BC is
// therefore invalid, and ItemValue can pick the value by type alone. Kind 0 accepts sub 0
// (seconds) or sub 1 (days:hh:mm:ss). Kind 7 accepts sub 0 (azimuth) or sub 1 (altitude).
bool IsValid(ModelStore& model, RunState& run, const ReportItemRecord& r)
{
    const ModelStore& m = model;
    const int n = r.number, s = r.subKind;
    switch (r.kind) {
    case 0:
        return s == 0 || s == 1;
    case 1:
        return ValidColourItem(model, run, n, s);
    case 2:
        return InRange(m.nodeBcs, n) && m.nodeBcs[static_cast<std::size_t>(n - 1)].type == s;
    case 3: {
        // An output node is valid only when the solution and the node index exist and its grid
        // point maps to a node index of 0 or more.
        if (run.work.solution.empty() || run.work.nodeIndex.empty() || !InRange(m.outputNodes, n) || s != 0)
            return false;
        const OutputNodeRecord& o = m.outputNodes[static_cast<std::size_t>(n - 1)];
        return GetNodeIndex(model, run.work, o.i, o.j, o.k) >= 0;
    }
    case 4:
        return InRange(m.outputBlocks, n) && s == 0;
    case 5:
        return InRange(m.borderBcs, n) && m.borderBcs[static_cast<std::size_t>(n - 1)].type == s;
    case 6:
        return InRange(m.materialBcs, n) && m.materialBcs[static_cast<std::size_t>(n - 1)].type == s;
    case 7:
        return run.solarResults && (s == 0 || s == 1);
    case 8:
        return InRange(m.controls, n) && s == 0;
    default:
        return false;
    }
}

// Subs 10 to 15 reach the default branch and read solar value sub - 10. Sub 18 is the midpoint of
// min and max; for example, 12 and 20 give 16.
float ColourValue(RunState& run, const ColourRecord& c, int colour, int sub)
{
    switch (sub) {
    case 0:
        return c.lambda;
    case 1:
        return c.temperature;
    case 2:
        return c.hGlobal;
    case 3:
        return c.flux;
    case 4:
        return c.airTemperature;
    case 5:
        return c.hConvective;
    case 6:
        return c.qConvective;
    case 7:
        return c.radiantTemperature;
    case 8:
        return c.resultValue1;
    case 9:
        return c.resultValue2;
    case 16:
        return c.resultMin;
    case 17:
        return c.resultMax;
    case 18:
        return (c.resultMin + c.resultMax) * 0.5f;
    default:
        return GetColourSolarValue(run.solar, colour, sub - 10);
    }
}

// Value of a valid non-time item at the current step.
float ItemValue(ModelStore& model, RunState& run, const ReportItemRecord& r)
{
    const ModelStore& m = model;
    // Clamping at 0 keeps a number of 0 from wrapping when it is converted to size_t. Kinds 2 to 6
    // use this 0-based index.
    const std::size_t i = static_cast<std::size_t>(std::max(r.number - 1, 0));
    switch (r.kind) {
    case 1:
        // Colour items index the colours by the number itself, as in ValidColourItem.
        return ColourValue(run, m.colours[static_cast<std::size_t>(r.number)], r.number, r.subKind);
    case 2:
        // Type 0 reports temperature and any other type reports power, which matches the subKind
        // == type rule in IsValid.
        return m.nodeBcs[i].type == 0 ? m.nodeBcs[i].temperature : m.nodeBcs[i].power;
    case 3: {
        const OutputNodeRecord& o = m.outputNodes[i];
        return static_cast<float>(GetNodeValueAt(model, run.work, o.i, o.j, o.k, 0));
    }
    case 4:
        return ComputeOutputBlockHeatFlow(model, run, m.outputBlocks[i]);
    case 5:
        return m.borderBcs[i].type == 0 ? m.borderBcs[i].temperature : m.borderBcs[i].flux;
    case 6:
        return m.materialBcs[i].type == 0 ? m.materialBcs[i].temperature : m.materialBcs[i].power;
    case 7: {
        float altitude = 0, azimuth = 0;
        CurrentSunPosition(run.sun, altitude, azimuth);
        // Below the horizon, both altitude and azimuth report 0.
        if (altitude < 0)
            return 0.0f;
        if (r.subKind == 1)
            return altitude;
        // Folds azimuth from 0..360 into -180..180; for example, 270 becomes -90.
        return azimuth > 180 ? azimuth - 360 : azimuth;
    }
    case 8:
        // Control numbers are 1-based here, while ControlState takes a 0-based index.
        return static_cast<float>(ControlState(model, r.number - 1));
    default:
        return 0.0f;
    }
}

// Field width and decimals as printed: a record holds any integer, the
// report keeps each field to a sane size.
int Width(const ReportItemRecord& r)
{
    return std::clamp(r.width, 1, 255);
}
int Decimals(const ReportItemRecord& r)
{
    return std::clamp(r.decimals, 0, 30);
}

// Formats up to two ints into 160 bytes; snprintf cuts longer text. A format with a single %d
// ignores b.
std::string Printf(const char* format, int a, int b = 0)
{
    char text[160];
    std::snprintf(text, sizeof text, format, a, b);
    return text;
}

// A slot holds an integer for time columns and the bit pattern of a float for all others, as
// FormatReportRow stored them. Sub 0 prints seconds right-aligned in the width, and sub 1 pads the
// days:hh:mm:ss text to it.
std::string Field(const ReportItemRecord& r, std::int32_t slot)
{
    char text[512];
    if (r.kind == 0 && r.subKind == 0)
        std::snprintf(text, sizeof text, "%*d", Width(r), static_cast<int>(slot));
    else if (r.kind == 0)
        std::snprintf(text, sizeof text, "%*s", Width(r), FormatTimeDHMS(slot).c_str());
    else
        return common::FormatFixed(static_cast<double>(std::bit_cast<float>(slot)), Width(r), Decimals(r));
    return text;
}

// A line of the report in Windows-1252 with its CRLF end.
void AddLine(std::string& text, const std::string& utf8)
{
    // Each line is converted on its own, so the degree signs and superscripts of the legends
    // become single Windows-1252 bytes.
    text += platform::Utf8ToCp1252(utf8);
    text += "\r\n";
}

} // namespace

// Stores the valid flag on every record and returns how many are set. These flags fix the columns
// of the buffer, the legend and the file, so they must be set before rows are formatted;
// SizeOutputBuffer does this.
int ValidateReportItems(ModelStore& model, RunState& run)
{
    int valid = 0;
    for (std::int32_t n = 0; n < model.reportItems.count; ++n) {
        ReportItemRecord& r = model.reportItems[static_cast<std::size_t>(n)];
        r.valid = IsValid(model, run, r) ? 1 : 0;
        valid += r.valid;
    }
    return valid;
}

void SizeOutputBuffer(ModelStore& model, RunState& run)
{
    const long long valid = ValidateReportItems(model, run);
    const ModelStore& m = model;
    // A step or frequency below 1 would divide by zero; the run uses at least 1.
    const long long interval =
        static_cast<long long>(std::max(1, m.timeStep)) * std::max(1, m.reportFrequency);
    // Rows include the step-0 row. For example, duration 3600, step 60 and frequency 5 give an
    // interval of 300 and 3600 / 300 + 1 = 13 rows. A negative duration gives 1 row.
    const long long rows = std::max(0, m.calcDuration) / interval + 1;
    // Fill and buffer are reset even when nothing is allocated, so a run with no valid item starts
    // with an empty buffer.
    run.work.reportFill = 0;
    run.work.outputIndex.clear();
    // One slot per valid item per row, in item order.
    if (rows * valid > 0)
        AllocWorkArray(model, run, WorkArrayKind::OutputIndex, static_cast<kernels::Index>(rows * valid));
}

bool HasReportItems(ModelStore& model)
{
    return model.reportItems.count > 0;
}

void FormatReportRow(ModelStore& model, RunState& run)
{
    // The row is complete and finite before it enters the buffer: a value
    // that is not finite stops the run and never reaches the report file.
    std::vector<std::int32_t> row;
    for (std::int32_t n = 0; n < model.reportItems.count; ++n) {
        const ReportItemRecord& r = model.reportItems[static_cast<std::size_t>(n)];
        if (!r.valid)
            continue;
        if (r.kind == 0) {
            // Time is stored as the plain integer calcTime, not as float bits; Field reads kind 0
            // slots as integers.
            row.push_back(run.calcTime);
            continue;
        }
        const float value = ItemValue(model, run, r);
        if (!std::isfinite(value))
            throw EngineError::NotFinite(ErrorCode::NotFiniteResults, run.step);
        // The float travels as its bit pattern in the int32 buffer, and Field bit_casts it back.
        row.push_back(std::bit_cast<std::int32_t>(value));
    }
    std::vector<std::int32_t>& buffer = run.work.outputIndex;
    for (std::int32_t v : row) {
        // Rows beyond those sized (a longer run than announced) are dropped.
        if (run.work.reportFill >= buffer.size())
            return;
        // Fill counts slots, not rows.
        buffer[run.work.reportFill++] = v;
    }
}

// A count of slots; divide by the number of valid columns for rows.
std::size_t ReportBufferFill(WorkArrays& work)
{
    return work.reportFill;
}

std::string ReportItemLegend(const ReportItemRecord& r, int column)
{
    static const char* const colour[] = {
        "Column %d: Colour %d, equivalent thermal conductivity [W/(m.K)]",
        "Column %d: Colour %d, BC temperature [°C]",
        "Column %d: Colour %d, total surface heat transfer coefficient [W/(m².K)]",
        "Column %d: Colour %d, BC heat flux [W/m²]",
        "Column %d: Colour %d, air temperature [°C]",
        "Column %d: Colour %d, convective heat transfer coefficient [W/(m².K)]",
        "Column %d: Colour %d, convective power into air cavity [W]",
        "Column %d: Colour %d, radiation temperature of environment [°C]",
        "Column %d: Colour %d, sum of heat flows into object [W]",
        "Column %d: Colour %d, sum of heat flows out of object [W]",
        "Column %d: Colour %d, absorbed solar flux on faces oriented to Xmin [W/m²]",
        "Column %d: Colour %d, absorbed solar flux on faces oriented to Xmax [W/m²]",
        "Column %d: Colour %d, absorbed solar flux on faces oriented to Ymin [W/m²]",
        "Column %d: Colour %d, absorbed solar flux on faces oriented to Ymax [W/m²]",
        "Column %d: Colour %d, absorbed solar flux on faces oriented to Zmin [W/m²]",
        "Column %d: Colour %d, absorbed solar flux on faces oriented to Zmax [W/m²]",
        "Column %d: Colour %d, minimum temperature [°C]",
        "Column %d: Colour %d, maximum temperature [°C]",
        "Column %d: Colour %d, mean temperature [°C]",
    };
    // subKind 1 selects the second meaning: days:hh:mm:ss, power, flux, power density or altitude.
    const bool second = r.subKind == 1;
    switch (r.kind) {
    case 0:
        return Printf(second ? "Column %d: Time [dddd:hh:mm:ss]" : "Column %d: Time [s]", column);
    case 1:
        // Legends exist for subs 0 to 18; any other sub gives an empty legend.
        return r.subKind >= 0 && r.subKind <= 18 ? Printf(colour[r.subKind], column, r.number)
                                                 : std::string();
    case 2:
        return Printf(second ? "Column %d: Node BC %d, power [W]" : "Column %d: Node BC %d, temperature [°C]",
                      column, r.number);
    case 3:
        return Printf("Column %d: Output node %d, temperature [°C]", column, r.number);
    case 4:
        return Printf("Column %d: Output block %d, incoming heat flow through conduction [W]", column,
                      r.number);
    case 5:
        return Printf(second ? "Column %d: Borderface BC %d, flux [W/m²]"
                             : "Column %d: Borderface BC %d, temperature [°C]",
                      column, r.number);
    case 6:
        return Printf(second ? "Column %d: Material BC %d, power density [W/m3]"
                             : "Column %d: Material BC %d, temperature [°C]",
                      column, r.number);
    case 7:
        return Printf(second ? "Column %d: Sun altitude [°]" : "Column %d: Sun azimuth [°]", column);
    case 8:
        return Printf("Column %d: Control %d, 0 (=off), 1 (=on)", column, r.number);
    default:
        return {};
    }
}

void WriteReportOutputFile(ModelStore& model, RunState& run, EngineHost& host)
{
    // Without a data file path, no report is written.
    if (model.dataFilePath.empty())
        return;
    WorkArrays& work = run.work;
    const std::int32_t count = model.reportItems.count;
    int columns = 0;
    for (std::int32_t n = 0; n < count; ++n)
        columns += model.reportItems[static_cast<std::size_t>(n)].valid ? 1 : 0;
    const std::vector<std::int32_t>& buffer = work.outputIndex;
    // Clamped to the buffer, so the reads below stay within it.
    const std::size_t end = std::min(work.reportFill, buffer.size());
    const std::filesystem::path data(model.dataFilePath);
    std::filesystem::path path = data;
    // The report sits beside the data file with a .txt extension; for example, model.glm becomes
    // model.txt.
    path.replace_extension(".txt");
    // The heading names the file the model was read from: a model read from
    // a NOVELK file is not the Gelmar model of its name.
    const std::string dataLine = "GELMAR data file: " + common::ReportedDataFileName(model.dataFilePath, ".glm");
    std::string text;
    AddLine(text, "GELMAR - Report Output");
    AddLine(text, "");
    AddLine(text, dataLine);
    AddLine(text, "");
    int column = 0;
    for (std::int32_t n = 0; n < count; ++n) {
        const ReportItemRecord& r = model.reportItems[static_cast<std::size_t>(n)];
        if (r.valid)
            AddLine(text, ReportItemLegend(r, ++column));
    }
    AddLine(text, "");
    std::size_t next = 0;
    // Without a valid item no row would take a value.
    while (columns > 0 && next + static_cast<std::size_t>(columns) <= end) {
        std::string line;
        for (std::int32_t n = 0; n < count; ++n) {
            const ReportItemRecord& r = model.reportItems[static_cast<std::size_t>(n)];
            if (r.valid)
                line += Field(r, buffer[next++]);
            // A tab follows every item but the last, valid or not. Items valid, invalid, valid
            // therefore give "a", tab, tab, "b".
            if (n + 1 < count)
                line += '\t';
        }
        AddLine(text, line);
    }
    // Written whole under a fresh name, then put in the report's place (a
    // link there is replaced, never followed); a file that cannot be
    // written is skipped silently and the old report stays. The record
    // keeps the fingerprint of the model the run calculated.
    common::ReportFiles files(model.dataFilePath, kReportProgram, host);
    files.SetModel(run.stepFilesFingerprint);
    files.Write(path.string(), text, EarlierReportOutput(model));
    // The report, or else its record, left as it was (another model's file,
    // a link, another user's record): the report comes first in Kept.
    if (!files.Kept().empty())
        run.keptReportFile = files.Kept().front();
    // Marked failed only when some write failed and nothing was kept in its place.
    run.reportRecordFailed = !files.AllWritten() && run.keptReportFile.empty();
}

common::EarlierOwn EarlierReportOutput(const ModelStore& model)
{
    // A report of an earlier build names the program and the data file in
    // its heading, in Windows-1252 as the report is written.
    const std::string name = common::ReportedDataFileName(model.dataFilePath, ".glm");
    // This must match the dataLine of WriteReportOutputFile byte for byte: same prefix, same file
    // name call, same conversion.
    return {.headingLine = platform::Utf8ToCp1252("GELMAR data file: " + name)};
}

common::ReportFiles::Standing ReportOutputStanding(const ModelStore& model, EngineHost& host,
                                                   const std::string& path, std::string_view bytes,
                                                   const std::string& modelFingerprint)
{
    // Set up as WriteReportOutputFile sets it up, but with the given fingerprint, so the standing
    // is judged as a write would judge it.
    common::ReportFiles files(model.dataFilePath, kReportProgram, host);
    files.SetModel(modelFingerprint);
    return files.StandingOf(path, bytes, EarlierReportOutput(model));
}

} // namespace gelmar
