// The node equations by hand on small meshes: a surface face adds h·S to the
// system once, conduction along a box cell's edges, the power of a material
// BC, border-face fluxes and a known temperature that wins over them.
#include "parven/model/calc/Assembly.h"
#include "parven/model/tests/ParvenFixture.h"
#include "parven/model/tests/TinyMesh.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numeric>

namespace {

using namespace parven;
using namespace parven::testing;

class AssemblyTest : public ParvenTest {
  protected:
    AssemblyTest() { engine.model.settings.scal = 1.0f; }
    ColourRecord& Colour(int c, int type)
    {
        ColourRecord& r = engine.model.colours[std::size_t(c)];
        r.type = std::uint8_t(type);
        r.inUse = 1;
        return r;
    }
    void Assemble(const TinyMesh& mesh)
    {
        SetUpEquationSystem(engine.model, mesh, sys, host, 1);
        AssembleEquations(engine.model, mesh, sys, host);
    }
    // Σ of every entry of the symmetric matrix.
    double MatrixSum() const
    {
        const auto& d = sys.matrix->Diagonal();
        const auto& l = sys.matrix->Lower();
        return std::accumulate(d.begin(), d.end(), 0.0) + 2 * std::accumulate(l.begin(), l.end(), 0.0);
    }
    double RhsSum() const { return std::accumulate(sys.rhs.begin(), sys.rhs.end(), 0.0); }
    void AddBorder(int type, int c1, int c2, float t, float q)
    {
        ShapeModel& m = engine.model;
        m.borderBcs.Grow(m.borderBcs.count + 1);
        BorderFaceBcRecord r;
        r.type = std::uint8_t(type), r.colour1 = std::int16_t(c1), r.colour2 = std::int16_t(c2);
        r.temperature = t, r.flux = q;
        m.borderBcs[m.borderBcs.count++] = r;
    }
    void AddMaterialBc(int type, int colour, float t, float p)
    {
        ShapeModel& m = engine.model;
        m.materialBcs.Grow(m.materialBcs.count + 1);
        MaterialBcRecord r;
        r.type = std::uint8_t(type), r.colour = std::int16_t(colour), r.temperature = t, r.power = p;
        m.materialBcs[m.materialBcs.count++] = r;
    }
    EquationSystem sys;
};

TEST_F(AssemblyTest, ASurfaceFaceAddsItsHTimesAreaOnce)
{
    ColourRecord& bc = Colour(2, BC_SIMPL);
    bc.hglo = 10, bc.temp = 3, bc.flux = 0;
    Colour(1, MATERIAL).lamb = 0; // no conduction: only the face counts
    const TinyMesh mesh(engine.model, {{{1, 1}, {1}, {1}}}, {2, 1});
    Assemble(mesh);
    // h·S = 10 over the face, plus the diagonal 1 of each of the four nodes
    // of the far side, which have no coupling at all.
    EXPECT_NEAR(MatrixSum(), 10 + 4, 1e-12);
    EXPECT_NEAR(RhsSum(), 10 * 3, 1e-12);
    for (int j = 0; j <= 1; ++j)
        for (int k = 0; k <= 1; ++k) {
            EXPECT_EQ(sys.matrix->Diagonal()[std::size_t(mesh.NodeAt(2, j, k))], 1.0);
            EXPECT_NEAR(sys.rhs[std::size_t(mesh.NodeAt(1, j, k))], 30.0 / 4, 1e-12);
        }
}

TEST_F(AssemblyTest, BoxCellEdgesCarryAQuarterOfTheConductanceEach)
{
    Colour(1, MATERIAL).lamb = 2;
    engine.model.settings.scal = 0.5f;
    AddMaterialBc(MATERIAL_POWER, 1, 0, 10);
    const TinyMesh mesh(engine.model, {{{4}, {2}, {2}}}, {1}); // 2 m × 1 m × 1 m
    Assemble(mesh);
    // λ·A/L through the cell on each axis, a quarter on each of its four edges.
    const auto lower = [&](int a, int b) { return sys.matrix->Element(a, b); };
    EXPECT_NEAR(lower(mesh.NodeAt(0, 0, 0), mesh.NodeAt(1, 0, 0)), -2.0 * 1 / 2 / 4, 1e-12);
    EXPECT_NEAR(lower(mesh.NodeAt(0, 0, 0), mesh.NodeAt(0, 1, 0)), -2.0 * 2 / 1 / 4, 1e-12);
    EXPECT_NEAR(lower(mesh.NodeAt(0, 1, 1), mesh.NodeAt(0, 1, 0)), -2.0 * 2 / 1 / 4, 1e-12);
    EXPECT_NEAR(MatrixSum(), 0, 1e-12); // no surroundings
    // 10 W/m³ in 2 m³, an eighth to each corner.
    EXPECT_NEAR(RhsSum(), 20, 1e-12);
    EXPECT_NEAR(sys.rhs[0], 2.5, 1e-12);
}

// Cells 2 × 1 × 3: material below and above, colours 2 | 3 between them, so
// that the face between 2 and 3 has four nodes.
TEST_F(AssemblyTest, BorderFluxesAndAKnownTemperatureThatWinsOverThem)
{
    struct Case {
        bool temperature, temperatureFirst;
    };
    for (const Case c : {Case{false, false}, Case{true, false}, Case{true, true}}) {
        engine.model.borderBcs.count = 0;
        Colour(1, MATERIAL).lamb = 0;
        Colour(2, BC_SIMPL).hglo = 0;
        Colour(3, BC_SIMPL).hglo = 0;
        if (c.temperature && c.temperatureFirst)
            AddBorder(BORDER_TEMP, 3, 2, 5, 0);
        AddBorder(BORDER_FLUX, 2, 3, 0, 50);
        if (c.temperature && !c.temperatureFirst)
            AddBorder(BORDER_TEMP, 3, 2, 5, 0);
        const TinyMesh mesh(engine.model, {{{1, 1}, {1}, {1, 1, 1}}}, {1, 2, 1, 1, 3, 1});
        Assemble(mesh);
        for (int j = 0; j <= 1; ++j)
            for (int k = 1; k <= 2; ++k) {
                const std::size_t n = std::size_t(mesh.NodeAt(1, j, k));
                EXPECT_EQ(sys.rhs[n], c.temperature ? 5.0 : 50.0 / 4) << c.temperature << c.temperatureFirst;
                if (c.temperature)
                    EXPECT_EQ(sys.matrix->Diagonal()[n], 1.0);
            }
        EXPECT_NEAR(RhsSum(), c.temperature ? 20.0 : 50.0, 1e-12);
    }
}

// A box cell of 1 m whose corner (0, 0, 1) the fit moved down onto corner
// (0, 0, 0), as it does when it puts two nodes on one point of a surface,
// where rounding may leave them a hair apart: far below one mesh unit
// (reso / 16) they are that one point and their edge carries nothing (a
// conductance of λ·V / (4·L²) would swamp every other one of the system); a
// mesh unit apart they are coupled.
class MovedCornerMesh : public TinyMesh {
  public:
    MovedCornerMesh(const ShapeModel& m, float z) : TinyMesh(m, {{{1}, {1}, {1}}}, {1}), m_z(z) {}
    std::array<float, 3> NodePosition(std::int32_t n) const override
    {
        return n == NodeAt(0, 0, 1) ? std::array<float, 3>{0, 0, m_z} : TinyMesh::NodePosition(n);
    }

