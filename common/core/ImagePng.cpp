// PNG reading and writing of the image classes through libpng. A libpng
// error returns through the set-jump point; the functions that hold it keep
// their state in plain structures so that the jump skips no destructor.
#include "common/core/ImageImpl.h"
#include "platform/core/FileAccess.h"
#include "platform/core/PackedDib.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <png.h>
#include <vector>

namespace common {
namespace {

struct MemorySource {
    const BYTE* data;
    std::size_t size;
    std::size_t pos;
};

// OnError fills this before it jumps. Callers value-initialize it, so text is a terminated string
// even when no error was raised.
struct ErrorText {
    char text[128];
};

void ReadFromMemory(png_structp png, png_bytep out, png_size_t length)
{
    auto* src = static_cast<MemorySource*>(png_get_io_ptr(png));
    // pos never passes size, so size - pos cannot wrap. With size 100, pos 96 and length 8, 8 > 4
    // raises "file truncated" and jumps back to ReadBytes.
    if (length > src->size - src->pos)
        png_error(png, "file truncated");
    std::memcpy(out, src->data + src->pos, length);
    src->pos += length;
}

void OnError(png_structp png, png_const_charp message)
{
    auto* error = static_cast<ErrorText*>(png_get_error_ptr(png));
    // snprintf cuts a long message to 127 characters and always terminates it. png_longjmp does
    // not return: control goes back to the setjmp in WritePng or ReadBytes.
    std::snprintf(error->text, sizeof error->text, "%s", message);
    png_longjmp(png, 1);
}

// Warnings are dropped, so only errors stop a read or write.
void OnWarning(png_structp, png_const_charp) {}

// What the PNG writer needs, prepared before the set-jump point.
struct PngWriteJob {
    int width, height, bitDepth, pngType, plteCount;
    const png_color* plte;
    // rowBytes is the DIB stride in bytes; rows are stored bottom-up from bits.
    const BYTE* bits; // bottom DIB row
    std::int64_t rowBytes;
    int bitsPerPixel;
    // Owned by the caller's vector, rowSize bytes long, and reused for every row.
    BYTE* row; // buffer of one PNG row
    std::size_t rowSize;
};

bool WritePng(std::FILE* file, const PngWriteJob& job, ErrorText& error)
{
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &error, OnError, OnWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    // A png_error raised by any later libpng call lands here, and both structs are freed.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, static_cast<png_uint_32>(job.width), static_cast<png_uint_32>(job.height),
                 job.bitDepth, job.pngType, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    if (job.pngType == PNG_COLOR_TYPE_PALETTE)
        png_set_PLTE(png, info, job.plte, job.plteCount);
    png_write_info(png, info);
    // The DIB holds blue, green, red; libpng swaps them to RGB as each row is written.
    png_set_bgr(png);
    // The top DIB row is the first PNG row.
    for (int y = job.height - 1; y >= 0; --y) {
        // With height 3, the first PNG row is taken from bits + 2 * rowBytes.
        const BYTE* src = job.bits + y * job.rowBytes;
        // 32-bit pixels lose their fourth byte: pixel x = 2 copies source bytes 8..10 to buffer
        // bytes 6..8.
        if (job.bitsPerPixel == 32)
            for (int x = 0; x < job.width; ++x)
                std::memcpy(job.row + 3 * static_cast<std::size_t>(x), src + 4 * static_cast<std::size_t>(x),
                            3);
        else
            std::memcpy(job.row, src, job.rowSize);
        png_write_row(png, job.row);
    }
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}

} // namespace

BOOL CPngImageImpl::Read(const std::string& path)
{
    // Clears any earlier picture first, so a failed read leaves no picture behind.
    FreeImage();
    // A regular file only: the open never waits on a pipe or a device.
    std::string bytes;
    if (!platform::ReadRegularFile(path, bytes, static_cast<std::uint64_t>(platform::kLargestImageFile))) {
        // An EFBIG errno from the bounded read is reported as too large; any other failure as
        // unopenable.
        m_error = errno == EFBIG ? "file too large or damaged" : "cannot open the file";
        return FALSE;
    }
    return ReadBytes(bytes);
}

BOOL CPngImageImpl::ReadBytes(std::string_view bytes)
{
    FreeImage();
    // libpng reads from this through ReadFromMemory; it lives on this frame until the read struct
    // is destroyed.
    MemorySource source{reinterpret_cast<const BYTE*>(bytes.data()), bytes.size(), 0};
    ErrorText error{};
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &error, OnError, OnWarning);
    if (!png) {
        m_error = "out of memory";
        return FALSE;
    }
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        m_error = "out of memory";
        return FALSE;
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        // Discards what Create made before the error, so a half-decoded picture is never kept.
        FreeImage();
        m_error = error.text;
        return FALSE;
    }
    png_set_read_fn(png, &source, ReadFromMemory);
    // An oversized header fails inside png_read_info, before Create allocates anything.
    png_set_user_limits(png, platform::kMaxDibDimension, platform::kMaxDibDimension);
    png_read_info(png, info);

    const int fileDepth = png_get_bit_depth(png, info);
    const int fileType = png_get_color_type(png, info);
    png_set_bgr(png);
    if (fileDepth == 16)
        png_set_strip_16(png);
    // Sub-byte pixels are widened to one byte each, so that every picture
    // read has 8 or 24 bits per pixel.
    if (fileType == PNG_COLOR_TYPE_PALETTE && fileDepth < 8)
        png_set_packing(png);
    if (fileType == PNG_COLOR_TYPE_GRAY && fileDepth < 8)
        png_set_expand_gray_1_2_4_to_8(png);
    // Alpha or a transparency chunk is composited onto a fixed background, so no alpha channel
    // reaches the DIB.
    if ((fileType & PNG_COLOR_MASK_ALPHA) || png_get_valid(png, info, PNG_INFO_tRNS)) {
        png_color_16 background{0, 0x1F, 0x7F, 0xFF, 0};
        png_set_background(png, &background, PNG_BACKGROUND_GAMMA_SCREEN, 0, 1.0);
    }
    // Interlaced files report several passes. Each pass reads every row again into the same place,
    // so libpng can fill in the rows.
    const int passes = png_set_interlace_handling(png);
    png_read_update_info(png, info);

    const int width = static_cast<int>(png_get_image_width(png, info));
    const int height = static_cast<int>(png_get_image_height(png, info));
    // Channels times depth after the transforms: gray 8 gives 8, RGB or RGB+alpha (after
    // background) gives 24.
    const int depth = png_get_channels(png, info) * png_get_bit_depth(png, info);
    const int colourType = png_get_color_type(png, info) & ~PNG_COLOR_MASK_ALPHA;
    if ((depth != 8 && depth != 24) || !Create(width, height, depth, colourType))
        png_error(png, "unsupported or too large picture");
    // Makes sure png_read_row cannot write past one DIB row.
    if (png_get_rowbytes(png, info) > static_cast<png_size_t>(m_rowBytes))
        png_error(png, "unexpected row size");
    png_colorp entries = nullptr;
    int count = 0;
    // The palette is copied only while the output is still indexed, and is capped at 256 entries.
    if (png_get_PLTE(png, info, &entries, &count) && colourType == PNG_COLOR_TYPE_PALETTE) {
        BYTE triples[3 * 256];
        for (int i = 0; i < count && i < 256; ++i) {
            triples[3 * i] = entries[i].red;
            triples[3 * i + 1] = entries[i].green;
            triples[3 * i + 2] = entries[i].blue;
        }
        SetPaletteFromEntries(count < 256 ? count : 256, triples);
    }
    // The first PNG row is the top of the picture, the last DIB row.
    for (int pass = 0; pass < passes; ++pass)
        for (int y = 0; y < height; ++y)
            png_read_row(png, m_bits + static_cast<std::int64_t>(height - 1 - y) * m_rowBytes, nullptr);
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    m_error.clear();
    return TRUE;
}

