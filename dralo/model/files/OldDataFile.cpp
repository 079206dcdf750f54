// Reader of the old data format.
#include "dralo/model/files/OldDataFile.h"

#include "common/core/KeywordLineReader.h"
#include "common/core/NumberText.h"
#include "dralo/model/files/DataFile.h"
#include "dralo/model/store/EngineHost.h"
#include "dralo/model/store/Errors.h"
#include "dralo/model/store/TempFiles.h"
#include "platform/core/Ascii.h"
#include "platform/core/Text1252.h"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace dralo {

namespace {

// Each key is three letters and a space, so the key at position k starts at 4·k and
// ReadKeywordLine's index is that position; the OldKey values must stay in the same order as this
// string, or a line lands in another key's case.
constexpr std::string_view kOldDataKeys =
    "bmp pix col con grs gr0 gr1 gr2 gr3 li0 li1 li2 al0 al1 ggs hrb rnl cc1 cc2 cc3 rcn icy str tit ";
constexpr std::size_t kOldDataKeyLength = 4;
enum OldKey {
    kBmp, kPix, kCol, kCon, kGrs, kGr0, kGr1, kGr2, kGr3, kLi0, kLi1, kLi2, kAl0, kAl1,
    kGgs, kHrb, kRnl, kCc1, kCc2, kCc3, kRcn, kIcy, kStr, kTit
};

// A number from 1e-21 to 1e-19 stands for "no value".
bool NoValue(float v)
{
    // Both ends count: 1e-21 and 1e-19 themselves mean no value, while 0 and 1e-18 are values.
    return v >= 1e-21f && v <= 1e-19f;
}

// Reads up to n floats; returns how many were read.
int Floats(const char*& p, float* out, int n)
{
    // Stops at the first number that does not scan and leaves p past the numbers read, so the
    // caller can go on scanning from there.
    int k = 0;
    while (k < n && common::ScanFloat(p, out[k]))
        ++k;
    return k;
}

// Stores v into field when it is a value and passes the check.
template <typename Check> void Keep(float v, float& field, Check check)
{
    // A no-value number, or one the check refuses, leaves the field as the reset or an earlier
    // line set it.
    if (!NoValue(v) && check(v))
        field = v;
}
bool Any(float)
{
    return true;
}
bool NotNegative(float v)
{
    return v >= 0;
}

} // namespace

void MapOldColourName(ColourRecord& c)
{
    static constexpr std::string_view kCavity[] = {"CEN_Xy_I", "CEN_Yx_I", "CEN_Xy_E", "CEN_Yx_E"};
    if (c.type == MATERIAL) {
        for (int i = 0; i < 4; ++i)
            if (platform::EqualAsciiNoCase(c.name, kCavity[i])) {
                c.type = EQUIMAT;
                c.rule = i + 1;
                c.name.clear();
                return;
            }
    } else if (c.type == BC_FREE) {
        static constexpr std::string_view kFree[] = {"CEN_Xy_I", "CEN_Yx_I", "CEN_CON"};
        for (int i = 0; i < 3; ++i)
            if (platform::EqualAsciiNoCase(c.name, kFree[i])) {
                c.rule = i + 1;
                c.name.clear();
                return;
            }
    } else if ((c.type == BC_SKY || c.type == BC_NOSKY) && platform::EqualAsciiNoCase(c.name, "CEN_CON")) {
        c.rule = CEN_CON;
        c.name.clear();
    }
}

