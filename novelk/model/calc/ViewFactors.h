// The view-factor run (Calc View Factors, or Calc System when the model
// radiates and no view-factor file is to be reused): the zones of the cell
// raster without the BC_FRE_S cavities, the view factors between the faces
// of each zone (analytic values of the face pairs, scaled by the share of
// random rays no other face of the zone blocks), their repair so that no
// face sees more than everything, each face's remainder, and the file
// "tmp.vwf"; and the per-colour summary of that file for the text output.
#pragma once
#include "common/kernels/ViewFactorFile.h"
#include "novelk/model/store/ModelStore.h"
#include "novelk/model/store/RunState.h"

namespace novelk {

class EngineHost;

// Novelk's view-factor file: its face lines carry no orientation.
inline constexpr kernels::ViewFactorFileFormat kViewFactorFileFormat{false};

// The run over the raster and node numbers of the run (which must exist).
// Without zones nothing is written. Model errors 4, 5, 7; FileOpen when the
// file cannot be written; EscAbort. threads 0: every core.
void ComputeViewFactors(const ModelStore& m, RunState& run, EngineHost& host, unsigned threads = 0);

// "tmp.vwf" in the run's working folder when it exists, else the data file's
// ".vwf" (empty without a data file).
std::string SelectViewFactorFile(const ModelStore& m, const RunState& run);

// Whether the file SelectViewFactorFile chooses was computed for the
// cavity faces the model has now (the file records a fingerprint of its
// faces) in Novelk's layout; Unrecorded for a file written before that
// record or when there is not the memory to tell; Differs also for a file
// of another layout or one whose record names none (another program's, or
// an earlier build's) and when the model's cavities are faulty (a
// view-factor run then says why). The run's raster and results stay.
kernels::ViewFactorFileFit FitOfViewFactorFile(const ModelStore& m, const RunState& run);
// The same test of the file at path, wherever it lies.
kernels::ViewFactorFileFit FitOfViewFactorFileAt(const ModelStore& m, const std::string& path);

// Reads the summary of the view-factor file into the table and each
// colour's sender area, when a calculation of the model as it stands takes
// that file (SelectViewFactorFile, its fit as FitOfViewFactorFile finds it,
// kernels::CalculationTakesViewFactorFile); returns that fit. A file the
// calculation does not take (none, or one of other faces or of another
// layout) leaves both zero; a bad line is EngineError Syntax.
kernels::ViewFactorFileFit ReadViewFactorSummary(ModelStore& m, const RunState& run,
                                                 kernels::ViewFactorSummaryTable& table);
void FreeViewFactorSummary(kernels::ViewFactorSummaryTable& table);

} // namespace novelk
