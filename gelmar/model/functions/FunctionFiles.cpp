// Reading, chaining and evaluating the time series files of the functions of
// time.
#include "gelmar/model/functions/Functions.h"
#include "gelmar/model/functions/FunctionFiles.h"

#include "common/core/KeywordLineReader.h"
#include "common/core/NumberText.h"
#include "gelmar/model/store/EngineServices.h"
#include "gelmar/model/store/Errors.h"
#include "gelmar/model/store/ModelStore.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <string_view>

namespace gelmar {

namespace {

// Keys of the time series files, three characters each, in this order.
constexpr std::string_view kFunctionFileKeys = "PRVNXTTIMDATFTEFIRFFHFVRFMTFSGFSDFHTFCOFTRFEM";
// Each value is a key's index in kFunctionFileKeys, counted in three-character steps. PRV 0, NXT
// 1, TIM 2 and DAT 3 open the file, and FMT is index 8. Every other index (4 to 7 and 9 to 14) is
// a record code, which ends the header.
enum Key { kPrv = 0, kNxt = 1, kTim = 2, kDat = 3, kFmt = 8 };

// Seconds in a day. Day numbers in the files count from 1, so day d starts at (d - 1) * kDay
// seconds.
constexpr long long kDay = 86400;

char Upper(char c)
{
    // Only ASCII letters a to z are raised; any other byte comes back unchanged, whatever the
    // locale.
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c;
}

bool SameName(std::string_view a, std::string_view b)
{
    // Names of different lengths never match; otherwise letters compare without case. Callers use
    // this to tell whether a PRV or NXT link names the file itself.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](char x, char y) { return Upper(x) == Upper(y); });
}

// The file-name part of a text: no folder, no extension, no trailing blanks.
std::string FileNamePart(std::string_view text)
{
    // Trailing blanks, tabs and carriage returns go first, so a CRLF line end never becomes part
    // of the name.
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r'))
        text.remove_suffix(1);
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    // A colon counts as a separator too, so "C:day2.txt" gives "day2", and so does " a/b\day2.txt
    // ".
    const std::size_t slash = text.find_last_of("/\\:");
    if (slash != std::string_view::npos)
        text.remove_prefix(slash + 1);
    const std::size_t dot = text.find_last_of('.');
    // The dot must not be the first character, so a name such as ".cfg" stays whole instead of
    // becoming empty.
    if (dot != std::string_view::npos && dot > 0)
        text = text.substr(0, dot);
    return std::string(text);
}

std::string TablePath(const FunctionFileTable& t)
{
    // An empty name gives an empty path, which both readers refuse as a file they cannot open.
    if (t.name.empty())
        return {};
    const std::filesystem::path folder(t.drive + t.folder);
    return (folder / (t.name + t.extension)).string();
}

// The table's file with the given name (same folder and extension).
void ReadNeighbour(ModelStore& model, FunctionTables& tables, FunctionFileTable& t, const std::string& name)
{
    // Only the name changes, so every file of a chain is looked for in the same folder with the
    // same extension and record code. The caller places start and end afterwards.
    t.name = name;
    ReadFunctionFile(model, tables, t);
}

long long Span(const FunctionFileTable& t)
{
    // The seconds from the first value to the last. For example, step 3600 and count 25 give
    // 86400, and a count of 1 gives 0.
    return static_cast<long long>(t.step) * (t.count - 1);
}

// Reads one value token of a data line; the whole token must be a number.
bool ScanToken(std::string_view token, float& value)
{
    // A token of 64 characters or more is refused rather than cut short.
    char text[64];
    if (token.size() >= sizeof text)
        return false;
    std::memcpy(text, token.data(), token.size());
    text[token.size()] = 0;
    const char* p = text;
    // The scan must end exactly at the token's end, so "12x" is refused instead of being read as
    // 12.
    return common::ScanFloat(p, value) && *p == 0;
}

} // namespace

const char* FunctionRecordCode(char letter)
{
    // Each letter gives one of the record codes among the file keys from index 4 on; any other
    // letter gives nullptr.
    switch (Upper(letter)) {
    case 'T':
        return "FTE";
    case 'I':
        return "FIR";
    case 'P':
        return "FFH";
    case 'V':
        return "FVR";
    case 'G':
        return "FSG";
    case 'D':
        return "FSD";
    case 'M':
        return "FCO";
    case 'H':
        return "FHT";
    case 'S':
        return "FTR";
    case 'E':
        return "FEM";
    default:
        return nullptr;
    }
}

char FunctionLetter(const char* name)
{
    // Only the first character counts. An empty name gives 0, which CollectFunctionFiles skips.
    return Upper(name[0]);
}

void ReadFunctionFile(ModelStore& model, FunctionTables& tables, FunctionFileTable& t)
{
    const std::string path = TablePath(t);
    // The path is noted before the file is opened, so it is noted even when the open fails.
    NoteFileRead(tables, path);
    common::KeywordLineReader reader;
    if (path.empty() || !reader.Open(path))
        throw EngineError::FileOpen(path);
    // Until a PRV or NXT line says otherwise, the file links to itself, which the callers take as
    // a file that repeats.
    t.previousName = t.name;
    t.nextName = t.name;
    // The header fields are cleared, so a neighbour read into the same table keeps nothing from
    // the file before it. Start and end are left for the caller to place.
    t.step = 0;
    t.count = 0;
    t.startDay = 0;
    t.valueMin = t.valueMax = 0;
    bool timeLine = false;
    for (;;) {
        int key = -1;
        const common::LineStatus status = reader.ReadKeywordLine(kFunctionFileKeys, 3, key);
        if (status == common::LineStatus::End)
            break;
        const int line = reader.LineCounter();
        if (status == common::LineStatus::Refused)
            throw EngineError::Syntax(path, line);
        const char* p = reader.Value();
        // A single blank after the key is skipped.
        if (*p == ' ')
            ++p;
        if (key == kPrv || key == kNxt) {
            (key == kPrv ? t.previousName : t.nextName) = FileNamePart(p);
        } else if (key == kTim) {
            int mode = 0, step = 0, intervals = 0;
            // A step of 0 would never move along the series.
            if (!common::ScanInt(p, mode) || !common::ScanInt(p, step) || !common::ScanInt(p, intervals) ||
                (mode != 0 && mode != 1) || step < 1 || intervals < 1 || intervals == 0x7FFFFFFF)
                throw EngineError::Syntax(path, line);
            t.interpolate = mode == 0 ? 1 : 0;
            t.step = step;
            t.count = intervals + 1;
            timeLine = true;
        } else if (key == kDat) {
            float v[4] = {};
            int n = 0;
            while (n < 4 && common::ScanFloat(p, v[n]))
                ++n;
            // The first number is the start day; up to three more may follow it.
            if (n < 1 || v[0] < 0 || v[0] > 1.0e8f)
                throw EngineError::Syntax(path, line);
            t.startDay = static_cast<int>(v[0]);
            const bool solar = std::strcmp(t.code, "FSG") == 0 || std::strcmp(t.code, "FSD") == 0;
            // Only the solar codes, and only with all four numbers, replace the model's site, and
            // they mark siteFromFile so later set-up can tell.
            if (solar && n == 4) {
                model.latitude = v[1];
                model.longitude = v[2];
                model.timeZone = v[3];
                tables.siteFromFile = 1;
            }
        } else if (key == kFmt) {
            int a = 0, b = 0, c = 0;
            float lo = 0, hi = 0;
            // The range needs lo <= hi. Equal bounds are accepted.
            if (!common::ScanInt(p, a) || !common::ScanInt(p, b) || !common::ScanInt(p, c) ||
                !common::ScanFloat(p, lo) || !common::ScanFloat(p, hi) || lo > hi)
                throw EngineError::Syntax(path, line);
            t.valueMin = lo;
            t.valueMax = hi;
        } else if (key >= 0) {
            // The first record code ends the header.
            if (!timeLine)
                throw EngineError::Syntax(path, line);
            // The header ends here. The values are read by ReadFunctionTableFile, which opens the
            // file again.
            return;
        }
    }
    // A file with no record lines still needs its TIM line.
    if (!timeLine)
        throw EngineError::Syntax(path, reader.LineCounter());
}

void ReadFunctionTableFile(FunctionFileTable& t)
{
    const std::string path = TablePath(t);
    common::KeywordLineReader reader;
    if (path.empty() || !reader.Open(path))
        throw EngineError::FileOpen(path);
    t.values.clear();
    // The file announces its count; memory follows the values really found.
    t.values.reserve(static_cast<std::size_t>(std::min(t.count, 1 << 16)));
    const std::size_t count = static_cast<std::size_t>(t.count);
    while (t.values.size() < count) {
        int key = -1;
        const common::LineStatus status = reader.ReadKeywordLine(std::string_view(t.code, 3), 3, key);
        if (status == common::LineStatus::End)
            break;
        const int line = reader.LineCounter();
        if (status == common::LineStatus::Refused)
            throw EngineError::Syntax(path, line);
        // Lines whose key is not this table's record code are passed over.
        if (key != 0)
            continue;
        std::string_view rest = reader.ValueView();
        while (t.values.size() < count) {
            // Values may be split by commas, blanks or tabs in any mix, several to a line. Reading
            // stops once count values are found, and the rest of the file is ignored.
            const std::size_t first = rest.find_first_not_of(", \t");
            if (first == std::string_view::npos)
                break;
            rest.remove_prefix(first);
            // When no separator follows, find_first_of gives npos and the min turns it into the
            // token's full length.
            const std::size_t last = std::min(rest.find_first_of(", \t"), rest.size());
            float value = 0;
            if (!ScanToken(rest.substr(0, last), value))
                throw EngineError::Syntax(path, line);
            t.values.push_back(value);
            rest.remove_prefix(last);
        }
    }
    // A file with fewer values than its "TIM" line announces cannot be
    // evaluated over its period.
    if (t.values.size() < count)
        throw EngineError::Syntax(path, reader.LineCounter());
}

void CollectFunctionFiles(ModelStore& model, FunctionTables& tables)
{
    FreeFunctionFileData(tables);
    tables.siteFromFile = 0;
    for (std::size_t f = 0; f < model.functions.count; ++f) {
        FunctionRecord& r = model.functions[f];
        const char letter = FunctionLetter(r.name.text);
        // Only shape-0 functions whose first letter is a time-function letter get a table, and
        // tableIndex links the record to it.
        if (!r.inUse || r.shape != 0 || letter == 0 || !std::strchr(kTimeFunctionLetters, letter))
            continue;
        FunctionFileTable t;
        const std::filesystem::path p(r.filePath);
        t.drive = p.root_name().string();
        t.folder = p.parent_path().string().substr(t.drive.size());
        t.name = p.stem().string();
        t.extension = p.extension().string();
        // A bare file name is looked for in the data file's folder.
        if (t.drive.empty() && t.folder.empty() && !model.dataFilePath.empty())
            t.folder = std::filesystem::path(model.dataFilePath).parent_path().string();
        std::memcpy(t.code, FunctionRecordCode(letter), 4);
        t.function = static_cast<int>(f);
        r.tableIndex = static_cast<std::int32_t>(tables.files.size());
        tables.files.push_back(std::move(t));
    }
    // The run's start in seconds, counted from day 1; day0 = 1 gives 0.
    const long long t0 = (static_cast<long long>(model.day0) - 1) * kDay;
    for (FunctionFileTable& t : tables.files) {
        bool first = true, forward = true;
        for (;;) {
            ReadFunctionFile(model, tables, t);
            if (first)
                t.start = t.startDay == 0 ? 0 : (static_cast<long long>(t.startDay) - 1) * kDay;
            first = false;
            // Going forward, a file starts where the last one ended; going back, it ends where the
            // next one began.
            if (forward)
                t.end = t.start + Span(t);
            else
                t.start = t.end - Span(t);
            // The cover is half open: a t0 equal to end moves on to the next file.
            if (t0 < t.end && t0 >= t.start)
                break;
            const long long span = Span(t);
            if (t0 < t.start) {
                if (SameName(t.previousName, t.name)) {
                    // The file repeats itself: whole periods back at once.
                    t.start -= (t.start - t0 + span - 1) / span * span;
                    t.end = t.start + span;
                    break;
                }
                t.name = t.previousName;
                forward = false;
                t.end = t.start;
            } else {
                if (SameName(t.nextName, t.name)) {
                    // The start moves forward by whole periods, rounded down. For example, start
                    // 0, span 86400 and t0 200000 give 2 periods, so start 172800 and end 259200.
                    t.start += (t0 - t.start) / span * span;
                    t.end = t.start + span;
                    break;
                }
                t.name = t.nextName;
                forward = true;
                t.start = t.end;
            }
        }
        // From here on, start and end count from the run's start, the same time base that the
        // evaluation's time uses.
        t.start -= t0;
        t.end -= t0;
        // The values of the file found are read once, after the chain walk ends.
        ReadFunctionTableFile(t);
    }
}

void SyncFunctionFileToTime(ModelStore& model, FunctionTables& tables, FunctionFileTable& t, double time)
{
    bool moved = false;
    while (time < static_cast<double>(t.start)) {
        const long long span = Span(t);
        if (SameName(t.previousName, t.name)) {
            // A file that spans no time, or a time it cannot be moved to,
            // stays where it is.
            const double periods =
                span > 0 ? std::ceil((static_cast<double>(t.start) - time) / static_cast<double>(span)) : 0.0;
            // The shift must stay below about 9e18 to fit in a long long. A NaN time also fails
            // this test, so the loop leaves the file as it is.
            if (!(periods * static_cast<double>(span) < 9.0e18))
                break;
            t.start -= static_cast<long long>(periods) * span;
            t.end = t.start + span;
            break;
        }
        // The previous file is placed so that it ends where the current one began.
        const long long end = t.start;
        ReadNeighbour(model, tables, t, t.previousName);
        t.end = end;
        t.start = end - Span(t);
        moved = true;
    }
    // Here a time equal to end stays in the current file; the evaluation then gives its last
    // value.
    while (time > static_cast<double>(t.end)) {
        const long long span = Span(t);
        if (SameName(t.nextName, t.name)) {
            const double periods =
                span > 0 ? std::floor((time - static_cast<double>(t.start)) / static_cast<double>(span)) : 0.0;
            if (!(periods * static_cast<double>(span) < 9.0e18))
                break;
            t.start += static_cast<long long>(periods) * span;
            t.end = t.start + span;
            break;
        }
        const long long start = t.end;
        ReadNeighbour(model, tables, t, t.nextName);
        t.start = start;
        t.end = start + Span(t);
        moved = true;
    }
    // The values are read again only when another file was read. Shifting a repeating file keeps
    // its values.
    if (moved)
        ReadFunctionTableFile(t);
}

float EvaluateFunctionFile(ModelStore& model, FunctionTables& tables, int n, double time)
{
    // An index outside the tables gives 0.
    if (n < 0 || n >= static_cast<int>(tables.files.size()))
        return 0.0f;
    FunctionFileTable& t = tables.files[static_cast<std::size_t>(n)];
    SyncFunctionFileToTime(model, tables, t, time);
    // The time as a fractional index. For example, start 0, step 3600 and time 5400 give x = 1.5.
    const float x = static_cast<float>((time - static_cast<double>(t.start)) / t.step);
    const int last = t.count - 1;
    // The clamp keeps the index among the values even for a time before start or past end.
    const int i = std::clamp(static_cast<int>(x), 0, last);
    // In step mode a value holds over its whole interval, and the last value holds at end.
    if (!t.interpolate || i == last)
        return t.values[static_cast<std::size_t>(i)];
    const float f = x - static_cast<float>(i);
    const float a = t.values[static_cast<std::size_t>(i)];
    const float b = t.values[static_cast<std::size_t>(i) + 1];
    // A fraction within 0.0001 of a point gives that point's value as read.
    if (f < 0.0001f)
        return a;
    if (f > 0.9999f)
        return b;
    const double t0 = static_cast<double>(t.start) + static_cast<double>(i) * t.step;
    const double t1 = t0 + t.step;
    const SolarInterpolation& s = tables.solarInterpolation;
    if (s.active) {
        const double rise = static_cast<double>(s.sunrise), set = static_cast<double>(s.sunset);
        // When a solar interval runs from 0 and sunrise falls inside it, the ramp starts at
        // sunrise. For example, t0 0, t1 3600, sunrise 1800, b 100 and time 2700 give 900 * 100 /
        // 1800 = 50.
        if (a == 0 && rise > t0 && rise < t1)
            return time < rise ? 0.0f : static_cast<float>((time - rise) * b / (t1 - rise));
        if (b == 0 && set > t0 && set < t1)
            return time < set ? static_cast<float>((set - time) * a / (set - t0)) : 0.0f;
    }
    // A plain straight line between the two values. For example, a 10, b 20, step 3600 and time -
    // t0 = 900 give 12.5.
    return static_cast<float>(a + (b - a) * (time - t0) / t.step);
}

void FreeFunctionFileData(FunctionTables& tables)
{
    // Swapping with an empty vector gives back the memory as well, which clear() would keep.
    std::vector<FunctionFileTable>().swap(tables.files);
}

int GetFunctionFileStep(FunctionTables& tables, int n)
{
    // An index with no table gives a step of 0.
    return n >= 0 && n < static_cast<int>(tables.files.size())
               ? tables.files[static_cast<std::size_t>(n)].step
               : 0;
}

int GetFunctionFileInterpolate(FunctionTables& tables, int n)
{
    return n >= 0 && n < static_cast<int>(tables.files.size())
               ? tables.files[static_cast<std::size_t>(n)].interpolate
               : 0;
}

} // namespace gelmar
