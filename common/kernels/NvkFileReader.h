// Reader of the steady block program's data file (".nvk") over a model of
// the block programs' shape: the title, the grid unit, the grid widths, the
// colours and their values, the blocks, the node, border-face and material
// boundary conditions and the area and element boxes, in three modes. Every
// value is checked before it is stored, so a bad line is a syntax error at
// that line and never a write outside an array; the bounds of blocks, node
// BCs and boxes are checked once more against the grid the whole file gives.
//
// The model (Model) has the fields the lines fill (title, gridUnit, axes,
// gridCapacity, colours, blocks, blockBase, insertionOrigin, nodeBcs,
// borderBcs, materialBcs, areas, elements) and, found through its namespace,
// GrowGridLineArrays, GrowBlockArray, GrowNodeBcArray, InitNodeBc,
// GrowBorderBcArray, InitBorderBc, GrowMaterialBcArray, InitMaterialBc and
// SetDisplayColour. The program (Program) adds what is its own:
//   - Program::Error, its error type (the kit's Syntax and Memory factories);
//   - TooManyBlocks(): the refusal of an inserted file whose blocks do not
//     fit beside the model's;
//   - Key(m, key, line): every other key of the table (the settings, the
//     view point, the report), throwing common::BadLine for a bad value;
//   - AfterRead(m): after a whole file was read (not an insert).
#pragma once
#include "common/core/KeyedLines.h"
#include "common/core/NumberText.h"
#include "common/kernels/AxisLines.h"
#include "common/kernels/ColourTypes.h"
#include "common/kernels/NvkKeys.h"
#include "platform/core/Text1252.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <new>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace kernels {

// The line a program's key handler reads: the values after the key, the
// same as text, and the line's number.
struct NvkLine {
    const char* values;
    std::string_view text;
    int number;
};

// Keys an inserted file contributes: colours, widths, blocks and its grid unit.
inline constexpr std::array<bool, kNvkKeyCount> kNvkInsertKeys =
    common::KeySubset<kNvkKeyCount>(kNvkKeys, "colr=crgb=type=nxwi=xwid=nywi=ywid=nzwi=zwid=nblk=blok=grun="
                                              "name=patt=lamb=epsi=temp=hglo=flux=tair=hcon=qcon=trad=rule="
                                              "con1=con2=con3=");

template <class Model, class Program> class NvkFileReader {
  public:
    NvkFileReader(Model& m, Program& program, const std::string& path, NvkReadMode mode)
        : m_model(m), m_program(program), m_path(path), m_mode(mode)
    {
    }
    // Opens the file; false when it cannot be read.
    bool Open() { return m_reader.Open(m_path); }
    // Opens the file's bytes, held in memory, instead (the path names them
    // in messages).
    bool OpenBytes(std::string bytes) { return m_reader.OpenBytes(std::move(bytes)); }
    // Reads every line; the program's error Syntax or Memory on failure.
    void Read();

  private:
    using Colour = std::remove_cvref_t<decltype(std::declval<Model&>().colours[0])>;
    using Block = std::remove_cvref_t<decltype(std::declval<Model&>().blocks[0])>;
    using NodeBc = std::remove_cvref_t<decltype(std::declval<Model&>().nodeBcs[0])>;
    using Area = std::remove_cvref_t<decltype(std::declval<Model&>().areas[0])>;
    static constexpr int kColours = static_cast<int>(std::tuple_size_v<decltype(Model::colours)>);
    static constexpr int kBoxes = static_cast<int>(std::tuple_size_v<decltype(Model::areas)>);

    bool Insert() const { return m_mode == NvkReadMode::Insert; }
    // Dispatches one line; false when it ends the reading.
    bool Handle(int key);
    void ColourLine(int key);
    void Width(int axis, bool isCount);
    void Blocks(int key);
    void NodeBcs(int key);
    void BorderBcs(int key);
    void MaterialBcs(int key);
    void Box(int key);
    void AfterLoop();
    // The line of the first record of the file that lies outside the grid
    // (0: none); such records go, so that the store never holds them.
    int CheckAgainstGrid();

    // Values of the current line.
    int Int()
    {
        int v = 0;
        if (!common::ScanInt(m_p, v))
            throw common::BadLine{};
        return v;
    }
    int IntIn(long long lo, long long hi)
    {
        const int v = Int();
        if (v < lo || v > hi)
            throw common::BadLine{};
        return v;
    }
    float Float()
    {
        float v = 0;
        if (!common::ScanFloat(m_p, v))
            throw common::BadLine{};
        return v;
    }
    std::string Text() const { return platform::Cp1252ToUtf8(m_reader.ValueView()); }
    static void Check(bool good)
    {
        if (!good)
            throw common::BadLine{};
    }
    Colour& CurrentColour()
    {
        Check(m_colour >= 0);
        return m_model.colours[static_cast<std::size_t>(m_colour)];
    }
    // A colour value goes into the current colour unless the colour keeps its
    // values while a file is inserted.
    template <typename T, typename V> void SetColourValue(T Colour::*field, V value)
    {
        Colour& c = CurrentColour();
        if (!c.keepOnInsert)
            c.*field = static_cast<T>(value);
    }

    Model& m_model;
    Program& m_program;
    const std::string& m_path;
    NvkReadMode m_mode;
    common::KeywordLineReader m_reader;
    const char* m_p = nullptr;

    int m_colour = -1, m_nodeBc = -1, m_borderBc = -1, m_materialBc = -1;
    std::size_t m_widthPos[3] = {};
    int m_fileBlocks = 0;         // n of the last `nblk`
    bool m_tooManyBlocks = false; // an inserted file's blocks do not fit beside the model's
    // The line that last wrote each block of the file, node BC and box (0: none).
    std::vector<int> m_blockLine;
    std::vector<int> m_nodeBcLine;
    int m_areaLine[kBoxes] = {}, m_elementLine[kBoxes] = {};
    // Insert: the file's own widths per axis, with their prefix sums once
    // asked for, and its grid unit (0 while not given).
    std::vector<float> m_insertWidths[3];
    std::vector<double> m_insertSums[3];
    bool m_insertAxis[3] = {};
    float m_insertGridUnit = 0;
};

