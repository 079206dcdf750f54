// The Graphic Report Definition rules: projections renamed with the axis
// naming so that a record shows the same face, the fills of 2D and 3D
// models, and the click cycles of create, projection and fill.
#include "ModelFixture.h"
#include "novelk/model/editing/ReportDefinition.h"

#include <string>
#include <vector>

namespace novelk::test {
namespace {

using ReportDefinitionTest = ModelTest;

TEST_F(ReportDefinitionTest, RenamingTheAxesKeepsTheSectionFace)
{
    // ZMIN is the far end of L and so LMAX; there and back gives the record.
    const std::uint32_t xyz[] = {0, 1, 2, 3, 4, 5, 6};
    const std::uint32_t rcl[] = {0, 7, 8, 9, 10, 12, 11};
    for (int i = 0; i < 7; ++i) {
        SCOPED_TRACE(ProjectionName(xyz[i]));
        EXPECT_EQ(ProjectionInNaming(xyz[i], true), rcl[i]);
        EXPECT_EQ(ProjectionInNaming(rcl[i], false), xyz[i]);
        EXPECT_EQ(ProjectionInNaming(rcl[i], true), rcl[i]);
        EXPECT_EQ(ProjectionInNaming(xyz[i], false), xyz[i]);
    }
}

TEST_F(ReportDefinitionTest, AligningRenamesProjectionsAndSwapsFluxAndFlow)
{
    SetUnitGrid(3, 3, 1); // 2D
    model.rcl = 1;
    model.report.graphicReport[0].projection = 5;
    model.report.graphicReport[0].fill = kFillFlux;
    model.report.graphicReport[1].projection = 2;
    AlignReportEntries(model);
    EXPECT_EQ(model.report.graphicReport[0].projection, 12u);
    EXPECT_EQ(model.report.graphicReport[0].fill, kFillFlow);
    EXPECT_EQ(model.report.graphicReport[1].projection, 8u);
    SetUnitGrid(3, 3, 3); // 3D
    model.rcl = 0;
    AlignReportEntries(model);
    EXPECT_EQ(model.report.graphicReport[0].projection, 5u);
    EXPECT_EQ(model.report.graphicReport[0].fill, kFillFlux);
    EXPECT_EQ(model.report.graphicReport[1].projection, 2u);
}

// The names a column steps through from a created perspective entry.
std::vector<std::string> Cycle(ModelStore& m, int column, int clicks)
{
    std::vector<std::string> names;
    for (int i = 0; i < clicks; ++i) {
        EXPECT_TRUE(ClickReportEntry(m, 0, column, 0, 0));
        const GraphicReportEntry& r = m.report.graphicReport[0];
        names.push_back(column == 2 ? ProjectionName(r.projection) : FillName(r.fill));
    }
    return names;
}

TEST_F(ReportDefinitionTest, TheFillCycleOfAPerspectiveSkipsThePatternAndNamesTheFlowOfA2DModel)
{
    struct Case {
        const char* what;
        int nz;
        std::vector<std::string> fills;
    };
    const Case cases[] = {
        {"3D", 3, {"MAT", "BC", "TEMP", "FLUX", "AREA", "OFF"}},
        {"2D", 1, {"MAT", "BC", "TEMP", "FLOW", "AREA", "OFF"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUnitGrid(3, 3, c.nz);
        model.report.graphicReport[0] = {};
        ASSERT_TRUE(ClickReportEntry(model, 0, 1, 30, 20));
        EXPECT_EQ(Cycle(model, 9, 6), c.fills);
    }
}

TEST_F(ReportDefinitionTest, TheProjectionCycleClearsWhatASectionCannotShow)
{
    SetUnitGrid(3, 3, 3);
    GraphicReportEntry& r = model.report.graphicReport[0];
    r = {};
    ASSERT_TRUE(ClickReportEntry(model, 0, 1, 0, 0));
    r.flags |= kReportIsoflux;
    r.fill = kFillArea;
    EXPECT_EQ(Cycle(model, 2, 7),
              (std::vector<std::string>{"XMIN", "XMAX", "YMIN", "YMAX", "ZMIN", "ZMAX", "PERSP"}));
    EXPECT_EQ(r.flags & kReportIsoflux, 0);
    EXPECT_EQ(r.fill, kFillOff);
    // A section's fill steps through the pattern, which the perspective
    // turns back into the material.
    ASSERT_TRUE(ClickReportEntry(model, 0, 2, 0, 0));
    EXPECT_EQ(Cycle(model, 9, 2), (std::vector<std::string>{"MAT", "PAT"}));
    EXPECT_FALSE(ClickReportEntry(model, 0, 8, 0, 0)); // no isoflux cell in a 3D section
    model.rcl = 1;
    r.projection = 0;
    EXPECT_EQ(Cycle(model, 2, 1), std::vector<std::string>{"RMIN"});
    r.projection = 12;
    EXPECT_EQ(Cycle(model, 2, 1), std::vector<std::string>{"PERSP"});
    EXPECT_EQ(r.fill, kFillMaterial);
}

TEST_F(ReportDefinitionTest, CreateTakesTheViewAnglesOnceAndGuardsTheOtherCells)
{
    SetUnitGrid(3, 3, 3);
    GraphicReportEntry& r = model.report.graphicReport[2];
    r = {};
    EXPECT_FALSE(ClickReportEntry(model, 2, 5, 0, 0)); // not created
    EXPECT_TRUE(ClickReportEntry(model, 2, 1, 30, 20));
    EXPECT_FLOAT_EQ(r.azimuth, 30);
    EXPECT_FLOAT_EQ(r.altitude, 20);
    EXPECT_TRUE(ClickReportEntry(model, 2, 1, 45, 10));
    EXPECT_EQ(r.flags & kReportCreate, 0);
    EXPECT_FLOAT_EQ(r.azimuth, 30);
    EXPECT_TRUE(ClickReportEntry(model, 2, 1, 45, 10));
    EXPECT_FLOAT_EQ(r.azimuth, 30);
    for (int column : {3, 4, 0})
        EXPECT_FALSE(ClickReportEntry(model, 2, column, 0, 0)) << column;
    const std::uint8_t bits[] = {kReportObjectLines, kReportGridLines, kReportIsotherms, kReportIsoflux};
    for (int column = 5; column <= 8; ++column) {
        const std::uint8_t before = r.flags;
        EXPECT_TRUE(ClickReportEntry(model, 2, column, 0, 0));
        EXPECT_EQ(r.flags ^ before, bits[column - 5]) << column;
    }
    EXPECT_TRUE(ClickReportEntry(model, 2, 10, 0, 0));
    EXPECT_TRUE(r.flags & kReportLegend);
}

} // namespace
} // namespace novelk::test
