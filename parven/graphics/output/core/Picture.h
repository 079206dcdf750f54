// A picture of Parven's graphic output window: the legend, then the
// perspective of the model as the camera of the picture state sees it, or
// one of the six sections on the faces of the clip box, with its fill and
// its grid lines, isofluxes, isotherms and object lines in that order. The
// picture keeps its triangles and section transform for the read-outs.
// Drawing writes the pixels into the raster it is handed and returns the
// texts for the window to draw with its font.
#pragma once
#include "common/core/ColourScale.h"
#include "common/core/PatternFile.h"
#include "common/kernels/KernelTypes.h"
#include "common/kernels/Parallel.h"
#include "common/kernels/picture/PictureCanvas.h"
#include "common/kernels/picture/PictureMatrix.h"
#include "common/kernels/picture/SectionView.h"
#include "parven/graphics/output/core/PictureState.h"
#include "parven/graphics/output/core/PictureTriangles.h"

#include <string>
#include <vector>

namespace parven {

struct PictureSource {
    const ShapeModel& model;
    MeshState& mesh; // stage 1 fills its surface vertices' values on demand
    RunState* run = nullptr;
    const common::ColourScale& scale;
    const common::CPatternList* patterns = nullptr;
    std::string colourTitle = "Colour";
};

struct PictureResult {
    std::vector<kernels::PictureText> texts;
    bool stopped = false; // Esc ended the picture before it was complete
};

// The forward picture matrix of the state's camera at the model's view
// angles for a picture of width x height pixels about the model's bounds.
kernels::PictureMatrix PerspectiveMatrix(PictureState& state, const ShapeModel& m, int width, int height);

class Picture {
  public:
    // The fills, the section's triangles and its lines are shared out among
    // `threads` threads (0: as many as the machine offers); the picture is
    // the same on any number.
    explicit Picture(int threads = 0) : m_team(threads) {}

    // The picture pane white, the legend into the legend pane (empty: none),
    // then the picture inside the picture pane. A memory shortage leaves as
    // the engine's error 1 (Memory); Esc ends the picture where it is.
    PictureResult DrawPicture(const PictureSource& source, PictureState& state, kernels::RasterView raster,
                              const CRect& picturePane, const CRect& legendPane, const kernels::EscCheck& esc);

    // The read-out at a picture-pane point of the last picture: the value
    // "%.*f°C", in flux mode "%.*f W/m²" (absolute), or the colour text in
    // the format given ("Colour %d: %s": the number, then the name; fill 4
    // the colour, fill 6 its boundary colour); false when no triangle lies
    // under the point.
    bool ValueAt(int x, int y, bool flux, int decimals, std::string& text) const;
    bool ColourAt(const ShapeModel& m, int fill, int x, int y, const std::string& format, std::string& text) const;

    const std::vector<PictureTriangle>& Triangles() const { return m_triangles; }

  private:
    void DrawPerspective(const PictureSource& source, PictureState& state, kernels::PictureCanvas& canvas, int width,
                         int height, PictureRanges& ranges, const kernels::EscCheck& esc);
    void DrawSection(const PictureSource& source, PictureState& state, kernels::PictureCanvas& canvas, int width,
                     int height, PictureRanges& ranges, const kernels::EscCheck& esc);

    std::vector<PictureTriangle> m_triangles;
    // The threads the fills paint on; they start with the first picture
    // and end with the picture.
    kernels::ThreadTeam m_team;
};

} // namespace parven
