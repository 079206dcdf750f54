// The fractions of Dralo's child windows for the windows that are open.
// The lower row's right end goes to the Border U Values table beside a
// Colours or a graphic report table alike, so the two never cover each other.
#include "dralo/app/core/ChildArrangement.h"

namespace dralo {
namespace {

bool IsOpen(const OpenChildren& open, ChildWindow w)
{
    return open[std::size_t(w)];
}

} // namespace

PerChild<common::FractionRect> ArrangeChildFractions(const OpenChildren& open)
{
    using W = ChildWindow;
    const bool bitmap = IsOpen(open, W::Bitmap);
    const bool measures = IsOpen(open, W::Measures);
    const bool side = IsOpen(open, W::BorderlineBcs) || IsOpen(open, W::Distances);
    const bool lowerLeft = IsOpen(open, W::Colours) || IsOpen(open, W::GraphicReport);
    const bool uValues = IsOpen(open, W::BorderUValues);
    const bool upper = bitmap || measures || side;
    const bool lower = lowerLeft || uValues;

    const float columnLeft = bitmap ? kBitmapRight : 0;
    const float upperBottom = lower ? kUpperBottom : 1;
    const float lowerTop = upper ? kUpperBottom : 0;
    const float measuresBottom = (lower && side) ? kMeasuresBottom : (lower || side) ? kUpperBottom : 1;
    const float sideTop = !measures ? 0 : lower ? kMeasuresBottom : kUpperBottom;

    const common::FractionRect places[kChildWindowCount] = {
        {0, (measures || side) ? kBitmapRight : 1, 0, upperBottom},
        {columnLeft, 1, 0, measuresBottom},
        {columnLeft, 1, sideTop, upperBottom},
        {columnLeft, 1, sideTop, upperBottom},
        {0, uValues ? kLowerLeftRight : 1, lowerTop, 1},
        {0, uValues ? kLowerLeftRight : 1, lowerTop, 1},
        {lowerLeft ? kLowerLeftRight : 0, 1, lowerTop, 1},
    };
    PerChild<common::FractionRect> r;
    for (std::size_t i = 0; i < kChildWindowCount; ++i)
        if (open[i])
            r[i] = places[i];
    return r;
}

PerChild<common::ClientRect> ArrangeChildWindows(const OpenChildren& open, int width, int height)
{
    const PerChild<common::FractionRect> fractions = ArrangeChildFractions(open);
    PerChild<common::ClientRect> r;
    for (std::size_t i = 0; i < kChildWindowCount; ++i)
        if (fractions[i])
            r[i] = common::PlaceInClient(*fractions[i], width, height);
    return r;
}

} // namespace dralo
