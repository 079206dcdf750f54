// The sunlit-node file and the solar flux files (see SolarFiles.h).
#include "gelmar/model/solar/SolarFiles.h"

#include "common/core/KeywordLineReader.h"
#include "common/core/NumberText.h"
#include "common/core/TempFiles.h"
#include "common/core/TextFileWriter.h"
#include "gelmar/model/grid/FiniteChecks.h"
#include "gelmar/model/RunState.h"
#include "gelmar/model/StepFilesOwner.h"
#include "gelmar/model/solar/SolarState.h"
#include "gelmar/model/store/EngineHost.h"
#include "gelmar/model/store/EngineServices.h"
#include "gelmar/model/store/ModelStore.h"
#include "platform/core/FileAccess.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <system_error>
#include <tuple>

namespace gelmar {

namespace {

// Resolves the path in the work folder and, before the save, hands the earlier step files still
// pending to RemoveEarlierStepFiles; a failed save throws WriteFailure carrying the path and the
// save result.
void SaveOrRaise(const common::TextFileWriter& w, RunState& run, const std::string& name)
{
    const std::string path = run.workFolder.PathToWrite(name);
    RemoveEarlierStepFiles(run.workFolder, run.earlierStepFilesPending);
    if (const platform::FileSave saved = w.Save(path); !saved)
        throw EngineError::WriteFailure(path, saved);
}

// A value of a solar file; a value that is not finite stops the run rather
// than enter the file.
std::string FiniteText(RunState& run, float v)
{
    // NaN or an infinity throws NotFiniteResults for the current step, so neither solar file is
    // left half written.
    if (!std::isfinite(v))
        throw EngineError::NotFinite(ErrorCode::NotFiniteResults, run.step);
    return common::FormatFloat(v);
}

// Record indices by their line in the sunlit-node file.
std::vector<std::size_t> RecordsByFileLine(RunState& run)
{
    const std::vector<SunlitNodeRecord>& records = run.solar.records;
    // Each slot starts at records.size(), which callers read as "no record on this line"; a
    // fileLine outside 0..size-1 is dropped, and of two records naming one line the later one
    // wins. For example, fileLines {1, 0} give byLine {1, 0}.
    std::vector<std::size_t> byLine(records.size(), records.size());
    for (std::size_t n = 0; n < records.size(); ++n) {
        const auto line = static_cast<std::size_t>(records[n].fileLine);
        if (line < byLine.size())
            byLine[line] = n;
    }
    return byLine;
}

} // namespace

std::string SolarFileName(const ModelStore& model, long long t, const char* extension)
{
    // A save frequency or time step of zero or less counts as 1, so the division below never
    // divides by zero.
    const long long frequency = model.saveFrequency > 0 ? model.saveFrequency : 1;
    const long long step = model.timeStep > 0 ? model.timeStep : 1;
    char name[40];
    // The number is the index of the save. For example, with frequency 10, step 60 and t = 1200,
    // it is 1200 / 600 = 2, giving "tmp0002" plus the extension. t = 0 always gives "tmp0000", the
    // name of the sunlit-node file.
    std::snprintf(name, sizeof name, "tmp%04lld", t / (frequency * step));
    return name + std::string(extension);
}

bool IsSaveStep(ModelStore& model, long long t)
{
    if (!model.saveResults || t < 0 || model.timeStep <= 0)
        return false;
    const long long frequency = model.saveFrequency > 0 ? model.saveFrequency : 1;
    // For example, with step 60 and frequency 10, t = 600 gives 10 % 10 = 0 and saves, while t =
    // 660 gives 11 and does not.
    return (t / model.timeStep) % frequency == 0;
}

void WriteSunlitNodesFile(ModelStore& model, RunState& run)
{
    const std::vector<std::size_t> byLine = RecordsByFileLine(run);
    common::TextFileWriter w;
    w.Put(StepFileRecordLine(model, run, "sfd"));
    w.EndLine();
    // The D line holds the count that the reader later checks against the number of N lines.
    w.Put("D " + std::to_string(run.solar.records.size()));
    w.EndLine();
    // Records are written in fileLine order, so the order of the file survives any reordering of
    // the records in memory.
    for (const std::size_t n : byLine) {
        if (n >= run.solar.records.size())
            continue;
        const SunlitNodeRecord& r = run.solar.records[n];
        w.Put("N " + std::to_string(r.node) + " " + std::to_string(r.orientation) + " " +
              std::to_string(r.colour) + " " + FiniteText(run, r.area));
        w.EndLine();
    }
    SaveOrRaise(w, run, SolarFileName(model, 0, ".sfd"));
}

namespace {

bool ReadSunlitNodesFileOf(ModelStore& model, RunState& run, EngineHost& host, const std::string& fingerprint)
{
    std::vector<SunlitNodeRecord>& records = run.solar.records;
    records.clear();
    const std::string path = run.workFolder.PathToRead(SolarFileName(model, 0, ".sfd"));
    // Another model's file, or one without the record, is as none.
    if (!IsModelsStepFile(fingerprint, path, "sfd"))
        return false;
    // Keywords D, N and M map to keys 0, 1 and 2 by their position in "DNM".
    common::KeywordLineReader reader(common::LeadingSpaces::Keep, common::kResultFileLines);
    if (!reader.Open(path))
        return false;
    long long expected = -1;
    bool ok = true;
    int key = -1;
    for (;;) {
        const common::LineStatus st = reader.ReadKeywordLine("DNM", 1, key);
        if (st == common::LineStatus::End)
            break;
        const char* p = reader.Value();
        if (common::IsRefused(st) || key < 0) {
            ok = false;
        } else if (key == 2) {
            // The owner record, first and only there.
            ok = reader.LineCounter() == 1;
        } else if (key == 0) {
            int count = 0;
            // expected < 0 allows only one D line, and that line must come before any N line.
            ok = expected < 0 && common::ScanInt(p, count) && count >= 1;
            expected = count;
        } else {
            int node = 0, orientation = 0, colour = 0;
            float area = 0;
            // An N line needs the D count first and cannot exceed it. Node, orientation 0..5,
            // colour 0..255 and a positive area are range-checked.
            ok = expected >= 0 && static_cast<long long>(records.size()) < expected &&
                 common::ScanInt(p, node) && common::ScanInt(p, orientation) && common::ScanInt(p, colour) &&
                 common::ScanFloat(p, area) && node >= 0 && node < run.solar.grid.gridNodes &&
                 orientation >= 0 && orientation <= 5 && colour >= 0 && colour <= 255 && area > 0;
            if (ok) {
                SunlitNodeRecord r;
                r.node = node;
                r.orientation = static_cast<std::uint8_t>(orientation);
                r.colour = static_cast<std::uint8_t>(colour);
                r.area = area;
                // The read position becomes fileLine, so a later write or flux read keeps this
                // line order.
                r.fileLine = static_cast<std::int32_t>(records.size());
                records.push_back(r);
            }
        }
        if (!ok)
            break;
    }
    // Fewer N lines than the D count also fails.
    if (ok && static_cast<long long>(records.size()) != expected)
        ok = false;
    // Any failure leaves no records and reports the line reached. A file of another model, or one
    // that cannot be opened, returns false without a report.
    if (!ok) {
        records.clear();
        ReportSyntaxError(host, path, reader.LineCounter());
    }
    return ok;
}

} // namespace

bool ReadSunlitNodesFile(ModelStore& model, RunState& run, EngineHost& host)
{
    return ReadSunlitNodesFileOf(model, run, host, StepFilesFingerprintNow(run));
}

void RemoveSolarFluxFile(ModelStore& model, RunState& run, long long t)
{
    // Removes only the flux file whose name step t maps to.
    run.workFolder.Remove(SolarFileName(model, t, ".sfx"));
}

void WriteSolarFluxFile(ModelStore& model, RunState& run, long long t)
{
    common::TextFileWriter w;
    w.Put(StepFileRecordLine(model, run, "sfx"));
    w.EndLine();
    // Line n carries the flux of the record on line n of the sunlit-node file, which is the
    // pairing that ReadSolarFluxFile relies on.
    for (const std::size_t n : RecordsByFileLine(run)) {
        if (n >= run.solar.records.size())
            continue;
        w.Put(FiniteText(run, run.solar.records[n].flux));
        w.EndLine();
    }
    SaveOrRaise(w, run, SolarFileName(model, t, ".sfx"));
}

namespace {

// A line of a record's owner, should the files carry one, and a header.
constexpr std::uint64_t kRecordAndHeaderBytes = 257 + 32;

} // namespace

std::uint64_t SunlitNodesFileBytes(const RunState& run)
{
    // "N", the node number, orientation, colour and area (up to 15
    // characters as written), blanks between, CRLF.
    const std::uint64_t nodeChars = std::to_string(std::max(0, run.solar.grid.gridNodes)).size();
    return kRecordAndHeaderBytes + run.solar.records.size() * (26 + nodeChars);
}

std::uint64_t SolarFluxFileBytes(const RunState& run)
{
    // A flux of up to 15 characters and CRLF a line.
    return kRecordAndHeaderBytes + run.solar.records.size() * 17;
}

void ReadSolarFluxFile(ModelStore& model, RunState& run, EngineHost& host, long long t)
{
    if (!run.solar.solar)
        return;
    const std::string fingerprint = StepFilesFingerprintNow(run);
    // The sunlit-node records are loaded on first use with the same fingerprint. If the load
    // fails, the function returns with no fluxes.
    if (run.solar.records.empty())
        ReadSunlitNodesFileOf(model, run, host, fingerprint);
    std::vector<SunlitNodeRecord>& records = run.solar.records;
    if (records.empty())
        return;
    for (SunlitNodeRecord& r : records)
        r.flux = 0;
    // Line n belongs to the record that line n of the sunlit-node file named,
    // also when the records were reordered by an earlier read.
    const std::vector<std::size_t> byLine = RecordsByFileLine(run);
    // Another model's file, or one without the record, is as none: the
    // fluxes stay 0. The record's line holds no number.
    const std::string path = run.workFolder.PathToRead(SolarFileName(model, t, ".sfx"));
    common::KeywordLineReader reader(common::LeadingSpaces::Keep, common::kResultFileLines);
    if (IsModelsStepFile(fingerprint, path, "sfx") && reader.Open(path)) {
        std::size_t line = 0;
        int key = -1;
        common::LineStatus st;
        // Reading stops once every line slot is filled or the file ends; extra lines are ignored.
        while (line < byLine.size() && (st = reader.ReadKeywordLine("", 1, key)) != common::LineStatus::End) {
            const char* p = reader.Value();
            float flux = 0;
            // A refused line, or one without a number such as the record line, is skipped without
            // using up a slot. Later values therefore still pair with the right records.
            if (common::IsRefused(st) || !common::ScanFloat(p, flux))
                continue;
            if (byLine[line] < records.size())
                records[byLine[line]].flux = flux;
            ++line;
        }
    }
    if (records.size() > 1) {
        // Sorting is by node, then orientation, then colour. Being stable, the sort keeps equal
        // keys in their earlier order, and fileLine still ties each record to its line.
        std::stable_sort(records.begin(), records.end(),
                         [](const SunlitNodeRecord& a, const SunlitNodeRecord& b) {
                             return std::tuple(a.node, a.orientation, a.colour) <
                                    std::tuple(b.node, b.orientation, b.colour);
                         });
    }
}

} // namespace gelmar
