// "Calc System": the calculation of the model as its window runs it, and
// the command around it. The window's work, in order: the fixed
// coefficients of the simple surfaces' rules (ApplySimpleSurfaceRules); with
// a new triangulation the model check, the contours, mesh points and triangles
// and "tmp.tri"; always the mesh read back with its neighbours (a mesh file
// that says it was made from another model is made anew first), the
// borderline BCs, the matrix structure and the start values from
// "tmp.sol"; then the cycles, as many as CalculationCycleCount gives (the
// rule-based values, assembly, the check of the system (PrepareCycleSystem,
// SystemCheck.h), factor, solve); after the last the document marked
// modified when the rules changed a value (the data file is never written: the user saves), the flow
// directions and "tmp.sol", the boundary flows, and with the system released "tmp.flw" and "tmp.flx", each
// led by the owner record of the model as it then stands with the mesh file's record (ResultOwner.h). How the
// run met its criteria is kept in the model (`lastCalc`). The mesh points are solved in an order of their own
// (OrderMeshForSolve); the files keep the mesh's. Every failure ends the work at once and is handed back,
// among them a value beyond the float range in a cycle's equations or solution or in the results
// (FiniteChecks.h), so that no result file holds one; Esc ends it without a message and without the flow
// files; the work arrays and "view.tmp" are released in every case.
#pragma once
#include "common/core/WorkOutcome.h"
#include "dralo/model/calc/RunState.h"
#include "dralo/model/editing/UndoRedo.h"
#include "dralo/model/files/ModelFiles.h"
#include "dralo/model/store/Errors.h"

namespace dralo {

class EngineHost;

using CalcResult = common::CalcResult;
// How the work ended: normally, by Esc (no error), or by an engine error.
using WorkOutcome = common::WorkOutcome<EngineError>;

// The cycles of a calculation: `cycl` when radiating colours meet
// non-linear radiation or rule colours meet the recalculation (`ccen`),
// else 1.
int CalculationCycleCount(const BitmapModel& m);

// The cycles have settled when the last one's solve moved no temperature
// by more than this (K); otherwise the run ended at its cycle limit.
inline constexpr double kCycleSettledChange = 0.001;

// The text that says the last calculation ended without meeting its
// criteria (iteration limit or cycle limit); empty when it met them or did
// not run.
std::string NotConvergedText(const BitmapModel& m);

// Whether the program asks to triangulate anew before a calculation: a
// mesh of an earlier calculation exists ("tmp.tri" of the working folder,
// or the data file's name with ".tri") and was made from the model as it
// is now, or does not say what it was made from. A mesh of another model,
// or of this one before an edit of what the mesh depends on, is never kept:
// the calculation triangulates anew unasked.
bool MeshMayBeKept(const BitmapModel& m, const common::RunFolder& workFolder);

// The calculation window's work; its outcome says whether the calculation
// began, past the model check and the mesh.
WorkOutcome RunCalculation(BitmapModel& m, RunState& run, EngineHost& host, bool triangulate);

// The command: nothing without a data file; else the calculation runs in
// its window, a failure's message is shown (and so is NotConvergedText when
// a run that ended normally missed its criteria), and the undo list starts
// again from the model as it now is, unless the model check, the mesh or
// the first cycle's system (a part of the section that nothing of known
// temperature reaches, heat without a way out; refused before any result
// file is written) refused the model before the calculation began and
// before the run changed a value of it: a refused model keeps its undo list
// as it was.
CalcResult RunCalcSystem(BitmapModel& m, RunState& run, UndoHistory& undo, EngineHost& host,
                         bool triangulate);

} // namespace dralo
