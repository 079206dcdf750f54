// DXF import: a two-dimensional drawing in the DXF text format becomes a
// bitmap. The drawing's extents fix the pixel grid (a power-of-ten scale);
// each layer maps to a colour number and a display mode (0 lines, 1 filled
// outlines, 2 filled regions, 3 not shown) by the layer files or by its
// name; the entities are reduced to straight segments and drawn or filled
// into the pixels layer by layer.
#pragma once
#include "dralo/model/store/BitmapModel.h"

#include <cstdint>
#include <string>

namespace dralo {

// What the import keeps over a program run.
struct DxfImportState {
    std::string programFolder; // holds "Dralo.bmp" and "DraloDxf.lay"
};

// Default limit of the bitmap a drawing may make, pixels.
inline constexpr std::int64_t kDxfMaxPixels = static_cast<std::int64_t>(kMaxBitmapSize) * kMaxBitmapSize;

// Reads the drawing into a new bitmap (pixels and changed-pixel list; the
// colour statistics recomputed). The palette of the program folder's
// "Dralo.bmp" is read into the colours on every import (each model starts
// from the start-up colour table, which a bitmap's palette never reached); the
// layers come from "DraloDxf.lay" in the program folder, then from the file
// of the drawing's name with ".lay" beside it. Missing, empty or reversed
// extents come from the entities. Every refusal is an EngineError naming
// the drawing, the model then unchanged: FileOpen when it cannot be opened
// (missing layer files and a missing "Dralo.bmp" are skipped), Syntax at the
// line of a coordinate, radius, bulge or extent that is not a finite number
// within the float range, BitmapTooSmall when the extents give no pixel in
// some direction, Bitmap (267) when the bitmap would be larger than 32767
// pixels a side or than maxPixels, Memory when memory runs out.
void ImportDxfFile(BitmapModel& m, const std::string& dxfPath, DxfImportState& state,
                   std::int64_t maxPixels = kDxfMaxPixels);

} // namespace dralo
