// The surfaces of a block model's 3D view as triangles, from its visible face
// pieces: the block faces in the colours of their materials or of the
// boundary conditions in front of them, the same faces depth-sorted for the
// transparent view, the temperature field on the faces in colour bands, and
// the preview's faces colour by colour.
//
// A face is drawn for each of its sides that is a shown solid (a colour the
// program shows, of a solid type), wound so that it is a front face
// (clockwise) seen from that side, with that side's outward normal; a face
// between two shown solids is inside the solid and never drawn. Which
// colours are shown and solid, their display colours and the colour of a
// block are the program's, given through a BlockSceneModel.
#pragma once
#include "common/core/ColourScale.h"
#include "common/kernels/GridAxes.h"
#include "common/kernels/VisibleFaces.h"
#include "common/kernels/picture/BandPolygons.h"
#include "common/kernels/picture/FaceQuads.h"
#include "common/kernels/picture/SceneMesh.h"

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

namespace kernels {

// What the scene reads of a model besides its faces: the grid, the colour of
// a block (-1 for an index that names none), whether a colour is shown (in
// use and not hidden), whether it is of a solid type, and its display colour.
struct BlockSceneModel {
    const GridAxes& axes;
    std::function<int(std::int32_t block)> blockColour;
    std::function<bool(int colour)> shown;
    std::function<bool(int colour)> solid;
    std::function<COLORREF(int colour)> displayColour;

    bool ShownSolid(int colour) const { return colour >= 0 && shown(colour) && solid(colour); }
};

// The colour of a boundary-condition face with no shown colour in front.
constexpr COLORREF kUncoveredFaceColour = RGB(255, 255, 215);

// The two sides of a face: the colour of the face's own block and of the
// block across (-1 when none), and which of them are drawn.
struct FaceSides {
    int ownerColour = -1, otherColour = -1;
    bool owner = false, other = false;
};
FaceSides SidesOf(const BlockSceneModel& model, const BlockFacePiece& face);

// The plane and the in-plane axes of a face seen from one side.
struct FaceFrame {
    int axis = 0, u = 1, v = 2;
    float plane = 0.0f;
    float normal[3] = {};
    bool positive = false; // the normal points along +axis
};
FaceFrame FaceFrameOf(const GridAxes& axes, const BlockFacePiece& face, bool ownerSide);
// The corners of the rectangle [u1, u2] x [v1, v2] (model coordinates) of
// the face's plane, clockwise seen from the frame's side and starting at
// (u1, v1), so that (c0, c2) is the diagonal from the lowest to the highest
// grid indices.
void RectCorners(const FaceFrame& frame, float u1, float u2, float v1, float v2, float out[4][3]);

// The highlight of the span a table view selects: the faces' parts on axis
// `axis` between grid lines lo and hi (both included) are lightened.
struct FaceHighlight {
    bool on = false;
    int axis = 0;
    int lo = 0, hi = 0;
};
// The highlight of a table's span (lower and upper line per axis) along
// its axis (0..2): the faces between its two lines on that axis.
FaceHighlight SpanHighlight(const std::uint16_t span[6], int axis);
// Each channel c of a highlighted piece: c + (255 - c) x 5 / 8.
COLORREF HighlightColour(COLORREF c);

// The block faces in the solid colours, or with boundaryColours in the
// colour across each face (kUncoveredFaceColour where none is shown).
// order: the faces in drawing order (empty: list order). alpha: the alpha of
// every vertex.
void EmitBlockFaces(const BlockSceneModel& model, bool boundaryColours, const FaceHighlight& highlight,
                    std::uint8_t alpha, std::span<const std::int32_t> order,
                    std::span<const BlockFacePiece> faces, TriangleMesh& out);

// The preview's surface: colour by colour (0..colourCount-1), for each
// colour in use of a solid type, every face of its blocks that is not hidden
// with its outward normal in the colour's display colour; with otherSides
// also every face between two colours whose block across has the colour,
// with the opposite normal.
void EmitColourFaces(const BlockSceneModel& model, int colourCount, const std::function<bool(int)>& inUse,
                     bool otherSides, std::span<const BlockFacePiece> faces, TriangleMesh& out);

// The transparent view's drawing order: every face, farthest first, by where
// the view direction from the eye meets the face's plane; a face whose plane
// the view direction runs parallel to sorts first.
void SortTransparentFaces(const GridAxes& axes, const float eye[3], const float focus[3],
                          std::span<const BlockFacePiece> faces, std::vector<std::int32_t>& order);

// The temperature field on the faces in colour bands of the range (band
// width: its increment; colours of the scale, its out-of-range colour below
// and above), banded by the program's rule. Regions of a face inside one
// band become single quads; only the cells that band limits cross are drawn
// cell by cell.
void EmitResultSurfaces(const BlockSceneModel& model, const GridPointValue& value, const ValueRange& range,
                        const common::ColourScale& scale, std::span<const BlockFacePiece> faces,
                        TriangleMesh& out, BandRule rule = BandRule::PictureFills);

// The bands of one triangle (corners in winding order with their values), as
// triangles in the band colours.
void EmitTriangleBands(const BandVertex corners[3], const float normal[3], const ValueRange& range,
                       const common::ColourScale& scale, TriangleMesh& out,
                       BandRule rule = BandRule::PictureFills);

} // namespace kernels
