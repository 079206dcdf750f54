// The text reports and the report definition file. Each report is built as
// text in memory, then written with CRLF line ends in Windows-1252, so that a
// report that cannot be written leaves the others untouched. Numbers are
// formatted without regard to the user's locale.
#include "dralo/model/reports/TextReports.h"

#include "common/core/DataFileName.h"
#include "common/core/LineEnds.h"
#include "common/core/ListingText.h"
#include "common/core/ReportFiles.h"
#include "common/core/ReportSink.h"
#include "common/core/TempFiles.h"
#include "common/core/TextFileWriter.h"
#include "dralo/model/calc/CalcSystem.h"
#include "dralo/model/files/ModelFiles.h"
#include "dralo/model/reports/EarlierDefinition.h"
#include "dralo/model/results/LineValues.h"
#include "dralo/model/rules/SurfaceRules.h"
#include "dralo/model/store/ColourQueries.h"
#include "platform/core/FileAccess.h"
#include "platform/core/PackedDib.h"
#include "platform/core/Text1252.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace dralo {

namespace {

using common::FormatFixed;
using common::FormatGeneral;
using common::FormatInt;

// psi and Ueq are reported when asked for and a flanking side is in use.
bool ReportsPsi(const ReportSettings& rs)
{
    // The psi and Ueq text in the results report, the _PSI file, UncomputedValueTexts and the VPSI
    // group of the definition file all use this one test, so they switch on and off together.
    return rs.rpsi && (rs.flk1 || rs.flk2);
}

// String ids of the reports.
enum : unsigned {
    // Ids into the string table `s`; each report fetches its wording through S(id), so a changed
    // id changes the text in every report that uses it.
    kStrDatTitle = 437,
    kStrDataFile = 438,
    kStrBitmapFile = 439,
    kStrOnePixel = 440,
    kStrSizeHead = 441,
    kStrSizeUnits = 442,
    kStrColourHead = 443,
    kStrColourUnits = 444,
    kStrCavityHead = 445,
    kStrCavityUnits = 446,
    kStrCalcParameters = 447,
    kStrMargin = 448,
    kStrPixels = 449,
    kStrCycles = 450,
    kStrLinear = 451,
    kStrNonlinear = 452,
    kStrRecalculated = 453,
    kStrKept = 454,
    kStrDefaultDeltaT = 455,
    kStrVwfc = 456,
    kStrRays = 457,
    kStrHrbl = 458,
    kStrLinearRadiation = 459,
    kStrIterations = 460,
    kStrPerCycle = 461,
    kStrMaxDeltaT = 462,
    kStrObjectDivergence = 463,
    kStrNodeDivergence = 464,
    kStrResTitle = 465,
    kStrResHead = 466,
    kStrResUnits = 467,
    kStrNodes = 468,
    kStrResObject = 469,
    kStrResNode = 470,
    kStrBorderlineTitle = 471,
    kStrBorderlineHead = 472,
    kStrTemperatureFactor = 473,
    kStrNoHi = 474,
    kStrPsi = 475,
    kStrUeq = 476,
    // SideLabel reaches the unnamed ids after this one as kStrLeftEdge + side for sides 0 to 3, so
    // the ids up to kStrDistanceNo must stay the side labels in that order.
    kStrLeftEdge = 477,
    kStrDistanceNo = 481,
    kStrFrame = 482,
    kStrCondensation = 483,
    kStrWithSolution = 484,
    kStrWithDefault = 485,
    kStrSymmetry = 486,
    kStrNoSymmetry = 487,
    kStrPsiNotComputed = 488,
    kStrUfNotComputed = 489,
    kStrMatHead = 560,
    kStrBocHead = 561,
    kStrEqmHead = 562,
};

// A short name for FormatFixed: the inline and tab-separated values pass width 0, and the aligned
// tables pass their column width so the columns line up.
std::string Fixed(double v, int width, int decimals)
{
    return FormatFixed(v, width, decimals);
}

// The text with its first `what` replaced by `by`.
std::string Substituted(const std::string& text, std::string_view what, const std::string& by)
{
    // Only the first occurrence is replaced, and a text without `what` comes back as it was; for
    // example ("a %d b %d", "%d", "7") gives "a 7 b %d".
    const std::size_t at = text.find(what);
    if (at == std::string::npos) {
        return text;
    }
    return text.substr(0, at) + by + text.substr(at + what.size());
}

// The text with a "%d" in it replaced by n.
std::string WithNumber(const std::string& text, long long n)
{
    // std::to_string writes n without any locale grouping; a second "%d" in the text stays as it
    // is.
    return Substituted(text, "%d", std::to_string(n));
}

std::string Padded(std::string_view text, std::size_t width)
{
    // The text is cut to the width and then filled out to it, so each cell takes the same room in
    // its column whatever the name's length.
    std::string s = common::CutText(text, width);
    common::PadLineBuffer(s, width);
    return s;
}

// A colour's name in its column: the first 15 characters, each blank as
// "_", filled to 15.
std::string NameCell(std::string_view name)
{
    std::string cell = Padded(name, 15);
    // Only the characters that came from the name have their blanks turned to "_", and the fill
    // after them stays blank; "Brick wall" becomes "Brick_wall" followed by five blanks.
    const std::size_t shown = std::min<std::size_t>(name.size(), cell.size());
    std::replace(cell.begin(), cell.begin() + static_cast<std::ptrdiff_t>(shown), ' ', '_');
    return cell;
}

std::string FileTitle(const std::string& path)
{
    // The file name without folder or extension: "dir/model.drl" gives "model", which names the
    // figures and the text reports in the definition file.
    return std::filesystem::path(path).stem().string();
}

// A report definition is a few hundred bytes: a larger file is none of ours.
constexpr std::uint64_t kLargestReportDefinition = 1 << 20;

// The file the model was read from, as the reports' headings name it: a
// model read from a bitmap whose data file name is another model's is the
// bitmap's.
std::string DataFileName(const BitmapModel& m)
{
    return common::ReportedDataFileName(m.dataFilePath, ".drl");
}

// Whether the model was read from its data file (or saved to it): only then
// may a file an earlier build wrote under the data file's name, before
// there was a record, be its own. An earlier build named a bitmap's model
// after the data file of its name, whose model it is not.
bool ReadFromDataFile(const BitmapModel& m)
{
    // The extension is lowercased before the comparison, so "MODEL.DRL" passes as well; a model
    // read from a bitmap fails the test, and with it every search for an earlier build's files.
    return common::LowerCaseExtension(m.dataFilePath) == ".drl";
}

// The report base: the data file's path without its extension.
std::string BaseName(const BitmapModel& m)
{
    // "dir/model.drl" gives "dir/model", to which MakeTextReports adds "_DAT.txt" and the other
    // suffixes.
    return ReplaceExtension(m.dataFilePath, "");
}

// A table's heading line and its units line (underlined on a page).
void Heading(common::ReportSink& out, const std::string& head, const std::string& units)
{
    // The heading ends its own line; the units go through UnitLine, which underlines them on a
    // page.
    out.Text(head + "\n");
    out.UnitLine(units);
}

// The text a report writes into the file's sink.
template <class Write> std::string SinkText(Write&& write)
{
    // Dat and Res write into this sink here, and into a caller's sink through WriteInputDataText
    // and WriteResultsText, so the file and that other output come from the same code.
    common::ReportTextSink sink(true);
    write(sink);
    return sink.Str();
}

// Builds each report's text from the model, the results and the string table of one ReportContext.
// It holds references, so it must not outlive that context; Dat and Res write into a sink, and the
// other reports return their text.
class Reports {
  public:
    explicit Reports(ReportContext& c) : m(c.model), r(c.results), s(c.strings), c_(c) {}

