// The fills of Parven's pictures over the picture triangles: flat material
// or boundary-condition colours, colour bands of temperature or heat flux,
// the pixel-to-triangle map that the object lines' edge test reads, and the
// section fills with solid or pattern brushes. The perspective's fills
// resolve hidden surfaces pixel by pixel in the scan-line filler.
#pragma once
#include "common/core/ColourScale.h"
#include "common/core/PatternFile.h"
#include "common/kernels/KernelTypes.h"
#include "common/kernels/Parallel.h"
#include "common/kernels/picture/BandPolygons.h"
#include "common/kernels/picture/PictureCanvas.h"
#include "parven/graphics/output/core/PictureState.h"
#include "parven/graphics/output/core/PictureTriangles.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace parven {

// The colour of faces without a boundary condition in Fill BCs (pale yellow).
constexpr COLORREF kNoBoundaryColour = 0xD7FFFF;

// Fill 4 (the triangles' colours) or 6 (their boundary colours); on equal
// depths the later triangle wins. The fills paint on the team's threads
// when one is given (the pixels are the same).
void FillFaceColours(kernels::PictureCanvas& canvas, int width, int height,
                     const std::vector<PictureTriangle>& triangles, const ShapeModel& m, int fill,
                     const kernels::EscCheck& esc, kernels::ThreadTeam* team = nullptr);

// The band pieces of one triangle: triangles in screen space, each with its
// band's colour (temperatures, or with flux the heat fluxes; an empty range
// gives the whole triangle in the middle of the scale).
using BandPiece = std::function<void(const kernels::BandVertex& a, const kernels::BandVertex& b,
                                     const kernels::BandVertex& c, COLORREF colour)>;
void TriangleBandPieces(const PictureTriangle& t, const LevelRange& range, bool flux,
                        const common::ColourScale& scale, const BandPiece& piece, const kernels::EscCheck& esc);
// The same with the caller's room for the band outlines, kept from one
// triangle to the next.
void TriangleBandPieces(const PictureTriangle& t, const LevelRange& range, bool flux,
                        const common::ColourScale& scale, const BandPiece& piece, const kernels::EscCheck& esc,
                        std::vector<kernels::BandVertex>& outline);

// The bands of the range (temperatures, or with flux the heat fluxes) over
// the triangles. With blockTies (the surface triangles of stage 1) depths
// within 0.0001 go to the higher block. A range whose upper limit is not
// above its lower one paints every triangle in the middle of the scale.
void FillValueBands(kernels::PictureCanvas& canvas, int width, int height,
                    const std::vector<PictureTriangle>& triangles, const LevelRange& range, bool flux,
                    bool blockTies, const common::ColourScale& scale, const kernels::EscCheck& esc,
                    kernels::ThreadTeam* team = nullptr);

// The front triangle of every pixel: index into the triangles, -1 for none.
struct PixelTriangleMap {
    int width = 0, height = 0;
    std::vector<std::int32_t> cells; // row by row

    std::int32_t At(int x, int y) const
    {
        return x < 0 || y < 0 || x >= width || y >= height
                   ? -1
                   : cells[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)];
    }
};
PixelTriangleMap FillPixelPolygonMap(int width, int height, const std::vector<PictureTriangle>& triangles,
                                     const kernels::EscCheck& esc);

// Section fill 4 (solid colours) or 5 (each colour's pattern).
void FillSectionMaterials(kernels::PictureCanvas& canvas, const std::vector<PictureTriangle>& triangles,
                          const ShapeModel& m, const common::CPatternList* patterns, int fill);

} // namespace parven
