// The formatting shared by Novelk's report writers: a report is built as
// UTF-8 text with "\n" line ends and saved as Windows-1252 with CRLF; fields
// are formatted, fitted to their column and appended; grid indices follow
// the R/C/L numbering; and the lines that several reports share (the data
// file, a box of grid indices, a colour's label).
#pragma once
#include "common/core/ListingText.h"
#include "novelk/model/reports/DerivedFigures.h"
#include "common/core/ReportSink.h"
#include "novelk/model/reports/ReportStrings.h"
#include "novelk/model/reports/TextReports.h"

#include <string>
#include <string_view>

namespace novelk::report {

// The report's text ("\n" line ends, UTF-8) as its file holds it: CRLF
// line ends, Windows-1252.
std::string ReportBytes(const std::string& text);
// Saves the text as a report file through the ReportFiles: false when it
// cannot be written, or when a file of another model stands there and is
// kept. A file of an earlier build is the model's report when one of its
// first lines is earlierLine (UTF-8).
bool SaveReport(common::ReportFiles& files, const std::string& path, const std::string& text,
                const std::string& earlierLine);
// The same through the context's ReportFiles (false without one), a file of
// an earlier build known by EarlierHeadingLine.
bool SaveReport(const ReportContext& r, const std::string& path, const std::string& text);
// "NOVELK data file: <title>.nvk", the line of a report's heading that names
// the program and the data file ("NOVELK data file: wall.drl" of a model
// read from a section).
std::string EarlierHeadingLine(const ReportContext& r);

// The text of a string-table entry.
std::string Str(const ReportContext& r, unsigned id);

// "%*.*f", "%*g", "%*d" and "%-*d".
inline std::string Fixed(double v, int width, int decimals)
{
    return common::FormatFixed(v, width, decimals);
}
inline std::string General(double v, int width = 0)
{
    return common::FormatGeneral(v, width);
}
inline std::string Int(long long v, int width = 0)
{
    return common::FormatInt(v, width);
}
std::string LeftInt(long long v, int width);
// The text fitted to n characters (padded with blanks, cut at n).
std::string Fitted(std::string_view text, std::size_t n);
// A colour name as one word: its first n characters, blanks as "_", fitted to n.
std::string NameField(std::string_view name, std::size_t n);
// A grid index as the reports print it: itself, or in the R/C/L numbering
// 2i + 1 with the third axis counted from its far end.
int ShownIndex(const ModelStore& m, int axis, int index);
// "%s: %s\n\n" with the data-file label and the name of the file the model
// was read from (common::ReportedDataFileName).
std::string DataFileLine(const ReportContext& r);
// "       Xmin=.. Xmax=.. Ymin=.. Ymax=.. Zmin=.. Zmax=..\n" of a box; in the
// R/C/L numbering Rmin.. with the Z pair counted from the far end (swapped).
std::string ClipRangeLine(const ModelStore& m, const AreaRecord& box);
// "%-3d" number, "  " type fitted to 8, with a rule "  " rule name fitted to
// 8, then "  " and the name as one word fitted to 15.
std::string ColourLabel(const ModelStore& m, int colour, bool withRule);
// Three "%6d" indices of a grid point in the R/C/L numbering; six blanks for
// the single-cell axis of a 2D model (Z, else Y, else X).
std::string NodeCoordinates(const ModelStore& m, int i, int j, int k);
// The grid's unit label ("%6s") under each of the three index columns: the
// start of a page's unit line under grid-point indices.
std::string NodeCoordinateUnits(const ModelStore& m);

// The derived-figure sections (empty when their figures are absent); each
// refreshes the areas and element U values first.
std::string TemperatureFactorSection(ReportContext& r);
std::string TransmittanceSection(ReportContext& r);
std::string ElementUSection(ReportContext& r);

} // namespace novelk::report
