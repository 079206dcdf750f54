// Bitmap sections for the tests and benchmarks of their import: 8-bit
// bitmaps (and, to be refused, 24-bit ones) built byte by byte, a layered
// wall, and the files Import Data refuses with the messages they give.
// Header-only; used by the tests and benchmarks, never by a program.
#pragma once
#include "platform/core/DibTypes.h"

#include <cstdint>
#include <fstream>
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

// A wall of four layers across 60 x 20 pixels: 2 pixels interior (colour
// 174), 40 brick (20), 16 insulation (21), 2 exterior (170).
inline std::string LayeredSectionBmp()
{
    std::vector<std::uint8_t> px;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 60; ++x)
            px.push_back(static_cast<std::uint8_t>(x < 2 ? 174 : x < 42 ? 20 : x < 58 ? 21 : 170));
    return SectionBmpBytes(60, 20, px);
}

// A file Import Data refuses and the message it gives.
struct ImportRefusal {
    std::string file;
    std::string message;
};

// Writes into folder (ending in "/") a section whose bitmap is missing, a
// bitmap that is none, a 24-bit bitmap, and a file of each of the
// unsupported names; returns each with its message.
inline std::vector<ImportRefusal> WriteImportRefusals(const std::string& folder,
                                                      const std::vector<std::string>& unsupported)
{
    const auto write = [&folder](const std::string& name, const std::string& bytes) {
        std::ofstream(folder + name, std::ios::binary) << bytes;
    };
    const std::string notBmp = "Not a (uncompressed or 8-bit RLE compressed) 256 colour .BMP file\n";
    write("lost.drl", "bmpf=nowhere\r\n");
    write("picture.Bmp", "BM and nothing of a bitmap after it");
    write("grey.bmp", SectionBmpBytes(2, 2, {1, 2, 3, 4}, 24));
    std::vector<ImportRefusal> cases = {
        {"lost.drl", "Failed to open file\n" + folder + "nowhere.bmp"},
        {"picture.Bmp", notBmp + folder + "picture.Bmp"},
        {"grey.bmp", notBmp + folder + "grey.bmp"},
    };
    for (const std::string& name : unsupported) {
        write(name, "anything");
        cases.push_back({name, "The format of this file is not supported:\n" + folder + name});
    }
    return cases;
}

} // namespace common::testing
