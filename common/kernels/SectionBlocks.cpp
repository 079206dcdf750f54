// Reading a bitmap section and covering its pixels with rectangles.
#include "common/kernels/SectionBlocks.h"

#include "common/core/EngineError.h"
#include "common/core/IndexedBmp.h"
#include "common/core/KeywordLineReader.h"
#include "common/core/NumberText.h"
#include "common/core/SectionFileKeys.h"
#include "common/kernels/ArrangeBlocks.h"
#include "common/kernels/CavityRules.h"
#include "common/kernels/CellBoxes.h"
#include "common/kernels/SectionModel.h"
#include "platform/core/Text1252.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace kernels {

namespace {

using common::SectionFileKey;

// The message of a refused bitmap, naming the file.
common::EngineError SectionBitmapError(common::BmpStatus status, const std::string& path)
{
    // Each bitmap status becomes its own error: CannotOpen and NoBmp become file-open errors and
    // OutOfMemory a memory error. TooLarge gets a size message, and any other status gets the
    // format message.
    common::ErrorContext context;
    context.path = path;
    switch (status) {
    case common::BmpStatus::CannotOpen:
    case common::BmpStatus::NoBmp:
        return common::EngineError::FileOpen(path);
    case common::BmpStatus::OutOfMemory:
        return common::EngineError::Memory(path);
    case common::BmpStatus::TooLarge:
        return common::EngineError(kErrorSectionRefused, std::move(context),
                                   "Bitmap size too large.\n" + path);
    default:
        break;
    }
    return common::EngineError(kErrorSectionRefused, std::move(context),
                               "Not a (uncompressed or 8-bit RLE compressed) 256 colour .BMP file\n" + path);
}

// What a data file read gives: its title, bitmap name and pixel size, and
// its colours over those it started from.
struct SectionFileRead {
    // The has flags record that a key appeared at all, so the caller lets the file's bitmap name
    // or pixel size stand over its defaults only then.
    std::string title;
    std::string bitmapName;
    bool hasBitmapName = false;
    double pixelSize = 0.0;
    bool hasPixelSize = false;
};

// Reads the data file's title, bitmap name, pixel size and colours; the
// line number of the first bad line, 0 when all were good, -1 when the file
// cannot be opened.
int ReadSectionDataFile(const std::string& path, SectionColours& colours, SectionFileRead& read)
{
    common::KeywordLineReader reader;
    if (!reader.Open(path))
        return -1;
    // Colour value lines that come before any colr= line go to colour 0.
    int key = -1;
    int colour = 0;
    for (;;) {
        const common::LineStatus status =
            reader.ReadKeywordLine(common::kSectionFileKeys, common::kKeyLength, key);
        if (status == common::LineStatus::End)
            return 0;
        if (status == common::LineStatus::Refused)
            return reader.LineCounter();
        // Lines for which the reader gives no key are passed over without failing the file.
        if (key < 0)
            continue;
        const char* p = reader.Value();
        double v = 0;
        switch (key) {
        case SectionFileKey("titl="):
            // The title is converted from CP1252 to UTF-8, then a backtick becomes CR and a tilde
            // LF, so "Top`~Edge" reads as "Top\r\nEdge".
            for (char ch : platform::Cp1252ToUtf8(reader.ValueView()))
                read.title += ch == '`' ? '\r' : ch == '~' ? '\n' : ch;
            break;
        case SectionFileKey("bmpf="):
            read.bitmapName = platform::Cp1252ToUtf8(reader.ValueView());
            read.hasBitmapName = true;
            break;
        case SectionFileKey("pixs="):
            // The pixel size is judged as a float. It must scan, stay finite as a float and be
            // above 0: 1e40 overflows to infinity and 1e-50 rounds to 0, and both refuse the line.
            // The float-rounded value is what is kept.
            if (!common::ScanDouble(p, v) || !std::isfinite(static_cast<float>(v)) ||
                !(static_cast<float>(v) > 0))
                return reader.LineCounter();
            read.pixelSize = static_cast<float>(v);
            read.hasPixelSize = true;
            break;
        case SectionFileKey("colr="):
            // The truncated value picks the colour that later value lines fill: 3.7 selects colour
            // 3, and -0.5 truncates to -0, which passes and selects colour 0. The name is cleared,
            // so the colour's name comes only from lines after this one.
            if (!common::ScanDouble(p, v) || std::trunc(v) < 0 || std::trunc(v) >= kSectionColourCount)
                return reader.LineCounter();
            colour = static_cast<int>(std::trunc(v));
            colours[static_cast<std::size_t>(colour)].name.clear();
            break;
        default:
            // Any other key sets a field of the current colour, and a value judged Bad refuses the
            // line.
            if (common::ReadSectionColourValue(key, p, reader.ValueView(),
                                               colours[static_cast<std::size_t>(colour)]) ==
                common::SectionValue::Bad)
                return reader.LineCounter();
            break;
        }
    }
}

// The bitmap's pixels and palette into the section, and its rectangles.
void TakeSectionBitmap(BitmapSection& s, const std::string& bitmapPath)
{
    common::IndexedBitmap bmp;
    const common::BmpStatus status = common::ReadIndexedBmp(bitmapPath, bmp, true);
    if (status != common::BmpStatus::Read)
        throw SectionBitmapError(status, bitmapPath);
    s.width = bmp.width;
    s.height = bmp.height;
    for (std::size_t i = 0; i < bmp.palette.size(); ++i) {
        s.colours[i].red = bmp.palette[i][0];
        s.colours[i].green = bmp.palette[i][1];
        s.colours[i].blue = bmp.palette[i][2];
    }
    // A colour is marked present only where some pixel uses its index; the palette alone does not
    // mark it.
    for (std::uint8_t p : bmp.pixels)
        s.colours[p].present = true;
    s.rects = CoverSectionPixels(bmp.width, bmp.height, bmp.pixels);
}

// The extension runs from the last dot, and only where that dot follows the last '/'. It is
// lowercased in ASCII: "dir.v2/FILE.DRL" gives ".drl", while "dir.v2/file" gives an empty string.
std::string LowerSectionExtension(const std::string& path)
{
    const std::size_t slash = path.find_last_of('/');
    const std::size_t dot = path.find_last_of('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return {};
    std::string ext = path.substr(dot);
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c); });
    return ext;
}

} // namespace