template <class Model, class Program> void NvkFileReader<Model, Program>::Read()
{
    if (Insert()) {
        for (Colour& c : m_model.colours)
            c.keepOnInsert = c.inUse;
        m_model.blockBase = m_model.blocks.count;
    }
    const std::string_view keys =
        m_mode == NvkReadMode::Preview ? kNvkKeys.substr(0, (NvkKey("vwpt=") + 1) * kNvkKeyLength) : kNvkKeys;
    const common::KeyedRead end = common::ReadKeyedLines(
        m_reader, keys,
        [this](int key) { return !Insert() || kNvkInsertKeys[static_cast<std::size_t>(key)]; },
        [this](int key, const char* values) {
            m_p = values;
            return Handle(key);
        });
    const bool failed = end == common::KeyedRead::BadLine || end == common::KeyedRead::NoMemory;
    const int line = m_reader.LineCounter();
    m_reader.Close();
    // A block the file announced but never gave is an empty block of colour
    // 0, and refers to that colour as any block does.
    for (std::size_t b = 0; b < m_blockLine.size() && m_model.blockBase + b < m_model.blocks.count; ++b)
        if (m_blockLine[b] == 0)
            m_model.colours[0].inUse = 1;
    const int outsideLine = CheckAgainstGrid();
    if (Insert() && (failed || outsideLine != 0))
        m_model.blocks.count = m_model.blockBase; // a failed insert takes its blocks back out
    else
        AfterLoop();
    using Error = typename Program::Error;
    if (end == common::KeyedRead::NoMemory)
        throw Error::Memory();
    if (m_tooManyBlocks)
        throw m_program.TooManyBlocks();
    if (end == common::KeyedRead::BadLine)
        throw Error::Syntax(m_path, line);
    if (outsideLine != 0)
        throw Error::Syntax(m_path, outsideLine);
}

