// The data-file reader: its three modes, the lines of each key and the steps
// after a clean read.
#include "common/core/KeywordLineReader.h"
#include "common/core/NumberText.h"
#include "parven/model/editing/BlockCommands.h"
#include "parven/model/editing/GridOperations.h"
#include "parven/model/files/DataFile.h"
#include "parven/model/files/DataKeys.h"
#include "parven/model/stl/StlFiles.h"
#include "parven/model/store/Errors.h"
#include "parven/model/store/SettingKeys.h"
#include "parven/model/values/UValues.h"
#include "platform/core/Text1252.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <system_error>
#include <vector>

namespace parven {

namespace {

// Parses a keyed data file into a model of its own and then finishes that model. ReadDataFile and
// ReadPreview open a KeywordLineReader, build a separate ShapeModel and pass it to ReadOpenedFile.
// ReadOpenedFile runs LineReader over the lines and then AfterRead. Only when both succeed is the
// result moved into the caller's model. Between lines, LineReader remembers which colour, block,
// border or material record the last selecting key chose; the value keys that follow write into
// that record. Count keys must come before the index keys that depend on them. Lengths are checked
// against the mesh only after the last line, once the final resolution is known.
enum class Mode { Open, Merge, Preview };

// The shortest line that describes one record of a counted list
// ("blok=0", "bori=0", "xwid=0" and a line end): a count above the file's
// size over it cannot be meant, and is refused before anything is allocated.
constexpr std::uintmax_t kShortestRecordLine = 7;

// p is taken by reference, so successive calls read successive fields of one line; the range test
// applies only after a successful scan.
bool ReadInt(const char*& p, int& v, int lo, int hi)
{
    return common::ScanInt(p, v) && v >= lo && v <= hi;
}

bool ReadReal(const char*& p, float& v)
{
    return common::ScanFloat(p, v);
}

// Text values are Windows-1252 on disk.
std::string TextValue(std::string_view bytes)
{
    // Names and titles are converted from their raw bytes; the number scanners are not used for
    // them.
    return platform::Cp1252ToUtf8(bytes);
}

class LineReader {
  public:
    // m_maxRecords bounds every count by the file's size. A 70-byte file allows 70 / 7 = 10
    // records, so a count of 11 is refused.
    LineReader(ShapeModel& m, Mode mode, std::uintmax_t fileSize)
        : m_m(m), m_mode(mode), m_maxRecords(fileSize / kShortestRecordLine)
    {
    }

    // Reads every line; false at the first bad one, whose number is then
    // BadLine(). A preview ends at the view angles once a block count was
    // read.
    bool ReadLines(common::KeywordLineReader& reader);
    // Set to each line's number before that line is handled, so after a false ReadLines it names
    // the failing line. After the fit check it names the line of the offending length.
    int BadLine() const { return m_badLine; }

  private:
    enum class Line { Good, Bad, End };

    // A length or coordinate, which must have a place in the surface mesh at
    // the resolution the whole file gives (its `reso` may follow them): each
    // new largest one is noted with its line, so that the first the final
    // resolution puts beyond the mesh is found after the last line.
    bool Length(float v)
    {
        const float size = std::fabs(v);
        if (m_largest.empty() || size > m_largest.back().first)
            m_largest.emplace_back(size, m_reader->LineCounter());
        // Always true, so the call can sit inside a line's && chain.
        return true;
    }
    Line Handle(int key, const char* p, std::string_view text);
    bool Colour(int key, const char* p, std::string_view text);
    bool Block(int key, const char* p, std::string_view text);
    bool Count(int key, const char* p);
    bool Grid(int key, const char* p);
    bool BorderBc(int key, const char* p);
    bool MaterialBc(int key, const char* p);
    bool Row(int key, const char* p);

    // A count of up to `most` records that the file can describe.
    bool ReadCount(const char*& p, int& n, int lo, std::uintmax_t most) const
    {
        // n >= lo is tested first and every lo used is 0 or 1, so the cast to unsigned never sees
        // a negative value.
        return common::ScanInt(p, n) && n >= lo && static_cast<std::uintmax_t>(n) <= std::min(most, m_maxRecords);
    }
    // Null until a colr= line selects a colour; a colour value key before that makes the line bad.
    ColourRecord* SelectedColour() { return m_colour < 0 ? nullptr : &m_m.colours[static_cast<std::size_t>(m_colour)]; }