    void Dat(common::ReportSink& out);
    void Res(common::ReportSink& out);
    std::string Mat();
    std::string Boc();
    std::string Eqm();
    std::string Dir();
    std::string Tfc();
    std::string Psi();
    std::string Ufr();
    bool HasDirections() const;
    // Why psi and Ueq, or Uf, are not given: the side (panel) whose U value
    // cannot be computed, with its line; empty when they are given.
    std::string PsiNotComputed(const PsiValues& v) const;
    std::string UfNotComputed(const FrameValues& v) const;

  private:
    // The text of string id naming side (1 or 2) of the two given, with its
    // line; empty when side is 0.
    std::string NotComputed(unsigned id, int side, int side1, int side2) const;
    std::string S(unsigned id) const { return s.Get(id); }
    std::string SideLabel(int side) const
    {
        // Sides 0 to 3 take their own labels; from 4 on a side is a distance number, so side 5
        // gives the kStrDistanceNo text with "%d" replaced by 2.
        return side < 4 ? S(kStrLeftEdge + static_cast<unsigned>(side)) : WithNumber(S(kStrDistanceNo), side - 3);
    }
    // Temperatures take the context's `dect` decimals with no width, as in "ti = 20.0°C" when dect
    // is 1.
    std::string T(double v) const { return Fixed(v, 0, c_.dect); }
    // Colours are visited in the order of m.colours and those not present are skipped, so every
    // table lists the same colours in the same order.
    template <class Visit> void PresentColours(Visit&& visit) const
    {
        for (const ColourRecord& col : m.colours) {
            if (col.present) {
                visit(col);
            }
        }
    }

