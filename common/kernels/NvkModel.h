// The steady block program's data file (".nvk") as plain records, for a
// program whose own model is of another kind and that converts it from or
// to such a file: the title, the grid unit and widths, the colours and their
// values, the blocks by grid-line indices, the three boundary-condition
// lists, the area and element boxes, and every other line the file holds
// (its settings, the view point, the report) by key as written.
#pragma once
#include "common/core/BoundaryRecords.h"
#include "common/core/KeyedLineWriter.h"
#include "common/core/RecordArray.h"
#include "common/kernels/ColourTypes.h"
#include "common/kernels/GridAxes.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kernels {

// A colour with the block programs' values (lengths in grid units, the
// values in the units of the file).
struct NvkColour {
    std::uint8_t red = 0, green = 0, blue = 0;
    std::uint8_t inUse = 0;     // a block or a `colr` line refers to it
    std::uint8_t described = 0; // a `colr` line gave its values
    std::int32_t type = kMaterial;
    std::int32_t rule = 0;
    std::string name; // UTF-8
    std::int32_t pattern = 16;
    float lambda = 1.0f, epsilon = 0.9f, temperature = 0.0f, hGlobal = 7.7f, flux = 0.0f,
          airTemperature = 0.0f, hConvective = 2.5f, qConvective = 0.0f, radiantTemperature = 0.0f;
    float con1 = 0.025f, con2 = 0.73f, con3 = 0.333333f;
    std::int32_t keepOnInsert = 0; // the reader's: never set by a whole read

    bool operator==(const NvkColour&) const = default;
};

// A box of cells x1..x2-1, y1..y2-1, z1..z2-1 (grid-line indices); a later
// block overwrites an earlier one cell by cell.
struct NvkBlock {
    std::uint8_t colour = 0;
    std::uint16_t x1 = 0, x2 = 0, y1 = 0, y2 = 0, z1 = 0, z2 = 0;
    float coord[6] = {}; // the reader's, for an inserted file
};

// A fixed temperature (type 0) or power (type 1, W) at the grid point i, j, k.
struct NvkNodeBc {
    std::uint8_t type = 0;
    std::uint16_t i = 0, j = 0, k = 0;
    float temperature = 0, power = 0;
};

// An area box (flat on one axis) or an element line (along one axis) by
// grid-line indices; an element's enforced U, W/(m².K), above 0 when set.
struct NvkBox {
    std::uint16_t x1 = 0, x2 = 0, y1 = 0, y2 = 0, z1 = 0, z2 = 0;
    double enforced = 0;
};

// A line of the file besides its model content: its key ("vwpt="), its
// values as written (UTF-8) and its line number (0 for one not read from a
// file).
struct NvkSetting {
    std::string key;
    std::string values;
    int line = 0;
};

struct NvkModel {
    std::string title; // may hold CR and LF
    GridAxes axes;
    std::uint16_t gridCapacity = 0;
    float gridUnit = 1.0f; // metres per grid unit
    std::array<NvkColour, 256> colours;
    common::RecordArray<NvkBlock, std::uint16_t> blocks;
    common::RecordArray<NvkNodeBc, std::int32_t> nodeBcs;
    common::RecordArray<common::BorderFaceBcRecord, std::int32_t> borderBcs;
    common::RecordArray<common::MaterialBcRecord, std::int32_t> materialBcs;
    std::array<NvkBox, 3> areas;    // A1..A3
    std::array<NvkBox, 3> elements; // U1..U3
    std::vector<NvkSetting> settings;
    // The reader's: where an inserted file's blocks start and go.
    std::uint16_t blockBase = 0;
    float insertionOrigin[3] = {};
};

// What the reader needs of the model's arrays: Grow keeps the records and
// never shrinks; false when the memory cannot be had or n exceeds the count.
bool GrowGridLineArrays(NvkModel& m, std::size_t n);
bool GrowBlockArray(NvkModel& m, std::size_t n);
bool GrowNodeBcArray(NvkModel& m, std::size_t n);
void InitNodeBc(NvkModel& m, std::size_t n);
bool GrowBorderBcArray(NvkModel& m, std::size_t n);
void InitBorderBc(NvkModel& m, std::size_t n);
bool GrowMaterialBcArray(NvkModel& m, std::size_t n);
void InitMaterialBc(NvkModel& m, std::size_t n);
void SetDisplayColour(NvkColour& c, int red, int green, int blue);

// Reads the file at path whole into m, whose colours hold the values a colour
// of the file starts from (none in use); the grid's coordinates computed.
// common::EngineError FileOpen when it cannot be read, Syntax at the first
// bad line (a block, node BC or box outside the file's grid at its line),
// Memory; m is then the caller's to discard.
void ReadNvkModel(NvkModel& m, const std::string& path);
// The same of the bytes of a file about to be written to path.
void ReadNvkModelBytes(NvkModel& m, std::string bytes, const std::string& path);

// The last line of the key ("vwpt="); nullptr when the file has none.
const NvkSetting* FindNvkSetting(const NvkModel& m, std::string_view key);

// The bytes of the model's file: the title, the grid unit, the settings but
// the view point, the grid widths, the colours in use, the blocks, the view
// point, the boundary-condition lists and the boxes; numbers that read back
// exactly, CRLF line ends, Windows-1252 text.
std::string FormatNvkModel(const NvkModel& m);
// The same as lines to write, with their refusal of a text the file cannot
// hold.
common::KeyedLineWriter NvkModelLines(const NvkModel& m);
// Writes them to path, replacing the file only once written whole;
// common::EngineError FileOpen when it cannot be written.
void WriteNvkModel(const NvkModel& m, const std::string& path);

} // namespace kernels
