// Fixed flags on a hand-made mesh of three cells in a row (A | B | A):
// conditions of known temperature fix the nodes of their faces or cells,
// the last in list order holds, and conditions of known heat flux or power
// free no node.
#include "parven/model/calc/FixedNodes.h"
#include "parven/model/tests/TinyMesh.h"

#include <gtest/gtest.h>

#include <cmath>

namespace parven {
namespace {

constexpr int kA = 1, kB = 2;

struct Conditions {
    std::vector<BorderFaceBcRecord> borders;
    std::vector<MaterialBcRecord> materials;
};

ShapeModel ModelWith(const Conditions& c)
{
    ShapeModel m;
    for (int colour : {kA, kB})
        m.colours[std::size_t(colour)].inUse = 1;
    m.borderBcs.Grow(c.borders.size());
    m.materialBcs.Grow(c.materials.size());
    for (const BorderFaceBcRecord& r : c.borders)
        m.borderBcs[m.borderBcs.count++] = r;
    for (const MaterialBcRecord& r : c.materials)
        m.materialBcs[m.materialBcs.count++] = r;
    return m;
}

// The temperature fixing each plane of nodes x = 0..3 (all four nodes of a
// plane alike), NAN for a free plane.
std::vector<float> PlaneTemperatures(const Conditions& c)
{
    const ShapeModel m = ModelWith(c);
    const testing::TinyMesh mesh(m, {std::vector<float>{1, 1, 1}, {1}, {1}}, {kA, kB, kA});
    const std::vector<std::uint32_t> fixed = FindFixedNodes(m, mesh);
    EXPECT_EQ(fixed.size(), 16u);
    std::vector<float> planes;
    for (int i = 0; i <= 3; ++i) {
        const std::int32_t first = mesh.NodeAt(i, 0, 0);
        const float t = fixed[std::size_t(first)] ? FixedNodeTemperature(m, fixed, first) : NAN;
        for (int j = 0; j <= 1; ++j)
            for (int k = 0; k <= 1; ++k) {
                const std::int32_t n = mesh.NodeAt(i, j, k);
                EXPECT_EQ(fixed[std::size_t(n)], fixed[std::size_t(first)]) << i << j << k;
            }
        planes.push_back(t);
    }
    return planes;
}

void ExpectPlanes(const std::vector<float>& got, const std::vector<float>& want)
{
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t p = 0; p < got.size(); ++p)
        if (std::isnan(want[p]))
            EXPECT_TRUE(std::isnan(got[p])) << p;
        else
            EXPECT_EQ(got[p], want[p]) << p;
}

TEST(FixedNodes, KnownTemperaturesFixTheirFacesAndCells)
{
    const BorderFaceBcRecord faceAt10{kA, kB, BORDER_TEMP, 10, 0};
    const BorderFaceBcRecord faceFlux{kB, kA, BORDER_FLUX, 0, 50};
    const BorderFaceBcRecord faceAt15{kB, kA, BORDER_TEMP, 15, 0};
    const BorderFaceBcRecord noColour{-1, kA, BORDER_TEMP, 99, 0};
    const MaterialBcRecord cellsAt30{kB, MATERIAL_TEMP, 30, 0};
    const MaterialBcRecord allAt5{kA, MATERIAL_TEMP, 5, 0};
    const MaterialBcRecord power{kB, MATERIAL_POWER, 0, 1000};
    const struct {
        const char* what;
        Conditions conditions;
        std::vector<float> planes;
    } cases[] = {
        {"none", {}, {NAN, NAN, NAN, NAN}},
        {"faces between A and B", {{faceAt10}, {}}, {NAN, 10, 10, NAN}},
        {"a later heat flux frees nothing", {{faceAt10, faceFlux}, {power}}, {NAN, 10, 10, NAN}},
        {"a heat flux before a temperature", {{faceFlux, faceAt10}, {}}, {NAN, 10, 10, NAN}},
        {"the later face condition holds", {{faceAt10, faceAt15}, {}}, {NAN, 15, 15, NAN}},
        {"a colour -1 touches nothing", {{noColour}, {}}, {NAN, NAN, NAN, NAN}},
        {"material conditions after the faces", {{faceAt10}, {cellsAt30}}, {NAN, 30, 30, NAN}},
        {"the last material condition holds", {{}, {cellsAt30, allAt5}}, {5, 5, 5, 5}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ExpectPlanes(PlaneTemperatures(c.conditions), c.planes);
    }
}

} // namespace
} // namespace parven