    BitmapModel& m;
    const MeshResults& r;
    const platform::StringTable& s;
    ReportContext& c_;
};

void Reports::Dat(common::ReportSink& out)
{
    out.Title(S(kStrDatTitle));
    if (!m.title.empty()) {
        out.Text(m.title + "\n\n");
    }
    std::string o;
    o += S(kStrDataFile) + ": " + DataFileName(m) + "\n";
    o += S(kStrBitmapFile) + ": " + FileTitle(m.bitmapPath) + ".bmp\n";
    o += S(kStrOnePixel) + " = " + FormatGeneral(m.pixs) + " m\n\n";
    out.Text(o);

    Heading(out, S(kStrSizeHead), S(kStrSizeUnits));
    // The count is two higher with a title, which matches the title line and the blank line
    // written before the table.
    out.StartRows(m.title.empty() ? 9 : 11);
    PresentColours([&](const ColourRecord& col) {
        // The bounds are inclusive: minX 10 and maxX 19 give 10 pixels, and multiplying by m.pixs
        // gives the width in metres.
        const int w = col.maxX - col.minX + 1, h = col.maxY - col.minY + 1;
        std::string line = FormatInt(col.number, 3);
        line += FormatInt(w, 10) + Fixed(w * double(m.pixs), 10, 4) + FormatInt(h, 10) +
                Fixed(h * double(m.pixs), 10, 4) + FormatInt(col.pixelCount, 10) + FormatInt(col.zoneCount, 10);
        // The last value is shown only for the material types; other rows end after the zone
        // count.
        if (col.type == MATERIAL || col.type == EQUIMAT || col.type == TRANSMAT) {
            line += Fixed(col.tric, 13, 2);
        }
        out.Row(line);
    });
    out.Text("\n");

    // Worked out once, because both the emissivity column and the radiation parameters at the end
    // of the report depend on it.
    const bool radiating = HasRadiatingColours(m);
    Heading(out, S(kStrColourHead), S(kStrColourUnits));
    out.AddRows(3);
    PresentColours([&](const ColourRecord& col) {
        const int type = col.type;
        std::string line = Padded(std::to_string(col.number), 3) + "  ";
        // The type and the rule index the keyword tables directly, so each present colour must
        // hold a type and rule within those tables.
        line += Padded(kTypeKeywords[static_cast<std::size_t>(type)], 8) + "  ";
        line += Padded(kRuleKeywords[static_cast<std::size_t>(type)][static_cast<std::size_t>(col.rule)], 10);
        line += "  " + NameCell(col.name);
        // Each blank cell has exactly the width of the value it stands for, so the later columns
        // stay aligned whatever the colour's type.
        line += (type == MATERIAL || type == EQUIMAT || type == TRANSMAT) ? Fixed(col.lamb, 8, 3) : std::string(8, ' ');
        line += ((type == MATERIAL || type == EQUIMAT) && radiating) ? Fixed(col.epsi, 6, 2) : std::string(6, ' ');
        line += type == BC_SIMPL ? Fixed(col.temp, 7, 1) : std::string(7, ' ');
        line += (type == BC_SIMPL || type == BC_FRE_S) ? Fixed(col.hglo, 8, 2) : std::string(8, ' ');
        line += IsBoundaryType(type) ? FormatGeneral(col.flux, 10) : std::string(10, ' ');
        out.Row(line);
    });

    // The cavity table is written only when a colour of the range BC_FREE to BC_FRE_S, or an
    // EQUIMAT with a rule, is present.
    bool cavities = false;
    PresentColours([&](const ColourRecord& col) {
        cavities = cavities || (col.type >= BC_FREE && col.type <= BC_FRE_S) ||
                   (col.type == EQUIMAT && col.rule != NIHIL);
    });
    if (cavities) {
        out.Text("\n");
        Heading(out, S(kStrCavityHead), S(kStrCavityUnits));
        out.AddRows(3);
        PresentColours([&](const ColourRecord& col) {
            const int t = col.type;
            // The same test as the one above, so the table lists exactly the colours that switched
            // it on.
            if (!((t >= BC_FREE && t <= BC_FRE_S) || (t == EQUIMAT && col.rule != NIHIL))) {
                return;
            }
            const bool hasRule = col.rule != NIHIL;
            std::string line = Padded(std::to_string(col.number), 3);
            line += (t == BC_SKY || t == BC_NOSKY) ? Fixed(col.tair, 7, 1) : std::string(7, ' ');
            line += (t == BC_FREE || t == BC_SKY || t == BC_NOSKY) ? Fixed(col.hcon, 8, 2) : std::string(8, ' ');
            line += (t == BC_FREE || t == BC_FRE_S) ? FormatGeneral(col.qcon, 10) : std::string(10, ' ');
            line += t == BC_SKY ? Fixed(col.trad, 7, 1) : std::string(7, ' ');
            // con1 is shown only for the type and rule pairs named here; every other row leaves
            // its 10 characters blank.
            const bool c1 = (t == EQUIMAT && hasRule) ||
                            (t == BC_FREE && (col.rule == 1 || col.rule == 2 || col.rule == 4)) ||
                            (t == TRANSMAT && col.rule == 1);
            line += c1 ? FormatGeneral(col.con1, 10) : std::string(10, ' ');
            // con2 and con3 have no blank fill: a row without them simply ends after con1.
            if (hasRule && t != BC_FRE_S) {
                line += FormatGeneral(col.con2, 10) + FormatGeneral(col.con3, 10);
            }
            out.Row(line);
        });
    }

    if (m.nbor > 0) {
        out.Text("\n");
        Heading(out, S(kStrBorderlineTitle), S(kStrBorderlineHead));
        out.AddRows(3);
        // Reads the first `nbor` records of m.borderlineBcs, so that vector must hold at least
        // that many.
        for (int k = 0; k < m.nbor; ++k) {
            const BorderlineBcRecord& b = m.borderlineBcs[static_cast<std::size_t>(k)];
            std::string line = Padded(std::to_string(k + 1), 3);
            // A negative edge number leaves its cell blank.
            line += b.bor1 >= 0 ? FormatInt(b.bor1, 5) : std::string(5, ' ');
            line += b.bor2 >= 0 ? FormatInt(b.bor2, 7) : std::string(7, ' ');
            // The kind cell is blank for an invalid record, TEMP when bory is kBorderlineTemp, and
            // FLUX for any other bory.
            line += "    " + std::string(!b.valid ? "    " : b.bory == kBorderlineTemp ? "TEMP" : "FLUX");
            // t and q each under its own heading, blank when not valid.
            const bool temp = b.valid && b.bory == kBorderlineTemp,
                       flux = b.valid && b.bory != kBorderlineTemp;
            line += temp ? FormatGeneral(b.bort, 10) : std::string(10, ' ');
            line += flux ? FormatGeneral(b.borq, 10) : std::string(10, ' ');
            out.Row(line);
        }
    }

    // The cycle count, the linear or non-linear choice and the recalculation lines appear only
    // when more than one cycle is run.
    const int cycles = CalculationCycleCount(m);
    const bool longWave = HasLongWaveColours(m);
    out.Text("\n");
    out.UnitLine(S(kStrCalcParameters));
    o.clear();
    o += S(kStrMargin) + " = " + FormatGeneral(m.calc.strm) + " " + S(kStrPixels) + "\n";
    if (cycles > 1) {
        o += S(kStrCycles) + " = " + std::to_string(cycles) + "\n";
        if (radiating) {
            o += S(m.calc.linr ? kStrLinear : kStrNonlinear) + "\n";
        }
        if (longWave) {
            o += S(m.calc.ccen ? kStrRecalculated : kStrKept) + "\n";
            // Whether the recalculation starts from the solution or from the default is shown only
            // when recalculation is on.
            if (m.calc.ccen)
                o += S(m.calc.usol ? kStrWithSolution : kStrWithDefault) + "\n";
        }
    }
    if (longWave) {
        o += S(kStrDefaultDeltaT) + " = " + FormatGeneral(m.calc.dtas) + "°C\n";
        o += S(m.calc.bsym ? kStrSymmetry : kStrNoSymmetry) + "\n";
    }
    if (radiating) {
        o += S(kStrVwfc) + " = " + FormatGeneral(m.calc.vwfc) + "\n";
        o += S(kStrRays) + " = " + std::to_string(m.calc.rays) + "\n";
        // The linear-radiation suffix is added to the label only with more than one cycle, the
        // same test that adds the per-cycle suffix to the iterations.
        o += S(kStrHrbl) + (cycles > 1 ? S(kStrLinearRadiation) : "") + " = " + FormatGeneral(m.calc.hrbl) +
             " W/(m².K)\n";
    }
    o += S(kStrIterations) + (cycles > 1 ? S(kStrPerCycle) : "") + " = " + std::to_string(m.calc.iter) + "\n";
    o += S(kStrMaxDeltaT) + " = " + FormatGeneral(m.calc.mxdt) + "°C\n";
    o += S(kStrObjectDivergence) + " = " + FormatGeneral(m.calc.mxod) + " %\n";
    o += S(kStrNodeDivergence) + " = " + FormatGeneral(m.calc.mxnd) + " %\n";
    out.Text(o);
}

void Reports::Res(common::ReportSink& out)
{
    out.Title(S(kStrResTitle));
    // The results report names the data file the same way the input data report does.
    std::string o = S(kStrDataFile) + ": " + DataFileName(m) + "\n\n";
    o += S(kStrNodes) + " = " + std::to_string(r.equations) + "\n";
    o += S(kStrResObject) + " = " + FormatGeneral(r.objectDivergence) + "\n";
    o += S(kStrResNode) + " = " + FormatGeneral(r.nodeDivergence) + "\n";
    // A run that ended without meeting its criteria says so with its results.
    if (const std::string notConverged = NotConvergedText(m); !notConverged.empty())
        o += notConverged + "\n";
    o += "\n";
    out.Text(o);
    Heading(out, S(kStrResHead), S(kStrResUnits));
    out.StartRows(11);
    PresentColours([&](const ColourRecord& col) {
        std::string line = Padded(std::to_string(col.number), 3) + "  ";
        line += Padded(kTypeKeywords[static_cast<std::size_t>(col.type)], 8) + "  ";
        line += NameCell(col.name);
        common::PadLineBuffer(line, 30);
        // When the lowest temperature is above the highest the pair is left blank, 20 characters
        // for the two 10-wide columns.
        if (col.lowestTemperature <= col.highestTemperature) {
            line += Fixed(col.lowestTemperature, 10, c_.dect) + Fixed(col.highestTemperature, 10, c_.dect);
        } else {
            line += std::string(20, ' ');
        }
        // Only boundary colours carry heat flows; the air temperature is shown only for BC_FREE
        // and BC_FRE_S, and the other boundary types keep its column blank.
        if (col.type != MATERIAL && col.type != EQUIMAT) {
            line += (col.type == BC_FREE || col.type == BC_FRE_S) ? Fixed(col.tair, 10, c_.dect) : std::string(10, ' ');
            line += Fixed(col.heatFlowIn, 10, c_.decq) + Fixed(col.heatFlowOut, 10, c_.decq);
        }
        out.Row(line);
    });
    // The three results are added to the results report only with two boundary temperatures.
    // BuildTextReports adds their separate files without this test.
    if (HasTwoBoundaryTemperatures(m)) {
        if (m.report.rptf) {
            out.Text("\n" + Tfc());
        }
        if (ReportsPsi(m.report)) {
            out.Text("\n" + Psi());
        }
        if (m.report.rufr) {
            out.Text("\n" + Ufr());
        }
    }
}

std::string Reports::Tfc()
{
    const TemperatureFactor f = ComputeTemperatureFactor(m);
    // An undefined factor still writes its line, with nothing after the "=", so the report always
    // has the line.
    if (!f.defined) {
        // Without ti > te the quotient means nothing: the value stays blank.
        return S(kStrTemperatureFactor) + " = \n";
    }
    std::string o = S(kStrTemperatureFactor) + " = " + Fixed(f.f, 0, 3) + "\n";
    if (f.hasH) {
        o += "  hi = " + Fixed(f.hi, 0, 2) + " W/(m².K)\n";
        if (f.hi > 0) {
            // Rsi is 1/hi and is shown only for a positive hi, so a zero hi never divides.
            o += "  Rsi = " + Fixed(1.0 / f.hi, 0, 2) + " m².K/W\n";
        }
    } else {
        o += "  " + S(kStrNoHi) + "\n";
    }
    // Each call replaces only the first match: "%.0f" takes the relative humidity with no
    // decimals, "%%" becomes a single "%", and "%.*f" takes ti with the dect decimals.
    std::string text = Substituted(S(kStrCondensation), "%.0f", Fixed(f.condensationRh, 0, 0));
    text = Substituted(text, "%%", "%");
    text = Substituted(text, "%.*f", T(f.ti));
    return o + text + "\n";
}

std::string Reports::NotComputed(unsigned id, int side, int side1, int side2) const
{
    // Side 0 means the value was computed, and the empty result lets the callers leave it out.
    if (!side) {
        return {};
    }
    // For side 2 with side2 equal to 5, "%d" becomes "2" and "%s" becomes the label of distance
    // number 2.
    return Substituted(WithNumber(S(id), side), "%s", SideLabel(side == 1 ? side1 : side2));
}

std::string Reports::PsiNotComputed(const PsiValues& v) const
{
    return NotComputed(kStrPsiNotComputed, v.uncomputedSide, m.report.sid1, m.report.sid2);
}

std::string Reports::UfNotComputed(const FrameValues& v) const
{
    return NotComputed(kStrUfNotComputed, v.uncomputedPanel, m.report.sidp, m.report.sip2);
}

std::string Reports::Psi()
{
    const PsiValues v = ComputePsiValues(m, r);
    // A side whose U value could not be computed comes before `shown`: the heading is written with
    // its reason and the values are left out.
    if (v.uncomputedSide) {
        return S(kStrPsi) + "\n" + PsiNotComputed(v) + "\n";
    }
    // When nothing is to be shown the text is empty, and Res then adds only its blank line.
    if (!v.shown) {
        return {};
    }
    std::string o;
    if (v.psiShown) {
        // The psi line depends on psiShown, while the Ueq line below is written whenever the
        // values are shown.
        o += S(kStrPsi) + "\n" + "psi = Q/(ti-te) - U1*l1 - U2*l2 = " + Fixed(v.psi, 0, 3) + " W/(m.K)\n";
    }
    o += S(kStrUeq) + "\n" + "Ueq = Q/((ti-te)*(l1+l2)) = " + Fixed(v.ueq, 0, 3) + " W/(m².K)\n";
    o += "  Q = " + Fixed(v.env.q, 0, 3) + " W/m\n";
    o += "  ti = " + T(v.env.ti) + "°C\n";
    o += "  te = " + T(v.env.te) + "°C\n";
    const ReportSettings& rs = m.report;
    // A side's label follows its U only when that U is positive, and its distance number follows
    // its length only when that length is positive.
    auto side = [&](const char* u, double value, int sid, const char* l, double length, int dis) {
        o += std::string("  ") + u + " = " + Fixed(value, 0, 3) + " W/(m².K)";
        if (value > 0) {
            o += "  " + SideLabel(sid);
        }
        o += std::string("\n  ") + l + " = " + Fixed(length, 0, 4) + " m      ";
        if (length > 0) {
            o += "  " + WithNumber(S(kStrDistanceNo), dis);
        }
        o += "\n";
    };
    side("U1", v.u1, rs.sid1, "l1", v.l1, rs.dis1);
    side("U2", v.u2, rs.sid2, "l2", v.l2, rs.dis2);
    return o;
}

std::string Reports::Ufr()
{
    const FrameValues v = ComputeFrameValues(m, r);
    // As in Psi, an uncomputed panel comes before `shown` and gives only the heading with its
    // reason.
    if (v.uncomputedPanel) {
        return S(kStrFrame) + "\n" + UfNotComputed(v) + "\n";
    }
    if (!v.shown) {
        return {};
    }
    const ReportSettings& rs = m.report;
    std::string o = S(kStrFrame) + "\n" + "Uf = (Q/(ti-te) - Up1*wp1 - Up2*wp2) / wf = " + Fixed(v.uf, 0, 3) +
                    " W/(m².K)\n";
    o += "  Q = " + Fixed(v.env.q, 0, 3) + " W/m\n";
    o += "  ti = " + T(v.env.ti) + "°C\n";
    o += "  te = " + T(v.env.te) + "°C\n";
    o += "  Up1 = " + Fixed(v.up1, 0, 3) + " W/(m².K)  " + SideLabel(rs.sidp) + "\n";
    o += "  wp1 = " + Fixed(v.wp1, 0, 4) + " m        " + WithNumber(S(kStrDistanceNo), rs.dipa) + "\n";
    // The second panel is shown only when both its U and its width are positive; otherwise its two
    // lines are written as zeros, without labels.
    if (v.up2 > 0 && v.wp2 > 0) {
        o += "  Up2 = " + Fixed(v.up2, 0, 3) + " W/(m².K)  " + SideLabel(rs.sip2) + "\n";
        o += "  wp2 = " + Fixed(v.wp2, 0, 4) + " m        " + WithNumber(S(kStrDistanceNo), rs.dip2) + "\n";
    } else {
        o += "  Up2 = 0.000 W/(m².K)\n  wp2 = 0.0000 m\n";
    }
    o += "  wf = " + Fixed(v.wf, 0, 4) + " m         " + WithNumber(S(kStrDistanceNo), rs.difr) + "\n";
    return o;
}

std::string Reports::Mat()
{
    const bool radiating = HasRadiatingColours(m);
    // Tab-separated, unlike the aligned tables of Dat and Res; the emissivity column is filled
    // only when some colour radiates, but its tab is always there.
    std::string o = S(kStrMatHead) + "\n\t\t                      \t[W/mK]\t[-]\n";
    PresentColours([&](const ColourRecord& col) {
        if (col.type != MATERIAL) {
            return;
        }
        o += "\t" + std::to_string(col.number) + "\t" + Padded(col.name, 22) + "\t" + Fixed(col.lamb, 0, 3) + "\t";
        if (radiating) {
            o += Fixed(col.epsi, 0, 2);
        }
        o += "\n";
    });
    return o;
}

std::string Reports::Boc()
{
    // Every colour that is not a material type is listed; the temperature is filled only for
    // BC_SIMPL, h for BC_SIMPL and BC_FRE_S, and the flux for all of them.
    std::string o = S(kStrBocHead) + "\n\t\t                      \t[°C]\t[W/m²K]\t[W/m²]\n";
    PresentColours([&](const ColourRecord& col) {
        if (col.type == MATERIAL || col.type == EQUIMAT || col.type == TRANSMAT) {
            return;
        }
        o += "\t" + std::to_string(col.number) + "\t" + Padded(col.name, 22) + "\t";
        if (col.type == BC_SIMPL) {
            o += Fixed(col.temp, 0, 1);
        }
        o += "\t";
        if (col.type == BC_SIMPL || col.type == BC_FRE_S) {
            o += Fixed(col.hglo, 0, 2);
        }
        o += "\t" + FormatGeneral(col.flux) + "\n";
    });
    return o;
}

std::string Reports::Eqm()
{
    std::string o = S(kStrEqmHead) + "\n\t\t[W/mK]\t\t\t[W/mK]\t\t\t[W/mK]\t\t\t[W/mK]\n";
    // Counts the cells on the present line. Four go on each line, and after the first an extra tab
    // separates them, so two cells give "\t5\t1.000\t\t7\t0.500".
    int inLine = 0;
    PresentColours([&](const ColourRecord& col) {
        if (col.type != EQUIMAT && col.type != TRANSMAT) {
            return;
        }
        if (inLine > 0) {
            o += "\t";
        }
        o += '\t';
        o += std::to_string(col.number);
        o += '\t';
        o += Fixed(col.lamb, 0, 3);
        if (++inLine == 4) {
            o += "\n";
            inLine = 0;
        }
    });
    // A partly filled last line still ends with a line end.
    if (inLine > 0) {
        o += "\n";
    }
    return o;
}

bool HasDirection(const ColourRecord& col)
{
    // The colours that carry a flow direction; both the choice to write the _DIR report and its
    // rows depend on this test.
    return (col.type == EQUIMAT && (col.rule == 5 || col.rule == 6)) || (col.type == TRANSMAT && col.rule == 1) ||
           (col.type == BC_FREE && col.rule == 4);
}

bool Reports::HasDirections() const
{
    bool any = false;
    PresentColours([&](const ColourRecord& col) { any = any || HasDirection(col); });
    return any;
}

std::string Reports::Dir()
{
    std::string o = "\tCol.\tangle\tdepth\twidth\ttemp.diff.\n\t\t[°]\t[mm]\t[mm]\t[°C]\n";
    PresentColours([&](const ColourRecord& col) {
        if (!HasDirection(col)) {
            return;
        }
        // The angle of the flow vector from the x axis, by atan2 of its components, converted to
        // the degrees in the column heading; depth and width go from metres to millimetres.
        const double angle = std::atan2(col.flowY, col.flowX) * 57.29577866666166;
        o += "\t" + std::to_string(col.number) + "\t" + Fixed(angle, 0, 1) + "\t" + Fixed(col.cavityD * 1000.0, 0, 2) +
             "\t" + Fixed(col.cavityB * 1000.0, 0, 2) + "\t" + Fixed(col.cavityDeltaT, 0, 2) + "\n";
    });
    return o;
}

// The text with CRLF line ends in Windows-1252.
std::string FileBytes(const std::string& text)
{
    // Each piece before a '\n' is written and ended as a line. The piece after the last '\n' is
    // written without a line end, so "a\nb" gives two lines with none after "b", and a text that
    // ends with '\n' adds nothing more.
    common::TextFileWriter w;
    std::size_t from = 0;
    for (std::size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', from)) {
        w.PutText(std::string_view(text).substr(from, at - from));
        w.EndLine();
        from = at + 1;
    }
    w.PutText(std::string_view(text).substr(from));
    return w.Bytes();
}

// Writes the text as a report file through the report's files (an earlier
// build's file at its name shows itself the model's as `earlier` says, its
// lines in Windows-1252 on disk).
common::ReportFiles::Outcome SaveText(common::ReportFiles& files, const std::string& path, const std::string& text,
                                      common::EarlierOwn earlier)
{
    // The earlier build's lines are compared with the file's bytes, so they are given in the same
    // Windows-1252 encoding as the lines on disk.
    earlier.headingLine = platform::Utf8ToCp1252(earlier.headingLine);
    earlier.ownKindLine = platform::Utf8ToCp1252(earlier.ownKindLine);
    return files.Write(path, FileBytes(text), earlier);
}

} // namespace