template <class Model, class Program> bool NvkFileReader<Model, Program>::Handle(int key)
{
    Model& m = m_model;
    switch (key) {
    case NvkKey("colr="):
    case NvkKey("crgb="):
    case NvkKey("type="):
    case NvkKey("name="):
    case NvkKey("patt="):
    case NvkKey("rule="):
        ColourLine(key);
        return true;
    case NvkKey("nxwi="):
    case NvkKey("nywi="):
    case NvkKey("nzwi="):
        Width((key - NvkKey("nxwi=")) / 2, true);
        return true;
    case NvkKey("xwid="):
    case NvkKey("ywid="):
    case NvkKey("zwid="):
        Width((key - NvkKey("xwid=")) / 2, false);
        return true;
    case NvkKey("nblk="):
    case NvkKey("blok="):
        Blocks(key);
        return true;
    case NvkKey("grun="): {
        const float u = Float();
        Check(u > 0);
        (Insert() ? m_insertGridUnit : m.gridUnit) = u;
        return true;
    }
    case NvkKey("nnbc="):
    case NvkKey("nbcd="):
    case NvkKey("nbty="):
    case NvkKey("nbte="):
    case NvkKey("nbpo="):
        NodeBcs(key);
        return true;
    case NvkKey("nbor="):
    case NvkKey("bori="):
    case NvkKey("bor1="):
    case NvkKey("bor2="):
    case NvkKey("bory="):
    case NvkKey("bort="):
    case NvkKey("borq="):
        BorderBcs(key);
        return true;
    case NvkKey("nmat="):
    case NvkKey("mati="):
    case NvkKey("matc="):
    case NvkKey("maty="):
    case NvkKey("matt="):
    case NvkKey("matp="):
        MaterialBcs(key);
        return true;
    case NvkKey("area="):
    case NvkKey("uval="):
    case NvkKey("uenf="):
        Box(key);
        return true;
    case NvkKey("titl="):
        // A long title comes in several lines, joined in order.
        for (char c : Text())
            m.title.push_back(c == '`' ? '\r' : c == '~' ? '\n' : c);
        return true;
    default:
        break;
    }
    if (key >= NvkKey("lamb=") && key <= NvkKey("trad=")) {
        static constexpr float Colour::*kFields[] = {
            &Colour::lambda,      &Colour::epsilon,     &Colour::temperature,
            &Colour::hGlobal,     &Colour::flux,        &Colour::airTemperature,
            &Colour::hConvective, &Colour::qConvective, &Colour::radiantTemperature};
        ColourLine(key);
        SetColourValue(kFields[key - NvkKey("lamb=")], Float());
        return true;
    }
    if (key >= NvkKey("con1=") && key <= NvkKey("con3=")) {
        static constexpr float Colour::*kFields[] = {&Colour::con1, &Colour::con2, &Colour::con3};
        ColourLine(key);
        SetColourValue(kFields[key - NvkKey("con1=")], Float());
        return true;
    }
    // The program's own keys: the settings, the view point (where a preview
    // ends) and the report.
    m_program.Key(m, key, NvkLine{m_p, m_reader.ValueView(), m_reader.LineCounter()});
    return key != NvkKey("vwpt=") || m_mode != NvkReadMode::Preview;
}

template <class Model, class Program> void NvkFileReader<Model, Program>::ColourLine(int key)
{
    switch (key) {
    case NvkKey("colr="): {
        m_colour = IntIn(0, kColours - 1);
        Colour& c = CurrentColour();
        c.inUse = 1;
        c.described = 1;
        if (!c.keepOnInsert)
            c.name.clear();
        return;
    }
    case NvkKey("crgb="): {
        const int r = IntIn(0, 255), g = IntIn(0, 255), b = IntIn(0, 255);
        Colour& c = CurrentColour();
        if (!c.keepOnInsert)
            SetDisplayColour(c, r, g, b);
        return;
    }
    case NvkKey("type="):
        SetColourValue(&Colour::type, IntIn(0, kColourTypeCount - 1));
        return;
    case NvkKey("rule="):
        SetColourValue(&Colour::rule, IntIn(0, kRuleCount - 1));
        return;
    case NvkKey("name="):
        SetColourValue(&Colour::name, Text());
        return;
    case NvkKey("patt="): {
        const int p = IntIn(0, INT32_MAX);
        SetColourValue(&Colour::pattern, p == 0 ? 1 : p);
        return;
    }
    default:
        CurrentColour(); // the property keys need a current colour
        return;
    }
}

