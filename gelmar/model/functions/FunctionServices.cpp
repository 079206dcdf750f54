// Function names, file dialog, display ranges and graph axis steps.
#include "gelmar/model/functions/FunctionServices.h"

#include "gelmar/model/functions/FunctionFiles.h"
#include "gelmar/model/functions/Functions.h"
#include "gelmar/model/store/ViewState.h"
#include "gelmar/model/store/EngineHost.h"
#include "gelmar/model/store/Errors.h"
#include "gelmar/model/store/ModelStore.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>

namespace gelmar {

// The two-digit padding makes letter 'T' and number 7 give "T07"; a number above 99 gives three or
// more digits, and snprintf cuts the text at the 8-byte buffer, terminator included.
FunctionName NumberedFunctionName(char letter, int number)
{
    char text[8];
    std::snprintf(text, sizeof text, "%c%02d", letter, number);
    return FunctionName(text);
}

// The candidates are tried from 01 upwards, so the lowest free number wins: with T01 and T03
// taken, 'T' gives T02. The default except, the largest size_t, matches no record index, so every
// record is compared.
std::optional<FunctionName> FirstFreeFunctionName(const ModelStore& m, char letter, std::size_t except)
{
    for (int n = 1; n <= 99; ++n) {
        const FunctionName candidate = NumberedFunctionName(letter, n);
        bool taken = false;
        // The loop condition stops the scan of the records at the first one that carries the
        // candidate name.
        for (std::size_t f = 0; f < m.functions.count && !taken; ++f)
            taken = f != except && m.functions[f].name == candidate;
        if (!taken)
            return candidate;
    }
    return std::nullopt;
}

namespace {

// Each function kind letter, paired with its file extension and the open-file dialog's filter,
// whose description and pattern are separated by '|'.
struct KindText {
    char letter;
    const char* extension;
    const char* filter;
};

// There are thirteen kinds: the ten time letters of kTimeFunctionLetters and the three table
// letters of kTableFunctionLetters.
constexpr KindText kKinds[] = {
    {'C', "fce", "Specific heat = f(temp) (*.fce)|*.fce||"},
    {'D', "fsd", "Diff.hor.solar radiation = f(time) (*.fsd)|*.fsd||"},
    {'E', "fem", "Emissivity = f(time) (*.fem)|*.fem||"},
    {'G', "fsg", "Glob.hor.solar radiation = f(time) (*.fsg)|*.fsg||"},
    {'H', "fht", "Surf.heat transfer coeff. = f(time) (*.fht)|*.fht||"},
    {'I', "fir", "Infrared radiation = f(time) (*.fir)|*.fir||"},
    {'L', "fla", "Thermal conductivity = f(temp) (*.fla)|*.fla||"},
    {'M', "fco", "Thermal conductivity = f(time) (*.fco)|*.fco||"},
    {'P', "ffh", "Power = f(time) (*.ffh)|*.ffh||"},
    {'R', "frf", "Solar reflection = f(angle) (*.frf)|*.frf||"},
    {'S', "ftr", "Solar transmission = f(time) (*.ftr)|*.ftr||"},
    {'T', "fte", "Temperature = f(time) (*.fte)|*.fte||"},
    {'V', "fvr", "Ventilation flow = f(time) (*.fvr)|*.fvr||"},
};

// Lower-case ASCII letters are raised by 32 ('t', 116, becomes 'T', 84), so both cases find the
// same row; a letter not in kKinds gives nullptr.
const KindText* Kind(char letter)
{
    const char up = letter >= 'a' && letter <= 'z' ? static_cast<char>(letter - 32) : letter;
    for (const KindText& k : kKinds)
        if (k.letter == up)
            return &k;
    return nullptr;
}

// Range of the two levels with a margin of 1.
void LevelRange(FunctionRecord& r, float a, float b)
{
    // For example, levels 20 and 5 give the range 4..21.
    r.rangeYMin = std::min(a, b) - 1;
    r.rangeYMax = std::max(a, b) + 1;
}

// Loads the file of function f, using the in-use flags set by the caller, and copies its argument
// and value range into r. Any EngineError, whether open or syntax, zeroes all four bounds, and
// other exceptions pass to the caller.
void LoadFileRange(ModelStore& model, FunctionTables& tables, FunctionRecord& r, std::size_t f)
{
    const char letter = FunctionLetter(r.name.text);
    try {
        if (letter != 0 && std::strchr(kTableFunctionLetters, letter)) {
            // Loading all in-use table functions sets r.tableIndex for this one before it is
            // checked below.
            LoadPropertyTables(model, tables);
            // Reflection always gets the fixed range 0..90 by 0..0.9, whatever the file holds. The
            // file is still read, so an unreadable file zeroes the range instead.
            if (letter == 'R') {
                r.rangeXMin = 0;
                r.rangeXMax = 90;
                r.rangeYMin = 0;
                r.rangeYMax = 0.9f;
            } else if (r.tableIndex >= 0 && r.tableIndex < static_cast<int>(tables.propertyTables.size())) {
                const PropertyTable& t = tables.propertyTables[static_cast<std::size_t>(r.tableIndex)];
                r.rangeXMin = t.arguments.empty() ? 0 : t.arguments.front();
                r.rangeXMax = t.arguments.empty() ? 0 : t.arguments.back();
                // The crossed sentinels make the first value replace both bounds; the reader
                // rejects a file with no rows, so values are never empty here.
                r.rangeYMin = 1.0e9f;
                r.rangeYMax = -1.0e9f;
                for (float v : t.values) {
                    r.rangeYMin = std::min(r.rangeYMin, v);
                    r.rangeYMax = std::max(r.rangeYMax, v);
                }
            }
        } else if (letter != 0 && std::strchr(kTimeFunctionLetters, letter)) {
            // After loading, the last table whose function index is f is the one used; when no
            // table belongs to f, the range stays 0.
            CollectFunctionFiles(model, tables);
            const FunctionFileTable* t = nullptr;
            for (const FunctionFileTable& table : tables.files)
                if (table.function == static_cast<int>(f))
                    t = &table;
            if (t) {
                // Day numbers start at 1. With day0 = 32 and startDay = 33, the x range starts at
                // 86400 s, and 25 values at a step of 3600 s end at 86400 + 86400 = 172800 s.
                const long long t0 = (static_cast<long long>(model.day0) - 1) * 86400;
                const long long start =
                    t->startDay == 0 ? 0 : (static_cast<long long>(t->startDay) - 1) * 86400;
                r.rangeXMin = static_cast<float>(start - t0);
                r.rangeXMax =
                    static_cast<float>(start - t0 + static_cast<long long>(t->step) * (t->count - 1));
                r.rangeYMin = t->valueMin;
                r.rangeYMax = t->valueMax;
            }
        }
    } catch (const EngineError&) {
        // This reports nothing, leaving the range 0, which the header documents for unreadable
        // files.
        r.rangeXMin = r.rangeXMax = r.rangeYMin = r.rangeYMax = 0;
    }
}

} // namespace

// Shapes are indexed 0..6, in the order that the switches of LoadFunctionForDisplay and
// EvaluateFunction use.
const char* FunctionShapeName(int shape)
{
    static const char* const names[] = {"FILE", "CONST", "STEP0", "STEP1", "STEP2", "SINE", "SINPOS"};
    return shape >= 0 && shape < 7 ? names[shape] : "";
}

const char* FunctionShapeDescription(int shape)
{
    static const char* const texts[] = {
        "Function defined in external file",
        "Constant function (defined by 1 parameter)",
        "Step function (defined by 4 parameters)",
        "Step function (defined by 5 parameters)",
        "Step function (defined by 6 parameters)",
        "Sine function",
        "Positive sine function",
    };
    return shape >= 0 && shape < 7 ? texts[shape] : "";
}

const char* FunctionFileFilter(char letter)
{
    const KindText* k = Kind(letter);
    return k ? k->filter : "";
}

const char* FunctionFileExtension(char letter)
{
    const KindText* k = Kind(letter);
    return k ? k->extension : "";
}

void FreeFunctionArray(ModelStore& model)
{
    model.functions.Free();
}

// Checks every other record, so two functions sharing a name are both reported as used.
bool IsFunctionNameUsed(ModelStore& model, std::size_t f)
{
    for (std::size_t g = 0; g < model.functions.count; ++g)
        if (g != f && model.functions[g].name == model.functions[f].name)
            return true;
    return false;
}

void BrowseFunctionFile(ModelStore& model, ViewState& view, EngineHost& host, std::size_t f)
{
    FunctionRecord& r = model.functions[f];
    const char* extension = FunctionFileExtension(r.name.text[0]);
    std::string path = r.filePath;
    if (path.empty()) {
        const std::filesystem::path last(view.functionFileFolder);
        path = (last.parent_path() / (std::string("*.") + extension)).string();
    }
    // When the dialog does not succeed, the record and the view stay unchanged.
    if (!host.ChooseFileToOpen(FunctionFileFilter(r.name.text[0]), extension, path))
        return;
    r.filePath = path;
    r.fileTitle = std::filesystem::path(path).filename().string();
    // The whole file path is stored; the next dialog takes its parent folder.
    view.functionFileFolder = path;
}

// Shape parameters count minutes, so 120 * minutes is twice their span in seconds; the graph then
// shows the shape followed by as long again. For STEP0 with p[2] = 10 and p[3] = 5, the x range
// ends at 1800 s.
void LoadFunctionForDisplay(ModelStore& model, FunctionTables& tables, EngineHost& host, std::size_t f)
{
    FunctionRecord& r = model.functions[f];
    r.rangeXMin = r.rangeXMax = r.rangeYMin = r.rangeYMax = 0;
    const float* p = r.params;
    switch (r.shape) {
    case 0:
        // The loaders load only functions marked in use, so marking f alone loads just its file.
        // All flags end at 0 afterwards, and ResolveFunctionReferences sets them again.
        for (std::size_t g = 0; g < model.functions.count; ++g)
            model.functions[g].inUse = 0;
        r.inUse = 1;
        LoadFileRange(model, tables, r, f);
        r.inUse = 0;
        break;
    case 1:
        // A constant is shown over one hour.
        r.rangeXMax = 3600;
        r.rangeYMin = p[0] - 1;
        r.rangeYMax = p[0] + 1;
        break;
    case 2:
        // When the start time and transition together are below one minute, the axis is 1 s long
        // instead.
        r.rangeXMax = p[2] + p[3] < 1 ? 1 : 120 * (p[2] + p[3]);
        LevelRange(r, p[0], p[1]);
        break;
    case 3:
        // STEP1 spans its start, two transitions of p[3] and the plateau p[4].
        r.rangeXMax = 120 * (p[2] + 2 * p[3] + p[4]);
        LevelRange(r, p[0], p[1]);
        break;
    case 4:
        r.rangeXMax = 120 * p[2];
        LevelRange(r, p[0], p[1]);
        break;
    case 5:
        r.rangeXMax = 120 * p[2];
        r.rangeYMin = p[0] - p[1] - 1;
        r.rangeYMax = p[0] + p[1] + 1;
        break;
    case 6:
        r.rangeXMax = 120 * p[1];
        r.rangeYMax = p[0] + 1;
        break;
    default:
        break;
    }
    // The graph is redrawn even when the range stayed 0 after a file error.
    host.UpdateFunctionGraph();
}

// Takes the first row whose span covers max - min. For example, 7200 s picks the 10800 row: majors
// of 30 min and minors of 5 min, labelled in minutes. Spans beyond a year keep the defaults of
// 100-day majors, 25-day minors and day units.
AxisSteps ChooseTimeAxisSteps(double min, double max)
{
    struct Row {
        double span, major, minor;
        int unit;
    };
    static constexpr Row rows[] = {
        {60, 10, 1, 0},
        {300, 60, 10, 1},
        {900, 300, 60, 1},
        {3600, 600, 120, 1},
        {10800, 1800, 300, 1},
        {21600, 3600, 600, 2},
        {43200, 3600, 900, 2},
        {86400, 10800, 3600, 2},
        {432000, 43200, 10800, 2},
        {2592000, 432000, 86400, 3},
        {31536000, 2592000, 864000, 3},
    };
    AxisSteps a{8640000, 2160000, 3, min, max};
    const double span = max - min;
    for (const Row& r : rows)
        if (span <= r.span) {
            a.major = r.major;
            a.minor = r.minor;
            a.unit = r.unit;
            break;
        }
    return a;
}

AxisSteps ChooseAxisSteps(double min, double max, bool widen)
{
    AxisSteps a;
    a.min = min;
    a.max = max;
    // Spans below 1 count as 1. The decade p and the mantissa q in [1, 10) choose the steps: 0..37
    // gives p = 10 and q = 3.7, so majors of 10 and minors of 2.
    const double r = std::max(1.0, std::fabs(max - min));
    const double p = std::pow(10.0, std::floor(std::log10(r)));
    const double q = r / p;
    if (q < 1.2) {
        a.major = 0.2 * p;
        a.minor = 0.1 * p;
    } else if (q < 3) {
        a.major = 0.5 * p;
        a.minor = 0.1 * p;
    } else if (q < 6) {
        a.major = p;
        a.minor = 0.2 * p;
    } else {
        a.major = 2 * p;
        a.minor = 0.5 * p;
    }
    // Bounds move strictly outward. With min 3, max 37 and major 10, the axis becomes 0..40, and a
    // min of 10 becomes 0; a bound of exactly 0 stays.
    if (widen) {
        if (min != 0) // largest multiple strictly below
            a.min = (std::ceil(min / a.major) - 1) * a.major;
        if (max != 0) // smallest multiple strictly above
            a.max = (std::floor(max / a.major) + 1) * a.major;
    }
    return a;
}

} // namespace gelmar