bool LoadDraloStrings(platform::StringTable& table, const std::string& programFolder, std::string* error)
{
    // The string file is looked up in the program's folder; the result is what LoadEnglishFile
    // returns.
    return table.LoadEnglishFile((std::filesystem::path(programFolder) / kDraloStringFile).string(), error);
}

void WriteInputDataText(ReportContext& c, common::ReportSink& out)
{
    // A Reports object made for this one call writes the input data report into the caller's sink.
    Reports(c).Dat(out);
}

void WriteResultsText(ReportContext& c, common::ReportSink& out)
{
    Reports(c).Res(out);
}

// Returns pairs of file suffix and text, in a fixed order. DAT, RES, MAT, BOC and EQM are always
// included; DIR is included only with direction colours, and TFC, PSI and UFR only when their
// settings ask for them.
std::vector<std::pair<std::string, std::string>> BuildTextReports(ReportContext& c)
{
    BitmapModel& m = c.model;
    Reports reports(c);
    std::vector<std::pair<std::string, std::string>> out;
    out.emplace_back("_DAT", SinkText([&](common::ReportSink& s) { reports.Dat(s); }));
    out.emplace_back("_RES", SinkText([&](common::ReportSink& s) { reports.Res(s); }));
    out.emplace_back("_MAT", reports.Mat());
    out.emplace_back("_BOC", reports.Boc());
    out.emplace_back("_EQM", reports.Eqm());
    if (reports.HasDirections()) {
        out.emplace_back("_DIR", reports.Dir());
    }
    if (m.report.rptf) {
        out.emplace_back("_TFC", reports.Tfc());
    }
    if (ReportsPsi(m.report)) {
        out.emplace_back("_PSI", reports.Psi());
    }
    // With fewer than two distances the Uf setting is switched off in the model itself, so the
    // definition file and UncomputedValueTexts, which run later, leave Uf out as well.
    if (m.report.rufr && m.ndis < 2) {
        m.report.rufr = 0;
    }
    if (m.report.rufr) {
        out.emplace_back("_UFR", reports.Ufr());
    }
    return out;
}

