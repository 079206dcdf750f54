// Bitmap sections for the tests of their import: 8-bit bitmaps (and, to be
// refused, 24-bit ones) built byte by byte. Header-only; used by the tests,
// never by a program.
#pragma once
#include "platform/core/DibTypes.h"

#include <cstdint>
#include <string>
#include <vector>

namespace common::testing {

// An uncompressed bitmap of the pixels (top row first) with bitCount bits
// per pixel; 8 bits: palette entry i is (i, 255 - i, 2 i).
inline std::string SectionBmpBytes(std::int32_t w, std::int32_t h, const std::vector<std::uint8_t>& pixels,
                                   int bitCount = 8)
{
    const int paletteBytes = bitCount == 8 ? 256 * 4 : 0;
    const auto rowBytes = static_cast<std::size_t>(platform::DibRowBytes(w, bitCount));
    platform::BITMAPFILEHEADER fh;
    fh.bfType = platform::kBmpFileType;
    fh.bfOffBits = platform::kFileHeaderSize + platform::kInfoHeaderSize + paletteBytes;
    fh.bfSize = static_cast<DWORD>(fh.bfOffBits + rowBytes * static_cast<std::size_t>(h));
    platform::BITMAPINFOHEADER ih;
    ih.biSize = platform::kInfoHeaderSize;
    ih.biWidth = w;
    ih.biHeight = h;
    ih.biPlanes = 1;
    ih.biBitCount = static_cast<WORD>(bitCount);
    ih.biClrUsed = bitCount == 8 ? 256 : 0;
    std::string bytes(fh.bfSize, '\0');
    auto* out = reinterpret_cast<BYTE*>(bytes.data());
    platform::EncodeFileHeader(fh, out);
    platform::EncodeInfoHeader(ih, out + platform::kFileHeaderSize);
    for (int i = 0; i < paletteBytes / 4; ++i) {
        BYTE* e = out + platform::kFileHeaderSize + platform::kInfoHeaderSize + 4 * i;
        e[0] = static_cast<BYTE>(2 * i); // blue
        e[1] = static_cast<BYTE>(255 - i);
        e[2] = static_cast<BYTE>(i);
    }
    for (std::int32_t r = 0; r < h; ++r)
        for (std::int32_t x = 0; x < w; ++x) {
            const std::uint8_t v = pixels[static_cast<std::size_t>((h - 1 - r) * w + x)];
            for (int b = 0; b < bitCount / 8; ++b)
                out[fh.bfOffBits + static_cast<std::size_t>(r) * rowBytes +
                    static_cast<std::size_t>(x * bitCount / 8 + b)] = v;
        }
    return bytes;
}

} // namespace common::testing
