// Reader of the Novelk data file: one handler per key of the key table, in
// three modes. Every value is checked before it is stored, so a bad line is a
// syntax error at that line and never a write outside an array; the bounds of
// blocks, node BCs and area boxes are checked once more against the grid the
// whole file gives.
#include "common/core/KeyedLines.h"
#include "common/core/NumberText.h"
#include "common/core/TempFiles.h"
#include "common/kernels/AxisLines.h"
#include "novelk/model/areas/Areas.h"
#include "novelk/model/files/DataFile.h"
#include "novelk/model/files/DataKeys.h"
#include "novelk/model/files/GraphicReportLine.h"
#include "novelk/model/store/EngineHost.h"
#include "novelk/model/store/Errors.h"
#include "novelk/model/store/RunState.h"
#include "novelk/model/store/SettingKeys.h"
#include "platform/core/Text1252.h"

#include <algorithm>
#include <array>
#include <new>
#include <optional>
#include <vector>


namespace novelk {

namespace {

// Keys an inserted file contributes: colours, widths, blocks and its grid unit.
constexpr std::array<bool, kDataKeyCount> kInsertKeys =
    common::KeySubset<kDataKeyCount>(kDataKeys, "colr=crgb=type=nxwi=xwid=nywi=ywid=nzwi=zwid=nblk=blok=grun="
                                                "name=patt=lamb=epsi=temp=hglo=flux=tair=hcon=qcon=trad=rule="
                                                "con1=con2=con3=");

class DataFileReader {
  public:
    DataFileReader(ModelStore& m, const ProgramParameters& parameters, const std::string& path, ReadMode mode)
        : m_model(m), m_parameters(parameters), m_path(path), m_mode(mode)
    {
    }
    // Opens the file; false when it cannot be read.
    bool Open() { return m_reader.Open(m_path); }
    // Reads every line; EngineError Syntax or Memory on failure.
    void Read();

  private:
    bool Insert() const { return m_mode == ReadMode::Insert; }
    // Dispatches one line; false when it ends the reading.
    bool Handle(int key);
    void Colour(int key);
    void Width(int axis, bool isCount);
    void Blocks(int key);
    void NodeBcs(int key);
    void BorderBcs(int key);
    void MaterialBcs(int key);
    void Box(int key);
    void GraphicReport();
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
    ColourRecord& CurrentColour()
    {
        Check(m_colour >= 0);
        return m_model.colours[static_cast<std::size_t>(m_colour)];
    }
    // A colour value goes into the current colour unless the colour keeps its
    // values while a file is inserted.
    template <typename T> void SetColourValue(T ColourRecord::*field, T value)
    {
        ColourRecord& c = CurrentColour();
        if (!c.keepOnInsert)
            c.*field = value;
    }

    ModelStore& m_model;
    const ProgramParameters& m_parameters;
    const std::string& m_path;
    ReadMode m_mode;
    common::KeywordLineReader m_reader;
    const char* m_p = nullptr;

