// Sections with a material of conductivity 0 beside a boundary colour: such
// a material's faces are reached by nothing but their surface's terms. Every
// mesh point must take a temperature within those that reach its group, and
// the colours' flows must balance.
#include "common/core/NumberText.h"
#include "dralo/model/calc/Assembly.h"
#include "dralo/model/tests/CalcFixture.h"

#include <algorithm>
#include <functional>
#include <numeric>
#include <sstream>
#include <string>
#include <vector>

namespace dralo::test {
namespace {

// A boundary colour whose faces join through its air or radiation.
bool IsCavity(int type)
{
    return type == BC_FREE || type == BC_SKY || type == BC_NOSKY || type == BC_FRE_S;
}

// The groups of the mesh points as the terms join them, found on the mesh
// alone: the corners of a conducting triangle are joined, and the faces on
// one cavity colour are joined through its air or radiation; a face on a
// boundary colour brings that colour's known temperatures to its ends.
class PointGroups {
  public:
    PointGroups(const BitmapModel& m, const Mesh& mesh)
        : m_points(mesh.points.size()), m_parent(m_points + kColourCount), m_low(m_parent.size(), 1e30),
          m_high(m_parent.size(), -1e30)
    {
        std::iota(m_parent.begin(), m_parent.end(), std::size_t{0});
        for (const MeshTriangle& t : mesh.triangles)
            if (m.colours[t.colour].lamb > 0) {
                Join(U(t.v[0]), U(t.v[1]));
                Join(U(t.v[0]), U(t.v[2]));
            }
        for (const BorderEdge& e : mesh.borders)
            if (IsCavity(m.colours[e.boundary].type))
                for (const std::int32_t p : {e.start, e.end})
                    Join(U(p), m_points + e.boundary);
        for (const BorderEdge& e : mesh.borders) {
            const ColourRecord& c = m.colours[e.boundary];
            for (const std::int32_t p : {e.start, e.end}) {
                if (c.type == BC_SIMPL && c.hglo > 0)
                    Reach(U(p), c.temp);
                if ((c.type == BC_SKY || c.type == BC_NOSKY) && c.hcon > 0)
                    Reach(U(p), c.tair);
                if (c.type == BC_SKY)
                    Reach(U(p), c.trad);
            }
        }
    }
    // Whether anything of known temperature reaches the point, and the
    // lowest and highest temperature that does.
    bool Reached(std::size_t p) { return m_low[Root(p)] <= m_high[Root(p)]; }
    double Low(std::size_t p) { return m_low[Root(p)]; }
    double High(std::size_t p) { return m_high[Root(p)]; }

  private:
    std::size_t Root(std::size_t a)
    {
        while (m_parent[a] != a)
            a = m_parent[a] = m_parent[m_parent[a]];
        return a;
    }
    void Join(std::size_t a, std::size_t b)
    {
        a = Root(a), b = Root(b);
        if (a == b)
            return;
        m_parent[b] = a;
        m_low[a] = std::min(m_low[a], m_low[b]);
        m_high[a] = std::max(m_high[a], m_high[b]);
    }
    void Reach(std::size_t p, double t)
    {
        const std::size_t r = Root(p);
        m_low[r] = std::min(m_low[r], t);
        m_high[r] = std::max(m_high[r], t);
    }

