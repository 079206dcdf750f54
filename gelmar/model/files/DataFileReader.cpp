// Reader of the Gelmar data file: one handler per key of the key table, in
// three modes (open, preview, insert). Every value is range-checked before it
// is stored, so a bad line is a syntax error at that line and never a write
// outside an array.
#include "common/core/KeyedLines.h"
#include "common/core/NumberText.h"
#include "common/core/TempFiles.h"
#include "gelmar/model/RunState.h"
#include "gelmar/model/files/DataFile.h"
#include "gelmar/model/files/DataKeys.h"
#include "gelmar/model/files/ModelFingerprint.h"
#include "gelmar/model/store/EngineHost.h"
#include "gelmar/model/store/EngineServices.h"
#include "gelmar/model/store/ModelStore.h"
#include "gelmar/model/store/ProgramParameters.h"
#include "gelmar/model/store/SettingKeys.h"
#include "platform/core/Text1252.h"

#include <algorithm>
#include <array>
#include <new>
#include <utility>

namespace gelmar {

namespace {

// Keys an inserted file contributes: colours, grid, blocks, controls and
// the orientation.
constexpr std::array<bool, kDataKeyCount> kInsertKeys =
    common::KeySubset<kDataKeyCount>(kDataKeys, "colr=crgb=type=name=patt=lamb=epsi=temp=hglo=flux=tair=hcon="
                                                "qcon=trad=rule=con1=con2=con3=ro  =c   =lafu=cefu=tmpf=flxf="
                                                "tafu=pcfu=trfu=rffu=lmfu=hgfu=hcfu=emfu=tsfu=nxwi=xwid=nywi="
                                                "ywid=nzwi=zwid=grun=nblk=blok=ctrl=csen=ctgf=cstu=cstd=cpur="
                                                "cdto=cdtf=csrf=cdsf=ctdt=cdtp=czn1=czn2=nctr=rt1z=rt2x=rt3z="
                                                "tsin=");

// Names whose digits are "00" (or too short to name anything), and the
// no-function names and parts of them that older files use, mean no function.
bool IsNoFunctionText(const std::string& text)
{
    // Either test makes the text mean no function: a name such as "T00" by its digits, or any
    // piece of the joined list, such as "P00L".
    return FunctionName(text).IsNone() ||
           std::string_view("T00I00P00L00M00C00H00V00E00S00").find(text) != std::string_view::npos;
}

// Completes a function file path: a bare file name takes the drive and folder
// of the data file. The title is the file name without folder and extension.
void CompleteFunctionPath(FunctionRecord& f, const std::string& path, const std::string& data)
{
    // The last separator of either kind, so both slash styles split off the file name.
    const std::size_t slash = path.find_last_of("/\\");
    // In a "C:name" form with no separator, the name starts after the two drive characters.
    const bool hasDrive = path.size() >= 2 && path[1] == ':';
    std::string name = slash == std::string::npos ? path.substr(hasDrive ? 2 : 0) : path.substr(slash + 1);
    // Only a name with neither folder nor drive is completed. With the data file "D:\m\a.glm" and
    // the path "f.txt", filePath becomes "D:\m\f.txt" and fileTitle becomes "f".
    if (slash == std::string::npos && !hasDrive) {
        const std::size_t dataSlash = data.find_last_of("/\\");
        f.filePath = (dataSlash == std::string::npos ? std::string() : data.substr(0, dataSlash + 1)) + path;
    } else {
        f.filePath = path;
    }
    const std::size_t dot = name.find_last_of('.');
    f.fileTitle = dot == std::string::npos ? name : name.substr(0, dot);
}

class DataFileReader {
  public:
    DataFileReader(ModelStore& m, const ProgramParameters& defaults, const std::string& path, ReadMode mode,
                   EngineHost& host)
        : m_model(m), m_path(path), m_preview(mode == ReadMode::Preview), m_insert(mode == ReadMode::Insert),
          m_defaults(defaults), m_host(host)
    {
        // Built once per reader. A setting key's offset in kDataKeys divided by the key length is
        // its key number: with five-character keys such as "colr=", offset 50 is key 10.
        m_settingOf.fill(-1);
        const std::span<const SettingKey> settings = SettingKeys();
        for (std::size_t i = 0; i < settings.size(); ++i)
            m_settingOf[kDataKeys.find(settings[i].key) / kDataKeyLength] = static_cast<std::int8_t>(i);
    }
    // Reads the whole file; EngineError FileOpen, Syntax or Memory on failure.
    void Read();

  private:
    enum class Outcome { Go, Stop, Bad, NoMemory };
    Outcome Handle(int key);
    Outcome Setting(const SettingKey& setting);
    Outcome Colour(int key);
    Outcome Grid(int axis, bool isCount);
    Outcome Block(int key);
    Outcome Lists(int key);
    Outcome Functions(int key);
    Outcome Controls(int key);
    Outcome Output(int key);
    void AfterLoop();

    // Value parsing from the current line.
    bool Int(int& v) { return common::ScanInt(m_p, v); }
    bool Float(float& v) { return common::ScanFloat(m_p, v); }
    std::string Text() const { return platform::Cp1252ToUtf8(m_reader.ValueView()); }
    // The range is inclusive; a value that does not parse also gives false.
    bool IntIn(int& v, int lo, int hi) { return Int(v) && v >= lo && v <= hi; }
    // Stores the value only when it is in range: a refused value is never kept.
    bool SetIntIn(std::int32_t& target, int lo, int hi)
    {
        // Parses into a local first, so the target keeps its old value when the range check fails.
        int v = 0;
        if (!IntIn(v, lo, hi))
            return false;
        target = v;
        return true;
    }