    ShapeModel& m_m;
    Mode m_mode;
    std::uintmax_t m_maxRecords;
    // -1 means nothing has been selected yet. The indices are long long, so -1 and blockBase plus
    // an index both fit.
    int m_colour = -1;
    long long m_block = -1, m_borderBc = -1, m_materialBc = -1;
    long long m_fileBlocks = -1; // this file's `nblk`, -1 before it
    const common::KeywordLineReader* m_reader = nullptr;
    std::vector<std::pair<float, int>> m_largest; // rising sizes and their lines
    int m_badLine = 0;
    // Per block of the file: made by a count and not selected since.
    std::vector<bool> m_unselected;
    // The next width slot for each axis. Any of the three axis counts resets all three positions
    // to 0.
    std::size_t m_widthPosition[3] = {};
};

bool LineReader::ReadLines(common::KeywordLineReader& reader)
{
    // A preview matches lines only against its own key set, kPreviewKeys.
    const std::string_view keys = m_mode == Mode::Preview ? kPreviewKeys : kDataKeys;
    m_reader = &reader;
    int key = -1;
    for (common::LineStatus st; (st = reader.ReadKeywordLine(keys, common::kKeyLength, key)) != common::LineStatus::End;) {
        // The line number is recorded first, so both a refused line and a bad value report it.
        m_badLine = reader.LineCounter();
        if (st == common::LineStatus::Refused)
            return false;
        // In a merge, the keys MergeSkips names leave the model's own values alone.
        if (key < 0 || (m_mode == Mode::Merge && MergeSkips(key)))
            continue;
        const Line line = Handle(key, reader.Value(), reader.ValueView());
        if (line == Line::Bad)
            return false;
        if (line == Line::End)
            break;
    }
    // This runs after all lines because reso may follow the lengths. The sizes rise, so the first
    // entry that fails marks the earliest failing line.
    for (const auto& [size, line] : m_largest)
        if (!FitsTheMesh(size, m_m.settings.reso)) {
            m_badLine = line;
            return false;
        }
    // Blocks that were counted but never selected are fresh ones.
    for (std::size_t i = 0; i < m_unselected.size(); ++i)
        if (m_unselected[i])
            InitBlock(m_m, m_m.blockBase + i);
    return true;
}

LineReader::Line LineReader::Handle(int key, const char* p, std::string_view text)
{
    ShapeModel& m = m_m;
    // vwpt= is read in every mode. It ends a preview only after an nblk= line, so a preview has
    // both the blocks and the view angles.
    if (key == Key("vwpt=")) {
        if (!common::ReadKeyValues(*FindSettingKey("vwpt="), p, m.settings, ProgramParameters{}))
            return Line::Bad;
        return m_mode == Mode::Preview && m_fileBlocks >= 0 ? Line::End : Line::Good;
    }
    bool good = true;
    // Key numbers follow the table's order, so ranges select groups: every key up to bstl= is
    // either colr=, crgb= or a block key.
    if (key <= Key("bstl="))
        good = key == Key("colr=") || key == Key("crgb=") ? Colour(key, p, text) : Block(key, p, text);
    else if ((key >= Key("ctyp=") && key <= Key("trad=")) || (key >= Key("rule=") && key <= Key("con3=")) ||
             key == Key("swel="))
        good = Colour(key, p, text);
    else if (key >= Key("nxwi=") && key <= Key("z0gr="))
        good = Grid(key, p);
    else if (key >= Key("nbor=") && key <= Key("borq="))
        good = BorderBc(key, p);
    else if (key >= Key("nmat=") && key <= Key("matp="))
        good = MaterialBc(key, p);
    else if (key == Key("area=") || key == Key("uval="))
        good = Row(key, p);
    else if (key == Key("titl=")) {
        // In a title line, a backquote stands for CR and a tilde for LF. Successive titl= lines
        // are appended, so one title can span several lines.
        std::string part = TextValue(text);
        std::replace(part.begin(), part.end(), '`', '\r');
        std::replace(part.begin(), part.end(), '~', '\n');
        m.title += part;
    } else if (key == Key("anob=")) {
        float v = 0;
        // anob= is only checked to be a non-negative number; its value is not kept. The same holds
        // for elno= below with 0 or 1.
        good = ReadReal(p, v) && v >= 0;
    } else if (key == Key("elno=")) {
        int v = 0;
        good = ReadInt(p, v, 0, 1);
    } else if (key == Key("vwfc=") || key == Key("rays=")) {
        // Accepted and ignored.
    } else {
        // Any remaining key is looked up as a setting by its own text, the key-th slice of
        // kDataKeys. A key with no setting entry makes the line bad.
        const SettingKey* setting = FindSettingKey(kDataKeys.substr(static_cast<std::size_t>(key) * common::kKeyLength,
                                                                    common::kKeyLength));
        good = setting && common::ReadKeyValues(*setting, p, m.settings, ProgramParameters{});
    }
    return good ? Line::Good : Line::Bad;
}

bool LineReader::Colour(int key, const char* p, std::string_view text)
{
    if (key == Key("colr=")) {
        int c = 0;
        if (!ReadInt(p, c, 0, kColourCount - 1))
            return false;
        // Selecting a colour clears its name, so a colour whose lines carry no cnam= ends up
        // unnamed.
        m_colour = c;
        // A merge keeps the name of a colour the model uses.
        if (!m_m.colours[static_cast<std::size_t>(c)].protect)
            m_m.colours[static_cast<std::size_t>(c)].name.clear();
        return true;
    }
    ColourRecord* selected = SelectedColour();
    if (!selected)
        return false;
    // A protected colour's lines are checked but change nothing.
    ColourRecord scratch;
    // A protected colour's lines still pass every range check and can fail the read, but they
    // write into scratch.
    ColourRecord& c = selected->protect ? scratch : *selected;
    int v = 0;
    float f = 0;
    switch (key) {
    case Key("crgb="): {
        int rgb[3];
        if (!(ReadInt(p, rgb[0], 0, 255) && ReadInt(p, rgb[1], 0, 255) && ReadInt(p, rgb[2], 0, 255)))
            return false;
        SetDisplayColour(c, rgb[0], rgb[1], rgb[2]);
        return true;
    }
    case Key("ctyp="):
        // The comma expression assigns only after ReadInt succeeds and then yields true, so a bad
        // value leaves the field as it was.
        return ReadInt(p, v, 0, kColourTypeCount - 1) && ((c.type = v), true);
    case Key("cnam="):
        c.name = TextValue(text);
        return true;
    case Key("patt="):
        // Any non-negative pattern is accepted, but 0 is stored as 1.
        return ReadInt(p, v, 0, INT32_MAX) && ((c.pattern = std::max(v, 1)), true);
    case Key("csiz="):
        return ReadReal(p, f) && f > 0 && ((c.meshSize = f), true);
    case Key("rule="):
        return ReadInt(p, v, 0, kRuleCount - 1) && ((c.rule = v), true);
    case Key("swel="):
        // Only a value of exactly 1 turns swell on; any other number, 2 included, turns it off.
        return ReadReal(p, f) && ((c.swell = f == 1.0f), true);
    default:
        break;
    }
    float ColourRecord::*const values[] = {&ColourRecord::lamb, &ColourRecord::epsi, &ColourRecord::temp,
                                           &ColourRecord::hglo, &ColourRecord::flux, &ColourRecord::tair,
                                           &ColourRecord::hcon, &ColourRecord::qcon, &ColourRecord::trad};
    float ColourRecord::*const rules[] = {&ColourRecord::con1, &ColourRecord::con2, &ColourRecord::con3};
    // The remaining keys are picked by their offset: con1= to con3= index rules, the others index
    // values from lamb=. For example, con2= takes rules[1] and hcon= takes values[6].
    float ColourRecord::*field = key >= Key("con1=") ? rules[key - Key("con1=")] : values[key - Key("lamb=")];
    return ReadReal(p, f) && ((c.*field = f), true);
}

bool LineReader::Block(int key, const char* p, std::string_view text)
{
    ShapeModel& m = m_m;
    if (key == Key("nblk="))
        return Count(key, p);
    // bshw= is accepted and ignored.
    if (key == Key("bshw="))
        return true;
    if (key == Key("blok=")) {
        int i = 0;
        // Block indices are local to this file and are added to blockBase, so a merge appends the
        // file's blocks after the model's own. An index before nblk= or past its count is bad.
        if (m_fileBlocks < 0 || !common::ScanInt(p, i) || i < 0 || i >= m_fileBlocks)
            return false;
        m_block = static_cast<long long>(m.blockBase) + i;
        // Selecting a block resets it to its defaults and clears its flag, so the pass after the
        // last line does not reset it a second time.
        InitBlock(m, static_cast<std::size_t>(m_block));
        m_unselected[static_cast<std::size_t>(i)] = false;
        return true;
    }
    // Block value keys need a selected block.
    if (m_block < 0)
        return false;
    BlockRecord& b = m.blocks[static_cast<std::size_t>(m_block)];
    int v = 0;
    switch (key) {
    case Key("bclr="):
        return ReadInt(p, v, 0, kColourCount - 1) && ((b.colour = static_cast<std::uint8_t>(v)), true);
    case Key("bsol="):
        return ReadInt(p, v, 0, 2) && ((b.kind = static_cast<std::uint8_t>(v)), true);
    case Key("btyp="):
        return ReadInt(p, v, 0, 2) && ((b.form = static_cast<std::uint8_t>(v)), true);
    case Key("bshp="):
        return ReadInt(p, v, 0, 4) && ((b.shape = static_cast<std::uint8_t>(v)), true);
    case Key("bipt="):
        // An out-of-range point index here becomes 0 rather than failing the line.
        return common::ScanInt(p, v) && ((b.selectedPoint = static_cast<std::uint8_t>(v >= 0 && v <= 7 ? v : 0)), true);
    case Key("bpnt="): {
        float x, y, z;
        // The point index must be 0 to 7, and each coordinate is noted as a length for the mesh
        // fit check.
        if (!(ReadInt(p, v, 0, 7) && ReadReal(p, x) && ReadReal(p, y) && ReadReal(p, z) && Length(x) &&
              Length(y) && Length(z)))
            return false;
        b.points[v][0] = x;
        b.points[v][1] = y;
        b.points[v][2] = z;
        return true;
    }
    case Key("bstl="):
        // A name becomes a file's name: control bytes (a NUL among them)
        // cannot be part of one.
        if (std::any_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20; }))
            return false;
        // The file lies in the data file's folder or a subfolder of it, never
        // outside: a model from someone else names no file elsewhere.
        if (!StlNameStaysInFolder(TextValue(text)))
            return false;
        SetStlName(m, b, TextValue(text));
        return true;
    default:
        return false;
    }
}

