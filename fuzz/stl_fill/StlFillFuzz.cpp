// libFuzzer target for Fill Blocks over a body read from an STL file: the
// input, when it reads as an STL file, becomes one STL block that a box of
// another colour crosses, and Fill Blocks runs on them, then the U value of
// a segment through both. Fill Blocks must end normally or with an engine
// error; when it ends normally every surface triangle names vertices and a
// block that exist and both colours of its blocks. Any crash or sanitizer
// finding is a fault.
#include "fuzz/FuzzInput.h"
#include "parven/model/mesh/FillBlocks.h"
#include "parven/model/stl/StlFiles.h"
#include "parven/model/store/Engine.h"
#include "parven/model/values/UValues.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

// Block 0 the STL body (colour 1), block 1 a box of colour 2 through it,
// and a U-value segment through both.
void BuildModel(parven::ShapeModel& m)
{
    m.settings.scal = 1.0f;
    m.settings.reso = 0.001f;
    m.blocks.count = 0;
    parven::GrowBlockArray(m, 2);
    m.blocks.count = 2;
    for (std::size_t b = 0; b < 2; ++b)
        parven::InitBlock(m, b);
    parven::BlockRecord& body = m.blocks[0];
    body.kind = parven::STL;
    body.colour = 1;
    body.triangleCount = static_cast<std::uint32_t>(m.stl.triangles.size());
    parven::BlockRecord& box = m.blocks[1];
    box.shape = parven::RECT;
    box.colour = 2;
    const float lo[3] = {0.25f, 0.25f, -0.5f}, hi[3] = {0.75f, 0.75f, 0.5f};
    for (int k = 0; k < 3; ++k) {
        box.points[0][k] = lo[k];
        box.points[7][k] = hi[k];
    }
    parven::DeriveBlockCorners(box, false);
    m.colours[1].meshSize = 1e9f; // the STL triangles stay whole, whatever their size
    m.colours[2].meshSize = 0.25f;
    const float segment[6] = {-2, 0.5f, 0.1f, 2, 0.5f, 0.1f};
    for (int k = 0; k < 6; ++k)
        m.uValues[0].values[k] = segment[k];
}

bool MeshValid(const parven::ShapeModel& m, const parven::MeshState& mesh)
{
    const std::size_t vertices = mesh.surface.vertices.size();
    for (const parven::SurfaceTriangle& t : mesh.surface.triangles) {
        if (t.a >= vertices || t.b >= vertices || t.c >= vertices || t.block >= m.blocks.count ||
            t.plane >= mesh.planes.size())
            return false;
        if (t.ownColour != m.blocks[t.block].colour)
            return false;
        if (t.hasSecond && (t.secondBlock >= m.blocks.count || t.secondColour != m.blocks[t.secondBlock].colour))
            return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::EnterOwnFolder();
    static const std::string path = fuzz::OwnFileName(".stl");
    if (!fuzz::WriteInput(path, data, size))
        return 0;
    parven::NullEngineHost host;
    parven::Engine engine(host);
    if (!parven::ReadStlFile(engine.model.stl, path))
        return 0;
    BuildModel(engine.model);
    if (!parven::FillBlocks(engine.model, engine.mesh, host).Normal())
        return 0;
    if (!MeshValid(engine.model, engine.mesh))
        __builtin_trap();
    parven::ComputeUValues(engine.model, engine.mesh);
    return 0;
}
