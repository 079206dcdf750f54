// The solution and heat-flux files over the kernels' node-numbered lines.
#include "parven/model/calc/ResultFiles.h"

#include "common/core/ResultOwner.h"
#include "common/core/TempFiles.h"
#include "common/kernels/FiniteValues.h"
#include "common/kernels/ResultFiles.h"
#include "parven/model/calc/ColourResults.h"
#include "parven/model/store/Errors.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>
#include <map>
#include <new>

namespace parven {

void RemoveTempFiles(const common::WorkFolder& folder)
{
    common::RemoveTempFiles(folder, {"tmp.sol", "tmp.flx"});
}

namespace {

// The letter of the owner record: the solution reader skips "D" lines, and
// no heat-flux line starts with a letter.
constexpr char kRecordLetter = 'D';

// Writer and readers build the record from the same three parts, so a file matches only for the
// same format and fingerprint.
common::ResultOwner OwnerOf(const char* format, const std::string& fingerprint)
{
    return {"parven", format, fingerprint};
}

// The record line heads the file; the data file's name is for a person who
// reads it.
void PutOwnerRecord(kernels::ResultFileWriter& w, const ShapeModel& m, const char* format,
                    const std::string& fingerprint)
{
    // Only the file name of the data path goes into the record, not its folders.
    const std::string name = std::filesystem::path(m.dataFilePath).filename().string();
    w.Line(common::OwnerRecordLine(kRecordLetter, OwnerOf(format, fingerprint), name));
}

// These two types are the colours that have an air temperature line.
bool IsAirColour(const ColourRecord& c)
{
    return c.type == BC_FREE || c.type == BC_FRE_S;
}

// Unlike CollectsFlows, this also lets a BC_SIMPL with hglo and flux 0 through. That colour gets a
// flow line whose values ComputeColourFlows has set to 0.
bool IsFlowColour(const ColourRecord& c)
{
    return c.type != MATERIAL && c.type != EQUIMAT;
}

// The air node of a used cavity colour, -1 where it has none.
std::int32_t AirNodeOf(const ShapeModel& m, const CalcArrays& calc, int colour)
{
    const ColourRecord& c = m.colours[static_cast<std::size_t>(colour)];
    const std::int32_t node = calc.airNode[static_cast<std::size_t>(colour)];
    // A node outside the temperature array counts as none, so PutColourLines never indexes past
    // it.
    const bool known = node >= 0 && static_cast<std::size_t>(node) < calc.temperature.size();
    return c.inUse && IsAirColour(c) && known ? node : -1;
}

// Takes the temperatures in place, and keeps the colour lines until the
// whole file has passed, so that a refused file changes no colour.
class SolutionSink : public kernels::SolutionFileSink {
  public:
    explicit SolutionSink(CalcArrays& calc) : m_calc(calc) {}

    // The array is sized by the calculation's node count, not by the file's rows. Every entry is
    // NaN until a node line fills it.
    std::span<double> Temperatures(kernels::Index fileRows) override
    {
        // Unset entries stay NaN, which no line can give, until the end.
        m_calc.temperature.assign(static_cast<std::size_t>(m_calc.nodeCount),
                                  std::numeric_limits<double>::quiet_NaN());
        // m_fileRows stays -1 when the reader never reaches the node lines, and
        // CompleteTemperatures then fails.
        m_fileRows = fileRows;
        return m_calc.temperature;
    }
    void AirTemperature(int colour, double t) override { m_air[colour] = t; }
    // The plain extremes are dropped. ExtremeNodes carries the same bounds together with their
    // nodes.
    void Extremes(int, const kernels::ColourExtremes&) override {}
    // The maps keep the last line read for each colour and hold them away from the model until
    // StoreColours.
    void ExtremeNodes(int colour, const kernels::NodeExtremes& e) override { m_extremes[colour] = e; }
    void Flows(int colour, const kernels::ColourFlows& f) override { m_flows[colour] = f; }

    // Every node the file holds was given; those beyond its rows become 0.
    bool CompleteTemperatures()
    {
        if (m_fileRows < 0)
            return false;
        std::vector<double>& t = m_calc.temperature;
        // Only the entries the file could fill must be set. With 1000 nodes, a 900-row file checks
        // 900 entries and zeroes the last 100, while a 1200-row file checks all 1000.
        const auto given = static_cast<std::size_t>(std::min<kernels::Index>(m_fileRows, kernels::Index(t.size())));
        if (std::any_of(t.begin(), t.begin() + given, [](double v) { return std::isnan(v); }))
            return false;
        std::fill(t.begin() + given, t.end(), 0.0);
        return true;
    }

