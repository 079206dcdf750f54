// The legend entries the programs share: materials in order of conductivity
// then number, repeats dropped only when asked; the BCs rows with their
// values or numbers and the title above them, numbers written alike in
// every locale; the label of each section's plane in both namings.
#include "common/kernels/picture/LegendEntries.h"

#include "common/kernels/picture/Raster.h"

#include <clocale>
#include <gtest/gtest.h>

namespace kernels {
namespace {

TEST(LegendEntries, MaterialsGoByConductivityThenNumber)
{
    const std::vector<LegendMaterial> input = {{9, 1.5f}, {4, 0.04f}, {3, 0.5f}, {2, 0.5f}, {3, 0.5f}};
    std::vector<LegendMaterial> kept = input;
    SortLegendMaterials(kept, false);
    EXPECT_EQ(kept, (std::vector<LegendMaterial>{{4, 0.04f}, {2, 0.5f}, {3, 0.5f}, {3, 0.5f}, {9, 1.5f}}));
    std::vector<LegendMaterial> once = input;
    SortLegendMaterials(once, true);
    EXPECT_EQ(once, (std::vector<LegendMaterial>{{4, 0.04f}, {2, 0.5f}, {3, 0.5f}, {9, 1.5f}}));
}

TEST(LegendEntries, BoundaryRowsShowTheirValuesOrNumbers)
{
    // A locale with a decimal comma, when the machine has one: the legend
    // still writes points.
    const char* old = std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
    MemoryRaster raster(200, 300);
    PictureCanvas canvas(raster.View());
    const LegendLayout layout = ComputeLegendLayout(CRect(0, 0, 200, 300), 2, 6, 4);
    const LegendBoundary entries[] = {{3, RGB(0, 0, 255), 20.0f, 7.7f, 0.5f},
                                      {8, RGB(255, 0, 0), -5.25f, 25.0f, 1e-5f}};
    std::vector<std::pair<int, COLORREF>> swatches;
    auto swatch = [&](int row, COLORREF colour) { swatches.push_back({row, colour}); };
    DrawBoundaryLegendRows(canvas, layout, entries, false, "Colour", swatch);
    DrawBoundaryLegendRows(canvas, layout, entries, true, "Colour", swatch);
    if (old)
        std::setlocale(LC_NUMERIC, "C");
    const std::vector<PictureText> texts = canvas.TakeTexts();
    std::vector<std::string> strings;
    for (const PictureText& t : texts)
        strings.push_back(t.text);
    EXPECT_EQ(strings, (std::vector<std::string>{"20.0\n7.70\n0.5", "-5.2\n25.00\n1e-05",
                                                 "[°C]\n[W/m²K]\n[W/m²]", "3", "8", "Colour"}));
    EXPECT_EQ(swatches,
              (std::vector<std::pair<int, COLORREF>>{
                  {0, RGB(0, 0, 255)}, {1, RGB(255, 0, 0)}, {0, RGB(0, 0, 255)}, {1, RGB(255, 0, 0)}}));
    // Entry r on row r, the title on the row above the last entry.
    ASSERT_EQ(texts.size(), 6u);
    EXPECT_EQ(texts[1].rect, layout.Rect(13, 2, 30, 1));
    EXPECT_EQ(texts[2].rect, layout.Rect(13, 3, 30, 2));
    EXPECT_EQ(texts[2].format, kLegendLines);
    EXPECT_EQ(texts[5].format, kLegendLine);
}

TEST(LegendEntries, SectionLabelsNameThePlaneAndItsGridLine)
{
    FaceClip clip;
    const std::uint16_t lo[3] = {1, 2, 2}, hi[3] = {3, 4, 5};
    std::copy(lo, lo + 3, clip.lo);
    std::copy(hi, hi + 3, clip.hi);
    const int nz = 6;
    struct Case {
        int section;
        const char* label;
    };
    const Case cases[] = {
        {0, ""},       {1, "X = 1"}, {2, "X = 3"},  {3, "Y = 2"},  {4, "Y = 4"},
        {5, "Z = 2"},  {6, "Z = 5"}, {7, "R = 3"},                 // 2 x 1 + 1
        {8, "R = 7"},  {9, "C = 5"}, {10, "C = 9"}, {11, "L = 3"}, // 2 (6 - 5) + 1: L counts down from the
                                                                   // top
        {12, "L = 9"},                                             // 2 (6 - 2) + 1
        {13, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SectionPlaneLabel(c.section, clip, nz), c.label) << c.section;
}

} // namespace
} // namespace kernels
