// Report formatting shared by the writers.
#include "novelk/model/reports/ReportText.h"

#include "common/core/DataFileName.h"
#include "common/core/ReportFiles.h"
#include "common/core/TextFileWriter.h"
#include "platform/core/Text1252.h"
#include "novelk/model/editing/GridLines.h"

namespace novelk::report {

// Each "\n"-ended line is written and then ended by EndLine, while a final piece without "\n" is
// written with no line end; empty text yields no bytes of lines at all.
std::string ReportBytes(const std::string& text)
{
    common::TextFileWriter w;
    // One sixteenth is added to the reservation as headroom for the longer line ends.
    w.Reserve(text.size() + text.size() / 16);
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find('\n', start);
        if (end == std::string::npos) {
            w.PutText(std::string_view(text).substr(start));
            break;
        }
        // A line of a model's title may come with its own CR.
        std::size_t last = end;
        // The last > start check keeps an empty line from reaching back into the previous one;
        // "a\r\nb" writes "a", a line end, then "b".
        if (last > start && text[last - 1] == '\r')
            --last;
        w.PutText(std::string_view(text).substr(start, last - start));
        w.EndLine();
        start = end + 1;
    }
    return w.Bytes();
}

bool SaveReport(common::ReportFiles& files, const std::string& path, const std::string& text,
                const std::string& earlierLine)
{
    // An empty path, which a missing data file produces, fails without calling ReportFiles.
    if (path.empty())
        return false;
    // The heading line is converted to Windows-1252 so it can be compared with the bytes of an
    // older file, and any outcome other than Written counts as failure.
    return files.Write(path, ReportBytes(text), {.headingLine = platform::Utf8ToCp1252(earlierLine)}) ==
           common::ReportFiles::Outcome::Written;
}

bool SaveReport(const ReportContext& r, const std::string& path, const std::string& text)
{
    // A report of an earlier build names the program and the data file in
    // its heading.
    return r.files && SaveReport(*r.files, path, text, EarlierHeadingLine(r));
}

std::string EarlierHeadingLine(const ReportContext& r)
{
    // DataFileLine ends in "\n\n", and every trailing newline is stripped so that a single heading
    // line remains.
    std::string line = DataFileLine(r);
    while (!line.empty() && line.back() == '\n')
        line.pop_back();
    return line;
}

std::string Str(const ReportContext& r, unsigned id)
{
    return r.strings.Get(id);
}

std::string LeftInt(long long v, int width)
{
    std::string s = common::FormatInt(v);
    common::PadLineBuffer(s, static_cast<std::size_t>(width));
    return s;
}

std::string Fitted(std::string_view text, std::size_t n)
{
    std::string line(text);
    common::PadLineToColumn(line, n);
    return line;
}

std::string NameField(std::string_view name, std::size_t n)
{
    std::string line = common::CutText(name, n);
    common::UnderscoreBlanks(line);
    common::PadLineToColumn(line, n);
    return line;
}

int ShownIndex(const ModelStore& m, int axis, int index)
{
    if (!m.rcl)
        return index;
    // With R/C/L numbering on, axis 2 with n = 10 and index 3 shows 2*7+1 = 15, and axis 0 with
    // index 3 shows 7.
    return 2 * (axis == 2 ? m.axes[2].n - index : index) + 1;
}

std::string DataFileLine(const ReportContext& r)
{
    // A model read from a section or a bitmap is that file's, not the
    // Novelk model of its name.
    return Str(r, kStrDataFile) + ": " + common::ReportedDataFileName(r.model.dataFilePath, ".nvk") + "\n\n";
}

std::string ClipRangeLine(const ModelStore& m, const AreaRecord& box)
{
    if (!m.rcl)
        return "       Xmin=" + Int(box.x1) + " Xmax=" + Int(box.x2) + " Ymin=" + Int(box.y1) +
               " Ymax=" + Int(box.y2) + " Zmin=" + Int(box.z1) + " Zmax=" + Int(box.z2) + "\n";
    // Because L counts from the far end, the larger z index gives the smaller L, so z2 becomes
    // Lmin and z1 becomes Lmax.
    return "       Rmin=" + Int(ShownIndex(m, 0, box.x1)) + " Rmax=" + Int(ShownIndex(m, 0, box.x2)) +
           " Cmin=" + Int(ShownIndex(m, 1, box.y1)) + " Cmax=" + Int(ShownIndex(m, 1, box.y2)) +
           " Lmin=" + Int(ShownIndex(m, 2, box.z2)) + " Lmax=" + Int(ShownIndex(m, 2, box.z1)) + "\n";
}

std::string ColourLabel(const ModelStore& m, int colour, bool withRule)
{
    // The colour must be a valid index into m.colours, and a null type or rule name is written as
    // an empty fitted field.
    const ColourRecord& c = m.colours[std::size_t(colour)];
    const char* type = ColourTypeName(c.type);
    std::string label = LeftInt(colour, 3) + "  " + Fitted(type ? type : "", 8);
    if (withRule) {
        const char* rule = RuleName(c.type, c.rule);
        label += "  " + Fitted(rule ? rule : "", 8);
    }
    return label + "  " + NameField(c.name, 15);
}

std::string NodeCoordinateUnits(const ModelStore& m)
{
    // The unit label is aligned right to 6 characters and repeated once for each of the three
    // index columns.
    const std::string field = common::AlignRight(FormatGridUnitLabel(m.gridUnit), 6);
    return field + field + field;
}

std::string NodeCoordinates(const ModelStore& m, int i, int j, int k)
{
    int blank = -1;
    // Z is checked first, so when both Y and Z have a single cell only Z is left blank.
    if (m.axes[2].n == 1)
        blank = 2;
    else if (m.axes[1].n == 1)
        blank = 1;
    else if (m.axes[0].n == 1)
        blank = 0;
    const int index[3] = {i, j, k};
    std::string text;
    for (int a = 0; a < 3; ++a)
        text += a == blank ? common::MakeBlankField(6) : Int(ShownIndex(m, a, index[a]), 6);
    return text;
}

} // namespace novelk::report
