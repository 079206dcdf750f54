// What the tests of the table commands share: a fresh model, blocks added by
// their points, an STL block read from a cube file, a grid of given widths,
// and choosers standing for the Save dialog of a moved STL block.
#pragma once
#include "parven/model/editing/StlMoves.h"
#include "parven/model/stl/StlFiles.h"
#include "parven/model/tests/ParvenFixture.h"
#include "parven/model/tests/StlTestFiles.h"

#include <array>
#include <numeric>
#include <optional>
#include <string>
#include <vector>

namespace parven::testing {

inline ShapeModel FreshModel()
{
    ShapeModel m;
    ResetModel(m, ProgramParameters{}, DefaultColourTable());
    return m;
}

// Appends a SOLID box from p1 to p8 (or a POINT block at p1); its index.
inline std::size_t AddBlock(ShapeModel& m, Point p1, Point p8, BlockKind kind = SOLID)
{
    GrowBlockArray(m, m.blocks.count + 1);
    const std::size_t i = m.blocks.count++;
    InitBlock(m, i);
    BlockRecord& b = m.blocks[i];
    b.kind = kind;
    std::copy(p1.begin(), p1.end(), b.points[0]);
    std::copy(p8.begin(), p8.end(), b.points[7]);
    DeriveBlockCorners(b, false);
    if (kind == POINT)
        for (auto& p : b.points)
            std::copy(p1.begin(), p1.end(), p);
    return i;
}

// Appends an STL block read from "NAME.stl" beside the model's data file,
// written first as a cube of side s; its index.
inline std::size_t AddStlCube(ShapeModel& m, const std::string& name, float s, EngineHost& host)
{
    WriteBytes(name + ".stl", AsciiStl(Cube(s)));
    GrowBlockArray(m, m.blocks.count + 1);
    const std::size_t i = m.blocks.count++;
    InitBlock(m, i);
    m.blocks[i].kind = STL;
    SetStlName(m, m.blocks[i], name);
    ReadBlockStl(m, i, m.dataFilePath, host);
    return i;
}

// The axis takes the widths, the origin o.
inline void SetAxis(ShapeModel& m, int axis, const std::vector<float>& widths, float o = 0)
{
    if (widths.size() > m.gridCapacity)
        SetGridCapacity(m, std::min(widths.size() + 100, kMaxAxisCells + 1));
    GridAxis& a = m.axes[std::size_t(axis)];
    std::copy(widths.begin(), widths.end(), a.widths.begin());
    a.n = static_cast<std::uint16_t>(widths.size());
    m.origin[axis] = o;
    ComputeAxisCoordinates(a);
    m.clipLo[axis] = 0;
    m.clipHi[axis] = a.n;
}

inline std::vector<float> Widths(const ShapeModel& m, int axis)
{
    const GridAxis& a = m.axes[std::size_t(axis)];
    return {a.widths.begin(), a.widths.begin() + a.n};
}

inline double WidthSum(const ShapeModel& m, int axis)
{
    const std::vector<float> w = Widths(m, axis);
    return std::accumulate(w.begin(), w.end(), 0.0);
}

// The Save dialog answering with a path, or cancelled; the blocks asked for kept.
struct Chooser {
    std::optional<std::string> answer;
    std::vector<std::size_t> asked;
    StlFileChooser Get()
    {
        return [this](std::size_t block, const std::string&) {
            asked.push_back(block);
            return answer;
        };
    }
};

// The triangles of an STL file, each as its three points in file order.
inline std::vector<Facet> ReadFacets(const std::string& path)
{
    StlMesh mesh;
    std::vector<Facet> out;
    if (!ReadStlFile(mesh, path))
        return out;
    for (const StlTriangle& t : mesh.triangles) {
        Facet f;
        for (int k = 0; k < 3; ++k) {
            const StlVertex& v = mesh.vertices[t.v[k]];
            f[std::size_t(k)] = {v.x, v.y, v.z};
        }
        out.push_back(f);
    }
    return out;
}

} // namespace parven::testing
