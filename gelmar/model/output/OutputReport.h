// Output definitions of a transient run and the text report: the output
// node, output block and report item arrays, the validation of the report
// columns, the value of each column, the conduction heat flow into an output
// block, the report buffer filled at each report step and the tab-separated
// report file written beside the data file at the end of the run.
#pragma once
#include "common/core/ReportFiles.h"
#include "gelmar/model/store/Records.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace gelmar {

struct ModelStore;
struct RunState;
struct SolarState;
struct WorkArrays;
class EngineHost;

// The arrays grow with GrowOutputNodeArray, GrowOutputBlockArray and
// GrowReportItemArray of the store.
void FreeOutputNodeArray(ModelStore& model);
void InitOutputNode(ModelStore& model, std::size_t n);
void FreeOutputBlockArray(ModelStore& model);
// A new block spans one node on each axis; with the RCL flag the top layer,
// and the first axis of one cell (z, y, x) widened to both of its lines.
void InitOutputBlock(ModelStore& model, std::size_t n);
OutputBlockRecord DefaultOutputBlock(const ModelStore& m);
void FreeReportItemArray(ModelStore& model);
void InitReportItem(ModelStore& model, std::size_t n);

// Sets each item's valid flag; returns the number of valid items.
int ValidateReportItems(ModelStore& model, RunState& run);
// Validates the items and sizes the report buffer for every report step of
// the run (empty when nothing is to be reported); the fill position is 0.
void SizeOutputBuffer(ModelStore& model, RunState& run);
bool HasReportItems(ModelStore& model);
// Appends the values of the current step, one per valid item.
void FormatReportRow(ModelStore& model, RunState& run);
// The legend line of the valid item in the given 1-based column.
std::string ReportItemLegend(const ReportItemRecord& item, int column);
// Writes "<data file>.txt" whole, in place of the earlier one (a link there
// is replaced, never followed); a file that cannot be written is skipped
// silently and the earlier one stays. A file there that no earlier report of
// this model wrote as it stands (another model's, the user's) is replaced
// only when the host says so (common::ReportFiles); one left as it was, or
// else its record left so, is named in run.keptReportFile, and a record
// that could not be written sets run.reportRecordFailed. A run that fails writes it only when it has
// a row of results (ReportBufferFill), so that a run that fails before its
// first report step leaves the earlier report as it was.
// The record of the report file keeps the fingerprint of the model its run
// calculated (StepFilesOwner.h).
void WriteReportOutputFile(ModelStore& model, RunState& run, EngineHost& host);
// The program's name in the record of its report file (common::ReportFiles).
inline constexpr const char* kReportProgram = "gelmar";
// How a report file an earlier build wrote shows that it is the model's.
common::EarlierOwn EarlierReportOutput(const ModelStore& model);
// What the bytes read from the report file at path are of the model as it
// stands, whose fingerprint (that of the model as a run takes it) is given:
// its report where the record lists the file, unchanged since, for the
// model of that fingerprint, or where no record names the file and its
// heading is that of an earlier build's report of the model; its report
// before it changed where the record lists it for the model of another
// fingerprint; else none of its (a file of another model or the user's,
// one changed since).
common::ReportFiles::Standing ReportOutputStanding(const ModelStore& model, EngineHost& host,
                                                   const std::string& path, std::string_view bytes,
                                                   const std::string& modelFingerprint);
// Number of values in the report buffer.
std::size_t ReportBufferFill(WorkArrays& work);

// Heat flow (W) conducted into the block through its six faces.
float ComputeOutputBlockHeatFlow(ModelStore& model, RunState& run, const OutputBlockRecord& block);
// Area-weighted mean absorbed solar flux of the colour's sunlit surfaces
// facing direction 0..5 (Xmin, Xmax, Ymin, Ymax, Zmin, Zmax).
float GetColourSolarValue(const SolarState& solar, int colour, int direction);

// The block's bounds clamped to the clip box (i1, i2, j1, j2, k1, k2);
// false when the block lies wholly outside it.
bool ClipOutputBlockRange(ModelStore& model, const OutputBlockRecord& block, std::uint16_t range[6]);
// Coordinates (x lower, x upper, y lower, ...) of the box the 3D view draws
// for a clipped range: half a cell outside the outer node lines, or on the
// clip box's line where the range meets it.
void ComputeOutputBlockBox(ModelStore& model, const std::uint16_t range[6], float box[6]);

} // namespace gelmar
