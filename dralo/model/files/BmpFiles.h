// The model's bitmap files: 256-colour Windows bitmaps, uncompressed or RLE8,
// whose palette indices are the colour numbers and whose palette gives the
// colours' display RGB. Read into the model, written as RLE8, read for their
// palette only, checked, and pasted into the current bitmap (Import Bitmap).
// A file is decoded whole before anything of the model changes, so a bad
// file never leaves a half-read model.
#pragma once
#include "dralo/model/store/BitmapModel.h"
#include "platform/core/FileAccess.h"

#include <cstdint>
#include <cstdio>
#include <string>

namespace dralo {

// Every reader here: a file that cannot be opened (or an empty path) is
// EngineError FileOpen with the path; a refused file is an EngineError
// naming it (Path()): NotBmp (message 258) for another kind of bitmap or a
// damaged one, Bitmap (267) for a side above 32767 pixels, Memory when the
// memory cannot be had. A file that is no "BM" file is passed over in
// silence: the reader returns false.
//
// True when the file is a 256-colour bitmap of an accepted kind (planes,
// bits per pixel and compression).
bool CheckBmpHeader(const std::string& path);

// Reads the model's bitmap from path: size, palette into the colour
// records, pixels; then the statistics and the boundary edges. The model is
// unchanged when the file is refused.
bool ReadBmpFile(BitmapModel& m, const std::string& path);

// Writes the model as an RLE8 bitmap with its 256 display colours, to a new
// file that takes the place of path once written whole; false when it
// cannot be written (the old file then stays).
bool WriteModelBmp(const BitmapModel& m, const std::string& path);
// As WriteModelBmp, for the Save of the model: where the file's folder
// takes no new file, a file of the user's at path is written in place
// (platform::WhereNoNewFile::WriteInPlace); how it ended.
platform::FileSave SaveModelBmp(const BitmapModel& m, const std::string& path);
// Writes the bytes WriteModelBmp writes to a file being written (one of a
// Save's set, FileSet.h), uncommitted; 0, or why not (EFBIG for pixels that
// no bitmap file can hold).
int WriteModelBmpTo(const BitmapModel& m, platform::ReplacingFile& file);
// True when the file at path holds exactly the bytes WriteModelBmp would
// write for the model; false for any other file, or none.
bool ModelBmpFileHolds(const BitmapModel& m, const std::string& path);
// True when the file at path, read as a model's bitmap, gives the model's
// size and pixels and, for the palette entries it has, the model's display
// colours, however it is encoded; false for any other file, one that cannot
// be read, or none.
bool BmpFileShowsModel(const BitmapModel& m, const std::string& path);
// The RLE8 pixel data: rows bottom-up, encoded runs of at most 255 pixels,
// each row ended by (0, 0), the bitmap by (0, 1). Returns the bytes written,
// -1 when writing failed.
std::int64_t WriteRle8Pixels(const BitmapModel& m, std::FILE* f);

// Reads only the palette of the file into the colour records' display
// colours (the colours used; 256 when 0, at most 256). Refused (NotBmp)
// when planes are not 1 or bits per pixel not 8, or the palette is cut short.
bool ReadBmpPalette(BitmapModel& m, const std::string& path);

// Import Bitmap: pastes the palette indices of the file into the pixels,
// (x, y) being the imported picture's corner 0 top left, 1 top right, 2
// bottom left, 3 bottom right; pixels falling outside the bitmap are
// dropped. Each change goes through SetPixelColour (the edit's changed
// pixels). Refusals as ReadBmpFile's; false when nothing was imported.
bool ImportBitmapFile(BitmapModel& m, const std::string& path, std::int32_t x, std::int32_t y, int corner);

} // namespace dralo