// The counts: each makes its new records initialised ones.
bool LineReader::Count(int key, const char* p)
{
    ShapeModel& m = m_m;
    int n = 0;
    if (key == Key("nblk=")) {
        // The count must be at least 1, fit beside blockBase within 32 bits and stay within the
        // file-size bound.
        if (!ReadCount(p, n, 1, UINT32_MAX - m.blockBase))
            return false;
        const std::size_t count = std::size_t{m.blockBase} + static_cast<std::size_t>(n);
        // Capacity grows with 100 spare records. EngineError Memory aborts the read, and since the
        // reader fills a model of its own, the caller's model is untouched.
        if (m.blocks.capacity < count && !GrowBlockArray(m, count + 100))
            throw EngineError::Memory();
        // The records this count makes are initialised when they are
        // selected, or at the end of the lines.
        m_unselected.resize(m.blocks.count - std::min(m.blocks.count, m.blockBase));
        m_unselected.resize(static_cast<std::size_t>(n), true);
        // The count is set outright, so a smaller repeated count drops the records past it.
        m.blocks.count = static_cast<std::uint32_t>(count);
        m_fileBlocks = n;
        return true;
    }
    // Border and material counts share the axis-cell limit and the file-size bound.
    if (!ReadCount(p, n, 0, kMaxAxisCells))
        return false;
    const auto count = static_cast<std::size_t>(n);
    if (key == Key("nbor=")) {
        if (m.borderBcs.capacity < count && !GrowBorderBcArray(m, count + 50))
            throw EngineError::Memory();
        // Only records past the old count are initialised; the earlier ones keep what they were
        // given.
        for (std::size_t i = m.borderBcs.count; i < count; ++i)
            InitBorderBc(m, i);
        m.borderBcs.count = static_cast<std::uint32_t>(count);
    } else {
        if (m.materialBcs.capacity < count && !GrowMaterialBcArray(m, count + 10))
            throw EngineError::Memory();
        for (std::size_t i = m.materialBcs.count; i < count; ++i)
            InitMaterialBcRecord(m, i);
        m.materialBcs.count = static_cast<std::uint32_t>(count);
    }
    return true;
}

