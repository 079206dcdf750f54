// Reading the 256-colour bitmaps. The headers and palette are taken first,
// then the rows are decoded into a new buffer; only a complete decode
// reaches the caller's value.
#include "common/core/IndexedBmp.h"

#include "common/core/MemoryNeeds.h"

#include "platform/core/DibTypes.h"
#include "platform/core/FileAccess.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>

namespace common {

namespace {

using platform::BI_RGB;
using platform::BI_RLE8;
using platform::kFileHeaderSize;
using platform::kInfoHeaderSize;

struct IndexedBmpCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using IndexedBmpFile = std::unique_ptr<std::FILE, IndexedBmpCloser>;

// The file opened; null when it cannot be (an empty path, a folder, a pipe
// or a device: regular files only, and the open never waits).
IndexedBmpFile OpenIndexedBmpFile(const std::string& path)
{
    return IndexedBmpFile(path.empty() ? nullptr : platform::OpenRegularFile(path));
}

// Buffered reading of bytes from the pixel data on.
class BmpByteReader {
  public:
    explicit BmpByteReader(std::FILE* f) : m_file(f) {}
    // False at the end of the file.
    bool Get(std::uint8_t& b)
    {
        if (m_pos == m_end && !Refill())
            return false;
        b = m_buf[m_pos++];
        return true;
    }
    // Reads n bytes; false when the file ends before.
    bool Read(std::uint8_t* out, std::size_t n)
    {
        while (n > 0) {
            if (m_pos == m_end && !Refill())
                return false;
            const std::size_t k = std::min(n, m_end - m_pos);
            std::memcpy(out, m_buf.data() + m_pos, k);
            out += k;
            m_pos += k;
            n -= k;
        }
        return true;
    }
    bool Skip(std::size_t n)
    {
        std::uint8_t b;
        for (; n > 0; --n)
            if (!Get(b))
                return false;
        return true;
    }