    void StoreColours(ShapeModel& m) const
    {
        // Air temperatures go only to colours that are used free-air types now. Extremes and flows
        // are stored for any colour the file names.
        for (const auto& [colour, t] : m_air) {
            ColourRecord& c = m.colours[static_cast<std::size_t>(colour)];
            if (c.inUse && IsAirColour(c))
                c.tair = static_cast<float>(t);
        }
        for (const auto& [colour, e] : m_extremes) {
            ColourRecord& c = m.colours[static_cast<std::size_t>(colour)];
            c.minTemperature = e.lowest;
            c.maxTemperature = e.highest;
            c.minNode = static_cast<std::uint32_t>(e.lowestNode);
            c.maxNode = static_cast<std::uint32_t>(e.highestNode);
        }
        for (const auto& [colour, f] : m_flows) {
            m.colours[static_cast<std::size_t>(colour)].flowIn = f.in;
            m.colours[static_cast<std::size_t>(colour)].flowOut = f.out;
        }
    }

  private:
    CalcArrays& m_calc;
    kernels::Index m_fileRows = -1;
    std::map<int, double> m_air;
    std::map<int, kernels::NodeExtremes> m_extremes;
    std::map<int, kernels::ColourFlows> m_flows;
};

// The lines come in three groups in fixed order: air temperatures, then the extremes of every used
// colour, then the flows of the used non-material colours.
void PutColourLines(kernels::ResultFileWriter& w, const ShapeModel& m, const CalcArrays& calc)
{
    for (int c = 0; c < kColourCount; ++c) {
        const std::int32_t air = AirNodeOf(m, calc, c);
        if (air >= 0)
            kernels::PutAirTemperature(w, c, calc.temperature[static_cast<std::size_t>(air)]);
    }
    for (int c = 0; c < kColourCount; ++c) {
        const ColourRecord& r = m.colours[static_cast<std::size_t>(c)];
        if (r.inUse)
            kernels::PutColourNodeExtremes(w, c,
                                           {r.minTemperature, r.maxTemperature, static_cast<std::int32_t>(r.minNode),
                                            static_cast<std::int32_t>(r.maxNode)});
    }
    for (int c = 0; c < kColourCount; ++c) {
        const ColourRecord& r = m.colours[static_cast<std::size_t>(c)];
        if (r.inUse && IsFlowColour(r))
            kernels::PutColourFlows(w, c, {r.flowIn, r.flowOut});
    }
}

} // namespace

// The model's colour extremes are recomputed before the file is opened, so they are updated even
// when the write then throws.
void WriteSolutionFile(ShapeModel& m, const CalcMesh& mesh, const CalcArrays& calc,
                       const std::string& fingerprint)
{
    // Running this first makes the extreme lines agree with the node temperatures written below.
    ComputeColourTemperatures(m, mesh, calc.temperature);
    const std::string path = calc.workFolder.PathToWrite("tmp.sol");
    kernels::ResultFileWriter w;
    if (!w.Open(path))
        throw EngineError(w.Failure());
    PutOwnerRecord(w, m, "sol", fingerprint);
    kernels::SolutionHeader header;
    // rows counts every temperature, while gridRows counts the grid nodes alone. ReadSolutionFile
    // passes its own grid node count to the reader.
    header.rows = static_cast<kernels::Index>(calc.temperature.size());
    header.gridRows = calc.gridNodeCount;
    header.largestChange = calc.readouts.largestChange;
    header.objectDivergence = calc.readouts.objectDivergence;
    header.nodeDivergence = calc.readouts.nodeDivergence;
    kernels::PutSolutionHeader(w, header, kernels::kNodeNumberLines);
    for (double t : calc.temperature)
        kernels::PutZoneTemperature(w, t);
    PutColourLines(w, m, calc);
    if (!w.Close())
        throw EngineError(w.Failure());
}

SolutionRead ReadSolutionFile(ShapeModel& m, CalcArrays& calc, const std::string& fingerprint)
{
    // The reset comes first, so every failing path leaves no result present and the read-outs at 0
    // and 200.
    calc.resultsPresent = false;
    calc.readouts.largestChange = 0;
    calc.readouts.objectDivergence = calc.readouts.nodeDivergence = 200;
    // An empty path means that neither tmp.sol nor the data file's own result was found.
    const std::string path = common::SelectResultFile(calc.workFolder, m.dataFilePath, "tmp.sol", "sol");
    kernels::SolutionReadStatus status = kernels::SolutionReadStatus::NotOpened;
    kernels::SolutionHeader readouts;
    SolutionSink sink(calc);
    bool owned = false;
    if (!path.empty()) {
        // The record before and after the read: a file that another run put
        // in its place meanwhile is not taken as the model's.
        const common::ResultOwner owner = OwnerOf("sol", fingerprint);
        owned = common::FileRecordsOwner(path, kRecordLetter, owner);
        try {
            status = kernels::ReadSolutionFile(path, {0, 0, calc.gridNodeCount}, readouts, sink, {},
                                               kernels::kNodeNumberLines);
        } catch (const std::bad_alloc&) {
            // Running out of memory while reading counts as a refused file, not an engine error.
            // The calculation then starts from zeros.
            status = kernels::SolutionReadStatus::Rejected;
        }
        owned = owned && common::FileRecordsOwner(path, kRecordLetter, owner);
    }
    // A temperature beyond single precision is no start vector to solve on.
    if (status != kernels::SolutionReadStatus::Read || !sink.CompleteTemperatures() ||
        !kernels::AllFiniteAsFloat(calc.temperature)) {
        // The array is resized to the node count, replacing whatever the failed read left.
        calc.temperature.assign(static_cast<std::size_t>(calc.nodeCount), 0.0);
        return SolutionRead::None;
    }
    // A file that passes but is not owned still gives its node temperatures as start values. Its
    // colour lines are dropped.
    if (owned)
        sink.StoreColours(m);
    calc.readouts.largestChange = readouts.largestChange;
    calc.readouts.objectDivergence = readouts.objectDivergence;
    calc.readouts.nodeDivergence = readouts.nodeDivergence;
    calc.resultsPresent = true;
    // A flux read earlier belongs to other temperatures, so it is marked absent.
    calc.fluxPresent = false;
    // Both outcomes leave resultsPresent true. Only ownership separates Results from StartValues.
    return owned ? SolutionRead::Results : SolutionRead::StartValues;
}

void WriteFluxFile(const ShapeModel& m, const CalcArrays& calc, const std::string& fingerprint)
{
    const std::string path = calc.workFolder.PathToWrite("tmp.flx");
    kernels::ResultFileWriter w;
    if (!w.Open(path))
        throw EngineError(w.Failure());
    PutOwnerRecord(w, m, "flx", fingerprint);
    // Only nonzero densities get a line, each carrying its node number.
    for (std::size_t n = 0; n < calc.flux.size(); ++n)
        if (calc.flux[n] != 0)
            kernels::PutNodeFluxLine(w, static_cast<kernels::Index>(n), calc.flux[n]);
    if (!w.Close())
        throw EngineError(w.Failure());
}

bool ReadFluxFile(const ShapeModel& m, CalcArrays& calc, const std::string& fingerprint)
{
    const std::string path = common::SelectResultFile(calc.workFolder, m.dataFilePath, "tmp.flx", "flx");
    const common::ResultOwner owner = OwnerOf("flx", fingerprint);
    // The flux is read only when the record matches first. It is checked again afterwards, so a
    // file replaced during the read is not kept.
    bool owned = !path.empty() && common::FileRecordsOwner(path, kRecordLetter, owner);
    try {
        if (owned)
            calc.flux = kernels::ReadNodeFluxFile(path, calc.nodeCount);
        owned = owned && common::FileRecordsOwner(path, kRecordLetter, owner);
        // A missing, foreign or replaced file leaves all zeros for the node count, clamped at 0
        // for a negative count.
        if (!owned)
            calc.flux.assign(static_cast<std::size_t>(std::max(calc.nodeCount, 0)), 0.0f);
    } catch (const std::bad_alloc&) {
        // Unlike the solution read, running out of memory here stops the run as an engine error.
        throw EngineError::Memory();
    }
    // Flux is marked present whether or not it was read. The return value tells whether the
    // densities are the model's own.
    calc.fluxPresent = true;
    return owned;
}

} // namespace parven