template <class Model, class Program> void NvkFileReader<Model, Program>::Width(int axis, bool isCount)
{
    Model& m = m_model;
    auto& a = m.axes[static_cast<std::size_t>(axis)];
    if (isCount) {
        // An axis holds at most 65535 cells: more is a bad count, never a wrapped one.
        const int n = IntIn(1, static_cast<long long>(kNvkMaxCount16));
        m_widthPos[axis] = 0;
        if (Insert()) {
            m_insertWidths[axis].assign(static_cast<std::size_t>(n), 0.0f);
            m_insertSums[axis].clear();
            m_insertAxis[axis] = true;
            return;
        }
        if (static_cast<std::size_t>(n) > m.gridCapacity &&
            !GrowGridLineArrays(m, std::min(static_cast<std::size_t>(n) + 100, kNvkMaxCount16)))
            throw std::bad_alloc();
        a.n = static_cast<std::uint16_t>(n);
        // Cells whose width line is missing get width 0, not a stale value.
        std::fill(a.widths.begin(), a.widths.begin() + n, 0.0f);
        return;
    }
    const float w = Float();
    Check(w >= 0 && a.n != 0);
    std::size_t& pos = m_widthPos[axis];
    if (Insert()) {
        // A width beyond the count announced is a bad line, not a stray one.
        Check(m_insertAxis[axis] && pos < m_insertWidths[axis].size());
        m_insertWidths[axis][pos++] = w;
        m_insertSums[axis].clear();
        return;
    }
    Check(pos < a.n);
    a.widths[pos++] = w;
}

template <class Model, class Program> void NvkFileReader<Model, Program>::Blocks(int key)
{
    Model& m = m_model;
    if (key == NvkKey("nblk=")) {
        const int n = IntIn(1, static_cast<long long>(kNvkMaxCount16));
        const std::size_t count = std::size_t{m.blockBase} + static_cast<std::size_t>(n);
        // The count is 16-bit: more blocks is a bad count, never a wrapped
        // one; an inserted file that does not fit beside the model's blocks
        // says so.
        if (count > kNvkMaxCount16) {
            m_tooManyBlocks = Insert();
            throw common::BadLine{};
        }
        if (count > m.blocks.capacity && !GrowBlockArray(m, std::min(count + 1000, kNvkMaxCount16)))
            throw std::bad_alloc();
        // Blocks the file announces but never gives are empty, never stale.
        for (std::size_t b = m.blockBase; b < count; ++b)
            m.blocks[b] = Block{};
        m.blocks.count = static_cast<std::uint16_t>(count);
        m_fileBlocks = n;
        m_blockLine.assign(static_cast<std::size_t>(n), 0);
        return;
    }
    const int i = Int();
    const int c = Int();
    int v[6];
    for (int& x : v)
        x = Int();
    Check(i >= 0 && i < m_fileBlocks && c >= 0 && c < kColours);
    // The record is built whole before it is stored: a bad line leaves the
    // block as it was.
    Block b;
    b.colour = static_cast<std::uint8_t>(c);
    if (Insert()) {
        // Coordinates from the inserted file's own widths, about the insertion origin.
        for (int axis = 0; axis < 3; ++axis) {
            const std::vector<float>& w = m_insertWidths[axis];
            std::vector<double>& sums = m_insertSums[axis];
            Check(m_insertAxis[axis]);
            const int lo = v[2 * axis], hi = v[2 * axis + 1];
            Check(lo >= 0 && lo <= hi && static_cast<std::size_t>(hi) <= w.size());
            if (sums.empty()) {
                sums.resize(w.size() + 1);
                for (std::size_t k = 0; k < w.size(); ++k)
                    sums[k + 1] = sums[k] + w[k];
            }
            const double origin = m.insertionOrigin[axis];
            b.coord[2 * axis] = static_cast<float>(SnapToLengthQuantum(origin + sums[lo], 0.001));
            b.coord[2 * axis + 1] = static_cast<float>(SnapToLengthQuantum(origin + sums[hi], 0.001));
        }
    } else {
        // Indices as read; their bounds are checked against the grid once the
        // whole file is read, since blocks may come before the widths.
        for (int x : v)
            Check(x >= 0 && x <= static_cast<int>(kNvkMaxCount16));
        b.x1 = static_cast<std::uint16_t>(v[0]), b.x2 = static_cast<std::uint16_t>(v[1]);
        b.y1 = static_cast<std::uint16_t>(v[2]), b.y2 = static_cast<std::uint16_t>(v[3]);
        b.z1 = static_cast<std::uint16_t>(v[4]), b.z2 = static_cast<std::uint16_t>(v[5]);
    }
    m.blocks[std::size_t{m.blockBase} + static_cast<std::size_t>(i)] = b;
    m_blockLine[static_cast<std::size_t>(i)] = m_reader.LineCounter();
    m.colours[static_cast<std::size_t>(c)].inUse = 1;
}

