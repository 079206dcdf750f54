// What the File Open preview shows, without windows: the bitmap a selected
// file stands for (a bitmap itself, or the one a data file names with its
// "bmpf=" key) and the part of the preview area that keeps the bitmap's
// proportions, centred.
#pragma once
#include <string>

namespace dralo {

struct PreviewArea {
    int left = 0, top = 0, right = 0, bottom = 0;
    bool operator==(const PreviewArea&) const = default;
};

// With the bitmap's w x h and the area's W x H: x = (H w) / (W h); x >= 1
// takes (1 - 1/x) H / 2 from the top and the bottom, else (1 - x) W / 2 from
// the left and the right (whole pixels). A zero size leaves the area.
PreviewArea FitPreviewArea(PreviewArea area, int w, int h);

// A file whose extension is not "drl" (any case) is the bitmap; a data
// file's bitmap is the one it names (NamedBitmapPath); empty when it names
// none or cannot be read.
std::string PreviewBitmapPath(const std::string& selected);

} // namespace dralo
