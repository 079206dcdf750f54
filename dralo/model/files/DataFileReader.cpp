// Reader of the Dralo data file: the plain settings through their key
// tables, the other keys by their handlers. Every value is parsed and checked
// before it is stored, so a bad line is a syntax error at that line and never
// a write outside a record array; numbers that are not finite or do not fit
// their field are bad values too.
#include "common/core/KeywordLineReader.h"
#include "common/core/NumberText.h"
#include "dralo/model/files/DataFile.h"
#include "dralo/model/files/DataKeys.h"
#include "dralo/model/files/SettingKeys.h"
#include "dralo/model/lines/BorderlineBcs.h"
#include "dralo/model/lines/Distances.h"
#include "dralo/model/store/EngineHost.h"
#include "dralo/model/store/Errors.h"
#include "dralo/model/store/TempFiles.h"
#include "platform/core/Text1252.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace dralo {

namespace {

// Stops the build when the model's count of colour types and the count the common section reader
// uses differ.
static_assert(kColourTypeCount == common::kSectionColourTypes);

// A bad value at the current line.
struct BadLine {};
// A graphic-report line with fewer than eight numbers: reading ends there.
struct ShortGraphicReportLine {};

// A range test works because a key's number is its position in the key table, so every key placed
// from lamb= through con3= is a template key as well.
bool TemplateKey(int key)
{
    return key == Key("bmpf=") || key == Key("name=") || key == Key("colr=") || key == Key("patt=") ||
           key == Key("type=") || key == Key("rule=") || (key >= Key("lamb=") && key <= Key("con3="));
}

// Reads a setting line through its table entry when the key has one; false
// when it has none.
template <class Record, class Defaults>
bool ReadSetting(std::span<const common::KeyEntry<Record, Defaults>> table, int key, const char* text, Record& r,
                 const Defaults& d)
{
    // The lookup is by the key's text, so one key number can belong to only one entry of a table.
    const auto* e = common::FindKey(table, KeyText(key));
    if (!e)
        return false;
    // Once a table holds the key, a value it refuses is a bad line; the other tables and handlers
    // are not tried.
    if (!common::ReadKeyValues(*e, text, r, d))
        throw BadLine{};
    return true;
}

class DataFileReader {
  public:
    // Model, defaults, host and path are kept as references, so each must outlive the reader.
    DataFileReader(BitmapModel& m, const ProgramParameters& defaults, EngineHost& host, const std::string& path,
                   bool quiet)
        : m_model(m), m_defaults(defaults), m_host(host), m_path(path), m_quiet(quiet)
    {
    }
    bool Open() { return m_reader.Open(m_path); }
    ReadStatus Read(bool templateMode);

  private:
    void Handle(int key);
    bool Setting(int key);
    void Colour(int key);
    void Borderline(int key);
    void Distance(int key);
    void GraphicReport();

    // Values of the current line: "%lf", integers truncated toward zero.
    double Number()
    {
        // Each call takes the next number from m_p, so repeated calls read a line's values from
        // left to right.
        double v = 0;
        if (!common::ScanDouble(m_p, v))
            throw BadLine{};
        return v;
    }
    int Int()
    {
        // Truncation comes before the range check: "7.9" gives 7 and "-0.5" gives 0, while
        // infinity fails the check.
        const double v = std::trunc(Number());
        if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
            throw BadLine{};
        return static_cast<int>(v);
    }
    // When hi is below lo, as in IntIn(0, m.nbor - 1) with nbor 0, no value passes and the line is
    // bad.
    int IntIn(long long lo, long long hi)
    {
        const int v = Int();
        Check(v >= lo && v <= hi);
        return v;
    }
    int IntAtLeast(int lo) { return IntIn(lo, std::numeric_limits<int>::max()); }
    float Float()
    {
        const float v = static_cast<float>(Number());
        Check(std::isfinite(v));
        return v;
    }
    // With inclusive false the bound is strict: pixs= and tris= refuse 0 and take 0.001.
    float FloatAtLeast(float lo, bool inclusive = true)
    {
        const float v = Float();
        Check(inclusive ? v >= lo : v > lo);
        return v;
    }
    float FloatIn(float lo, float hi)
    {
        const float v = Float();
        Check(v >= lo && v <= hi);
        return v;
    }
    // Reads the line's whole value view rather than the m_p cursor, so a text value is taken in
    // one piece.
    std::string Text() const { return platform::Cp1252ToUtf8(m_reader.ValueView()); }
    static void Check(bool good)
    {
        if (!good)
            throw BadLine{};
    }
    // Needs no check: m_colour starts at 0 and only colr= sets it, through IntIn(0, kColourCount -
    // 1).
    ColourRecord& CurrentColour() { return m_model.colours[static_cast<std::size_t>(m_colour)]; }
    BorderlineBcRecord& CurrentBorderline()
    {
        // m_borderline stays -1 until a bori= line succeeds, so a bor1= before any bori= is a bad
        // line, not a write at index -1.
        Check(m_borderline >= 0);
        return m_model.borderlineBcs[static_cast<std::size_t>(m_borderline)];
    }
    DistanceRecord& CurrentDistance()
    {
        Check(m_distance >= 0);
        return m_model.distances[static_cast<std::size_t>(m_distance)];
    }