bool ReadOldDataFile(BitmapModel& m, const std::string& path, const ProgramParameters& defaults,
                     EngineHost& host)
{
    common::KeywordLineReader reader;
    if (!reader.Open(path))
        throw EngineError::FileOpen(path);
    // Runs only after the open succeeded, so a file that cannot be opened leaves the model as it
    // was; fields the file leaves out keep these defaults.
    ResetModelForRead(m, defaults);
    bool complete = true;
    std::string title; // code page 850 until the end
    int current = -1;  // the colour of the last colour line
    int key = -1;
    for (;;) {
        // A line whose key is not in the table comes back with a negative key and is skipped
        // below; Refused ends the whole read with the syntax message and false, keeping what was
        // read.
        const common::LineStatus st = reader.ReadKeywordLine(kOldDataKeys, kOldDataKeyLength, key);
        if (st == common::LineStatus::End)
            break;
        if (st == common::LineStatus::Refused) {
            host.MessageBox(SyntaxErrorText(path, reader.LineCounter()), MessageStyle::Ok);
            complete = false;
            break;
        }
        if (key < 0)
            continue;
        const char* p = reader.Value();
        // Zeroed for each line, so a short line never sees the numbers of the one before; i also
        // holds the integer of the single-number keys.
        float f[7] = {};
        int i = 0;
        switch (key) {
        case kBmp:
            // A bitmap name holding a control byte is refused like a bad line: complete turns
            // false, and the check after the switch leaves the loop, since this break only leaves
            // the switch.
            if (HasControlByte(reader.ValueView())) {
                host.MessageBox(SyntaxErrorText(path, reader.LineCounter()), MessageStyle::Ok);
                complete = false;
                break;
            }
            // The name is code page 850 in the file; it is converted to UTF-8 and placed by
            // BitmapPathBeside against the data file's path.
            m.bitmapPath = BitmapPathBeside(path, platform::Cp850ToUtf8(reader.ValueView()));
            break;
        case kPix:
            if (Floats(p, f, 1) == 1 && f[0] > 0)
                m.pixs = f[0];
            break;
        case kCol: {
            int number = 0, kind = 0;
            // A colour line needs its number, its kind and five numbers; with fewer, the whole
            // line is ignored and current keeps the colour before it.
            if (!common::ScanInt(p, number) || !common::ScanInt(p, kind) || Floats(p, f, 5) != 5)
                break;
            if (number < 0 || number > 255 || kind < 0 || kind > 4)
                break;
            while (*p == ' ' || *p == '\t')
                ++p;
            ColourRecord& c = m.colours[static_cast<std::size_t>(number)];
            // Later con and grs lines apply to this colour; before any colour line they are
            // ignored, since current starts at -1.
            current = number;
            // The file describes the colour, as a `colr=` line of a data
            // file does: its values are the model's, not the built-in ones.
            c.described = 1;
            if (kind > 0)
                c.type = kind + 1; // BC_SIMPL, BC_FREE, BC_SKY, BC_NOSKY
            c.name = platform::Cp850ToUtf8(p);
            MapOldColourName(c);
            if (!NoValue(f[0]))
                c.patt = std::max(1, static_cast<int>(std::clamp(f[0], -1e9f, 1e9f)));
            Keep(f[1], c.lamb, NotNegative); // 0: a material that passes no heat
            Keep(f[2], c.temp, Any);
            Keep(f[3], c.hglo, NotNegative);
            Keep(f[4], c.flux, Any);
            break;
        }
        case kCon:
            if (current >= 0) {
                ColourRecord& c = m.colours[static_cast<std::size_t>(current)];
                const int n = Floats(p, f, 5);
                float* fields[5] = {&c.tair, &c.qcon, &c.hcon, &c.epsi, &c.trad};
                // Only as many fields as numbers were read are set (three numbers set tair, qcon
                // and hcon); hcon must not be negative and epsi must lie in 0..1, the others take
                // any value.
                for (i = 0; i < n; ++i)
                    Keep(f[i], *fields[i], [i](float v) { return i == 2 ? v >= 0 : i == 3 ? v >= 0 && v <= 1 : true; });
            }
            break;
        case kGrs:
            if (current >= 0 && Floats(p, f, 1) == 1)
                Keep(f[0], m.colours[static_cast<std::size_t>(current)].tric, [](float v) { return v > 0; });
            break;
        case kGr2:
            // All four numbers are needed and both intervals must be positive; otherwise the
            // display range is left whole.
            if (Floats(p, f, 4) == 4 && f[2] > 0 && f[3] > 0) {
                m.display.tmin = f[0];
                m.display.tmax = f[1];
                m.display.tin1 = f[2];
                m.display.tin2 = f[3];
            }
            break;
        case kGr3:
            if (Floats(p, f, 2) == 2 && f[0] > 0 && f[1] > 0) {
                m.display.qin1 = f[0];
                m.display.qin2 = f[1];
            }
            break;
        case kGgs:
            if (Floats(p, f, 1) == 1 && f[0] > 0) {
                // Sets the model's size and every colour's tric, so it overwrites grs lines that
                // came before it, while a grs line after it still wins for its colour.
                m.tris = f[0];
                for (ColourRecord& c : m.colours)
                    c.tric = f[0];
            }
            break;
        case kHrb:
            if (Floats(p, f, 1) == 1 && f[0] >= 0)
                m.calc.hrbl = f[0];
            break;
        case kRnl:
            // Any positive value turns linr off by setting it to 0; zero or a non-number leaves
            // the reset's value.
            if (common::ScanInt(p, i) && i > 0)
                m.calc.linr = 0;
            break;
        case kCc1:
        case kCc2:
        case kCc3:
            if (Floats(p, f, 1) == 1 && f[0] >= 0)
                for (ColourRecord& c : m.colours)
                    (key == kCc1 ? c.con1 : key == kCc2 ? c.con2 : c.con3) = f[0];
            break;
        case kRcn:
            if (common::ScanInt(p, i) && i > 0)
                m.calc.ccen = 1;
            break;
        case kIcy:
            if (common::ScanInt(p, i) && i > 0)
                m.calc.cycl = i;
            break;
        case kStr:
            if (Floats(p, f, 1) == 1 && f[0] >= 0)
                m.calc.strm = f[0];
            break;
        case kTit:
            // Title lines are gathered raw, each followed by CRLF, and converted once after the
            // loop, so even the last line ends with a line break.
            title.append(reader.ValueView());
            title += "\r\n";
            break;
        default: // gr0, gr1, li0, li1, li2, al0, al1
            break;
        }
        if (!complete)
            break;
    }
    reader.Close();
    m.title = platform::Cp850ToUtf8(title);
    return complete;
}

} // namespace dralo
