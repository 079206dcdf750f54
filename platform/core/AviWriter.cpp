// The AVI writer (see AviWriter.h). The file is laid out as
//
//   RIFF 'AVI '
//     LIST 'hdrl'  'avih' (main header)  LIST 'strl' ('strh' stream header, 'strf' format + colour table)
//     LIST 'movi'  '00dc' or '00db' frame chunks
//     'idx1'       one entry a frame: chunk id, key-frame flag, offset from 'movi', size
//
// with every header of fixed size, so that Close can fill in what is known
// only at the end.
#include "platform/core/AviWriter.h"

#include "platform/core/Dib.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>

namespace platform {
namespace {

// Positions in the file of the fields Close fills in.
constexpr long kRiffSize = 4;
// The avih data starts after the RIFF tag and size, 'AVI ', the hdrl LIST tag, size and fourcc,
// and the avih tag and size (8 + 4 + 12 + 8 bytes). Close fills three of its fields: bytes per
// second at +4, frames at +16 and largest frame at +28.
constexpr long kAvihData = 32;
// The 56 avih bytes end at 88, and the strl LIST header and the strh tag and size take 20 more.
// Close fills the stream length at +32 and the largest frame at +36.
constexpr long kStrhData = 108;
constexpr long kStrfData = 172;
// The colour table follows the info header in the strf data, so its offset depends on
// kInfoHeaderSize.
constexpr long kPalette = kStrfData + kInfoHeaderSize;
// This is the movi LIST's size field, after the 256 four-byte table entries and the 4-byte LIST
// tag. Open fails when its header bytes do not end exactly at kMoviStart, so offsets that disagree
// with the bytes written are never patched by Close.
constexpr long kMoviSize = kPalette + 4 * AviWriter::kPaletteEntries + 4;
constexpr std::uint64_t kMoviStart = kMoviSize + 8; // the first frame chunk
// The idx1 offsets and the movi size count from the 'movi' fourcc, so the first frame's offset is
// 4.
constexpr std::uint64_t kMoviFourcc = kMoviSize + 4;

constexpr std::uint32_t kAvifHasIndex = 0x10;
constexpr std::uint32_t kAviifKeyFrame = 0x10;

// Collects little-endian bytes in memory, so a whole header goes to the file in one Put.
class Bytes {
  public:
    void Tag(const char* fourcc) { m_data.insert(m_data.end(), fourcc, fourcc + 4); }
    void U32(std::uint32_t v)
    {
        for (int k = 0; k < 4; ++k)
            m_data.push_back(static_cast<BYTE>(v >> (8 * k)));
    }
    void U16(std::uint16_t v)
    {
        m_data.push_back(static_cast<BYTE>(v));
        m_data.push_back(static_cast<BYTE>(v >> 8));
    }
    void Zeros(std::size_t n) { m_data.insert(m_data.end(), n, 0); }
    const std::vector<BYTE>& Data() const { return m_data; }

