// The 8-bit bitmap writer: quantises a 24-bit picture and writes it as an
// uncompressed or RLE8 BMP file.
#include "common/core/ColourQuantizer.h"
#include "common/core/UserMessage.h"
#include "platform/core/Dib.h"
#include "platform/core/FileAccess.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <new>
#include <vector>

namespace common {
// Mode 0 writes uncompressed index rows and mode 1 RLE8. Any other mode, or a side outside
// 1..kMaxDibDimension, fails with EINVAL before quantising.
platform::FileSave WriteQuantizedBmp(const std::string& path, const BYTE* pixels, int width, int height,
                                     int colours, int mode, std::size_t stride)
{
    if (mode != 0 && mode != 1)
        return {.error = EINVAL};
    if (width <= 0 || height <= 0 || width > platform::kMaxDibDimension ||
        height > platform::kMaxDibDimension)
        return {.error = EINVAL};
    QuantizerResult q;
    // A failed quantisation is shown to the user and returned as ENOMEM.
    if (!QuantizeColours(QuantizerInput{pixels, width, height, stride}, colours, true, q)) {
        ShowUserMessage("Color quantization error!");
        return {.error = ENOMEM};
    }
    std::vector<BYTE> bits;
    try {
        if (mode == 0) {
            // Each row of width indexes is copied to the start of a row of DibRowBytes bytes; the
            // padding stays zero from assign.
            const std::size_t rowBytes = static_cast<std::size_t>(platform::DibRowBytes(width, 8));
            bits.assign(rowBytes * static_cast<std::size_t>(height), 0);
            for (int y = 0; y < height; ++y)
                std::copy_n(q.indexes.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width),
                            width, bits.data() + static_cast<std::size_t>(y) * rowBytes);
        } else {
            platform::EncodeRle8(q.indexes.data(), width, height, bits);
        }
    } catch (const std::bad_alloc&) {
        return {.error = ENOMEM};
    }

    // Each colour table entry is 4 bytes, so 256 colours take 1024 bytes, and the pixel bits start
    // after both headers and the table.
    const std::size_t tableBytes = 4 * static_cast<std::size_t>(colours);
    platform::BITMAPFILEHEADER fh;
    fh.bfType = platform::kBmpFileType;
    fh.bfOffBits = static_cast<DWORD>(platform::kFileHeaderSize + platform::kInfoHeaderSize + tableBytes);
    fh.bfSize = static_cast<DWORD>(fh.bfOffBits + bits.size());
    platform::BITMAPINFOHEADER ih;
    ih.biSize = platform::kInfoHeaderSize;
    ih.biWidth = width;
    ih.biHeight = height;
    ih.biPlanes = 1;
    ih.biBitCount = 8;
    ih.biCompression = mode == 1 ? platform::BI_RLE8 : platform::BI_RGB;
    ih.biSizeImage = static_cast<DWORD>(bits.size());
    ih.biClrUsed = ih.biClrImportant = static_cast<DWORD>(colours);

    // Zero-filled up to bfOffBits, so the fourth byte of every entry and any entries not copied
    // stay zero.
    std::vector<BYTE> file(fh.bfOffBits, 0);
    platform::EncodeFileHeader(fh, file.data());
    platform::EncodeInfoHeader(ih, file.data() + platform::kFileHeaderSize);
    // Exactly `colours` entries; those the quantiser did not fill stay black.
    for (std::size_t i = 0; i < q.palette.size(); ++i)
        for (int c = 0; c < 3; ++c)
            file[platform::kFileHeaderSize + platform::kInfoHeaderSize + 4 * i +
                 static_cast<std::size_t>(c)] = q.palette[i][static_cast<std::size_t>(c)];
    // Appended at bfOffBits, where the header says the bits begin.
    file.insert(file.end(), bits.begin(), bits.end());

    const std::string_view bytes(reinterpret_cast<const char*>(file.data()), file.size());
    // The whole file goes to WriteFileParts as one part, and its result is returned as it is.
    return platform::WriteFileParts(path, {bytes});
}

} // namespace common
