// The graphic output window's settings that outlive the window, kept while
// the program runs.
#pragma once
#include "common/kernels/picture/SectionView.h"
#include "gelmar/graphics/core/Picture.h"
#include "gelmar/graphics/core/TemperatureProfile.h"
#include "platform/core/AviWriter.h"

namespace gelmar {

// The window's settings that outlive it: the fill mode and the overlays, the
// legend, sun, shadow and profile displays, the section window, the profile
// line and the frame rate of AVI files.
struct GraphicOutputSettings {
    PictureSettings display;
    kernels::SectionView sectionView;
    ProfileLine profileLine;
    int framesPerSecond = 2;
    platform::AviCompression compression = platform::AviCompression::Rle8;
};

} // namespace gelmar
