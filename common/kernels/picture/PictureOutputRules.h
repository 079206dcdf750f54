// The rules of a graphic output window that need no window: the panes of a
// picture of a given size, the sizes of a printed picture, the name Save
// Image proposes and the image files written as BMPs.
#pragma once
#include "platform/core/Types.h"

#include <functional>
#include <string>

namespace kernels {

// The picture pane and, with the legend shown, the legend pane of a picture
// of width x height pixels: the legend takes the right 15 % (the picture
// pane ends at 85 % of the width, truncated).
struct PicturePanes {
    CRect picture;
    CRect legend; // empty without a legend
};
PicturePanes LayoutPicturePanes(int width, int height, bool legendShown);

// The printed page: the printable area rounded down to multiples of 16
// pixels; the picture is drawn at the page size halved (both ways) while
// either side exceeds 2000 pixels, and stretched onto the page.
CSize PrintPageSize(int printableWidth, int printableHeight);
CSize PrintBitmapSize(CSize page);

// The name (without folder and extension) Save Image proposes: "Fig%03d"
// of the first n = 1 ... 999 whose file with the extension (".png", ".bmp")
// does not exist in the folder (folder ends with its separator, or is
// empty), "Fig999" when all do.
std::string FigureFileName(const std::string& folder, const std::function<bool(const std::string&)>& exists,
                           const std::string& extension = ".png");

// True when the last three characters of the path are "bmp" in any case:
// such files are written as 8-bit BMPs, all others by their extension.
bool IsBmpPath(const std::string& path);

} // namespace kernels
