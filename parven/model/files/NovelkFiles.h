// The block program's data file (".nvk") as a shape model and back: Import
// Data of such a file, and Save As of a model whose blocks are all boxes.
//
// A block model becomes box blocks over the same grid: one model length unit
// per grid unit (`scal` the grid unit), each block the box between its grid
// lines (later blocks over earlier ones, as in the block program), its
// colours with their values and display colours, the border-face and
// material BCs as they are, each area box the rectangle it covers, each U
// line a measuring segment through the middle of the cells along it, and the
// calculation settings and view point the two formats share. A shape model
// becomes a grid with a line at every block bound, area corner and U segment
// end and at every line of its own grid, the blocks and boxes as line indices.
#pragma once
#include "common/core/CompanionFiles.h"
#include "parven/model/store/ProgramParameters.h"
#include "parven/model/store/ShapeModel.h"

#include <string>

namespace parven {

// Reads the file into a new model from the start colours and the defaults;
// a colour the file describes starts from the start colour of its number.
// The model has no data-file path. The reader's refusals name the file and
// line (EngineError FileOpen, Syntax, Memory); a file that holds what a shape
// model cannot (node BCs, an enforced U, an axis of 65535 cells) is refused
// with a message naming the file and what it holds (EngineError Conversion).
ShapeModel ImportNovelkFile(const ProgramParameters& defaults, const ColourTable& startColours,
                            const std::string& path);

// Writes the model's block file to path (replaced only once written whole):
// every colour in use or unlike its start colour, the settings the formats
// share. EngineError Conversion, naming path, for a block that is not a box
// (the first one), an area that is not a rectangle along the axes, a U
// segment not along an axis, or more cells or blocks than the format holds;
// nothing is written then. EngineError FileOpen when it cannot be written.
// The block program's results beside the file (".sol", ".flx") are removed
// unless their record names the model the file now holds, or a file of the
// same stem and extension in other capitals is another model's (whose
// results they are); only the block program's results of the model of the
// file replaced go unasked, any other file at those names (the user's own)
// only where `mayGo` says so, and is kept and named in the note otherwise
// (kept; kernels::OtherModelsNvkResults): one that cannot be removed refuses the Save before
// anything is written (EngineError kErrorNotSaved, naming the file and that
// one); those that go leave their names before the file takes its place
// (common::SaveWithCompanions). Once the file is written, what the user is
// to know of them is the outcome's note (beginning "Saved: " and path): one
// that went on the way and then could not be removed is named with where it
// lies and why (stale).
common::CompanionOutcome
ExportNovelkFile(const ShapeModel& m, const ColourTable& startColours, const std::string& path,
                 const common::OtherResultFileQuestion& mayGo = common::KeepOtherResultFile);

} // namespace parven
