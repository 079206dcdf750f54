// Panes, printed sizes and image file names (see PictureOutputRules.h).
#include "common/kernels/picture/PictureOutputRules.h"

#include "platform/core/Ascii.h"

#include <cstdio>

namespace kernels {

PicturePanes LayoutPicturePanes(int width, int height, bool legendShown)
{
    PicturePanes panes;
    // The product is formed in long long so a large width cannot overflow; width 1000 gives a
    // picture pane 0..850 and a legend 850..1000.
    const int right = legendShown ? static_cast<int>(static_cast<long long>(width) * 85 / 100) : width;
    panes.picture = CRect(0, 0, right, height);
    if (legendShown)
        panes.legend = CRect(right, 0, width, height);
    return panes;
}

CSize PrintPageSize(int printableWidth, int printableHeight)
{
    // Each side is rounded down to a multiple of 16, e.g. 1000 becomes 992.
    return CSize(printableWidth / 16 * 16, printableHeight / 16 * 16);
}

CSize PrintBitmapSize(CSize page)
{
    CSize size = page;
    // Both sides halve together, keeping the aspect: 4960 x 7016 becomes 2480 x 3508, then 1240 x
    // 1754.
    while (size.cx > 2000 || size.cy > 2000) {
        size.cx /= 2;
        size.cy /= 2;
    }
    return size;
}

std::string FigureFileName(const std::string& folder, const std::function<bool(const std::string&)>& exists,
                           const std::string& extension)
{
    // name keeps the last number tried, so when every file exists the loop ends holding Fig999.
    char name[16] = {};
    for (int n = 1; n <= 999; ++n) {
        std::snprintf(name, sizeof name, "Fig%03d", n);
        if (!exists(folder + name + extension))
            break;
    }
    return name;
}

bool IsBmpPath(const std::string& path)
{
    // A path under three characters cannot end in bmp; the check looks only at the last three
    // characters, with or without a dot.
    if (path.size() < 3)
        return false;
    std::string last = path.substr(path.size() - 3);
    for (char& c : last)
        c = platform::AsciiLower(c);
    return last == "bmp";
}

} // namespace kernels
