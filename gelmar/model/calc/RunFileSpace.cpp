// What a run's files take of its working folder's file system (see
// RunFileSpace.h).
#include "gelmar/model/calc/RunFileSpace.h"

#include "common/core/EngineError.h"
#include "gelmar/model/RunState.h"
#include "gelmar/model/calc/StepFiles.h"
#include "gelmar/model/solar/SolarFiles.h"
#include "gelmar/model/solar/SunPosition.h"
#include "gelmar/model/store/EngineHost.h"
#include "gelmar/model/store/EngineServices.h"
#include "gelmar/model/store/ModelStore.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <system_error>
#include <utility>
#include <vector>

namespace gelmar {

namespace {

using platform::DiskUse;

constexpr long long kSunPositionsCounted = 1'000'000;

void Add(DiskUse& total, const DiskUse& more)
{
    total.blocks += more.blocks;
    total.entries += more.entries;
}

// A size in bytes as a reader takes it in.
std::string SizeText(double bytes)
{
    char text[64];
    if (bytes < 10e3)
        std::snprintf(text, sizeof text, "%.0f bytes", bytes);
    else if (bytes < 10e6)
        std::snprintf(text, sizeof text, "%.1f kB", bytes / 1e3);
    else if (bytes < 10e9)
        std::snprintf(text, sizeof text, "%.1f MB", bytes / 1e6);
    else
        std::snprintf(text, sizeof text, "%.1f GB", bytes / 1e9);
    return text;
}

std::string BlocksText(std::uint64_t blocks, std::uint64_t blockSize)
{
    return SizeText(static_cast<double>(blocks) * static_cast<double>(blockSize));
}

// The files and links of the working folder that the run removes or
// replaces, each with the saved step before whose files it goes (-1: before
// the run's first file). Calc System removes every step file at once
// (RemoveStepFiles); Calc Solar Fluxes replaces its sunlit-node file and
// removes the flux file of each saved step, by the names it gives them.
std::vector<std::pair<long long, std::string>> EarlierFiles(const ModelStore& model, const RunState& run,
                                                            RunKind kind, long long savedSteps)
{
    namespace fs = std::filesystem;
    std::vector<std::pair<long long, std::string>> earlier;
    const std::optional<std::string> folder = run.workFolder.Folder();
    if (!folder)
        return earlier;
    std::error_code ec;
    for (fs::directory_iterator it(*folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (!IsStepFileName(name))
            continue;
        if (kind == RunKind::Transient) {
            earlier.emplace_back(-1, it->path().string());
            continue;
        }
        long long step = 0;
        int used = 0;
        char expected[40] = {};
        if (std::sscanf(name.c_str(), "tmp%lld.sfx%n", &step, &used) == 1 &&
            used == static_cast<int>(name.size()) && step >= 0 && step < savedSteps) {
            std::snprintf(expected, sizeof expected, "tmp%04lld.sfx", step);
            if (name == expected)
                earlier.emplace_back(step, it->path().string());
        }
    }
    if (kind == RunKind::SolarFluxes)
        earlier.emplace_back(-1, run.workFolder.PathToRead(SolarFileName(model, 0, ".sfd")));
    std::sort(earlier.begin(), earlier.end());
    return earlier;
}

// The level of what a run has taken beyond what the folder held when it
// started, as it writes and removes files, and the highest it reached.
class TakenLevel {
  public:
    void Take(std::uint64_t blocks, std::uint64_t entries)
    {
        blocks_ += static_cast<long long>(blocks);
        entries_ += static_cast<long long>(entries);
        topBlocks_ = std::max(topBlocks_, blocks_);
        topEntries_ = std::max(topEntries_, entries_);
    }
    void Give(const DiskUse& gain)
    {
        blocks_ -= static_cast<long long>(gain.blocks);
        entries_ -= static_cast<long long>(gain.entries);
    }
    DiskUse Top() const { return {static_cast<std::uint64_t>(topBlocks_), static_cast<std::uint64_t>(topEntries_)}; }

  private:
    long long blocks_ = 0, entries_ = 0, topBlocks_ = 0, topEntries_ = 0;
};

} // namespace

RunFileEstimate EstimateRunFiles(ModelStore& model, const RunState& run, RunKind kind, std::uint64_t blockSize)
{
    using platform::FileBlocks;
    RunFileEstimate e;
    e.savedSteps = SavedStepCount(model);
    const bool transient = kind == RunKind::Transient;
    const bool sunlit = !run.solar.records.empty();
    const bool radiating = transient && HasRadiatingColours(model);
    // A saved step's solution and heat-flow files; its flux file of the sun.
    const DiskUse step{(transient ? FileBlocks(SolutionFileBytes(model, run), blockSize) : 0) +
                           (radiating ? FileBlocks(FluxFileBytes(model, run), blockSize) : 0),
                       (transient ? 1u : 0u) + (radiating ? 1u : 0u)};
    const DiskUse sfx{sunlit ? FileBlocks(SolarFluxFileBytes(run), blockSize) : 0, 1};
    const DiskUse sfd{sunlit ? FileBlocks(SunlitNodesFileBytes(run), blockSize) : 0, sunlit ? 1u : 0u};

    std::map<long long, DiskUse> freedBefore;
    for (const auto& [before, path] : EarlierFiles(model, run, kind, e.savedSteps)) {
        const DiskUse gain = platform::SpaceFreedByRemoving(path, blockSize);
        if (gain.entries == 0)
            continue;
        Add(e.freed, gain);
        Add(freedBefore[before], gain);
        ++e.earlierFiles;
    }

    TakenLevel level;
    // Calc System removes the earlier files before it writes any; a
    // sunlit-node file written over an earlier one gives that back after.
    if (transient)
        level.Give(freedBefore[-1]);
    level.Take(sfd.blocks, sfd.entries);
    Add(e.written, sfd);
    if (!transient)
        level.Give(freedBefore[-1]);
    if (!sunlit) {
        // Every saved step writes the same files.
        const auto steps = static_cast<std::uint64_t>(e.savedSteps);
        level.Take(step.blocks * steps, step.entries * steps);
        Add(e.written, {step.blocks * steps, step.entries * steps});
    } else {
        // A flux file of the sun only at a saved step with the sun above the
        // horizon, as the run decides it, after the earlier one of the step
        // is gone. Beyond a million saved steps, where finding the sun of
        // each would hold up the start by seconds, every step counts as
        // one in daylight.
        const bool everyStep = e.savedSteps > kSunPositionsCounted;
        SunState sun;
        const long long every =
            static_cast<long long>(std::max(1, model.saveFrequency)) * std::max(1, model.timeStep);
        for (long long j = 0; j < e.savedSteps; ++j) {
            if (const auto gain = freedBefore.find(j); gain != freedBefore.end())
                level.Give(gain->second);
            if (!everyStep)
                UpdateSunPosition(model, sun, j * every);
            const DiskUse files =
                everyStep || sun.altitude > 0 ? DiskUse{step.blocks + sfx.blocks, step.entries + 1} : step;
            level.Take(files.blocks, files.entries);
            Add(e.written, files);
        }
    }
    e.files = e.written.entries;
    // The folder grows by the entries beyond those of the earlier files,
    // named with the longest step number.
    const std::size_t digits = std::max<std::size_t>(4, std::to_string(std::max(0LL, e.savedSteps - 1)).size());
    const std::uint64_t folder =
        platform::FolderBlocks(e.files - std::min(e.files, e.earlierFiles), 3 + digits + 4, blockSize);
    e.written.blocks += folder;
    e.need = level.Top();
    e.need.blocks += folder;
    return e;
}

std::string RunFilesBeyondRoom(const ModelStore& model, RunKind kind, const RunFileEstimate& estimate,
                               const platform::DiskRoom& room)
{
    const RunFileEstimate& e = estimate;
    const bool spaceShort = e.need.blocks > room.freeBlocks;
    const bool entriesShort = room.freeEntries && e.need.entries > *room.freeEntries;
    if (!spaceShort && !entriesShort)
        return {};
    const int frequency = std::max(1, model.saveFrequency);
    char text[1024];
    int n = kind == RunKind::Transient
                ? std::snprintf(text, sizeof text, "The calculation saves %lld step results (Save Frequency %d)",
                                e.savedSteps, frequency)
                : std::snprintf(text, sizeof text,
                                "Calc Solar Fluxes saves the solar fluxes of %lld steps (Save Frequency %d)",
                                e.savedSteps, frequency);
    std::string message(text, static_cast<std::size_t>(n));
    std::snprintf(text, sizeof text, " in %llu files of %s in all (whole blocks of %llu bytes).",
                  static_cast<unsigned long long>(e.files), BlocksText(e.written.blocks, room.blockSize).c_str(),
                  static_cast<unsigned long long>(room.blockSize));
    message += text;
    if (e.earlierFiles > 0) {
        std::snprintf(text, sizeof text, "\nThe %llu earlier %s it %s give back %s and %llu file entries.",
                      static_cast<unsigned long long>(e.earlierFiles),
                      kind == RunKind::Transient ? "step files" : "solar files",
                      kind == RunKind::Transient ? "removes" : "replaces",
                      BlocksText(e.freed.blocks, room.blockSize).c_str(),
                      static_cast<unsigned long long>(e.freed.entries));
        message += text;
    }
    if (spaceShort) {
        std::snprintf(text, sizeof text, "\nThe run needs %s more, but the disk of the working folder has %s free.",
                      BlocksText(e.need.blocks, room.blockSize).c_str(),
                      BlocksText(room.freeBlocks, room.blockSize).c_str());
        message += text;
    }
    if (entriesShort) {
        std::snprintf(text, sizeof text,
                      "\nThe run needs %llu more file entries, but the file system of the working folder has room "
                      "for %llu more files.",
                      static_cast<unsigned long long>(e.need.entries),
                      static_cast<unsigned long long>(*room.freeEntries));
        message += text;
    }
    return message;
}

void CheckRunFilesFitDisk(ModelStore& model, RunState& run, EngineHost& host, RunKind kind)
{
    const std::optional<std::string> folder = run.workFolder.Folder();
    if (!run.diskRoom || !folder)
        return;
    const std::optional<platform::DiskRoom> room = run.diskRoom(*folder);
    if (!room)
        return;
    const RunFileEstimate estimate = EstimateRunFiles(model, run, kind, room->blockSize);
    if (estimate.files == 0)
        return;
    const std::string text = RunFilesBeyondRoom(model, kind, estimate, *room);
    if (!text.empty() && !host.CalculateBeyondFreeSpace(text))
        throw EscAbort{};
}

} // namespace gelmar