SectionStartup ReadSectionStartup(const std::string& startupDataFile)
{
    // An empty path gives the defaults. Reading goes into a copy, so a file that cannot be opened
    // or has a bad line leaves all defaults, not part of its colours.
    SectionStartup startup;
    if (startupDataFile.empty())
        return startup;
    SectionStartup read = startup;
    SectionFileRead file;
    if (ReadSectionDataFile(startupDataFile, read.colours, file) != 0)
        return startup;
    if (file.hasPixelSize)
        read.pixelSize = file.pixelSize;
    return read;
}

BitmapSection ReadBitmapSection(const std::string& path, const SectionStartup& startup)
{
    // The section starts from the startup colours and pixel size. A .drl file is read over them
    // and names its bitmap in its own folder with ".bmp" added: "a/b.drl" with bmpf=pic reads
    // "a/pic.bmp". Any other path is read as the bitmap itself.
    BitmapSection s;
    s.colours = startup.colours;
    s.pixelSize = startup.pixelSize;
    std::string bitmapPath = path;
    if (LowerSectionExtension(path) == ".drl") {
        SectionFileRead file;
        const int bad = ReadSectionDataFile(path, s.colours, file);
        if (bad < 0)
            throw common::EngineError::FileOpen(path);
        if (bad > 0)
            throw common::EngineError::Syntax(path, bad);
        if (!file.hasBitmapName) {
            common::ErrorContext context;
            context.path = path;
            throw common::EngineError(kErrorSectionRefused, std::move(context),
                                      "Key bmpf= missing in file " + path);
        }
        s.title = file.title;
        if (file.hasPixelSize)
            s.pixelSize = file.pixelSize;
        const std::size_t slash = path.find_last_of('/');
        bitmapPath = (slash == std::string::npos ? std::string() : path.substr(0, slash + 1)) +
                     file.bitmapName + ".bmp";
    }
    TakeSectionBitmap(s, bitmapPath);
    // Simple boundary and free simple cavity colours take their rule's coefficient as hglo where
    // it is positive; otherwise their hglo stays as read.
    for (SectionColour& c : s.colours)
        if (c.Type() == SectionColourType::SimpleBoundary ||
            c.Type() == SectionColourType::FreeSimpleCavity) {
            const double h = SurfaceRuleCoefficient(c.rule);
            if (h > 0)
                c.hglo = static_cast<float>(h);
        }
    return s;
}

