// The state of one picture while it is drawn (see PictureContext.h).
#include "novelk/graphics/core/PictureContext.h"

#include "common/kernels/picture/FlowRoundOff.h"
#include "common/kernels/picture/QuadReadout.h"
#include "novelk/graphics/core/FaceHeatFlux.h"
#include "novelk/graphics/core/FlowQuads.h"
#include "novelk/model/calc/NodeNumbering.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <utility>

namespace novelk {

bool IsPictureSolid(const ModelStore& m, int colour, bool transparentSolid)
{
    // A colour index outside the table is never solid.
    if (colour < 0 || colour >= kColourCount)
        return false;
    const ColourRecord& c = m.colours[static_cast<std::size_t>(colour)];
    if (!c.show)
        return false;
    // TRANSMAT counts as solid only on request: for every perspective fill except Isofluxes, and
    // for sections always.
    return c.type == MATERIAL || c.type == EQUIMAT || (c.type == TRANSMAT && transparentSolid);
}

kernels::PolygonModel PolygonModelOf(const ModelStore& m, bool transparentSolid)
{
    return kernels::PolygonModel{
        m.axes,
        [&m](std::int32_t block) {
            // A block index outside the list gives colour -1.
            return block >= 0 && block < m.blocks.count ? int(m.blocks[static_cast<std::size_t>(block)].colour)
                                                        : -1;
        },
        // A colour whose Show flag is off counts as no colour.
        [&m](int colour) { return colour >= 0 && colour < kColourCount && m.colours[std::size_t(colour)].show; },
        [&m, transparentSolid](int colour) { return IsPictureSolid(m, colour, transparentSolid); },
    };
}

kernels::FaceClip FaceClipOf(const ModelStore& m)
{
    kernels::FaceClip clip;
    for (int a = 0; a < 3; ++a) {
        clip.lo[a] = m.clipLo[a];
        clip.hi[a] = m.clipHi[a];
    }
    return clip;
}

namespace {

std::span<const kernels::BlockFacePiece> Faces(const FaceList& list)
{
    // The span views the list's own storage, so it stays valid only while the list is alive and
    // unchanged.
    return {list.faces.data(), list.faces.size()};
}

} // namespace

PictureContext::PictureContext(const PictureSource& source, const PictureSettings& settings,
                               kernels::PictureCanvas& canvas, int width, int height, kernels::EscCheck esc)
    : PictureContextBase(source.model.axes, canvas, width, height, std::move(esc)), m_source(source),
      m_settings(settings)
{
}

void PictureContext::SetPerspective(const kernels::PictureMatrix& matrix)
{
    const bool transparent = m_settings.fill != FillMode::Isofluxes;
    m_projection.SetPerspective(matrix,
                                kernels::BuildPicturePolygons(PolygonModelOf(Model(), transparent),
                                                              Faces(m_source.faces), matrix, Width(),
                                                              Height()),
                                Width(), Height());
}

void PictureContext::SetSection(int section, const kernels::SectionTransform& transform)
{
    m_projection.SetSection(section, transform,
                            kernels::BuildSectionPolygons(PolygonModelOf(Model(), true),
                                                          Faces(m_source.faces), FaceClipOf(Model()), section,
                                                          transform, Width(), Height()));
}

const LevelRange& PictureContext::Range() const
{
    // Heat fluxes and stream values share the flux range; only temperatures use the temperature
    // range.
    return values == CornerValues::Temperatures ? m_settings.temperature : m_settings.flux;
}

double PictureContext::CornerValue(const GridPoint& p, int n, int d) const
{
    switch (values) {
    case CornerValues::HeatFluxes:
        // This is the magnitude of the heat flux at the grid point through the face of orientation
        // d.
        return std::fabs(HeatFluxAtFacePoint(Model(), m_source.run, p.i, p.j, p.k, d));
    case CornerValues::StreamValues: {
        // Without quads (no results) every point takes 0. A value within
        // the solve's tolerance of a level lies on it: round-off of either
        // sign draws no line and no band edge.
        if (!m_source.flowQuads)
            return 0.0;
        const SectionFlowQuads& quads = *m_source.flowQuads;
        return kernels::OnFlowLevel(
            StreamValueAtCorner(quads, p.i, p.j, p.k, n, d), m_settings.flux.inc,
            kernels::FlowTolerance(quads.spread, Model().calc.maxObjectDivergence));
    }
    case CornerValues::Temperatures:
        break;
    }
    // Temperatures ignore n and d and are narrowed through float before they are returned as
    // double.
    return static_cast<float>(GetNodeValueAt(Model(), m_source.run, p.i, p.j, p.k));
}

int PictureContext::CornerOrientation(const PicturePolygon& polygon) const
{
    return kernels::SolidSideOrientation(polygon, kernels::BlockListColour(Model().blocks));
}

namespace {

// The in-plane axes of a face piece: outer (the quad walk's outer index)
// and inner.
void FaceAxes(const kernels::BlockFacePiece& face, int& outer, int& inner)
{
    // Orientation / 2 is the face's normal axis. The outer axis is the lower of the other two and
    // the inner the higher: a normal along x gives outer y and inner z, and a normal along z gives
    // outer x and inner y.
    const int axis = kernels::FaceOrientation(face) / 2;
    outer = axis == 0 ? 1 : 0;
    inner = axis == 2 ? 1 : 2;
}

int Coordinate(const GridPoint& p, int axis)
{
    return axis == 0 ? p.i : axis == 1 ? p.j : p.k;
}

} // namespace

void PictureContext::LoadCornerRow(std::vector<kernels::BandVertex>& row, int outer) const
{
    int ua = 0, ub = 0;
    FaceAxes(m_rowFace, ua, ub);
    // bounds holds each axis's low and high line at 2a and 2a + 1.
    const int lo = m_rowFace.bounds[2 * ub], hi = m_rowFace.bounds[2 * ub + 1];
    // There is one vertex per grid line across the inner range, so bounds 3..7 give five vertices.
    row.resize(static_cast<std::size_t>(hi - lo + 1));
    const int fixed = kernels::FaceOrientation(m_rowFace) / 2;
    int at[3] = {0, 0, 0};
    // The face is flat on its normal axis, so that coordinate is its lower bound.
    at[fixed] = m_rowFace.bounds[2 * fixed];
    at[ua] = outer;
    for (int b = lo; b <= hi; ++b) {
        at[ub] = b;
        const GridPoint p{at[0], at[1], at[2]};
        kernels::BandVertex& v = row[static_cast<std::size_t>(b - lo)];
        Project(p, v.x, v.y, v.z);
        // Only temperatures are stored in the row; for other value kinds QuadVertices fills the
        // value per corner.
        if (m_rowValues)
            v.value = CornerValue(p, 0, 0);
    }
}

void PictureContext::QuadVertices(const kernels::BlockFacePiece& face, const GridPoint c[4], int d,
                                  kernels::BandVertex v[4])
{
    int ua = 0, ub = 0;
    FaceAxes(face, ua, ub);
    // Temperatures belong to the grid point alone; the other values also
    // to the corner's place in the quad.
    const bool values = this->values == CornerValues::Temperatures;
    // The quad's lowest outer coordinate picks the pair of cached rows it lies on.
    int outer = Coordinate(c[0], ua);
    for (int n = 1; n < 4; ++n)
        outer = std::min(outer, Coordinate(c[n], ua));
    // Both rows are reloaded when the face or the value kind changes, when the quad falls outside
    // the cached pair, or when nothing is cached yet. When a walk steps one row up, the rows are
    // swapped and only the new upper row is loaded. For example, with rows 4 and 5 cached, a quad
    // at 5 keeps row 5 and loads row 6.
    if (!(face == m_rowFace) || values != m_rowValues || outer < m_rowOuter || outer > m_rowOuter + 1 ||
        m_cornerRows[0].empty()) {
        m_rowFace = face;
        m_rowValues = values;
        m_rowOuter = outer;
        LoadCornerRow(m_cornerRows[0], outer);
        LoadCornerRow(m_cornerRows[1], outer + 1);
    } else if (outer == m_rowOuter + 1) {
        m_cornerRows[0].swap(m_cornerRows[1]);
        m_rowOuter = outer;
        LoadCornerRow(m_cornerRows[1], outer + 1);
    }
    const int lo = face.bounds[2 * ub];
    for (int n = 0; n < 4; ++n) {
        // A corner's outer offset (0 or 1) picks the row, and its inner coordinate less the face's
        // low bound picks the vertex in it.
        const std::vector<kernels::BandVertex>& row = m_cornerRows[Coordinate(c[n], ua) - m_rowOuter];
        v[n] = row[static_cast<std::size_t>(Coordinate(c[n], ub) - lo)];
        // Flux and stream values depend on the corner's place n and orientation d, so they are
        // computed afresh for each corner.
        if (!values)
            v[n].value = CornerValue(c[n], n, d);
    }
}

} // namespace novelk
