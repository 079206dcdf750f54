// Allocation of packed DIBs within the size limits.
#include "platform/core/PackedDib.h"

#include "platform/core/Memory.h"

#include <new>

namespace platform {

// Returns a zeroed DIB with its header filled in, or null when a size, bit count or colour count
// is out of range, when the bits pass the image limit or the memory left, or when an allocation
// fails.
std::unique_ptr<PackedDib> PackedDib::Allocate(int width, int height, int bitCount, int colourEntries)
{
    if (width <= 0 || height <= 0 || width > kMaxDibDimension || height > kMaxDibDimension)
        return nullptr;
    if (bitCount != 1 && bitCount != 4 && bitCount != 8 && bitCount != 16 && bitCount != 24 && bitCount != 32)
        return nullptr;
    if (colourEntries < 0 || colourEntries > 256)
        return nullptr;
    // The bits are checked against AvailableMemory before anything is allocated, so an image too
    // large for the process is refused rather than attempted.
    const std::int64_t imageSize = DibRowBytes(width, bitCount) * height;
    // A header's size is held against the memory left before the bits are made.
    if (imageSize > kMaxDibImageBytes || static_cast<std::uint64_t>(imageSize) > AvailableMemory())
        return nullptr;
    auto dib = std::unique_ptr<PackedDib>(new (std::nothrow) PackedDib);
    if (!dib)
        return nullptr;
    try {
        // The header, then four bytes per colour entry (256 entries take 1024 bytes), then the
        // bits, all zero.
        dib->m_data.assign(kInfoHeaderSize + 4 * static_cast<std::size_t>(colourEntries) +
                               static_cast<std::size_t>(imageSize),
                           0);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
    BITMAPINFOHEADER* h = dib->Header();
    h->biSize = kInfoHeaderSize;
    h->biWidth = width;
    h->biHeight = height;
    h->biPlanes = 1;
    h->biBitCount = static_cast<WORD>(bitCount);
    h->biCompression = BI_RGB;
    h->biSizeImage = static_cast<DWORD>(imageSize);
    h->biClrUsed = static_cast<DWORD>(colourEntries);
    h->biClrImportant = static_cast<DWORD>(colourEntries);
    return dib;
}

} // namespace platform
