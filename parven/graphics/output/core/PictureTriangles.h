// The picture triangles of Parven's graphic output: every visible surface
// of the model as projected triangles with screen corners, a depth plane,
// and temperatures and heat fluxes at the corners. They come from the
// surface triangles of the blocks (shown stage 1) or from the faces of the
// grid cells within the clip range (stages 2 and 3), projected through the
// perspective's picture matrix, or from the layer of cells on a face of the
// clip box for a section. Triangles outside the image, back faces and
// degenerate ones are dropped before they are stored.
#pragma once
#include "common/kernels/Parallel.h"
#include "common/kernels/picture/PictureMatrix.h"
#include "common/kernels/picture/SectionView.h"
#include "parven/model/mesh/CellCorners.h"
#include "parven/model/store/RunStates.h"
#include "parven/model/store/ShapeModel.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <vector>

namespace parven {

// Temperatures of a triangle without a value.
constexpr float kNoPictureValue = -1000.0f;

struct PictureTriangle {
    std::uint8_t colour = 0;
    // The boundary condition's colour on the outer side, -1 when none.
    std::int16_t boundaryColour = -1;
    // The surface triangle it comes from (stage 1), -1 for a cell face.
    std::int32_t surfaceTriangle = -1;
    // The owner in ties and edge merging: the block (stage 1) or the colour.
    std::int32_t owner = 0;
    double world[3][3] = {};
    double sx[3] = {}, sy[3] = {}, sz[3] = {};
    double a = 0, b = 0, c = 0; // depth(x, y) = a x + b y + c
    float temperature[3] = {};
    float flux[3] = {}; // absolute values, W/m²

    double DepthAt(double x, double y) const { return a * x + b * y + c; }
    // The screen box, and the depth range widened by 0.00001 each way; taken
    // from the corners when asked rather than stored, as a large picture
    // holds very many triangles.
    float XMin() const { return static_cast<float>(std::min({sx[0], sx[1], sx[2]})); }
    float XMax() const { return static_cast<float>(std::max({sx[0], sx[1], sx[2]})); }
    float YMin() const { return static_cast<float>(std::min({sy[0], sy[1], sy[2]})); }
    float YMax() const { return static_cast<float>(std::max({sy[0], sy[1], sy[2]})); }
    float ZMin() const { return static_cast<float>(std::min({sz[0], sz[1], sz[2]}) - 0.00001); }
    float ZMax() const { return static_cast<float>(std::max({sz[0], sz[1], sz[2]}) + 0.00001); }
};

// A colour is solid in the pictures when it is shown and a MATERIAL or an
// EQUIMAT.
bool IsPictureSolid(const ShapeModel& m, int colour);

// Completes a triangle whose world and screen corners, values and colours
// are set: false when it is to be dropped (wholly beyond one side of the
// width x height image, with checkArea no area in 3D, a back face or
// degenerate on the screen); else its depth plane (pushed back by 0.0001
// (|a| + |b| + 1)).
bool StorePictureTriangle(PictureTriangle& t, int width, int height, bool checkArea);

// Where a model point lies on the picture: pixel x, y and depth.
using PictureProjection = std::function<void(const Point3& p, double& x, double& y, double& z)>;

struct TriangleSource {
    const ShapeModel& model;
    const MeshState& mesh;
    const RunState* run = nullptr;
    int showStage = 1;
    // The cells of shown TRANSMAT colours count as solid too: a section cuts
    // through a pane of glass and shows it with its fill and values.
    bool transmatSolid = false;
};

// A cell's colour is solid for the source: IsPictureSolid, or a shown
// TRANSMAT where the source counts those.
bool IsCellSolid(const TriangleSource& source, int colour);

// The perspective's triangles of the shown stage.
std::vector<PictureTriangle> BuildPictureTriangles(const TriangleSource& source, const PictureProjection& project,
                                                   int width, int height);
// The triangles of section 1..6: the cells of the clip range on that face
// of the clip box (stages 2 and 3).
std::vector<PictureTriangle> BuildSectionTriangles(const TriangleSource& source, int section,
                                                   const kernels::SectionTransform& transform, int width,
                                                   int height);
// The same into out, emptied first: a picture drawn again keeps the room
// of its earlier triangles instead of taking new memory beside them. A
// section's cells are shared out in slabs among the team's threads when
// one is given; the triangles are the same, in the same order.
void BuildPictureTriangles(const TriangleSource& source, const PictureProjection& project, int width, int height,
                           std::vector<PictureTriangle>& out);
void BuildSectionTriangles(const TriangleSource& source, int section, const kernels::SectionTransform& transform,
                           int width, int height, std::vector<PictureTriangle>& out,
                           kernels::ThreadTeam* team = nullptr);

// The projections of the perspective and of a section.
PictureProjection PerspectiveProjection(const kernels::PictureMatrix& matrix);
PictureProjection SectionProjection(int section, const kernels::SectionTransform& transform);

// The screen point lies in the triangle (corners counter-clockwise on the
// screen as stored, edges included); false for a degenerate triangle.
bool PointInTriangleCCW(double x, double y, const PictureTriangle& t);
// The value (temperature, or with flux the heat flux) at the screen point on
// the plane through the three corners.
double InterpolateInTriangle(double x, double y, const PictureTriangle& t, bool flux);
// The front triangle at a screen point: among those whose box strictly holds
// it and which hold it, the nearest; -1 when none.
int FrontTriangleAt(const std::vector<PictureTriangle>& triangles, double x, double y);

} // namespace parven
