// The state of one picture while it is drawn (see PictureWalkers.h).
#include "common/kernels/picture/QuadReadout.h"
#include "gelmar/graphics/core/PictureWalkers.h"
#include "gelmar/graphics/core/SurfaceHeatFlux.h"
#include "gelmar/model/RunState.h"
#include "gelmar/model/grid/NodeNumbering.h"
#include "gelmar/model/solar/SolarSurfaces.h"
#include "gelmar/model/store/ViewState.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace gelmar {

PictureSource::PictureSource(const ModelStore& m, const RunState& r, const FaceList& f, const ColourScale& c)
    : model(m), run(r), work(r.work), solar(r.solar), faces(f), colourScale(c)
{
}

PictureContext::PictureContext(const PictureSource& source, PictureSettings& settings,
                               kernels::PictureCanvas& canvas, int width, int height, kernels::EscCheck esc)
    : PictureContextBase(source.model.axes, canvas, width, height, std::move(esc)), m_source(source),
      m_settings(settings)
{
}

// Builds the picture polygons of the visible faces projected through the matrix at the context's
// pixel size, then hands both the matrix and the polygons to the projection. The polygons are
// rebuilt on each call, so the read-out and the fills always see the faces of the current matrix.
void PictureContext::SetPerspective(const kernels::PictureMatrix& matrix)
{
    m_projection.SetPerspective(
        matrix, BuildPicturePolygons(m_source.model, m_source.faces, matrix, Width(), Height()), Width(),
        Height());
}

// Works like SetPerspective, but the polygons are built in the section's plane through the
// transform, and the section number is stored with them.
void PictureContext::SetSection(int section, const kernels::SectionTransform& transform)
{
    m_projection.SetSection(
        section, transform,
        BuildSectionPolygons(m_source.model, m_source.faces, section, transform, Width(), Height()));
}

// The branches take precedence in order: solar mode, then the isoflux setting, then the node value
// of component 0. The solar and flux branches read faceOrientation, which the polygon walks set
// from CornerOrientation before loading a face. The solar branch also reads currentColour.
float PictureContext::CornerValue(const GridPoint& p) const
{
    if (solarMode)
        return AbsorbedSolarFluxAtNode(m_source.solar, m_source.model, m_source.work, p.i, p.j, p.k,
                                       faceOrientation, currentColour);
    if (m_settings.isoflux)
        return std::fabs(
            HeatFluxAtSurfaceNode(m_source.model, m_source.work, p.i, p.j, p.k, faceOrientation));
    return static_cast<float>(GetNodeValueAt(m_source.model, m_source.work, p.i, p.j, p.k, 0));
}

// Returns at once when the isoflux setting is already on, so a pass inside another does not begin
// again. The pen is read, handed to BeginIsofluxDrawing to change, and written back.
void PictureContext::BeginFlux()
{
    if (m_settings.isoflux)
        return;
    kernels::LinePen line = Plotter().Pen();
    BeginIsofluxDrawing(m_settings, &line);
    Plotter().SetPen(line);
    // The flux table callback is optional and is called only when it is set.
    if (m_source.ensureFluxTable)
        m_source.ensureFluxTable();
}

void PictureContext::EndFlux()
{
    // The pen is handed to EndIsofluxDrawing and the result written back, the same round trip as
    // BeginFlux.
    kernels::LinePen line = Plotter().Pen();
    EndIsofluxDrawing(m_settings, &line);
    Plotter().SetPen(line);
}

void FacePoints::Load(const PictureContext& context, const FaceRecord& face, int cornerOrientation,
                      bool floats)
{
    // Orientations come two per axis, so orientation / 2 is the face's normal axis. ua and ub are
    // the other two axes in rising order: axis 0 gives 1 and 2, axis 1 gives 0 and 2, axis 2 gives
    // 0 and 1.
    const int axis = FaceOrientation(face) / 2;
    const int ua = axis == 0 ? 1 : 0, ub = axis == 2 ? 1 : 2;
    const int a0 = face.bounds[2 * ua], b0 = face.bounds[2 * ub];
    // A reversed or empty bound clamps to zero quads, which still leaves one point per direction.
    m_na = std::max(0, face.bounds[2 * ua + 1] - a0);
    m_nb = std::max(0, face.bounds[2 * ub + 1] - b0);
    m_forward = cornerOrientation == 0 || cornerOrientation == 3 || cornerOrientation == 4;
    // The points are row-major in a, with nb + 1 points per row. For example, a from 3 to 5 and b
    // from 1 to 2 gives 3 × 2 = 6 points.
    m_points.resize(static_cast<std::size_t>(m_na + 1) * static_cast<std::size_t>(m_nb + 1));
    int p[3];
    p[axis] = face.bounds[2 * axis];
    std::size_t n = 0;
    for (int a = 0; a <= m_na; ++a)
        for (int b = 0; b <= m_nb; ++b, ++n) {
            p[ua] = a0 + a;
            p[ub] = b0 + b;
            const GridPoint g{p[0], p[1], p[2]};
            kernels::BandVertex& v = m_points[n];
            context.Project(g, v.x, v.y, v.z);
            // Rounds the projected coordinates to float precision when the caller asks for floats.
            if (floats) {
                v.x = static_cast<float>(v.x);
                v.y = static_cast<float>(v.y);
                v.z = static_cast<float>(v.z);
            }
            v.value = context.CornerValue(g);
        }
}

void FacePoints::Quad(int a, int b, kernels::BandVertex v[4]) const
{
    // With nb = 2, row is 3. For a = 1 and b = 1, at is 4, v[2] is point 8, and forward gives v[1]
    // = 7 and v[3] = 5.
    const std::size_t row = static_cast<std::size_t>(m_nb + 1);
    const std::size_t at = static_cast<std::size_t>(a) * row + static_cast<std::size_t>(b);
    // Forward: (a, b), (a+1, b), (a+1, b+1), (a, b+1); backward: (a, b),
    // (a, b+1), (a+1, b+1), (a+1, b).
    v[0] = m_points[at];
    v[2] = m_points[at + row + 1];
    v[1] = m_forward ? m_points[at + row] : m_points[at + 1];
    v[3] = m_forward ? m_points[at + 1] : m_points[at + row];
}

int PictureContext::CornerOrientation(const PicturePolygon& polygon) const
{
    // The side of the polygon that faces solid material, found through the colours of the model's
    // blocks.
    return kernels::SolidSideOrientation(polygon, kernels::BlockListColour(m_source.model.blocks));
}

} // namespace gelmar