  private:
    std::vector<BYTE> m_data;
};

std::uint32_t U32(std::uint64_t v)
{
    return static_cast<std::uint32_t>(v);
}

// Chunks start at even offsets, so an odd chunk takes a pad byte that its size field does not
// count: 1001 bytes occupy 1002.
std::uint64_t Padded(std::uint64_t size)
{
    return size + (size & 1);
}

} // namespace

AviWriter::~AviWriter()
{
    // An open file is committed here, so a writer dropped in the middle of an export leaves a file
    // of the frames already written.
    Close();
}

bool AviWriter::Put(const void* data, std::size_t size)
{
    // After the first failure every write is refused, so the outcome keeps the first error's
    // errno.
    if (m_failed || !m_file)
        return false;
    if (size > 0 && std::fwrite(data, 1, size, m_file) != size)
        Failed();
    // The position still grows after a failed write; m_failed stops all output from then on.
    m_position += size;
    return !m_failed;
}

bool AviWriter::PutAt(long position, const void* data, std::size_t size)
{
    if (m_failed || !m_file)
        return false;
    if (std::fseek(m_file, position, SEEK_SET) != 0 || std::fwrite(data, 1, size, m_file) != size)
        Failed();
    return !m_failed;
}

void AviWriter::Failed()
{
    // fwrite need not set errno, so EIO is recorded when errno is 0.
    m_outcome.error = errno != 0 ? errno : EIO;
    m_failed = true;
}

bool AviWriter::Open(const std::string& path, const AviStreamInfo& info)
{
    // Any file still open from an earlier Open is closed and committed first.
    Close();
    m_outcome = {};
    // A bad geometry or rate is refused before any file exists, and the outcome is EINVAL.
    if (info.width <= 0 || info.height <= 0 || info.width > kMaxDibDimension ||
        info.height > kMaxDibDimension || info.framesPerSecond <= 0) {
        m_outcome.error = EINVAL;
        return false;
    }
    m_out = std::make_unique<ReplacingFile>(path);
    m_outcome = m_out->Outcome();
    if (!m_out->IsOpen()) {
        m_out.reset();
        return false;
    }
    m_file = m_out->Stream();
    m_info = info;
    m_failed = false;
    m_position = 0;
    m_largestFrame = 0;
    m_index.clear();
    m_palette.assign(kPaletteEntries, RGBQUAD{});

    const bool rle = info.compression == AviCompression::Rle8;
    const std::uint32_t plainSize = U32(DibRowBytes(info.width, 8) * info.height);
    Bytes b;
    b.Tag("RIFF");
    b.U32(0);
    b.Tag("AVI ");
    b.Tag("LIST");
    // The hdrl list runs from its fourcc at offset 20 to the movi LIST tag at kMoviSize - 4.
    b.U32(U32(kMoviSize - 4 - 20));
    b.Tag("hdrl");
    b.Tag("avih");
    b.U32(56);
    // Microseconds per frame, truncated: 25 frames a second give 40000, and 3 give 333333.
    b.U32(U32(1000000 / info.framesPerSecond));
    b.U32(0); // bytes per second, set on closing
    b.U32(0);
    b.U32(kAvifHasIndex);
    b.U32(0); // frames, set on closing
    b.U32(0);
    b.U32(1);
    b.U32(0); // largest frame, set on closing
    b.U32(U32(info.width));
    b.U32(U32(info.height));
    b.Zeros(16);
    b.Tag("LIST");
    // The strl list runs from its fourcc at offset 96 to the same end.
    b.U32(U32(kMoviSize - 4 - 96));
    b.Tag("strl");
    b.Tag("strh");
    b.U32(56);
    b.Tag("vids");
    b.Tag(rle ? "mrle" : "DIB ");
    b.U32(0);
    b.U16(0);
    b.U16(0);
    b.U32(0);
    b.U32(1);                                   // scale
    b.U32(U32(info.framesPerSecond));           // rate
    b.U32(0);                                   // start
    b.U32(0);                                   // length, set on closing
    b.U32(0);                                   // largest frame, set on closing
    b.U32(0xFFFFFFFFu);                         // default quality
    b.U32(0);                                   // frames differ in size
    b.U16(0);
    b.U16(0);
    b.U16(static_cast<std::uint16_t>(info.width));
    b.U16(static_cast<std::uint16_t>(info.height));
    b.Tag("strf");
    b.U32(U32(kInfoHeaderSize + 4 * kPaletteEntries));
    b.U32(kInfoHeaderSize);
    b.U32(U32(info.width));
    b.U32(U32(info.height)); // bottom-up rows
    b.U16(1);
    b.U16(8);
    b.U32(rle ? BI_RLE8 : BI_RGB);
    b.U32(plainSize);
    b.U32(0);
    b.U32(0);
    b.U32(kPaletteEntries);
    b.U32(0);
    // The table is written as zeros here and replaced from m_palette in Close, so SetPalette may
    // come at any time before closing.
    b.Zeros(4 * kPaletteEntries); // colour table, set on closing
    b.Tag("LIST");
    b.U32(0); // movi size, set on closing
    b.Tag("movi");
    // On failure nothing is committed and the writer stays closed.
    if (!Put(b.Data().data(), b.Data().size()) || m_position != kMoviStart) {
        m_out.reset();
        m_file = nullptr;
        return false;
    }
    return true;
}

std::uint64_t AviWriter::ClosedSize() const
{
    // Adds the 8-byte idx1 tag and size and 16 bytes per index entry to the bytes written so far.
    return m_position + 8 + 16 * static_cast<std::uint64_t>(m_index.size());
}

AviWriter::FrameResult AviWriter::WriteFrame(const BYTE* indexes)
{
    if (!m_file || m_failed || !indexes)
        return FrameResult::WriteFailed;
    const int w = m_info.width, h = m_info.height;
    const bool rle = m_info.compression == AviCompression::Rle8;
    m_frame.clear();
    if (rle) {
        EncodeRle8(indexes, w, h, m_frame);
    } else {
        // Each row copies width bytes into a row padded to DibRowBytes; the padding stays zero.
        const std::size_t rowBytes = static_cast<std::size_t>(DibRowBytes(w, 8));
        m_frame.assign(rowBytes * static_cast<std::size_t>(h), 0);
        for (int y = 0; y < h; ++y)
            std::memcpy(m_frame.data() + rowBytes * static_cast<std::size_t>(y),
                        indexes + static_cast<std::size_t>(y) * static_cast<std::size_t>(w),
                        static_cast<std::size_t>(w));
    }
    const std::uint32_t size = U32(m_frame.size());
    const std::uint64_t chunk = 8 + Padded(size);
    // The frame's chunk and its own 16-byte index entry must both fit. TooLarge returns before any
    // write, so the file can still be closed normally.
    if (ClosedSize() + chunk + 16 > m_limit)
        return FrameResult::TooLarge;
    // The offset is taken before the header is written, relative to the movi fourcc.
    const std::uint32_t offset = U32(m_position - kMoviFourcc);
    Bytes header;
    header.Tag(rle ? "00dc" : "00db");
    header.U32(size);
    // The pad byte is added after the size is taken, so the chunk header holds the unpadded size.
    if (size & 1)
        m_frame.push_back(0);
    if (!Put(header.Data().data(), header.Data().size()) || !Put(m_frame.data(), m_frame.size()))
        return FrameResult::WriteFailed;
    m_index.push_back({offset, size});
    m_largestFrame = std::max(m_largestFrame, size);
    return FrameResult::Written;
}

void AviWriter::SetPalette(const std::vector<RGBQUAD>& entries)
{
    const std::size_t n = std::min<std::size_t>(entries.size(), kPaletteEntries);
    std::copy_n(entries.begin(), n, m_palette.begin());
    std::fill(m_palette.begin() + static_cast<std::ptrdiff_t>(n), m_palette.end(), RGBQUAD{});
}

bool AviWriter::Close()
{
    if (!m_file)
        return false;
    // movi ends where idx1 begins, so its end is measured before the index is written.
    const std::uint64_t moviEnd = m_position;
    Bytes index;
    index.Tag("idx1");
    index.U32(U32(16 * m_index.size()));
    for (const IndexEntry& e : m_index) {
        index.Tag(m_info.compression == AviCompression::Rle8 ? "00dc" : "00db");
        index.U32(kAviifKeyFrame);
        index.U32(e.offset);
        index.U32(e.size);
    }
    // A failed Put only sets m_failed; every PutAt below then does nothing and the commit is
    // skipped.
    Put(index.Data().data(), index.Data().size());
    const std::uint64_t fileEnd = m_position;

    Bytes riff, movi;
    riff.U32(U32(fileEnd - 8));
    movi.U32(U32(moviEnd - kMoviFourcc));
    std::vector<BYTE> table(4 * kPaletteEntries);
    // An RGBQUAD is stored blue, green, red, reserved; the reserved byte stays 0 from the vector's
    // zero fill.
    for (std::size_t i = 0; i < m_palette.size(); ++i) {
        table[4 * i] = m_palette[i].rgbBlue;
        table[4 * i + 1] = m_palette[i].rgbGreen;
        table[4 * i + 2] = m_palette[i].rgbRed;
    }
    const std::uint32_t frames = U32(m_index.size());
    const std::uint32_t largest = m_largestFrame;
    // An upper bound on the data rate: a largest frame of 5000 bytes at 25 fps gives 125000.
    const std::uint32_t perSecond = U32(std::uint64_t{largest} * static_cast<std::uint64_t>(m_info.framesPerSecond));
    Bytes u;
    u.U32(perSecond);
    u.U32(frames);
    u.U32(largest);
    const BYTE* f = u.Data().data();
    PutAt(kRiffSize, riff.Data().data(), 4);
    PutAt(kAvihData + 4, f, 4);
    PutAt(kAvihData + 16, f + 4, 4);
    PutAt(kAvihData + 28, f + 8, 4);
    PutAt(kStrhData + 32, f + 4, 4);
    PutAt(kStrhData + 36, f + 8, 4);
    PutAt(kPalette, table.data(), table.size());
    PutAt(kMoviSize, movi.Data().data(), 4);
    // Clearing m_file first makes a second Close return false, even when the commit fails.
    m_file = nullptr;
    const bool committed = !m_failed && m_out->Commit();
    // After a write failure the outcome keeps the errno recorded by Failed.
    if (!m_failed)
        m_outcome = m_out->Outcome();
    m_out.reset();
    return committed;
}

} // namespace platform