std::vector<std::string> UncomputedValueTexts(ReportContext& c)
{
    BitmapModel& m = c.model;
    Reports reports(c);
    std::vector<std::string> texts;
    if (ReportsPsi(m.report)) {
        // Only the reasons that are not empty are collected, at most one for psi and one for Uf.
        if (std::string text = reports.PsiNotComputed(ComputePsiValues(m, c.results)); !text.empty()) {
            texts.push_back(std::move(text));
        }
    }
    if (m.report.rufr) {
        if (std::string text = reports.UfNotComputed(ComputeFrameValues(m, c.results)); !text.empty()) {
            texts.push_back(std::move(text));
        }
    }
    return texts;
}

std::vector<EngineError> MakeTextReports(ReportContext& c, common::ReportFiles& files,
                                         std::vector<std::string>* written)
{
    std::vector<EngineError> failed;
    // Each report's path is this base plus its suffix and ".txt", as in "dir/model_MAT.txt".
    const std::string base = BaseName(c.model);
    // The heading of an earlier build's input data and results names the
    // program and the data file; its other reports, without a heading, are
    // listed in the definition file it wrote after them.
    const std::string heading = c.strings.Get(kStrDataFile) + ": " + DataFileName(c.model);
    for (const auto& [suffix, text] : BuildTextReports(c)) {
        const std::string path = base + suffix + ".txt";
        common::EarlierOwn earlier{.headingLine = heading};
        // The definition file is searched only for a model read from its data file;
        // suffix.substr(1) drops the underscore, so "_MAT" gives the key "MAT".
        if (ReadFromDataFile(c.model))
            earlier.listedAt = EarlierListingTime(c.model.dataFilePath, files, suffix.substr(1));
        const common::ReportFiles::Outcome outcome = SaveText(files, path, text, earlier);
        // A failed write is recorded and the loop goes on, so one report that cannot be written
        // does not stop the others.
        if (outcome == common::ReportFiles::Outcome::Failed) {
            failed.push_back(EngineError::WriteFailure(path, files.Failure()));
        } else if (outcome == common::ReportFiles::Outcome::Written && written) {
            written->push_back(std::filesystem::path(path).filename().string());
        }
    }
    return failed;
}

