// The files a run writes into its working folder, held against the room
// left on the folder's file system before it writes any: the step files of
// Calc System (a ".sol" per saved step, a ".flx" beside it when the model
// radiates, a ".sfx" per saved step with the sun above the horizon and one
// ".sfd" when the model has sunlit nodes) and the solar files of Calc Solar
// Fluxes (the ".sfd" and the ".sfx" files). Each file takes whole blocks
// and a file entry; the earlier files the run removes give theirs back.
#pragma once
#include "platform/core/DiskSpace.h"

#include <cstdint>
#include <string>

namespace gelmar {

class EngineHost;
struct ModelStore;
struct RunState;

enum class RunKind { Transient, SolarFluxes };

struct RunFileEstimate {
    long long savedSteps = 0;     // steps whose results are saved
    std::uint64_t files = 0;      // files the run writes
    platform::DiskUse written;    // what they take, with the folder's growth
    std::uint64_t earlierFiles = 0; // earlier files of the folder the run removes or replaces
    platform::DiskUse freed;      // what those give back
    // The most the run takes at any moment beyond what the folder held when
    // it started (none when it gives back more than it takes).
    platform::DiskUse need;
};

// What the run of the kind writes and frees, in blocks of blockSize bytes,
// once its node numbering, radiating faces and sunlit-node records are
// made. Calc System removes every earlier step file before its first
// write; Calc Solar Fluxes replaces the ".sfd" and, step by step, the
// ".sfx" of each saved step.
RunFileEstimate EstimateRunFiles(ModelStore& model, const RunState& run, RunKind kind, std::uint64_t blockSize);
// Empty when the estimate fits the room; otherwise what the run writes and
// what the file system lacks (space, file entries or both), for the question.
std::string RunFilesBeyondRoom(const ModelStore& model, RunKind kind, const RunFileEstimate& estimate,
                               const platform::DiskRoom& room);
// Before the run writes its first file: when its files will not fit the
// room of the working folder's file system (RunState::diskRoom), the run
// starts only on the host's Yes, otherwise it ends by EscAbort. A room that
// cannot be told lets it start.
void CheckRunFilesFitDisk(ModelStore& model, RunState& run, EngineHost& host, RunKind kind);

} // namespace gelmar