  private:
    bool Refill()
    {
        m_pos = 0;
        m_end = std::fread(m_buf.data(), 1, m_buf.size(), m_file);
        return m_end > 0;
    }
    std::FILE* m_file;
    std::array<std::uint8_t, 1 << 16> m_buf{};
    std::size_t m_pos = 0, m_end = 0;
};

struct IndexedBmpHeader {
    platform::BITMAPFILEHEADER file;
    platform::BITMAPINFOHEADER info;
    std::int64_t fileSize = 0;
};

// Reads the two headers. NoBmp: no "BM" file; NotIndexed: a short header.
BmpStatus ReadIndexedBmpHeaders(std::FILE* f, IndexedBmpHeader& h)
{
    BYTE bytes[kFileHeaderSize + kInfoHeaderSize];
    const std::size_t got = std::fread(bytes, 1, sizeof bytes, f);
    if (got < 2 || platform::ReadLe16(bytes) != platform::kBmpFileType)
        return BmpStatus::NoBmp;
    if (got < sizeof bytes)
        return BmpStatus::NotIndexed;
    h.file = platform::DecodeFileHeader(bytes);
    h.info = platform::DecodeInfoHeader(bytes + kFileHeaderSize);
    if (std::fseek(f, 0, SEEK_END) != 0)
        return BmpStatus::NotIndexed;
    h.fileSize = std::ftell(f);
    return BmpStatus::Read;
}

bool IndexedKindAccepted(const IndexedBmpHeader& h, bool checkCompression)
{
    return h.info.biPlanes == 1 && h.info.biBitCount == 8 &&
           (!checkCompression || h.info.biCompression == BI_RGB || h.info.biCompression == BI_RLE8);
}

BmpStatus CheckIndexedBmpSize(const IndexedBmpHeader& h)
{
    if (h.info.biWidth > kMaxIndexedBmpSide || h.info.biHeight > kMaxIndexedBmpSide)
        return BmpStatus::TooLarge;
    if (h.info.biWidth < 1 || h.info.biHeight < 1)
        return BmpStatus::NotIndexed;
    return BmpStatus::Read;
}

// The palette entries as display colours (at most 256; 0 used means 256).
bool ReadIndexedPalette(std::FILE* f, const IndexedBmpHeader& h,
                        std::vector<std::array<std::uint8_t, 3>>& rgb)
{
    const std::uint32_t used = h.info.biClrUsed == 0 ? 256u : std::min<std::uint32_t>(h.info.biClrUsed, 256u);
    if (std::fseek(f, kFileHeaderSize + kInfoHeaderSize, SEEK_SET) != 0)
        return false;
    std::vector<std::uint8_t> bytes(used * 4u);
    if (std::fread(bytes.data(), 1, bytes.size(), f) != bytes.size())
        return false;
    rgb.resize(used);
    for (std::uint32_t i = 0; i < used; ++i)
        rgb[i] = {bytes[4 * i + 2], bytes[4 * i + 1], bytes[4 * i]}; // red, green, blue
    return true;
}

// Decodes the pixel data into w x h bytes, top row first. False when the
// data is cut short.
bool DecodeIndexedPixels(std::FILE* f, const IndexedBmpHeader& h, std::vector<std::uint8_t>& out)
{
    const std::int64_t w = h.info.biWidth, ht = h.info.biHeight;
    if (h.file.bfOffBits >= h.fileSize || std::fseek(f, static_cast<long>(h.file.bfOffBits), SEEK_SET) != 0)
        return false;
    BmpByteReader in(f);
    if (h.info.biCompression == BI_RGB) {
        const std::int64_t rowBytes = platform::DibRowBytes(w, 8);
        if (h.fileSize - h.file.bfOffBits < rowBytes * ht)
            return false;
        for (std::int64_t r = 0; r < ht; ++r)
            if (!in.Read(out.data() + (ht - 1 - r) * w, static_cast<std::size_t>(w)) ||
                !in.Skip(static_cast<std::size_t>(rowBytes - w)))
                return false;
        return true;
    }
    // RLE8: r counts file rows (0 = the bottom row), x the pixels of the row.
    std::int64_t r = 0, x = 0;
    auto nextRow = [&] {
        ++r;
        x = 0;
    };
    auto put = [&](std::uint8_t v) {
        if (x < w)
            out[static_cast<std::size_t>((ht - 1 - r) * w + x)] = v;
        ++x;
    };
    while (r < ht) {
        std::uint8_t count, value;
        if (!in.Get(count) || !in.Get(value))
            return false;
        if (count > 0) {
            for (int i = 0; i < count && x < w; ++i)
                put(value);
            if (x >= w)
                nextRow();
        } else if (value == 0) { // end of line; ignored at the start of a row
            if (x > 0)
                nextRow();
        } else if (value == 1) { // end of bitmap
            return true;
        } else if (value == 2) { // delta: right and up
            std::uint8_t dx, dy;
            if (!in.Get(dx) || !in.Get(dy))
                return false;
            x += dx;
            r += dy;
            if (x >= w && r < ht)
                nextRow();
        } else { // absolute run, padded to a word
            for (int i = 0; i < value; ++i) {
                std::uint8_t b;
                if (!in.Get(b))
                    return false;
                if (x < w)
                    put(b);
            }
            if ((value & 1) && !in.Skip(1))
                return false;
            if (x >= w)
                nextRow();
        }
    }
    return true;
}

// Opens the file and reads its headers; Read when they are of an accepted
// kind (and, with checkSize, of an accepted size).
BmpStatus OpenIndexedBmp(const std::string& path, IndexedBmpFile& f, IndexedBmpHeader& h,
                         bool checkCompression, bool checkSize)
{
    f = OpenIndexedBmpFile(path);
    if (!f)
        return BmpStatus::CannotOpen;
    const BmpStatus s = ReadIndexedBmpHeaders(f.get(), h);
    if (s != BmpStatus::Read)
        return s;
    if (!IndexedKindAccepted(h, checkCompression))
        return BmpStatus::NotIndexed;
    return checkSize ? CheckIndexedBmpSize(h) : BmpStatus::Read;
}

} // namespace

BmpStatus CheckIndexedBmp(const std::string& path)
{
    IndexedBmpFile f;
    IndexedBmpHeader h;
    return OpenIndexedBmp(path, f, h, true, false);
}

BmpStatus ReadIndexedBmpPalette(const std::string& path, IndexedBitmap& out)
{
    IndexedBmpFile f;
    IndexedBmpHeader h;
    const BmpStatus s = OpenIndexedBmp(path, f, h, false, false);
    if (s != BmpStatus::Read)
        return s;
    return ReadIndexedPalette(f.get(), h, out.palette) ? BmpStatus::Read : BmpStatus::NotIndexed;
}

BmpStatus ReadIndexedBmp(const std::string& path, IndexedBitmap& out, bool withPalette)
{
    IndexedBmpFile f;
    IndexedBmpHeader h;
    const BmpStatus s = OpenIndexedBmp(path, f, h, true, true);
    if (s != BmpStatus::Read)
        return s;
    IndexedBitmap read;
    if (withPalette && !ReadIndexedPalette(f.get(), h, read.palette))
        return BmpStatus::NotIndexed;
    try {
        // A compressed file of a few bytes can give the largest size.
        const std::int64_t pixels = static_cast<std::int64_t>(h.info.biWidth) * h.info.biHeight;
        RequireAllocation(static_cast<std::uint64_t>(pixels));
        read.pixels.assign(static_cast<std::size_t>(pixels), 0);
    } catch (const std::bad_alloc&) {
        return BmpStatus::OutOfMemory;
    }
    if (!DecodeIndexedPixels(f.get(), h, read.pixels))
        return BmpStatus::NotIndexed;
    read.width = h.info.biWidth;
    read.height = h.info.biHeight;
    out = std::move(read);
    return BmpStatus::Read;
}

} // namespace common
