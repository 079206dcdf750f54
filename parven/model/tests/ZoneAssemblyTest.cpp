// The zone rows of the node equations on a cube cavity: every coupling of a
// face pair is the same exchange area both ways, so that with nothing
// unseen (BC_NOSKY) every row of the matrix sums to 0; a BC_SKY zone's
// unseen part goes to its radiation temperature, a BC_NOSKY zone's nowhere,
// a BC_FREE zone's to its remainder node; the air node takes the triangles'
// convection and the heat source. The zone rows, solved with the grid nodes
// held, match a dense radiosity network of the same faces and factors.
#include "parven/model/calc/Assembly.h"
#include "parven/model/calc/ZoneAssembly.h"
#include "parven/model/radiation/ViewFactors.h"
#include "parven/model/radiation/Zones.h"
#include "parven/model/tests/ParvenFixture.h"
#include "parven/model/tests/TinyMesh.h"

#include <Eigen/Dense>
#include <gtest/gtest.h>

#include <cmath>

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

// The zone rows solved for the zone's nodes with every grid node held at a
// temperature of its own, against the radiosity network of the faces
// written from its definition and solved densely: each face's surface
// conductance h_r·εA/(1 - ε) to its surface temperature (its triangles'
// corners weighted 2 : 1 : 1), h_r·A_i·F_ij between faces, and the unseen
// part h_r·A_i·U_i to the sky's radiation temperature, to the remainder node
// (whose net exchange is 0) or nowhere; the air node at the convective mean
// of the surface with the heat source.
TEST_F(ZoneAssemblyTest, TheZoneRowsSolveAsADenseRadiosityNetwork)
{
    for (const int kind : {BC_NOSKY, BC_SKY, BC_FREE}) {
        SCOPED_TRACE(kind);
        ColourRecord& cavity = Cavity(kind);
        cavity.hcon = 3.0f, cavity.qcon = 7.0f;
        engine.model.settings.reso = 1.2f; // near pairs see nothing: the faces have unseen parts
        Assemble();
        const RadiationZone& zone = zones.zones[0];
        const double hr = engine.model.settings.hrbl;
        const double eps = engine.model.colours[1].epsi;
        const Eigen::Index g = mesh->NodeCount(), n = zones.nodeCount, z = n - g;

        Eigen::MatrixXd a = Eigen::MatrixXd::Zero(n, n);
        const kernels::SymmetricPattern& p = *sys.pattern;
        for (Eigen::Index r = 0; r < n; ++r) {
            a(r, r) = sys.matrix->Diagonal()[std::size_t(r)];
            for (kernels::LowerPosition e = p.RowStarts()[r]; e < p.RowStarts()[r + 1]; ++e)
                a(r, p.Columns()[e]) = a(p.Columns()[e], r) = sys.matrix->Lower()[e];
        }
        Eigen::VectorXd held(g);
        for (Eigen::Index k = 0; k < g; ++k)
            held[k] = 10 + 3 * std::sin(double(k));
        const Eigen::VectorXd b = Eigen::Map<const Eigen::VectorXd>(sys.rhs.data(), n).tail(z) -
                                  a.bottomLeftCorner(z, g) * held;
        const Eigen::VectorXd rows = a.bottomRightCorner(z, z).partialPivLu().solve(b);

        // The network: the face nodes, then the remainder node.
        const std::size_t faces = zone.faces.size();
        const bool remainder = kind == BC_FREE;
        const Eigen::Index m = Eigen::Index(faces) + (remainder ? 1 : 0);
        Eigen::MatrixXd net = Eigen::MatrixXd::Zero(m, m);
        Eigen::VectorXd rhs = Eigen::VectorXd::Zero(m);
        std::vector<double> conductance(faces, 0.0), weighted(faces, 0.0);
        double convection = 0, convected = 0;
        for (const ZoneTriangle& t : zone.triangles) {
            const double mean = (2 * held[t.corners[0]] + held[t.corners[1]] + held[t.corners[2]]) / 4;
            const double c = hr * eps * t.area / (1 - eps);
            conductance[std::size_t(t.face)] += c;
            weighted[std::size_t(t.face)] += c * mean;
            convection += cavity.hcon * t.area;
            convected += cavity.hcon * t.area * mean;
        }
        for (std::size_t i = 0; i < faces; ++i) {
            const Eigen::Index r = Eigen::Index(i);
            net(r, r) += conductance[i];
            rhs[r] += weighted[i];
            const double ai = zone.faces[i].effectiveArea;
            for (std::size_t j = 0; j < faces; ++j) {
                const double e = hr * ai * FaceViewFactor(zone, i, j);
                net(r, r) += e;
                net(r, Eigen::Index(j)) -= e;
            }
            const double u = hr * ai * zone.faces[i].unseen;
            if (kind == BC_SKY) {
                net(r, r) += u;
                rhs[r] += u * cavity.trad;
            } else if (remainder) {
                net(r, r) += u;
                net(r, m - 1) -= u;
                net(m - 1, m - 1) += u;
                net(m - 1, r) -= u;
            }
        }
        if (remainder)
            ASSERT_GT(net(m - 1, m - 1), 0.0);
        const Eigen::VectorXd j = net.partialPivLu().solve(rhs);
        for (std::size_t i = 0; i < faces; ++i)
            EXPECT_NEAR(rows[zone.FaceNode(i) - g], j[Eigen::Index(i)], 1e-8) << i;
        if (remainder) {
            EXPECT_NEAR(rows[zone.RemainderNode() - g], j[m - 1], 1e-8);
            EXPECT_NEAR(rows[zone.AirNode() - g], (convected + cavity.qcon) / convection, 1e-8);
        }
    }
}

} // namespace