    BitmapModel& m_model;
    const ProgramParameters& m_defaults;
    EngineHost& m_host;
    const std::string& m_path;
    bool m_quiet;
    common::KeywordLineReader m_reader;
    const char* m_p = nullptr;
    // The selected colour, borderline and distance persist across lines and are the records that
    // later section lines fill.
    int m_colour = 0;
    int m_borderline = -1, m_distance = -1;
    // Counts the grep= lines stored, which are filled in order from entry 0.
    int m_graphicLines = 0;
};

ReadStatus DataFileReader::Read(bool templateMode)
{
    int key = -1;
    for (;;) {
        const common::LineStatus st = m_reader.ReadKeywordLine(kDataKeys, kDataKeyLength, key);
        if (st == common::LineStatus::End)
            break;
        // A line the keyword reader refuses is handled like a value that fails inside Handle.
        bool bad = st == common::LineStatus::Refused;
        if (!bad) {
            // A negative key is a keyword outside the table; it is skipped, as is any non-template
            // key in template mode.
            if (key < 0 || (templateMode && !TemplateKey(key)))
                continue;
            // The cursor is reset to the start of each line's value before its handler runs.
            m_p = m_reader.Value();
            try {
                Handle(key);
            } catch (const BadLine&) {
                bad = true;
            } catch (const ShortGraphicReportLine&) {
                // What was read stays; the user learns where reading ended.
                const int line = m_reader.LineCounter();
                // The line number is taken before Close, so the message names the line where
                // reading ended.
                m_reader.Close();
                if (!m_quiet)
                    m_host.MessageBox(ReadingStoppedText(m_path, line), MessageStyle::Ok);
                return ReadStatus::StoppedAtGrep;
            }
        }
        // On any failure, whatever was stored before the bad line stays in the model.
        if (bad) {
            const int line = m_reader.LineCounter();
            m_reader.Close();
            if (!m_quiet)
                m_host.MessageBox(SyntaxErrorText(m_path, line), MessageStyle::Ok);
            return ReadStatus::SyntaxError;
        }
    }
    m_reader.Close();
    return ReadStatus::Read;
}

bool DataFileReader::Setting(int key)
{
    BitmapModel& m = m_model;
    // The report tables take a default-constructed ReportSettings, whereas the calculation and
    // display tables take the program's defaults.
    const ReportSettings noDefaults;
    // The first table holding the key wins, and short-circuiting keeps the later tables from
    // seeing it.
    return ReadSetting(CalcKeys(), key, m_p, m.calc, m_defaults) ||
           ReadSetting(DisplayKeys(), key, m_p, m.display, m_defaults) ||
           ReadSetting(ReportOptionKeys(), key, m_p, m.report, noDefaults) ||
           ReadSetting(BorderUKeys(), key, m_p, m.report, noDefaults);
}

void DataFileReader::Handle(int key)
{
    if (Setting(key))
        return;
    BitmapModel& m = m_model;
    switch (key) {
    case Key("titl="):
        // Backquote becomes CR and tilde LF, and text is appended: the lines "a`b" and then "c"
        // give "a\rbc".
        for (char ch : Text())
            m.title += ch == '`' ? '\r' : ch == '~' ? '\n' : ch;
        break;
    case Key("bmpf="):
        // Checks the raw bytes before conversion, so a single control byte refuses the line.
        Check(!HasControlByte(m_reader.ValueView()));
        // Resolves the name beside the data file: "/x/m.drl" with "pic" gives "/x/pic.bmp".
        m.bitmapPath = BitmapPathBeside(m_path, Text());
        break;
    case Key("pixs="): m.pixs = FloatAtLeast(0, false); break;
    case Key("tris="): {
        const float v = FloatAtLeast(0, false);
        // Overwrites every colour's tric; a tric line in a colour section read later sets that
        // colour again.
        m.tris = v;
        for (ColourRecord& rec : m.colours)
            rec.tric = v;
        break;
    }
    case Key("grep="):
        GraphicReport();
        break;
    case Key("nbor="):
    case Key("bori="):
    case Key("bor1="):
    case Key("bor2="):
    case Key("bory="):
    case Key("bort="):
    case Key("borq="):
        Borderline(key);
        break;
    case Key("ndis="):
    case Key("disi="):
    case Key("dism="):
    case Key("disd="):
    case Key("diss="):
    case Key("dix1="):
    case Key("diy1="):
    case Key("dix2="):
    case Key("diy2="):
    case Key("diuc="):
        Distance(key);
        break;
    default:
        Colour(key);
        break;
    }
}

void DataFileReader::Colour(int key)
{
    if (key == Key("colr=")) {
        // Selects the colour that later section lines write to, clears its name and marks it
        // described; its other fields keep their values.
        m_colour = IntIn(0, kColourCount - 1);
        CurrentColour().name.clear();
        CurrentColour().described = 1;
        return;
    }
    // Only a Bad result is an error; the value is parsed into the selected colour.
    if (common::ReadSectionColourValue(key, m_p, m_reader.ValueView(), CurrentColour()) ==
        common::SectionValue::Bad)
        throw BadLine{};
}

void DataFileReader::Borderline(int key)
{
    BitmapModel& m = m_model;
    switch (key) {
    case Key("nbor="): {
        const int n = Int();
        // The capacity message comes before the check, so a count that is too large shows it and
        // then the syntax error, whereas a negative count shows only the syntax error.
        if (n > kBorderlineBcCapacity && !m_quiet)
            m_host.MessageBox(kMsgBorderlineCapacity, MessageStyle::Ok);
        Check(n >= 0 && n <= kBorderlineBcCapacity);
        m.nbor = n;
        break;
    }
    case Key("bori="):
        // Must follow nbor=, because nbor is 0 after a reset; the record is reset before its lines
        // fill it.
        m_borderline = IntIn(0, m.nbor - 1);
        ResetBorderlineBc(m, m_borderline);
        break;
    // The range is checked as an int before narrowing, so the cast never wraps.
    case Key("bor1="): { const int v = IntIn(0, 255); CurrentBorderline().bor1 = static_cast<std::int16_t>(v); break; }
    case Key("bor2="): { const int v = IntIn(0, 255); CurrentBorderline().bor2 = static_cast<std::int16_t>(v); break; }
    case Key("bory="): { const int v = IntIn(0, 1); CurrentBorderline().bory = static_cast<std::uint8_t>(v); break; }
    case Key("bort="): { const float v = Float(); CurrentBorderline().bort = v; break; }
    case Key("borq="): { const float v = Float(); CurrentBorderline().borq = v; break; }
    default: break;
    }
}

void DataFileReader::Distance(int key)
{
    BitmapModel& m = m_model;
    if (key == Key("ndis=")) {
        const int n = Int();
        if (n > kDistanceCapacity && !m_quiet)
            m_host.MessageBox(kMsgDistanceCapacity, MessageStyle::Ok);
        Check(n >= 0 && n <= kDistanceCapacity);
        m.ndis = n;
        return;
    }
    if (key == Key("disi=")) {
        // The index must lie below ndis, so disi= needs an ndis= before it; the record is reset
        // when selected.
        m_distance = IntIn(0, m.ndis - 1);
        ResetDistance(m, m_distance);
        return;
    }
    // The value first, then the record: a bad value and a missing selection
    // are both bad lines.
    if (key == Key("diuc=")) {
        // A value at or below zero is accepted but changes nothing, and in that case no record is
        // needed.
        const float v = Float();
        if (v > 0)
            CurrentDistance().diuc = v;
        return;
    }
    // Relies on dix1=, diy1=, dix2= and diy2= being next to each other in the key table; dix2=
    // writes x2.
    if (key >= Key("dix1=") && key <= Key("diy2=")) {
        const auto v = static_cast<std::int16_t>(IntIn(-1, kMaxBitmapSize));
        DistanceRecord& d = CurrentDistance();
        (key == Key("dix1=") ? d.x1 : key == Key("diy1=") ? d.y1 : key == Key("dix2=") ? d.x2 : d.y2) = v;
        return;
    }
    // What remains is dism=, disd= and diss=; disd= takes 0 to 2, the other two take 0 or 1.
    const auto v = static_cast<std::uint8_t>(IntIn(0, key == Key("disd=") ? 2 : 1));
    DistanceRecord& d = CurrentDistance();
    (key == Key("dism=") ? d.dism : key == Key("disd=") ? d.disd : d.diss) = v;
}

void DataFileReader::GraphicReport()
{
    // Lines past the last entry are ignored without being scanned.
    if (m_graphicLines >= kGraphicReportEntries)
        return;
    int v[8];
    // A line with too few numbers throws before anything is stored, so neither the entry nor the
    // counter changes.
    for (int& x : v)
        if (!common::ScanInt(m_p, x))
            throw ShortGraphicReportLine{};
    Check(v[6] >= kFillOff && v[6] <= kFillFlow);
    GraphicReportEntry& e = m_model.graphicReport[static_cast<std::size_t>(m_graphicLines++)];
    // Bit 7 is kept; bits 0 to 5 take the low bits of the first six numbers and bit 6 that of the
    // eighth, so "1 0 1 0 0 0 f 1" with bit 7 clear gives 0x45.
    std::uint8_t flags = e.flags & 0x80;
    for (int i = 0; i < 6; ++i)
        flags |= static_cast<std::uint8_t>((v[i] & 1) << i);
    flags |= static_cast<std::uint8_t>((v[7] & 1) << 6);
    e.flags = flags;
    e.fill = static_cast<std::uint8_t>(v[6]);
}

} // namespace