std::vector<ReportFigure> ReportFigures(const BitmapModel& m, bool png)
{
    const std::string name = FileTitle(m.dataFilePath);
    std::vector<ReportFigure> figures;
    // Entries are numbered from 1, and bit 1 of an entry's flags selects it; entry 3 of
    // "dir/model.drl" with png gives "model3.png".
    for (int i = 1; i <= kGraphicReportEntries; ++i) {
        if (m.graphicReport[static_cast<std::size_t>(i - 1)].flags & 1) {
            figures.push_back({i, name + std::to_string(i) + (png ? ".png" : ".bmp")});
        }
    }
    return figures;
}

std::string BuildReportDefinition(ReportContext& c, const std::vector<ReportFigure>& figures,
                                  const std::vector<std::string>* texts)
{
    BitmapModel& m = c.model;
    ReportSettings& rs = m.report;
    const std::string name = FileTitle(m.dataFilePath);
    std::string o;
    for (const ReportFigure& figure : figures) {
        // One GRA line per figure, then a blank line before the text report lines.
        o += "GRA" + std::to_string(figure.entry) + " " + figure.name + "\n";
    }
    o += "\n";
    // The line of a text report that is due, and, when the texts are given,
    // among them.
    const auto text = [&](const std::string& key, bool due) {
        const std::string file = name + "_" + key + ".txt";
        // A report is listed when it is due and, if `texts` is given, only when its file name is
        // among them, so a report that was not written is left out.
        if (due && (!texts || std::find(texts->begin(), texts->end(), file) != texts->end())) {
            o += "T" + key + " " + file + "\n";
        }
    };
    for (const char* key : {"DAT", "RES", "MAT", "BOC", "EQM"}) {
        text(key, true);
    }
    // This repeats the clear made in BuildTextReports, so the Uf lines stay out whichever of the
    // two runs first.
    if (m.ndis < 2) {
        rs.rufr = 0;
    }
    const bool psiOn = ReportsPsi(rs);
    text("TFC", rs.rptf != 0);
    text("PSI", psiOn);
    text("UFR", rs.rufr != 0);
    o += "\n";
    o += "VBMP " + FileTitle(m.bitmapPath) + ".bmp\n";
    o += "VPIX " + FormatGeneral(m.pixs) + "\n";
    o += "VTRI " + FormatGeneral(m.tris) + "\n";
    o += "VNOD " + std::to_string(c.results.equations) + "\n";
    const TemperatureFactor f = ComputeTemperatureFactor(m);
    // VTFC always appears, and is empty unless the factor is reported and defined.
    o += "VTFC " + (rs.rptf && f.defined ? Fixed(f.f, 0, 3) : std::string()) + "\n";

    // A group switched on whose gates fail still writes its six lines, empty.
    auto value = [](bool shown, double v, int decimals) { return shown ? Fixed(v, 0, decimals) : std::string(); };
    // When psi is off, these default-constructed values decide the six lines below.
    PsiValues psi;
    if (psiOn) {
        psi = ComputePsiValues(m, c.results);
    }
    o += "VPSI " + value(psi.shown && psi.psiShown, psi.psi, 3) + "\n";
    o += "VUEQ " + value(psi.shown, psi.ueq, 3) + "\n";
    o += "VUF1 " + value(psi.shown && psi.u1 > 0, psi.u1, 3) + "\n";
    o += "VLF1 " + value(psi.shown && psi.l1 > 0, psi.l1, 4) + "\n";
    o += "VUF2 " + value(psi.shown && psi.u2 > 0, psi.u2, 3) + "\n";
    o += "VLF2 " + value(psi.shown && psi.l2 > 0, psi.l2, 4) + "\n";

    FrameValues frame;
    if (rs.rufr) {
        frame = ComputeFrameValues(m, c.results);
    }
    // A panel's U and width lines are filled only when both of its values are positive, as in Ufr.
    const bool panel1 = frame.up1 > 0 && frame.wp1 > 0;
    const bool panel2 = frame.up2 > 0 && frame.wp2 > 0;
    o += "VUFR " + value(frame.shown, frame.uf, 3) + "\n";
    o += "VWFR " + value(frame.shown, frame.wf, 4) + "\n";
    o += "VUP1 " + value(frame.shown && panel1, frame.up1, 3) + "\n";
    o += "VWP1 " + value(frame.shown && panel1, frame.wp1, 4) + "\n";
    o += "VUP2 " + value(frame.shown && panel2, frame.up2, 3) + "\n";
    o += "VWP2 " + value(frame.shown && panel2, frame.wp2, 4) + "\n";

    return o;
}