    int m_colour = -1, m_nodeBc = -1, m_borderBc = -1, m_materialBc = -1;
    std::size_t m_widthPos[3] = {};
    int m_fileBlocks = 0; // n of the last `nblk`
    bool m_tooManyBlocks = false; // an inserted file's blocks do not fit beside the model's
    int m_graphicEntries = 0;
    // The line that last wrote each block of the file, node BC and box (0: none).
    std::vector<int> m_blockLine;
    std::vector<int> m_nodeBcLine;
    int m_areaLine[kAreaRecords] = {}, m_elementLine[kAreaRecords] = {};
    // Insert: the file's own widths per axis, with their prefix sums once
    // asked for, and its grid unit (0 while not given).
    std::vector<float> m_insertWidths[3];
    std::vector<double> m_insertSums[3];
    bool m_insertAxis[3] = {};
    float m_insertGridUnit = 0;
};

void DataFileReader::Read()
{
    if (Insert()) {
        for (ColourRecord& c : m_model.colours)
            c.keepOnInsert = c.inUse;
        m_model.blockBase = m_model.blocks.count;
    }
    const std::string_view keys =
        m_mode == ReadMode::Preview ? kDataKeys.substr(0, (Key("vwpt=") + 1) * kDataKeyLength) : kDataKeys;
    const common::KeyedRead end = common::ReadKeyedLines(
        m_reader, keys, [this](int key) { return !Insert() || kInsertKeys[static_cast<std::size_t>(key)]; },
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
    if (end == common::KeyedRead::NoMemory)
        throw EngineError::Memory();
    if (m_tooManyBlocks)
        throw EngineError::TooManyBlocks();
    if (end == common::KeyedRead::BadLine)
        throw EngineError::Syntax(m_path, line);
    if (outsideLine != 0)
        throw EngineError::Syntax(m_path, outsideLine);
}

bool DataFileReader::Handle(int key)
{
    ModelStore& m = m_model;
    switch (key) {
    case Key("colr="):
    case Key("crgb="):
    case Key("type="):
    case Key("name="):
    case Key("patt="):
    case Key("rule="):
        Colour(key);
        return true;
    case Key("nxwi="):
    case Key("nywi="):
    case Key("nzwi="):
        Width((key - Key("nxwi=")) / 2, true);
        return true;
    case Key("xwid="):
    case Key("ywid="):
    case Key("zwid="):
        Width((key - Key("xwid=")) / 2, false);
        return true;
    case Key("nblk="):
    case Key("blok="):
        Blocks(key);
        return true;
    case Key("vwpt="): {
        const float a = Float();
        const float b = Float();
        m.output.viewAzimuth = a;
        m.output.viewAltitude = b;
        return m_mode != ReadMode::Preview;
    }
    case Key("grun="): {
        const float u = Float();
        Check(u > 0);
        (Insert() ? m_insertGridUnit : m.gridUnit) = u;
        return true;
    }
    case Key("nnbc="):
    case Key("nbcd="):
    case Key("nbty="):
    case Key("nbte="):
    case Key("nbpo="):
        NodeBcs(key);
        return true;
    case Key("nbor="):
    case Key("bori="):
    case Key("bor1="):
    case Key("bor2="):
    case Key("bory="):
    case Key("bort="):
    case Key("borq="):
        BorderBcs(key);
        return true;
    case Key("nmat="):
    case Key("mati="):
    case Key("matc="):
    case Key("maty="):
    case Key("matt="):
    case Key("matp="):
        MaterialBcs(key);
        return true;
    case Key("area="):
    case Key("uval="):
    case Key("uenf="):
        Box(key);
        return true;
    case Key("titl="):
        // A long title comes in several lines, joined in order.
        for (char c : Text())
            m.title.push_back(c == '`' ? '\r' : c == '~' ? '\n' : c);
        return true;
    case Key("naue="):
        m.report.elementName = Text();
        return true;
    case Key("rptu="): {
        const int f = IntIn(0, 1);
        m.report.transmittanceP = m.report.transmittanceQ = f;
        return true;
    }
    case Key("grep="):
        GraphicReport();
        return true;
    default:
        break;
    }
    if (key >= Key("lamb=") && key <= Key("trad=")) {
        static constexpr float ColourRecord::*kFields[] = {
            &ColourRecord::lambda,      &ColourRecord::epsilon,     &ColourRecord::temperature,
            &ColourRecord::hGlobal,     &ColourRecord::flux,        &ColourRecord::airTemperature,
            &ColourRecord::hConvective, &ColourRecord::qConvective, &ColourRecord::radiantTemperature};
        Colour(key);
        SetColourValue(kFields[key - Key("lamb=")], Float());
        return true;
    }
    if (key >= Key("con1=") && key <= Key("con3=")) {
        static constexpr float ColourRecord::*kFields[] = {&ColourRecord::con1, &ColourRecord::con2,
                                                           &ColourRecord::con3};
        Colour(key);
        SetColourValue(kFields[key - Key("con1=")], Float());
        return true;
    }
    // The scalar settings.
    const std::string_view name = kDataKeys.substr(static_cast<std::size_t>(key) * kDataKeyLength, kDataKeyLength);
    ForEachSettingTable(m, [this, name](auto table, auto& record) {
        if (const auto* e = common::FindKey(table, name))
            Check(common::ReadKeyValues(*e, m_p, record, m_parameters, common::ValueScan::AsField));
    });
    return true;
}

void DataFileReader::Colour(int key)
{
    switch (key) {
    case Key("colr="): {
        m_colour = IntIn(0, kColourCount - 1);
        ColourRecord& c = CurrentColour();
        c.inUse = 1;
        c.described = 1;
        if (!c.keepOnInsert)
            c.name.clear();
        return;
    }
    case Key("crgb="): {
        const int r = IntIn(0, 255), g = IntIn(0, 255), b = IntIn(0, 255);
        ColourRecord& c = CurrentColour();
        if (!c.keepOnInsert)
            SetDisplayColour(c, r, g, b);
        return;
    }
    case Key("type="):
        SetColourValue(&ColourRecord::type, IntIn(0, kColourTypeCount - 1));
        return;
    case Key("rule="):
        SetColourValue(&ColourRecord::rule, IntIn(0, kRuleCount - 1));
        return;
    case Key("name="):
        SetColourValue(&ColourRecord::name, Text());
        return;
    case Key("patt="): {
        const int p = IntIn(0, INT32_MAX);
        SetColourValue(&ColourRecord::pattern, p == 0 ? 1 : p);
        return;
    }
    default:
        CurrentColour(); // the property keys need a current colour
        return;
    }
}

void DataFileReader::Width(int axis, bool isCount)
{
    ModelStore& m = m_model;
    GridAxis& a = m.axes[static_cast<std::size_t>(axis)];
    if (isCount) {
        // An axis holds at most 65535 cells: more is a bad count, never a wrapped one.
        const int n = IntIn(1, static_cast<long long>(kMaxCount16));
        m_widthPos[axis] = 0;
        if (Insert()) {
            m_insertWidths[axis].assign(static_cast<std::size_t>(n), 0.0f);
            m_insertSums[axis].clear();
            m_insertAxis[axis] = true;
            return;
        }
        if (static_cast<std::size_t>(n) > m.gridCapacity &&
            !GrowGridLineArrays(m, std::min(static_cast<std::size_t>(n) + 100, kMaxCount16)))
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

void DataFileReader::Blocks(int key)
{
    ModelStore& m = m_model;
    if (key == Key("nblk=")) {
        const int n = IntIn(1, static_cast<long long>(kMaxCount16));
        const std::size_t count = std::size_t{m.blockBase} + static_cast<std::size_t>(n);
        // The count is 16-bit: more blocks is a bad count, never a wrapped
        // one; an inserted file that does not fit beside the model's blocks
        // says so.
        if (count > kMaxCount16) {
            m_tooManyBlocks = Insert();
            throw common::BadLine{};
        }
        if (count > m.blocks.capacity && !GrowBlockArray(m, std::min(count + 1000, kMaxCount16)))
            throw std::bad_alloc();
        // Blocks the file announces but never gives are empty, never stale.
        for (std::size_t b = m.blockBase; b < count; ++b)
            m.blocks[b] = BlockRecord{};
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
    Check(i >= 0 && i < m_fileBlocks && c >= 0 && c < kColourCount);
    // The record is built whole before it is stored: a bad line leaves the
    // block as it was.
    BlockRecord b;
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
            b.coord[2 * axis] = static_cast<float>(kernels::SnapToLengthQuantum(origin + sums[lo], 0.001));
            b.coord[2 * axis + 1] = static_cast<float>(kernels::SnapToLengthQuantum(origin + sums[hi], 0.001));
        }
    } else {
        // Indices as read; their bounds are checked against the grid once the
        // whole file is read, since blocks may come before the widths.
        for (int x : v)
            Check(x >= 0 && x <= static_cast<int>(kMaxCount16));
        b.x1 = static_cast<std::uint16_t>(v[0]), b.x2 = static_cast<std::uint16_t>(v[1]);
        b.y1 = static_cast<std::uint16_t>(v[2]), b.y2 = static_cast<std::uint16_t>(v[3]);
        b.z1 = static_cast<std::uint16_t>(v[4]), b.z2 = static_cast<std::uint16_t>(v[5]);
    }
    m.blocks[std::size_t{m.blockBase} + static_cast<std::size_t>(i)] = b;
    m_blockLine[static_cast<std::size_t>(i)] = m_reader.LineCounter();
    m.colours[static_cast<std::size_t>(c)].inUse = 1;
}

void DataFileReader::NodeBcs(int key)
{
    ModelStore& m = m_model;
    auto& list = m.nodeBcs;
    if (key == Key("nnbc=")) {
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
    if (key == Key("nbcd=")) {
        const int i = Int(), x = Int(), y = Int(), z = Int();
        Check(i >= 0 && i < list.count && x >= 0 && x <= m.axes[0].n && y >= 0 && y <= m.axes[1].n &&
              z >= 0 && z <= m.axes[2].n);
        NodeBcRecord& r = list[static_cast<std::size_t>(i)];
        r.i = static_cast<std::uint16_t>(x), r.j = static_cast<std::uint16_t>(y),
        r.k = static_cast<std::uint16_t>(z);
        r.temperature = r.power = 0;
        m_nodeBc = i;
        m_nodeBcLine[static_cast<std::size_t>(i)] = m_reader.LineCounter();
        return;
    }
    Check(m_nodeBc >= 0);
    NodeBcRecord& r = list[static_cast<std::size_t>(m_nodeBc)];
    if (key == Key("nbty="))
        r.type = static_cast<std::uint8_t>(IntIn(0, 1));
    else if (key == Key("nbte="))
        r.temperature = Float();
    else
        r.power = Float();
}

void DataFileReader::BorderBcs(int key)
{
    ModelStore& m = m_model;
    auto& list = m.borderBcs;
    if (key == Key("nbor=")) {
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
    if (key == Key("bori=")) {
        const int i = IntIn(0, static_cast<long long>(list.count) - 1);
        InitBorderBc(m, static_cast<std::size_t>(i));
        m_borderBc = i;
        return;
    }
    Check(m_borderBc >= 0);
    BorderFaceBcRecord& r = list[static_cast<std::size_t>(m_borderBc)];
    switch (key) {
    case Key("bor1="):
        r.colour1 = static_cast<std::int16_t>(IntIn(-1, 255));
        break;
    case Key("bor2="):
        r.colour2 = static_cast<std::int16_t>(IntIn(-1, 255));
        break;
    case Key("bory="):
        r.type = static_cast<std::uint8_t>(IntIn(0, 1));
        break;
    case Key("bort="):
        r.temperature = Float();
        break;
    default:
        r.flux = Float();
        break;
    }
}

void DataFileReader::MaterialBcs(int key)
{
    ModelStore& m = m_model;
    auto& list = m.materialBcs;
    if (key == Key("nmat=")) {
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
    if (key == Key("mati=")) {
        const int i = IntIn(0, static_cast<long long>(list.count) - 1);
        InitMaterialBc(m, static_cast<std::size_t>(i));
        m_materialBc = i;
        return;
    }
    Check(m_materialBc >= 0);
    MaterialBcRecord& r = list[static_cast<std::size_t>(m_materialBc)];
    switch (key) {
    case Key("matc="):
        r.colour = static_cast<std::int16_t>(IntIn(-1, 255));
        break;
    case Key("maty="):
        r.type = static_cast<std::uint8_t>(IntIn(0, 1));
        break;
    case Key("matt="):
        r.temperature = Float();
        break;
    default:
        r.power = Float();
        break;
    }
}

void DataFileReader::Box(int key)
{
    ModelStore& m = m_model;
    const int k = IntIn(0, kAreaRecords - 1);
    if (key == Key("uenf=")) {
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
    AreaRecord& r = (key == Key("area=") ? m.areas : m.elements)[static_cast<std::size_t>(k)];
    r.x1 = static_cast<std::uint16_t>(v[0]), r.x2 = static_cast<std::uint16_t>(v[1]);
    r.y1 = static_cast<std::uint16_t>(v[2]), r.y2 = static_cast<std::uint16_t>(v[3]);
    r.z1 = static_cast<std::uint16_t>(v[4]), r.z2 = static_cast<std::uint16_t>(v[5]);
    (key == Key("area=") ? m_areaLine : m_elementLine)[k] = m_reader.LineCounter();
}

void DataFileReader::GraphicReport()
{
    // Ten values or the line is passed over; the first eight such lines fill
    // the model's entries in order.
    if (m_graphicEntries < kGraphicReportEntries &&
        ReadGraphicReportLine(m_p, m_model.report.graphicReport[static_cast<std::size_t>(m_graphicEntries)]))
        ++m_graphicEntries;
}

int DataFileReader::CheckAgainstGrid()
{
    ModelStore& m = m_model;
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
            const BlockRecord& r = m.blocks[index];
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
        const NodeBcRecord& r = m.nodeBcs[b];
        if (r.i > n[0] || r.j > n[1] || r.k > n[2]) {
            note(m_nodeBcLine[b]);
            outsideBc = true;
        }
    }
    if (outsideBc)
        m.nodeBcs.count = 0;
    for (int k = 0; k < kAreaRecords; ++k)
        for (AreaRecord* r :
             {&m.areas[static_cast<std::size_t>(k)], &m.elements[static_cast<std::size_t>(k)]})
            if (r->x2 > n[0] || r->y2 > n[1] || r->z2 > n[2]) {
                note(r == &m.areas[static_cast<std::size_t>(k)] ? m_areaLine[k] : m_elementLine[k]);
                const double enforced = r->enforced;
                *r = AreaRecord{};
                r->enforced = enforced;
            }
    return first;
}

void DataFileReader::AfterLoop()
{
    ModelStore& m = m_model;
    if (Insert()) {
        // Coordinates in the model's grid unit, spread about the insertion origin.
        if (m_insertGridUnit > 0 && m_insertGridUnit != m.gridUnit) {
            const double scale = static_cast<double>(m_insertGridUnit) / m.gridUnit;
            for (std::size_t b = m.blockBase; b < m.blocks.count; ++b)
                for (int k = 0; k < 6; ++k) {
                    float& c = m.blocks[b].coord[k];
                    const double origin = m.insertionOrigin[k / 2];
                    c = static_cast<float>((c - origin) * scale + origin);
                }
        }
        return;
    }
    ComputeGridCoordinates(m);
    for (int k = 0; k < 3; ++k) {
        m.clipLo[k] = 0;
        m.clipHi[k] = m.axes[static_cast<std::size_t>(k)].n;
    }
    ComputeModelExtent(m);
    if (m_mode == ReadMode::Open) {
        ComputeAreas(m);
        ComputeElementUValues(m);
    }
}

} // namespace

void ReadDataFile(ModelStore& m, RunState& run, const ProgramParameters& parameters, const std::string& path,
                  ReadMode mode, EngineHost& host)
{
    if (mode == ReadMode::Insert) {
        DataFileReader reader(m, parameters, path, mode);
        // Open first: a file that cannot be read changes nothing.
        if (!reader.Open())
            throw EngineError::FileOpen(path);
        common::RemoveTempFiles(run.workFolder, {"tmp.sol", "tmp.flx", "tmp.vwf"});
        // A failed insert gives the model back whole: its colours, widths
        // and blocks as they were before the file's lines.
        std::optional<ModelStore> before;
        try {
            before.emplace(m);
        } catch (const std::bad_alloc&) {
            throw EngineError::Memory();
        }
        try {
            reader.Read();
        } catch (...) {
            m = std::move(*before);
            throw;
        }
        return;
    }
    ModelStore read = ReadModelFile(parameters, path, mode);
    if (mode != ReadMode::Preview)
        common::RemoveTempFiles(run.workFolder, {"tmp.sol", "tmp.flx", "tmp.vwf"});
    FreeWorkArrays(run, WorkGroup::CellsAndNodes, host);
    FreeWorkArrays(run, WorkGroup::Solver, host);
    m = std::move(read);
}

ModelStore ReadModelFile(const ProgramParameters& parameters, const std::string& path, ReadMode mode)
{
    ModelStore read;
    ResetModel(read, parameters);
    read.dataFilePath = path;
    DataFileReader reader(read, parameters, path, mode == ReadMode::Insert ? ReadMode::Open : mode);
    if (!reader.Open())
        throw EngineError::FileOpen(path);
    reader.Read();
    return read;
}

} // namespace novelk