bool LineReader::Grid(int key, const char* p)
{
    ShapeModel& m = m_m;
    // x0gr=, y0gr= and z0gr= set the origin by their offset, and each is noted as a length.
    if (key >= Key("x0gr=")) {
        float v = 0;
        return ReadReal(p, v) && Length(v) && ((m.origin[key - Key("x0gr=")] = v), true);
    }
    if (key <= Key("nzwi=")) {
        int n = 0;
        if (!ReadCount(p, n, 0, kMaxAxisCells))
            return false;
        const auto count = static_cast<std::size_t>(n);
        // Capacity grows with 100 spare cells, but never beyond kMaxAxisCells + 1.
        if (m.gridCapacity < count && !SetGridCapacity(m, std::min(count + 100, kMaxAxisCells + 1)))
            throw EngineError::Memory();
        GridAxis& a = m.axes[static_cast<std::size_t>(key - Key("nxwi="))];
        a.n = static_cast<std::uint16_t>(count);
        // The first count widths are zeroed, so any width the file leaves out stays 0.
        std::fill(a.widths.begin(), a.widths.begin() + static_cast<std::ptrdiff_t>(count), 0.0f);
        std::fill(std::begin(m_widthPosition), std::end(m_widthPosition), 0);
        return true;
    }
    // xwid=, ywid= and zwid= fill their axis in order. A width that is negative or that comes
    // after the axis is full is bad.
    const int axis = key - Key("xwid=");
    GridAxis& a = m.axes[static_cast<std::size_t>(axis)];
    std::size_t& position = m_widthPosition[axis];
    float w = 0;
    if (!ReadReal(p, w) || w < 0 || !Length(w) || position >= a.n)
        return false;
    a.widths[position++] = w;
    return true;
}