template <class Model, class Program> void NvkFileReader<Model, Program>::NodeBcs(int key)
{
    Model& m = m_model;
    auto& list = m.nodeBcs;
    if (key == NvkKey("nnbc=")) {
        const int n = IntIn(0, common::kMaxListCount);
        if (static_cast<std::size_t>(n) > static_cast<std::size_t>(list.capacity) &&
            !GrowNodeBcArray(m, static_cast<std::size_t>(n) + 100))
            throw std::bad_alloc();
        // Announced rows are initialised, never stale.
        for (int k = 0; k < n; ++k)
            InitNodeBc(m, static_cast<std::size_t>(k));
        list.count = n;
        m_nodeBcLine.assign(static_cast<std::size_t>(n), 0);
        m_nodeBc = -1;
        return;
    }
    if (key == NvkKey("nbcd=")) {
        const int i = Int(), x = Int(), y = Int(), z = Int();
        Check(i >= 0 && i < list.count && x >= 0 && x <= m.axes[0].n && y >= 0 && y <= m.axes[1].n &&
              z >= 0 && z <= m.axes[2].n);
        NodeBc& r = list[static_cast<std::size_t>(i)];
        r.i = static_cast<std::uint16_t>(x), r.j = static_cast<std::uint16_t>(y),
        r.k = static_cast<std::uint16_t>(z);
        r.temperature = r.power = 0;
        m_nodeBc = i;
        m_nodeBcLine[static_cast<std::size_t>(i)] = m_reader.LineCounter();
        return;
    }
    Check(m_nodeBc >= 0);
    NodeBc& r = list[static_cast<std::size_t>(m_nodeBc)];
    if (key == NvkKey("nbty="))
        r.type = static_cast<std::uint8_t>(IntIn(0, 1));
    else if (key == NvkKey("nbte="))
        r.temperature = Float();
    else
        r.power = Float();
}

template <class Model, class Program> void NvkFileReader<Model, Program>::BorderBcs(int key)
{
    Model& m = m_model;
    auto& list = m.borderBcs;
    if (key == NvkKey("nbor=")) {
        const int n = IntIn(0, common::kMaxListCount);
        if (static_cast<std::size_t>(n) > static_cast<std::size_t>(list.capacity) &&
            !GrowBorderBcArray(m, static_cast<std::size_t>(n) + 50))
            throw std::bad_alloc();
        for (int k = 0; k < n; ++k)
            InitBorderBc(m, static_cast<std::size_t>(k));
        list.count = n;
        m_borderBc = -1;
        return;
    }
    if (key == NvkKey("bori=")) {
        const int i = IntIn(0, static_cast<long long>(list.count) - 1);
        InitBorderBc(m, static_cast<std::size_t>(i));
        m_borderBc = i;
        return;
    }
    Check(m_borderBc >= 0);
    auto& r = list[static_cast<std::size_t>(m_borderBc)];
    switch (key) {
    case NvkKey("bor1="):
        r.colour1 = static_cast<std::int16_t>(IntIn(-1, 255));
        break;
    case NvkKey("bor2="):
        r.colour2 = static_cast<std::int16_t>(IntIn(-1, 255));
        break;
    case NvkKey("bory="):
        r.type = static_cast<std::uint8_t>(IntIn(0, 1));
        break;
    case NvkKey("bort="):
        r.temperature = Float();
        break;
    default:
        r.flux = Float();
        break;
    }
}

template <class Model, class Program> void NvkFileReader<Model, Program>::MaterialBcs(int key)
{
    Model& m = m_model;
    auto& list = m.materialBcs;
    if (key == NvkKey("nmat=")) {
        const int n = IntIn(0, common::kMaxListCount);
        if (static_cast<std::size_t>(n) > static_cast<std::size_t>(list.capacity) &&
            !GrowMaterialBcArray(m, static_cast<std::size_t>(n) + 10))
            throw std::bad_alloc();
        for (int k = 0; k < n; ++k)
            InitMaterialBc(m, static_cast<std::size_t>(k));
        list.count = n;
        m_materialBc = -1;
        return;
    }
    if (key == NvkKey("mati=")) {
        const int i = IntIn(0, static_cast<long long>(list.count) - 1);
        InitMaterialBc(m, static_cast<std::size_t>(i));
        m_materialBc = i;
        return;
    }
    Check(m_materialBc >= 0);
    auto& r = list[static_cast<std::size_t>(m_materialBc)];
    switch (key) {
    case NvkKey("matc="):
        r.colour = static_cast<std::int16_t>(IntIn(-1, 255));
        break;
    case NvkKey("maty="):
        r.type = static_cast<std::uint8_t>(IntIn(0, 1));
        break;
    case NvkKey("matt="):
        r.temperature = Float();
        break;
    default:
        r.power = Float();
        break;
    }
}

