// The zone rows of the node equations on a cube cavity: every coupling of a
// face pair is the same exchange area both ways, so that with nothing
// unseen (BC_NOSKY) every row of the matrix sums to 0; a BC_SKY zone's
// unseen part goes to its radiation temperature, a BC_NOSKY zone's nowhere,
// a BC_FREE zone's to its remainder node; the air node takes the triangles'
// convection and the heat source.
#include "parven/model/calc/Assembly.h"
#include "parven/model/calc/ZoneAssembly.h"
#include "parven/model/radiation/ViewFactors.h"
#include "parven/model/radiation/Zones.h"
#include "parven/model/tests/ParvenFixture.h"
#include "parven/model/tests/TinyMesh.h"

#include <gtest/gtest.h>

namespace {

using namespace parven;
using namespace parven::testing;

class ZoneAssemblyTest : public ParvenTest {
  protected:
    ZoneAssemblyTest()
    {
        engine.model.settings.scal = 1.0f;
        engine.model.settings.reso = 1e-3f;
        ColourRecord& solid = engine.model.colours[1];
        solid.type = MATERIAL, solid.inUse = 1, solid.lamb = 1.0f, solid.epsi = 0.8f;
    }
    ColourRecord& Cavity(int type)
    {
        ColourRecord& r = engine.model.colours[2];
        r.type = type, r.inUse = 1, r.hcon = 0, r.trad = 5.0f;
        return r;
    }
    void Assemble()
    {
        const std::vector<float> w(4, 1.0f);
        std::vector<int> colours;
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 4; ++j)
                for (int k = 0; k < 4; ++k)
                    colours.push_back(i % 3 && j % 3 && k % 3 ? 2 : 1);
        mesh = std::make_unique<TinyMesh>(engine.model, std::array<std::vector<float>, 3>{w, w, w}, colours);
        zones = ComputeViewFactors(engine.model, *mesh, host, 1);
        CountElementNodes(zones, mesh->NodeCount());
        UpdateCavityAirCouplings(engine.model, zones);
        SetUpEquationSystem(engine.model, *mesh, sys, host, 1, &zones);
        temperature.assign(std::size_t(zones.nodeCount), 0.0);
        const ZoneTemperatures zt{zones, temperature, false};
        AssembleEquations(engine.model, *mesh, sys, host, &zt);
    }
    // Row sums of the whole symmetric matrix: A · (1, 1, ..., 1).
    std::vector<double> RowSums() const
    {
        const kernels::SymmetricPattern& p = *sys.pattern;
        std::vector<double> sum(sys.matrix->Diagonal().begin(), sys.matrix->Diagonal().end());
        for (kernels::Index r = 0; r < p.RowCount(); ++r)
            for (kernels::LowerPosition e = p.RowStarts()[r]; e < p.RowStarts()[r + 1]; ++e) {
                sum[std::size_t(r)] += sys.matrix->Lower()[e];
                sum[std::size_t(p.Columns()[e])] += sys.matrix->Lower()[e];
            }
        return sum;
    }
    std::unique_ptr<TinyMesh> mesh;
    ZoneSet zones;
    EquationSystem sys;
    std::vector<double> temperature;
};

TEST_F(ZoneAssemblyTest, WithNothingUnseenEveryRowSumsToZero)
{
    Cavity(BC_NOSKY);
    engine.model.settings.reso = 100.0f; // nothing sees anything: every face's unseen part is 1
    Assemble();
    for (double s : RowSums())
        EXPECT_NEAR(s, 0.0, 1e-12);
    engine.model.settings.reso = 1e-3f;
    Assemble();
    const RadiationZone& zone = zones.zones[0];
    ASSERT_EQ(zone.faces.size(), 6u * 4 * 2);
    const std::vector<double> sums = RowSums();
    for (std::size_t n = 0; n < sums.size(); ++n)
        EXPECT_NEAR(sums[n], 0.0, 1e-12) << n;
}

TEST_F(ZoneAssemblyTest, TheUnseenPartGoesToTheSkyOrToTheRemainderNode)
{
    Cavity(BC_SKY);
    engine.model.settings.reso = 100.0f;
    Assemble();
    const RadiationZone& sky = zones.zones[0];
    const double hr = engine.model.settings.hrbl;
    std::vector<double> sums = RowSums();
    for (std::size_t f = 0; f < sky.faces.size(); ++f) {
        const std::int32_t n = sky.FaceNode(f);
        EXPECT_NEAR(sums[std::size_t(n)], hr * sky.faces[f].effectiveArea, 1e-12);
        EXPECT_NEAR(sys.rhs[std::size_t(n)], 5.0 * hr * sky.faces[f].effectiveArea, 1e-12);
    }

    ColourRecord& air = Cavity(BC_FREE);
    air.hcon = 3.0f, air.qcon = 7.0f;
    Assemble();
    const RadiationZone& free = zones.zones[0];
    const std::int32_t rest = free.RemainderNode(), airNode = free.AirNode();
    ASSERT_EQ(zones.nodeCount, mesh->NodeCount() + std::int32_t(free.faces.size()) + 2);
    sums = RowSums();
    EXPECT_NEAR(sys.matrix->Diagonal()[std::size_t(rest)], hr * 4 * 6, 1e-9); // every face's whole area
    EXPECT_NEAR(sums[std::size_t(rest)], 0.0, 1e-9);
    EXPECT_NEAR(sys.matrix->Diagonal()[std::size_t(airNode)], 3.0 * 4 * 6, 1e-9); // hcon · the surface
    EXPECT_NEAR(sys.rhs[std::size_t(airNode)], 7.0, 1e-12);
    // With the corners' convection to the air (assembled as the cavity
    // colour's surface), every row sums to 0.
    for (std::size_t n = 0; n < sums.size(); ++n)
        EXPECT_NEAR(sums[n], 0.0, 1e-9) << n;
}

} // namespace
