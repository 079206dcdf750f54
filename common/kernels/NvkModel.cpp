// The plain model of the ".nvk" file: the shared reader and lines over it.
#include "common/kernels/NvkModel.h"

#include "common/core/EngineError.h"
#include "common/core/KeyedLineWriter.h"
#include "common/kernels/BlockFileLines.h"
#include "common/kernels/NvkFileLines.h"
#include "common/kernels/NvkFileReader.h"
#include "platform/core/Text1252.h"

#include <limits>

namespace kernels {

namespace {

// Lets a boundary-condition list grow only while n fits in an int32_t, the lists' index type;
// larger n is refused before the array is asked for memory.
template <class Array> bool GrowNvkList(Array& a, std::size_t n)
{
    return n <= static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()) && a.Grow(n);
}

// Every line besides the model content is kept as written (in UTF-8).
class NvkModelKeys {
  public:
    using Error = common::EngineError;

    // A whole read inserts nothing, so it never refuses blocks that do not fit.
    static common::EngineError TooManyBlocks() { return common::EngineError::Memory(); }
    // Keeps a line that is not model content as a setting: the key's name found by its number, the
    // text turned from Windows-1252 to UTF-8, and the line number.
    static void Key(NvkModel& m, int key, const NvkLine& line)
    {
        m.settings.push_back({std::string(NvkKeyName(key)), platform::Cp1252ToUtf8(line.text), line.number});
    }
    // Runs after the whole file is read, so the grid coordinates come from the final widths.
    static void AfterRead(NvkModel& m) { ComputeGridCoordinates(m.axes); }
};

// First part of the written file: the grid unit, then every kept setting except view point lines,
// in the order they were read.
void NvkSettingsButViewPoint(common::KeyedLineWriter& out, const NvkModel& m)
{
    out.Line("grun=", m.gridUnit);
    for (const NvkSetting& s : m.settings)
        if (s.key != "vwpt=")
            out.Text(s.key, s.values);
}

// Third part, written after the colours part: only the last view point line, if there is one, then
// the boundary-condition lists and the boxes.
void NvkViewPointToBoxes(common::KeyedLineWriter& out, const NvkModel& m)
{
    if (const NvkSetting* view = FindNvkSetting(m, "vwpt="))
        out.Text(view->key, view->values);
    WriteNvkBoundaryConditions(out, m);
    WriteNvkBoxes(out, m);
}

// Numbers are written in an exact general form so they read back unchanged, and the three parts
// are written around the colours in this order.
constexpr BlockDataFileLayout<NvkModel> kNvkModelFile{common::RealForm::GeneralExact, NvkSettingsButViewPoint,
                                                      WriteNvkColours<NvkModel>, NvkViewPointToBoxes};

} // namespace

bool GrowGridLineArrays(NvkModel& m, std::size_t n)
{
    return GrowGridAxes(m.axes, m.gridCapacity, n);
}

bool GrowBlockArray(NvkModel& m, std::size_t n)
{
    // Block indices are 16-bit, so n above 65535 is refused.
    return n <= kNvkMaxCount16 && m.blocks.Grow(n);
}

bool GrowNodeBcArray(NvkModel& m, std::size_t n)
{
    return GrowNvkList(m.nodeBcs, n);
}

void InitNodeBc(NvkModel& m, std::size_t n)
{
    m.nodeBcs[n] = NvkNodeBc{};
}

bool GrowBorderBcArray(NvkModel& m, std::size_t n)
{
    return GrowNvkList(m.borderBcs, n);
}

void InitBorderBc(NvkModel& m, std::size_t n)
{
    m.borderBcs[n] = common::BorderFaceBcRecord{};
}

bool GrowMaterialBcArray(NvkModel& m, std::size_t n)
{
    return GrowNvkList(m.materialBcs, n);
}

void InitMaterialBc(NvkModel& m, std::size_t n)
{
    m.materialBcs[n] = common::MaterialBcRecord{};
}

// Each int is narrowed to eight bits, so a value outside 0..255 keeps only its low eight bits.
void SetDisplayColour(NvkColour& c, int red, int green, int blue)
{
    c.red = static_cast<std::uint8_t>(red);
    c.green = static_cast<std::uint8_t>(green);
    c.blue = static_cast<std::uint8_t>(blue);
}

void ReadNvkModel(NvkModel& m, const std::string& path)
{
    NvkModelKeys keys;
    // Open mode makes the file replace the model rather than add to it.
    NvkFileReader<NvkModel, NvkModelKeys> reader(m, keys, path, NvkReadMode::Open);
    if (!reader.Open())
        throw common::EngineError::FileOpen(path);
    reader.Read();
}

void ReadNvkModelBytes(NvkModel& m, std::string bytes, const std::string& path)
{
    NvkModelKeys keys;
    NvkFileReader<NvkModel, NvkModelKeys> reader(m, keys, path, NvkReadMode::Open);
    if (!reader.OpenBytes(std::move(bytes)))
        throw common::EngineError::FileOpen(path);
    reader.Read();
}

const NvkSetting* FindNvkSetting(const NvkModel& m, std::string_view key)
{
    // Searches from the end, so when a key repeats the last line wins: with two "vwpt=" lines, the
    // second is returned.
    for (auto s = m.settings.rbegin(); s != m.settings.rend(); ++s)
        if (s->key == key)
            return &*s;
    return nullptr;
}

std::string FormatNvkModel(const NvkModel& m)
{
    return kNvkModelFile.Format(m).Bytes();
}

common::KeyedLineWriter NvkModelLines(const NvkModel& m)
{
    return kNvkModelFile.Format(m);
}

void WriteNvkModel(const NvkModel& m, const std::string& path)
{
    NvkModelLines(m).SaveOrThrow(path);
}

} // namespace kernels
