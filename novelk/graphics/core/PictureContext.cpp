// The state of one picture while it is drawn (see PictureContext.h).
#include "novelk/graphics/core/PictureContext.h"

#include "novelk/graphics/core/FaceHeatFlux.h"
#include "novelk/graphics/core/FlowQuads.h"
#include "novelk/model/calc/NodeNumbering.h"

#include <cmath>
#include <span>
#include <utility>

namespace novelk {

bool IsPictureSolid(const ModelStore& m, int colour, bool transparentSolid)
{
    if (colour < 0 || colour >= kColourCount)
        return false;
    const ColourRecord& c = m.colours[static_cast<std::size_t>(colour)];
    if (!c.show)
        return false;
    return c.type == MATERIAL || c.type == EQUIMAT || (c.type == TRANSMAT && transparentSolid);
}

kernels::PolygonModel PolygonModelOf(const ModelStore& m, bool transparentSolid)
{
    return kernels::PolygonModel{
        m.axes,
        [&m](std::int32_t block) {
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
    return {list.faces.data(), list.faces.size()};
}

} // namespace

PictureContext::PictureContext(const PictureSource& source, const PictureSettings& settings,
                               kernels::PictureCanvas& canvas, int width, int height, kernels::EscCheck esc)
    : m_source(source), m_settings(settings), m_canvas(canvas), m_plotter(canvas, esc), m_esc(std::move(esc)),
      m_width(width), m_height(height)
{
}

void PictureContext::SetPerspective(const kernels::PictureMatrix& matrix)
{
    m_section = 0;
    m_matrix = matrix;
    const bool transparent = m_settings.fill != FillMode::Isofluxes;
    m_polygons = kernels::BuildPicturePolygons(PolygonModelOf(Model(), transparent), Faces(m_source.faces),
                                               m_matrix, m_width, m_height);
    m_shapes.clear();
    m_shapes.reserve(m_polygons.size());
    for (const PicturePolygon& p : m_polygons)
        m_shapes.push_back(p.shape);
    m_hidden.Build(m_shapes, m_width, m_height);
}

void PictureContext::SetSection(int section, const kernels::SectionTransform& transform)
{
    m_section = section;
    m_transform = transform;
    m_polygons = kernels::BuildSectionPolygons(PolygonModelOf(Model(), true), Faces(m_source.faces),
                                               FaceClipOf(Model()), section, transform, m_width, m_height);
    m_shapes.clear();
}

void PictureContext::Project(const GridPoint& p, double& x, double& y, double& z) const
{
    const kernels::GridAxes& axes = Model().axes;
    const double mx = kernels::GridLineCoordinate(axes, 0, p.i);
    const double my = kernels::GridLineCoordinate(axes, 1, p.j);
    const double mz = kernels::GridLineCoordinate(axes, 2, p.k);
    if (Perspective()) {
        m_matrix.Project(mx, my, mz, x, y, z);
        return;
    }
    const CPoint s = kernels::ProjectToSection(m_section, m_transform, mx, my, mz);
    x = s.x;
    y = s.y;
    z = 0.0;
}

const LevelRange& PictureContext::Range() const
{
    return values == CornerValues::Temperatures ? m_settings.temperature : m_settings.flux;
}

double PictureContext::CornerValue(const GridPoint& p, int n, int d) const
{
    switch (values) {
    case CornerValues::HeatFluxes:
        return std::fabs(HeatFluxAtFacePoint(Model(), m_source.run, p.i, p.j, p.k, d));
    case CornerValues::StreamValues:
        // Without quads (no results) every point takes 0.
        return m_source.flowQuads ? StreamValueAtCorner(*m_source.flowQuads, p.i, p.j, p.k, n, d) : 0.0;
    case CornerValues::Temperatures:
        break;
    }
    return static_cast<float>(GetNodeValueAt(Model(), m_source.run, p.i, p.j, p.k));
}

int PictureContext::CornerOrientation(const PicturePolygon& polygon) const
{
    const kernels::BlockFacePiece& f = polygon.face;
    const ModelStore& m = Model();
    const bool own = f.block >= 0 && f.block < m.blocks.count &&
                     m.blocks[static_cast<std::size_t>(f.block)].colour == polygon.colour;
    const int o = kernels::FaceOrientation(f);
    return own ? o : kernels::OppositeOrientation(o);
}

void PictureContext::QuadVertices(const GridPoint c[4], int d, kernels::BandVertex v[4]) const
{
    for (int n = 0; n < 4; ++n) {
        Project(c[n], v[n].x, v[n].y, v[n].z);
        v[n].value = CornerValue(c[n], n, d);
    }
}

void PictureContext::DrawSegment(double x1, double y1, double z1, double x2, double y2, double z2)
{
    kernels::DrawPictureSegment(Perspective() ? &m_hidden : nullptr, m_plotter, x1, y1, z1, x2, y2, z2);
}

void PictureContext::DrawGridSegment(const GridPoint& p, const GridPoint& q)
{
    double a[3], b[3];
    Project(p, a[0], a[1], a[2]);
    Project(q, b[0], b[1], b[2]);
    DrawSegment(a[0], a[1], a[2], b[0], b[1], b[2]);
}

} // namespace novelk