bool LineReader::BorderBc(int key, const char* p)
{
    ShapeModel& m = m_m;
    if (key == Key("nbor="))
        return Count(key, p);
    int v = 0;
    if (key == Key("bori=")) {
        // Border indices are absolute and checked against the current count; selecting one resets
        // the record.
        if (!common::ScanInt(p, v) || v < 0 || static_cast<std::uint32_t>(v) >= m.borderBcs.count)
            return false;
        m_borderBc = v;
        InitBorderBc(m, static_cast<std::size_t>(v));
        return true;
    }
    if (m_borderBc < 0)
        return false;
    BorderFaceBcRecord& r = m.borderBcs[static_cast<std::size_t>(m_borderBc)];
    switch (key) {
    case Key("bor1="):
        // The colour may be -1 as well as 0 to 255.
        return ReadInt(p, v, -1, 255) && ((r.colour1 = static_cast<std::int16_t>(v)), true);
    case Key("bor2="):
        return ReadInt(p, v, -1, 255) && ((r.colour2 = static_cast<std::int16_t>(v)), true);
    case Key("bory="):
        return ReadInt(p, v, 0, 1) && ((r.type = static_cast<std::uint8_t>(v)), true);
    case Key("bort="):
        return ReadReal(p, r.temperature);
    default:
        // Every other key of the border range reads into flux.
        return ReadReal(p, r.flux);
    }
}

bool LineReader::MaterialBc(int key, const char* p)
{
    ShapeModel& m = m_m;
    if (key == Key("nmat="))
        return Count(key, p);
    int v = 0;
    if (key == Key("mati=")) {
        // Material indices are absolute and checked against the current count; selecting one
        // resets the record.
        if (!common::ScanInt(p, v) || v < 0 || static_cast<std::uint32_t>(v) >= m.materialBcs.count)
            return false;
        m_materialBc = v;
        InitMaterialBcRecord(m, static_cast<std::size_t>(v));
        return true;
    }
    if (m_materialBc < 0)
        return false;
    MaterialBcRecord& r = m.materialBcs[static_cast<std::size_t>(m_materialBc)];
    switch (key) {
    case Key("matc="):
        return ReadInt(p, v, -1, 255) && ((r.colour = static_cast<std::int16_t>(v)), true);
    case Key("maty="):
        return ReadInt(p, v, 0, 1) && ((r.type = static_cast<std::uint8_t>(v)), true);
    case Key("matt="):
        return ReadReal(p, r.temperature);
    default:
        // Every other key of the material range reads into power.
        return ReadReal(p, r.power);
    }
}

