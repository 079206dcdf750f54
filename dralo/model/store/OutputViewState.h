// What the output windows keep between their openings for the program run:
// what the graphic output shows (its fill and the lines over it), the page
// the text output shows, and where the pictures and listings were last
// saved. The application's engine owns it; the report mode of the graphic
// output borrows the picture settings and gives them back.
#pragma once
#include "dralo/model/store/Records.h"

#include <string>

namespace dralo {

// What a picture of the results shows.
struct PictureOptions {
    bool objectLines = true;
    bool mesh = false;
    bool isotherms = false;
    bool flowLines = false;
    bool distances = false;
    bool legend = true;
    int fill = kFillTemp;

    // The legend pane is laid out: legend on and a fill with a legend.
    bool LegendShown() const { return legend && fill >= kFillMaterial && fill <= kFillFlow; }
    // The margin of the whole-bitmap view (room for the colour call-outs).
    double TotalMargin() const { return legend && fill == kFillBitmap ? 1.2 : 1.05; }
};

enum TextPage : int { kPageInputData = 0, kPageResults = 1 };

struct OutputViewState {
    PictureOptions picture;
    int textPage = kPageInputData;
    std::string lastPicturePath; // the folder of the next proposed figure
    std::string lastListingPath;
};

} // namespace dralo