ReadStatus ReadDataFile(BitmapModel& m, const std::string& path, ReadMode mode,
                        const ProgramParameters& defaults, EngineHost& host)
{
    DataFileReader reader(m, defaults, host, path, mode == ReadMode::Quiet);
    // A file that cannot be opened throws before any reset, leaving the model unchanged.
    if (!reader.Open())
        throw EngineError::FileOpen(path);
    const bool templateMode = mode == ReadMode::Template;
    // Template mode skips the reset, so only the template keys read change the model.
    if (!templateMode)
        ResetModelForRead(m, defaults);
    return reader.Read(templateMode);
}

void ResetReportDefinition(BitmapModel& m)
{
    for (GraphicReportEntry& e : m.graphicReport) {
        // Clears bits 0 to 6 and the fill but keeps bit 7, the bit GraphicReport also keeps.
        e.flags &= 0x80;
        e.fill = kFillOff;
    }
}

void ResetModelOptions(BitmapModel& m)
{
    // Only the counts are zeroed; each record is reset when bori= or disi= selects it.
    m.ndis = 0;
    m.nbor = 0;
    common::ResetKeys(ReportOptionKeys(), m.report, ReportSettings{});
    m.view.word1 = m.view.word2 = 0;
    m.view.value = 0.0;
}

