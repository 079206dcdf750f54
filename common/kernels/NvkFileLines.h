// Lines of the steady block program's data file (".nvk") over a model of the
// block programs' shape (the fields NvkFileReader.h reads): the colours in
// use, the boundary-condition lists and the area and element boxes, each
// count or selector before the keys that depend on it, as the reader reads
// them back.
#pragma once
#include "common/core/KeyedLineWriter.h"
#include "common/kernels/BlockFileLines.h"

#include <cstddef>

namespace kernels {

// Every colour in use, with all its values.
template <class Model> void WriteNvkColours(common::KeyedLineWriter& out, const Model& m)
{
    for (std::size_t n = 0; n < m.colours.size(); ++n) {
        const auto& c = m.colours[n];
        if (c.inUse)
            WriteColourLines(out, static_cast<int>(n), c, [] {});
    }
}

// The node, border-face and material boundary conditions.
template <class Model> void WriteNvkBoundaryConditions(common::KeyedLineWriter& out, const Model& m)
{
    if (m.nodeBcs.count > 0)
        out.Line("nnbc=", m.nodeBcs.count);
    for (std::size_t n = 0; n < static_cast<std::size_t>(m.nodeBcs.count); ++n) {
        const auto& r = m.nodeBcs[n];
        out.Line("nbcd=", n, r.i, r.j, r.k);
        out.Line("nbty=", r.type);
        out.Line("nbte=", r.temperature);
        out.Line("nbpo=", r.power);
    }
    WriteBorderBcLines(out, m.borderBcs);
    WriteMaterialBcLines(out, m.materialBcs);
}

// The area boxes and the element boxes with their enforced U.
template <class Model> void WriteNvkBoxes(common::KeyedLineWriter& out, const Model& m)
{
    for (std::size_t k = 0; k < m.areas.size(); ++k) {
        const auto& a = m.areas[k];
        out.Line("area=", k, a.x1, a.x2, a.y1, a.y2, a.z1, a.z2);
    }
    for (std::size_t k = 0; k < m.elements.size(); ++k) {
        const auto& u = m.elements[k];
        out.Line("uval=", k, u.x1, u.x2, u.y1, u.y2, u.z1, u.z2);
        if (u.enforced >= 0)
            out.Line("uenf=", k, u.enforced);
    }
}

} // namespace kernels
