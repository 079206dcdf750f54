// Reading 256-colour Windows bitmaps, uncompressed or RLE8, whose palette
// indices are colour numbers: the header check, the palette and the pixels
// decoded into plain rows. A file is decoded whole into the caller's value,
// so a refused file changes nothing the caller keeps. The bitmap model of
// the section program reads its files with it, and so does the import of a
// section into the block programs.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace common {

// Longest side of a bitmap the readers accept.
inline constexpr std::int32_t kMaxIndexedBmpSide = 32767;

// How a read ended.
enum class BmpStatus {
    Read,        // read whole
    CannotOpen,  // no such file, an empty path or a folder
    NoBmp,       // not a "BM" file at all (callers pass it over in silence or report it)
    NotIndexed,  // planes not 1, not 8 bits per pixel, another compression, or a damaged file
    TooLarge,    // a side above kMaxIndexedBmpSide
    OutOfMemory, // the pixels could not be had
};

// The display colours of the palette (red, green, blue) and the palette
// indices of the pixels, top row first, width x height.
struct IndexedBitmap {
    std::int32_t width = 0, height = 0;
    std::vector<std::array<std::uint8_t, 3>> palette;
    std::vector<std::uint8_t> pixels;
};

// The header alone: Read when planes, bits per pixel and compression are of
// an accepted kind.
BmpStatus CheckIndexedBmp(const std::string& path);
// The palette only (the colours used; 256 when 0, at most 256); planes and
// bits per pixel are checked, the compression is not.
BmpStatus ReadIndexedBmpPalette(const std::string& path, IndexedBitmap& out);
// Size and pixels, and with withPalette the palette first. RLE8 is read as
// the programs have always read it (an end of line at the very start of a
// row is ignored; a run that reaches past the row's end ends the row), and
// what other writers put in their files is honoured: a delta moves the
// position, an absolute run past the row's end is read whole, and a stream
// that ends early with an end-of-bitmap mark leaves the remaining pixels 0.
BmpStatus ReadIndexedBmp(const std::string& path, IndexedBitmap& out, bool withPalette);

} // namespace common
