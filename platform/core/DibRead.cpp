// The BMP reader of the image library. No header field is trusted: sizes,
// offsets, colour counts and RLE8 runs are checked against the file before
// anything is allocated or copied.
#include "platform/core/Dib.h"

#include "platform/core/FileAccess.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <cerrno>
#include <memory>
#include <new>

namespace platform {
namespace {

// Records the reason when the caller asked for it and returns null, so each check is a single
// return.
std::unique_ptr<PackedDib> Fail(std::string* error, const char* reason)
{
    if (error)
        *error = reason;
    return nullptr;
}

} // namespace

BOOL DecodeRle8(const BYTE* src, std::size_t size, int width, int height, std::int64_t rowBytes, BYTE* dst,
                std::string* error)
{
    auto fail = [error](const char* reason) {
        if (error)
            *error = reason;
        return FALSE;
    };
    std::int64_t x = 0, y = 0;
    std::size_t i = 0;
    // Codes come in byte pairs; a lone trailing byte is ignored.
    while (i + 1 < size) {
        const int count = src[i], value = src[i + 1];
        i += 2;
        if (count > 0) {
            // A run must lie on a line inside the picture and end within the width, and this is
            // checked before memset writes to dst.
            if (y >= height || x + count > width)
                return fail("RLE8 run outside the picture");
            std::memset(dst + y * rowBytes + x, value, static_cast<std::size_t>(count));
            x += count;
        } else if (value == 0) { // end of line
            x = 0;
            // y may reach height after the last line's mark; only a further line is an error.
            if (++y > height)
                return fail("RLE8 data has more lines than the picture");
        } else if (value == 1) { // end of bitmap
            return TRUE;
        } else if (value == 2) { // delta
            if (i + 1 >= size)
                return fail("RLE8 data truncated");
            // Delta bytes are unsigned, so a delta moves only right and up the bottom-up picture.
            // Reaching x == width or y == height is allowed, since a later run there fails its own
            // check.
            x += src[i];
            y += src[i + 1];
            i += 2;
            if (x > width || y > height)
                return fail("RLE8 delta outside the picture");
        } else { // absolute block, padded to a word
            // An absolute block holds 3 to 255 literal bytes, padded to an even count: a value of
            // 5 consumes 6 bytes.
            const std::size_t padded = static_cast<std::size_t>(value + (value & 1));
            if (i + padded > size)
                return fail("RLE8 data truncated");
            if (y >= height || x + value > width)
                return fail("RLE8 run outside the picture");
            std::memcpy(dst + y * rowBytes + x, src + i, static_cast<std::size_t>(value));
            x += value;
            i += padded;
        }
    }
    // Data that stops without an end-of-bitmap mark is accepted only when
    // every line was completed.
    if (y >= height)
        return TRUE;
    return fail("RLE8 data truncated");
}

std::unique_ptr<PackedDib> DibReadMemory(const BYTE* data, std::size_t size, std::string* error)
{
    // Enough bytes for the file header and the 4-byte size of the info header, which is read
    // before anything else.
    if (size < kFileHeaderSize + 4)
        return Fail(error, "file too short for a bitmap header");
    const BITMAPFILEHEADER fh = DecodeFileHeader(data);
    if (fh.bfType != kBmpFileType)
        return Fail(error, "not a BMP file");
    const DWORD headerSize = ReadLe32(data + kFileHeaderSize);
    // The info header and its later versions, which begin with the same fields.
    if (headerSize != 40 && headerSize != 52 && headerSize != 56 && headerSize != 108 && headerSize != 124)
        return Fail(error, "unsupported bitmap header");
    // The whole info header must be present before DecodeInfoHeader reads it.
    if (size < kFileHeaderSize + static_cast<std::size_t>(headerSize))
        return Fail(error, "file too short for its bitmap header");
    const BITMAPINFOHEADER ih = DecodeInfoHeader(data + kFileHeaderSize);

    const int bits = ih.biBitCount;
    if (ih.biPlanes != 1 || (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32))
        return Fail(error, "unsupported bit count");
    // RLE8 is accepted only with 8 bits; every other compression is refused.
    if (ih.biCompression != BI_RGB && !(ih.biCompression == BI_RLE8 && bits == 8))
        return Fail(error, "unsupported compression");
    const std::int64_t width = ih.biWidth;
    // The height is widened to 64 bits before it is negated, so the most negative 32-bit value
    // cannot overflow. A negative height means the file stores the top row first.
    const std::int64_t rawHeight = ih.biHeight;
    const bool topDown = rawHeight < 0;
    const std::int64_t height = topDown ? -rawHeight : rawHeight;
    if (width <= 0 || height <= 0 || width > kMaxDibDimension || height > kMaxDibDimension)
        return Fail(error, "invalid bitmap size");
    if (topDown && ih.biCompression != BI_RGB)
        return Fail(error, "a compressed bitmap cannot be top-down");

    // A biClrUsed of 0 means the full table for 8 bits or fewer. A 24- or 32-bit file may carry up
    // to 256 entries.
    const std::int64_t maxEntries = bits <= 8 ? std::int64_t{1} << bits : 256;
    std::int64_t entries = ih.biClrUsed;
    if (entries == 0 && bits <= 8)
        entries = maxEntries;
    if (entries > maxEntries)
        return Fail(error, "invalid colour count");
    const std::int64_t tableStart = kFileHeaderSize + static_cast<std::int64_t>(headerSize);
    const std::int64_t tableEnd = tableStart + 4 * entries;
    // Since tableEnd <= bfOffBits <= size, both the colour table and the start of the bits lie
    // inside the data, which keeps the table copy below in bounds.
    if (fh.bfOffBits < tableEnd || fh.bfOffBits > size)
        return Fail(error, "invalid offset of the bitmap bits");

    // Colour tables of more than 8 bits are optional hints; they are dropped.
    const int keptEntries = bits <= 8 ? static_cast<int>(entries) : 0;
    auto dib = PackedDib::Allocate(static_cast<int>(width), static_cast<int>(height), bits, keptEntries);
    if (!dib)
        return Fail(error, "bitmap too large");
    BITMAPINFOHEADER* h = dib->Header();
    h->biXPelsPerMeter = ih.biXPelsPerMeter;
    h->biYPelsPerMeter = ih.biYPelsPerMeter;
    // Clamped to the colour count that the new DIB's header holds.
    h->biClrImportant = std::min<DWORD>(ih.biClrImportant, h->biClrUsed);
    std::memcpy(dib->ColorTable(), data + tableStart, 4 * static_cast<std::size_t>(keptEntries));

    const std::int64_t rowBytes = dib->RowBytes();
    const BYTE* src = data + fh.bfOffBits;
    const std::size_t available = size - fh.bfOffBits;
    if (ih.biCompression == BI_RLE8) {
        std::size_t length = available;
        // biSizeImage can shorten the RLE data but never extend it past the end of the file.
        if (ih.biSizeImage != 0 && ih.biSizeImage < available)
            length = ih.biSizeImage;
        if (!DecodeRle8(src, length, static_cast<int>(width), static_cast<int>(height), rowBytes, dib->Bits(),
                        error))
            return nullptr;
        return dib;
    }
    // Rows are stored padded as in the DIB, so the whole block of height rows must be present.
    if (static_cast<std::size_t>(rowBytes * height) > available)
        return Fail(error, "file too short for its bitmap bits");
    for (std::int64_t y = 0; y < height; ++y) {
        // A top-down file's row 0 is the top row, so it goes to DIB row height-1.
        const std::int64_t from = topDown ? height - 1 - y : y;
        std::memcpy(dib->Bits() + y * rowBytes, src + from * rowBytes, static_cast<std::size_t>(rowBytes));
    }
    return dib;
}

std::unique_ptr<PackedDib> DibOpenFile(const std::string& path, std::string* error)
{
    // A regular file only (the open never waits on a pipe or a device), read
    // no further than its size.
    std::string bytes;
    try {
        // The read stops at kLargestImageFile; EFBIG reports a file that is too large apart from
        // one that cannot be opened.
        if (!ReadRegularFile(path, bytes, static_cast<std::uint64_t>(kLargestImageFile)))
            return Fail(error, errno == EFBIG ? "file too large or damaged" : "cannot open the file");
    } catch (const std::bad_alloc&) {
        // A failed allocation while reading becomes an error instead of an exception.
        return Fail(error, "out of memory");
    }
    return DibReadMemory(reinterpret_cast<const BYTE*>(bytes.data()), bytes.size(), error);
}

} // namespace platform