std::optional<common::FileStamp> EarlierFigureStamp(const BitmapModel& m, const ReportFigure& figure)
{
    // As with the text reports, an earlier build's figure is searched for only when the model was
    // read from its data file.
    if (!ReadFromDataFile(m))
        return std::nullopt;
    // Only a definition of the user's own that no one else may write.
    const std::optional<common::VouchingFile> bri =
        common::ReadVouchingFile(ReplaceExtension(m.dataFilePath, ".bri"), kLargestReportDefinition);
    if (!bri)
        return std::nullopt;
    const std::string entry = std::to_string(figure.entry);
    // For entry 3 this is "FIG3 ", and the stamp text follows it on the same line.
    const std::string stampKey = "FIG" + entry + " ";
    bool named = false;
    std::optional<common::FileStamp> stamp;
    common::TextLines lines(bri->bytes);
    for (std::string_view read; lines.Next(read);) {
        const std::string line = platform::Cp1252ToUtf8(std::string(read));
        // The GRA line must match the figure's name exactly; when FIG lines repeat, the last one
        // read gives the stamp.
        if (line == "GRA" + entry + " " + figure.name)
            named = true;
        else if (line.rfind(stampKey, 0) == 0)
            stamp = common::ParseStampText(std::string_view(line).substr(stampKey.size()));
    }
    // A stamp without the figure's GRA line counts for nothing, so both lines must be present.
    return named ? stamp : std::nullopt;
}