void ResetModelForRead(BitmapModel& m, const ProgramParameters& defaults)
{
    ApplyParameterDefaults(m, defaults);
    m.title.clear();
    m.bitmapPath.clear();
    for (ColourRecord& c : m.colours) {
        c.present = 0;
        c.flowX = c.flowY = 0.0f;
        c.cavityB = c.cavityD = c.cavityDeltaT = 0.0f;
    }
    ResetReportDefinition(m);
    ResetModelOptions(m);
    // The border-U keys are reset for a data file read but not in ResetModelOptions.
    common::ResetKeys(BorderUKeys(), m.report, ReportSettings{});
}

bool HasControlByte(std::string_view value)
{
    return std::any_of(value.begin(), value.end(), [](char c) {
        const auto b = static_cast<unsigned char>(c);
        return b < 0x20 || b == 0x7F;
    });
}

std::string BitmapPathBeside(const std::string& dataFilePath, const std::string& name)
{
    // Only '/' separates folders: "m.drl" with "pic" gives "pic.bmp".
    const std::size_t slash = dataFilePath.find_last_of('/');
    const std::string folder = slash == std::string::npos ? std::string() : dataFilePath.substr(0, slash + 1);
    return folder + name + ".bmp";
}

std::string NamedBitmapPath(const std::string& dataFilePath)
{
    common::KeywordLineReader reader;
    if (!reader.Open(dataFilePath))
        return {};
    std::string named;
    int key = -1;
    // A one-key table makes key 0 mean bmpf=, and a later bmpf= line replaces an earlier one; a
    // file that cannot be opened, a refused line or a control byte gives an empty path.
    for (common::LineStatus st; (st = reader.ReadKeywordLine("bmpf=", 5, key)) != common::LineStatus::End;) {
        if (common::IsRefused(st))
            return {};
        if (st == common::LineStatus::Line && key == 0) {
            if (HasControlByte(reader.ValueView()))
                return {};
            named = BitmapPathBeside(dataFilePath, platform::Cp1252ToUtf8(reader.ValueView()));
        }
    }
    return named;
}

} // namespace dralo