    std::size_t m_points;
    std::vector<std::size_t> m_parent;
    std::vector<double> m_low, m_high;
};

// A point that no conducting triangle has and that faces only cavities
// exchanges heat with nothing but those cavities' air and radiation, which
// carry what their other faces and their known air and sky give: its
// temperature lies within the lowest and highest of the points of those
// faces that conducting triangles have and of those known temperatures.
void ExpectCavityFacesWithinTheirCavities(const BitmapModel& m, const Mesh& mesh, const std::vector<double>& t)
{
    std::vector<bool> conducting(mesh.points.size(), false), simple(mesh.points.size(), false);
    for (const MeshTriangle& tri : mesh.triangles)
        if (m.colours[tri.colour].lamb > 0)
            for (const std::int32_t p : tri.v)
                conducting[U(p)] = true;
    std::vector<double> low(kColourCount, 1e30), high(kColourCount, -1e30);
    const auto widen = [&](int colour, double v) {
        low[U(colour)] = std::min(low[U(colour)], v);
        high[U(colour)] = std::max(high[U(colour)], v);
    };
    std::vector<std::vector<int>> cavities(mesh.points.size());
    for (const BorderEdge& e : mesh.borders) {
        const ColourRecord& c = m.colours[e.boundary];
        for (const std::int32_t p : {e.start, e.end}) {
            if (!IsCavity(c.type)) {
                simple[U(p)] = true;
                continue;
            }
            cavities[U(p)].push_back(e.boundary);
            if (conducting[U(p)])
                widen(e.boundary, t[U(p)]);
            if ((c.type == BC_SKY || c.type == BC_NOSKY) && c.hcon > 0)
                widen(e.boundary, c.tair);
            if (c.type == BC_SKY)
                widen(e.boundary, c.trad);
        }
    }
    for (std::size_t p = 0; p < mesh.points.size(); ++p) {
        if (conducting[p] || simple[p] || cavities[p].empty())
            continue;
        double lo = 1e30, hi = -1e30;
        for (const int c : cavities[p]) {
            lo = std::min(lo, low[U(c)]);
            hi = std::max(hi, high[U(c)]);
        }
        EXPECT_GE(t[p], lo - 1e-6) << "point " << p << " facing a cavity";
        EXPECT_LE(t[p], hi + 1e-6) << "point " << p << " facing a cavity";
    }
}

// The plane wall (colour 1 between the inside colour 2 at 20 °C and the
// outside colour 3 at 0 °C) with a material of conductivity 0, colour 6,
// laid into it: its faces take the temperature of their surface, or stay
// within those of the cavity they face; heat flows into the wall only from
// the inside and out of it only to the outside.
class ZeroConductivityTest : public CalcTest {
  protected:
    void Draw(const std::function<void()>& build)
    {
        model = BitmapModel();
        LoadMaterialColours(model);
        CalculationSettings();
        SetUpPlaneWall();
        Material(6, 0);
        build();
        Finish();
        MeshSize(7);
    }
    // The temperatures of the solution file's equations, mesh points first.
    static std::vector<double> SolutionTemperatures()
    {
        std::vector<double> t;
        std::istringstream in(ReadBytes("tmp.sol"));
        std::string line;
        while (std::getline(in, line)) {
            const char* p = line.c_str() + 1;
            double v = 0;
            if (line[0] == 'N') {
                EXPECT_TRUE(common::ScanDouble(p, v)) << line;
                t.push_back(v);
            }
        }
        return t;
    }
    void Cavity(int colour, int type, float air, float h)
    {
        SetColour(colour, type);
        model.colours[static_cast<std::size_t>(colour)].tair = air;
        model.colours[static_cast<std::size_t>(colour)].hcon = h;
    }
};

TEST_F(ZeroConductivityTest, EveryPointWithinTheTemperaturesThatReachItAndTheFlowsInBalance)
{
    struct Case {
        const char* what;
        std::function<void()> build;
        bool oneWay = true; // heat enters only from the inside (not under a sky colder than the outside)
    };
    const Case cases[] = {
        {"a layer of lambda 0 against the inside", [this] { Fill(1, 0, 21, 20, 6); }},
        {"a layer of lambda 0 against the outside", [this] { Fill(181, 0, 201, 20, 6); }},
        {"a block of lambda 0 against the inside air", [this] { Fill(1, 5, 41, 15, 6); }},
        {"an inside cavity without sky against a block of lambda 0",
         [this] {
             Cavity(2, BC_NOSKY, 20, 7.7f);
             Fill(1, 5, 41, 15, 6);
         }},
        {"a sky against a block of lambda 0",
         [this] {
             Cavity(2, BC_SKY, 20, 7.7f);
             model.colours[2].trad = -10;
             Fill(1, 5, 41, 15, 6);
         },
         false},
        {"a free cavity with a face of lambda 0",
         [this] {
             Cavity(4, BC_FREE, 0, 2);
             Fill(101, 0, 111, 20, 4);
             Fill(111, 5, 131, 15, 6);
         }},
        // The face of lambda 0 on the cavity's colder side, which sees the
        // warmer one.
        {"a free cavity whose faces only radiate, one of lambda 0 and of low emissivity",
         [this] {
             Cavity(4, BC_FREE, 0, 0);
             Fill(101, 0, 111, 20, 4);
             Fill(111, 5, 131, 15, 6);
             model.colours[6].epsi = 0.1f;
         }},
        {"a layer of lambda 0 between two determined parts", [this] { Fill(100, 0, 110, 20, 6); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Draw(c.build);
        const WorkOutcome outcome = Calculate();
        ASSERT_TRUE(outcome.Normal()) << (outcome.error ? outcome.error->Message() : "Esc");
        Mesh mesh;
        BitmapModel copy = model;
        ReadMeshFile(copy, common::RunFolder::Current(), mesh);
        const std::vector<double> temperature = SolutionTemperatures();
        ASSERT_GE(temperature.size(), mesh.points.size());
        PointGroups groups(model, mesh);
        int reached = 0;
        for (std::size_t p = 0; p < mesh.points.size(); ++p) {
            if (!groups.Reached(p))
                continue;
            ++reached;
            const double t = temperature[p];
            EXPECT_GE(t, groups.Low(p) - 1e-6) << "point " << p;
            EXPECT_LE(t, groups.High(p) + 1e-6) << "point " << p;
        }
        EXPECT_GT(reached, 0);
        ExpectCavityFacesWithinTheirCavities(model, mesh, temperature);
        // What comes in goes out, entering only from the inside and
        // leaving only to the outside.
        const FlowFile flows = ReadFlowFile();
        double in = 0, out = 0;
        for (const auto& [colour, flow] : flows.colours) {
            in += flow.first;
            out += flow.second;
        }
        EXPECT_NEAR(in, out, 1e-6 * std::max(in, 1.0));
        if (c.oneWay) {
            EXPECT_NEAR(flows.colours.at(2).second, 0, 1e-6);
            EXPECT_NEAR(flows.colours.at(3).first, 0, 1e-6);
        }
    }
}

} // namespace
} // namespace dralo::test
