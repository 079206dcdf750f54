// Test fixture of the picture tests: models calculated as the calculation
// window calculates them (the engine's calculation fixture), the visible
// faces and the program folder's colour scale, pictures drawn into memory
// rasters, and the layered wall of examples/wall.nvk with its analytical
// temperatures by series resistances.
#pragma once
#include "common/core/ColourScale.h"
#include "common/kernels/picture/Raster.h"
#include "novelk/graphics/core/FlowQuads.h"
#include "novelk/graphics/core/Picture.h"
#include "novelk/model/files/ColourFiles.h"
#include "novelk/model/tests/CalcFixture.h"

#include <vector>

namespace novelk::test {

class PictureTest : public CalcTest {
  protected:
    void SetUp() override
    {
        CalcTest::SetUp();
        LoadColourScale(SUITE_EXAMPLES_DIR, false, scale);
    }
    // Reads an example and calculates it with tight limits.
    void CalculateExample(const char* name)
    {
        ASSERT_EQ(ReadFile(std::string(SUITE_EXAMPLES_DIR) + "/" + name + ".nvk"), "");
        Tight();
        ASSERT_EQ(Calculate(), "");
    }
    PictureSource Source()
    {
        BuildFaceList(model, faces);
        PictureSource source{model, run, faces, scale};
        source.flowQuads = &quads;
        return source;
    }
    // The picture at width x height without a legend pane (with one: the
    // right 15 %).
    PictureResult Draw(Picture& picture, kernels::MemoryRaster& raster, bool legend = false)
    {
        const int w = raster.Width(), h = raster.Height();
        const int split = legend ? w * 85 / 100 : w;
        const PictureSource source = Source();
        return picture.DrawPicture(source, raster.View(), CRect(0, 0, split, h),
                                   legend ? CRect(split, 0, w, h) : CRect(), {});
    }
    // Settings with only the layers asked for: no legend, no object lines,
    // the model's ranges, distinct pens.
    PictureSettings Bare(FillMode fill)
    {
        PictureSettings s = PictureSettingsFromModel(model, engine.output);
        s.fill = fill;
        s.objectLines = false;
        s.legend = false;
        s.temperature = {0, 20, 1, 5, {0x0000FF, 1}, {0x00FF00, 1}};
        return s;
    }

    common::ColourScale scale;
    FaceList faces;
    SectionFlowQuads quads;
};

// The wall of examples/wall.nvk: its layers' bounds along x (mm) and
// conductivities, and the steady temperatures by series resistances.
struct WallProfile {
    static constexpr double kBounds[6] = {50, 65, 255, 355, 455, 505};
    static constexpr double kLambda[4] = {0.57, 0.9, 0.035, 0.9};
    static constexpr double kHi = 7.7, kHe = 25, kTi = 20, kTe = 0;
    double U() const
    {
        double r = 1 / kHi + 1 / kHe;
        for (int n = 0; n < 4; ++n)
            r += (kBounds[n + 1] - kBounds[n]) / 1000 / kLambda[n];
        return 1 / r;
    }
    double Flux() const { return U() * (kTi - kTe); }
    // Temperature at x (mm) inside the solid.
    double T(double x) const
    {
        double t = kTi - Flux() / kHi;
        for (int n = 0; n < 4; ++n) {
            const double end = std::min(x, kBounds[n + 1]);
            if (end <= kBounds[n])
                break;
            t -= Flux() * (end - kBounds[n]) / 1000 / kLambda[n];
        }
        return t;
    }
    // Where the solid takes temperature t (mm); -1 outside its span.
    double X(double t) const
    {
        double lo = kBounds[0], hi = kBounds[4];
        if (t > T(lo) || t < T(hi))
            return -1;
        for (int n = 0; n < 60; ++n) {
            const double mid = (lo + hi) / 2;
            (T(mid) > t ? lo : hi) = mid;
        }
        return (lo + hi) / 2;
    }
};

} // namespace novelk::test