BOOL CPngImageImpl::Write(const std::string& path)
{
    // Clears the outcome first, so early refusals report nothing stale.
    m_saved = {};
    if (!m_dib)
        return FALSE;
    int bitDepth = 8, pngType;
    // An indexed picture without a palette object is refused, not written as gray.
    if (IsPaletteImage() && m_bitsPerPixel <= 8) {
        if (!m_palette)
            return FALSE;
        pngType = PNG_COLOR_TYPE_PALETTE;
        bitDepth = m_bitsPerPixel;
    } else if (m_bitsPerPixel <= 8) {
        pngType = PNG_COLOR_TYPE_GRAY;
        bitDepth = m_bitsPerPixel;
    } else if (m_bitsPerPixel == 24 || m_bitsPerPixel == 32) {
        pngType = PNG_COLOR_TYPE_RGB;
    } else {
        return FALSE;
    }
    // The palette written: 256 entries for 8-bit pictures, as many as the
    // bit depth allows for smaller ones; entries the palette lacks are black.
    png_color plte[256] = {};
    // Bit depth 8 gives 256 entries, 4 gives 16, 1 gives 2. It is unused for gray and RGB.
    const int plteCount = 1 << bitDepth;
    if (pngType == PNG_COLOR_TYPE_PALETTE)
        for (int i = 0; i < plteCount && i < m_palette->GetEntryCount(); ++i) {
            const platform::PALETTEENTRY& e = m_palette->Entries()[static_cast<std::size_t>(i)];
            plte[i] = png_color{e.peRed, e.peGreen, e.peBlue};
        }
    // RGB rows are packed to 3 bytes per pixel, which also holds for 32-bit sources; other types
    // reuse the DIB stride.
    const std::size_t rowSize = pngType == PNG_COLOR_TYPE_RGB ? 3 * static_cast<std::size_t>(m_width)
                                                              : static_cast<std::size_t>(m_rowBytes);
    std::vector<BYTE> row(rowSize);
    const PngWriteJob job{m_width, m_height,   bitDepth,       pngType,    plteCount, plte,
                          m_bits,  m_rowBytes, m_bitsPerPixel, row.data(), rowSize};

    platform::ReplacingFile file(path);
    if (!file.IsOpen()) {
        m_saved = file.Outcome();
        return FALSE;
    }
    ErrorText error{};
    const bool written = WritePng(file.Stream(), job, error);
    // A write of the stream that failed left its reason in errno.
    const int streamError = std::ferror(file.Stream()) ? errno : 0;
    m_error = error.text;
    // Commit is attempted only after a complete write.
    const bool committed = written && file.Commit();
    m_saved = file.Outcome();
    if (!written)
        m_saved.error = streamError != 0 ? streamError : EIO;
    return committed ? TRUE : FALSE;
}

} // namespace common
