// What the listing tests share: Parven's English string table, a small model
// built in code, a listing written as plain text, and the text's lines.
#pragma once
#include "common/core/ReportSink.h"
#include "parven/model/store/ShapeModel.h"

#include <functional>
#include <string>
#include <vector>

namespace parven::test {

// Loads resources/parven/Parven.str once.
void LoadParvenStrings();

// A model of the program defaults, its data file "/data/wall.pvn", grid
// unit cm.
ShapeModel NewModel();
void SetAxis(ShapeModel& m, int axis, const std::vector<float>& widths);
BlockRecord& AddBlock(ShapeModel& m, int colour, BlockKind kind);
ColourRecord& UseColour(ShapeModel& m, int n, ColourType type, const std::string& name);

// The listing as a file would hold it: "\n", the title, its lines; unit
// lines cut at their "_" marker.
std::string PlainText(const std::function<void(common::ReportSink&)>& listing);
std::vector<std::string> SplitLines(const std::string& text);

} // namespace parven::test
