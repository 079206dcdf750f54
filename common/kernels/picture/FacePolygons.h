// The picture polygons of a block model: every visible face piece with
// exactly one solid side becomes one projected quad. In the perspective it
// carries the depth plane, corners, screen box and depth range that the
// filler and the hidden-line removal read, and the face turning away from the
// eye or seen edge-on is left out; in a section the faces of one orientation
// in the section's clip-box plane become polygons with their screen box only.
// Which colours are solid is the program's rule, given with the colours of
// the blocks.
#pragma once
#include "common/kernels/GridAxes.h"
#include "common/kernels/VisibleFaces.h"
#include "common/kernels/picture/HiddenLines.h"
#include "common/kernels/picture/PictureMatrix.h"
#include "common/kernels/picture/SectionView.h"

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

namespace kernels {

struct PicturePolygon {
    BlockFacePiece face;         // the face piece drawn (a copy)
    std::uint8_t colour = 255;   // colour of the solid side
    std::int16_t farColour = -1; // colour of the other side, -1 when none in use (perspective)
    HiddenLinePolygon shape;     // plane, corners A..D, boxes (sections: box only)
};

// What the polygons read of the model besides its faces: the grid, the
// colour of a block (-1 for an index that names none), whether a colour is
// in use and whether it is solid.
struct PolygonModel {
    const GridAxes& axes;
    std::function<int(std::int32_t block)> blockColour;
    std::function<bool(int colour)> inUse;
    std::function<bool(int colour)> solid;
};

// The perspective polygons of the visible faces through the picture matrix,
// over a picture of width x height pixels.
std::vector<PicturePolygon> BuildPicturePolygons(const PolygonModel& model,
                                                 std::span<const BlockFacePiece> faces,
                                                 const PictureMatrix& matrix, int width, int height);
// The polygons of section 1..12 through its transform; the section's plane
// is the clip box's bound.
std::vector<PicturePolygon> BuildSectionPolygons(const PolygonModel& model,
                                                 std::span<const BlockFacePiece> faces, const FaceClip& clip,
                                                 int section, const SectionTransform& transform, int width,
                                                 int height);

} // namespace kernels