template <class Model, class Program> void NvkFileReader<Model, Program>::Box(int key)
{
    Model& m = m_model;
    const int k = IntIn(0, kBoxes - 1);
    if (key == NvkKey("uenf=")) {
        double u = 0;
        Check(common::ScanDouble(m_p, u) && u >= 0);
        m.elements[static_cast<std::size_t>(k)].enforced = u;
        return;
    }
    int v[6];
    for (int axis = 0; axis < 3; ++axis) {
        v[2 * axis] = IntIn(0, m.axes[static_cast<std::size_t>(axis)].n);
        v[2 * axis + 1] = IntIn(v[2 * axis], m.axes[static_cast<std::size_t>(axis)].n);
    }
    Area& r = (key == NvkKey("area=") ? m.areas : m.elements)[static_cast<std::size_t>(k)];
    r.x1 = static_cast<std::uint16_t>(v[0]), r.x2 = static_cast<std::uint16_t>(v[1]);
    r.y1 = static_cast<std::uint16_t>(v[2]), r.y2 = static_cast<std::uint16_t>(v[3]);
    r.z1 = static_cast<std::uint16_t>(v[4]), r.z2 = static_cast<std::uint16_t>(v[5]);
    (key == NvkKey("area=") ? m_areaLine : m_elementLine)[k] = m_reader.LineCounter();
}

template <class Model, class Program> int NvkFileReader<Model, Program>::CheckAgainstGrid()
{
    Model& m = m_model;
    int first = 0;
    const auto note = [&first](int line) {
        if (line > 0 && (first == 0 || line < first))
            first = line;
    };
    const std::uint16_t n[3] = {m.axes[0].n, m.axes[1].n, m.axes[2].n};
    if (!Insert()) {
        bool outside = false;
        for (std::size_t b = 0; b < m_blockLine.size(); ++b) {
            const std::size_t index = std::size_t{m.blockBase} + b;
            if (index >= m.blocks.count)
                break;
            const Block& r = m.blocks[index];
            if (r.x1 > r.x2 || r.x2 > n[0] || r.y1 > r.y2 || r.y2 > n[1] || r.z1 > r.z2 || r.z2 > n[2]) {
                note(m_blockLine[b]);
                outside = true;
            }
        }
        if (outside)
            m.blocks.count = m.blockBase;
    }
    bool outsideBc = false;
    for (std::size_t b = 0; b < m_nodeBcLine.size() && b < static_cast<std::size_t>(m.nodeBcs.count); ++b) {
        const NodeBc& r = m.nodeBcs[b];
        if (r.i > n[0] || r.j > n[1] || r.k > n[2]) {
            note(m_nodeBcLine[b]);
            outsideBc = true;
        }
    }
    if (outsideBc)
        m.nodeBcs.count = 0;
    for (int k = 0; k < kBoxes; ++k)
        for (Area* r : {&m.areas[static_cast<std::size_t>(k)], &m.elements[static_cast<std::size_t>(k)]})
            if (r->x2 > n[0] || r->y2 > n[1] || r->z2 > n[2]) {
                note(r == &m.areas[static_cast<std::size_t>(k)] ? m_areaLine[k] : m_elementLine[k]);
                const double enforced = r->enforced;
                *r = Area{};
                r->enforced = enforced;
            }
    return first;
}

template <class Model, class Program> void NvkFileReader<Model, Program>::AfterLoop()
{
    Model& m = m_model;
    if (!Insert()) {
        m_program.AfterRead(m);
        return;
    }
    // Coordinates in the model's grid unit, spread about the insertion
    // origin, each on the length quantum of that unit again: a face meant to
    // meet a grid line of the model lies on that very line, and the insert
    // adds no sliver of a cell beside it.
    if (m_insertGridUnit > 0 && m_insertGridUnit != m.gridUnit) {
        const double scale = GridUnitScale(m_insertGridUnit, m.gridUnit);
        for (std::size_t b = m.blockBase; b < m.blocks.count; ++b)
            for (int k = 0; k < 6; ++k) {
                float& c = m.blocks[b].coord[k];
                const double origin = m.insertionOrigin[k / 2];
                c = static_cast<float>(SnapToLengthQuantum((c - origin) * scale + origin, kLengthQuantum));
            }
    }
}

} // namespace kernels
