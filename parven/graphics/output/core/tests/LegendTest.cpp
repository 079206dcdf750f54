// The legends: the temperature scale's labels and swatches, an empty range
// in the middle colour, the heat-flux unit through the isoflux exchange,
// one pattern line per pattern and conductivity, the boundary-condition
// values, and the section label only in sections.
#include "common/kernels/picture/Raster.h"
#include "parven/graphics/output/core/PictureLegend.h"

#include <gtest/gtest.h>

namespace parven {
namespace {

struct LegendCase : ::testing::Test {
    ShapeModel model;
    common::ColourScale scale;
    kernels::MemoryRaster raster{150, 400};
    PictureRanges ranges;

    LegendCase()
    {
        for (int k = 0; k < 256; ++k)
            scale.entries.push_back({std::uint8_t(k), std::uint8_t(255 - k), 60});
    }
    std::vector<std::string> Texts(int fill, int projection)
    {
        kernels::PictureCanvas canvas(raster.View());
        DrawLegend(canvas, CRect(0, 0, 150, 400), fill, {model, scale, nullptr, projection, "Colour"}, ranges);
        std::vector<std::string> out;
        for (const kernels::PictureText& t : canvas.Texts())
            out.push_back(t.text);
        return out;
    }
    // The distinct colour runs down the swatch column.
    int Swatches() const
    {
        int runs = 0;
        COLORREF last = kernels::kWhite;
        for (int y = 0; y < raster.Height(); ++y) {
            const COLORREF c = raster.At(40, y);
            if (c != last && c != kernels::kWhite)
                ++runs;
            last = c;
        }
        return runs;
    }
};

TEST_F(LegendCase, ZeroToTwentyByFiveGivesFiveLabelsAndFourSwatches)
{
    ranges.temperature = {0, 20, 5, 10, {}, {}};
    EXPECT_EQ(Texts(kFillTemperatures, 0), (std::vector<std::string>{"0", "5", "10", "15", "20", "[°C]"}));
    EXPECT_EQ(Swatches(), 4);
}

TEST_F(LegendCase, TheScaleEndsAtTheLastMultipleAndAnEmptyRangeTakesTheMiddleColour)
{
    ranges.temperature = {0, 12, 5, 10, {}, {}};
    EXPECT_EQ(Texts(kFillTemperatures, 0), (std::vector<std::string>{"0", "5", "10", "[°C]"}));
    ranges.temperature = {5, 5, 0.5, 1, {}, {}};
    kernels::MemoryRaster fresh(150, 400);
    raster = fresh;
    Texts(kFillTemperatures, 0);
    EXPECT_GT(raster.Count(common::ValueToColour(scale, 0.5f)), 0);
    EXPECT_EQ(Swatches(), 1);
}

TEST_F(LegendCase, TheFluxScaleTakesTheFluxRangeAndUnit)
{
    ranges.temperature = {0, 20, 5, 10, {}, {}};
    ranges.flux = {0, 0.5, 0.25, 1, {}, {}};
    EXPECT_EQ(Texts(kFillIsofluxes, 0), (std::vector<std::string>{"0.00", "0.25", "0.50", "W/m²"}));
    EXPECT_FALSE(ranges.isoflux);
    EXPECT_EQ(ranges.temperature.upper, 20);
}

TEST_F(LegendCase, PatternsListEachPatternAndConductivityOnce)
{
    for (int c : {1, 2, 3}) {
        model.colours[std::size_t(c)].inUse = 1;
        model.colours[std::size_t(c)].type = MATERIAL;
        model.colours[std::size_t(c)].pattern = 4;
    }
    model.colours[1].lamb = 0.5f;
    model.colours[2].lamb = 0.5f;
    model.colours[3].lamb = 1.25f;
    EXPECT_EQ(Texts(kFillPatterns, 0), (std::vector<std::string>{"0.500", "1.250", "[W/mK]"}));
    EXPECT_EQ(Texts(kFillMaterials, 0).size(), 4u); // one line per colour and the unit
    // In a section the plane is named; never in the perspective.
    model.clipLo[1] = 2;
    const std::vector<std::string> section = Texts(kFillMaterials, 3);
    EXPECT_EQ(section.back(), "Y = 2");
}

TEST_F(LegendCase, BoundaryConditionsShowTheirValuesWithoutASectionLabel)
{
    ColourRecord& c = model.colours[7];
    c.inUse = 1;
    c.type = BC_SIMPL;
    c.temp = 20;
    c.hglo = 7.7f;
    c.flux = 0;
    EXPECT_EQ(Texts(kFillBcs, 2), (std::vector<std::string>{"20.0\n7.70\n0", "[°C]\n[W/m²K]\n[W/m²]"}));
}

} // namespace
} // namespace parven
