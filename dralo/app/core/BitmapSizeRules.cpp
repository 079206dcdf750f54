// The Bitmap Size dialog's arithmetic (see BitmapSizeRules.h).
#include "dralo/app/core/BitmapSizeRules.h"

#include <cmath>

namespace dralo {

void ApplyBitmapSizeChange(BitmapSizeFields& f, BitmapSizeField field, int value, int currentWidth,
                           int currentHeight)
{
    switch (field) {
    case BitmapSizeField::Width:
        f.width = value;
        f.left = 0;
        f.right = value - currentWidth;
        break;
    case BitmapSizeField::Height:
        f.height = value;
        f.top = 0;
        f.bottom = value - currentHeight;
        break;
    case BitmapSizeField::Top:
        f.top = value;
        f.bottom = f.height - currentHeight - value;
        break;
    case BitmapSizeField::Bottom:
        f.bottom = value;
        f.top = f.height - currentHeight - value;
        break;
    // With a new width of 120 against a current 100, a left margin of 5 leaves right = 120 - 100 -
    // 5 = 15; the pair always sums to the size change.
    case BitmapSizeField::Left:
        f.left = value;
        f.right = f.width - currentWidth - value;
        break;
    case BitmapSizeField::Right:
        f.right = value;
        f.left = f.width - currentWidth - value;
        break;
    }
}

int SizeFromMetres(double metres, double pixelSize)
{
    // This rounds by adding 0.5 and truncating: 1.25 m at 0.5 m per pixel gives 3.
    return static_cast<int>(metres / pixelSize + 0.5);
}

int MarginFromMetres(double metres, double pixelSize)
{
    // This rounds half away from zero, negative margins included: -1.25 m at 0.5 m gives -3, where
    // adding 0.5 and truncating would give -2.
    return static_cast<int>(std::lround(metres / pixelSize));
}

} // namespace dralo
