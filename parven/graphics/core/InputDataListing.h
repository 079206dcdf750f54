// The Input Data listing of the text output: the whole model as fixed-width
// text, section by section (grid, blocks, the three colour tables, the two
// boundary-condition lists when they have rows, the calculation parameters).
// It reads the model only.
#pragma once
#include "common/core/ReportSink.h"
#include "parven/model/store/ShapeModel.h"

namespace parven {

void WriteInputDataListing(common::ReportSink& out, const ShapeModel& m);

} // namespace parven