std::vector<SectionRect> CoverSectionPixels(std::int32_t width, std::int32_t height,
                                            const std::vector<std::uint8_t>& pixels)
{
    // A width or height below 1 gives no rectangles.
    std::vector<SectionRect> rects;
    if (width < 1 || height < 1)
        return rects;
    // Rows run along the first axis of the cover, so a rectangle first takes
    // a row's run and then the rows below it.
    const std::size_t n[3] = {static_cast<std::size_t>(width), static_cast<std::size_t>(height), 1};
    const std::size_t first[3] = {0, 0, 0};
    const std::size_t last[3] = {n[0] - 1, n[1] - 1, 0};
    // covered is shared by all colours, and colours are covered one at a time in ascending order,
    // so the rectangles come grouped by colour. Colours that no pixel uses are never scanned.
    std::vector<bool> covered(pixels.size(), false);
    std::array<bool, kSectionColourCount> present{};
    for (std::uint8_t p : pixels)
        present[p] = true;
    for (int colour = 0; colour < kSectionColourCount; ++colour) {
        if (!present[static_cast<std::size_t>(colour)])
            continue;
        const auto open = [&](std::size_t i) { return !covered[i] && pixels[i] == colour; };
        const auto take = [&](std::size_t i) { covered[i] = true; };
        // emit returns true each time, so the cover of a colour runs until CoverCellsWithBoxes has
        // no open pixel left.
        const auto emit = [&](const CellBox& box) {
            rects.push_back({static_cast<std::int32_t>(box.lo[0]), static_cast<std::int32_t>(box.lo[1]),
                             static_cast<std::int32_t>(box.hi[0]), static_cast<std::int32_t>(box.hi[1]),
                             static_cast<std::uint8_t>(colour)});
            return true;
        };
        CoverCellsWithBoxes(n, first, last, open, take, emit);
    }
    return rects;
}

std::vector<std::int32_t> SectionGridLines(const std::vector<SectionRect>& rects, int axis,
                                           std::int32_t extent, int maxLines)
{
    // Grid lines fall on every rectangle edge plus 0 and extent. Each gap between edges is split
    // into the fewest equal parts no wider than step, which is extent/maxLines rounded up, with
    // maxLines below 1 taken as 1.
    std::vector<std::int32_t> edges = {0, extent};
    for (const SectionRect& r : rects) {
        edges.push_back(axis == 0 ? r.x0 : r.y0);
        edges.push_back(axis == 0 ? r.x1 : r.y1);
    }
    std::sort(edges.begin(), edges.end());
    edges.erase(std::unique(edges.begin(), edges.end()), edges.end());
    const std::int32_t step =
        std::max<std::int32_t>(1, (extent + std::max(maxLines, 1) - 1) / std::max(maxLines, 1));
    std::vector<std::int32_t> lines;
    for (std::size_t e = 0; e + 1 < edges.size(); ++e) {
        // Steps of at least one pixel: rounded, the lines stay apart.
        const std::int64_t a = edges[e], b = edges[e + 1];
        // The products are computed in 64 bits, so (b - a) * k cannot overflow for large extents.
        const std::int64_t parts = (b - a + step - 1) / step;
        for (std::int64_t k = 0; k < parts; ++k)
            lines.push_back(static_cast<std::int32_t>(a + ((b - a) * k + parts / 2) / parts));
    }
    lines.push_back(extent);
    return lines;
}

common::EngineError UnsupportedImportFormat(const std::string& path)
{
    common::ErrorContext context;
    context.path = path;
    return common::EngineError(kErrorSectionRefused, std::move(context),
                               "The format of this file is not supported:\n" + path);
}

BitmapSection ReadSectionForImport(const std::string& path, const std::string& programFolder)
{
    // Only .drl and .bmp files are imported. Without a program folder no startup file is read and
    // the defaults hold.
    const std::string ext = LowerSectionExtension(path);
    if (ext != ".drl" && ext != ".bmp")
        throw UnsupportedImportFormat(path);
    const std::string startup = programFolder.empty()
                                    ? std::string()
                                    : (std::filesystem::path(programFolder) / kSectionStartupFile).string();
    return ReadBitmapSection(path, ReadSectionStartup(startup));
}

common::EngineError TooManySectionBlocks(const std::string& path)
{
    common::ErrorContext context;
    context.path = path;
    return common::EngineError(kErrorSectionRefused, std::move(context),
                               std::string(kArrangeTooManyBlocksText) + "\n" + path);
}

SectionModelLines SectionModelGrid(const BitmapSection& section)
{
    SectionModelLines lines;
    lines.x = SectionGridLines(section.rects, 0, section.width, kSectionAxisCells);
    // The bitmap's rows run downwards, the y axis upwards.
    lines.y = SectionGridLines(section.rects, 1, section.height, kSectionAxisCells);
    for (std::int32_t& v : lines.y)
        v = section.height - v;
    std::reverse(lines.y.begin(), lines.y.end());
    return lines;
}

} // namespace kernels
