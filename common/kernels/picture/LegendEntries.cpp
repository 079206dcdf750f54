// The shared entries of the legend panes (see LegendEntries.h).
#include "common/kernels/picture/LegendEntries.h"

#include <algorithm>
#include <charconv>

namespace kernels {

void SortLegendMaterials(std::vector<LegendMaterial>& entries, bool dropRepeats)
{
    // Orders by conductivity, then by colour or pattern number, so entries that are equal in both
    // end up next to each other.
    std::sort(entries.begin(), entries.end(), [](const LegendMaterial& a, const LegendMaterial& b) {
        return a.lambda != b.lambda ? a.lambda < b.lambda : a.number < b.number;
    });
    // std::unique removes only neighbouring duplicates under the defaulted ==, which compares
    // number and lambda. After the sort, {(5, 0.5), (2, 0.5), (5, 0.5)} becomes (2, 0.5), (5,
    // 0.5), and the second (5, 0.5) is dropped.
    if (dropRepeats)
        entries.erase(std::unique(entries.begin(), entries.end()), entries.end());
}

namespace {

void AddLegendText(PictureCanvas& canvas, const LegendLayout& layout, std::string text, double c1, double r1,
                   double c2, double r2, unsigned format = kLegendLine)
{
    canvas.AddText(std::move(text), layout.Rect(c1, r1, c2, r2), format);
}

// "%g" of the value, whatever the user's locale.
std::string FormatGeneral(double value)
{
    char text[64];
    // Shortest form with 6 significant digits, like printf "%g" but with no locale. to_chars
    // writes no terminator, so the string is built from the range up to r.ptr; 64 bytes hold any
    // such double.
    const auto r = std::to_chars(text, text + sizeof text, value, std::chars_format::general, 6);
    return std::string(text, r.ptr);
}

} // namespace

void DrawMaterialLegendRows(PictureCanvas& canvas, const LegendLayout& layout,
                            std::span<const LegendMaterial> entries,
                            const std::function<void(int row, int number)>& swatch)
{
    const int n = static_cast<int>(entries.size());
    for (int r = 0; r < n; ++r) {
        const LegendMaterial& e = entries[static_cast<std::size_t>(r)];
        // The swatch is left to the caller and gets only the row and the number; the text goes in
        // columns 13 to 30.
        swatch(r, e.number);
        AddLegendText(canvas, layout, FormatFixed(e.lambda, 3), 13, r + 1, 30, r);
    }
    // The unit row is n, one past the last entry row, and the rows are passed the same way as the
    // entries' rows.
    AddLegendText(canvas, layout, "[W/mK]", 13, n + 1, 30, n);
}

void DrawBoundaryLegendRows(PictureCanvas& canvas, const LegendLayout& layout,
                            std::span<const LegendBoundary> entries, bool radiating,
                            const std::string& colourTitle,
                            const std::function<void(int row, COLORREF colour)>& swatch)
{
    const int n = static_cast<int>(entries.size());
    for (int r = 0; r < n; ++r) {
        const LegendBoundary& e = entries[static_cast<std::size_t>(r)];
        swatch(r, e.display);
        // With radiating colours the row shows the colour's number instead of the three values.
        if (radiating)
            AddLegendText(canvas, layout, std::to_string(e.colour), 13, r + 1, 30, r);
        else
            AddLegendText(canvas, layout,
                          FormatFixed(e.temperature, 1) + "\n" + FormatFixed(e.hGlobal, 2) + "\n" +
                              FormatGeneral(e.flux),
                          13, r + 1, 30, r, kLegendLines);
    }
    if (radiating)
        AddLegendText(canvas, layout, colourTitle, 13, n + 1, 30, n);
    else
        AddLegendText(canvas, layout, "[°C]\n[W/m²K]\n[W/m²]", 13, n + 1, 30, n, kLegendLines);
}

std::string SectionPlaneLabel(int section, const FaceClip& clip, int nz)
{
    // Covers 0, the perspective, and any other out-of-range section, so the tables below are only
    // indexed with 1..12.
    if (section < 1 || section > 12)
        return {};
    // Entry 0 of each table is unused; sections come in pairs, an odd one taking the lower bound
    // and an even one the upper, except for L.
    static constexpr char kLetter[13] = {' ', 'X', 'X', 'Y', 'Y', 'Z', 'Z', 'R', 'R', 'C', 'C', 'L', 'L'};
    // The clip bound of the section: its axis, and upper or lower (L runs
    // against z, so Lmin is the upper z bound).
    static constexpr int kAxis[13] = {0, 0, 0, 1, 1, 2, 2, 0, 0, 1, 1, 2, 2};
    static constexpr bool kUpper[13] = {false, false, true,  false, true, false, true,
                                        false, true,  false, true,  true, false};
    const int axis = kAxis[section];
    const int index = kUpper[section] ? clip.hi[axis] : clip.lo[axis];
    int number = index;
    // The cylindrical sections renumber. Section 7 (R, lower x bound) with clip.lo[0] = 3 gives 2
    // * 3 + 1, "R = 7". Section 11 (L, upper z bound) with clip.hi[2] = 4 and nz = 10 gives 2 *
    // (10 - 4) + 1, "L = 13".
    if (section >= 7)
        number = axis == 2 ? 2 * (nz - index) + 1 : 2 * index + 1;
    return std::string(1, kLetter[section]) + " = " + std::to_string(number);
}

} // namespace kernels
