// Our AVI writer: a RIFF file with one video stream of 8-bit frames, each
// frame RLE8-compressed or uncompressed and marked as a key frame, the index
// of the frames, and one colour table for every frame. Frames go to the file
// as they come, so that an export that stops early leaves a valid file of
// the frames written; Close writes the index and fills in the counts, the
// sizes and the colour table, which may grow while frames are written (a
// written frame only uses entries that were set before it). The file stays
// below a size limit, 1 GiB by default, which classic AVI readers accept.
#pragma once
#include "platform/core/DibTypes.h"
#include "platform/core/FileAccess.h"

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace platform {

enum class AviCompression { Rle8, Uncompressed };

struct AviStreamInfo {
    int width = 0;
    int height = 0;
    int framesPerSecond = 1;
    AviCompression compression = AviCompression::Rle8;
};

class AviWriter {
  public:
    static constexpr std::uint64_t kDefaultSizeLimit = std::uint64_t{1} << 30;
    static constexpr int kPaletteEntries = 256;

    explicit AviWriter(std::uint64_t sizeLimit = kDefaultSizeLimit) : m_limit(sizeLimit) {}
    ~AviWriter();
    AviWriter(const AviWriter&) = delete;
    AviWriter& operator=(const AviWriter&) = delete;

    // Creates the file and writes its headers; false when the geometry or
    // the frame rate is invalid or the file cannot be created. The file is
    // written under a fresh name beside `path` and takes its place on
    // closing (a link at `path` is replaced, never written through).
    bool Open(const std::string& path, const AviStreamInfo& info);
    bool IsOpen() const { return m_file != nullptr; }

    enum class FrameResult { Written, TooLarge, WriteFailed };
    // One frame of width x height palette indexes, bottom row first, rows
    // packed without padding. TooLarge, writing nothing, when the frame
    // would take the file past the size limit.
    FrameResult WriteFrame(const BYTE* indexes);
    // The colour table of all frames (at most 256 entries; the rest stay
    // black).
    void SetPalette(const std::vector<RGBQUAD>& entries);

    // Writes the index, the counts, sizes and colour table and closes the
    // file, which then takes the place of the path opened; false when any
    // write failed, and the file at that path is then left as it was.
    // Nothing when no file is open.
    bool Close();

    int FrameCount() const { return static_cast<int>(m_index.size()); }
    // How the file's write went: not opened where Open made no file (the
    // geometry refused, the file not made), else the errno value of the
    // first write, close or rename that failed (0 while none did).
    const FileSave& Outcome() const { return m_outcome; }
    // Bytes the file would have if it were closed now.
    std::uint64_t ClosedSize() const;

  private:
    struct IndexEntry {
        std::uint32_t offset;
        std::uint32_t size;
    };
    bool Put(const void* data, std::size_t size);
    // A write failed: its errno value is the outcome's.
    void Failed();
    bool PutAt(long position, const void* data, std::size_t size);

    std::uint64_t m_limit;
    std::unique_ptr<ReplacingFile> m_out;
    std::FILE* m_file = nullptr; // m_out's stream
    AviStreamInfo m_info;
    bool m_failed = false;
    FileSave m_outcome;
    std::uint64_t m_position = 0;
    std::uint32_t m_largestFrame = 0;
    std::vector<IndexEntry> m_index;
    std::vector<RGBQUAD> m_palette;
    std::vector<BYTE> m_frame;
};

} // namespace platform
