// The arithmetic of the Bitmap Size dialog without windows: a new width or
// height puts the whole change on the right or bottom margin, a changed
// margin gives its partner (left with right, top with bottom) what the new
// size leaves, and metre entries convert to pixels by the pixel size.
#pragma once

namespace dralo {

struct BitmapSizeFields {
    int width = 0, height = 0;                  // the new size, pixels
    int top = 0, bottom = 0, left = 0, right = 0; // margins, pixels
};

enum class BitmapSizeField { Width, Height, Top, Bottom, Left, Right };

// The field took a new value in pixels: the pairing above, against the
// current size.
void ApplyBitmapSizeChange(BitmapSizeFields& f, BitmapSizeField field, int value, int currentWidth,
                           int currentHeight);
// A new width or height in metres: trunc(metres / pixel size + 0.5).
int SizeFromMetres(double metres, double pixelSize);
// A margin in metres: metres / pixel size rounded half away from zero.
int MarginFromMetres(double metres, double pixelSize);

} // namespace dralo
