// What the fills of the block programs' output pictures share: a memory
// shortage in a fill reported as the program's error 1, the brush of a fill
// pattern, the flat fill of the picture polygons in their colours (the
// Materials and BCs fills), and the material fill of a section, each face
// piece one quad in the brush of its colour (colours or patterns). The
// colours and brushes of a colour number are the program's.
#pragma once
#include "common/kernels/GridAxes.h"
#include "common/kernels/picture/FacePolygons.h"
#include "common/kernels/picture/PictureCanvas.h"
#include "common/kernels/picture/PictureProjection.h"
#include "common/kernels/picture/ScanFiller.h"

#include <functional>
#include <new>
#include <span>

namespace common {
class CPatternList;
} // namespace common

namespace kernels {

// Runs a fill; a memory shortage in it leaves as Error::Memory(), the
// program's error 1.
template <class Error, class Work> void WithFillMemoryError(Work&& work)
{
    try {
        work();
    } catch (const std::bad_alloc&) {
        throw Error::Memory();
    }
}

// The brush of fill pattern `number` of the list: the pattern's first colour
// where its bits are 1, its second where they are 0; without a list, the
// default pattern.
FillBrush PatternFillBrush(const common::CPatternList* patterns, int number);

// The polygons filled flat over a width x height picture, nearest in front:
// each in the display colour of its solid side's colour, or with farSide in
// that of the colour beyond it (kNoFarColour where it has none). A shadow
// test, when given, lightens the pixels it finds in shadow.
void FillFaceColourPolygons(PictureCanvas& canvas, std::span<const PicturePolygon> polygons, bool farSide,
                            const std::function<COLORREF(int colour)>& displayColour, int width, int height,
                            const EscCheck& esc, const ScanFiller::ShadowTest& shadow = {});

// The polygons of a section, each face piece whole as one quad between its
// first and last grid lines, in the brush of its colour.
void FillSectionFaces(const PictureProjection& projection, const GridAxes& axes, PictureCanvas& canvas,
                      const std::function<FillBrush(int colour)>& brushOfColour);

} // namespace kernels
