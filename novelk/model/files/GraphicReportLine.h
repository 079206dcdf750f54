// The graphic-report line ("grep=") of the data file and the parameter file:
// the ten values of one entry of the graphic report.
#pragma once
#include "common/core/KeyedLineWriter.h"
#include "novelk/model/store/Records.h"

namespace novelk {

// A `grep` line's ten values ("%d %d %f %f %d %d %d %d %d %d") into an
// entry: create, the four line switches and legend by their low bit into the
// flag bits 0..5 (bits 6 and 7 kept), the fill choice as a byte, the
// projection as read. False, the entry unchanged, without ten values.
bool ReadGraphicReportLine(const char* text, GraphicReportEntry& e);
// The line of an entry, with the values as the reader takes them.
void WriteGraphicReportLine(common::KeyedLineWriter& out, const GraphicReportEntry& e);

} // namespace novelk