// An area (nine point coordinates) or a U-value row (six values).
bool LineReader::Row(int key, const char* p)
{
    int index = 0;
    float v[9];
    // Both keys pick one of three rows, 0 to 2. All numbers are read before anything is copied, so
    // a short line changes nothing.
    const int count = key == Key("area=") ? 9 : 6;
    if (!ReadInt(p, index, 0, 2))
        return false;
    for (int k = 0; k < count; ++k)
        if (!ReadReal(p, v[k]))
            return false;
    if (key == Key("area="))
        std::copy(v, v + 9, &m_m.areas[static_cast<std::size_t>(index)].points[0][0]);
    else
        std::copy(v, v + 6, m_m.uValues[static_cast<std::size_t>(index)].values);
    return true;
}

// The steps after a clean read.
void AfterRead(ShapeModel& m, const std::string& path, EngineHost& host)
{
    // Colour usage is marked once every block is in place.
    UpdateColourUsage(m);
    // Only the blocks from blockBase onward are finished, so in a merge the model's own blocks
    // stay as they were.
    for (std::size_t i = m.blockBase; i < m.blocks.count; ++i) {
        DeriveBlockCorners(m.blocks[i], false);
        // STL files are resolved against the data file's path.
        if (m.blocks[i].kind == STL)
            ReadBlockStl(m, i, path, host);
    }
    // Coordinates are computed only when all three axes have cells; otherwise every axis goes
    // through CreateMinimumGrid.
    if (m.axes[0].n && m.axes[1].n && m.axes[2].n)
        ComputeGridCoordinates(m);
    else
        for (int axis = 0; axis < 3; ++axis)
            CreateMinimumGrid(m, axis);
    ComputeAreas(m);
}

// Reads the opened file into the model; EngineError Syntax at a bad line.
void ReadOpenedFile(ShapeModel& m, common::KeywordLineReader& reader, Mode mode, const std::string& path,
                    EngineHost& host)
{
    // The file's size bounds every count the lines may give.
    LineReader lines(m, mode, reader.Size());
    if (!lines.ReadLines(reader))
        throw EngineError::Syntax(path, lines.BadLine());
    // The data file is closed before AfterRead reads the STL files.
    reader.Close();
    AfterRead(m, path, host);
}

} // namespace

void ReadDataFile(ShapeModel& m, MeshState& mesh, RunState& run, const ProgramParameters& defaults,
                  const ColourTable& startColours, const std::string& path, ReadMode mode, EngineHost& host)
{
    common::KeywordLineReader reader(common::LeadingSpaces::Skip);
    if (!reader.Open(path))
        throw EngineError::FileOpen(path);
    ShapeModel read;
    if (mode == ReadMode::Open) {
        // Open starts from a fresh model that keeps only the session settings of the current one.
        read.session = m.session;
        ResetModel(read, defaults, startColours);
        read.dataFilePath = path;
        ReadOpenedFile(read, reader, Mode::Open, path, host);
    } else {
        // A merge works on a copy of the model. Colours already in use are protected from the
        // file's lines, and blockBase places the new blocks after the existing ones.
        read = m;
        for (ColourRecord& c : read.colours)
            c.protect = c.inUse;
        read.blockBase = read.blocks.count;
        ReadOpenedFile(read, reader, Mode::Merge, path, host);
        // protect and blockBase serve only the read, so they are cleared before the copy replaces
        // the model.
        for (ColourRecord& c : read.colours)
            c.protect = 0;
        read.blockBase = 0;
    }
    // Reached only when nothing threw, so a failed read leaves m, mesh and run unchanged.
    m = std::move(read);
    mesh = MeshState{};
    ClearRun(run);
    // U values are computed over the fresh mesh state.
    ComputeUValues(m, mesh);
}

bool ReadPreview(ShapeModel& preview, const ProgramParameters& defaults, const ColourTable& startColours,
                 const std::string& path)
{
    common::KeywordLineReader reader(common::LeadingSpaces::Skip);
    if (!reader.Open(path))
        return false;
    ShapeModel read;
    ResetModel(read, defaults, startColours);
    read.dataFilePath = path;
    // The preview says nothing: STL reports go to a silent host, and any EngineError simply gives
    // false.
    NullEngineHost quiet;
    try {
        ReadOpenedFile(read, reader, Mode::Preview, path, quiet);
    } catch (const EngineError&) {
        return false;
    }
    // preview is replaced only after a successful read.
    preview = std::move(read);
    return true;
}

} // namespace parven
