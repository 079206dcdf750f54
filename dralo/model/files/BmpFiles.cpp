// Reading and writing the model's bitmaps. The shared reader decodes a
// file whole before anything of the model changes; only a complete decode
// reaches the model.
#include "dralo/model/files/BmpFiles.h"

#include "common/core/IndexedBmp.h"
#include "dralo/model/store/BoundaryEdges.h"
#include "dralo/model/store/Errors.h"
#include "dralo/model/store/Statistics.h"
#include "platform/core/DibTypes.h"
#include "platform/core/FileAccess.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <functional>
#include <memory>
#include <new>
#include <system_error>
#include <vector>

namespace dralo {

namespace {

using platform::BI_RLE8;
using platform::kBmpFileType;
using platform::kFileHeaderSize;
using platform::kInfoHeaderSize;

// This ties the model's largest side to the limit the shared reader enforces, so a file the reader
// accepts always fits the model.
static_assert(kMaxBitmapSize == common::kMaxIndexedBmpSide);

// True when the file was read; false for a file that is no "BM" file (passed
// over in silence); an EngineError naming the file for the other refusals.
bool Accepted(common::BmpStatus status, const std::string& path)
{
    // Any status not listed, NotIndexed included, ends at the NotBmp error after the switch.
    switch (status) {
    case common::BmpStatus::Read:
        return true;
    case common::BmpStatus::NoBmp:
        return false;
    case common::BmpStatus::CannotOpen:
        throw EngineError::FileOpen(path);
    case common::BmpStatus::TooLarge:
        throw EngineError::Bitmap(path);
    case common::BmpStatus::OutOfMemory:
        throw EngineError::Memory(path);
    case common::BmpStatus::NotIndexed:
        break;
    }
    throw EngineError::NotBmp(path);
}

void StorePalette(BitmapModel& m, const std::vector<std::array<std::uint8_t, 3>>& rgb)
{
    // Only as many records as the file has entries are written; the rest keep their colours.
    // displayColour packs red low, then green and blue: (255, 128, 0) gives 255 + 32768 = 33023.
    for (std::size_t i = 0; i < rgb.size(); ++i) {
        ColourRecord& c = m.colours[i];
        c.red = rgb[i][0];
        c.green = rgb[i][1];
        c.blue = rgb[i][2];
        c.displayColour = static_cast<std::uint32_t>(c.red) + 256u * c.green + 65536u * c.blue;
    }
}

} // namespace

bool CheckBmpHeader(const std::string& path)
{
    return Accepted(common::CheckIndexedBmp(path), path);
}

bool ReadBmpFile(BitmapModel& m, const std::string& path)
{
    common::IndexedBitmap bmp;
    if (!Accepted(common::ReadIndexedBmp(path, bmp, true), path))
        return false;
    try {
        // Nothing of the model changes before this adoption; the palette and edges follow only
        // once the pixels are in.
        AdoptPixels(m, bmp.width, bmp.height, std::move(bmp.pixels));
    } catch (const std::bad_alloc&) {
        throw EngineError::Memory(path);
    }
    StorePalette(m, bmp.palette);
    BuildColourBoundaryEdges(m);
    return true;
}

namespace {

// Takes the next piece of a file's bytes; false stops the writing.
using ByteSink = std::function<bool(const std::uint8_t*, std::size_t)>;

// The RLE8 pixel data, handed to put in pieces; the bytes, -1 when put
// refused a piece.
std::int64_t EncodeRle8Pixels(const BitmapModel& m, const ByteSink& put)
{
    std::vector<std::uint8_t> buf;
    buf.reserve(1 << 16);
    std::int64_t written = 0;
    bool good = true;
    // The bytes are counted even when put refuses them; the refusal sets good, which stops the row
    // loop and turns the result into −1.
    auto flush = [&] {
        if (!buf.empty() && !put(buf.data(), buf.size()))
            good = false;
        written += static_cast<std::int64_t>(buf.size());
        buf.clear();
    };
    const std::int64_t w = m.width;
    // Rows are emitted bottom-up, as a bitmap with positive height stores them.
    for (std::int64_t y = m.height - 1; y >= 0 && good; --y) {
        const std::uint8_t* row = m.pixels.data() + y * w;
        std::int64_t x = 0;
        while (x < w) {
            const std::uint8_t v = row[x];
            std::int64_t n = 1;
            while (n < 255 && x + n < w && row[x + n] == v)
                ++n;
            // Each run is a count of 1 to 255 followed by the colour; a count is never 0, since 0
            // starts an escape. For example, the row 5 5 5 9 gives 03 05 01 09 00 00.
            buf.push_back(static_cast<std::uint8_t>(n));
            buf.push_back(v);
            x += n;
        }
        buf.push_back(0);
        buf.push_back(0);
        // The check runs only after whole rows, so the buffer can pass the threshold by up to one
        // row before it is flushed.
        if (buf.size() >= (1 << 16) - 2048)
            flush();
    }
    buf.push_back(0);
    buf.push_back(1);
    flush();
    return good ? written : -1;
}

// Pixel data starts after both headers and a palette of 256 four-byte entries.
constexpr DWORD kPixelOffset = kFileHeaderSize + kInfoHeaderSize + 256 * 4;
using ModelBmpHead = std::array<BYTE, kPixelOffset>;

// The file's headers and palette before `pixelBytes` bytes of RLE8 data.
ModelBmpHead HeadOf(const BitmapModel& m, std::int64_t pixelBytes)
{
    platform::BITMAPFILEHEADER fh;
    fh.bfType = kBmpFileType;
    fh.bfOffBits = kPixelOffset;
    fh.bfSize = static_cast<DWORD>(kPixelOffset + pixelBytes);
    platform::BITMAPINFOHEADER ih;
    ih.biSize = kInfoHeaderSize;
    ih.biWidth = m.width;
    ih.biHeight = m.height;
    ih.biPlanes = 1;
    ih.biBitCount = 8;
    ih.biCompression = BI_RLE8;
    ih.biClrUsed = 256;
    ih.biSizeImage = static_cast<DWORD>(pixelBytes);
    ModelBmpHead head{};
    platform::EncodeFileHeader(fh, head.data());
    platform::EncodeInfoHeader(ih, head.data() + kFileHeaderSize);
    for (int c = 0; c < kColourCount; ++c) {
        BYTE* e = head.data() + kFileHeaderSize + kInfoHeaderSize + 4 * c;
        // Palette entries are stored blue, green, red, then a zero byte.
        e[0] = m.colours[c].blue;
        e[1] = m.colours[c].green;
        e[2] = m.colours[c].red;
        e[3] = 0;
    }
    return head;
}

// Whether the pixel data of that many bytes fits a bitmap file's sizes.
bool FitsBmpFile(std::int64_t pixelBytes)
{
    // This bound keeps kPixelOffset + pixelBytes inside a 32-bit DWORD, so the size fields cast in
    // HeadOf cannot wrap.
    return pixelBytes >= 0 && pixelBytes <= 0xFFFFFFFFLL - kPixelOffset;
}

} // namespace

std::int64_t WriteRle8Pixels(const BitmapModel& m, std::FILE* f)
{
    return EncodeRle8Pixels(
        m, [f](const std::uint8_t* data, std::size_t n) { return std::fwrite(data, 1, n, f) == n; });
}

int WriteModelBmpTo(const BitmapModel& m, platform::ReplacingFile& file)
{
    std::FILE* f = file.Stream();
    if (m.width < 1 || m.height < 1)
        return EINVAL;
    if (!f)
        return file.Outcome().error != 0 ? file.Outcome().error : EIO;
    // The headers are written again once the size of the pixel data is known.
    ModelBmpHead head = HeadOf(m, 0);
    bool good = std::fwrite(head.data(), 1, head.size(), f) == head.size();
    const std::int64_t bytes = good ? WriteRle8Pixels(m, f) : -1;
    // EFBIG returns before any header is rewritten; the caller then does not commit, so the
    // unfinished file never replaces the old one.
    if (bytes >= 0 && !FitsBmpFile(bytes))
        return EFBIG;
    good = bytes >= 0;
    if (good) {
        head = HeadOf(m, bytes);
        // Only the two headers are rewritten, because the palette does not depend on the data
        // size.
        good = std::fseek(f, 0, SEEK_SET) == 0 &&
               std::fwrite(head.data(), 1, kFileHeaderSize + kInfoHeaderSize, f) ==
                   kFileHeaderSize + kInfoHeaderSize;
    }
    // The fallback is EIO when a failed stream call left errno at zero.
    return good ? 0 : errno != 0 ? errno : EIO;
}

namespace {

platform::FileSave WriteModelBmpFile(const BitmapModel& m, const std::string& path,
                                     platform::WhereNoNewFile whereNone)
{
    platform::FileSave failed;
    failed.error = EINVAL;
    if (path.empty() || m.width < 1 || m.height < 1)
        return failed;
    platform::ReplacingFile file(path, whereNone);
    if (!file.IsOpen())
        return file.Outcome();
    // Commit runs only after a complete write, so on any error the old file at path stays in
    // place.
    if ((failed.error = WriteModelBmpTo(m, file)) != 0)
        return failed;
    file.Commit();
    return file.Outcome();
}

} // namespace

bool WriteModelBmp(const BitmapModel& m, const std::string& path)
{
    return static_cast<bool>(WriteModelBmpFile(m, path, platform::WhereNoNewFile::Fail));
}

platform::FileSave SaveModelBmp(const BitmapModel& m, const std::string& path)
{
    return WriteModelBmpFile(m, path, platform::WhereNoNewFile::WriteInPlace);
}

bool ModelBmpFileHolds(const BitmapModel& m, const std::string& path)
{
    if (path.empty() || m.width < 1 || m.height < 1)
        return false;
    // A dry run with a sink that accepts everything measures the data size without writing
    // anything.
    const std::int64_t bytes = EncodeRle8Pixels(m, [](const std::uint8_t*, std::size_t) { return true; });
    // A regular file only, its size taken from the file opened.
    std::uint64_t size = 0;
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> f(platform::OpenRegularFile(path, &size), std::fclose);
    if (!f)
        return false;
    // A wrong size rejects the file before any byte of it is read.
    if (!FitsBmpFile(bytes) || size != kPixelOffset + static_cast<std::uintmax_t>(bytes))
        return false;
    std::vector<std::uint8_t> read;
    // Each piece the encoder produces is matched against the same number of bytes read next from
    // the file. A mismatch makes the encoder stop and return −1, which cannot equal bytes.
    auto same = [&](const std::uint8_t* data, std::size_t n) {
        read.resize(n);
        return std::fread(read.data(), 1, n, f.get()) == n && std::memcmp(read.data(), data, n) == 0;
    };
    const ModelBmpHead head = HeadOf(m, bytes);
    return same(head.data(), head.size()) && EncodeRle8Pixels(m, same) == bytes;
}

bool BmpFileShowsModel(const BitmapModel& m, const std::string& path)
{
    common::IndexedBitmap bmp;
    // Pixels are compared after decoding, so an uncompressed file and an RLE8 file with the same
    // content both match.
    if (path.empty() || common::ReadIndexedBmp(path, bmp, true) != common::BmpStatus::Read ||
        bmp.width != m.width || bmp.height != m.height || bmp.pixels != m.pixels)
        return false;
    // Only the entries the file's palette holds are compared; model colours beyond them are not
    // checked.
    for (std::size_t i = 0; i < bmp.palette.size() && i < m.colours.size(); ++i) {
        const ColourRecord& c = m.colours[i];
        if (bmp.palette[i] != std::array<std::uint8_t, 3>{c.red, c.green, c.blue})
            return false;
    }
    return true;
}

bool ReadBmpPalette(BitmapModel& m, const std::string& path)
{
    common::IndexedBitmap bmp;
    if (!Accepted(common::ReadIndexedBmpPalette(path, bmp), path))
        return false;
    StorePalette(m, bmp.palette);
    return true;
}

bool ImportBitmapFile(BitmapModel& m, const std::string& path, std::int32_t x, std::int32_t y, int corner)
{
    common::IndexedBitmap bmp;
    if (!Accepted(common::ReadIndexedBmp(path, bmp, false), path))
        return false;
    const std::vector<std::uint8_t>& pixels = bmp.pixels;
    const std::int64_t w = bmp.width, ht = bmp.height;
    std::int64_t x0 = x, y0 = y;
    // For example, corner 3 with (99, 49) and a 20 × 10 picture gives x0 = 80 and y0 = 40, so the
    // picture covers columns 80..99 and rows 40..49.
    if (corner == 1 || corner == 3)
        x0 = x0 + 1 - w;
    if (corner == 2 || corner == 3)
        y0 = y0 + 1 - ht;
    for (std::int64_t j = 0; j < ht; ++j) {
        const std::int64_t my = y0 + j;
        if (my < 0 || my >= m.height)
            continue;
        // A negative x0 starts at column −x0 to clip the left side; the loop stops at the model's
        // right edge.
        for (std::int64_t i = std::max<std::int64_t>(0, -x0); i < w && x0 + i < m.width; ++i)
            SetPixelColour(m, PixelIndex(m, x0 + i, my), pixels[static_cast<std::size_t>(j * w + i)]);
    }
    return true;
}

} // namespace dralo