    ModelStore& m_model;
    const std::string& m_path;
    bool m_preview;
    bool m_insert;
    const ProgramParameters& m_defaults;
    EngineHost& m_host;
    // The settings-table row of each key, -1 for the keys that are no setting.
    std::array<std::int8_t, kDataKeyCount> m_settingOf;
    common::KeywordLineReader m_reader;
    const char* m_p = nullptr;

    // Index of the record the following field lines belong to. It stays -1 until the selecting
    // line, so field lines before it are refused.
    int m_colour = -1, m_nodeBc = -1, m_borderBc = -1, m_materialBc = -1;
    int m_function = -1, m_vent = -1, m_control = -1;
    // The next width index per axis; each count line resets it to 0.
    std::size_t m_widthPos[3] = {};
    // The nblk= count of this file, not of the model; block numbers are checked against it.
    int m_fileBlocks = 0;
    // Insert mode: the inserted file's own widths per axis (present once its
    // count line was read) and its grid unit (0 while not given).
    std::vector<float> m_insertWidths[3];
    bool m_insertAxis[3] = {};
    float m_insertGridUnit = 0;
};

void DataFileReader::Read()
{
    ModelStore& m = m_model;
    // Open first: a file that cannot be read leaves the model untouched.
    if (!m_reader.Open(m_path))
        throw EngineError::FileOpen(m_path);
    // Colours the model already uses are guarded so that the file cannot change them. blockBase
    // marks where the inserted blocks start.
    if (m_insert) {
        for (ColourRecord& c : m.colours)
            c.insertGuard = c.inUse;
        m.blockBase = m.blocks.count;
    } else {
        // Open and preview start from a reset model.
        ResetModel(m, m_defaults);
    }

    // The preview table is cut just after vwpt=: (its key number + 1) keys times the key length,
    // so later keys are not recognised at all.
    const std::string_view keys =
        m_preview ? kDataKeys.substr(0, (Key("vwpt=") + 1) * kDataKeyLength) : kDataKeys;
    // The predicate is true for every key outside insert mode; in insert mode it is true only for
    // the keys of kInsertKeys.
    const common::KeyedRead end = common::ReadKeyedLines(
        m_reader, keys, [this](int key) { return !m_insert || kInsertKeys[static_cast<std::size_t>(key)]; },
        [this](int key, const char* values) {
            m_p = values;
            // Block lines are most of a large file: straight to their handler.
            switch (key == Key("blok=") ? Block(key) : Handle(key)) {
            case Outcome::Go:
                return true;
            case Outcome::Stop:
                return false;
            case Outcome::NoMemory:
                throw std::bad_alloc();
            case Outcome::Bad:
                break;
            }
            // Bad is the only outcome that reaches this throw.
            throw common::BadLine{};
        });
    // Read before Close, so the syntax error names the line that failed.
    const int line = m_reader.LineCounter();
    m_reader.Close();
    // Runs even after a failed read, before the error is thrown. For open and insert, ReadDataFile
    // then drops the copy it was reading into.
    AfterLoop();
    if (end == common::KeyedRead::BadLine)
        throw EngineError::Syntax(m_path, line);
    if (end == common::KeyedRead::NoMemory)
        throw EngineError::Memory();
}

void DataFileReader::AfterLoop()
{
    ModelStore& m = m_model;
    // Older files give only azimuthNorth and altitudeNorth. For azimuth 30 and altitude 10 with no
    // rotation, the result is rot1z 120, rot2x -10 and rot3z -90.
    if (m.rot1z == 0 && m.rot2x == 0 && m.rot3z == 0 && (m.azimuthNorth != 0 || m.altitudeNorth != 0)) {
        m.rot1z = m.azimuthNorth + 90.0f;
        m.rot2x = -m.altitudeNorth;
        m.rot3z = -90.0f;
    }
    if (m_insert) {
        // The inserted blocks' coordinates in the model's grid unit, each on
        // the length quantum of that unit, so that a face at the place of a
        // grid line of the model lies on that very line.
        const double scale = m_insertGridUnit > 0 && m_insertGridUnit != m.gridUnit
                                 ? kernels::GridUnitScale(m_insertGridUnit, m.gridUnit)
                                 : 1.0;
        // Only the blocks from blockBase on, the ones this file added, are converted.
        for (std::size_t b = m.blockBase; b < m.blocks.count; ++b)
            for (float& c : m.blocks[b].coord)
                c = static_cast<float>(SnapToLengthQuantum(c * scale));
        // An insert skips the function clean-up, the grid recomputation and the clip reset, so the
        // model's grid and clip stay as they were.
        return;
    }
    // A function that never got a name line names nothing and can never be
    // referred to: it goes, as one named "T00" would.
    auto& functions = m.functions;
    std::size_t kept = 0;
    // A stable compaction: functions A, unnamed, B become A, B with count 2, in their order.
    for (std::size_t f = 0; f < functions.count; ++f)
        if (!functions[f].name.IsNone())
            functions[kept++] = functions[f];
    functions.count = static_cast<std::uint16_t>(kept);

    ComputeGridCoordinates(m);
    // The clip box is reset to the whole grid, 0 to the cell count on each axis.
    for (int k = 0; k < 3; ++k) {
        m.clipLo[k] = 0;
        m.clipHi[k] = m.axes[k].n;
    }
    ComputeModelExtent(m);
}

// A general setting: its values are checked against the settings table's
// ranges and stored only when all of them pass.
DataFileReader::Outcome DataFileReader::Setting(const SettingKey& setting)
{
    // In insert mode the grid unit does not change the model; it only scales the inserted blocks.
    // !(unit > 0) also refuses NaN.
    if (m_insert && setting.key == "grun=") { // only the scale of the inserted blocks
        float unit = 0;
        if (!Float(unit) || !(unit > 0))
            return Outcome::Bad;
        m_insertGridUnit = unit;
        return Outcome::Go;
    }
    if (!common::ReadKeyValues(setting, m_p, m_model, m_defaults, common::ValueScan::AsField))
        return Outcome::Bad;
    // The preview needs nothing after the view angles.
    return setting.key == "vwpt=" && m_preview ? Outcome::Stop : Outcome::Go;
}

DataFileReader::Outcome DataFileReader::Handle(int key)
{
    // Keys from the settings table go to the generic setting reader before any special case.
    if (const int setting = m_settingOf[static_cast<std::size_t>(key)]; setting >= 0)
        return Setting(SettingKeys()[static_cast<std::size_t>(setting)]);
    ModelStore& m = m_model;
    int i = 0;
    switch (key) {
    case Key("XXXX="):
    case Key("mxdc="):
        return Outcome::Go;
    case Key("titl="):
        for (char c : Text())
            m.title.push_back(c == '`' ? '\r' : c == '~' ? '\n' : c);
        return Outcome::Go;
    case Key("nxwi="):
    case Key("nywi="):
    case Key("nzwi="):
        // The axis is half the key's distance from the x key, so the x, y and z count keys must
        // lie two places apart in the key table: nywi= two places after nxwi= gives axis 1. The
        // same holds for the width keys.
        return Grid((key - Key("nxwi=")) / 2, true);
    case Key("xwid="):
    case Key("ywid="):
    case Key("zwid="):
        return Grid((key - Key("xwid=")) / 2, false);
    case Key("nblk="):
    case Key("blok="):
        return Block(key);
    case Key("unlk="):
        if (!IntIn(i, 0, 255))
            return Outcome::Bad;
        // Needs no current colour: the line names the colour it unlinks.
        m.colours[static_cast<std::size_t>(i)].unlinked = 1;
        return Outcome::Go;
    default:
        break;
    }
    // Each handler returns Go for a key it does not know, so Go passes the key on down the chain.
    // A key one handler has taken also passes on, harmlessly, because the later handlers do not
    // know it. colr= stops here and skips them.
    if (Outcome o = Colour(key); o != Outcome::Go || key == Key("colr="))
        return o;
    if (Outcome o = Lists(key); o != Outcome::Go)
        return o;
    if (Outcome o = Functions(key); o != Outcome::Go)
        return o;
    if (Outcome o = Controls(key); o != Outcome::Go)
        return o;
    return Output(key);
}

DataFileReader::Outcome DataFileReader::Grid(int axis, bool isCount)
{
    ModelStore& m = m_model;
    GridAxis& a = m.axes[static_cast<std::size_t>(axis)];
    if (isCount) {
        int n = 0;
        // The count must be between 1 and kMaxCount16; 0 is refused.
        if (!IntIn(n, 1, static_cast<int>(kMaxCount16)))
            return Outcome::Bad;
        // The width lines that follow fill the axis from cell 0 again.
        m_widthPos[axis] = 0;
        if (m_insert) {
            // In insert mode the file's widths are kept apart and never change the model's grid.
            m_insertWidths[axis].assign(static_cast<std::size_t>(n), 0.0f);
            m_insertAxis[axis] = true;
            return Outcome::Go;
        }
        // Grows with 100 spare lines, capped at kMaxCount16: a count of 500 against a capacity of
        // 300 grows to 600.
        if (static_cast<std::size_t>(n) > m.gridCapacity &&
            !GrowGridLineArrays(m, std::min<std::size_t>(static_cast<std::size_t>(n) + 100, kMaxCount16)))
            return Outcome::NoMemory;
        a.n = static_cast<std::uint16_t>(n);
        // Cells whose width line is missing get width 0, not a stale value.
        std::fill(a.widths.begin(), a.widths.begin() + n, 0.0f);
        return Outcome::Go;
    }
    float w = 0;
    // !(w >= 0) refuses both negative widths and NaN.
    if (!Float(w) || !(w >= 0))
        return Outcome::Bad;
    std::size_t& pos = m_widthPos[axis];
    if (m_insert) {
        // A width before the axis's count line, or more widths than the count, is refused.
        if (!m_insertAxis[axis] || pos >= m_insertWidths[axis].size())
            return Outcome::Bad;
        m_insertWidths[axis][pos++] = w;
        return Outcome::Go;
    }
    if (a.n == 0 || pos >= a.n)
        return Outcome::Bad;
    a.widths[pos++] = w;
    return Outcome::Go;
}

DataFileReader::Outcome DataFileReader::Block(int key)
{
    ModelStore& m = m_model;
    if (key == Key("nblk=")) {
        int n = 0;
        if (!IntIn(n, 1, static_cast<int>(kMaxCount16)))
            return Outcome::Bad;
        // The file's blocks go after the model's: with 40 blocks in the model and nblk=10, the
        // count becomes 50 and file blocks 0..9 land at 40..49.
        const std::size_t count = std::size_t{m.blockBase} + static_cast<std::size_t>(n);
        if (count > kMaxCount16)
            return Outcome::Bad;
        if (count > m.blocks.capacity && !GrowBlockArray(m, std::min(count + 100, kMaxCount16)))
            return Outcome::NoMemory;
        // Only the slots past the current count are reset.
        for (std::size_t b = m.blocks.count; b < count; ++b)
            m.blocks[b] = BlockRecord{};
        m.blocks.count = static_cast<std::uint16_t>(count);
        m_fileBlocks = n;
        return Outcome::Go;
    }
    int number = 0, colour = 0, v[6] = {};
    // Block numbers are limited to this file's count. Before an nblk= line m_fileBlocks is 0, the
    // range [0, -1] is empty, and every blok= line is refused.
    if (!IntIn(number, 0, m_fileBlocks - 1) || !IntIn(colour, 0, 255))
        return Outcome::Bad;
    for (int k = 0; k < 3; ++k) {
        const int n =
            m_insert ? (m_insertAxis[k] ? static_cast<int>(m_insertWidths[k].size()) : 0) : m.axes[k].n;
        // The lower index is in 0..n and the upper in lower+1..n, so every block spans at least
        // one cell: with n = 5, a lower index of 5 fails because [6, 5] is empty. An insert axis
        // with no count line has n = 0, so its blocks are refused.
        if (!IntIn(v[2 * k], 0, n) || !IntIn(v[2 * k + 1], v[2 * k] + 1, n))
            return Outcome::Bad;
    }
    BlockRecord& b = m.blocks[std::size_t{m.blockBase} + static_cast<std::size_t>(number)];
    b.colour = static_cast<std::uint8_t>(colour);
    b.flags = 0;
    if (!m_insert) {
        b.x1 = static_cast<std::uint16_t>(v[0]), b.x2 = static_cast<std::uint16_t>(v[1]);
        b.y1 = static_cast<std::uint16_t>(v[2]), b.y2 = static_cast<std::uint16_t>(v[3]);
        b.z1 = static_cast<std::uint16_t>(v[4]), b.z2 = static_cast<std::uint16_t>(v[5]);
        return Outcome::Go;
    }
    // In the inserted file's grid unit: AfterLoop takes them to the model's
    // and snaps them to the length quantum there.
    for (int k = 0; k < 6; ++k) {
        const std::vector<float>& w = m_insertWidths[k / 2];
        double sum = m.origin[k / 2];
        for (int c = 0; c < v[k]; ++c)
            sum += w[static_cast<std::size_t>(c)];
        b.coord[k] = static_cast<float>(sum);
    }
    return Outcome::Go;
}

DataFileReader::Outcome DataFileReader::Colour(int key)
{
    ModelStore& m = m_model;
    if (key == Key("colr=")) {
        int c = 0;
        if (!IntIn(c, 0, 255))
            return Outcome::Bad;
        m_colour = c;
        ColourRecord& r = m.colours[static_cast<std::size_t>(c)];
        // A guarded colour is selected, but its use, description and name are left as they were.
        if (!r.insertGuard) {
            r.inUse = 1;
            r.described = 1;
            r.name.clear();
        }
        return Outcome::Go;
    }
    // Value keys with the function name they reset.
    struct ValueKey {
        int key;
        float ColourRecord::*value;
        FunctionName ColourRecord::*func;
        const char* funcDefault;
    };
    // Each value key that has a function member resets it to that key's "00" name, which
    // IsNoFunctionText reads as no function.
    static const ValueKey kValues[] = {
        {Key("epsi="), &ColourRecord::epsilon, &ColourRecord::emissivityFunc, "E00"},
        {Key("ro  ="), &ColourRecord::density, nullptr, nullptr},
        {Key("c   ="), &ColourRecord::heatCapacity, &ColourRecord::heatCapacityFunc, "C00"},
        {Key("temp="), &ColourRecord::temperature, &ColourRecord::temperatureFunc, "T00"},
        {Key("hglo="), &ColourRecord::hGlobal, &ColourRecord::hGlobalFunc, "H00"},
        {Key("flux="), &ColourRecord::flux, &ColourRecord::fluxFunc, "I00"},
        {Key("tair="), &ColourRecord::airTemperature, &ColourRecord::airTemperatureFunc, "T00"},
        {Key("hcon="), &ColourRecord::hConvective, &ColourRecord::hConvectiveFunc, "H00"},
        {Key("qcon="), &ColourRecord::qConvective, &ColourRecord::qConvectiveFunc, "P00"},
        {Key("trad="), &ColourRecord::radiantTemperature, &ColourRecord::radiantTemperatureFunc, "T00"},
        {Key("con1="), &ColourRecord::con1, nullptr, nullptr},
        {Key("con2="), &ColourRecord::con2, nullptr, nullptr},
        {Key("con3="), &ColourRecord::con3, nullptr, nullptr},
        {Key("refs="), &ColourRecord::solarReflection, &ColourRecord::reflectionFunc, "R00"},
        {Key("tras="), &ColourRecord::solarTransmission, &ColourRecord::transmissionFunc, "S00"},
    };
    static const std::pair<int, FunctionName ColourRecord::*> kFuncs[] = {
        {Key("lafu="), &ColourRecord::lambdaFunc},
        {Key("lmfu="), &ColourRecord::lambda2Func},
        {Key("cefu="), &ColourRecord::heatCapacityFunc},
        {Key("tmpf="), &ColourRecord::temperatureFunc},
        {Key("hgfu="), &ColourRecord::hGlobalFunc},
        {Key("flxf="), &ColourRecord::fluxFunc},
        {Key("tafu="), &ColourRecord::airTemperatureFunc},
        {Key("hcfu="), &ColourRecord::hConvectiveFunc},
        {Key("pcfu="), &ColourRecord::qConvectiveFunc},
        {Key("trfu="), &ColourRecord::radiantTemperatureFunc},
        {Key("rffu="), &ColourRecord::reflectionFunc},
        {Key("tsfu="), &ColourRecord::transmissionFunc},
        {Key("emfu="), &ColourRecord::emissivityFunc},
    };
    const ValueKey* value = nullptr;
    // Linear scans over small tables; a key can match at most one entry in each.
    for (const ValueKey& v : kValues)
        if (v.key == key)
            value = &v;
    FunctionName ColourRecord::*func = nullptr;
    for (const auto& [k, fn] : kFuncs)
        if (k == key)
            func = fn;
    const bool colourKey = value || func || key == Key("crgb=") || key == Key("type=") ||
                           key == Key("rule=") || key == Key("name=") || key == Key("patt=") ||
                           key == Key("lamb=") || key == Key("solz=");
    // Not a colour key: Go lets the next handler try it.
    if (!colourKey)
        return Outcome::Go;
    // A colour field before any colr= line is refused.
    if (m_colour < 0)
        return Outcome::Bad;
    // A guarded colour is still parsed into the scratch record, so its bad values are still syntax
    // errors.
    ColourRecord scratch;
    // A guarded colour (already used by the model) is parsed but not changed.
    ColourRecord& r = m.colours[static_cast<std::size_t>(m_colour)].insertGuard
                          ? scratch
                          : m.colours[static_cast<std::size_t>(m_colour)];
    int a = 0, b = 0, c = 0;
    float f = 0;
    if (value) {
        if (!Float(f))
            return Outcome::Bad;
        r.*(value->value) = f;
        // Writing a constant drops any function given earlier. A function line that comes after
        // the value keeps its function.
        if (value->func)
            (r.*(value->func)).Set(value->funcDefault);
        return Outcome::Go;
    }
    if (func) {
        (r.*func).Set(Text());
        return Outcome::Go;
    }
    switch (key) {
    case Key("crgb="):
        if (!IntIn(a, 0, 255) || !IntIn(b, 0, 255) || !IntIn(c, 0, 255))
            return Outcome::Bad;
        SetDisplayColour(r, a, b, c);
        return Outcome::Go;
    case Key("type="): {
        // The file holds the type as its number.
        std::int32_t type = 0;
        if (!SetIntIn(type, 0, kColourTypeCount - 1))
            return Outcome::Bad;
        r.type = static_cast<ColourType>(type);
        return Outcome::Go;
    }
    case Key("rule="):
        return SetIntIn(r.rule, 0, kRuleCount - 1) ? Outcome::Go : Outcome::Bad;
    case Key("name="):
        r.name = Text();
        return Outcome::Go;
    case Key("patt="):
        if (!IntIn(a, 0, INT32_MAX))
            return Outcome::Bad;
        // A pattern of 0 is stored as 1.
        r.pattern = a == 0 ? 1 : a;
        return Outcome::Go;
    case Key("lamb="):
        if (!Float(f))
            return Outcome::Bad;
        r.lambda = f;
        // A conductivity value resets both conductivity functions, not only one.
        r.lambdaFunc.Set("L00");
        r.lambda2Func.Set("M00");
        return Outcome::Go;
    case Key("solz="):
        if (!Float(f))
            return Outcome::Bad;
        // Any nonzero value is stored as 1.
        r.solar = f != 0 ? 1 : 0;
        return Outcome::Go;
    default:
        return Outcome::Go;
    }
}

// Sets a list's count, growing its array by the margin when needed and giving
// every record it adds its defaults.
template <typename T, typename Size, typename Init>
bool SetListCount(RecordArray<T, Size>& list, std::size_t count, std::size_t margin, Init init)
{
    // Grows to count plus margin: capacity 20, count 25 and margin 100 give 125. A smaller count
    // only lowers list.count, and the records past it are not cleared.
    if (count > static_cast<std::size_t>(list.capacity) && !list.Grow(count + margin))
        return false;
    // Only the records the list gains get their defaults; existing ones keep what earlier lines
    // set.
    for (std::size_t k = static_cast<std::size_t>(list.count); k < count; ++k)
        init(k);
    list.count = static_cast<Size>(count);
    return true;
}

DataFileReader::Outcome DataFileReader::Lists(int key)
{
    ModelStore& m = m_model;
    int n = 0;
    float f = 0;
    const auto count = [&](auto& list, std::size_t margin, auto init) {
        if (!IntIn(n, 0, static_cast<int>(common::kMaxListCount)))
            return Outcome::Bad;
        return SetListCount(list, static_cast<std::size_t>(n), margin, init) ? Outcome::Go
                                                                             : Outcome::NoMemory;
    };
    switch (key) {
    case Key("nnbc="):
        return count(m.nodeBcs, 100, [&m](std::size_t k) { InitNodeBc(m, k); });
    case Key("nbcd="): {
        int p[3];
        // Needs an earlier nnbc= line, since the index is checked against the count. Node indices
        // run 0..n because nodes lie on grid lines: 10 cells give 0..10.
        if (!IntIn(n, 0, m.nodeBcs.count - 1))
            return Outcome::Bad;
        for (int k = 0; k < 3; ++k)
            if (!IntIn(p[k], 0, m.axes[static_cast<std::size_t>(k)].n))
                return Outcome::Bad;
        NodeBcRecord& r = m.nodeBcs[static_cast<std::size_t>(n)];
        // The type survives the reset; the other fields return to their defaults.
        const std::uint8_t type = r.type;
        r = NodeBcRecord{};
        r.type = type;
        r.i = static_cast<std::uint16_t>(p[0]), r.j = static_cast<std::uint16_t>(p[1]);
        r.k = static_cast<std::uint16_t>(p[2]);
        m_nodeBc = n;
        return Outcome::Go;
    }
    case Key("nbty="):
    case Key("nbte="):
    case Key("nbpo="):
    case Key("nbtf="):
    case Key("nbpf="): {
        // Field lines need a preceding nbcd= line to select their record.
        if (m_nodeBc < 0)
            return Outcome::Bad;
        NodeBcRecord& r = m.nodeBcs[static_cast<std::size_t>(m_nodeBc)];
        if (key == Key("nbty=")) {
            if (!IntIn(n, 0, 1))
                return Outcome::Bad;
            r.type = static_cast<std::uint8_t>(n);
        } else if (key == Key("nbte=") || key == Key("nbpo=")) {
            if (!Float(f))
                return Outcome::Bad;
            (key == Key("nbte=") ? r.temperature : r.power) = f;
            (key == Key("nbte=") ? r.temperatureFunc : r.powerFunc).Set(key == Key("nbte=") ? "T00" : "P00");
        } else {
            (key == Key("nbtf=") ? r.temperatureFunc : r.powerFunc).Set(Text());
        }
        return Outcome::Go;
    }
    case Key("nbor="):
        return count(m.borderBcs, 50, [&m](std::size_t k) { InitBorderBc(m, k); });
    case Key("bori="):
        if (!IntIn(n, 0, m.borderBcs.count - 1))
            return Outcome::Bad;
        // bori= reinitialises the record, so a record's fields come only from the lines after its
        // bori=.
        InitBorderBc(m, static_cast<std::size_t>(n));
        m_borderBc = n;
        return Outcome::Go;
    case Key("bor1="):
    case Key("bor2="):
    case Key("bory="):
    case Key("bort="):
    case Key("borq="):
    case Key("botf="):
    case Key("boqf="): {
        if (m_borderBc < 0)
            return Outcome::Bad;
        BorderFaceBcRecord& r = m.borderBcs[static_cast<std::size_t>(m_borderBc)];
        if (key == Key("bor1=") || key == Key("bor2=")) {
            // Colours are read in -1..255.
            if (!IntIn(n, -1, 255))
                return Outcome::Bad;
            (key == Key("bor1=") ? r.colour1 : r.colour2) = static_cast<std::int16_t>(n);
        } else if (key == Key("bory=")) {
            if (!IntIn(n, 0, 1))
                return Outcome::Bad;
            r.type = static_cast<std::uint8_t>(n);
        } else if (key == Key("bort=") || key == Key("borq=")) {
            if (!Float(f))
                return Outcome::Bad;
            (key == Key("bort=") ? r.temperature : r.flux) = f;
            (key == Key("bort=") ? r.temperatureFunc : r.fluxFunc).Set(key == Key("bort=") ? "T00" : "I00");
        } else {
            (key == Key("botf=") ? r.temperatureFunc : r.fluxFunc).Set(Text());
        }
        return Outcome::Go;
    }
    case Key("nmat="):
        return count(m.materialBcs, 10, [&m](std::size_t k) { InitMaterialBc(m, k); });
    case Key("mati="):
        if (!IntIn(n, 0, m.materialBcs.count - 1))
            return Outcome::Bad;
        InitMaterialBc(m, static_cast<std::size_t>(n));
        m_materialBc = n;
        return Outcome::Go;
    case Key("matc="):
    case Key("maty="):
    case Key("matt="):
    case Key("matp="):
    case Key("matf="):
    case Key("mapf="): {
        if (m_materialBc < 0)
            return Outcome::Bad;
        MaterialBcRecord& r = m.materialBcs[static_cast<std::size_t>(m_materialBc)];
        if (key == Key("matc=")) {
            if (!IntIn(n, -1, 255))
                return Outcome::Bad;
            r.colour = static_cast<std::int16_t>(n);
        } else if (key == Key("maty=")) {
            if (!IntIn(n, 0, 1))
                return Outcome::Bad;
            r.type = static_cast<std::uint8_t>(n);
        } else if (key == Key("matt=") || key == Key("matp=")) {
            if (!Float(f))
                return Outcome::Bad;
            (key == Key("matt=") ? r.temperature : r.power) = f;
            (key == Key("matt=") ? r.temperatureFunc : r.powerFunc).Set(key == Key("matt=") ? "T00" : "P00");
        } else {
            (key == Key("matf=") ? r.temperatureFunc : r.powerFunc).Set(Text());
        }
        return Outcome::Go;
    }
    default:
        return Outcome::Go;
    }
}

DataFileReader::Outcome DataFileReader::Functions(int key)
{
    ModelStore& m = m_model;
    int number = 0, shape = 0, from = 0, to = 0;
    float f = 0;
    switch (key) {
    case Key("funt="): {
        // Each funt= appends a new record with a shape of 0..6; the number is parsed but the
        // record's position comes only from the append.
        if (!Int(number) || !IntIn(shape, 0, 6))
            return Outcome::Bad;
        const std::size_t count = std::size_t{m.functions.count} + 1;
        if (count > kMaxCount16)
            return Outcome::Bad;
        // Grows by 100 spare records, capped at kMaxCount16, as the other arrays do.
        if (count > m.functions.capacity && !GrowFunctionArray(m, std::min(count + 100, kMaxCount16)))
            return Outcome::NoMemory;
        m.functions.count = static_cast<std::uint16_t>(count);
        m_function = static_cast<int>(count - 1);
        FunctionRecord& r = m.functions[count - 1];
        // The record stays unnamed until a funr= line; AfterLoop drops it if none comes.
        r = FunctionRecord{};
        r.shape = static_cast<std::uint8_t>(shape);
        return Outcome::Go;
    }
    case Key("funr="): {
        if (m_function < 0)
            return Outcome::Bad;
        const std::string name = Text();
        // Lowering the count removes the right record because funt= always appends, so m_function
        // is the last one. Resetting m_function to -1 makes later funn= and funp= lines skip it.
        if (IsNoFunctionText(name)) {
            --m.functions.count;
            m_function = -1;
        } else {
            m.functions[static_cast<std::size_t>(m_function)].name.Set(name);
        }
        return Outcome::Go;
    }
    case Key("funn="):
        // With no current function, funn= is skipped, not refused.
        if (m_function >= 0)
            CompleteFunctionPath(m.functions[static_cast<std::size_t>(m_function)], Text(), m_path);
        return Outcome::Go;
    case Key("funp="): {
        // All six numbers are parsed even with no current function, so a bad number is still a
        // syntax error.
        float p[6];
        for (float& v : p)
            if (!Float(v))
                return Outcome::Bad;
        if (m_function >= 0)
            std::copy(p, p + 6, m.functions[static_cast<std::size_t>(m_function)].params);
        return Outcome::Go;
    }
    case Key("vent="):
        if (!IntIn(from, -1, 255) || !IntIn(to, -1, 255))
            return Outcome::Bad;
        // The fixed array's limit is reported with a message and ends the read as a syntax error.
        if (m.ventFlowCount >= kMaxVentilationFlows) {
            m_host.MessageBox("Max. number of ventilation flows too low.", MessageStyle::Ok);
            return Outcome::Bad;
        }
        // The new flow's index becomes current, and the count is raised in the same step.
        m_vent = m.ventFlowCount++;
        InitVentilationFlow(m, static_cast<std::size_t>(m_vent));
        m.ventFlows[static_cast<std::size_t>(m_vent)].colourFrom = static_cast<std::int16_t>(from);
        m.ventFlows[static_cast<std::size_t>(m_vent)].colourTo = static_cast<std::int16_t>(to);
        return Outcome::Go;
    case Key("veco="):
        if (m_vent < 0 || !Float(f))
            return Outcome::Bad;
        m.ventFlows[static_cast<std::size_t>(m_vent)].flow = f;
        // A constant resets the flow function to "V00", as the colour constants do.
        m.ventFlows[static_cast<std::size_t>(m_vent)].flowFunc.Set("V00");
        return Outcome::Go;
    case Key("vefl="):
        if (m_vent < 0)
            return Outcome::Bad;
        m.ventFlows[static_cast<std::size_t>(m_vent)].flowFunc.Set(Text());
        return Outcome::Go;
    default:
        return Outcome::Go;
    }
}

DataFileReader::Outcome DataFileReader::Controls(int key)
{
    ModelStore& m = m_model;
    int n = 0;
    if (key == Key("nctr=")) {
        // Same pattern as nblk=: grow with 100 spare records, capped, and give only the new slots
        // their defaults.
        if (!IntIn(n, 0, static_cast<int>(kMaxCount16)))
            return Outcome::Bad;
        const std::size_t count = static_cast<std::size_t>(n);
        if (count > m.controls.capacity && !GrowControlArray(m, std::min(count + 100, kMaxCount16)))
            return Outcome::NoMemory;
        for (std::size_t k = m.controls.count; k < count; ++k)
            InitControl(m, k);
        m.controls.count = static_cast<std::uint16_t>(count);
        return Outcome::Go;
    }
    if (key == Key("ctrl=")) {
        if (!IntIn(n, 0, m.controls.count - 1))
            return Outcome::Bad;
        // Selecting a control reinitialises it, so its fields come from the lines after ctrl=.
        InitControl(m, static_cast<std::size_t>(n));
        m_control = n;
        return Outcome::Go;
    }
    // The control field keys must lie in the key table between ctrl= and czn2=; keys outside that
    // range pass on.
    if (key < Key("ctrl=") || key > Key("czn2="))
        return Outcome::Go;
    if (m_control < 0)
        return Outcome::Bad;
    ControlRecord& r = m.controls[static_cast<std::size_t>(m_control)];
    switch (key) {
    case Key("csen="):
        // The integer and float fields are stored without range checks.
        return Int(r.sensor) ? Outcome::Go : Outcome::Bad;
    case Key("cpur="):
        return Int(r.purpose) ? Outcome::Go : Outcome::Bad;
    case Key("ctdt="):
        return Int(r.testDeltaT) ? Outcome::Go : Outcome::Bad;
    case Key("cstu="):
        return Float(r.sensitivityUp) ? Outcome::Go : Outcome::Bad;
    case Key("cstd="):
        return Float(r.sensitivityDown) ? Outcome::Go : Outcome::Bad;
    case Key("cdto="):
        return Float(r.timeOn) ? Outcome::Go : Outcome::Bad;
    case Key("cdtf="):
        return Float(r.timeOff) ? Outcome::Go : Outcome::Bad;
    case Key("cdtp="):
        return Float(r.deltaT) ? Outcome::Go : Outcome::Bad;
    case Key("ctgf="):
        r.targetFunc.Set(Text());
        return Outcome::Go;
    case Key("csrf="):
        r.offFunc.Set(Text());
        return Outcome::Go;
    case Key("cdsf="):
        r.onFunc.Set(Text());
        return Outcome::Go;
    case Key("czn1="):
    case Key("czn2="):
        // Zones are 16-bit fields: a value that would wrap is refused.
        if (!IntIn(n, INT16_MIN, INT16_MAX))
            return Outcome::Bad;
        (key == Key("czn1=") ? r.zone1 : r.zone2) = static_cast<std::int16_t>(n);
        // Zones outside the 16-bit range are refused before the cast.
        return Outcome::Go;
    default:
        return Outcome::Go;
    }
}

DataFileReader::Outcome DataFileReader::Output(int key)
{
    ModelStore& m = m_model;
    int n = 0;
    const auto count = [&](auto& list, auto init) {
        if (!IntIn(n, 0, static_cast<int>(common::kMaxListCount)))
            return Outcome::Bad;
        return SetListCount(list, static_cast<std::size_t>(n), 100, init) ? Outcome::Go : Outcome::NoMemory;
    };
    // The counts at the time of the line are used, so node and block lines must come after the
    // grid count lines.
    const int nx = m.axes[0].n, ny = m.axes[1].n, nz = m.axes[2].n;
    switch (key) {
    case Key("nond="):
        return count(m.outputNodes, [&m](std::size_t k) { m.outputNodes[k] = OutputNodeRecord{}; });
    case Key("onod="): {
        int i = 0, j = 0, k = 0;
        // Output node indices are checked in 0..n per axis, as for the node conditions.
        if (!IntIn(n, 0, m.outputNodes.count - 1) || !IntIn(i, 0, nx) || !IntIn(j, 0, ny) || !IntIn(k, 0, nz))
            return Outcome::Bad;
        OutputNodeRecord& r = m.outputNodes[static_cast<std::size_t>(n)];
        r.i = static_cast<std::uint16_t>(i), r.j = static_cast<std::uint16_t>(j),
        r.k = static_cast<std::uint16_t>(k);
        return Outcome::Go;
    }
    case Key("nobl="):
        return count(m.outputBlocks, [&m](std::size_t k) { m.outputBlocks[k] = OutputBlockRecord{}; });
    case Key("oblk="): {
        int v[6];
        // Output block indices may reach n + 1: with 10 x cells, i1 runs 0..11 and i2 runs
        // i1+1..11.
        const int limit[3] = {nx + 1, ny + 1, nz + 1};
        if (!IntIn(n, 0, m.outputBlocks.count - 1))
            return Outcome::Bad;
        for (int a = 0; a < 3; ++a)
            if (!IntIn(v[2 * a], 0, limit[a]) || !IntIn(v[2 * a + 1], v[2 * a] + 1, limit[a]))
                return Outcome::Bad;
        OutputBlockRecord& r = m.outputBlocks[static_cast<std::size_t>(n)];
        std::uint16_t* dst[6] = {&r.i1, &r.i2, &r.j1, &r.j2, &r.k1, &r.k2};
        for (int a = 0; a < 6; ++a)
            *dst[a] = static_cast<std::uint16_t>(v[a]);
        return Outcome::Go;
    }
    case Key("nrpt="):
        return count(m.reportItems, [&m](std::size_t k) { m.reportItems[k] = ReportItemRecord{}; });
    case Key("rept="): {
        int kind = 0, item = 0, sub = 0, width = 0, dec = 0;
        // kind must be 0..8, sub-kind 0..18 and width at least 1; the other fields need only be
        // non-negative.
        if (!IntIn(n, 0, m.reportItems.count - 1) || !IntIn(kind, 0, 8) || !IntIn(item, 0, INT32_MAX) ||
            !IntIn(sub, 0, 18) || !IntIn(width, 1, INT32_MAX) || !IntIn(dec, 0, INT32_MAX))
            return Outcome::Bad;
        ReportItemRecord& r = m.reportItems[static_cast<std::size_t>(n)];
        r.kind = kind, r.number = item, r.subKind = sub, r.width = width, r.decimals = dec;
        return Outcome::Go;
    }
    case Key("nsob="):
        if (!IntIn(n, 0, INT32_MAX))
            return Outcome::Bad;
        // The fixed array's limit is reported with a message and refused.
        if (n > kMaxSunObstacles) {
            m_host.MessageBox("Too many sun obstacles", MessageStyle::Ok);
            return Outcome::Bad;
        }
        // New slots are cleared; a smaller count leaves the records past it as they were.
        for (int k = m.sunObstacleCount; k < n; ++k)
            m.sunObstacles[static_cast<std::size_t>(k)] = SunObstacleRecord{};
        m.sunObstacleCount = n;
        return Outcome::Go;
    case Key("sobs="): {
        float a[4];
        // Needs a preceding nsob= line covering the index.
        if (!IntIn(n, 0, m.sunObstacleCount - 1))
            return Outcome::Bad;
        for (float& v : a)
            if (!Float(v))
                return Outcome::Bad;
        m.sunObstacles[static_cast<std::size_t>(n)] = SunObstacleRecord{a[0], a[1], a[2], a[3]};
        return Outcome::Go;
    }
    default:
        return Outcome::Go;
    }
}

} // namespace

void ReadDataFile(ModelStore& m, RunState& run, const ProgramParameters& parameters, const std::string& path,
                  ReadMode mode, EngineHost& host)
{
    // A preview reads straight into m, which Read resets first, so a failed preview leaves m
    // partly read.
    if (mode == ReadMode::Preview) {
        DataFileReader(m, parameters, path, mode, host).Read();
        return;
    }
    // All or nothing: the file is read into a model of its own, which
    // replaces the model only once the whole file was read. An opened file
    // starts from an empty model with the colour table it is handed.
    ModelStore read;
    if (mode == ReadMode::Open)
        read.colours = m.colours;
    else
        read = m;
    DataFileReader(read, parameters, path, mode, host).Read();
    // The model is the file's: a file of another program's name (a NOVELK
    // file) keeps it, so that Save asks where its Gelmar file goes and its
    // reports are never taken for those of a Gelmar model of the same name.
    if (mode == ReadMode::Open)
        read.dataFilePath = path;
    // m changes only here, after Read returned without throwing.
    m = std::move(read);
    // The step results stay, shown only when their record names the model
    // opened; the scratch files go through the folder the caller holds.
    if (mode == ReadMode::Open)
        BindStepFilesToModel(m, run);
}

} // namespace gelmar
