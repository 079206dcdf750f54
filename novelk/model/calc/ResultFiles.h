// The result files of a calculation in the working folder: "tmp.sol" (the
// temperatures of the unknowns, the cavity air temperatures, each colour's
// lowest and highest temperature and its heat flows in and out) and
// "tmp.flx" (the heat-flux density of every radiating face); their readers,
// which fall back on the data file's own ".sol" and ".flx"; and the
// per-colour results they carry.
#pragma once
#include "common/core/WorkFolder.h"
#include "novelk/model/store/ModelStore.h"
#include "novelk/model/store/RunState.h"

#include <span>
#include <string>
#include <vector>

namespace novelk {

class EngineHost;

// Every used colour's lowest and highest node value over its cells and the
// grid points where they occur (a colour without cells keeps 9e9 and -9e9);
// and the air temperature of every cavity-air colour from its air node.
void ComputeColourExtremes(ModelStore& m, RunState& run);
// Whether writing the results polls Esc: not once the user has pressed it,
// when the files keep what the solve had reached.
enum class EscPolling { On, Off };

// A heat balance of the present temperatures on the assembled system, then
// every used colour that is neither MATERIAL nor EQUIMAT sums the boundary
// flows of its cells' corner nodes into flowIn and flowOut (a node counted
// once; BC_SIMPL cells with hglo and flux 0 skipped). The read-outs keep the
// divergences the solver stored.
void ComputeColourHeatFlows(ModelStore& m, RunState& run, EngineHost& host, EscPolling esc = EscPolling::On);

// Writes "tmp.sol" with its owner record (the model as calculated, which
// becomes run.resultsOwner), the present temperatures, the read-outs, the
// colours' air temperatures (stored in their tair) and their extremes and
// flows. EngineError FileOpen when it cannot be written.
void WriteSolutionFile(ModelStore& m, RunState& run, EngineHost& host, EscPolling esc = EscPolling::On);
// The start of a calculation: reads "tmp.sol" (else the data file's ".sol")
// into the temperatures and the colour results, whichever model's it is
// when its counts are this model's (the model's own file only when its R
// line gives the model's unknowns, once its zones are numbered, and its node
// lines are that count: else it is damaged). False, with every temperature 0, when no
// file of these counts could be read or a temperature in it is beyond the
// float range (no start vector to solve on); on success results are loaded,
// and they are the model's own (run.resultsOwner) only when the file's
// record names the model (ResultOwnership.h).
bool ReadSolutionFile(ModelStore& m, RunState& run);
// The heat-flux density into a face linked to a radiation node (W/m²), with
// its cell and direction.
struct FaceFlux {
    int i = 0, j = 0, k = 0, direction = 0;
    double density = 0;
};
// The heat-flux densities of the faces of every zone but BC_FRE_S and
// TRANSMAT ones, computed before any result file is written: EngineError
// NotFiniteResults when one is beyond the float range of "tmp.flx".
std::vector<FaceFlux> ComputeFaceFluxes(const ModelStore& m, const RunState& run);
// Writes "tmp.flx" with the owner record of run.resultsOwner and the densities.
void WriteFluxFile(const ModelStore& m, std::span<const FaceFlux> fluxes, const RunState& run);
// The result files of the present temperatures: "tmp.sol", and "tmp.flx"
// when the model radiates (the densities computed before either file is
// written), else no "tmp.flx" at all; then run.resultsWritten.
// Removes the calculation's temporary result files ("tmp.sol", "tmp.flx",
// "tmp.vwf") of a model's folder the program looked at, through the name it
// looked at it under: none where another folder has taken that name, and
// none at all where no model's folder was looked at (no run of the program
// wrote them); a driver's in its current folder (common::RemoveTempFiles).
void RemoveTempResultFiles(const common::WorkFolder& folder);

void WriteResultFiles(ModelStore& m, RunState& run, EngineHost& host, EscPolling esc = EscPolling::On);
// Reads the heat-flux file of the results loaded (run.resultsOwner):
// "tmp.flx" when it is theirs, else the data file's ".flx" when it is, into
// the run's sorted flux records; none when neither is.
void ReadFluxFile(const ModelStore& m, RunState& run);

// After a data file was opened: when "tmp.sol" or the data file's own
// ".sol" holds the model's results (its record names the model as it is;
// a ".sol" without a record is taken as the model's), the raster, the node
// numbers, that solution and its fluxes, so that its results show at once;
// a failure on the way leaves the model without results, and so does a
// damaged file (its R line not giving the model's unknowns as a calculation
// numbers them now, CountModelUnknowns, or its node lines not that count),
// which the host is told of.
void LoadSavedResults(ModelStore& m, RunState& run, EngineHost& host);
// Whether the solution file at path holds results that LoadSavedResults
// takes as the model's (its counts the model's as a calculation numbers it
// now, as many node lines as its R line gives, every temperature within the
// float range), whatever its record says: the check of a Save before it
// keeps the file as the model's results. Read into a run of its own (its
// folder the working folder given): the model and every run stay as they
// are.
bool HoldsModelsSolution(const ModelStore& m, const common::RunFolder& workFolder, const std::string& path);
// Whether the heat-flux file at path is whole for the model: one well-formed
// line for each radiating zone face a calculation of the model writes
// (kernels::ReadWholeFluxFile), and nothing else. The reader passes over a
// bad line, so its taking the file tells nothing.
bool HoldsModelsFluxes(const ModelStore& m, const std::string& path);

} // namespace novelk