bool WriteReportDefinition(ReportContext& c, const std::vector<ReportFigure>& figures,
                           const std::vector<std::string>& texts, common::ReportFiles& files)
{
    // An earlier build's definition names the model's input data report.
    common::EarlierOwn earlier;
    if (ReadFromDataFile(c.model))
        earlier.ownKindLine = "TDAT " + FileTitle(c.model.dataFilePath) + "_DAT.txt";
    // Any outcome other than Failed counts as success, including a definition left as it was.
    return SaveText(files, ReplaceExtension(c.model.dataFilePath, ".bri"), BuildReportDefinition(c, figures, &texts),
                    earlier) != common::ReportFiles::Outcome::Failed;
}

std::vector<EngineError> WriteReportFiles(BitmapModel& m, const common::RunFolder& workFolder,
                                          const platform::StringTable& strings, int dect, int decq,
                                          const std::vector<ReportFigure>& figures,
                                          common::ReportFiles& files, std::vector<std::string>* uncomputed)
{
    MeshResults results;
    // The results are read from the work folder, so the reports show the last solved run.
    ReadResults(m, workFolder, results);
    ReportContext context{m, results, strings, dect, decq};
    std::vector<std::string> texts;
    // The text reports are written first, because the definition lists only those that
    // MakeTextReports names in `texts`.
    std::vector<EngineError> failed = MakeTextReports(context, files, &texts);
    if (!WriteReportDefinition(context, figures, texts, files))
        failed.push_back(
            EngineError::WriteFailure(ReplaceExtension(m.dataFilePath, ".bri"), files.Failure()));
    if (uncomputed)
        *uncomputed = UncomputedValueTexts(context);
    return failed;
}

} // namespace dralo
