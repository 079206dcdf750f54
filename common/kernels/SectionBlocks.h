// A bitmap section (the section program's data file with its 8-bit bitmap,
// or a bare 8-bit bitmap) turned into rectangles of one colour each, for the
// block programs' Import Data: every pixel lies in exactly one rectangle of
// its colour, the runs of a colour merged into large rectangles, so a bitmap
// of a few layers gives a few blocks whatever its size. The pixel size and
// the colours' materials and boundary conditions come along as plain data;
// each program makes its own records of them.
#pragma once
#include "common/core/EngineError.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace kernels {

inline constexpr int kSectionColourCount = 256;

// The code of the refusals whose message is the section reader's own (a
// bitmap of another kind, a key missing, a format not supported): beyond
// the shared codes and every program's table, so that no program puts its
// own text in their place. A file that cannot be opened, a bad line and
// memory keep the shared codes, which each program words its own way.
inline constexpr int kErrorSectionRefused = 100;

// The kinds of colour a section knows (its file's `type` numbers).
enum class SectionColourType : std::int32_t {
    Material = 0,           // solid matter of conductivity `lamb`
    EquivalentMaterial = 1, // an air cavity as a material of equivalent conductivity
    SimpleBoundary = 2,     // surface temperature `temp` through `hglo`
    FreeCavity = 3,         // a cavity of unknown air temperature
    Sky = 4,                // surroundings of known air and radiant temperatures
    NoSky = 5,              // surroundings of known air temperature
    FreeSimpleCavity = 6,   // a cavity of unknown temperature through `hglo`
    TransparentMaterial = 7,
};

// One colour as the section describes it: the data file's keys by their
// names (the section program's start-up values where neither the start-up
// file nor the model's file gives one), its display colour from the
// bitmap's palette and whether any pixel has it. A surface rule (1..3 on a
// simple boundary) has already given `hglo` its value.
struct SectionColour {
    std::string name;
    std::int32_t patt = 16;
    std::int32_t type = 0; // SectionColourType
    std::int32_t rule = 0;
    float lamb = 1.0f, epsi = 0.9f, temp = 0.0f, hglo = 7.7f, flux = 0.0f, tair = 0.0f, hcon = 2.5f,
          qcon = 0.0f, trad = 0.0f, con1 = 0.025f, con2 = 0.73f, con3 = 0.333333f, tric = 10.0f;
    std::uint8_t red = 0, green = 0, blue = 0;
    bool present = false;

    SectionColourType Type() const { return static_cast<SectionColourType>(type); }
    bool IsBoundary() const { return type >= 2 && type <= 6; }
};

using SectionColours = std::array<SectionColour, kSectionColourCount>;

// Pixels x0..x1-1 of rows y0..y1-1 (rows counted from the top), all of one colour.
struct SectionRect {
    std::int32_t x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    std::uint8_t colour = 0;
};

struct BitmapSection {
    std::string title;
    std::int32_t width = 0, height = 0; // pixels
    double pixelSize = 0.001;           // metres
    SectionColours colours;
    std::vector<SectionRect> rects;
};

// What a section starts from before its own file: the section program's
// start-up colours and pixel size.
struct SectionStartup {
    SectionColours colours;
    double pixelSize = 0.001;
};

// The built-in start-up values, then the colours and pixel size of the
// start-up data file when one is given and can be read (a missing or bad
// file keeps the built-in values: the start-up file is optional).
SectionStartup ReadSectionStartup(const std::string& startupDataFile);

// Reads a section by the path's extension (without regard to case): ".drl",
// the data file and the bitmap its `bmpf` names beside it; any other, a
// bare bitmap with the start-up colours. Refusals are common::EngineError
// whose message names the file: one that cannot be opened, a data file's bad
// line or missing `bmpf`, a bitmap that is not an 8-bit one (uncompressed or
// RLE8), too large or damaged.
BitmapSection ReadBitmapSection(const std::string& path, const SectionStartup& startup);

// Covers the pixels (width x height, top row first, colour numbers) with
// rectangles of one colour each, in scan order: each rectangle grows along
// a row as far as its colour goes, then down while the whole run below is of
// its colour and not yet covered.
std::vector<SectionRect> CoverSectionPixels(std::int32_t width, std::int32_t height,
                                            const std::vector<std::uint8_t>& pixels);

// Positions of grid lines along one axis of extent pixels (0 and extent
// included), in whole pixels: every rectangle edge on the axis, and between
// two edges as many nearly even steps as keep the lines at most about
// maxLines, at pixel resolution where the axis allows it.
std::vector<std::int32_t> SectionGridLines(const std::vector<SectionRect>& rects, int axis,
                                           std::int32_t extent, int maxLines);

// The refusal of a file whose format no importer reads, naming the file.
common::EngineError UnsupportedImportFormat(const std::string& path);

} // namespace kernels
