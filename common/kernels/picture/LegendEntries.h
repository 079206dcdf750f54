// The entries the block programs' legend panes share: the conductive colours
// (or their patterns) with their conductivities, sorted; the rows of the
// Materials, Patterns and BCs legends with their texts and titles; and the
// label that names a section's plane. Where the rows go is the pane's
// layout (LegendLayout.h); how a swatch is drawn (framed, tinted) and what a
// colour's brush is stay the program's.
#pragma once
#include "common/kernels/VisibleFaces.h"
#include "common/kernels/picture/LegendLayout.h"
#include "common/kernels/picture/PictureCanvas.h"

#include <functional>
#include <span>
#include <string>
#include <vector>

namespace kernels {

// A legend text on one line centred on its row, or lines one under the other.
inline constexpr unsigned kLegendLine = kTextSingleLine | kTextVCenter | kTextNoClip;
inline constexpr unsigned kLegendLines = kTextNoClip | kTextExternalLeading;

// A material of the Materials or Patterns legend: its colour number (or its
// pattern's number) and its conductivity.
struct LegendMaterial {
    int number = 0;
    float lambda = 0.0f;
    bool operator==(const LegendMaterial&) const = default;
};

// Sorts by conductivity, then by number; with dropRepeats, an entry equal in
// both to the one before it goes.
void SortLegendMaterials(std::vector<LegendMaterial>& entries, bool dropRepeats);

// Entry r on row r: swatch(r, its number), then its conductivity "%.3f";
// above the last entry the unit "[W/mK]".
void DrawMaterialLegendRows(PictureCanvas& canvas, const LegendLayout& layout,
                            std::span<const LegendMaterial> entries,
                            const std::function<void(int row, int number)>& swatch);

// A boundary-condition colour of the BCs legend with its three values.
struct LegendBoundary {
    int colour = 0;
    COLORREF display = 0;
    float temperature = 0.0f, hGlobal = 0.0f, flux = 0.0f;
};

// Entry r on row r: swatch(r, its display colour), then with radiating
// colours in the model the colour's number, else its temperature "%.1f",
// surface coefficient "%.2f" and heat flux "%g" one under the other; above
// the last entry colourTitle, or the three units.
void DrawBoundaryLegendRows(PictureCanvas& canvas, const LegendLayout& layout,
                            std::span<const LegendBoundary> entries, bool radiating,
                            const std::string& colourTitle,
                            const std::function<void(int row, COLORREF colour)>& swatch);

// "X = 3": the letter and clip-box grid line of section 1..12 (7..12 in the
// cylindrical naming R, C, L numbered 2n + 1, L counted down from the top of
// nz layers); empty for the perspective.
std::string SectionPlaneLabel(int section, const FaceClip& clip, int nz);

// The colour legend of a fill that shows one: Materials the conductive
// colours, Patterns their patterns (materials(patterns)), BCs the boundary
// colours (boundaries()). False for any other fill, whose legend is the
// program's own.
template <class Fill, class Materials, class Boundaries>
bool DrawColourLegend(Fill fill, Materials&& materials, Boundaries&& boundaries)
{
    if (fill == Fill::Materials || fill == Fill::Patterns) {
        materials(fill == Fill::Patterns);
        return true;
    }
    if (fill == Fill::BCs) {
        boundaries();
        return true;
    }
    return false;
}

} // namespace kernels
