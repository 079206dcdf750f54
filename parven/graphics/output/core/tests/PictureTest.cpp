// Pictures of a calculated wall (λ 0.5, 0.2 m, 20 °C with h 7.7 on one
// side and 0 °C with h 25 on the other): the read-out of a section and of
// the perspective against the series-resistance temperature, the
// perspective's fills (clip faces pale yellow in Fill BCs), the section's
// triangles on the clip face, and the picture drawn without any 3D view.
#include "common/kernels/picture/PictureOutputRules.h"
#include "common/kernels/picture/Raster.h"
#include "common/testing/RasterChecks.h"
#include "parven/graphics/output/core/Picture.h"
#include "parven/graphics/output/core/PictureFills.h"
#include "parven/model/calc/CalcSystem.h"
#include "parven/model/tests/FillFixture.h"

#include <gtest/gtest.h>
#include <cstring>

namespace {

using namespace parven;
using namespace parven::testing;

constexpr double kFlux = 20.0 / (1 / 7.7 + 0.2 / 0.5 + 1 / 25.0);
constexpr double kWarmSurface = 20 - kFlux / 7.7;

// The temperature in the wall at x (0.1 .. 0.3 m).
double SeriesTemperature(double x)
{
    return kWarmSurface - kFlux * (x - 0.1) / 0.5;
}

class WallPicture : public FillTest {
  protected:
    void SetUp() override
    {
        FillTest::SetUp();
        engine.model.settings.scal = 1.0f;
        engine.model.settings.reso = cellsX > 16 ? 0.001f : 0.01f;
        engine.model.settings.mxdt = 1e-7f;
        engine.model.dataFilePath = "wall.pvn";
        SetAxis(0, 0, 0.4 / cellsX, cellsX);
        SetAxis(1, 0, 0.1 / cellsY, cellsY);
        SetAxis(2, 0, 0.05, 2);
        SetColour(1, 10.0f, MATERIAL);
        SetColour(2, 10.0f, BC_SIMPL);
        SetColour(3, 10.0f, BC_SIMPL);
        ColourRecord* c = &engine.model.colours[0];
        c[1].lamb = 0.5f;
        c[2].temp = 20.0f, c[2].hglo = 7.7f;
        c[3].temp = 0.0f, c[3].hglo = 25.0f;
        c[1].packed = RGB(0, 160, 0);
        c[2].packed = RGB(220, 0, 0);
        c[3].packed = RGB(0, 0, 220);
        AddBox(2, {0, 0, 0}, {0.1, 0.1, 0.1});
        AddBox(1, {0.1, 0, 0}, {0.3, 0.1, 0.1});
        AddBox(3, {0.3, 0, 0}, {0.4, 0.1, 0.1});
        ASSERT_EQ(RunCalcSystem(engine.model, engine.mesh, engine.run, engine.history, host), CalcResult::Done);
        ComputeModelBounds(engine.model);
        for (int k = 0; k < 256; ++k)
            scale.entries.push_back({std::uint8_t(k), std::uint8_t(255 - k), 128});
    }
    PictureSource Source() { return {engine.model, engine.mesh, &engine.run, scale, nullptr, "Colour"}; }
    PictureResult Draw(kernels::MemoryRaster& raster, bool legend)
    {
        const kernels::PicturePanes panes = kernels::LayoutPicturePanes(raster.Width(), raster.Height(), legend);
        pictureRect = panes.picture;
        return picture.DrawPicture(Source(), state, raster.View(), panes.picture, panes.legend, {});
    }
    void ClipCoordinates(float out[6]) const
    {
        const ShapeModel& m = engine.model;
        for (int a = 0; a < 3; ++a) {
            const Point3 lo = RegularNodePosition(m, m.clipLo[0], m.clipLo[1], m.clipLo[2]);
            const Point3 hi = RegularNodePosition(m, m.clipHi[0], m.clipHi[1], m.clipHi[2]);
            const double l[3] = {lo.x, lo.y, lo.z}, h[3] = {hi.x, hi.y, hi.z};
            out[2 * a] = float(l[a]);
            out[2 * a + 1] = float(h[a]);
        }
    }
    double ReadOut(int x, int y)
    {
        std::string text;
        EXPECT_TRUE(picture.ValueAt(x, y, false, 2, text)) << x << "," << y;
        return std::atof(text.c_str());
    }