  private:
    float m_z;
};

TEST_F(AssemblyTest, CornersAHairApartAreOnePointAndNotCoupled)
{
    Colour(1, MATERIAL).lamb = 2;
    const float unit = engine.model.settings.reso / 16;
    struct Case {
        float z;
        bool coupled;
    };
    for (const Case c : {Case{0, false}, Case{1e-17f, false}, Case{1e-4f * unit, false}, Case{unit, true}}) {
        const MovedCornerMesh mesh(engine.model, c.z);
        Assemble(mesh);
        const double entry = sys.matrix->Element(mesh.NodeAt(0, 0, 0), mesh.NodeAt(0, 0, 1));
        if (c.coupled)
            EXPECT_LT(entry, -1.0) << c.z; // λ·V / (4·L²) of a short edge: large, and there
        else
            EXPECT_EQ(entry, 0.0) << c.z;
        // The cell's other edges keep conductances of the order of λ·V / (4·L²) with L about 1 m.
        const auto& d = sys.matrix->Diagonal();
        for (int n : {mesh.NodeAt(1, 1, 1), mesh.NodeAt(1, 0, 0)})
            EXPECT_LT(d[std::size_t(n)], 4 * 2.0) << c.z;
        EXPECT_NEAR(MatrixSum(), 0, 1e-9 * std::max(1.0, std::fabs(entry))) << c.z; // no surroundings
    }
}

} // namespace
