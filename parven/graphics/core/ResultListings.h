// The result listings of the text output: Results (node count, divergences,
// the message of a calculation that did not meet its criteria,
// the colours' temperature extremes with their nodes and positions, the
// boundary colours' heat flows, then the temperature factor and the derived
// transmittances), Interface Temperatures and View Factors. A listing whose
// data are missing (no results, no fitted nodes, no view factors) prints its
// head only. Numbers follow the decimals of the output settings.
#pragma once
#include "common/core/ReportSink.h"
#include "parven/model/store/ProgramParameters.h"
#include "parven/model/store/RunStates.h"
#include "parven/model/store/ShapeModel.h"

namespace parven {

// Computes the U values of the rows when the derived properties are listed.
void WriteResultsListing(common::ReportSink& out, ShapeModel& m, const MeshState& mesh, const RunState& run,
                         const CurrentOutputSettings& decimals);
// EngineError Memory when the interface table cannot be had.
void WriteInterfaceTemperatureListing(common::ReportSink& out, const ShapeModel& m, const MeshState& mesh,
                                      const RunState& run, const CurrentOutputSettings& decimals);
void WriteViewFactorListing(common::ReportSink& out, const ShapeModel& m, const RunState& run,
                            const CurrentOutputSettings& decimals);

} // namespace parven