    common::ColourScale scale;
    PictureState state;
    Picture picture;
    CRect pictureRect;
    int cellsX = 16, cellsY = 2;
};

// The wall in 160 x 40 cells across its section on the clip box's upper z
// face, with wide pens.
class FineWallPicture : public WallPicture {
  protected:
    void SetUp() override
    {
        cellsX = 160;
        cellsY = 40;
        WallPicture::SetUp();
        engine.model.settings.reso = 0.001f;
        engine.model.lines.lwgr = 3;
        engine.model.lines.lwt2 = 2;
    }
};

TEST_F(WallPicture, TheSectionReadOutIsTheSeriesResistanceTemperature)
{
    state.projection = 3; // Ymin: u = x, v = -z
    state.fill = kFillTemperatures;
    state.isotherms = true;
    state.gridLines = true;
    float clip[6];
    ClipCoordinates(clip);
    state.section.SetSectionFullWindow(3, clip);
    kernels::MemoryRaster raster(500, 300);
    const PictureResult r = Draw(raster, true);
    EXPECT_FALSE(r.stopped);
    // The layer of wall cells on the clip face: 8 x 2 cells, two triangles each.
    EXPECT_EQ(picture.Triangles().size(), 32u);
    const kernels::SectionTransform t = state.section.Transform(pictureRect.Width(), pictureRect.Height());
    // Points off the grid lines (a point on a cell's edge lies strictly
    // inside no triangle's box).
    for (double x : {0.11, 0.16, 0.21, 0.27}) {
        const CPoint p = kernels::ProjectToSection(3, t, x, 0.0, 0.04);
        const double expected = SeriesTemperature(x);
        EXPECT_NEAR(ReadOut(p.x, p.y), expected, 0.05) << x;
    }
    // The legend's scale labels came with it.
    EXPECT_FALSE(r.texts.empty());
}

TEST_F(WallPicture, ThePerspectiveReadOutAndFillsWorkWithoutA3DView)
{
    state.fill = kFillTemperatures;
    kernels::MemoryRaster raster(400, 300);
    Draw(raster, false);
    ASSERT_FALSE(picture.Triangles().empty());
    // At the centroid of every visible triangle the read-out is the series
    // temperature of its world point (the wall's surfaces are isothermal in
    // y and z).
    int checked = 0;
    for (const PictureTriangle& tr : picture.Triangles()) {
        const double cx = (tr.sx[0] + tr.sx[1] + tr.sx[2]) / 3, cy = (tr.sy[0] + tr.sy[1] + tr.sy[2]) / 3;
        if (FrontTriangleAt(picture.Triangles(), cx, cy) != &tr - picture.Triangles().data())
            continue;
        const double wx = (tr.world[0][0] + tr.world[1][0] + tr.world[2][0]) / 3;
        EXPECT_NEAR(InterpolateInTriangle(cx, cy, tr, false), SeriesTemperature(wx), 0.05);
        ++checked;
    }
    EXPECT_GT(checked, 10);

    // Fill BCs: the cold side shows its colour, the clip faces pale yellow.
    state.fill = kFillBcs;
    kernels::MemoryRaster bcs(400, 300);
    Draw(bcs, false);
    EXPECT_GT(bcs.Count(kNoBoundaryColour), 100);
    EXPECT_GT(bcs.Count(engine.model.colours[3].packed), 100);
    EXPECT_EQ(bcs.Count(engine.model.colours[2].packed), 0); // the warm side faces away
    std::string text;
    const PictureTriangle& any = picture.Triangles().front();
    engine.model.colours[1].name = "Wall";
    EXPECT_TRUE(picture.ColourAt(engine.model, kFillMaterials, int((any.sx[0] + any.sx[1] + any.sx[2]) / 3),
                                 int((any.sy[0] + any.sy[1] + any.sy[2]) / 3), "Kleur %d: %s", text));
    EXPECT_EQ(text, "Kleur 1: Wall");
}

TEST_F(WallPicture, ObjectLinesOutlineTheWallAndHeatFluxesFollowTheNeighbour)
{
    state.fill = kFillOff;
    state.objectLines = true;
    kernels::MemoryRaster raster(400, 300);
    Draw(raster, false);
    const COLORREF pen = static_cast<COLORREF>(engine.model.lines.lcob);
    EXPECT_GT(raster.Count(pen), 200);
    // The cold face's corners carry (T - 0) x 25, the series flux.
    int cold = 0;
    for (const PictureTriangle& t : picture.Triangles())
        if (t.boundaryColour == 3) {
            ++cold;
            for (int k = 0; k < 3; ++k)
                EXPECT_NEAR(t.flux[k], kFlux, 0.2);
        }
    EXPECT_EQ(cold, 8); // 2 x 2 cell faces

    // Stage 1: the surface triangles of the blocks, banded by the vertex
    // values, with object lines under the edge test.
    engine.mesh.fillStage = 1;
    state.fill = kFillTemperatures;
    kernels::MemoryRaster surface(400, 300);
    EXPECT_FALSE(Draw(surface, true).stopped);
    ASSERT_FALSE(picture.Triangles().empty());
    for (const PictureTriangle& t : picture.Triangles())
        EXPECT_EQ(t.colour, 1);
    EXPECT_GT(surface.Count(pen), 100);
    // Its corners carry the series temperatures (screen interpolation
    // inside a large triangle is not linear in the world under perspective).
    for (const PictureTriangle& t : picture.Triangles())
        for (int k = 0; k < 3; ++k)
            EXPECT_NEAR(t.temperature[k], SeriesTemperature(t.world[k][0]), 0.05) << t.world[k][0];
}

TEST_F(FineWallPicture, EveryThreadCountDrawsTheSamePicture)
{
    // The section (bands, isotherms, grid lines) and the perspective (bands
    // and Fill BCs with object lines) on one thread and on teams of 2, 3
    // and 8, each picture pixel for pixel and its triangles the same; the
    // section's 6,400 triangles (the wall's 80 x 40 cells) make 25 shares of
    // the band pieces.
    float clip[6];
    ClipCoordinates(clip);
    struct Case {
        const char* name;
        int projection, fill;
        bool isotherms, gridLines, objectLines;
    };
    const Case cases[] = {{"section", 6, kFillTemperatures, true, true, false},
                          {"perspective bands", 0, kFillTemperatures, true, false, true},
                          {"perspective BCs", 0, kFillBcs, false, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        state.projection = c.projection;
        state.fill = c.fill;
        state.isotherms = c.isotherms;
        state.gridLines = c.gridLines;
        state.objectLines = c.objectLines;
        if (c.projection > 0)
            state.section.SetSectionFullWindow(c.projection, clip);
        auto draw = [&](int threads, std::vector<PictureTriangle>& triangles) {
            Picture drawn(threads);
            kernels::MemoryRaster raster(900, 500);
            const kernels::PicturePanes panes = kernels::LayoutPicturePanes(raster.Width(), raster.Height(), true);
            EXPECT_FALSE(drawn.DrawPicture(Source(), state, raster.View(), panes.picture, panes.legend, {}).stopped);
            triangles = drawn.Triangles();
            return raster;
        };
        std::vector<PictureTriangle> alone, shared;
        const kernels::MemoryRaster one = draw(1, alone);
        if (c.projection > 0) {
            EXPECT_EQ(alone.size(), 2u * 80 * 40);
        }
        for (int threads : {2, 3, 8}) {
            const kernels::MemoryRaster many = draw(threads, shared);
            EXPECT_EQ(common::testing::PixelsApart(many, one), 0) << threads << " threads";
            ASSERT_EQ(shared.size(), alone.size());
            EXPECT_EQ(std::memcmp(shared.data(), alone.data(), alone.size() * sizeof(PictureTriangle)), 0);
        }
    }
}

TEST_F(FineWallPicture, EscStopsTheSharedSectionAndTheNextDrawIsWhole)
{
    float clip[6];
    ClipCoordinates(clip);
    state.projection = 6;
    state.fill = kFillTemperatures;
    state.isotherms = true;
    state.section.SetSectionFullWindow(6, clip);
    Picture shared(4);
    kernels::MemoryRaster raster(900, 500);
    const kernels::PicturePanes panes = kernels::LayoutPicturePanes(raster.Width(), raster.Height(), false);
    for (int stopAt : {1, 5, 30}) {
        int polls = 0;
        const PictureResult r = shared.DrawPicture(Source(), state, raster.View(), panes.picture, panes.legend,
                                                   [&] { return ++polls == stopAt; });
        EXPECT_TRUE(r.stopped) << stopAt;
    }
    kernels::MemoryRaster whole(900, 500), alone(900, 500);
    EXPECT_FALSE(shared.DrawPicture(Source(), state, whole.View(), panes.picture, panes.legend, {}).stopped);
    Picture one(1);
    one.DrawPicture(Source(), state, alone.View(), panes.picture, panes.legend, {});
    EXPECT_EQ(common::testing::PixelsApart(whole, alone), 0);
    EXPECT_GT(900 * 500 - whole.Count(kernels::kWhite), 50000);
}

} // namespace
