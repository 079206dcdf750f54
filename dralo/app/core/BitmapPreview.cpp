// The File Open preview's picture and place (see BitmapPreview.h).
#include "dralo/app/core/BitmapPreview.h"

#include "common/core/TempFiles.h"
#include "dralo/model/files/DataFile.h"

namespace dralo {

PreviewArea FitPreviewArea(PreviewArea area, int w, int h)
{
    const long long W = area.right - area.left, H = area.bottom - area.top;
    const long long a = H * w, b = W * h;
    if (a == 0 || b == 0)
        return area;
    // Example: an area of 200 x 100 and a bitmap of 400 x 100 give a = 40000, b = 20000 and x = 2,
    // so 25 comes off the top and the bottom, leaving 200 x 50 for the 4:1 bitmap.
    const double x = double(a) / double(b);
    if (x >= 1) {
        const int dy = static_cast<int>((1 - 1 / x) * double(H) / 2);
        area.top += dy;
        area.bottom -= dy;
    } else {
        const int dx = static_cast<int>((1 - x) * double(W) / 2);
        area.left += dx;
        area.right -= dx;
    }
    return area;
}

std::string PreviewBitmapPath(const std::string& selected)
{
    // The test uses the lower-cased extension, so ".DRL" counts too.
    return common::LowerCaseExtension(selected) == ".drl" ? NamedBitmapPath(selected) : selected;
}

} // namespace dralo
